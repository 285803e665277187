// Dynamic depth contours on the 2D chart, drawn from the terrain datasets
// of the card into the chart area.
#pragma once

#include <cstdint>

#include "chart/maps/ctk2r_context.h"
#include "gui/graphics/gr_context.h"
#include "kernel/tasks/qmx_status.h"

// Depth steps of the contours (metres); 255 draws none.
enum : int32_t { I3D_CONTOUR_NONE = 255 };

// Number of terrain datasets open for the contours (none until the card's
// datasets are opened by the 3D view).
int32_t i3d_GetOpenDatasetCount(void);

// Draws the depth contours at every multiple of `step` of the datasets that
// cover the level-0 view of `map` into `gc` in `colour`. Success also when
// no dataset covers the view (nothing is drawn); 0x10001090 for a step that
// is not 5, 10, 20, 30, 50 or 255.
QMX_Status fe_DrawContours(const MapContext *map, GrContext *gc, uint16_t colour, int32_t step);
