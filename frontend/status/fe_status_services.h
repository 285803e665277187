// What the status machines and the key coders use of the other parts of the
// front end: chart screen, cursor and ship, pages and plan windows, 3D view
// and split screen, demo, welcome and warning windows, backlight and
// shutdown windows, modal warnings, the cursor's return to its start
// position, the split screen's half switch and the dynamic tide icons.
#pragma once

#include <cstdint>

#include "frontend/keys/fe_keys.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/status/fe_status.h"
#include "kernel/tasks/qmx_status.h"

QMX_Status fe_ProcessCursorMovEvent(FrontEndDB *ctx);
QMX_Status fe_ProcessZoomRange(FrontEndDB *ctx);
QMX_Status fe_EnableAutoZoom(FrontEndDB *ctx);
QMX_Status fe_DisableAutoZoom(FrontEndDB *ctx);
QMX_Status fe_CreateManualCursor(FrontEndDB *ctx);
QMX_Status fe_RemoveManualCursor(FrontEndDB *ctx);
QMX_Status fe_MoveCursorToStartPosition(FrontEndDB *ctx);
QMX_Status fe_DisableCoordsWindows(FrontEndDB *ctx);
QMX_Status fe_UpdateShipCursor(FrontEndDB *ctx);
QMX_Status fe_CancelShipCursor(FrontEndDB *ctx);
QMX_Status fe_StopChartRotation(FrontEndDB *ctx);
QMX_Status fe_OpenChartLayoutWindow(FrontEndDB *ctx);
// The pop-ups over the chart, the operation-in-progress window and the
// object-information boxes (chartscreen/fe_chart_windows.cpp).
QMX_Status fe_ClosePopUpWindows(FrontEndDB *ctx);
QMX_Status fe_OpenProgressWindow(FrontEndDB *ctx);
QMX_Status fe_CloseProgressWindow(FrontEndDB *ctx);
QMX_Status fe_CloseDetailsWindows(FrontEndDB *ctx);
QMX_Status fe_CalcsTripData(FrontEndDB *ctx);
QMX_Status fe_PrintWelcomeMsg(FrontEndDB *ctx);
QMX_Status fe_OpenBackgroundWindow(FrontEndDB *ctx);
QMX_Status fe_CloseMainWarningWindow(FrontEndDB *ctx);
QMX_Status fe_UpdateSatellitesWindow(FrontEndDB *ctx);
QMX_Status fe_ZoomUpDownRequest(FrontEndDB *ctx, int32_t mode, double range);
int32_t fe_GetRecentSelectionWinID(FrontEndDB *ctx);
QMX_Status fe_JumpToNavStatus(FrontEndDB *ctx, int32_t *reopened);
void fe_SetFullChartDisplay(int32_t word);
void fe_SetDynamicTCIcons(int32_t on);
QMX_Status fe_CloseWelcomeStrings(void);
QMX_Status fe_OpenMainWarningWindow(FrontEndDB *ctx);
int32_t wm_LCDSET_IsOpen(void);
