// Chart-area geometry of the presentation: the chart area it draws into,
// the large-symbol mode (the chart drawn at twice the scale into a 1024 x
// 1024 area with all coordinates doubled), and the rotation of points and
// polylines for a rotated chart.
//
// Point buffers are x, y pairs of 32-bit chart-area pixels (y upward), as
// the chart reader's coordinate batches hold them after their count word.
// All of it is module-wide state: callers hold the presentation lock.
#pragma once

#include <cstdint>

#include "gui/graphics/gr_line.h"
#include "gui/graphics/gr_polyfill.h"
#include "gui/graphics/gr_screen.h"
#include "kernel/utilities/qmx_status.h"

// The chart area the presentation draws into: its graphics context (a
// buffer of at least the large-symbol size) and the size it currently has.
struct PlChartArea {
  GrContext *gc;
  int32_t width, height;
};

// The large-symbol record, filled by the drawing task.
struct PlReOeData {
  RotContext *rotation;               // rotation context of the chart area
  PolyFillContext *polyFill;          // polygon-fill context
  uint32_t *polyFillMask;             // its mask buffer (large size, 1 bit a pixel)
  int32_t normalWidth, normalHeight;  // 512 x 512
  int32_t largeWidth, largeHeight;    // 1024 x 1024
  int32_t largeSymbols;               // 2 on, anything else off
  int32_t updateRequest;              // 2 at start
};

enum : int32_t { PL_LARGE_SYMBOLS_ON = 2, PL_LARGE_SYMBOLS_OFF = 1 };

extern PlReOeData plReOeData;

// ---- Large-symbol mode ----------------------------------------------------------------

void plt_initPlReOeData(const PlReOeData *record);
void plt_SetOldEyes(int32_t mode);
int32_t plt_GetOldEyes(void);
void plt_SetchArUpdateReq(int32_t value);
int32_t plt_GetchArUpdateReq(void);
QMX_Status plt_OldEyesPointOnChartArea(GrPoint *point);         // x2 in large mode
QMX_Status plt_ReverseOldEyesPointOnChartArea(GrPoint *point);  // /2 toward zero in large mode
QMX_Status plt_OldEyesVectorialData(int32_t *points, int32_t count);
// The chart area takes the large size for mode 2, else the normal size.
// With initialise 0 the rotation's destination origin is scaled with the
// size (doubled going large, halved toward zero going normal); with
// initialise 1 the chart area's context is set to the size and the
// polygon-fill context prepared for it. The rotation centre is the middle
// of the area and its rotation size the area.
QMX_Status plt_setChartAreaDim(int32_t mode, int32_t initialise);

// ---- A second map under the chart area's own ----------------------------------------

// Where the view pixels of a map drawn under another map's view land in the
// chart area: x' = scaleX x + offsetX, y' = scaleY y + offsetY, before the
// rotation and the large-symbol doubling.
struct PlMapPlacement {
  double scaleX, offsetX;
  double scaleY, offsetY;
};

// The placement of the map being drawn; null: its view pixels are the chart
// area's (the normal case).
void pl_SetMapPlacement(const PlMapPlacement *placement);
// Places count points in place (nothing without a placement).
void pl_PlaceVectorialData(int32_t *points, int32_t count);
// Places a box (x1, y1, x2, y2), kept in order.
void pl_PlaceBox(int32_t *x1, int32_t *y1, int32_t *x2, int32_t *y2);

// ---- Rotation ----------------------------------------------------------------------------

// Direction 1 chart to screen, any other screen to chart.
QMX_Status pl_RotatePointOnChartArea(const GrPoint *point, int32_t direction, GrPoint *out);
// Rotates count points in place unless the angle is below one whole degree.
QMX_Status pl_RotateVectorialData(const RotContext *rotation, int32_t *points, int32_t count, int32_t direction);
// One point: placed (direction 1), rotated at the normal size (resize 1 in
// large mode), then doubled (direction 1) or halved (others) by the
// large-symbol rules.
QMX_Status pl_ManagePointOnChartArea(const GrPoint *point, int32_t direction, GrPoint *out, int32_t resize);
// A polyline: placed (direction 1), rotated at the normal size when the
// chart is turned, then doubled in large-symbol mode.
QMX_Status pl_ManageVectorialData(const RotContext *rotation, int32_t *points, int32_t count, int32_t direction);
// The rotation angle in whole degrees, truncated.
int32_t pl_RotationDegrees(const RotContext *rotation);
