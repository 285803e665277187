// The input and fix status of the front end's context record, each word with
// its previous value.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxFix(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

struct FeCtxFix {
  int32_t fixState;  // 1 at start; 4, 5 a fix; 6 no fix
  int32_t prevFixState;
  int32_t fixLost;
  int32_t fixRegained;
  int32_t inputStatus;  // position input: 1 not known, 2 present, 3 none
  int32_t prevInputStatus;
  int32_t sourceStatus[4];  // inputs of alarms 0x1001-0x1004 (1, 2, 3)
  int32_t depthStatus, prevDepthStatus;
  int32_t tempStatus, prevTempStatus;
  int32_t windStatus, prevWindStatus;
};

[[gnu::const]] FeCtxFix *fe_CtxFix(FrontEndDB *ctx);
[[gnu::const]] const FeCtxFix *fe_CtxFix(const FrontEndDB *ctx);
