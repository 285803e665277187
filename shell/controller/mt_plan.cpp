// The plan status (cursor mode): new data, dialogs, route editing, the
// standard window, and the quiet period that returns to navigation.
#include "frontend/task/fe_types.h"
#include "shell/controller/fe_status_machines.h"
#include "fishfinder/ff_status_services.h"
#include "frontend/status/fe_coding.h"
#include "frontend/fe_services.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_screen.h"
#include "shell/controller/fe_chart_event.h"
#include "shell/ui/fe_plan_windows.h"
#include "shell/ui/fe_view3d_page.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "shell/controller/fe_fix_status.h"
#include "shell/controller/fe_transitions.h"
#include "kernel/kernel.h"
#include "menus/mm_status_services.h"
#include "menus/mob/mm_mob.h"
#include "menus/menubar/mm_menubar.h"
#include "portguide/krm_status_services.h"
#include "tides/tca_status_services.h"
#include "userdata/ud_status_services.h"

namespace {

// Runs the plan status, where route editing and the cursor work beside the data pages. Plan_Info
// holds the quiet period: NewData stamps the tick when the running flag is 0, StopQuiet clears
// that flag, and fe_Transfromplan compares the clock with the tick before it leaves for
// navigation. MOTOR_ProcessOnPlanStatus picks the handler for an event and stops the quiet period
// for many of them. Route editing follows routeEditState together with its previous value, and the
// standard window first goes through the same abort path. Steps are chained on qmx_IsFatal, so a
// fatal result skips the rest.
enum : uint32_t { PLAN_QUIET_TICKS = 30900 };

// The tick is left alone: the period starts over when the next NewData finds the flag at 0 and
// reads the clock again.
void StopQuiet(FrontEndDB *) { Plan_Info[PLAN_INFO_RUNNING] = 0; }

// Back to navigation as for event 13: plan window 2 reopened when the
// return did not open a window and the chart page is current.
QMX_Status ToNavigation(FrontEndDB *ctx)
{
  int32_t reopened = 0;
  QMX_Status st = fe_JumpToNavStatus(ctx, &reopened);
  if (qmx_IsFatal(st)) return st;
  // Worked out after the jump, so it judges the windows that the jump left. The range test on
  // activeHalf must come before the index into splitWinId, which is used here for halves 0 and 1.
  const bool chartPage = ctx->navWinId == FE_PAGE_NONE ||
                         (ctx->activeHalf >= 0 && ctx->activeHalf < 2 &&
                          ctx->splitWinId[ctx->activeHalf] == FE_PAGE_2D && ctx->planWinId == FE_PAGE_NONE);
  if (!reopened && chartPage) return fe_OpenPlanWindow(ctx, FE_PAGE_PLANNING_BASE);
  return st;
}

QMX_Status NewData(FrontEndDB *ctx)
{
  // The tick is taken once per period. Later new data finds the flag set and does not push the end
  // of the period back.
  if (!Plan_Info[PLAN_INFO_RUNNING]) {
    Plan_Info[PLAN_INFO_TICK] = Qmx_Retrieve_Clock();
    Plan_Info[PLAN_INFO_RUNNING] = 1;
  }
  fe_KeepOverZoomStatus(ctx);
  FeNavData &n = ctx->nav;
  QMX_Status st = QMX_SUCCESS;
  // The third ship flag is left out on purpose of the tests below: alone it redraws the ship
  // cursor, but starts neither tracking nor the AIS update.
  const bool position = n.shipUpdate[0] || n.shipUpdate[1];
  if (fe_HasFix(ctx)) {
    if (n.shipUpdate[0] || n.shipUpdate[1] || n.shipUpdate[2]) {
      st = fe_UpdateShipCursor(ctx);
      if (qmx_IsFatal(st)) return st;
      if (st == QMX_SUCCESS && position) st = fe_ContinueTracking(ctx);
      if (qmx_IsFatal(st)) return st;
    }
    if (position) {
      st = AIS_Update(ctx);
      if (qmx_IsFatal(st)) return st;
    }
    if (n.tripFlag[0] && n.tripFlag[1]) {
      st = fe_CalcsTripData(ctx);
      if (qmx_IsFatal(st)) return st;
    }
  }
  // A page with its own data update takes the whole pass; the 3D, fishfinder and plan windows are
  // then not refreshed.
  bool done = true;
  switch (ctx->navWinId) {
  case FE_PAGE_SHIP_INFO:
  case FE_PAGE_BAROMETER:
  case FE_PAGE_TIDE_INFO:
  case FE_PAGE_RUNWAY:
  case FE_PAGE_DEPTH_GRAPH: st = fe_UpdateDataWindow(ctx, ctx->navWinId); break;
  default: done = false; break;
  }
  if (!done) {
    if (ctx->navWinId == FE_PAGE_SATELLITES && ctx->fixState != 4) st = fe_UpdateSatellitesWindow(ctx);
    if (!qmx_IsFatal(st) && fe_WindowShown(ctx, FE_WIN_3D)) st = wm_MngNewData3DWindow(ctx);
    if (!qmx_IsFatal(st) && fe_WindowShown(ctx, FE_WIN_FISHFINDER)) st = ff_UpdateFishFinderView(ctx);
    if (qmx_IsFatal(st)) return st;
    if (position || n.tripFlag[1] || n.calibWinFlag) {
      // Outside edit state 2 the page shown, in either window slot, picks the update. In state 2
      // the planning window is updated whatever the page, but only for new trip data or an empty
      // route, so a mere position change does not redraw it over a route being edited.
      if (ctx->routeEditState != 2) {
        if (ctx->navWinId == FE_PAGE_PLANNING || ctx->planWinId == FE_PAGE_PLANNING)
          st = fd_UpdateRoutePlanningWindow(ctx);
        else if (ctx->navWinId == FE_PAGE_PLANNING_BASE || ctx->planWinId == FE_PAGE_PLANNING_BASE)
          st = fe_UpdatePlanGenericWindow(ctx);
      } else if (n.tripFlag[1] || fe_IsRouteEmpty()) {
        st = fd_UpdateRoutePlanningWindow(ctx);
      }
    }
  }
  if (qmx_IsFatal(st)) return st;
  // A fatal return above skips this, and the next pass sees the same flags. Unlike in navigation,
  // tripFlag[0] is always cleared here, and the flags are also dropped when there is no fix.
  n.shipUpdate[0] = n.shipUpdate[1] = n.shipUpdate[2] = 0;
  n.tripFlag[0] = n.tripFlag[1] = 0;
  Plan_Info[PLAN_INFO_RUNNING] = 1;
  return st;
}

QMX_Status OpenDialog(FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  // Says whether the dialog status is entered. Some open calls report that nothing was opened by
  // resetting dialog.id, so the id is read again after them.
  bool enter = true;
  switch (ctx->dialog.id) {
  case FE_DLG_EDIT_MARKER: st = fe_OpenEditMarkerDialog(ctx); break;
  case FE_DLG_PORT_SERVICES:
    st = fe_OpenPortServices(ctx);
    if (ctx->dialog.id == FE_DLG_NONE) enter = false;  // no service: alarm 26, the chart stays
    break;
  case FE_DLG_GUIDE_MENU: st = krm_OpenKRMIIIMenu(ctx); break;
  case FE_DLG_GUIDE_PHOTO:
    st = krm_OpenPhoto(ctx);
    // These two results keep the plan status and go back to the caller unchanged.
    if (st == 0x18000105u || st == 0x18000109u) enter = false;
    break;
  case FE_DLG_TIDE:
  case FE_DLG_CURRENT:
    st = tca_OpenTideCurrent(ctx, ctx->dialog.id);
    if (ctx->dialog.id == FE_DLG_NONE) enter = false;  // no data: alarm 32, nothing opened
    break;
  case FE_DLG_SET_DATE: st = tca_OpenSetDate(ctx); break;
  case FE_DLG_MENU_BAR:
    st = fe_WindowShown(ctx, FE_WIN_FISHFINDER) ? ff_OpenMenus(ctx) : fe_OpenDialogMenu(ctx, 1);
    break;
  case FE_DLG_AIS_TARGET: st = fe_OpenAISTargetInfo(ctx); break;
  default: break;
  }
  if (qmx_IsFatal(st) || !enter) return st;
  ctx->prevStatus = FE_ST_PLAN;
  ctx->status = FE_ST_DIALOG;
  return fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_DIALOG);
}

