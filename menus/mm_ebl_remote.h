// The bearing line followed on another plotter of the network, as the
// route-sharing file brings it. Least form until the bearing lines are
// built (mm_ebl_remote_least.cpp): the line is only recorded.
#pragma once

#include <cstdint>

#include "kernel/qmx_status.h"

struct FrontEndDB;

struct EblRemote {
  int32_t received;  // 1 once a line was received
  int32_t x, y;      // the sender's ship, Mercator metres
  int32_t bearing;   // whole degrees
};

// Draws and follows the received line.
QMX_Status en_EBL_UpdateRemote(FrontEndDB *ctx, int32_t x, int32_t y, int32_t bearing);
// Bearing of line n in whole degrees (the least form: 0).
int32_t en_EBL_GetBearing(int32_t n);
// The last line received.
EblRemote en_EBL_GetRemote(void);
