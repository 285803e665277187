// Markers on the chart window: each drawn in exclusive-or, so a second
// drawing removes it; names below range 64.
#include <cstring>

#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "gui/graphics/gr_context.h"
#include "gui/widgets/wdg_drawarea.h"
#include "userdata/marks/mk_marks.h"

namespace {

// Draws the markers of the marker page onto the chart window and looks a marker up by its exact
// position. fe_RedrawMarkers walks the page's line under the marker lock and hands its points to
// fe_SUB_DrawMarker, which converts the position to pixels, builds a coloured picture in a work
// slot and draws it in exclusive-or. An erase must therefore repeat the drawing with the same
// position, attribute, name, range and size setting, or remains stay on the chart.
#define MK_TRY(expr)                  \
  do {                                \
    QMX_Status st_ = (expr);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// Pictures of the shapes in the colour-selectable bitmap sets, and the
// 16-bit work slots their coloured copies are drawn from.
constexpr uint8_t kShape16[8] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr uint8_t kShape24[8] = {0, 1, 2, 3, 4, 5, 6, 7};
enum : uint8_t { kWork16 = 30, kWork24 = 29 };
// Four bits a pixel: one picture takes 16 * 16 / 2 = 128 or 24 * 24 / 2 = 288 bytes.
enum : int32_t { kBytes16 = 128, kBytes24 = 288 };

}  // namespace

void mk_MakeSymbol16(uint16_t attribute, uint16_t sea)
{
  const uint16_t colour = fe_GetColorvalue(mk_ColourIndex(attribute));
  fe_FilterBitmapWithColorValue(Bitmap_16x16CS + kBytes16 * kShape16[mk_Shape(attribute) & 7], Bitmap_16x16_16, 16 * 16,
                                colour, sea);
}

// Both coordinates must match exactly. attribute is written just on a match, so test found before
// reading it.
QMX_Status mk_FindMarkerAt(const MeterPos *at, uint16_t *attribute, int32_t *found)
{
  *found = 0;
  MK_TRY(mk_LockMarkers());
  RTMPage *page = mk_MarkerPage();
  RTMShapePoint *p = nullptr;
  QMX_Status st = rtm_SUB_CheckPage(page) == QMX_SUCCESS ? rtm_GetFirstOfLine(page, &p) : RTM_EMPTY;
  for (; st == QMX_SUCCESS && p != nullptr; st = rtm_SHPH_GetNext(page, p, &p)) {
    if (p->position.x == at->x && p->position.y == at->y) {
      *attribute = p->attribute;
      *found = 1;
      break;
    }
  }
  MK_TRY(mk_UnlockMarkers());
  return qmx_IsFatal(st) ? st : QMX_SUCCESS;
}

QMX_Status fe_SUB_DrawMarker(FrontEndDB *ctx, const RTMShapePoint *marker)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (marker == nullptr || hdr->constDB == nullptr || !fe_ChartWindowsReady()) return QMX_SUCCESS;
  if (REDRAW_IsPending() && REDRAW_GetStatus() < 14) return QMX_SUCCESS;
  GrPoint pixel{};
  int32_t inside = 0;
  MK_TRY(fe_ConvMeterToRelPixel(&marker->position, &pixel, &inside));
  if (!inside) return QMX_SUCCESS;
  const int32_t shape = mk_Shape(marker->attribute) & 7;
  const uint16_t sea = fe_PCONST_GetSeaColor(hdr->constDB);
  const uint16_t colour = fe_GetColorvalue(mk_ColourIndex(marker->attribute));
  const bool large = fe_PCONST_GetOldEyes(hdr->constDB) == 2;
  MK_TRY(fe_SetChartAreaMode(&ChartLayoutWin, GR_MODE_XOR));
  MK_TRY(fe_SetChartAreaTransparency(&ChartLayoutWin, 1, colour != 0 && sea != 0xFFFF ? sea : 0));
  // Over a sea pixel this gives (colour ^ sea) ^ sea = colour. Over other pixels the tint differs,
  // but a second drawing still cancels it.
  MK_TRY(fe_SetChartAreaColour(&ChartLayoutWin, WDA_DRAW, colour ^ sea));
  // The 4-bit picture expanded in the marker's colour over the sea (its
  // clear pixels 0, which leave the chart as it is).
  if (large)
    fe_FilterBitmapWithColorValue(Bitmap_24x24CS + kBytes24 * kShape24[shape], Bitmap_24x24_16, 24 * 24, colour, sea);
  else
    mk_MakeSymbol16(marker->attribute, sea);
  const BitmapBytes bitmap = {large ? kWork24 : kWork16, 0, 1, 1};
  // Half the picture's size, so that its middle falls on the marker's position.
  const int32_t half = large ? 12 : 8;
  MK_TRY(fe_DrawBitmapOnChartArea(&ChartLayoutWin, &scrfull, &bitmap, pixel.x - half, pixel.y - half));
  MK_TRY(fe_SetChartAreaTransparency(&ChartLayoutWin, 0, 0));
  if (fe_CtxNav(ctx)->nav.range < 64.0) {
    char name[12] = {};
    // At most eleven characters are taken, which leaves the twelfth byte as the terminator.
    std::memcpy(name, marker->name, 11);
    FontRecord font = {11, 1, 1, 0};
    MK_TRY(fe_PrintStringOnChartArea(&ChartLayoutWin, &scrfull, pixel.x + (large ? 13 : 10), pixel.y, &font, name));
  }
  return QMX_SUCCESS;
}

// Drawing over markers that are still on the chart would erase them, so the chart must be free of
// them first. With check set, markerDisplay 1 or 3 ends the call before MarkerAttr.home is
// touched.
QMX_Status fe_RedrawMarkers(FrontEndDB *ctx, int32_t check)
{
  const FeCtxChart *chart = fe_CtxChart(ctx);
  if (check && (chart->markerDisplay == 1 || chart->markerDisplay == 3)) return QMX_SUCCESS;
  MK_TRY(mk_LockMarkers());
  RTMPage *page = mk_MarkerPage();
  RTMShapePoint *p = nullptr;
  QMX_Status st = rtm_SUB_CheckPage(page) == QMX_SUCCESS ? rtm_GetFirstOfLine(page, &p) : RTM_EMPTY;
  MarkerAttr.home = nullptr;
  for (; st == QMX_SUCCESS && p != nullptr; st = rtm_SHPH_GetNext(page, p, &p)) {
    // Noted before the drawing, so HOME is found even when it lies outside the window and nothing
    // is drawn for it.
    if (mk_Shape(p->attribute) == MK_SHAPE_HOME) MarkerAttr.home = p;
    st = fe_SUB_DrawMarker(ctx, p);
    if (qmx_IsFatal(st)) break;
  }
  mk_UnlockMarkers();
  return qmx_IsFatal(st) ? st : QMX_SUCCESS;
}
