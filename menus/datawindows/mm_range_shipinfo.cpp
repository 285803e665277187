// The range window (the view range as a power of two in nautical miles,
// with its large-font, overzoom and datum markers at the chart's left edge)
// and the full-screen ship-information page.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "menus/datawindows/mm_range_group.h"
#include "frontend/task/fe_ids.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/status/fe_status_services.h"
#include "gui/graphics/gr_text.h"
#include "kernel/utilities/ut_string.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_range_windows.h"

namespace {

// The range text is printed in the 6 x 11 font: the smallest one that
// reads on the display.
constexpr int32_t kRangeFont = 2;
constexpr int32_t kSymbolWidth = 13;
// Blank columns before the range text (after the symbol) and after it (at
// the window's edge), so that neither touches.
constexpr int32_t kTextLead = 3, kTextTrail = 1;
int32_t gRangeOpen = 0;
int32_t FirstTime = 0;
double gShownLat = 0, gShownLon = 0;

bool LargeFont(const FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  return hdr->constDB && fe_PCONST_GetOldEyes(hdr->constDB) == 2;
}

// The datum label: the first card chart's datum is not the one the
// plotter's positions use.
bool DatumUnknown(void) { return IsHorDatumKnown() == 1; }

// The range symbol: a span with a bar at each end.
QMX_Status DrawSymbol(ToolkitWindow *w)
{
  MDW_TRY(WN_DAClearAll(w, 1, &scrfull));
  const ColorRecord ink{10, mdw_Ink()};
  MDW_TRY(WN_DASetColor(w, 1, &ink, &scrfull));
  const DrawLineRecord lines[] = {{1, 6, 10, 0}, {1, 2, 0, 8},   {11, 2, 0, 8},  {2, 6, 2, 2},
                                  {2, 6, 2, -2}, {10, 6, -2, 2}, {10, 6, -2, -2}};
  for (const DrawLineRecord &l : lines) MDW_TRY(WN_DADrawLine(w, 1, &l, &scrfull));
  return QMX_SUCCESS;
}

}  // namespace

void mdw_CalibOffsetText(double offset, int32_t on, char hemiPlus, char hemiMinus, char *out)
{
  if (!on) {
    std::snprintf(out, 16, "-%c--.---'-", 127);
    return;
  }
  const double a = std::fabs(offset);
  char degrees[8], minutes[16];
  ut_sprintf(degrees, "% 1.0f", std::floor(a));
  ut_sprintf(minutes, "%06.3f", (a - std::floor(a)) * 60.0);
  char text[24];
  std::snprintf(text, sizeof text, "%s%c%s", degrees + (degrees[0] == ' ' ? 1 : 0), 127, minutes);
  size_t n = std::strlen(text);
  while (n < 8) text[n++] = '0';
  text[n] = '\0';
  std::snprintf(out, 16, "%.13s'%c", text, offset < 0 ? hemiMinus : hemiPlus);
}

namespace {

QMX_Status Mark(ToolkitWindow *w, int32_t area, bool on)
{
  MDW_TRY(WN_DAClearAll(w, area, &scrfull));
  if (!on) return QMX_SUCCESS;
  const TranspRecord t{1, 0}, off{0, 0};
  MDW_TRY(WN_DASetTransparency(w, area, &t));
  const FontRecord font{4, 1, 1, 0};
  const PointRecord at{0, 0};
  MDW_TRY(WN_DAPrintString(w, area, &font, &at, "*", &scrfull));
  return WN_DASetTransparency(w, area, &off);
}

// The range window's left edge: past the markers and the windows at the
// chart's left edge.
int32_t RangeX(const FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t x =
      MmRangeLeft(LargeFont(ctx)) + (DatumUnknown() ? MM_DATUM_GAP : 0) + (wins->navWinId == FE_PAGE_SAILING ? 100 : 0);
  if (wins->splitWinId[wins->activeHalf & 1] == FE_PAGE_2D) x += 3;
  return x;
}

// A marker shown (at x) or closed as its state asks.
QMX_Status PlaceMarker(MmDataWin *w, bool shown, int32_t x, int32_t y)
{
  if (!shown) return mdw_Close(w);
  w->x = x;
  w->y = y;
  if (!w->open) return mdw_Open(w);
  return WN_WinSetPos(&w->win, x, y, &scrfull);
}

}  // namespace

int32_t fe_RngFieldConvertFromActToNMFT(double range, char *text, int32_t *unitCode, int32_t *width)
{
  static const struct {
    double from;
    const char *text;
  } kSteps[] = {{4096, "4096"}, {2048, "2048"}, {1024, "1024"}, {512, "512"},   {256, "256"},     {128, "128"},
                {64, "64"},     {32, "32"},     {16, "16"},     {8, "8"},       {4, "4"},         {2, "2"},
                {1, "1"},       {0.5, "1/2"},   {0.25, "1/4"},  {0.125, "1/8"}, {0.0625, "1/16"}, {0.03125, "1/32"}};
  // The power of two nearest the range on a doubling scale: a map whose
  // ranges are no powers of two (97 NM, 194 NM ...) gets the step it is
  // closest to, so two views one doubling apart never share a label.
  const double kHalfStep = std::sqrt(0.5);
  const char *t = "1/64";
  for (const auto &s : kSteps)
    if (range >= s.from * kHalfStep) {
      t = s.text;
      break;
    }
  std::strcpy(text, t);
  *unitCode = 16;
  const int32_t fontWidth = gr_GetFontWidth(kRangeFont);
  *width = fontWidth * (static_cast<int32_t>(std::strlen(t)) + 2);
  return fontWidth;
}

