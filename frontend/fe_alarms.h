// Alarms and messages: raising and withdrawing the alarms the
// front end shows, the periodic alarm manager and the alarm managers the
// alarm coding calls.
#pragma once

#include <cstdint>

#include "frontend/fe_context.h"
#include "kernel/qmx_queue.h"

// Raises / withdraws the alarm with that id of the alarm table.
QMX_Status fe_SetAlarmToShow(int32_t alarm);
QMX_Status fe_RemAlarm(int32_t alarm);
// The periodic alarm job of the main loop.
QMX_Status fe_AlarmManager(FrontEndDB *ctx);

QMX_Status fe_NoInputAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event);
QMX_Status fe_BadFixAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event);
QMX_Status fe_NoFixAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event);
QMX_Status fe_BadDatumAlarmManagement(FrontEndDB *ctx, uint32_t state, int32_t *event);
QMX_Status fe_NavAlarmManagement(FrontEndDB *ctx, const AlarmMsg *message, int32_t *event);

// Least-form test hooks: the id raised last (0 before any), the number
// raised, the id withdrawn last and whether an alarm is currently shown.
int32_t fe_GetAlarmToShow(void);
uint32_t fe_GetAlarmCount(void);
int32_t fe_GetLastRemovedAlarm(void);
int32_t fe_IsAlarmShown(int32_t alarm);
