// The dialog status: the open dialog (its id in the context's dialog
// record) takes option moves, selections, clears and leaves; new data go to
// the windows of the status the dialog was opened from.
#include "shell/controller/fe_status_machines.h"
#include "fishfinder/ff_status_services.h"
#include "frontend/status/fe_coding.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/settings/fe_main.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/alarms/fe_alarms.h"
#include "shell/controller/fe_chart_event.h"
#include "shell/ui/fe_page_open.h"
#include "shell/ui/fe_view3d_page.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "shell/controller/fe_fix_status.h"
#include "shell/controller/fe_transitions.h"
#include "kernel/kernel.h"
#include "menus/mm_status_services.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/mob/mm_mob.h"
#include "portguide/krm_status_services.h"
#include "tides/tca_status_services.h"
#include "userdata/ud_status_services.h"

namespace {

// Handles events while a dialog is open. MOTOR_ProcessOnDialogStatus clears ctx->event and passes
// the event to a handler, which then chooses by ctx->dialog.id between the marker, port guide,
// tide, track, chart loading and general menu code. MOTOR_DIALOG_LeaveEvent runs the leave that
// belongs to the open dialog, while LeaveForStandardWindow unwinds as many levels as the standard
// window needs. ctx->prevStatus remembers where the dialog was opened and decides which windows
// new data refresh. Leaves change the dialog id and the status, so both are read again after them.
enum : uint32_t { NEW_MARKER_ENTER_TICKS = 75 };
enum { MENU_LEAVE_LIMIT = 16 };  // dialogs open at one time are far fewer

bool In(int32_t d, int32_t low, int32_t high) { return d >= low && d <= high; }

QMX_Status NewData(FrontEndDB *ctx)
{
  // Without a fix the update flags are not lowered, so they are still up when a later event finds
  // one.
  if (!fe_HasFix(ctx)) return QMX_SUCCESS;
  FeNavData &n = ctx->nav;
  const bool ship = n.shipUpdate[0] || n.shipUpdate[1] || n.shipUpdate[2];
  QMX_Status st = QMX_SUCCESS;
  if (ship) {
    st = fe_UpdateShipCursor(ctx);
    // Tracking goes on after plain success alone; another non-fatal status skips it without ending
    // the update.
    if (st == QMX_SUCCESS) st = fe_ContinueTracking(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  if (n.tripFlag[0] && n.tripFlag[1]) {
    st = fe_CalcsTripData(ctx);
    if (qmx_IsFatal(st)) return st;
    // With the trip page up the flag goes down early, so the tide and current branch below, which
    // needs it, does not run for these data.
    if (ctx->navWinId == FE_PAGE_TRIP) n.tripFlag[0] = 0;
  }
  if (ship) {
    st = AIS_Update(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  const int32_t d = ctx->dialog.id;
  // Deliberately empty branch: it keeps these two dialogs from reaching the prevStatus tests
  // below, so no window is refreshed under them.
  if (d == FE_DLG_GOTO_PORT || d == FE_DLG_NEAREST_MENU) {
  } else if (d == FE_DLG_GOTO_NEAREST || d == FE_DLG_SET_DATE) {
    if (ctx->navWinId == FE_PAGE_NEAREST) {
      st = fe_GNUpdateRouteValueWindow(ctx);
      if (!qmx_IsFatal(st)) st = fe_GNUpdateShipPos(ctx);
    }
  } else if (d == FE_DLG_TIDE || d == FE_DLG_CURRENT) {
    // The tide windows need fix state 4 as well as new trip data.
    if (ctx->fixState == 4 && n.tripFlag[0]) st = tca_NewData(ctx);
  } else if (ctx->prevStatus == FE_ST_PLAN) {
    st = fe_UpdatePlanGenericWindow(ctx);
  } else if (ctx->prevStatus == FE_ST_NAVIGATION) {
    st = fe_UpdateNavWindows(ctx, 0);
  }
  // A fatal status returns before the flags are lowered, so the next new-data event takes up the
  // same data again.
  if (qmx_IsFatal(st)) return st;
  n.shipUpdate[0] = n.shipUpdate[1] = n.shipUpdate[2] = 0;
  n.tripFlag[0] = n.tripFlag[1] = 0;
  n.calibWinFlag = 0;
  return st;
}

QMX_Status ToPlan(FrontEndDB *ctx)
{
  QMX_Status st = fe_CloseDialogMenu(ctx);
  if (qmx_IsFatal(st)) return st;
  ctx->navWinId = FE_PAGE_SATELLITES;
  st = fe_OpenCurrentNavWindow(ctx);
  if (!qmx_IsFatal(st)) st = fe_UpdatePlanGenericWindow(ctx);
  if (qmx_IsFatal(st)) return st;
  // From navigation the full transition is needed, with its data requests, cursor and chart view;
  // it keeps the satellites page opened above. From elsewhere the two status words are enough.
  if (ctx->prevStatus == FE_ST_NAVIGATION) return fe_PlanStatusTransition(ctx);
  ctx->status = FE_ST_PLAN;
  ctx->prevStatus = FE_ST_DIALOG;
  return st;
}

QMX_Status ToNavigation(FrontEndDB *ctx)
{
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_DIALOG;
  QMX_Status st = fe_SelectBackEndDataMessages(FE_ST_DIALOG, FE_ST_NAVIGATION);
  if (qmx_IsFatal(st)) return st;
  // Any of these windows stays as it is and is just refreshed; the dialog menu is not closed on
  // that path.
  const bool keep = fe_WindowInFront(ctx, FE_WIN_3D) || fe_WindowInFront(ctx, FE_WIN_FISHFINDER) ||
                    ctx->navWinId == FE_PAGE_SHIP_INFO || ctx->navWinId == FE_PAGE_TIDE_INFO ||
                    ctx->navWinId == FE_PAGE_RUNWAY;
  if (keep) return fe_UpdateNavWindows(ctx, 0);
  st = fe_CloseDialogMenu(ctx);
  if (!qmx_IsFatal(st)) st = fe_ReturnNavFromDialog(ctx);
  // Reached after the menu is closed and the page reopened, so a fatal status keeps the route
  // planning words.
  if (!qmx_IsFatal(st)) fe_ClearRoutePlanningWords(ctx);
  return st;
}

QMX_Status MoveOption(FrontEndDB *ctx, int32_t event)
{
  const int32_t d = ctx->dialog.id;
  if (d == FE_DLG_NEW_MARKER || d == FE_DLG_EDIT_MARKER) return fe_MarkerMoveOptEvent(ctx, event);
  if (d == FE_DLG_PORT_SERVICES) return fe_PortServMoveOptEvent(ctx, event);
  // Tests a range of id values, so any id numbered between these two goes to the port guide as
  // well.
  if (In(d, FE_DLG_GUIDE_MENU, FE_DLG_GUIDE_DETAILS)) return krm_MoveOptEvent(ctx, event);
  if (d == FE_DLG_TIDE || d == FE_DLG_CURRENT || d == FE_DLG_SET_DATE) return tca_MoveOptEvent(ctx, event);
  if (d == FE_DLG_TRACK_INFO || d == FE_DLG_TRACK_NAME) return fe_TrackInfoMoveOptEvent(ctx, event);
  if (d == FE_DLG_LOAD_CHART) return wm_LDCHA_MoveOptEvent(ctx, event);
  return fe_MenuProcessMoveOptEvent(ctx, event);
}

QMX_Status Select(FrontEndDB *ctx)
{
  const int32_t d = ctx->dialog.id;
  switch (d) {
  case FE_DLG_NEW_MARKER: {
    const FeKeySlot &enter = ctx->keys.slot[KI_ENTER];
    const uint32_t held = enter.state == KEY_PRESSED && enter.pressTick != 0
                              ? Qmx_Retrieve_Clock() - static_cast<uint32_t>(enter.pressTick)
                              : 0;
    // Keeps the long ENTER press that opened the dialog from confirming it too. fe_TimeoutKey
    // opens it once the key is held for more than 74 ticks, that is from 75 on, and from 75 on a
    // selection is ignored here. A key held for 10 ticks, or already released and so counted as 0,
    // confirms the marker.
    if (held >= NEW_MARKER_ENTER_TICKS) return QMX_SUCCESS;
    MarkWinOpen = 1;
    QMX_Status st = fe_ConfirmNewMarker(ctx);
    return qmx_IsFatal(st) ? st : fe_CheckForNoFixReceived(ctx);
  }
  case FE_DLG_EDIT_MARKER: return fe_EditMarkerSelect(ctx);
  // A selection means nothing in these dialogs and is dropped with success.
  case FE_DLG_PORT_SERVICES:
  case FE_DLG_GUIDE_MENU:
  case FE_DLG_GUIDE_CATEGORIES:
  case FE_DLG_LOAD_CHART: return QMX_SUCCESS;
  case FE_DLG_GUIDE_PORTS:
  case FE_DLG_GUIDE_PHOTO_INDEX:
  case FE_DLG_GUIDE_PILOT_MENU:
  case FE_DLG_GUIDE_PILOT_INDEX:
  case FE_DLG_GUIDE_PILOT_PAGE:
  case FE_DLG_GUIDE_TYPES:
  case FE_DLG_GUIDE_DETAILS: return krm_SelectEvent(ctx);
  case FE_DLG_SET_DATE: return tca_SelectEvent(ctx);
  case FE_DLG_TRACK_INFO:
  case FE_DLG_TRACK_NAME: return fe_TrackInfoSelectEvent(ctx);
  default: return fe_MenuProcessSelectEvent(ctx);
  }
}

QMX_Status Clear(FrontEndDB *ctx)
{
  const int32_t d = ctx->dialog.id;
  QMX_Status st = QMX_SUCCESS;
  switch (d) {
  case FE_DLG_GOTO_MARK:
  case FE_DLG_GOTO_TRACK:
    // The two lists work in opposite order: the mark dialog closes before its clear runs, the
    // track dialog after it. Each step needs the one before it not to be fatal.
    if (d == FE_DLG_GOTO_MARK) {
      st = fe_CloseDialogMenu(ctx);
      if (!qmx_IsFatal(st) && ctx->spotState == 4) st = fe_DisableItemSelection(ctx);
      if (!qmx_IsFatal(st)) st = gm_MARK_Clear(ctx);
    } else {
      st = gm_TRACK_Clear(ctx);
      if (!qmx_IsFatal(st)) st = fe_CloseDialogMenu(ctx);
    }
    // Closing may have brought navigation back; if the fix is in state 6 by then, this moves on to
    // plan.
    return qmx_IsFatal(st) ? st : fe_CheckForNoFixReceived(ctx);
  case FE_DLG_GOTO_PORT: return fe_GotoPortClear(ctx);
  case FE_DLG_ROUTE_INFO:
  case FE_DLG_ROUTE_INFO_POSITIONS:
  case FE_DLG_ROUTE_INFO_LIST3:
  case FE_DLG_ROUTE_INFO_LIST4: return fd_RouteInfoClearOptEvent(ctx);
  // Clearing is refused here with alarm 44, and the dialog stays open.
  case FE_DLG_RECALL_ROUTE:
  case FE_DLG_RECALL_TRACK:
  case FE_DLG_RECALL_MARKS: return fe_SetAlarmToShow(44);
  case FE_DLG_TIDE:
  case FE_DLG_CURRENT: return tca_HelpEvent(ctx);
  case FE_DLG_TRACK_INFO:
  case FE_DLG_TRACK_DATA:
  case FE_DLG_TRACK_NAME: return fe_ProcessTrackInfoLeaveEvent(ctx);
  default: return st;
  }
}

// The menu leave dispatcher until no dialog is open. A failing leave or one
// that leaves the dialog open stops the loop, which is bounded.
QMX_Status LeaveMenus(FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  for (int i = 0; i < MENU_LEAVE_LIMIT && ctx->dialog.id != FE_DLG_NONE; ++i) {
    const int32_t before = ctx->dialog.id;
    st = fe_MenuProcessLeaveEvent(ctx);
    // Even a non-fatal status ends the loop, but StandardWindow carries on after one.
    if (st != QMX_SUCCESS) break;
    if (ctx->dialog.id == before && ctx->dialog.id != FE_DLG_NONE) break;
  }
  return st;
}

QMX_Status LeaveForStandardWindow(FrontEndDB *ctx)
{
  const int32_t d = ctx->dialog.id;
  QMX_Status st = QMX_SUCCESS;
  // Ids outside the marker to chart list range, and these two inside it, are plain menus that may
  // be nested; LeaveMenus closes them level by level.
  if (d == FE_DLG_GOTO_NEAREST || d == FE_DLG_GOTO_WAYPOINT || d < FE_DLG_NEW_MARKER || d > FE_DLG_LOAD_CHART_LIST)
    return LeaveMenus(ctx);
  switch (d) {
  case FE_DLG_NEW_MARKER:
  case FE_DLG_EDIT_MARKER: return fe_ProcessMarkerLeaveEvent(ctx);
  case FE_DLG_PORT_SERVICES: return fe_ProcessLeavePortServEvent(ctx);
  case FE_DLG_LOAD_CHART_LIST:
    // Several levels are left in turn. MOTOR_DIALOG_LeaveEvent looks at the dialog id again, so it
    // fits whatever the first leave put in front, and the two menu leaves follow.
    st = wm_LDCHA_ProcessLeaveEvent(ctx);
    if (qmx_IsFatal(st)) return st;
    st = MOTOR_DIALOG_LeaveEvent(ctx);
    if (qmx_IsFatal(st)) return st;
    st = fe_MenuProcessLeaveEvent(ctx);
    if (qmx_IsFatal(st)) return st;
    return fe_MenuProcessLeaveEvent(ctx);
  case FE_DLG_GUIDE_MENU:
  case FE_DLG_GUIDE_PORTS:
  case FE_DLG_GUIDE_PILOT_MENU:
  case FE_DLG_GUIDE_TYPES:
  case FE_DLG_GUIDE_PHOTO_INDEX:
  case FE_DLG_GUIDE_CATEGORIES:
  case FE_DLG_GUIDE_PHOTO:
  case FE_DLG_GUIDE_PILOT_INDEX:
  case FE_DLG_GUIDE_PILOT_PAGE:
  // Passes 1 where the ordinary leave in MOTOR_DIALOG_LeaveEvent passes 0.
  case FE_DLG_GUIDE_DETAILS: return krm_LeaveEvent(ctx, 1);
  case FE_DLG_OTHER_SERVICES:
    st = fe_CloseOtherServ(ctx);
    // The status is restored even when closing fails; the caller still gets the failure.
    ctx->status = ctx->prevStatus;
    return st;
  case FE_DLG_TIDE:
  case FE_DLG_CURRENT: return tca_ProcessLeaveTideCurrentEvent(ctx);
  case FE_DLG_SET_DATE:
    st = tca_ProcessLeaveSetDateEvent(ctx);
    if (qmx_IsFatal(st)) return st;
    // The id left behind tells where the date dialog was opened: the nearest list needs a menu
    // leave, any other dialog the tide and current leave, and with none open the work is done.
    if (ctx->dialog.id == FE_DLG_GOTO_NEAREST) return fe_MenuProcessLeaveEvent(ctx);
    if (ctx->dialog.id != FE_DLG_NONE) return tca_ProcessLeaveTideCurrentEvent(ctx);
    return st;
  default: return fe_ProcessTrackInfoLeaveEvent(ctx);  // 45-47
  }
}

QMX_Status StandardWindow(FrontEndDB *ctx)
{
  // In any fix state but 4 the request is dropped with success and the dialog stays open.
  if (ctx->fixState != 4) return QMX_SUCCESS;
  ctx->stdWinRequest = 1;
  ctx->leavingForStdWin = 1;
  QMX_Status st = LeaveForStandardWindow(ctx);
  // Lowered before the result is tested, so the flag is up during the leaves alone, even if one
  // fails.
  ctx->leavingForStdWin = 0;
  if (qmx_IsFatal(st)) return st;
  // A leave can end in plan, for instance through a restored prevStatus; the plan machine then
  // opens the window itself.
  if (ctx->status == FE_ST_PLAN) return MOTOR_PLAN_StwEvent(ctx);
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_DIALOG;
  // fe_StwFromDlg does not touch the automatic zoom, so it is switched on here if autoZoom is 1.
  if (fe_AutoZoomWanted(ctx)) {
    st = fe_EnableAutoZoom(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  st = fe_StwFromDlg(ctx);
  if (st == QMX_SUCCESS) fe_ClearRoutePlanningWords(ctx);
  return st;
}

}  // namespace

QMX_Status MOTOR_DIALOG_LeaveEvent(FrontEndDB *ctx)
{
  ctx->event = ME_NONE;
  const int32_t d = ctx->dialog.id;
  switch (d) {
  case FE_DLG_NEW_MARKER:
  case FE_DLG_EDIT_MARKER: return fe_ProcessMarkerLeaveEvent(ctx);
  case FE_DLG_PORT_SERVICES: return fe_ProcessLeavePortServEvent(ctx);
  case FE_DLG_GUIDE_MENU:
  case FE_DLG_GUIDE_PHOTO_INDEX:
  case FE_DLG_GUIDE_PILOT_MENU:
  case FE_DLG_GUIDE_CATEGORIES:
  case FE_DLG_GUIDE_TYPES:
  case FE_DLG_GUIDE_PORTS:
  case FE_DLG_GUIDE_PHOTO:
  case FE_DLG_GUIDE_PILOT_INDEX:
  case FE_DLG_GUIDE_PILOT_PAGE:
  case FE_DLG_GUIDE_DETAILS: return krm_LeaveEvent(ctx, 0);
  case FE_DLG_TIDE:
  case FE_DLG_CURRENT: return tca_ProcessLeaveTideCurrentEvent(ctx);
  case FE_DLG_SET_DATE: return tca_ProcessLeaveSetDateEvent(ctx);
  case FE_DLG_TRACK_INFO:
  case FE_DLG_TRACK_DATA:
  case FE_DLG_TRACK_NAME: return fe_ProcessTrackInfoLeaveEvent(ctx);
  case FE_DLG_LOAD_CHART_LIST:
    // The chart list can have an information window over it; that one closes first, and the next
    // leave takes the list.
    return wm_LDCHA_InfoIsOpen(ctx) ? wm_LDCHA_ProcessLeaveEvent(ctx) : fe_MenuProcessLeaveEvent(ctx);
  case FE_DLG_LOAD_CHART: return wm_LDCHA_ProcessLeaveEvent(ctx);
  case FE_DLG_AIS_TARGET: return fe_LeaveAISTargetInfo(ctx);
  default: return fe_MenuProcessLeaveEvent(ctx);
  }
}

QMX_Status MOTOR_ProcessOnDialogStatus(int32_t event, FrontEndDB *ctx)
{
  // Cleared before the handlers run, so whatever event they store is still there on return.
  ctx->event = ME_NONE;
  const int32_t d = ctx->dialog.id;
  switch (event) {
  case ME_ALARM: return fe_ProcessAlarmEvent(ctx);
  case ME_NEW_CHART: return fe_ProcessNewChartEvent(ctx);
  case ME_NEW_DATA: return NewData(ctx);
  case ME_TO_PLAN: return ToPlan(ctx);
  case ME_TO_NAVIGATION: return ToNavigation(ctx);
  case ME_OPEN_DIALOG: return tca_ProcessDialogEvent(ctx);
  case ME_OPTION_UP:
  case ME_OPTION_DOWN: return MoveOption(ctx, event);
  case ME_SELECT: return Select(ctx);
  case ME_CLEAR: return Clear(ctx);
  case ME_GOTO: return wm_LDCHA_GotoOptEvent(ctx);
  case ME_LEAVE: return MOTOR_DIALOG_LeaveEvent(ctx);
  case ME_MOB: return fe_JumpToMobStatus(ctx);
  // Puts the event back after the clearing above, as the two window update cases below also do, so
  // the callee finds it in the context.
  case ME_FIX_STATUS: ctx->event = event; return fe_GpsStatusVarMgm(ctx);
  case ME_CURSOR_MOVED: return tca_MoveGraphCursor(ctx);
  case ME_RANGE: return fe_ProcessZoomRange(ctx);
  // Belongs to one dialog; with any other open the release is ignored with success.
  case ME_PORT_KEY_RELEASE: return d == FE_DLG_GOTO_PORT ? fd_GotoPortReleasedOptEvent(ctx) : QMX_SUCCESS;
  case ME_CLOSE_FOR_CHART: return fe_CloseDialogForChartEvent(ctx);
  case ME_STANDARD_WINDOW: return StandardWindow(ctx);
  case ME_IP_EDIT: return d == FE_DLG_OTHER_PAGE ? mm_Initipaddr(ctx) : QMX_SUCCESS;
  case ME_PING: return d == FE_DLG_FF_SONAR_FEATURES ? ff_ShowPingWindow(ctx) : QMX_SUCCESS;
  case ME_FF_UPDATED: ctx->event = event; return wm_UpdateFFWindow();
  case ME_3D_UPDATED: ctx->event = event; return wm_Update3DWindow();
  default: return QMX_SUCCESS;
  }
}
