// The tide and current pop-up beside the cursor: the picked station's
// height band and trend, or its stream arrow, with the value in the
// user's unit.
#include <cmath>
#include <cstdio>

#include "chartdraw/task/drch_tides.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/format/fe_format.h"
#include "frontend/chartscreen/fe_screen.h"
#include "gui/widgets/wdg_drawarea.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/utilities/ut_calendar.h"
#include "menus/pick/mm_pick.h"
#include "menus/pick/mm_pick_internal.h"
#include "menus/pages/wm_time_date.h"
#include "userdata/windows/mk_window.h"

// Shows the prediction of the tide or current station under the cursor in one small window that
// both kinds share. mm_OpenTCSpot decides whether there is something to show, places the window
// and then has fe_DrawSpotTCIcons fill it from the list entry that spotHandle selects. The two
// flags here record which kind was opened. mm_CloseTCSpot closes the window but does not reset
// them, so its caller has to.
int32_t DTCSptTideWinOpen = 0, DTCSptCurrWinOpen = 0;

namespace {

constexpr int32_t kW = 52, kH = 51, kFont = 2;
// Returned when the depth or speed unit setting is none of 1, 2 and 3.
constexpr QMX_Status kUnknownUnit = 0x14000012u;
enum : int32_t {
  kTideTitle = 281,
  kCurrentTitle = 282,
  kMetres = 50,
  kFeet = 51,
  kFathoms = 52,
  kKnots = 53,
  kKmh = 423,
  kMph = 424
};

MkDrawWindow DynamicTCSpotWD;

void Lang(int32_t id, char *buf, int32_t size)
{
  // A fatal failure leaves an empty string, so the buffer can be printed either way.
  if (qmx_IsFatal(fe_NullEndedString(cl_GetLangString(id), buf, size))) buf[0] = 0;
}

bool YearShown(FrontEndDB *ctx)
{
  double date = 0.0, time = 0.0;
  if (qmx_IsFatal(wm_FETimeDate(ctx, &date, &time))) return false;
  int32_t d = 0;
  // The date reads DDMMYY, so the remainder by 100 is the year: 140626 gives 26 and passes. A year
  // outside 02-37 arrives as date 0.0, which gives 0 and fails.
  return ut_ftodate(date, &d) == 1 && d % 100 >= 2 && d % 100 <= 37;
}

// The station of the pick, and whether it has a prediction to show (a
// station not evaluated yet or without data has none).
int32_t StationState(int32_t kind, int32_t index)
{
  if (index < 0 || index >= DRCH_MAX_STATIONS) return 0;
  return kind == SPOT_TIDE ? feTideInfoList.entry[index].status : feCurrInfoList.entry[index].status;
}

QMX_Status Print(ToolkitWindow *w, int32_t x, int32_t y, const char *text)
{
  const FontRecord font = {kFont, 1, 1, 0};
  const PointRecord at = {x, y};
  return WN_DAPrintString(w, 0, &font, &at, text, &scrfull);
}

QMX_Status Bitmap(ToolkitWindow *w, int32_t x, int32_t y, uint8_t type, uint8_t image)
{
  const PointRecord at = {x, y};
  const BitmapBytes b = {type, image, 1, 1};
  return WN_DADrawBitmap(w, 0, &at, &b, &scrfull);
}

}  // namespace

