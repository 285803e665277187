// The status of the sources (GPS input, fix, depth, temperature, wind):
// each change from the recorded previous value carries out its transition
// once (windows, statuses, alarms, the set-clock flag, the tide refresh).
#include "shell/controller/fe_fix_status.h"
#include <cstring>

#include "chartdraw/task/drch_request.h"
#include "menus/datawindows/mm_range_group.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/settings/fe_constdb.h"
#include "shell/ui/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "shell/ui/fe_selection_window.h"
#include "shell/ui/fe_view3d_page.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/format/fe_time.h"
#include "shell/ui/fe_fixbar.h"
#include "shell/controller/fe_transitions.h"
#include "frontend/task/fe_ids.h"
#include "frontend/task/fe_try.h"
#include "kernel/kernel.h"
#include "kernel/utilities/ut_calendar.h"
#include "menus/ais/mm_ais.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/mm_status_services.h"
#include "menus/pages/wm_sailing.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/mob/mm_mob.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/eblvrm/mm_vrm.h"
#include "tides/tca_status_services.h"
#include "userdata/tracks/trk_track.h"
#include "userdata/ud_status_services.h"

namespace {

enum : int32_t { kTrackRecording = 2, kTrackPending = 4 };
// The spot windows of a tide and of a current station.
enum : int32_t { kSpotTide = 6, kSpotCurrent = 7 };

bool Fix(int32_t state) { return state == 4 || state == 5; }

bool View3DShown(const FrontEndDB *ctx)
{
  return ctx->navWinId == FE_PAGE_3D || ctx->splitWinId[0] == FE_PAGE_3D || ctx->splitWinId[1] == FE_PAGE_3D;
}

// The 3D view told about a fix change, through the split screen when it is
// one of its halves.
QMX_Status FixChange3D(FrontEndDB *ctx)
{
  if (!View3DShown(ctx)) return QMX_SUCCESS;
  if (ctx->splitWinId[0] == FE_PAGE_3D || ctx->splitWinId[1] == FE_PAGE_3D) return wm_MngFixChangeSplitWindow(ctx);
  return wm_MngFixChange3DWindow(ctx);
}

bool RangeBearingOnBar(const FrontEndDB *ctx)
{
  return ctx->dialog.id == FE_DLG_MENU_BAR && fe_GetMenuItem() == MM_ITEM_RANGE_BEARING;
}

// The range-and-bearing window made again for the new fix state: its fields
// with a fix, the no-fix message without.
QMX_Status ReopenRangeBearing(FrontEndDB *ctx)
{
  FE_TRY(fe_CloseSubMenuWindow(ctx, MM_ITEM_RANGE_BEARING));
  return fe_OpenSubMenuWindow(ctx, MM_ITEM_RANGE_BEARING);
}

// A route that waited for the fix in a dialog opened outside navigation
// starts from the ship: the band drawn, planning on, the plan windows on
// screen refreshed (the 3D and split views follow with the fix change).
QMX_Status StartRouteFromShip(FrontEndDB *ctx)
{
  if (ctx->prevStatus == FE_ST_NAVIGATION || fe_IsRouteEmpty() != 1) return QMX_SUCCESS;
  int32_t from = 0;
  FE_TRY(fe_DisplayRubberBand(ctx, 0, &from));
  ctx->routeEditState = 2;
  ctx->prevRouteEditState = 1;
  if (ctx->planWinId == FE_PAGE_PLANNING || ctx->navWinId == FE_PAGE_PLANNING) return fd_UpdateRoutePlanningWindow(ctx);
  if (ctx->planWinId == FE_PAGE_PLANNING_BASE || ctx->navWinId == FE_PAGE_PLANNING_BASE)
    return fe_UpdatePlanGenericWindow(ctx);
  return QMX_SUCCESS;
}

// The open dialog on the loss of the fix. The marker editor and the
// load-chart list opened from navigation are hidden here and shown again,
// placed for the plan status, at the end of the transition (*hidden: that
// dialog, else 0).
QMX_Status NoFixInDialog(FrontEndDB *ctx, int32_t *hidden)
{
  *hidden = 0;
  const int32_t from = ctx->prevStatus;
  if (from != FE_ST_NAVIGATION && from != FE_ST_PLAN) return QMX_SUCCESS;
  const int32_t id = ctx->dialog.id;
  if (id == FE_DLG_GOTO_RANGE_BEARING) {
    // The fields give way to the message, the focus back on the bar.
    FE_TRY(ReopenRangeBearing(ctx));
    ctx->dialog.id = FE_DLG_MENU_BAR;
    FE_TRY(fe_UpdateMenuList(MM_ITEM_RANGE_BEARING, 1, 1));
  } else if (id == FE_DLG_MENU_BAR || id == FE_DLG_SELECTION) {
    FE_TRY(fe_OpenSelectWinInTransition(ctx));
    if (RangeBearingOnBar(ctx)) FE_TRY(ReopenRangeBearing(ctx));
  } else if (from == FE_ST_NAVIGATION && id == FE_DLG_NEW_MARKER) {
    FE_TRY(fe_CloseTempInsertMark(ctx));
    *hidden = id;
  } else if (from == FE_ST_NAVIGATION && id == FE_DLG_LOAD_CHART) {
    FE_TRY(wm_LDCHA_Hide());
    *hidden = id;
  }
  FE_TRY(fd_GotoManageNoFix(ctx));
  // The dialog returns to the plan status: its cursor and data from now.
  if (from == FE_ST_NAVIGATION) FE_TRY(fe_PrevPlanStatusTransition(ctx));
  return QMX_SUCCESS;
}

}  // namespace

