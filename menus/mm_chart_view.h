// What the chart screen uses of the menus and data windows: the over-zoom
// status, EBL and VRM, the port picking and the time to go to the route
// target. The AIS targets on the chart are in mm_ais.h.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx.h"

QMX_Status mm_SetOverZoomStatus(FrontEndDB *ctx);
// Every EBL and the VRM drawn again on the chart layout window.
QMX_Status en_EBL_DisplayAll(FrontEndDB *ctx);
QMX_Status en_VRM_Enable(FrontEndDB *ctx);
// Picks the port under the cursor for the port guide.
QMX_Status fe_SearchingForPort(FrontEndDB *ctx);
// Distance (NM) and time to go (hours, minutes) from `from` to `to`;
// *valid 1 when the time could be computed.
QMX_Status fe_CalcsDistAndTimeToGo(FrontEndDB *ctx, const MeterPos *from, const MeterPos *to, double *distance,
                                   int32_t *hours, int32_t *minutes, int32_t *valid);
