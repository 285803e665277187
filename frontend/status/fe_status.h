// UI status state machines: the dispatch of the pending event
// to the machine of the current status.
#pragma once

#include "frontend/task/fe_context.h"

// Window ids the machines test, under their older names (frontend/task/fe_ids.h).
enum : int32_t {
  FE_WIN_WARNING = FE_PAGE_WARNING,
  FE_WIN_3D = FE_PAGE_3D,
  FE_WIN_FISHFINDER = FE_PAGE_FISHFINDER,
  FE_WIN_STANDARD = FE_PAGE_STANDARD,
};

// A usable fix (state 4 or 5).
inline bool fe_HasFix(const FrontEndDB *ctx) { return ctx->fixState == 4 || ctx->fixState == 5; }
// The window is the current data window or in the active split half.
inline bool fe_WindowInFront(const FrontEndDB *ctx, int32_t id)
{
  return ctx->navWinId == id || (ctx->activeHalf >= 0 && ctx->activeHalf < 2 &&
                                 ctx->splitWinId[ctx->activeHalf] == id);
}
// The window is the current data window or in either split half.
inline bool fe_WindowShown(const FrontEndDB *ctx, int32_t id)
{
  return ctx->navWinId == id || ctx->splitWinId[0] == id || ctx->splitWinId[1] == id;
}

// Set when the new-marker dialog is confirmed.
extern int32_t MarkWinOpen;

// The quiet period of the plan status, after which the plotter goes back to
// navigation by itself: the tick at which it started, and the flag word, 1
// while it runs. Keys, cursor moves and most events of the plan status clear
// the flag, so the period starts again with the next new data.
enum : int32_t { PLAN_INFO_TICK = 0, PLAN_INFO_RUNNING = 1 };
extern uint32_t Plan_Info[2];

// Runs the machine of ctx->status on ctx->event (statuses 3, 6 and unknown
// ones leave the event as it is). Its status.
QMX_Status PLMOD_ProcessEvent(FrontEndDB *ctx);

// The automatic return from the plan status to navigation when the
// plan-idle timer ran out (a periodic job of the main loop).
// Nothing done: 0x140000A4.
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
