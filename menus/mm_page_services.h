// What the display pages and the manual steering of the front end use of
// the data windows and of the bearing line and range marker: the openers
// and closers of the data pages, the depth graph's record and drawing, and
// the EBL/VRM operations. Least forms until those windows are built
// (mm_page_services_least.cpp): the pages open and close without drawing,
// there is never a bearing line or a range marker (0x140000A4).
#pragma once

#include <cstdint>

#include "kernel/qmx_status.h"
#include "menus/mm_datawin.h"  // navigation, trip and ship-information pages

struct FrontEndDB;

// Data pages: sailing (20), satellites (23), tide information (25), runway
// (26), barometer (40); navigation (21), trip (22) and ship information
// (24) are the data windows' own.
QMX_Status wm_SLCFGWND_Open(FrontEndDB *ctx, int32_t mode);
QMX_Status wm_SLCFGWND_Close(FrontEndDB *ctx);
QMX_Status fe_OpenSatellitesWindow(FrontEndDB *ctx);
QMX_Status fe_CloseSatellitesWindow(FrontEndDB *ctx);
QMX_Status wm_OpenGeneralInfo(FrontEndDB *ctx);
QMX_Status wm_CloseGeneralInfo(FrontEndDB *ctx);
QMX_Status wm_OpenRunway(FrontEndDB *ctx);
QMX_Status wm_CloseRunway(FrontEndDB *ctx);
QMX_Status wm_OpenBarometerWindow(FrontEndDB *ctx);
QMX_Status wm_CloseBarometerWindow(FrontEndDB *ctx);

// The echo-sounder graph: its record (first word: clock of the page
// opening), reset, and drawing with the last depth and the temperature.
extern uint32_t ESWin_Info[4];
QMX_Status fe_InitESGraph(uint32_t *record);
QMX_Status fe_UpdateWinESGraph(FrontEndDB *ctx, int32_t value);

// Bearing line (EBL) and range marker (VRM).
QMX_Status en_VRM_Clear(FrontEndDB *ctx);
QMX_Status en_EBL_ClearLine(FrontEndDB *ctx);
QMX_Status en_VRM_AddWpt(FrontEndDB *ctx);
QMX_Status en_EBL_Confirm(FrontEndDB *ctx);
QMX_Status en_VRM_Change(FrontEndDB *ctx, int32_t step);
QMX_Status en_EBL_Start(FrontEndDB *ctx, int32_t degrees);
QMX_Status en_EBL_Stop(FrontEndDB *ctx);
QMX_Status en_VRM_Start(FrontEndDB *ctx);
// State of bearing line n: 0 off, 1 suspended, 2 shown.
int32_t en_EBL_StatusOf(int32_t n);
// The EBL/VRM window: bearing and range shown for the current page, or
// closed.
QMX_Status en_BODWIN_Update(FrontEndDB *ctx, int32_t event);
QMX_Status en_RNGWIN_Update(FrontEndDB *ctx, int32_t event);
QMX_Status en_BODWIN_Close(void);
QMX_Status en_RNGWIN_Close(void);
