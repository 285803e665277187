// The navigation data of the front end's context record: the last data body
// of each kind, the range, the time and date, and the values taken from the
// bodies (the AIS targets among them).
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxNav(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "backend/engine/be_answer.h"
#include "frontend/task/fe_live_data.h"
#include "frontend/task/fe_ctx.h"

// Navigation data of the last data bodies.
struct FeNavData {
  double range;  // chart range, NM; 0.125 at start
  int32_t rangeSet;
  double xte;  // cross-track error, keeps its sign
  int32_t xteValid;
  int32_t shipUpdate[3];  // the three ship-update flags
  int32_t tripFlag[2];
  int32_t calibWinFlag;
  BackEndDataBody last[BE_KIND_COUNT];  // the last body of each kind
  int32_t lastValid[BE_KIND_COUNT];     // 1 once a body of the kind came
};

struct FeCtxNav {
  FeNavData nav;
  int32_t shipMoved;    // the ship was moved for new data
  double utcDate;       // DDMMYY of the last time data
  double utcTime;       // HHMMSS
  int32_t dateChanged;  // the local date differs from the UTC date
  FeLiveData live;      // the values taken from the data bodies
};

[[gnu::const]] FeCtxNav *fe_CtxNav(FrontEndDB *ctx);
[[gnu::const]] const FeCtxNav *fe_CtxNav(const FrontEndDB *ctx);
