// The flags of the front end's context record, and the language word of the
// port database.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxFlags(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

struct FeCtxFlags {
  int32_t clrPressed;
  int32_t stdWinMode;  // 1 or 2
  int32_t tideIconsDrawn;
  int32_t tcIconsHidden;  // 1 while the standard window leaves out the dynamic tide and current icons
  int32_t currIconsDrawn;
  int32_t demoFlag;
  int32_t questionPendingRelease;  // 1: the release of the key that raised a question is not its answer
  int32_t key2Pressed;             // CLR pressed while a warning was shown

  // ---- Language
  int32_t languageWord;
};

[[gnu::const]] FeCtxFlags *fe_CtxFlags(FrontEndDB *ctx);
[[gnu::const]] const FeCtxFlags *fe_CtxFlags(const FrontEndDB *ctx);
