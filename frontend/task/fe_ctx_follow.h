// Route following in the front end's context record: the follow mode, the
// last navigation alarm and the route fields.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxFollow(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "frontend/task/fe_route_fields.h"

struct FeCtxFollow {
  int32_t followMode;   // 1 no target, 2 leg followed, 3 target held
  int32_t navAlarmId;   // alarm of the last navigation alarm: 13, 14, 15 or 1
  int32_t wpAlarmFlag;  // 1 after a waypoint alarm moved the target
  FeRouteFields route;  // picked and target points, lengths, saved copy
};

[[gnu::const]] FeCtxFollow *fe_CtxFollow(FrontEndDB *ctx);
[[gnu::const]] const FeCtxFollow *fe_CtxFollow(const FrontEndDB *ctx);
