// Man overboard: entering and leaving the MOB status, the MOB window with
// the range, bearing and time since the event, the fix lost and regained
// inside the status, and the MOB symbol.
#include "menus/mob/mm_mob.h"

#include "menus/datawindows/mm_range_group.h"
#include "frontend/fe_upcalls.h"
#include "frontend/settings/fe_backlight.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_redraw.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_targets.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_types.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/ut_calendar.h"
#include "gui/api/wn_api.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/pick/mm_pick.h"
#include "menus/mm_status_services.h"
#include "menus/eblvrm/mm_vrm.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_status_services.h"

// Runs the MOB status from key to exit. fe_JumpToMobStatus leaves dialogs or calibration, keeps
// the ship's position in the targets context and the UTC moment in MobDate and MobTime, then takes
// over from the plan or navigation page. fe_UpdateMobWindows measures from those kept values on
// new data, and fe_LeaveFromMobStatus goes back by way of prevStatus and MobPrevNavWin. The symbol
// is drawn separately in XOR mode, with MobShapePresent telling whether the next drawing adds or
// removes it.
double MobDate = 0.0, MobTime = 0.0;
int32_t MobShapePresent = 0;

namespace {

constexpr QMX_Status kNothing = FE_NOTHING_TO_DO;
// Positions in mobWD's last filled list, the value fields; the two lists must keep the same order.
constexpr int32_t kFieldLat = 0, kFieldLon = 1, kFieldRange = 2, kFieldBearing = 3, kFieldElapsed = 4;
// kLabelUnit counts in mobWD's text labels and kLabelMagTrue in its language labels, where 4 is
// the fifth and last entry.
constexpr int32_t kLabelUnit = 0, kLabelMagTrue = 4;
constexpr int32_t kMobBitmapSlot = 4, kMobBitmap = 3;
constexpr uint16_t kMobKeyColour = 0xDEDB;
// A dialog nested deeper than this is not left by the MOB key.
constexpr int32_t kMaxDialogDepth = 32;

// Caption, the range, bearing and time captions, then the bearing's
// "Magnetic"/"True"; the distance unit as a text label.
MmDataWin mobWD({"mobWD",
                 354,
                 0,
                 126,
                 234,
                 {MdwItem{2, 214, 122, 16, 3, 738, 0, 0}, MdwItem{4, 146, 118, 14, 3, 739, 0, 0},
                  MdwItem{4, 100, 118, 14, 3, 551, 0, 0}, MdwItem{4, 36, 118, 14, 3, 566, 0, 0},
                  MdwItem{4, 58, 118, 14, 3, 36, 0, 0}},
                 {MdwItem{90, 126, 32, 14, 3, 16, 0, 0}},
                 {MdwItem{4, 190, 118, 16, 4, 5, 0, 0}, MdwItem{4, 170, 118, 16, 4, 6, 0, 0},
                  MdwItem{4, 124, 84, 19, 5, 3, 4, 0}, MdwItem{4, 78, 84, 19, 5, 4, 3, 0},
                  MdwItem{4, 12, 84, 19, 5, 13, 2, 0}},
                 {},
                 {}});

// The page that fe_LeaveFromMobStatus reopens when it returns to navigation.
int32_t MobPrevNavWin = FE_PAGE_NONE;

// Days from 1 January 2000 of a date DDMMYY (years 70-99 in the 1900s).
int64_t DayNumber(int32_t date)
{
  int32_t day = 0, month = 0, year = 0;
  ut_getday(date, &day);
  ut_getmonth(date, &month);
  ut_getcompleteyear(date, &year);
  // Years are counted from March, so a leap day falls at the end of its year and needs no special
  // case; January and February belong to the year before. 1 January 2000 gives y 1999, era 4, yoe
  // 399, doy 306 and doe 146037, so 584388 + 146037 - 730425 = 0. 1 March 2000 gives 60.
  const int64_t y = month <= 2 ? year - 1 : year;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 730425;  // 730425: days from 0000-03-01 to 2000-01-01
}

int64_t SecondsOfDay(int32_t time)
{
  int32_t h = 0, m = 0, s = 0;
  ut_gethour(time, &h);
  ut_getmin(time, &m);
  ut_getsec(time, &s);
  return h * 3600 + m * 60 + s;
}

// While this holds, the MOB window is not opened, updated or closed, so entering, updating and
// leaving must all make the same test.
bool StwShown(const FrontEndDB *ctx) { return fe_CtxChart(ctx)->stdWinDisplay == 1; }

QMX_Status LeaveDialogs(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // Each pass runs the dialog machine with a leave event, which may uncover another dialog below.
  // The bound keeps a dialog that refuses to close from holding the task here; the caller then
  // sees the status unchanged and ignores the key.
  for (int32_t i = 0; i < kMaxDialogDepth && hdr->status == FE_ST_DIALOG; ++i) {
    hdr->event = ME_LEAVE;
    const QMX_Status st = fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_RUN_MACHINE, 0);  // the dialog status's machine
    if (qmx_IsFatal(st)) return st;
    // The machine may answer with a wish to go to navigation instead of changing the status
    // itself; it is carried out here, which also ends the loop.
    if (hdr->event == ME_TO_NAVIGATION) {
      hdr->event = ME_NONE;
      hdr->status = FE_ST_NAVIGATION;
    }
  }
  // A leave event that was not consumed must not reach the machine of the next status.
  if (hdr->event == ME_LEAVE) hdr->event = ME_NONE;
  return QMX_SUCCESS;
}

