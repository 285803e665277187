// The port database in the front end's context record: its drawing and
// search contexts and what the card's databases hold.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxPortDb(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "chart/ports/sx_context.h"
#include "frontend/task/fe_ctx.h"

struct FeCtxPortDb {
  SerrindexContext sxDraw;    // drawing context
  SerrindexContext sxSearch;  // search context
  int32_t serrindexChart;     // chart of the port-database context, -1 none
  int32_t portDbPresent;      // 1 no, 2 yes
  int32_t tcDbPresent;        // 1, 2
  int32_t portsWithFlags;     // 1, 2
  int32_t portsWithItems;     // 1, 2
  int32_t maxSiteRange[2];    // a double across both words: read with fe_GetMaxSiteRange
};

[[gnu::const]] FeCtxPortDb *fe_CtxPortDb(FrontEndDB *ctx);
[[gnu::const]] const FeCtxPortDb *fe_CtxPortDb(const FrontEndDB *ctx);