// The caller must have checked that the fishfinder window is shown. Any event other than ME_SELECT
// is taken as the range key.
QMX_Status FishfinderOr(FrontEndDB *ctx, int32_t event)
{
  if (event == ME_SELECT) return fe_FishfinderGain(ctx) == 0 ? fe_SetAlarmToShow(82) : ff_OpenSensitivityWindow(ctx);
  return fe_FishfinderRangeMode(ctx) < 2 ? fe_SetAlarmToShow(82) : ff_OpenLimitWindow(ctx);
}

QMX_Status NextPage(FrontEndDB *ctx)
{
  // Taken before the close, while planWinId still names the old page. The test at the end reads
  // planWinId again, so going from one coordinates page to another disables the windows and then
  // enables them.
  const bool coords = ctx->planWinId >= FE_PAGE_COORDS_FIRST && ctx->planWinId <= FE_PAGE_COORDS_LAST;
  QMX_Status st = QMX_SUCCESS;
  if (coords) st = fe_DisableCoordsWindows(ctx);
  if (!qmx_IsFatal(st)) st = fe_ClosePlanWindow(ctx);
  if (!qmx_IsFatal(st)) st = fe_OpenPlanWindow(ctx, fe_GetRecentSelectionWinID(ctx));
  if (!qmx_IsFatal(st) && ctx->planWinId >= FE_PAGE_COORDS_FIRST && ctx->planWinId <= FE_PAGE_COORDS_LAST)
    st = fe_EnableCoordsWindows(ctx);
  return st;
}

}  // namespace