void fe_SUB_TideRefreshDateTime(int32_t fixState, double date, double time, int32_t *outDate, int32_t *outTime)
{
  int32_t d = 0, t = 0;
  if (fixState != 4 || ut_ftodate(date, &d) != 1 || d % 100 < 2 || d % 100 > 37) {
    *outDate = 10102;
    *outTime = 0;
    return;
  }
  if (ut_ftotime(time, &t) != 1) t = 0;
  *outDate = d;
  *outTime = t;
}

QMX_Status fe_SendTideCurrentRefresh(FrontEndDB *ctx)
{
  DrwMessage m;
  std::memset(&m, 0, sizeof m);
  m.type = 1;
  DrwData &d = m.data;
  d.command = DRCH_CMD_REFRESH_TC;
  drch_PutDouble(&d.zoomRange, ctx->nav.range);
  d.viewX = ctx->ship.x;
  d.viewY = ctx->ship.y;
  // The offset goes with local date and time only, as in the periodic
  // refresh: the stations are evaluated at the same instant.
  const double offset = cdb_GetDouble(ctx->constDB, CDB_LOCAL_TIME_OFFSET);
  const bool local = fe_PCONST_GetTimeMode(ctx->constDB) == 2;
  d.timeOffset = local ? (int32_t)offset : 0;
  double date = ctx->utcDate, time = ctx->utcTime;
  if (local) {
    double localDate = date, localTime = time;
    if (TD_CalcLocalTimeAndDate(date, time, offset, &localDate, &localTime) == QMX_SUCCESS) {
      date = localDate;
      time = localTime;
    }
  }
  fe_SUB_TideRefreshDateTime(ctx->fixState, date, time, &d.date, &d.time);
  const QMX_Status st = Send_To_Queue(QMX_QUEUE_DRAWCH, &m, 0);
  return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;
}

QMX_Status fe_SUB_ShowNavPage(FrontEndDB *ctx, int32_t page)
{
  FE_TRY(fe_CloseCurrentNavWindow(ctx));
  ctx->navWinId = page;
  return fe_OpenCurrentNavWindow(ctx);
}

QMX_Status fe_InitInputAndFixStatus(FrontEndDB *ctx)
{
  ctx->inputStatus = ctx->prevInputStatus = 1;
  ctx->fixState = ctx->prevFixState = 1;
  ctx->fixLost = 1;
  ctx->fixRegained = 0;
  for (int32_t &s : ctx->sourceStatus) s = 1;
  ctx->depthStatus = ctx->prevDepthStatus = 1;
  ctx->tempStatus = ctx->prevTempStatus = 1;
  ctx->windStatus = ctx->prevWindStatus = 1;
  WindDisplay = 1;
  ctx->live.firstCog = ctx->live.firstSog = 1;
  ctx->live.ttg = -1.0;
  ctx->live.runwayAlarmState = 1;
  return QMX_SUCCESS;
}

