// UI status state machines: the dispatch of the pending event to the machine
// of the current status, and the machines of the statuses (mt_*.cpp).
#pragma once

#include <cstdint>

#include "frontend/status/fe_status.h"
#include "frontend/task/fe_context.h"

// Runs the machine of ctx->status on ctx->event (statuses 3, 6 and unknown
// ones leave the event as it is). Its status.
QMX_Status PLMOD_ProcessEvent(FrontEndDB *ctx);

// The automatic return from the plan status to navigation when the
// plan-idle timer ran out (a periodic job of the main loop).
// Nothing done: FE_NOTHING_TO_DO.
QMX_Status fe_Transfromplan(FrontEndDB *ctx);

// The machines of the statuses, each called with the event: welcome (runs
// the start screen until the entry status), entry, start-up, demo, plan,
// navigation, dialog, man overboard and calibration.
QMX_Status MOTOR_ProcessOnVoidStatus(int32_t event, FrontEndDB *ctx);
QMX_Status MOTOR_ProcessOnEntryStatus(int32_t event, FrontEndDB *ctx);
QMX_Status MOTOR_ProcessOnStartupStatus(int32_t event, FrontEndDB *ctx);
QMX_Status MOTOR_ProcessOnDemoStatus(int32_t event, FrontEndDB *ctx);
QMX_Status MOTOR_ProcessOnPlanStatus(int32_t event, FrontEndDB *ctx);
QMX_Status MOTOR_ProcessOnNavStatus(int32_t event, FrontEndDB *ctx);
QMX_Status MOTOR_ProcessOnDialogStatus(int32_t event, FrontEndDB *ctx);
QMX_Status MOTOR_ProcessOnMobStatus(int32_t event, FrontEndDB *ctx);
QMX_Status MOTOR_ProcessOnCalibStatus(int32_t event, FrontEndDB *ctx);

// The route-edit step and the standard window of the plan status, and the
// leave of the open dialog.
QMX_Status MOTOR_PLAN_RouteEditEvent(FrontEndDB *ctx);
QMX_Status MOTOR_PLAN_StwEvent(FrontEndDB *ctx);
QMX_Status MOTOR_DIALOG_LeaveEvent(FrontEndDB *ctx);

// Copies a file of the tree (board paths) in blocks of 512 bytes: 0, or -1
// when either file cannot be opened or a block cannot be copied.
int32_t MOTOR_filecopy(const char *from, const char *to);

// The over-zoom status kept across a change of view; whether the settings
// and the view want automatic zoom (fe_status_words.cpp).
void fe_KeepOverZoomStatus(FrontEndDB *ctx);
int32_t fe_AutoZoomWanted(FrontEndDB *ctx);