QMX_Status fe_DrawSpotTCIcons(FrontEndDB *ctx, int32_t kind)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (!DynamicTCSpotWD.shown) return QMX_SUCCESS;
  const int32_t index = fe_CtxRouteEdit(ctx)->spotHandle;
  if (index < 0 || index >= DRCH_MAX_STATIONS) return QMX_SUCCESS;
  ToolkitWindow *w = &DynamicTCSpotWD.win;
  PK_TRY(WN_WinRefresh(w, 0, &scrfull));
  // Leaves a rim one pixel wide around the 52 by 51 window untouched.
  const RectRecord area = {1, 1, 50, 49};
  PK_TRY(WN_DAClearArea(w, 0, &area, &scrfull));
  // The pictures' background is black: drawn transparent.
  const TranspRecord transparent = {1, 0x0000}, opaque = {0, 0x0000};
  PK_TRY(WN_DASetTransparency(w, 0, &transparent));
  ColorRecord pen = {WDA_DRAW, 0x0000};
  PK_TRY(WN_DASetColor(w, 0, &pen, &scrfull));
  char title[24], unit[16], value[16];
  double v = 0.0;
  int32_t titleX = 5;
  if (kind == SPOT_TIDE) {
    const TideStationInfo &s = feTideInfoList.entry[index];
    const double now = drch_GetDouble(s.heightNow);
    const int32_t level = tca_TideBand(now, drch_GetDouble(s.lowest), drch_GetDouble(s.highest));
    const bool rising = (s.status & 0xFF) == DRCH_TC_RISING;
    // The picture depends on band and trend together: band 2 takes image 2 while rising and image
    // 3 while falling.
    PK_TRY(Bitmap(w, 1, 2, 23, (uint8_t)(rising ? level : level + 1)));
    PK_TRY(Bitmap(w, 10, 2, 23, (uint8_t)(rising ? 5 : 6)));
    Lang(kTideTitle, title, sizeof title);
    titleX = 15;
    switch (fe_PCONST_GetDepthUnit(hdr->constDB)) {
    case 1: v = now, Lang(kMetres, unit, sizeof unit); break;
    // Heights are stored in metres; 3.6576 m becomes 12 feet here, or 2 fathoms in the next case.
    case 2: v = now / 0.3048, Lang(kFeet, unit, sizeof unit); break;
    case 3: v = now / 1.8288, Lang(kFathoms, unit, sizeof unit); break;
    default: PK_TRY(WN_DASetTransparency(w, 0, &opaque)); return kUnknownUnit;
    }
  } else {
    const CurrStationInfo &s = feCurrInfoList.entry[index];
    // A true direction turned with the chart as the ship, the AIS targets
    // and the bearing line are.
    const int32_t sector = tca_CurrentSector(fe_GetDirectionAngle(drch_GetDouble(s.direction)));
    const bool strengthening = (s.status & 0xFF) == DRCH_TC_RISING;
    // The two arrow sets start 16 images apart: sector 4 takes image 34 for a strengthening stream
    // and 18 for a weakening one. A sector above 15 would run from the weakening set into the
    // other.
    PK_TRY(Bitmap(w, 1, 10, 4, (uint8_t)((strengthening ? 30 : 14) + sector)));
    Lang(kCurrentTitle, title, sizeof title);
    const double knots = drch_GetDouble(s.speed);
    switch (fe_PCONST_GetSpeedUnit(hdr->constDB)) {
    case 1: v = knots, Lang(kKnots, unit, sizeof unit); break;
    case 2: v = knots * 1.852 / 1.609344, Lang(kMph, unit, sizeof unit); break;
    case 3: v = knots * 1.852, Lang(kKmh, unit, sizeof unit); break;
    default: PK_TRY(WN_DASetTransparency(w, 0, &opaque)); return kUnknownUnit;
    }
  }
  // One decimal below 10, none from there on: 5 knots shown in km/h read 9.3, while 10 knots in
  // mph read 12. The absolute value gives negative tide heights the same treatment.
  std::snprintf(value, sizeof value, std::fabs(v) < 10.0 ? "%.1f" : "%.0f", v);
  PK_TRY(Print(w, titleX, 40, title));
  pen.colour = 0x000E;
  PK_TRY(WN_DASetColor(w, 0, &pen, &scrfull));
  PK_TRY(Print(w, 27, 18, value));
  PK_TRY(Print(w, 27, 10, unit));
  // The transparency set above belongs to the window, so it is put back before leaving; the
  // unknown-unit exits do the same.
  PK_TRY(WN_DASetTransparency(w, 0, &opaque));
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status mm_OpenTCSpot(FrontEndDB *ctx, int32_t kind)
{
  const int32_t state = StationState(kind, fe_CtxRouteEdit(ctx)->spotHandle);
  // No pop-up without a usable date, in fixState 6 or at a range above 8.0; exactly 8.0 still
  // opens. These refusals return success, so callers cannot tell them from an opened window.
  if (!YearShown(ctx) || fe_CtxFix(ctx)->fixState == 6 || fe_CtxNav(ctx)->nav.range > 8.0) return QMX_SUCCESS;
  if (state != DRCH_TC_RISING && state != DRCH_TC_FALLING) return QMX_SUCCESS;
  PK_TRY(mk_MakeDrawWindow(&DynamicTCSpotWD, kW, kH));
  GrPoint at{};
  PK_TRY(fe_GetSpotWindowPosition(ctx, kW, kH, 0, &at));
  if (DynamicTCSpotWD.shown) {
    PK_TRY(WN_WinSetPos(&DynamicTCSpotWD.win, at.x, at.y, &scrfull));
  } else {
    PK_TRY(WN_WinOpen(&DynamicTCSpotWD.win, at.x, at.y, &scrfull));
    // Must be set before the drawing below, which returns at once for a window not marked as
    // shown.
    DynamicTCSpotWD.shown = 1;
  }
  const QMX_Status st = fe_DrawSpotTCIcons(ctx, kind);
  if (qmx_IsFatal(st)) return st;
  (kind == SPOT_TIDE ? DTCSptTideWinOpen : DTCSptCurrWinOpen) = 1;
  return st;
}

QMX_Status mm_CloseTCSpot(void)
{
  if (!DynamicTCSpotWD.shown) return QMX_SUCCESS;
  const QMX_Status st = WN_WinClose(&DynamicTCSpotWD.win, -1, -1, &scrfull);
  // After a fatal failure the window still counts as shown, so a later call tries the close again.
  if (!qmx_IsFatal(st)) DynamicTCSpotWD.shown = 0;
  return st;
}

// Null while the pop-up is closed, so callers have to test the result.
ToolkitWindow *mm_TCSpotWindow(void) { return DynamicTCSpotWD.shown ? &DynamicTCSpotWD.win : nullptr; }
