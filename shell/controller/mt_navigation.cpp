// The navigation status: new data moves the ship and updates the pages,
// keys open the plan status, dialogs and the standard window.
#include "frontend/task/fe_types.h"
#include "shell/controller/fe_status_machines.h"
#include "fishfinder/ff_status_services.h"
#include "frontend/status/fe_coding.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/alarms/fe_alarms.h"
#include "shell/controller/fe_chart_event.h"
#include "shell/ui/fe_page_open.h"
#include "shell/ui/fe_view3d_page.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "shell/controller/fe_fix_status.h"
#include "shell/controller/fe_transitions.h"
#include "shell/ui/fe_standard_display.h"
#include "kernel/kernel.h"
#include "menus/mm_status_services.h"
#include "menus/mob/mm_mob.h"
#include "menus/menubar/mm_menubar.h"
#include "tides/tca_status_services.h"
#include "userdata/ud_status_services.h"

namespace {

// Runs the navigation status one event at a time: MOTOR_ProcessOnNavStatus clears the pending
// event and hands the work to a helper here or to a shared service. The update flags in ctx->nav
// tie the new-data events together, because they say what has changed since the last complete pass
// and are cleared at its end. navWinId names the current page, so page changes close the old
// window, set the id and then open the new one. Results pass upward as QMX_Status, and a fatal one
// ends the step at once.
QMX_Status NewData(FrontEndDB *ctx)
{
  fe_KeepOverZoomStatus(ctx);
  FeNavData &n = ctx->nav;
  // Without a fix the pages listed here are still refreshed, but the ship is not moved and the
  // update flags stay set for a later pass.
  if (!fe_HasFix(ctx)) {
    switch (ctx->navWinId) {
    case FE_PAGE_SHIP_INFO:
    case FE_PAGE_TIDE_INFO:
    case FE_PAGE_RUNWAY:
    case FE_PAGE_BAROMETER: return fe_UpdateDataWindow(ctx, ctx->navWinId);
    case FE_PAGE_SATELLITES: return fe_UpdateSatellitesWindow(ctx);
    default: return QMX_SUCCESS;
    }
  }
  QMX_Status st = QMX_SUCCESS;
  if (n.shipUpdate[0] || n.shipUpdate[1] || n.shipUpdate[2]) {
    ctx->shipMoved = 1;
    st = fe_UpdateShipCursor(ctx);
    if (!qmx_IsFatal(st)) st = AIS_Update(ctx);
    // The result tested here is that of AIS_Update, which replaced the cursor's. Tracking goes on
    // after success or "nothing to do"; another non-fatal result skips it.
    if (st == QMX_SUCCESS || st == FE_NOTHING_TO_DO) st = fe_ContinueTracking(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  int32_t tripShown = 0;
  if (n.tripFlag[0] && n.tripFlag[1]) {
    st = fe_CalcsTripData(ctx);
    if (qmx_IsFatal(st)) return st;
    // tripFlag[0] is cleared only while the trip page is current. On other pages it stays set, so
    // the next tripFlag[1] computes the trip data again.
    if (ctx->navWinId == FE_PAGE_TRIP) {
      n.tripFlag[0] = 0;
      tripShown = 1;
    }
  }
  st = fe_UpdateNavWindows(ctx, tripShown);
  if (qmx_IsFatal(st)) return st;
  // Reached only without a fatal result, so a failed pass leaves these flags set for the next
  // new-data event.
  n.shipUpdate[0] = n.shipUpdate[1] = n.shipUpdate[2] = 0;
  n.tripFlag[1] = 0;
  return st;
}

QMX_Status OpenDialog(FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  if (ctx->gotoRequest == 29) {
    // Cleared before the question is asked, so one request asks once. All paths of this branch
    // return without entering the dialog status.
    ctx->gotoRequest = 0;
    int32_t answer = 0;
    st = fd_GotoWpCheckInit(ctx, &answer);
    if (qmx_IsFatal(st)) return st;
    if (answer == 1) return fd_GotoWpStart(ctx);
    if (answer == 2 && ctx->fixState != 6) return fe_SetAlarmToShow(69);
    return st;
  }
  switch (ctx->dialog.id) {
  case FE_DLG_SET_DATE: st = tca_OpenSetDate(ctx); break;
  case FE_DLG_MENU_BAR:
    if (fe_WindowShown(ctx, FE_WIN_FISHFINDER)) {
      st = fe_DisableCoordsWindows(ctx);
      if (!qmx_IsFatal(st)) st = ff_OpenMenus(ctx);
    } else {
      st = fe_OpenDialogMenu(ctx, 1);
    }
    break;
  case FE_DLG_EDIT_MARKER: st = fe_OpenEditMarkerDialog(ctx); break;
  default: break;
  }
  // The status changes only after the open call, so a fatal failure leaves navigation in charge of
  // the next event.
  if (qmx_IsFatal(st)) return st;
  ctx->prevStatus = FE_ST_NAVIGATION;
  ctx->status = FE_ST_DIALOG;
  return fe_SelectBackEndDataMessages(FE_ST_NAVIGATION, FE_ST_DIALOG);
}

QMX_Status StandardWindow(FrontEndDB *ctx)
{
  if (ctx->navWinId == FE_WIN_STANDARD) {
    // In mode 1 the key swaps the standard window for the navigation page; in other modes the
    // window stays and its display configuration is toggled.
    if (ctx->stdWinMode == 1) {
      QMX_Status st = fe_CloseCurrentNavWindow(ctx);
      if (qmx_IsFatal(st)) return st;
      ctx->navWinId = FE_PAGE_NAVIGATION;
      return fe_OpenCurrentNavWindow(ctx);
    }
    return ctx->stdWinDisplay ? fe_ResetSTWDisplayConfig(ctx) : fe_SetSTWDisplayConfig(ctx);
  }
  QMX_Status st = fe_CloseCurrentNavWindow(ctx);
  if (qmx_IsFatal(st)) return st;
  ctx->navWinId = FE_WIN_STANDARD;
  return fe_OpenCurrentNavWindow(ctx);
}

}  // namespace

QMX_Status MOTOR_ProcessOnNavStatus(int32_t event, FrontEndDB *ctx)
{
  // The event arrives by value, so clearing the context's copy loses nothing. The cases that need
  // it there put it back before their call.
  ctx->event = ME_NONE;
  QMX_Status st = QMX_SUCCESS;
  switch (event) {
  case ME_ALARM: return fe_ProcessAlarmEvent(ctx);
  case ME_NEW_CHART: return fe_ProcessNewChartEvent(ctx);
  case ME_NEW_DATA: return NewData(ctx);
  case ME_TO_PLAN: st = fe_PlanStatusTransition(ctx); return qmx_IsFatal(st) ? st : fd_StartRoutePlanningMode(ctx);
  case ME_OPEN_DIALOG: return OpenDialog(ctx);
  case ME_SELECT:
    if (!fe_WindowShown(ctx, FE_WIN_FISHFINDER)) return st;
    return fe_FishfinderGain(ctx) == 0 ? fe_SetAlarmToShow(82) : ff_OpenSensitivityWindow(ctx);
  case ME_MOB: return fe_JumpToMobStatus(ctx);
  case ME_FIX_STATUS: ctx->event = event; return fe_GpsStatusVarMgm(ctx);
  case ME_NEXT_PAGE:
    st = fe_CloseCurrentNavWindow(ctx);
    if (qmx_IsFatal(st)) return st;
    ctx->navWinId = fe_GetRecentSelectionWinID(ctx);
    return fe_OpenCurrentNavWindow(ctx);
  case ME_RANGE:
    if (fe_WindowShown(ctx, FE_WIN_FISHFINDER))
      return fe_FishfinderRangeMode(ctx) < 2 ? fe_SetAlarmToShow(82) : ff_OpenLimitWindow(ctx);
    return fe_ProcessZoomRange(ctx);
  case ME_STANDARD_WINDOW: return StandardWindow(ctx);
  case ME_FF_UPDATED: ctx->event = event; return wm_UpdateFFWindow();
  case ME_3D_UPDATED: ctx->event = event; return wm_Update3DWindow();
  default: return st;
  }
}
