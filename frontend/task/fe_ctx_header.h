// The header of the front end's context record: the UI status, the pending
// event and the settings record.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxHeader(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

struct ConstDB;

struct FeCtxHeader {
  int32_t status;  // FrontEndStatus
  int32_t prevStatus;
  uint32_t initTick;
  int32_t event;     // pending MotorEvent, 1 none
  ConstDB *constDB;  // the settings record, page 11
};

[[gnu::const]] FeCtxHeader *fe_CtxHeader(FrontEndDB *ctx);
[[gnu::const]] const FeCtxHeader *fe_CtxHeader(const FrontEndDB *ctx);
