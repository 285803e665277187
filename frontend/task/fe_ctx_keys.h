// The key table of the front end's context record.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxKeys(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

// The key table; every word signed 32-bit.
enum { FE_KEY_SLOTS = 23 };
struct FeKeySlot {
  int32_t state;  // 2 up, 1 down
  int32_t pressTick;
  int32_t repeatCount;
};
struct FeKeyTable {
  int32_t keysHeld;              // 0
  FeKeySlot slot[FE_KEY_SLOTS];  // 2, 0, 0 each
  int32_t prevReleasedKey;       // 12
  int32_t lastReleasedKey;       // 12
  int32_t clrWarning;            // 0
  int32_t swallowClr;            // 0
  int32_t swallowPage;           // 0
  int32_t cursorState;           // 2 (1 a cursor key held)
  int32_t lastCursorKey;         // -1
  int32_t newCursorKey;          // 0
  int32_t cursorHoldCount;       // 0
};

struct FeCtxKeys {
  FeKeyTable keys;
};

[[gnu::const]] FeCtxKeys *fe_CtxKeys(FrontEndDB *ctx);
[[gnu::const]] const FeCtxKeys *fe_CtxKeys(const FrontEndDB *ctx);
