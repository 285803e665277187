// The photo information of the front end's context record.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxPhotos(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

struct FeCtxPhotos {
  void *photoInfo;
  int32_t photoWords[2];
};

[[gnu::const]] FeCtxPhotos *fe_CtxPhotos(FrontEndDB *ctx);
[[gnu::const]] const FeCtxPhotos *fe_CtxPhotos(const FrontEndDB *ctx);
