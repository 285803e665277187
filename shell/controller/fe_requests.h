// The controller's side of the front end's requests: what a feature or the
// model asks of the controller (frontend/fe_upcalls.h FeRequest) done at once,
// before the caller goes on.
//
//   fe_HandleRequest(ctx, FE_REQ_NAV_PAGE_OPEN, 0);   // as FeUpcalls.request
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// Does `request` with its `arg`; an unknown request does nothing
// (success).
QMX_Status fe_HandleRequest(FrontEndDB *ctx, int32_t request, int32_t arg);
