// What the chart screen uses of the menus and data windows: the over-zoom
// status, EBL and VRM and the port picking. The AIS targets on the chart are in mm_ais.h.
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