QMX_Status MOTOR_PLAN_RouteEditEvent(FrontEndDB *ctx)
{
  StopQuiet(ctx);
  ctx->event = ME_NONE;
  QMX_Status st = QMX_SUCCESS;
  // The previous state decides whether a change counts: state 2 restarts planning only from 1, and
  // states 3 and 4 start the rubber band only from 1 or 2.
  const int32_t prev = ctx->prevRouteEditState;
  switch (ctx->routeEditState) {
  case 2: return prev == 1 ? fd_RestartRoutePlanningMode(ctx) : QMX_SUCCESS;
  case 3:
  case 4:
    if (prev != 1 && prev != 2) return QMX_SUCCESS;
    st = fe_CloseEditSpotWindow(ctx);
    if (qmx_IsFatal(st)) return st;
    ctx->spotState = 1;
    return fe_StartRubberBand(ctx, ctx->routeEditState == 3 ? 1 : 2);
  case 5:
  case 6:
    st = fe_ProcessRouteEditConfirm(ctx);
    if (st == 0x14000096u) {
      // This result undoes the step to 5 or 6. The state comes back from spotState: 2 gives 3, 3
      // gives 4, and any other value gives the previous state.
      ctx->routeEditState = ctx->spotState == 2 ? 3 : ctx->spotState == 3 ? 4 : prev;
      return QMX_SUCCESS;
    }
    return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;
  case 7:
  case 8: st = fe_ProcessRouteEditAbort(ctx); return qmx_IsFatal(st) ? st : ToNavigation(ctx);
  case 9:
  case 10:
  case 11:
  case 12: return fe_ProcessRouteEditClear(ctx);
  case 13: return fe_EditMarkerClearOptEvent(ctx);
  default: return QMX_SUCCESS;
  }
}

QMX_Status MOTOR_PLAN_StwEvent(FrontEndDB *ctx)
{
  StopQuiet(ctx);
  QMX_Status st = fe_ClosePopUpWindows(ctx);
  ctx->event = ME_NONE;
  // Without fix state 4 the event ends here, with the pop-ups closed and the plan status kept.
  if (qmx_IsFatal(st) || ctx->fixState != 4) return st;
  ctx->stdWinRequest = 1;
  st = fe_PrepareForRouteEditAbort(ctx);
  // Called directly, not through an event, so it acts on the routeEditState as the preparation
  // left it.
  if (!qmx_IsFatal(st)) st = MOTOR_PLAN_RouteEditEvent(ctx);
  if (!qmx_IsFatal(st)) st = fe_CloseSpotWindow(ctx);
  if (qmx_IsFatal(st)) return st;
  ctx->spotState = 1;
  st = fe_EnableAutoZoom(ctx);
  if (!qmx_IsFatal(st)) st = fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_NAVIGATION);
  if (!qmx_IsFatal(st)) st = fe_RemoveManualCursor(ctx);
  if (qmx_IsFatal(st)) return st;
  // Saved before the plan window closes and the standard window is opened.
  ctx->returnWinId = ctx->navWinId;
  st = fe_ProcessRouteEditAbort(ctx);
  if (!qmx_IsFatal(st)) st = fe_ClosePlanWindow(ctx);
  return qmx_IsFatal(st) ? st : fe_StwFromPlan(ctx);
}

