// The anchor watch in the front end's context record.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxAnchor(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

struct FeCtxAnchor {
  uint8_t anchorRadius;  // 0, 15, 30 or 50 m
  int32_t anchorX, anchorY;
  int32_t anchorState;
  int32_t anchorAlarmTag[2];
  double anchorLatitude, anchorLongitude;  // where the boat was anchored
  int32_t anchorAlarmRaised;               // 1 once alarm 60 was raised for it
};

[[gnu::const]] FeCtxAnchor *fe_CtxAnchor(FrontEndDB *ctx);
[[gnu::const]] const FeCtxAnchor *fe_CtxAnchor(const FrontEndDB *ctx);
