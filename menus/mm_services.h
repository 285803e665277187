// What the front end uses of the menus, setup and data windows.
// Least forms until the menus are built; the pick and the tide and
// current pop-up are in mm_pick.h.
#pragma once

#include <cstdint>

#include "kernel/tasks/qmx_status.h"

struct FrontEndDB;

QMX_Status mm_OverZoomBlinking(FrontEndDB *ctx);
QMX_Status mm_InitIPAddressFields(FrontEndDB *ctx);
QMX_Status wm_SLNXL_InitData(FrontEndDB *ctx);
QMX_Status UpdateListTarWin(FrontEndDB *ctx);
QMX_Status wu_UpdateDistance(double value, uint32_t unit);
QMX_Status fe_SearchingForItems(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status fe_DrawSpotTCIcons(FrontEndDB *ctx, int32_t which);
// State of the followed bearing line: 0 off, 1 suspended, 2 shown.
QMX_Status en_EBL_GetStatus(void);
// Number of wu_UpdateDistance calls and the last value (tests).
uint32_t wu_GetUpdateDistanceCount(void);
double wu_GetLastDistance(void);