QMX_Status fe_SUB_NoFixToFixTransition(FrontEndDB *ctx)
{
  FE_TRY(fe_ClosePopUpWindows(ctx));
  FE_TRY(fe_CloseDetailsWindows(ctx));
  // A track started while there was no fix begins with this one.
  FE_TRY(fe_ActivateTrackPending(ctx));
  fe_SetSystemDateTimeFlag(1);
  if (ctx->status == FE_ST_MOB) FE_TRY(fe_FixTransInMobStatus(ctx));
  FE_TRY(en_EBL_Resume(ctx, 1));
  const int32_t before = ctx->status;
  switch (ctx->status) {
  case FE_ST_DIALOG:
    if (ctx->dialog.id == FE_DLG_TIDE || ctx->dialog.id == FE_DLG_CURRENT) FE_TRY(tca_ManageFix(ctx));
    FE_TRY(fe_OpenSelectWinInTransition(ctx));
    if (RangeBearingOnBar(ctx)) FE_TRY(ReopenRangeBearing(ctx));
    if (ctx->routeEditState == 1) FE_TRY(StartRouteFromShip(ctx));
    FE_TRY(fe_FixStatusBarUpdate(ctx));
    FE_TRY(fe_StartChartRotation(ctx));
    break;
  case FE_ST_PLAN:
    if (ctx->fixLost == 1) {
      if (ctx->routeEditState != 1) FE_TRY(fe_ProcessRouteEditAbort(ctx));
      FE_TRY(fe_CloseSpotWindow(ctx));
      int32_t reopened = 0;
      FE_TRY(fe_JumpToNavStatus(ctx, &reopened));
    } else if (ctx->navWinId == FE_PAGE_SATELLITES) {
      int32_t reopened = 0;
      FE_TRY(fe_JumpToNavStatus(ctx, &reopened));
    } else {
      FE_TRY(fd_StartRoutePlanningMode(ctx));
    }
    break;
  default: break;
  }
  FE_TRY(FixChange3D(ctx));
  if (ctx->status != before) FE_TRY(fe_ZoomUpDownRequest(ctx, fe_GetCurrentNavMode(ctx), ctx->nav.range));
  FE_TRY(fe_SendTideCurrentRefresh(ctx));
  ctx->fixLost = 0;
  for (int32_t id : {FE_ALARM_NO_FIX, FE_ALARM_NO_DEPTH, FE_ALARM_NO_WIND, FE_ALARM_UNKNOWN_DATUM})
    FE_TRY(fe_RemAlarm(id));
  if (fe_PCONST_GetTrackStat(ctx->constDB) == kTrackRecording) FE_TRY(fe_RemAlarm(46));
  return QMX_SUCCESS;
}

QMX_Status fe_SUB_NoFixPageChange(FrontEndDB *ctx)
{
  const int32_t page = ctx->navWinId;
  if (page == FE_PAGE_SATELLITES) return fe_UpdateSatellitesWindow(ctx);
  // The plan windows show the distance and time from the ship: now none.
  if (page == FE_PAGE_PLANNING_BASE || ctx->planWinId == FE_PAGE_PLANNING_BASE) return fe_UpdatePlanGenericWindow(ctx);
  if (page == FE_PAGE_PLANNING || ctx->planWinId == FE_PAGE_PLANNING) return fd_UpdateRoutePlanningWindow(ctx);
  if (page != FE_PAGE_SHIP_INFO && page != FE_PAGE_TIDE_INFO && page != FE_PAGE_RUNWAY) return QMX_SUCCESS;
  // Ship information, general information and the runway need a position:
  // the satellites page takes their place. A dialog opened from them goes
  // with them and the status becomes navigation (left for plan below).
  if (ctx->status == FE_ST_DIALOG && page == FE_PAGE_TIDE_INFO && ctx->dialog.id == FE_DLG_SET_DATE) {
    const int32_t event = ctx->event;
    FE_TRY(tca_ProcessLeaveSetDateEvent(ctx));
    ctx->event = event;
    ctx->dialog.id = FE_DLG_NONE;
    ctx->status = FE_ST_NAVIGATION;
  } else if (ctx->status == FE_ST_DIALOG && page == FE_PAGE_RUNWAY && ctx->dialog.id == FE_DLG_XTD_LIMIT) {
    FE_TRY(mm_XTDLimitAbort(ctx));
    ctx->dialog.id = FE_DLG_NONE;
    ctx->status = FE_ST_NAVIGATION;
  }
  return fe_SUB_ShowNavPage(ctx, FE_PAGE_SATELLITES);
}

