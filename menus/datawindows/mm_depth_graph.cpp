// The echo-sounder page: the ring of depths, the window that follows the
// depth, the profile and scale, and the depth and temperature fields.
#include "menus/datawindows/mm_depth_graph.h"
#include "frontend/pages/fe_page_windows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/format/fe_format.h"
#include "gui/toolkit/wtk_window.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/mm_upcalls.h"

// Samples enter a ring in metres and are converted only when the window is moved or something is
// drawn. fe_AddValESGraph stores a depth and raises gNewDepth and gNewTemp. fe_UpdateWinESGraph
// then sets the unit, shifts the depth window, draws the graph and scale, and finally updates the
// two fields, which lower the flags. That order matters, because the graph tests gNewDepth before
// fe_UpdateDepth clears it. Window position, unit and ring all live in this one record, and
// nothing here locks it.
ESWinInfo ESWin_Info;

namespace {

constexpr uint16_t kProfile = 0x000E, kNoDepth = 0xFFE0;
constexpr int32_t kGraphArea = 0, kScaleArea = 1, kTop = 218, kTicks = 14;
constexpr QMX_Status kClipped = 0x10000401u;
constexpr int32_t kUnitLabel[3] = {50, 51, 52};

int32_t gNewDepth = 0, gNewTemp = 0;

// Text that reports kClipped counts as drawn, so the status does not end the drawing sequence
// around it.
QMX_Status Ok(QMX_Status st) { return st == kClipped ? QMX_SUCCESS : st; }

// This is 0 until fe_InitESGraph has run, and fe_SUB_GetPixelsDepth divides by it, so the entry
// points test scale[0] and initialise first.
double Scale() { return ESWin_Info.scale[ESWin_Info.unit]; }

bool FromFishfinder(const FrontEndDB *ctx, uint32_t field)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  return hdr->constDB != nullptr && cdb_GetU32(hdr->constDB, CDB_FISHFINDER + field) != 0;
}

// A value the fishfinder gives while its engine is not up is missing.
bool FishfinderDown() { return ut_CallSlot(mm_GetUpcalls()->fishfinderReady, 0) == 0; }

// The newest sample; false while the ring is empty.
bool Newest(double *depth)
{
  // next is the slot after the newest sample. Adding ES_SAMPLES before taking 1 away keeps the
  // index from going negative: with next at 0 the newest is slot 36.
  if (ESWin_Info.count == 0) return false;
  *depth = ESWin_Info.samples[(ESWin_Info.next + ES_SAMPLES - 1) % ES_SAMPLES];
  return true;
}

QMX_Status SetColour(uint16_t colour)
{
  const ColorRecord c = {WDA_DRAW, colour};
  return WN_DASetColor(&ESGraphWD, kGraphArea, &c, &scrfull);
}

QMX_Status Polygon(int32_t command, int32_t x = 0, int32_t y = 0)
{
  static PolygonCommand cmd;
  cmd.command = command;
  cmd.vertex = GrPoint{x, y};
  // The event carries no area number, so the focus has to be on the graph area before it is sent.
  MDW_TRY(WN_SetFocus(&ESGraphWD, FOCUS_WIDGET, WidgetClass::DrawArea, kGraphArea));
  return wtk_ProcessEvent(&ESGraphWD, ToolkitEvent::PolygonOp, &cmd, nullptr, &scrfull);
}

QMX_Status Fill(int32_t x, int32_t y)
{
  PointRecord at = {x, y};
  MDW_TRY(WN_SetFocus(&ESGraphWD, FOCUS_WIDGET, WidgetClass::DrawArea, kGraphArea));
  return wtk_ProcessEvent(&ESGraphWD, ToolkitEvent::FillArea, &at, nullptr, &scrfull);
}

// One column of the profile: the ground from y0 up to the depth line from
// (x0, yA) to (x1 - 1, yB).
QMX_Status fe_SUB_DrawESGraphItem(int32_t x0, int32_t x1, int32_t y0, int32_t yA, int32_t yB)
{
  // The outline stops at x1 - 1 because the next column starts at x1: with x0 = 1 and x1 = 6 it
  // spans 1 to 5.
  MDW_TRY(Polygon(0));
  MDW_TRY(Polygon(1, x0, y0));
  MDW_TRY(Polygon(1, x0, yA));
  MDW_TRY(Polygon(1, x1 - 1, yB));
  MDW_TRY(Polygon(1, x1 - 1, y0));
  MDW_TRY(Polygon(3));
  const DrawLineRecord line = {x1, y0, 0, yB};
  MDW_TRY(WN_DADrawLine(&ESGraphWD, kGraphArea, &line, &scrfull));
  // A fill needs a start point inside the outline, so it is skipped where the column has no
  // height. Both ends are tried because the line may slope to 0: with yA = 0 and yB = 50 only the
  // right-hand point lies inside.
  if (y0 + 1 < yA) MDW_TRY(Fill(x0 + 1, y0 + 1));
  if (y0 + 1 < yB) MDW_TRY(Fill(x1 - 2, y0 + 1));
  return QMX_SUCCESS;
}

