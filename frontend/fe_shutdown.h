// Shutdown and program switch: what the key chain and the
// start call.
#pragma once

#include "frontend/fe_context.h"
#include "frontend/fe_keys.h"

// The shutdown countdown's key handler, first link of the key chain.
QMX_Status wm_SHUTDOWN_KeyProcess(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event);
// Marks the other navigation program absent or present.
QMX_Status fd_IsRDVPresent(FrontEndDB *ctx);