QMX_Status FromPlan(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  Plan_Info[PLAN_INFO_RUNNING] = 0;
  MDW_TRY(fe_ClosePopUpWindows(ctx));
  MDW_TRY(fe_EnableAutoZoom(ctx));
  MDW_TRY(fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_MOB));
  if (REDRAW_GetStatus() > 11) MDW_TRY(fe_RemoveManualCursor(ctx));
  // A route edit in progress is aborted before the plan window closes; state 1 needs no abort.
  if (edit->routeEditState != 1) {
    MDW_TRY(fe_PrepareForRouteEditAbort(ctx));
    MDW_TRY(fe_ProcessRouteEditAbort(ctx));
  }
  if (wins->planWinId != FE_PAGE_NONE) MDW_TRY(fe_CloseCurrentPlanWindow(ctx, wins->planWinId));
  MDW_TRY(fe_CloseSpotWindow(ctx));
  edit->spotState = 1;
  // fe_LeaveFromMobStatus reads this to decide that the way back leads to route planning.
  fe_CtxHeader(ctx)->prevStatus = FE_ST_PLAN;
  return fe_StartChartRotation(ctx);
}

}  // namespace

// Writes seconds only on success. Both dates count as whole days, so midnight and the year's end
// need no special care: from 311223 235950 to 010124 000010 is 86400 + 10 - 86390 = 20 seconds.
// The result is negative when the second moment is the earlier one.
bool fe_MobElapsedSeconds(double date0, double time0, double date1, double time1, int64_t *seconds)
{
  int32_t d0 = 0, t0 = 0, d1 = 0, t1 = 0;
  if (!ut_ftodate(date0, &d0) || !ut_ftotime(time0, &t0) || !ut_ftodate(date1, &d1) || !ut_ftotime(time1, &t1))
    return false;
  *seconds = (DayNumber(d1) - DayNumber(d0)) * 86400 + SecondsOfDay(t1) - SecondsOfDay(t0);
  return true;
}

QMX_Status fe_OpenMobStatusWin(int32_t open)
{
  FrontEndDB *ctx = fe_GetFrontendDB();
  if (open == 1) {
    MDW_TRY(mdw_Open(&mobWD));
    // The chart gives up MOB_MARGIN pixels, the width of mobWD, which covers x 354 to 480; closing
    // gives the margin back with 0.
    return fe_ShuttleRescaling(ctx, 0, MOB_MARGIN, 0, 0);
  }
  MDW_TRY(mdw_Close(&mobWD));
  return fe_ShuttleRescaling(ctx, 0, 0, 0, 0);
}

