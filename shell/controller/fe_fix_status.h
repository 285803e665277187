// The source and fix status: the input and fix status words kept from the
// navigation data (GPS, depth, temperature, wind), the fix transitions with
// the page changes they make, and the tide and current refresh they send
// on DRAWCH.
#pragma once

#include <cstdint>

#include "frontend/task/fe_context.h"

QMX_Status fe_InitInputAndFixStatus(FrontEndDB *ctx);
QMX_Status fe_GpsStatusVarMgm(FrontEndDB *ctx);
QMX_Status fe_DepthStatusVarMgm(FrontEndDB *ctx);
QMX_Status fe_TemperStatusVarMgm(FrontEndDB *ctx);
QMX_Status fe_WindStatusVarMgm(FrontEndDB *ctx);

// The fix transitions and the tide and current refresh they send on DRAWCH.
QMX_Status fe_SUB_NoFixToFixTransition(FrontEndDB *ctx);
QMX_Status fe_SUB_FixToNoFixTransition(FrontEndDB *ctx);
QMX_Status fe_SendTideCurrentRefresh(FrontEndDB *ctx);
// Closes the data page on screen and opens `page` in its place.
QMX_Status fe_SUB_ShowNavPage(FrontEndDB *ctx, int32_t page);
// The page on screen when the fix goes: the satellites page is refreshed;
// ship information, general information and the runway give way to it
// (with the set-date or cross-track-limit dialog they opened).
QMX_Status fe_SUB_NoFixPageChange(FrontEndDB *ctx);
// Date and time of the refresh: the given ones with fix state 4 and a year
// within 02-37, else 010102 and 0.
void fe_SUB_TideRefreshDateTime(int32_t fixState, double date, double time, int32_t *outDate, int32_t *outTime);