QMX_Status fe_SUB_FixToNoFixTransition(FrontEndDB *ctx)
{
  fe_SetSystemDateTimeFlag(0);
  FE_TRY(fe_ClosePopUpWindows(ctx));
  FE_TRY(fe_CloseDetailsWindows(ctx));
  // The range marker and the line being set go; a followed line waits for
  // the fix.
  FE_TRY(en_VRM_Clear(ctx));
  FE_TRY(en_EBL_Clear(ctx));
  FE_TRY(en_EBL_Suspend(ctx, 1));
  if (ctx->status == FE_ST_MOB) FE_TRY(fe_NoFixTransInMobStatus(ctx));
  int32_t hidden = 0;
  if (ctx->status == FE_ST_DIALOG) FE_TRY(NoFixInDialog(ctx, &hidden));
  // Planning from the ship needs the ship.
  const int32_t dialog = ctx->status == FE_ST_DIALOG ? ctx->dialog.id : 0;
  if (ctx->status == FE_ST_PLAN || dialog == FE_DLG_NEW_MARKER || dialog == FE_DLG_EDIT_MARKER)
    FE_TRY(fd_ExitRoutePlanningMode(ctx));
  if (ctx->spotState == kSpotTide || ctx->spotState == kSpotCurrent) {
    FE_TRY(fe_CloseSpotWindow(ctx));
    ctx->spotState = 1;
  }
  FE_TRY(fe_CancelShipCursor(ctx));
  FE_TRY(AIS_CancelCursor(ctx));
  FE_TRY(fe_SUB_NoFixPageChange(ctx));
  FE_TRY(FixChange3D(ctx));
  if (ctx->status == FE_ST_NAVIGATION) FE_TRY(fe_PlanStatusTransition(ctx));
  // The leg to the target is withdrawn, the target kept; an edit in
  // progress works on the copy of the route.
  if (ctx->status == FE_ST_PLAN && (ctx->routeEditState == 3 || ctx->routeEditState == 4)) {
    FE_TRY(fe_ChangeTargetWpInPrevRoute(ctx, 0, 3));
  } else {
    FE_TRY(fe_ChangeTargetWaypoint(ctx, 0, 3));
  }
  if (hidden == FE_DLG_NEW_MARKER) FE_TRY(fe_ReOpenTempInsertMark(ctx));
  if (hidden == FE_DLG_LOAD_CHART) FE_TRY(wm_LDCHA_Show());
  if (fe_PCONST_GetTrackStat(ctx->constDB) == kTrackRecording) fe_PCONST_SetTrackStat(ctx->constDB, kTrackPending);
  const int32_t keep = ctx->fixState;
  ctx->fixState = 6;  // the refresh goes out with the no-fix date
  QMX_Status st = fe_SendTideCurrentRefresh(ctx);
  ctx->fixState = keep;
  FE_TRY(st);
  ctx->fixLost = 1;
  // Whatever alarm is on screen gives way to the no-fix alarm.
  FE_TRY(fe_SetAlarmToShow(FE_ALARM_NONE));
  FE_TRY(fe_RemAlarm(FE_ALARM_XTE));
  FE_TRY(fe_SetAlarmToShow(FE_ALARM_NO_FIX));
  ctx->fixState = 6;
  ctx->live.fixMode = 0;
  ctx->live.fixModeValid = 0;
  if (ctx->status == FE_ST_DIALOG && (ctx->dialog.id == FE_DLG_TIDE || ctx->dialog.id == FE_DLG_CURRENT))
    FE_TRY(tca_ManageNoFix(ctx));
  return QMX_SUCCESS;
}

