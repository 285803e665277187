// What the front end uses of the menus, setup and data windows; the pick
// and the tide and current pop-up are in mm_pick.h.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

QMX_Status mm_OverZoomBlinking(FrontEndDB *ctx);
QMX_Status mm_InitIPAddressFields(FrontEndDB *ctx);
QMX_Status wm_SLNXL_InitData(FrontEndDB *ctx);
QMX_Status UpdateListTarWin(FrontEndDB *ctx);
QMX_Status fe_SearchingForItems(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status fe_DrawSpotTCIcons(FrontEndDB *ctx, int32_t which);
// State of the followed bearing line: 0 off, 1 suspended, 2 shown.
QMX_Status en_EBL_GetStatus(void);
