// The over-zoom label beside the range window ("OVZ", " Z+" or blank) and
// the over-zoom switch the status machines read.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// The over-zoom switch as the plan and navigation status machines read it
// (1 off, 2 on).
extern int32_t OverZoomStatus;

// Language id the label shows: 172 "OVZ", 28 " Z+", 83 blank.
int32_t mm_OverZoomLabel(void);
QMX_Status mm_OverZoomRefresh(FrontEndDB *ctx);
QMX_Status mm_ChangeOvzLabel(int32_t id);
// Sets the state directly (tests): on flag and next-range flag.
void mm_SetOverZoomFlags(int32_t on, int32_t nextRange);
// 1 when (x, y) lies under the range window.
int32_t Is_CurosrUnderRangeZWin(FrontEndDB *ctx, int32_t x, int32_t y, int32_t chartCoordinates);
