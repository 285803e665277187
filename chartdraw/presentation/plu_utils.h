// The presentation's chart window and its drawing utilities: the binding
// of the chart area, the per-layer table index, the preparation and reset
// of the drawing attributes, polyline buffers, and contour depths between
// units.
#pragma once

#include <cstdint>

#include "chartdraw/presentation/pl_geometry.h"
#include "gui/graphics/gr_context.h"

// Chart window binding (set by plt_InitWL).
extern PlChartArea *plChartLayoutWin;
extern int32_t plChartWinType;  // 1 frame window, otherwise toolkit window
extern void *plscrfull;         // the screen of window operations
extern int32_t plLcdType;       // display type, read by the line symbols

// (layer code >> 2) & 0x3F.
int32_t plu_GetIndex(uint8_t layerCode);
// The graphics context of the bound chart area (null when none is bound).
GrContext *plu_GetChartAreaGC(void);
// Gives the bound chart area the size; with `context` the area's graphics
// context is set to it as well (its drawing state is reset).
QMX_Status plu_SetChartAreaDimension(int32_t width, int32_t height, bool context);

// Drawing mode, tool (brush when the pixel size is not 1), pixel size,
// colour, pattern (off for index 99, on when index or type is not 0),
// pattern type and index.
QMX_Status plu_PrepareWLForDrawing(GrContext *gc, uint8_t mode, int32_t pixelSize, uint16_t colour, uint8_t patternType,
                                   uint8_t patternIndex);
// Drawing mode 24, pen tool, pixel size 1, patterns off.
QMX_Status plu_ResetWL(GrContext *gc);

struct PluRect {
  int32_t x0, y0, x1, y1;
};
// Draws the polyline of `buffer` (word 0 the number of coordinate words,
// then x, y pairs) into the chart area's context. With patterns or a
// wide pen it goes through the pen; otherwise every segment is drawn
// solid, unclipped only when `rect` lies wholly inside the clip.
QMX_Status plu_DrawLineBuffer(const int32_t *buffer, const PluRect *rect);

// Contour depths between units: `value` (one of the four contour steps of
// `fromUnit`: 1 metres, 2 feet, 3 fathoms) becomes the same step of
// `toUnit` (2 metres, 3 feet, 4 fathoms; another unit keeps the value).
// 2 m = 6 ft = 1 fathom, 5 = 18 = 2, 10 = 30 = 5, 20 = 60 = 10. A value
// that is not a step of its unit is converted by the unit factors.
QMX_Status pl_ConvertDepthValue(int32_t *value, int32_t toUnit, int32_t fromUnit);