// The status change is taken here: a machine that hands its event on
// (the dialog status) must not see it again.
QMX_Status fe_GpsStatusVarMgm(FrontEndDB *ctx)
{
  if (ctx->event == ME_FIX_STATUS) ctx->event = ME_NONE;
  const int32_t prevInput = ctx->prevInputStatus, input = ctx->inputStatus;
  if (prevInput == 1 || prevInput == 3) {
    if (input == 2) FE_TRY(fe_FixStatusBarUpdate(ctx));
  } else if (input == 1 || input == 3) {
    FE_TRY(fe_FixStatusBarUpdate(ctx));
    ctx->satellites[1].second = 0;  // the satellite page lost its input
    FE_TRY(fe_UpdateSatellitesWindow(ctx));
  } else {
    const int32_t prev = ctx->prevFixState, now = ctx->fixState;
    if ((prev == 1 || prev == 6) && Fix(now)) {
      FE_TRY(fe_SUB_NoFixToFixTransition(ctx));
    } else if (Fix(prev) && (now == 6 || now == 1)) {
      FE_TRY(fe_SUB_FixToNoFixTransition(ctx));
      FE_TRY(fe_FixStatusBarUpdate(ctx));
    } else if (Fix(prev) && Fix(now) && prev != now) {
      FE_TRY(fe_FixStatusBarUpdate(ctx));
    }
  }
  ctx->prevInputStatus = ctx->inputStatus;
  if (ctx->fixState != 2 && ctx->fixState != 3) ctx->prevFixState = ctx->fixState;
  ctx->shipMoved = 0;
  return QMX_SUCCESS;
}

QMX_Status fe_DepthStatusVarMgm(FrontEndDB *ctx)
{
  const int32_t prev = ctx->prevDepthStatus, now = ctx->depthStatus;
  const bool present = now == 2 && (prev == 1 || prev == 3), absent = now == 3 && prev == 2;
  if (absent && ctx->navWinId == FE_PAGE_DEPTH_GRAPH) {
    FE_TRY(fe_SUB_ShowNavPage(ctx, FE_PAGE_NAVIGATION));
  }
  // The depth graph page is offered with the depth only.
  if (present || absent) FE_TRY(fe_OpenSelectWinInTransition(ctx));
  if (now != 1) ctx->prevDepthStatus = now;
  return QMX_SUCCESS;
}

QMX_Status fe_TemperStatusVarMgm(FrontEndDB *ctx)
{
  const int32_t prev = ctx->prevTempStatus, now = ctx->tempStatus;
  // The depth graph page shows the water temperature beside the depth.
  const bool graph = ctx->navWinId == FE_PAGE_DEPTH_GRAPH && ctx->depthStatus == 2;
  if (graph && now == 2 && (prev == 1 || prev == 3)) FE_TRY(fe_ShowWaterTempWindow(ctx, 1));
  if (graph && now == 3 && prev == 2) FE_TRY(fe_ShowWaterTempWindow(ctx, 0));
  if (now != 1) ctx->prevTempStatus = now;
  return QMX_SUCCESS;
}

QMX_Status fe_WindStatusVarMgm(FrontEndDB *ctx)
{
  const int32_t prev = ctx->prevWindStatus, now = ctx->windStatus;
  if (now == 2 && (prev == 1 || prev == 3) && ctx->navWinId == FE_PAGE_SAILING && ctx->fixState != 6 &&
      wm_SLWIND_IsOpen() == 0) {
    FE_TRY(fe_DisplayRangeOVZ(nullptr, 0));
    FE_TRY(wm_OpenWindWindows(ctx));
    FE_TRY(fe_DisplayRangeOVZ(nullptr, 1));
  }
  if (now == 2 && (prev == 1 || prev == 3)) WindDisplay = 1;
  // The sailing page goes first, its wind items erased with it; then none
  // are drawn until the wind is back.
  if (now == 3 && prev == 2) {
    if (ctx->navWinId == FE_PAGE_SAILING) FE_TRY(fe_SUB_ShowNavPage(ctx, FE_PAGE_NAVIGATION));
    WindDisplay = 0;
  }
  // The sailing page is offered with the wind only.
  if ((now == 2 && (prev == 1 || prev == 3)) || (now == 3 && prev == 2)) FE_TRY(fe_OpenSelectWinInTransition(ctx));
  ctx->prevWindStatus = now;
  return QMX_SUCCESS;
}
