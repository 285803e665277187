// The entry status (warning window up), the start-up status (waiting for a
// fix) and the demo status, and the dispatch of an event to the machine of
// the current status.
#include "shell/controller/fe_status_machines.h"
#include "fishfinder/ff_services.h"
#include "fishfinder/ff_status_services.h"
#include "menus/datawindows/mm_range_group.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_main.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/alarms/fe_alarms.h"
#include "shell/controller/fe_demo.h"
#include "shell/ui/fe_page_open.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "shell/controller/fe_fix_status.h"
#include "shell/controller/fe_transitions.h"
#include "kernel/kernel.h"
#include "menus/mm_status_services.h"
#include "menus/menubar/mm_setup.h"
#include "userdata/ud_status_services.h"

namespace {

// Leads the program from the warning window through the wait for a fix, runs the demo, and routes
// events for all statuses. PLMOD_ProcessEvent reads ctx->event and ctx->status and calls one
// machine, which may change the status and so decide who gets the next event. LeaveWarning moves
// from entry to start-up, or to a dialog when the depth pop-up opens. From start-up the way on is
// to navigation, plan or the standard window, by key or, for navigation, by a fix that has come
// after the minimum wait.
enum : uint32_t { FIRST_FIX_TICKS = 206 };

// Closes the load-chart dialog's information window when it is open, else
// the dialog.
QMX_Status CloseLoadChart(FrontEndDB *ctx)
{
  // Any other dialog id counts as success, so callers can chain this call without a test of their
  // own.
  if (ctx->dialog.id != FE_DLG_LOAD_CHART) return QMX_SUCCESS;
  return wm_LDCHA_Close(ctx);
}

// Event 22 of the entry and demo statuses: the previous input status and
// fix state take the current ones (a fix state 2 or 3 is not kept).
void TakeOverFixState(FrontEndDB *ctx)
{
  ctx->prevInputStatus = ctx->inputStatus;
  // With fixState 3 and prevFixState 4, for example, prevFixState stays 4.
  if (ctx->fixState != 2 && ctx->fixState != 3) ctx->prevFixState = ctx->fixState;
}

QMX_Status EntryNewChart(FrontEndDB *ctx)
{
  QMX_Status st = fe_OpenProgressWindow(ctx);
  if (!qmx_IsFatal(st)) st = CloseLoadChart(ctx);
  if (qmx_IsFatal(st)) return st;
  int32_t datumFlag = 0;
  // Alarm 55 needs both a chart present and a datum flag other than 2.
  if (fe_ChartPresent(&datumFlag) && datumFlag != 2) {
    st = fe_SetAlarmToShow(55);
    if (qmx_IsFatal(st)) return st;
  }
  return fe_CloseProgressWindow(ctx);
}

QMX_Status LeaveWarning(FrontEndDB *ctx)
{
  // The set-up windows are created before the warning closes; if that fails, the warning stays up
  // and the status does not change.
  QMX_Status st = mm_CreateSetupWindows(ctx);
  if (!qmx_IsFatal(st)) st = fe_CloseMainWarningWindow(ctx);
  if (qmx_IsFatal(st)) return st;
  ctx->navWinId = FE_PAGE_SATELLITES;
  st = fe_OpenCurrentNavWindow(ctx);
  if (!qmx_IsFatal(st)) st = fe_DeActivateSensor(ctx);
  if (!qmx_IsFatal(st)) st = fe_SUB_ActivateBarometer(ctx);
  if (qmx_IsFatal(st)) return st;
  // Set before the two ways out part, so the dialog and the start-up status both find entry as the
  // previous one.
  ctx->prevStatus = FE_ST_ENTRY;
  if (BackUpBlkCheck != 0 && feFFIsInCriticalError() == 0) {
    // The page is parked in returnWinId while the pop-up is tried, and navWinId is empty if it
    // opens.
    ctx->returnWinId = ctx->navWinId;
    ctx->navWinId = FE_PAGE_NONE;
    int32_t opened = 0;
    st = ff_OpenTransDepthPopUp(ctx, &opened);
    if (qmx_IsFatal(st)) return st;
    if (opened) {
      ctx->status = FE_ST_DIALOG;
      return st;
    }
    ctx->navWinId = ctx->returnWinId;  // no pop-up after all: the start goes on
  }
  ctx->status = FE_ST_STARTUP;
  return st;
}

}  // namespace

QMX_Status PLMOD_ProcessEvent(FrontEndDB *ctx)
{
  // A copy is needed because the machines overwrite ctx->event. What stands there after the call
  // is what the machine left, such as the demo's follow-up event.
  const int32_t e = ctx->event;
  switch (ctx->status) {
  case FE_ST_WELCOME: return MOTOR_ProcessOnVoidStatus(e, ctx);
  case FE_ST_ENTRY: return MOTOR_ProcessOnEntryStatus(e, ctx);
  case FE_ST_STARTUP: return MOTOR_ProcessOnStartupStatus(e, ctx);
  case FE_ST_DEMO: return MOTOR_ProcessOnDemoStatus(e, ctx);
  case FE_ST_PLAN: return MOTOR_ProcessOnPlanStatus(e, ctx);
  case FE_ST_NAVIGATION: return MOTOR_ProcessOnNavStatus(e, ctx);
  case FE_ST_DIALOG: return MOTOR_ProcessOnDialogStatus(e, ctx);
  case FE_ST_MOB: return MOTOR_ProcessOnMobStatus(e, ctx);
  case FE_ST_CALIBRATION: return MOTOR_ProcessOnCalibStatus(e, ctx);
  default: return QMX_SUCCESS;  // shutdown, tutorial: the event stays
  }
}