QMX_Status fe_SUB_RefreshDA(int32_t area)
{
  int32_t on = 1, off = 0;
  MDW_TRY(WN_SetFocus(&ESGraphWD, FOCUS_WIDGET, WidgetClass::DrawArea, area));
  MDW_TRY(wtk_ProcessEvent(&ESGraphWD, ToolkitEvent::SetRefreshMode, &on, nullptr, &scrfull));
  MDW_TRY(wtk_ProcessEvent(&ESGraphWD, ToolkitEvent::Refresh, nullptr, nullptr, &scrfull));
  MDW_TRY(WN_SetFocus(&ESGraphWD, FOCUS_WIDGET, WidgetClass::DrawArea, area));
  return wtk_ProcessEvent(&ESGraphWD, ToolkitEvent::SetRefreshMode, &off, nullptr, &scrfull);
}

QMX_Status DrawGraph(void)
{
  MDW_TRY(fe_SUB_RefreshDA(kGraphArea));
  MDW_TRY(WN_DAClearAll(&ESGraphWD, kGraphArea, &scrfull));
  MDW_TRY(SetColour(kProfile));
  MDW_TRY(WN_DASetGMode(&ESGraphWD, kGraphArea, GR_MODE_COPY, &scrfull));
  const ESWinInfo &e = ESWin_Info;
  // Each pass joins two neighbouring samples, oldest first, so a ring with fewer than two draws
  // nothing.
  for (int32_t k = 0; k + 1 < e.count; ++k) {
    const double a = e.samples[(e.start + k) % ES_SAMPLES], b = e.samples[(e.start + k + 1) % ES_SAMPLES];
    // The newest sample stays at x = 181 and older ones lie 5 pixels apart to its left. A full
    // ring of 37 therefore starts at 181 - 5 * 36 = 1.
    const int32_t x0 = 181 - 5 * (e.count - 1 - k), x1 = x0 + 5;
    // One missing end is enough to make the column a full-height block in kNoDepth; the profile
    // colour must be restored for the next column.
    if (a < 0.0 || b < 0.0) {
      MDW_TRY(SetColour(kNoDepth));
      MDW_TRY(fe_SUB_DrawESGraphItem(x0 - 1, x1 - 1, 0, kTop, kTop));
      MDW_TRY(SetColour(kProfile));
      continue;
    }
    // y runs upward, with the window top at 218 and its bottom at 0. In a 20 m window from the
    // surface, 5 m is 55 pixels down, so y = 163. Depths shallower than the window are held at
    // 218.
    int32_t yA = kTop - fe_SUB_GetPixelsDepth(fe_ConvertDepthValue(a) - e.top);
    int32_t yB = kTop - fe_SUB_GetPixelsDepth(fe_ConvertDepthValue(b) - e.top);
    if (yA > kTop) yA = kTop;
    if (yB > kTop) yB = kTop;
    // Both ends lie below the window, so no ground shows in this column. If only one does, it is
    // held at 0 and the slope is still drawn.
    if (yA < 0 && yB < 0) continue;
    MDW_TRY(fe_SUB_DrawESGraphItem(x0, x1, 0, yA < 0 ? 0 : yA, yB < 0 ? 0 : yB));
  }
  return QMX_SUCCESS;
}

