// The windows of the front end's context record: the open dialog, the data
// windows, the split screen, the plan window and the fix bar.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxWindows(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

// The open dialog.
struct FeDialog {
  int32_t id;  // DialogWinId, 0 none
  int32_t subState;
  int32_t moveDir;  // option-move direction
  int32_t mode;     // 1 at start
  int32_t word4;
  int32_t word5;
};

struct FeCtxWindows {
  int32_t returnWinId;
  int32_t navWinId;  // NavWinId, current data window
  FeDialog dialog;
  int32_t splitWinId[2];  // 1 empty
  int32_t planWinId;      // 1 none, 2 plan data, 3 route planning
  int32_t activeHalf;     // 0 or 1
  int32_t dataWinCounters[4];
  int32_t pageOpenLock;    // nonzero: opening a page opens nothing
  double routeEndRange;    // legs from the target to the route's end, NM
  double shipCursorRange;  // range of the ship-to-cursor window, NM
  int32_t fixBarShown;     // 1 while the fix status bar is shown
  int32_t fixBarMessage;   // on the bar: 1 blank, 2 no input, 3 no fix, 4 invalid fix
};

[[gnu::const]] FeCtxWindows *fe_CtxWindows(FrontEndDB *ctx);
[[gnu::const]] const FeCtxWindows *fe_CtxWindows(const FrontEndDB *ctx);
