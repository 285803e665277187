// Dynamic depth contours on the 2D chart, drawn from the card's terrain
// datasets into the chart area.
//
//   fe_DrawContours(map, gc, 0x8412, 10);              // every 10 m
//   fe_DrawContours(map, gc, 0x8412, I3D_CONTOUR_AUTO); // by the range
//
// Runs in the chart drawing task. While the 3D view is started the
// contours come from the dataset the view has open, never switching it
// (nothing is drawn outside it); while it is stopped a dataset covering the
// view's centre is looked up and opened. Each drawing holds the terrain
// lock for its whole length.
#pragma once

#include <cstdint>

#include "chart/maps/ctk2r_context.h"
#include "gui/graphics/gr_context.h"
#include "kernel/utilities/qmx_status.h"

// The interval code that chooses the interval from the view range.
enum : int32_t { I3D_CONTOUR_AUTO = 255 };

constexpr QMX_Status I3D_CONTOURS_DRAWN = 0x80000000u;
constexpr QMX_Status I3D_CONTOURS_NONE = 0x140000B5u;

// The interval (metres) of a view range (nautical miles) for the code 255:
// 2 -> 25, 1 -> 20, 0.5 -> 15, 0.25 -> 10, 0.125 -> 7.5, 0.0625 -> 5,
// smaller -> 2.5.
float i3d_ContourInterval(double range);

// I3D_CONTOURS_DRAWN, or I3D_CONTOURS_NONE when nothing was drawn (a range
// above 2, no dataset under the view, a chart area above 1024 x 1024).
// interval: whole metres, or I3D_CONTOUR_AUTO.
QMX_Status fe_DrawContours(const MapContext *map, GrContext *gc, uint16_t colour, int32_t interval);

// The number of tiles (0 or 1) of the open dataset at a Mercator position.
int32_t I3D_IsInDataset(double x, double y);