QMX_Status wm_ShowRangeWindows(FrontEndDB *ctx, int32_t open)
{
  if (!open) {
    gRangeOpen = 0;
    MDW_TRY(mdw_Close(&RangeDataWD));
    MDW_TRY(mdw_Close(&EvWinWD));
    MDW_TRY(mdw_Close(&OvzmDataWD));
    return mdw_Close(&NavSTW4WD);
  }
  // Opened where the refresh places it (with its markers), so nothing
  // shows at the described place first.
  RangeDataWD.x = RangeX(ctx);
  MDW_TRY(mdw_Open(&RangeDataWD));
  gRangeOpen = 1;
  return wm_RefreshRange(ctx, 1);
}

// The chart screen's range group opens and closes the same windows: the
// range window where the navigation page keeps it (its refresh moves it
// past the windows at the chart's left edge), its markers with it.
QMX_Status wm_OpenRangeWindow(int32_t, int32_t, int32_t large)
{
  if (large) return QMX_SUCCESS;  // the large-font marker is placed by the range window's refresh
  return wm_ShowRangeWindows(fe_GetFrontendDB(), 1);
}

QMX_Status wm_CloseRangeWindow(int32_t large)
{
  if (large) return mdw_Close(&EvWinWD);
  return wm_ShowRangeWindows(fe_GetFrontendDB(), 0);
}

// Shown by the range window's refresh while the chart's datum is unknown.
QMX_Status wm_ShowDatumUnknownWindow(int32_t show) { return show ? QMX_SUCCESS : mdw_Close(&NavSTW4WD); }

QMX_Status wm_RefreshRange(FrontEndDB *ctx, int32_t force)
{
  FeCtxChart *chart = fe_CtxChart(ctx);
  const FeCtxNav *nav = fe_CtxNav(ctx);
  if (!gRangeOpen || (!force && !chart->rangeChanged)) return QMX_SUCCESS;
  ToolkitWindow *w = &RangeDataWD.win;
  const bool large = LargeFont(ctx);
  MDW_TRY(WN_DAClearAll(w, 0, &scrfull));
  const double range = large ? nav->nav.range / 2 : nav->nav.range;
  char text[16];
  int32_t unit = 0, width = 0;
  fe_RngFieldConvertFromActToNMFT(range, text, &unit, &width);
  std::strcat(text, "NM");
  const int32_t needed =
      gr_GetFontWidth(kRangeFont) * static_cast<int32_t>(std::strlen(text)) + kSymbolWidth + kTextLead + kTextTrail;
  int32_t oldWidth = 0, height = 0, x0 = 0, y = 0;
  MDW_TRY(WN_WinGetDimension(w, &oldWidth, &height, &scrfull));
  MDW_TRY(WN_WinGetPos(w, &x0, &y, &scrfull));
  const int32_t x = RangeX(ctx);
  const int32_t area[2] = {needed - kSymbolWidth, height};
  if (needed < oldWidth) {
    MDW_TRY(WN_DASetDim(w, 0, area, &scrfull));
    MDW_TRY(WN_WinSetDimension(w, needed, height, &scrfull));
  }
  MDW_TRY(WN_WinSetPos(w, x, y, &scrfull));
  if (needed >= oldWidth) {
    MDW_TRY(WN_WinSetDimension(w, needed, height, &scrfull));
    MDW_TRY(WN_DASetDim(w, 0, area, &scrfull));
  }
  int32_t left = x;
  if (large) left -= MM_EV_WIN_W;
  MDW_TRY(PlaceMarker(&EvWinWD, large, left, y));
  // The label ends where the range window (or its large-font mark) begins.
  left = std::max(left - MM_OVZ_WIN_W, 0);
  MDW_TRY(PlaceMarker(&OvzmDataWD, OvzmDataWD.open, left, y));
  MDW_TRY(PlaceMarker(&NavSTW4WD, DatumUnknown(), left - MM_DATUM_WIN_W, y));
  // Moved and sized while the window still refreshes: the toolkit then
  // gives back what lay under the part of the old box it leaves (a layout
  // change moves the box by a few pixels, a shorter range text narrows it).
  // The new text is drawn off screen and shown at once.
  MDW_TRY(WN_WinRefresh(w, 0, &scrfull));
  MDW_TRY(WN_DASetGMode(w, 0, 0, &scrfull));
  MDW_TRY(DrawSymbol(w));
  const TranspRecord on{1, 0}, off{0, 0};
  MDW_TRY(WN_DASetTransparency(w, 0, &on));
  const FontRecord font{kRangeFont, 1, 1, 0};
  const PointRecord at{kTextLead, 3};
  MDW_TRY(WN_DAPrintString(w, 0, &font, &at, text, &scrfull));
  MDW_TRY(WN_DASetTransparency(w, 0, &off));
  chart->rangeChanged = 0;
  return WN_WinRefresh(w, 1, &scrfull);
}

