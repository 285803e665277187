// The satellite lists of the front end's context record: the work list and
// the list shown.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxSatellites(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

// A satellite list.
enum { FE_SAT_ENTRIES = 24 };
struct FeSatelliteList {
  int32_t count;
  int32_t second;
  int32_t entry[FE_SAT_ENTRIES][5];
};

struct FeCtxSatellites {
  FeSatelliteList satellites[2];
};

[[gnu::const]] FeCtxSatellites *fe_CtxSatellites(FrontEndDB *ctx);
[[gnu::const]] const FeCtxSatellites *fe_CtxSatellites(const FrontEndDB *ctx);
