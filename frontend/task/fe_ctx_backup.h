// Backup and card in the front end's context record.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxBackup(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

struct FeCtxBackup {
  uint32_t autoBackupStamp;  // tick of the last automatic settings backup
  int32_t cardInitialised;   // 1 after cfa_Init
};

[[gnu::const]] FeCtxBackup *fe_CtxBackup(FrontEndDB *ctx);
[[gnu::const]] const FeCtxBackup *fe_CtxBackup(const FrontEndDB *ctx);
