// The chart window binding and the drawing utilities of the presentation.
#include "chartdraw/presentation/plu_utils.h"

#include <cmath>

#include "gui/graphics/gr_line.h"

// Binds the presentation to one chart area and draws through that area's graphics context; without
// a bound area the size and polyline calls succeed and do nothing. plu_PrepareWLForDrawing sets
// the attributes from which plu_DrawLineBuffer picks its way of drawing. A completed polyline
// switches the pattern off, so a patterned one needs preparing each time. Depth conversion uses
// none of this state.
PlChartArea *plChartLayoutWin = nullptr;
int32_t plChartWinType = 0;
void *plscrfull = nullptr;
int32_t plLcdType = 1;

int32_t plu_GetIndex(uint8_t layerCode) { return (layerCode >> 2) & 0x3F; }

GrContext *plu_GetChartAreaGC(void) { return plChartLayoutWin ? plChartLayoutWin->gc : nullptr; }

QMX_Status plu_SetChartAreaDimension(int32_t width, int32_t height, bool context)
{
  if (!plChartLayoutWin) return QMX_SUCCESS;
  plChartLayoutWin->width = width;
  plChartLayoutWin->height = height;
  GrContext *gc = plChartLayoutWin->gc;
  // The pixel memory is kept, so it must already be large enough for the new size.
  if (context && gc) return gr_InitGC(gc, width, height, gc->pixels);
  return QMX_SUCCESS;
}

QMX_Status plu_PrepareWLForDrawing(GrContext *gc, uint8_t mode, int32_t pixelSize, uint16_t colour, uint8_t patternType,
                                   uint8_t patternIndex)
{
  gr_SetGMode(gc, mode);
  gr_SetDrawingTool(gc, pixelSize != 1 ? GR_TOOL_BRUSH : GR_TOOL_PEN);
  gr_SetPixelSize(gc, pixelSize);
  gr_SetColor(gc, colour);
  // Returns before type and index are set, so the context keeps its earlier ones.
  if (patternIndex == 99) {
    gr_SetPatternStatus(gc, 0);
    return QMX_SUCCESS;
  }
  gr_SetPatternStatus(gc, (patternIndex != 0 || patternType != 0) ? 1 : 0);
  gr_SetPatternType(gc, patternType);
  gr_SetPatternIndex(gc, patternIndex);
  return QMX_SUCCESS;
}

QMX_Status plu_ResetWL(GrContext *gc)
{
  gr_SetGMode(gc, GR_MODE_XOR);
  gr_SetDrawingTool(gc, GR_TOOL_PEN);
  gr_SetPixelSize(gc, 1);
  gr_SetPatternStatus(gc, 0);
  return QMX_SUCCESS;
}

QMX_Status plu_DrawLineBuffer(const int32_t *buffer, const PluRect *rect)
{
  GrContext *gc = plu_GetChartAreaGC();
  if (!gc) return QMX_SUCCESS;
  // Word 0 counts coordinates, not points: 6 means three points.
  const int32_t n = buffer[0] / 2;
  if (n < 2) return QMX_SUCCESS;
  const int32_t *p = buffer + 1;
  QMX_Status status = QMX_SUCCESS;
  if (gc->patternStatus != 0 || gc->penSize != 1) {
    status = gr_SetAbsPenPos(gc, p[0], p[1]);
    if (qmx_IsFatal(status)) return status;
    for (int32_t i = 1; i < n; ++i) {
      status = gr_DrawAbsLine(gc, p[2 * i], p[2 * i + 1]);
      if (qmx_IsFatal(status)) return status;
    }
  } else {
    int32_t clip = 1;
    if (rect) {
      // Rows follow the context, while y1 is the upper edge in chart coordinates. The rectangle
      // must enclose the whole polyline, because clip 0 drops clipping for every segment.
      const int32_t top = gr_RowOf(gc, rect->y1), bottom = gr_RowOf(gc, rect->y0);
      if (gf_InClip(gc, rect->x0, bottom) && gf_InClip(gc, rect->x1, top)) clip = 0;
    }
    for (int32_t i = 1; i < n; ++i) {
      status = gr_SmartDrawLine(gc, clip, p[2 * i - 2], p[2 * i - 1], p[2 * i], p[2 * i + 1]);
      if (qmx_IsFatal(status)) return status;
    }
  }
  gr_SetPatternStatus(gc, 0);
  return status;
}

namespace {
const uint8_t kContourDepths[3][4] = {{2, 5, 10, 20}, {6, 18, 30, 60}, {1, 2, 5, 10}};
const double kMetresPer[3] = {1.0, 1.0 / 3.280839895, 1.0 / 0.54701999};
}  // namespace

QMX_Status pl_ConvertDepthValue(int32_t *value, int32_t toUnit, int32_t fromUnit)
{
  // Source units count from 1 and target units from 2, so feet are 2 here but 3 in toUnit. An
  // unknown source is read as metres.
  const int32_t from = (fromUnit >= 1 && fromUnit <= 3) ? fromUnit - 1 : 0;
  // Only the low 8 bits take part, even when the target unit is unknown.
  const uint8_t v = static_cast<uint8_t>(*value);
  if (toUnit < 2 || toUnit > 4) {
    *value = v;
    return QMX_SUCCESS;
  }
  const int32_t to = toUnit - 2;
  // The table comes first to keep the round steps: 10 metres become 30 feet, where the factors
  // would give 33.
  for (int32_t i = 0; i < 4; ++i)
    if (kContourDepths[from][i] == v) {
      *value = kContourDepths[to][i];
      return QMX_SUCCESS;
    }
  *value = static_cast<int32_t>(std::lround(v * kMetresPer[from] / kMetresPer[to]));
  return QMX_SUCCESS;
}