QMX_Status fe_Transfromplan(FrontEndDB *ctx)
{
  // With the tick at 1000, a clock of 31899 gives 30899 and nothing happens; 31900 gives 30900 and
  // the return begins. Fix states 1 and 6 hold the plan status however long it has been quiet.
  if (ctx->fixState == 6 || ctx->fixState == 1 || Qmx_Retrieve_Clock() - Plan_Info[PLAN_INFO_TICK] < PLAN_QUIET_TICKS)
    return FE_NOTHING_TO_DO;
  QMX_Status st = fe_PrepareForRouteEditAbort(ctx);
  // The abort runs only if the preparation left one of the two abort states, 7 or 8.
  if (!qmx_IsFatal(st) && (ctx->routeEditState == 7 || ctx->routeEditState == 8)) st = fe_ProcessRouteEditAbort(ctx);
  if (!qmx_IsFatal(st)) st = fe_CloseDetailsWindows(ctx);
  if (!qmx_IsFatal(st)) st = ToNavigation(ctx);
  if (qmx_IsFatal(st)) return st;
  // Reset only after a return without a fatal result.
  Plan_Info[PLAN_INFO_TICK] = 0;
  Plan_Info[PLAN_INFO_RUNNING] = 0;
  return st;
}

QMX_Status MOTOR_ProcessOnPlanStatus(int32_t event, FrontEndDB *ctx)
{
  ctx->event = ME_NONE;
  QMX_Status st = QMX_SUCCESS;
  switch (event) {
  case ME_ALARM: StopQuiet(ctx); return fe_ProcessAlarmEvent(ctx);
  case ME_NEW_CHART: StopQuiet(ctx); return fe_ProcessNewChartEvent(ctx);
  // New data must not stop the quiet period: each arrival would then stamp a new tick, and the
  // period would not run out while data keeps coming.
  case ME_NEW_DATA: return NewData(ctx);
  case ME_TO_NAVIGATION:
    StopQuiet(ctx);
    st = fe_ClosePopUpWindows(ctx);
    if (!qmx_IsFatal(st)) st = fe_CloseSpotWindow(ctx);
    return qmx_IsFatal(st) ? st : ToNavigation(ctx);
  case ME_OPEN_DIALOG: StopQuiet(ctx); return OpenDialog(ctx);
  case ME_SELECT: return fe_WindowShown(ctx, FE_WIN_FISHFINDER) ? FishfinderOr(ctx, ME_SELECT) : st;
  case ME_MOB: return fe_JumpToMobStatus(ctx);
  case ME_FIX_STATUS:
    StopQuiet(ctx);
    ctx->event = event;
    return fe_GpsStatusVarMgm(ctx);
  case ME_NEXT_PAGE: StopQuiet(ctx); return NextPage(ctx);
  // No StopQuiet here or for the standard window, since both handlers call it first themselves.
  case ME_ROUTE_EDIT: return MOTOR_PLAN_RouteEditEvent(ctx);
  case ME_CURSOR_MOVED: return fe_ProcessCursorMovEvent(ctx);
  case ME_RANGE:
    if (fe_WindowShown(ctx, FE_WIN_FISHFINDER)) return FishfinderOr(ctx, ME_RANGE);
    StopQuiet(ctx);
    return fe_ProcessZoomRange(ctx);
  case ME_CLOSE_FOR_CHART: StopQuiet(ctx); return st;
  case ME_STANDARD_WINDOW: return MOTOR_PLAN_StwEvent(ctx);
  case ME_FF_UPDATED: ctx->event = event; return wm_UpdateFFWindow();
  case ME_3D_UPDATED: ctx->event = event; return wm_Update3DWindow();
  default: return st;
  }
}
