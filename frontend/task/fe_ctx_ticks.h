// The tick stamps of the front end's context record.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxTicks(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

struct FeCtxTicks {
  uint32_t tick1;  // set at start, step 3
  uint32_t tick2;  // set at start, step 3
  uint32_t tick3;  // set after the key table, step 3
};

[[gnu::const]] FeCtxTicks *fe_CtxTicks(FrontEndDB *ctx);
[[gnu::const]] const FeCtxTicks *fe_CtxTicks(const FrontEndDB *ctx);