QMX_Status fe_JumpToMobStatus(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxTargets *targets = fe_CtxTargets(ctx);
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const FeCtxNav *nav = fe_CtxNav(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Without a fix there is no position worth keeping, so the key does nothing, and dialogs stay
  // open.
  if (!fe_HasFix(ctx)) return QMX_SUCCESS;
  MDW_TRY(wm_LCDSET_Close());
  MDW_TRY(LeaveDialogs(ctx));
  if (hdr->status == FE_ST_CALIBRATION) {
    hdr->event = ME_LEAVE;
    MDW_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_RUN_MACHINE, 0));  // the calibration status's machine
  }
  // Any other status (already in MOB, start-up, a dialog that would not
  // close): the key is ignored.
  const int32_t from = hdr->status;
  if (from != FE_ST_PLAN && from != FE_ST_NAVIGATION) return QMX_SUCCESS;

  // Position and time are kept before any page closes. Without a fix later, these stay as they
  // are, so the mark does not move with the ship.
  targets->mobX = ptrs->ship.x;
  targets->mobY = ptrs->ship.y;
  MobDate = nav->utcDate;
  MobTime = nav->utcTime;
  targets->mobActive = 1;
  // Read before the close request below, which may change navWinId.
  MobPrevNavWin = wins->navWinId;
  MDW_TRY(en_VRM_Clear(ctx));
  MDW_TRY(en_EBL_Clear(ctx));

  if (from == FE_ST_PLAN) {
    MDW_TRY(FromPlan(ctx));
  } else {
    MDW_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_CLOSE, 0));
    hdr->prevStatus = FE_ST_NAVIGATION;
  }

  hdr->status = FE_ST_MOB;
  if (!StwShown(ctx)) {
    MDW_TRY(fe_OpenMobStatusWin(1));
    UpdValue v{};
    // The position is written once, here, because it does not change during the status;
    // fe_UpdateMobWindows fills only the time, range and bearing.
    v.d = ptrs->ship.latitude;
    MDW_TRY(WN_UFUpdate(&mobWD.win, kFieldLat, &v, &scrfull));
    v.d = ptrs->ship.longitude;
    MDW_TRY(WN_UFUpdate(&mobWD.win, kFieldLon, &v, &scrfull));
    MDW_TRY(fe_DisplayRangeOVZ(&mobWD.win, 1));
    // Must come before navWinId becomes MOB_NAV_WINDOW, or leaving would try to reopen the MOB
    // window as a navigation page.
    if (wins->navWinId != FE_PAGE_NONE) MobPrevNavWin = wins->navWinId;
    wins->navWinId = MOB_NAV_WINDOW;
  }
  MDW_TRY(fe_UpdateShipCursor(ctx, 1));
  // A result that is not fatal, such as nothing to do, becomes success, since the status has
  // already been entered.
  const QMX_Status st = fe_UpdateMobWindows(ctx);
  return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;
}

QMX_Status fe_UpdateMobWindows(FrontEndDB *ctx)
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const FeCtxTargets *targets = fe_CtxTargets(ctx);
  if (StwShown(ctx)) return QMX_SUCCESS;
  // Another window in front: nothing to update (never an error: the MOB
  // status must keep running).
  if (fe_CtxWindows(ctx)->navWinId != MOB_NAV_WINDOW) return kNothing;

  int64_t elapsed = 0;
  if (fe_MobElapsedSeconds(MobDate, MobTime, nav->utcDate, nav->utcTime, &elapsed) && elapsed >= 0) {
    // The hour is still shown once as 60 minutes; the next update counts from the new start. Only
    // the time restarts, not the kept position.
    if (elapsed >= 3600) {
      MobDate = nav->utcDate;
      MobTime = nav->utcTime;
    }
    UpdValue v{};
    // Minutes go in the hour digits and seconds in the minute digits of an HHMMSS value: 754
    // seconds is 12 min 34 s and gives 123400.
    v.d = (double)(elapsed / 60 * 10000 + elapsed % 60 * 100);
    MDW_TRY(WN_UFUpdate(&mobWD.win, kFieldElapsed, &v, &scrfull));
  } else {
    MDW_TRY(WN_UFBadValue(&mobWD.win, kFieldElapsed, &scrfull));
  }

  const MeterPos ship = {ptrs->ship.x, ptrs->ship.y}, mob = {targets->mobX, targets->mobY};
  RangeBearing rb{};
  MDW_TRY(nv_CalcRngBrg(&ship, &mob, 0.0, &rb));
  MDW_TRY(wu_UpdateDistance(rb.range, fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB), 1, &mobWD.win, kFieldRange,
                            kLabelUnit, WU_LABEL_TEXT, 0));
  // Without a fix the range is still worked out from the last ship position, but the bearing is
  // passed as 0.0 and marked bad.
  const bool fix = fe_HasFix(ctx);
  int32_t valid = 0;
  const WuAngleDescr d = {
      &mobWD.win,    fix ? rb.bearing : 0.0, mdw_MagVar(ctx, &valid), mdw_AngleMode(ctx), kFieldBearing, 37, 36,
      kLabelMagTrue, WU_LABEL_LANG};
  return wu_UpdateAngle(&d, fix ? 0 : 1);
}

