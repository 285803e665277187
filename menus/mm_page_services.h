// What the display pages and the manual steering of the front end use of
// the data pages: their openers and closers. The data windows, the depth
// graph and the bearing line and range marker have their own headers
// (mm_datawin.h, mm_depth_graph.h, mm_ebl.h, mm_vrm.h, mm_ebl_vrm_window.h).
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// Data pages: sailing (20), satellites (23), runway (26), barometer (40);
// navigation (21), trip (22) and ship information (24) are the data
// windows' own. Tide information (25) is the tide windows'
// (tides/windows/wm_general_info.h).
QMX_Status wm_SLCFGWND_Open(FrontEndDB *ctx, int32_t mode);
QMX_Status wm_SLCFGWND_Close(FrontEndDB *ctx);
QMX_Status fe_OpenSatellitesWindow(FrontEndDB *ctx);
QMX_Status fe_CloseSatellitesWindow(FrontEndDB *ctx);
QMX_Status wm_OpenRunway(FrontEndDB *ctx);
QMX_Status wm_CloseRunway(FrontEndDB *ctx);
QMX_Status wm_OpenBarometerWindow(FrontEndDB *ctx);
QMX_Status wm_CloseBarometerWindow(FrontEndDB *ctx);