QMX_Status DrawScale(void)
{
  MDW_TRY(WN_DAClearAll(&ESGraphWD, kScaleArea, &scrfull));
  const TranspRecord transparent = {1, 0x0000};
  MDW_TRY(WN_DASetTransparency(&ESGraphWD, kScaleArea, &transparent));
  MDW_TRY(WN_DASetGMode(&ESGraphWD, kScaleArea, GR_MODE_COPY, &scrfull));
  const ColorRecord ink = {WDA_DRAW, 0x0000};
  MDW_TRY(WN_DASetColor(&ESGraphWD, kScaleArea, &ink, &scrfull));
  const FontRecord font = {2, 1, 1, 0};
  const double s = Scale();
  for (int32_t i = 0; i <= kTicks; ++i) {
    const int32_t y = kTop - fe_SUB_GetPixelsDepth(s * i / kTicks);
    // Every second tick gets a number, cut to a whole value: in a 20 m window from the surface,
    // tick 2 is 2.857 and reads 2.
    if (i % 2 == 0) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(ESWin_Info.top + s * i / kTicks));
      const PointRecord at = {9, y - (i == 0 ? 9 : i == kTicks ? 1 : 5)};
      MDW_TRY(Ok(WN_DAPrintString(&ESGraphWD, kScaleArea, &font, &at, text, &scrfull)));
    }
    const DrawLineRecord tick = {2, y, 5, 0};
    MDW_TRY(WN_DADrawLine(&ESGraphWD, kScaleArea, &tick, &scrfull));
  }
  return fe_SUB_RefreshDA(kScaleArea);
}

}  // namespace

QMX_Status fe_InitESGraph(uint32_t *)
{
  ESWin_Info = ESWinInfo{};
  ESWin_Info.top = 0.0;
  ESWin_Info.bottom = 20.0;
  ESWin_Info.scale[0] = 20.0;
  ESWin_Info.scale[1] = 60.0;
  ESWin_Info.scale[2] = 12.0;
  gNewDepth = gNewTemp = 0;
  return QMX_SUCCESS;
}

QMX_Status fe_InitAllNavWindows(uint32_t *record) { return fe_InitESGraph(record); }

void fe_AddValESGraph(double depth)
{
  ESWinInfo &e = ESWin_Info;
  // A zero scale means the record was never initialised. It must be set up before storing, since
  // the reset empties the ring.
  if (e.scale[0] == 0.0) fe_InitESGraph(nullptr);
  e.samples[e.next] = depth;
  e.next = (e.next + 1) % ES_SAMPLES;
  // Once the ring is full the new sample has overwritten the oldest, so start moves on together
  // with next.
  if (e.count < ES_SAMPLES)
    ++e.count;
  else
    e.start = (e.start + 1) % ES_SAMPLES;
  // Nothing else raises gNewTemp, so the temperature field gets a fresh value only after a depth
  // has come in.
  gNewDepth = gNewTemp = 1;
}

QMX_Status fe_SetScaleUnit(uint32_t depthUnit)
{
  if (depthUnit < 1 || depthUnit > 3) return WU_UNKNOWN_UNIT;
  const int32_t unit = static_cast<int32_t>(depthUnit) - 1;
  // The update calls this on every pass, so an unchanged unit must leave the window where it is.
  if (unit != ESWin_Info.unit) {
    ESWin_Info.unit = unit;
    ESWin_Info.top = 0.0;
    ESWin_Info.bottom = Scale();
  }
  return QMX_SUCCESS;
}

int32_t fe_GetScaleUnit(void) { return ESWin_Info.unit; }

double fe_ConvertDepthValue(double metres)
{
  switch (ESWin_Info.unit) {
  case 1: return metres * 3.280839895;
  case 2: return metres * 0.54701999;
  default: return metres;
  }
}

int32_t fe_SUB_GetPixelsDepth(double d)
{
  const double s = Scale();
  // A depth within 0.1 of a tick is placed exactly on it, so profile and scale agree. In a 20 m
  // window 10.05 becomes 10 and gives 109 pixels, where it would otherwise give 110. Ticks are at
  // least 12 / 14 apart, so only one can match.
  for (int32_t i = 0; i <= kTicks; ++i) {
    const double tick = s * i / kTicks;
    if (std::fabs(d - tick) <= 0.1) {
      d = tick;
      break;
    }
  }
  return static_cast<int32_t>(std::floor(d * kTop / s + 0.5));
}

