// The source and navigation alarms of the back end and the waypoint alarms.
#include "frontend/task/fe_types.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_context.h"
#include "menus/eblvrm/mm_ebl.h"
#include "userdata/ud_frontend_calls.h"

namespace {

void SetInput(FrontEndDB *ctx, int32_t status)
{
  // The value being replaced is kept first. Setting the same status twice therefore leaves
  // previous and current equal, and the last different value is gone.
  ctx->prevInputStatus = ctx->inputStatus;
  ctx->inputStatus = status;
}

void SetFix(FrontEndDB *ctx, int32_t state)
{
  ctx->prevFixState = ctx->fixState;
  ctx->fixState = state;
}

}  // namespace

QMX_Status fe_NoInputAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event)
{
  // The fix state is left alone here; only the input status moves between 3 (alarm on) and 2.
  SetInput(ctx, state == 1 ? 3 : 2);
  *event = ME_FIX_STATUS;
  return QMX_SUCCESS;
}

QMX_Status fe_NoFixAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event)
{
  if (state == 1) {
    // While the alarm lasts the input status keeps its value. Only the end of the alarm sets both
    // to 2.
    SetFix(ctx, 6);
  } else {
    SetFix(ctx, 2);
    SetInput(ctx, 2);
  }
  *event = ME_FIX_STATUS;
  return QMX_SUCCESS;
}

QMX_Status fe_BadFixAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event)
{
  SetFix(ctx, state == 1 ? 3 : 2);
  // The input status becomes 2 at the start as well as at the end, so a bad fix replaces a 3 set
  // by the no-input alarm.
  SetInput(ctx, 2);
  *event = ME_FIX_STATUS;
  return state == 1 ? QMX_SUCCESS : fe_RemAlarm(FE_ALARM_BAD_FIX);
}

QMX_Status fe_BadDatumAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event)
{
  *event = ME_FIX_STATUS;
  if (state == 1) {
    SetFix(ctx, 6);
    return fe_SetAlarmToShow(FE_ALARM_BAD_DATUM);
  }
  SetFix(ctx, 2);
  SetInput(ctx, 2);
  return fe_RemAlarm(FE_ALARM_BAD_DATUM);
}

QMX_Status fe_NavAlarmManagement(FrontEndDB *ctx, const AlarmMsg *message, int32_t *event)
{
  *event = ME_NONE;
  MeterPos from{}, to{};
  // Without a target leg the alarm is dropped: the event stays ME_NONE and navAlarmId keeps its
  // old value.
  if (rtm_GetTargetLeg(&from, &to) != QMX_SUCCESS) return QMX_SUCCESS;
  // The leg the engine measured (words 1-4: previous point and target,
  // Mercator metres).
  const bool sameLeg = static_cast<int32_t>(message->data[1]) == from.x &&
                       static_cast<int32_t>(message->data[2]) == from.y &&
                       static_cast<int32_t>(message->data[3]) == to.x && static_cast<int32_t>(message->data[4]) == to.y;
  // An alarm measured on a leg that is no longer the current one, for instance just after the
  // target was stepped, must not step the route again.
  if (!sameLeg) return QMX_SUCCESS;
  switch (message->code) {
  case 0x4000: ctx->navAlarmId = FE_ALARM_PROXIMITY; break;
  case 0x4001: ctx->navAlarmId = FE_ALARM_OVERSHOT; break;
  case 0x4002: ctx->navAlarmId = FE_ALARM_END_OF_TRIP; break;
  default: ctx->navAlarmId = FE_ALARM_NONE; break;
  }
  *event = ME_ALARM;
  return QMX_SUCCESS;
}

QMX_Status fe_ProcessAlarmEvent(FrontEndDB *ctx)
{
  int32_t alarm = ctx->navAlarmId;
  if (alarm != FE_ALARM_PROXIMITY && alarm != FE_ALARM_OVERSHOT) return QMX_SUCCESS;
  ctx->wpAlarmFlag = 1;
  // A followed bearing line takes the arrival first: the target steps
  // without a leg being sent.
  QMX_Status s = en_EBL_ChangeTgt(ctx);
  // Any answer other than FE_NOTHING_TO_DO, success included, ends the handling here, so the route
  // is not stepped as well.
  if (s != FE_NOTHING_TO_DO) return s;
  const bool previousRoute = (ctx->status == FE_ST_DIALOG && ctx->dialog.id == FE_DLG_GOTO_WAYPOINT) ||
                             (ctx->status == FE_ST_PLAN && (ctx->routeEditState == 3 || ctx->routeEditState == 4));
  if (previousRoute) return fe_ChangeTargetWpInPrevRoute(ctx, 1, 2);
  if (qmx_IsFatal(s = fe_ChangeTargetWaypoint(ctx, 1, 2))) return s;
  // The route has already been stepped. If no leg is left, that was its last waypoint, so a
  // proximity alarm is shown as end of trip.
  if (rtm_GetTargetLeg(nullptr, nullptr) != QMX_SUCCESS) alarm = FE_ALARM_END_OF_TRIP;
  if (ctx->status == FE_ST_DEMO || ctx->status == FE_ST_ENTRY || ctx->status == FE_ST_STARTUP) return s;
  return fe_SetAlarmToShow(alarm);
}