QMX_Status fe_LeaveFromMobStatus(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (!StwShown(ctx)) {
    MDW_TRY(fe_OpenMobStatusWin(0));
    MDW_TRY(fe_DisplayRangeOVZ(nullptr, 0));
    wins->navWinId = FE_PAGE_NONE;
  }
  fe_CtxTargets(ctx)->mobActive = 0;
  fe_CtxRedraw(ctx)->viewChoiceRequest = 1;
  // In this fix state the exit leads to planning whatever status came before, with the manual
  // cursor made anew: removed first, placed last, once the plan window is open.
  if (fe_CtxFix(ctx)->fixState == 6) {
    MDW_TRY(fe_RemoveManualCursor(ctx));
    MDW_TRY(fe_OpenCurrentPlanWindow(ctx, FE_PAGE_PLANNING_BASE));
    hdr->prevStatus = FE_ST_MOB;
    hdr->status = FE_ST_PLAN;
    return fe_PlaceManualCursor(ctx);
  }
  if (hdr->prevStatus == FE_ST_PLAN) {
    MDW_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_PLAN_STATUS, 0));
    return fd_StartRoutePlanningMode(ctx);
  }
  hdr->prevStatus = FE_ST_MOB;
  hdr->status = FE_ST_NAVIGATION;
  // Set before the request, which opens the page named by navWinId.
  wins->navWinId = MobPrevNavWin;
  MDW_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_OPEN, 0));
  return fe_ZoomUpDownRequest(ctx, fe_GetCurrentNavMode(ctx), 0.125);
}

QMX_Status fe_NoFixTransInMobStatus(FrontEndDB *ctx)
{
  // The chart behaves as in planning while the fix is away, with a manual cursor on the ship, no
  // automatic zoom and no rotation. The header's status is not changed here, and mobX and mobY are
  // kept for fe_FixTransInMobStatus.
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  fe_CtxTargets(ctx)->mobActive = 0;
  MDW_TRY(fe_DisableAutoZoom(ctx));
  MDW_TRY(fe_SelectBackEndDataMessages(FE_ST_NAVIGATION, FE_ST_PLAN));
  fe_PutCursorOnShip(ptrs);
  MDW_TRY(fe_ShuttleCentering(ctx, ptrs->ship.x, ptrs->ship.y));
  MDW_TRY(fe_CreateManualCursor(ctx));
  return fe_StopChartRotation(ctx);
}

QMX_Status fe_FixTransInMobStatus(FrontEndDB *ctx)
{
  fe_CtxTargets(ctx)->mobActive = 1;
  MDW_TRY(fe_EnableAutoZoom(ctx));
  MDW_TRY(fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_MOB));
  return fe_StartChartRotation(ctx);
}

// ---- the MOB symbol ----------------------------------------------------------------------------

QMX_Status fe_DrawMobShape(FrontEndDB *ctx)
{
  // Drawing in XOR mode makes the same call both show and remove the symbol, so the position and
  // view must match between the two calls. Afterwards transparency and copy mode are restored for
  // whatever draws on the chart next.
  const FeCtxTargets *targets = fe_CtxTargets(ctx);
  if (!fe_ChartWindowsReady()) return QMX_SUCCESS;
  MeterPos pixel{};
  MDW_TRY(fe_MercMeterToViewPixel(targets->mobX, targets->mobY, &pixel));
  ToolkitWindow *w = &ChartLayoutWin;
  auto send = [w](int32_t event, void *in) -> QMX_Status {
    return WN_Send(w, WidgetClass::ChartArea, 0, event, in, &scrfull);
  };
  int32_t mode = GR_MODE_XOR;
  MDW_TRY(send(ToolkitEvent::SetGMode, &mode));
  TranspRecord on = {1, kMobKeyColour};
  MDW_TRY(send(ToolkitEvent::SetTransp, &on));
  // The 12 pixels put the symbol's middle, not its corner, on the position.
  PointRecord at = {pixel.x - 12, pixel.y - 12};
  MDW_TRY(send(ToolkitEvent::SetCurPos, &at));
  BitmapBytes bitmap = {kMobBitmapSlot, kMobBitmap, 1, 1};
  const QMX_Status st = send(ToolkitEvent::DrawGBitmap, &bitmap);
  TranspRecord off = {0, 0};
  MDW_TRY(send(ToolkitEvent::SetTransp, &off));
  mode = GR_MODE_COPY;
  MDW_TRY(send(ToolkitEvent::SetGMode, &mode));
  fe_SetMergeRequired(1);
  return st;
}

// Flips the symbol at each call, so repeated calls make it blink; outside the MOB status it does
// nothing.
QMX_Status fe_PlaceMobShape(FrontEndDB *ctx)
{
  if (fe_CtxHeader(ctx)->status != FE_ST_MOB) return QMX_SUCCESS;
  MobShapePresent = MobShapePresent == 1 ? 0 : 1;
  return fe_DrawMobShape(ctx);
}

// Draws once more only if the symbol is on the chart, because an extra XOR drawing would put it
// there instead of removing it. It does not test the status, so it also works after leaving MOB.
QMX_Status fe_CancelMobShape(FrontEndDB *ctx)
{
  if (MobShapePresent != 1) return QMX_SUCCESS;
  MobShapePresent = 0;
  return fe_DrawMobShape(ctx);
}
