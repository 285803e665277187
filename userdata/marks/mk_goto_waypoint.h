// The go-to-waypoint dialog (dialog 29): its state and the calls the
// front end makes besides the dialog dispatch.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// Ticks without a key after which the dialog leaves by itself.
constexpr uint32_t FD_GOTO_WP_TIMEOUT = 721;

struct GotoWpState {
  int32_t open;
  int32_t chosen;       // route point steered to, 1 .. count - 1
  uint32_t lastKey;     // clock of the last key
  uint32_t spent;       // ticks without a key
  uint32_t timeOut;     // 0: none
  int32_t savedTarget;  // route target before the dialog, -1 none
  int32_t savedFollow;  // follow state before the dialog
  int32_t savedPage;    // display page closed for the dialog, 1 none
};
const GotoWpState *fd_GotoWpGetState(void);

// Leaves the dialog on the loss of the fix.
QMX_Status fd_GotoManageNoFix(FrontEndDB *ctx);
// The distance and time to go of the chosen point.
QMX_Status fe_UpdateGotoWptWindow(FrontEndDB *ctx);
