// The port services grid (dialog 30): ENTER on a port icon picked on a
// chart without port-guide companion shows the port's principal services
// as 24 x 24 icons at the bottom of the screen, seven to a row, with the
// sub-services of the selected service listed in a box above its icon.
// The cursor keys move the selection; CLEAR, ENTER or a move that leaves
// the grid returns to the chart. The demo tour walks the same grid.
//
//   if (fe_SetPortServices(ctx) == QMX_SUCCESS) fe_OpenPortServWindow(ctx);
//
// (fe_OpenPortServices, fe_PortServMoveOptEvent and
// fe_ProcessLeavePortServEvent are declared in portguide/krm_status_services.h.)
#pragma once

#include <cstdint>

#include "chart/ports/sx_services.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

inline constexpr int32_t PG_GRID_NODES = 200;
inline constexpr int32_t PG_GRID_SERVICES = 40;  // principal services shown
inline constexpr int32_t PG_GRID_SUBSERVICES = 20;
inline constexpr int32_t PG_GRID_NAME = 38;  // a sub-service name and its terminator
inline constexpr int32_t PG_GRID_COLUMNS = 7;
inline constexpr int32_t PG_GRID_PITCH_X = 25, PG_GRID_PITCH_Y = 33;
inline constexpr QMX_Status PG_NO_SERVICE = 0x1400009Bu;

struct PgServicesGrid {
  ServiceTreeNode tree[PG_GRID_NODES];
  int32_t count;     // principal services (at most 40)
  int32_t selected;  // 0-based
  int32_t kind[PG_GRID_SERVICES], code[PG_GRID_SERVICES];
  int32_t rows;
  int32_t windowY, windowH, areaH;  // the grid window (screen y from the top) and its drawing area
  int32_t subCount;
  char sub[PG_GRID_SUBSERVICES][PG_GRID_NAME];
  int32_t boxX, boxY, boxW, boxH;  // the sub-services box (screen y from the top)
  int32_t gridShown, boxShown;
};
extern PgServicesGrid PgGrid;

// Builds the grid of the picked port; PG_NO_SERVICE without services,
// 0x10010006 without principal service.
QMX_Status fe_SetPortServices(FrontEndDB *ctx);
// The same for a site of the drawing database (the demo tour).
QMX_Status pg_SetSiteServices(FrontEndDB *ctx, int32_t site);
QMX_Status fe_OpenPortServWindow(FrontEndDB *ctx);
// Draws the selected service's icon selected (1) or plain (0).
QMX_Status fe_SelectPortServ(FrontEndDB *ctx, int32_t selected);
// Builds the sub-services box of the selected service; PG_NO_SERVICE
// when it has none (no box).
QMX_Status fe_SetSubPortServices(FrontEndDB *ctx);
// Shows or hides the grid and the box (the demo tour shows them itself).
QMX_Status pg_ShowGrid(int32_t show);
QMX_Status pg_ShowSubServices(int32_t show);
// Grid geometry for a number of services: rows, window height and its y
// from the top of the screen, drawing-area height.
void pg_GridGeometry(int32_t services, int32_t *rows, int32_t *windowY, int32_t *windowH, int32_t *areaH);
// Icon position of service i inside the drawing area (y upward).
void pg_IconPosition(int32_t i, int32_t *x, int32_t *y);
