// What the display pages and the manual steering of the front end use of
// the data windows and of the bearing line and range marker: the openers
// and closers of the data pages, the depth graph's record and drawing, and
// the EBL/VRM operations.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "menus/datawindows/mm_datawin.h"  // navigation, trip and ship-information pages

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

// The echo-sounder graph.
#include "menus/datawindows/mm_depth_graph.h"

// Bearing line (EBL), range marker (VRM) and their window.
#include "menus/eblvrm/mm_ebl.h"
#include "menus/eblvrm/mm_ebl_vrm_window.h"
#include "menus/eblvrm/mm_vrm.h"
