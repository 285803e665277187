// UI status state machines: the dispatch of the pending event
// to the machine of the current status.
#pragma once

#include "frontend/fe_context.h"

// Runs the machine of ctx->status on ctx->event. Its status.
QMX_Status PLMOD_ProcessEvent(FrontEndDB *ctx);

// The automatic return from the plan status to navigation when the
// plan-idle timer ran out (a periodic job of the main loop).
QMX_Status fe_Transfromplan(FrontEndDB *ctx);
