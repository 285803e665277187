// The redraw requests of the front end's context record.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxRedraw(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

struct FeCtxRedraw {
  int32_t boundaryRedraw;  // 1 asks a boundary redraw
  int32_t chartBoundary;   // 1 off, 2 on (3 user item 12)
  uint8_t redrawRequest;   // bits valued 1, 2, 4, 8, 16
  int32_t viewChoiceRequest;
  int32_t routeOperation;
};

[[gnu::const]] FeCtxRedraw *fe_CtxRedraw(FrontEndDB *ctx);
[[gnu::const]] const FeCtxRedraw *fe_CtxRedraw(const FrontEndDB *ctx);
