// The controller's side of the alarms: the source and navigation alarms the
// alarm coder hands on, and the waypoint alarms every status machine runs on
// the alarm event.
#pragma once

#include <cstdint>

#include "kernel/tasks/qmx_queue.h"
#include "frontend/task/fe_context.h"

// Source and navigation alarms from the back end, chosen by the alarm
// coder; state 1 when the alarm starts, any other value when it ends.
QMX_Status fe_NoInputAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event);
QMX_Status fe_NoFixAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event);
QMX_Status fe_BadFixAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event);
QMX_Status fe_BadDatumAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event);
// A proximity, overshoot or end-of-route alarm of the engine: event 2 with
// the alarm id kept in the context when it is about the route's current
// leg, else event 1.
QMX_Status fe_NavAlarmManagement(FrontEndDB *ctx, const AlarmMsg *message, int32_t *event);
// Called by every status machine on the alarm event: the waypoint alarms.
QMX_Status fe_ProcessAlarmEvent(FrontEndDB *ctx);
