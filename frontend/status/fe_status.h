// What the UI status machines share with the model and the features: the
// window ids they test, the fix and window tests, the new-marker flag and the
// plan status's quiet period. (The machines themselves are the
// controller's: shell/controller/fe_status_machines.h.)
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
  return ctx->navWinId == id || (ctx->activeHalf >= 0 && ctx->activeHalf < 2 && ctx->splitWinId[ctx->activeHalf] == id);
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