QMX_Status MOTOR_ProcessOnEntryStatus(int32_t event, FrontEndDB *ctx)
{
  ctx->event = ME_NONE;
  switch (event) {
  case ME_ALARM: return fe_ProcessAlarmEvent(ctx);
  case ME_NEW_CHART: return EntryNewChart(ctx);
  case ME_DEMO_NEXT: return fe_DemoInit(ctx);
  case ME_LEAVE_ENTRY: return LeaveWarning(ctx);
  case ME_OPTION_UP:
  case ME_OPTION_DOWN: return wm_LDCHA_MoveOptEvent(ctx, event);
  case ME_GOTO: return wm_LDCHA_GotoOptEvent(ctx);
  case ME_FIX_STATUS: TakeOverFixState(ctx); return QMX_SUCCESS;
  // One key, two uses: it closes the load-chart dialog when that is open, else it opens the
  // warning window.
  case ME_NEXT_PAGE: return ctx->dialog.id == FE_DLG_LOAD_CHART ? CloseLoadChart(ctx) : fe_OpenMainWarningWindow(ctx);
  default: return QMX_SUCCESS;
  }
}

QMX_Status MOTOR_ProcessOnStartupStatus(int32_t event, FrontEndDB *ctx)
{
  // Unlike the entry and demo machines, this one keeps the event and clears it case by case,
  // because fe_GpsStatusVarMgm is called with it still set.
  ctx->event = event;
  QMX_Status st = QMX_SUCCESS;
  switch (event) {
  case ME_ALARM: ctx->event = ME_NONE; return fe_ProcessAlarmEvent(ctx);
  case ME_NEW_CHART: ctx->event = ME_NONE; return CloseLoadChart(ctx);
  case ME_NEW_DATA:
    ctx->event = ME_NONE;
    // The wait must be exceeded: with initTick 1000, a clock of 1206 is too early and 1207 will
    // do. An open dialog also holds the change back, so it is not replaced under the user's hands.
    if (ctx->fixState == 4 && Qmx_Retrieve_Clock() - ctx->initTick > FIRST_FIX_TICKS && ctx->dialog.id == FE_DLG_NONE) {
      st = fe_StartupNavTransition(ctx);
      if (qmx_IsFatal(st)) return st;
      // Cleared so that the navigation status does not take these two flags for fresh movement.
      ctx->nav.shipUpdate[0] = ctx->nav.shipUpdate[1] = 0;
      ctx->boundaryRedraw = 1;
      return st;
    }
    return ctx->navWinId == FE_PAGE_SATELLITES ? fe_UpdateSatellitesWindow(ctx) : QMX_SUCCESS;
  case ME_TO_PLAN:
    ctx->event = ME_NONE;
    st = fe_StartupPlanTransition(ctx);
    if (!qmx_IsFatal(st)) st = fd_StartRoutePlanningMode(ctx);
    // Asks for plain success, whereas the navigation transitions request the redraw after any
    // non-fatal result.
    if (st == QMX_SUCCESS) ctx->boundaryRedraw = 1;
    return st;
  case ME_TO_NAVIGATION:
    ctx->event = ME_NONE;
    st = fe_StartupNavTransition(ctx);
    if (qmx_IsFatal(st)) return st;
    ctx->boundaryRedraw = 1;
    ctx->nav.shipUpdate[0] = ctx->nav.shipUpdate[1] = 0;
    return st;
  case ME_OPTION_UP:
  case ME_OPTION_DOWN: ctx->event = ME_NONE; return wm_LDCHA_MoveOptEvent(ctx, event);
  case ME_GOTO: ctx->event = ME_NONE; return wm_LDCHA_GotoOptEvent(ctx);
  case ME_FIX_STATUS: return fe_GpsStatusVarMgm(ctx);
  case ME_NEXT_PAGE: ctx->event = ME_NONE; return CloseLoadChart(ctx);
  case ME_STANDARD_WINDOW:
    ctx->event = ME_NONE;
    // Without fix state 4 the key does nothing, and an open load-chart dialog stays.
    if (ctx->fixState != 4) return QMX_SUCCESS;
    st = CloseLoadChart(ctx);
    return qmx_IsFatal(st) ? st : fe_StwFromStartUp(ctx);
  default: ctx->event = ME_NONE; return QMX_SUCCESS;
  }
}

QMX_Status MOTOR_ProcessOnDemoStatus(int32_t event, FrontEndDB *ctx)
{
  ctx->event = ME_NONE;
  QMX_Status st = QMX_SUCCESS;
  switch (event) {
  case ME_ALARM:
    st = fe_ProcessAlarmEvent(ctx);
    // Sets the next demo step, so that an alarm does not stall the demo; new data does the same
    // below.
    if (!qmx_IsFatal(st)) ctx->event = ME_DEMO_NEXT;
    return st;
  case ME_NEW_CHART:
  case ME_LEAVE:
    st = fe_ProcessDemoExit(ctx);
    if (st == QMX_SUCCESS) {
      ctx->demoFlag = 0;
      // The two statuses are swapped only after a successful exit: coming from entry, status
      // becomes entry and prevStatus demo. On any other result the demo stays current and demoFlag
      // is kept.
      int32_t status = ctx->status;
      ctx->status = ctx->prevStatus;
      ctx->prevStatus = status;
    }
    return st;
  case ME_NEW_DATA: ctx->event = ME_DEMO_NEXT; return QMX_SUCCESS;
  case ME_DEMO_NEXT: return fe_ProcessDemoEvent(ctx);
  case ME_FIX_STATUS: TakeOverFixState(ctx); return QMX_SUCCESS;
  default: return QMX_SUCCESS;
  }
}
