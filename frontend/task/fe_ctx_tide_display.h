// The display state of the dynamic tide and current icons in the front end's
// context record.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxTideDisplay(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

// The display state of the dynamic tide and current icons.
struct FeTideCurrDisplay {
  int32_t tideShown;
  int32_t currShown;
  int32_t words[4];
};

struct FeCtxTideDisplay {
  FeTideCurrDisplay tcDisplay;
};

[[gnu::const]] FeCtxTideDisplay *fe_CtxTideDisplay(FrontEndDB *ctx);
[[gnu::const]] const FeCtxTideDisplay *fe_CtxTideDisplay(const FrontEndDB *ctx);
