// What the chart screen uses of the menus and data windows: the over-zoom
// status, EBL and VRM, the AIS targets, the port picking and the time to
// go to the route target.
#pragma once

#include <cstdint>

#include "frontend/fe_context.h"
#include "kernel/nv_position.h"
#include "kernel/qmx_status.h"

QMX_Status mm_SetOverZoomStatus(FrontEndDB *ctx);
// Every EBL and the VRM drawn again on the chart layout window.
QMX_Status en_EBL_DisplayAll(FrontEndDB *ctx);
QMX_Status en_VRM_Enable(FrontEndDB *ctx);
// The AIS targets and the AIS cursor placed on the picture.
QMX_Status AIS_PlaceCursor(FrontEndDB *ctx);
// 1 while an AIS target is followed.
int32_t get_ais_target_exists(void);
// Picks the port under the cursor for the port guide.
QMX_Status fe_SearchingForPort(FrontEndDB *ctx);
// Distance (NM) and time to go (hours, minutes) from `from` to `to`;
// *valid 1 when the time could be computed.
QMX_Status fe_CalcsDistAndTimeToGo(FrontEndDB *ctx, const MeterPos *from, const MeterPos *to, double *distance,
                                   int32_t *hours, int32_t *minutes, int32_t *valid);
