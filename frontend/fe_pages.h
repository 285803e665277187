// Display pages and the page selection, 3D page and split
// screen: what the start, the settings defaults and the
// backup request call.
#pragma once

#include <cstdint>

#include "frontend/fe_context.h"

// Builds the list of display pages for the fishfinder and chart situation.
QMX_Status fe_InitSelectionInfo(FrontEndDB *ctx);
// Resets the recent-selection block of the settings record (0x4AC) and
// stores the current fishfinder and premium-chart states.
QMX_Status fe_InitRecentSelectionInfo(ConstDB *db);
// Lets the 3D view redraw a changed route. Its status.
QMX_Status wm_MngRouteChange3DWindow(FrontEndDB *ctx, int32_t a);

// The page on screen (the warning window is page 31, the chart page 1) and
// the page shown before it.
void fe_SetCurrentPage(FrontEndDB *ctx, int32_t page);
int32_t fe_GetCurrentPage(const FrontEndDB *ctx);
void fe_SetPreviousPage(FrontEndDB *ctx, int32_t page);
int32_t fe_GetPreviousPage(const FrontEndDB *ctx);
