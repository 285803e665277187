// What the controller's status machines and key coders, and the features'
// status transitions, use of the front end's model: the chart view (zoom
// requests, automatic zoom, rotation, the full-chart display, the dynamic
// tide icons), the manual cursor with its coordinate windows and its return
// to the start position, the ship, the chart's pop-up, progress and details
// windows, the background, welcome and main warning windows, the newest
// selection window and whether the backlight window is open; and two
// refreshes the menus' pages define (the trip data, the satellites window).
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "kernel/utilities/qmx_status.h"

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
