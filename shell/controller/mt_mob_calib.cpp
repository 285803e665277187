// The man-overboard and calibration statuses.
#include "shell/controller/fe_status_machines.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_main.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "shell/controller/fe_chart_event.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "shell/controller/fe_fix_status.h"
#include "shell/ui/fe_fixbar.h"
#include "shell/controller/fe_transitions.h"
#include "kernel/kernel.h"
#include "menus/mm_status_services.h"
#include "menus/mob/mm_mob.h"
#include "userdata/ud_status_services.h"

namespace {

// Runs the man-overboard and calibration statuses, each with its own event switch. Man overboard
// refreshes its windows and the ship on new data and otherwise handles alarms, charts, range, fix
// changes and leaving. Calibration is more easily ended: a new chart, a leave, a change of fix
// status, a selection or the standard window all go through its exit steps. Those steps come
// before the follow-up work, because the exit may change ctx->status and the work after it depends
// on that.
QMX_Status LeaveCalibration(FrontEndDB *ctx)
{
  QMX_Status st = fd_ResetCalibOnSetupMenu(ctx);
  return qmx_IsFatal(st) ? st : mm_ExitFromCalibStatus(ctx);
}

QMX_Status CalibNewData(FrontEndDB *ctx)
{
  FeNavData &n = ctx->nav;
  const bool position = n.shipUpdate[0] || n.shipUpdate[1];
  QMX_Status st = QMX_SUCCESS;
  if (fe_HasFix(ctx)) {
    if (position || n.shipUpdate[2]) {
      st = fe_UpdateShipCursor(ctx);
      // Tracking needs shipUpdate[0] or [1]. If shipUpdate[2] alone is set, the ship cursor is
      // updated and tracking is left alone.
      if (!qmx_IsFatal(st) && position) st = fe_ContinueTracking(ctx);
      if (qmx_IsFatal(st)) return st;
    }
    if (n.tripFlag[0] && n.tripFlag[1]) {
      st = fe_CalcsTripData(ctx);
      if (qmx_IsFatal(st)) return st;
    }
  }
  // Stands outside the fix test, so the calibration window is kept up to date without a fix too.
  if ((position || n.tripFlag[1] || n.calibWinFlag) && ctx->cursorDir == 1) mm_UpdateCalibWindow(ctx);
  if (fe_HasFix(ctx)) {
    st = AIS_Update(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  // Lowered with or without a fix, unlike in the dialog status, so data that came without one are
  // not taken up later.
  n.shipUpdate[0] = n.shipUpdate[1] = n.shipUpdate[2] = 0;
  n.tripFlag[0] = n.tripFlag[1] = 0;
  return st;
}

// Event 22: the calibration ends for the plan status; a lost input or fix
// removes the ship.
QMX_Status CalibFixStatus(FrontEndDB *ctx)
{
  // The calibration is closed and plan entered before the fix is looked at, since the steps below
  // update plan windows.
  QMX_Status st = fd_ResetCalibOnSetupMenu(ctx);
  if (!qmx_IsFatal(st)) st = mm_CloseCalibWindow(ctx);
  if (!qmx_IsFatal(st)) st = mm_FromCalibToPlanStatus(ctx);
  if (qmx_IsFatal(st)) return st;
  // Copies from before fe_GpsStatusVarMgm, which may change both words; the comparisons below
  // depend on them.
  const int32_t input = ctx->inputStatus, fix = ctx->fixState;
  ctx->event = ME_FIX_STATUS;
  st = fe_GpsStatusVarMgm(ctx);
  if (qmx_IsFatal(st)) return st;
  const bool inputChanged = ctx->inputStatus != input, fixChanged = ctx->fixState != fix;
  // Acts on the change, not on the state: a fix going from 4 to 6 removes the ship, one that was 6
  // already does not.
  if ((inputChanged && ctx->inputStatus == 3) || (fixChanged && ctx->fixState == 6)) {
    st = fe_CancelShipCursor(ctx);
    if (!qmx_IsFatal(st)) st = fe_ChangeTargetWaypoint(ctx, 0, 3);
    if (!qmx_IsFatal(st)) st = fe_UpdatePlanGenericWindow(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  if (inputChanged || fixChanged) {
    st = fe_FixStatusBarUpdate(ctx);
    if (qmx_IsFatal(st)) return st;
    if (inputChanged)
      ctx->prevInputStatus = ctx->inputStatus;
    else
      ctx->prevFixState = ctx->fixState;
  }
  ctx->nav.shipUpdate[0] = ctx->nav.shipUpdate[1] = 0;
  return st;
}

}  // namespace

QMX_Status MOTOR_ProcessOnMobStatus(int32_t event, FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  FeNavData &n = ctx->nav;
  switch (event) {
  case ME_ALARM: ctx->event = ME_NONE; return fe_ProcessAlarmEvent(ctx);
  // The one case here that leaves ctx->event as it was.
  case ME_NEW_CHART: return fe_ProcessNewChartEvent(ctx);
  case ME_NEW_DATA:
    ctx->event = ME_NONE;
    // Returns with the update flags still up if there is no fix or the ship has no news.
    if (!fe_HasFix(ctx) || !(n.shipUpdate[0] || n.shipUpdate[1] || n.shipUpdate[2])) return st;
    st = fe_UpdateMobWindows(ctx);
    if (qmx_IsFatal(st)) return st;
    ctx->shipMoved = 1;
    st = fe_UpdateShipCursor(ctx);
    if (!qmx_IsFatal(st)) st = AIS_Update(ctx);
    // Needs plain success from the cursor and AIS updates; a lesser status is returned and
    // tracking waits.
    if (st == QMX_SUCCESS) st = fe_ContinueTracking(ctx);
    return st;
  case ME_LEAVE: ctx->event = ME_NONE; return fe_LeaveFromMobStatus(ctx);
  case ME_FIX_STATUS: ctx->event = event; return fe_GpsStatusVarMgm(ctx);
  case ME_RANGE: ctx->event = ME_NONE; return fe_ProcessZoomRange(ctx);
  default: ctx->event = ME_NONE; return st;
  }
}

QMX_Status MOTOR_ProcessOnCalibStatus(int32_t event, FrontEndDB *ctx)
{
  ctx->event = ME_NONE;
  QMX_Status st = QMX_SUCCESS;
  switch (event) {
  case ME_ALARM: return fe_ProcessAlarmEvent(ctx);
  // The calibration must be over before the chart event is handled; a fatal leave stops the event.
  case ME_NEW_CHART: st = LeaveCalibration(ctx); return qmx_IsFatal(st) ? st : fe_ProcessNewChartEvent(ctx);
  case ME_NEW_DATA: return CalibNewData(ctx);
  case ME_SELECT:
    if (ctx->fixState == 6) return st;
    st = mm_SetCalibrationOn(ctx);
    // This one status is answered with a reset, whose result replaces it, so the backup and the
    // exit can still follow.
    if (st == 0x14000098u) st = fd_ResetCalibOnSetupMenu(ctx);
    if (!qmx_IsFatal(st)) st = fe_FlashBackup(0);
    return qmx_IsFatal(st) ? st : mm_ExitFromCalibStatus(ctx);
  case ME_LEAVE:
  case ME_CLOSE_FOR_CHART: return LeaveCalibration(ctx);
  case ME_MOB: return fe_JumpToMobStatus(ctx);
  case ME_FIX_STATUS: return CalibFixStatus(ctx);
  case ME_CURSOR_MOVED: return fe_ProcessCursorMovEvent(ctx);
  case ME_RANGE: return fe_ProcessZoomRange(ctx);
  case ME_STANDARD_WINDOW:
    if (ctx->fixState != 4) return st;
    st = mm_ExitFromCalibStatus(ctx);
    // The exit runs first; fe_StwFromCalib then checks whether it ended in plan.
    return qmx_IsFatal(st) ? st : fe_StwFromCalib(ctx);
  default: return st;
  }
}