QMX_Status fe_UpdateWinESGraph(FrontEndDB *ctx, int32_t force)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (ESWin_Info.scale[0] == 0.0) fe_InitESGraph(nullptr);
  if (hdr->constDB != nullptr) {
    const QMX_Status unit = fe_SetScaleUnit(fe_PCONST_GetDepthUnit(hdr->constDB));
    if (unit != QMX_SUCCESS) return unit;  // a warning: the page stays as it is
  }
  bool changed = false;
  double newest = -1.0;
  // Without a valid newest depth the window keeps its place.
  if (Newest(&newest) && newest >= 0.0) {
    ESWinInfo &e = ESWin_Info;
    const double d = fe_ConvertDepthValue(newest), s = Scale(), step = s / 7.0;
    e.bottom = e.top + s;
    // Half a unit before the lower edge, the top moves in steps of a seventh of the height so that
    // the depth lies about six steps down. At 19.6 m in 0 to 20, the step is 2.857, the rounded
    // count 7 and the new top one step, 2.857.
    if (d >= e.bottom - 0.5) {
      e.top = std::max(0.0, (std::floor(d / step + 0.5) - 6.0) * step);
      changed = true;
    } else if (d <= e.top + 0.5) {
      // Going up, the depth ends about one step below the new top, and the top never rises above
      // the surface. At 14.5 m with the top at 14.29, the count is 5 and the new top 4 steps,
      // 11.43.
      e.top = std::max(0.0, (std::floor(d / step + 0.5) - 1.0) * step);
      changed = true;
    }
    e.bottom = e.top + s;
  }
  // Drawn only while the page is on the screen.
  if (ESGraphWD.core.state < WidgetState::DrawnOnScreen) return QMX_SUCCESS;
  // The window has already been moved even if the page was off screen, and the flags then stay
  // raised for a later pass.
  if (force == 1 || gNewDepth == 1 || changed) {
    MDW_TRY(DrawGraph());
    MDW_TRY(DrawScale());
  }
  const QMX_Status st = fe_UpdateDepth(ctx, changed || force != 0, &ESLastValWD, 0, 0);
  // A mere warning from the depth field does not keep the temperature from being updated.
  if (qmx_IsFatal(st)) return st;
  return fe_UpdateWaterTemp(ctx, force, &WaterTempWD, 0, 1);
}

QMX_Status fe_UpdateDepth(FrontEndDB *ctx, int32_t force, ToolkitWindow *w, int32_t field, int32_t label)
{
  const int32_t unit = ESWin_Info.unit;
  if (unit < 0 || unit > 2) return WU_UNKNOWN_UNIT;
  if (FromFishfinder(ctx, FFDB_DEPTH_SOURCE) && FishfinderDown()) {
    gNewDepth = 0;
    return Ok(wu_UpdateValAndLabel(w, field, label, 0.0, 15, WU_LABEL_LANG, 1));
  }
  if (force == 1 || gNewDepth == 1) {
    gNewDepth = 0;
    double newest = -1.0;
    // An empty ring and a missing newest sample are treated alike: 0.0 is passed with the bad mark
    // set.
    const bool have = Newest(&newest) && newest >= 0.0;
    return Ok(wu_UpdateValAndLabel(w, field, label, have ? fe_ConvertDepthValue(newest) : 0.0, kUnitLabel[unit],
                                   WU_LABEL_LANG, have ? 0 : 1));
  }
  // With no new sample only the label is set again; the number stays.
  return Ok(WN_LLSetLangCode(w, label, kUnitLabel[unit], &scrfull));
}

QMX_Status fe_UpdateWaterTemp(FrontEndDB *ctx, int32_t, ToolkitWindow *w, int32_t field, int32_t label)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const uint32_t unit = hdr->constDB != nullptr ? fe_PCONST_GetTempUnit(hdr->constDB) : 2;
  const int32_t mark = unit == 1 ? 59 : unit == 2 ? 58 : 0;
  if (FromFishfinder(ctx, FFDB_TEMP_SOURCE) && FishfinderDown()) {
    gNewTemp = 0;
    return Ok(wu_UpdateValAndLabel(w, field, label, 0.0, mark, WU_LABEL_TEXT, 1));
  }
  if (gNewTemp != 1) return QMX_SUCCESS;
  // The flag is lowered before the unit is checked, so an unknown unit is reported once per sample
  // and not on every pass.
  gNewTemp = 0;
  if (mark == 0) return WU_UNKNOWN_UNIT;
  const double celsius = fe_CtxNav(ctx)->live.waterTemp;
  // The limits apply to the Celsius value, before conversion, so 40 degrees shown as 104
  // Fahrenheit is still good.
  const bool bad = celsius < -99.0 || celsius > 99.0;
  const double shown = unit == 1 ? fe_CelsiusFahrenheit(celsius, 1) : celsius;
  return Ok(wu_UpdateValAndLabel(w, field, label, shown, mark, WU_LABEL_TEXT, bad ? 1 : 0));
}
