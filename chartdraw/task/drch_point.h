// Points on the drawing task's own chart area: large-symbol scaling and the
// chart rotation of the task's picture, and Mercator positions turned into
// pixels of the task's level-0 view.
#pragma once

#include <cstdint>

#include "chart/maps/ch2_convert.h"
#include "chart/maps/ctk2r_context.h"
#include "gui/graphics/gr_line.h"
#include "gui/graphics/gr_screen.h"

// The drawing task's copies of the three chart levels' map contexts and its
// chart rotation (taken from each drawing request).
extern MapContext CurrentMapContext2[3];
extern RotContext drch_ChRotContext;

// Chart to screen (direction 1): doubled by the large-symbol rules, then
// turned with the task's chart rotation unless it is below one whole degree.
// Back (other directions): turned back first, then halved. The slot is that
// of the fast-zoom cache (0).
QMX_Status drch_ManagePointOnChartArea(const GrPoint *point, int32_t slot, int32_t direction, GrPoint *out);
// A Mercator position to a pixel of the task's level-0 view. With
// insideOnly: a position outside the map gives *inside = 0 and success, one
// outside the view *inside = 0 and (-1, -1). Other failures of the
// conversion are returned as they are.
QMX_Status drch_ConvMeterToRelPixel(const MeterPos *position, GrPoint *out, int32_t slot, int32_t insideOnly,
                                    int32_t *inside);
