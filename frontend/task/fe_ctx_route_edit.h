// Route editing and the lists of the front end's context record: the edit
// phases, the spot window and what the last pick found.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxRouteEdit(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

struct FeCtxRouteEdit {
  int32_t portListStep;  // 2 short, 3 long press
  int32_t routeEditState;
  int32_t prevRouteEditState;
  int32_t spotState;        // 1 none, 2-7
  int32_t gotoRequest;      // 29 asks the go-to-waypoint function
  int32_t spotHandle;       // handle of the picked item of kinds 5-12
  int32_t itemUnderCursor;  // 1 when the last pick found an item (an AIS target aside)
  int32_t pickedPort;       // index of the port icon nearest the cursor in drawnPorts
  int32_t pickedPhoto;      // index of the picked photo icon
};

[[gnu::const]] FeCtxRouteEdit *fe_CtxRouteEdit(FrontEndDB *ctx);
[[gnu::const]] const FeCtxRouteEdit *fe_CtxRouteEdit(const FrontEndDB *ctx);