// ---- Ship information -------------------------------------------------------------------------------

QMX_Status wm_OpenShipInfo(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FirstTime = 1;
  MDW_TRY(mdw_Create(&SInfoWD));
  ToolkitWindow *w = &SInfoWD.win;
  MDW_TRY(WN_UFBadValue(w, 4, &scrfull));
  const CDBCalib *calib = hdr->constDB ? fe_PCONST_GetCalibDataPtr(hdr->constDB) : nullptr;
  const bool on = calib && fe_PCALIB_GetCalibOnOff(calib) == 2;
  char lat[16], lon[16];
  mdw_CalibOffsetText(calib ? fe_PCALIB_GetCalibLatOfs(calib) : 0.0, on, 'N', 'S', lat);
  mdw_CalibOffsetText(calib ? fe_PCALIB_GetCalibLonOfs(calib) : 0.0, on, 'E', 'W', lon);
  const TranspRecord t{1, 0}, off{0, 0};
  const FontRecord font{5, 1, 1, 0};
  const PointRecord at{2, 0};
  const char *texts[2] = {lat, lon};
  for (int32_t i = 0; i < 2; ++i) {
    MDW_TRY(WN_TAClearAll(w, i, &scrfull));
    MDW_TRY(WN_TASetTransparency(w, i, &t));
    MDW_TRY(WN_TAPrintString(w, i, &font, &at, texts[i], &scrfull));
    MDW_TRY(WN_TASetTransparency(w, i, &off));
  }
  MDW_TRY(wm_UpdateShipInfo(ctx));
  MDW_TRY(mdw_Open(&SInfoWD));
  FirstTime = 0;
  return QMX_SUCCESS;
}

QMX_Status wm_UpdateShipInfo(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const FeCtxFix *fix = fe_CtxFix(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  if (!SInfoWD.created) return QMX_SUCCESS;
  ToolkitWindow *w = &SInfoWD.win;
  MDW_TRY(WN_WinRefresh(w, 0, &scrfull));
  const CDBCalib *calib = hdr->constDB ? fe_PCONST_GetCalibDataPtr(hdr->constDB) : nullptr;
  const bool calibOn = calib && fe_PCALIB_GetCalibOnOff(calib) == 2;
  if (fix->fixState == 6 || fix->fixState == 1) {
    MDW_TRY(WN_UFBadValue(w, 0, &scrfull));
    MDW_TRY(WN_UFBadValue(w, 1, &scrfull));
    MDW_TRY(Mark(w, 0, false));
    MDW_TRY(Mark(w, 1, false));
  } else {
    UpdValue v{};
    if (FirstTime || ptrs->ship.latitude != gShownLat) {
      v.d = gShownLat = ptrs->ship.latitude;
      MDW_TRY(WN_UFUpdate(w, 0, &v, &scrfull));
      MDW_TRY(Mark(w, 0, calibOn));
    }
    if (FirstTime || ptrs->ship.longitude != gShownLon) {
      v.d = gShownLon = ptrs->ship.longitude;
      MDW_TRY(WN_UFUpdate(w, 1, &v, &scrfull));
      MDW_TRY(Mark(w, 1, calibOn));
    }
  }
  int32_t varValid = 0, sogValid = 0, cogValid = 0;
  const double variation = mdw_MagVar(ctx, &varValid);
  if (varValid) {
    UpdValue v{};
    v.d = variation;
    MDW_TRY(WN_UFUpdate(w, 4, &v, &scrfull));
  }
  const int32_t noInput = fix->inputStatus == 3 ? 1 : 0;
  const double sog = mdw_Sog(ctx, &sogValid);
  const WuSpeedDescr speed{w, sog, mdw_SpeedUnit(ctx), 3, 53, 424, 423, 7, WU_LABEL_LANG};
  MDW_TRY(wu_UpdateSpeed(&speed, noInput || !sogValid));
  const double cog = mdw_Cog(ctx, &cogValid);
  const WuAngleDescr course{w, cog, variation, mdw_AngleMode(ctx), 2, 37, 36, 10, WU_LABEL_LANG};
  MDW_TRY(wu_UpdateAngle(&course, noInput || !cogValid));
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status wm_CloseShipInfo(void)
{
  if (!SInfoWD.created) return QMX_SUCCESS;
  MDW_TRY(Mark(&SInfoWD.win, 0, false));
  MDW_TRY(Mark(&SInfoWD.win, 1, false));
  return mdw_Close(&SInfoWD);
}
