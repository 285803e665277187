// Opening and closing the display page of the navigation status, the fix
// status bar above the chart and the depth graph page.
//
//   ctx->navWinId = FE_PAGE_TRIP;       // the page wanted
//   fe_OpenCurrentNavWindow(ctx);       // trip, or the next page switched on
//   fe_CloseCurrentNavWindow(ctx);      // back to the chart alone (page 1)
#pragma once

#include <cstdint>

#include "frontend/task/fe_context.h"
#include "gui/gui.h"

// The 3D view has no terrain data for the place.
constexpr QMX_Status FE_NO_TERRAIN = 0x14000191u;
// The 3D view cannot open: its texture memory cannot hold the textures of
// its configuration. The page is closed again.
constexpr QMX_Status FE_NO_3D_VIEW = 0x14000193u;

// Opens `page` (or the page it falls back to when it is switched off) and
// records it as the current page (or as the second data page inside the
// 2D half of a split screen). Nothing while the page-opening lock is set.
// An unknown page: 0x04000012.
QMX_Status fe_OpenNavPage(FrontEndDB *ctx, int32_t page);
// Closes the current page (which 1) or the second data page (which 0).
QMX_Status fe_CloseNavPage(FrontEndDB *ctx, int32_t which);
// Opens ctx->navWinId (or the next page switched on); closes the current
// page, back to the chart alone (page 1).
QMX_Status fe_OpenCurrentNavWindow(FrontEndDB *ctx);
QMX_Status fe_CloseCurrentNavWindow(FrontEndDB *ctx);

// Width of the fix bar for the pages on screen, and the bar refitted.
int32_t fe_FixBarWidth(const FrontEndDB *ctx);
QMX_Status fe_UpdateFixBarWindow(FrontEndDB *ctx);

// The depth graph page: windows created at start, page opened (the chart
// gives up its right 225 pixels) and closed.
QMX_Status fe_InitWinESGraph(void);
QMX_Status fe_OpenWinESGraph(FrontEndDB *ctx);
QMX_Status fe_CloseWinESGraph(FrontEndDB *ctx);
// The water-temperature window of the depth graph page shown or hidden.
QMX_Status fe_ShowWaterTempWindow(const FrontEndDB *ctx, int32_t on);
