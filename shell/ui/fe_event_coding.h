// Event coding: every front-end message becomes one MotorEvent (the alarm
// coders, the navigation data coders of each status, the dynamic tide and
// current icons).
#pragma once

#include <cstdint>

#include "backend/engine/be_answer.h"
#include "frontend/status/fe_coding.h"
#include "frontend/task/fe_context.h"
#include "kernel/tasks/qmx_queue.h"

// The MotorEvent of one message of front-end queue `queue` (1, 2, 3, 5, 7,
// 8; any other gives 1). Every status of the coders goes to Handle_Error.
int32_t fe_EventCoding(int32_t queue, const void *message, FrontEndDB *ctx);
QMX_Status fe_AlarmCoding(const AlarmMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_AlarmCodingManagement(const AlarmMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_AlarmCodOnMobStatus(const AlarmMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_BeDataCodOnShutDownStatus(const BackEndDataMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_BeDataCodOnStartupStatus(const BackEndDataMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_BeDataCodOnPlanStatus(const BackEndDataMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_BeDataCodOnNavStatus(const BackEndDataMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_BeDataCodOnDialogStatus(const BackEndDataMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status fe_BeDataCodOnMobStatus(const BackEndDataMsg *message, FrontEndDB *ctx, int32_t *event);
QMX_Status Display_Dynamic_T_C(FrontEndDB *ctx);
