// The card catalogue: the store, recall and delete dialogs of routes,
// tracks and marks over the card's file lists, with the name window and
// the warnings shown as alarms. Handlers run in the front-end task with
// the front-end context; the dialog record is ctx->dialog.
#pragma once

#include <cstdint>

#include "kernel/qmx_status.h"

struct FrontEndDB;

// Every point of the route with properties and attribute 0.
QMX_Status fd_ResetRouteAttrib(FrontEndDB *ctx);
// The route erased, its attributes reset and drawn again.
QMX_Status fd_SUB_RedrawRouteAfterSave(FrontEndDB *ctx);
