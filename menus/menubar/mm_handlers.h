// Dialog handlers of the menus' small windows: chart rotation, filters,
// XTD limit, time reference, welcome message, distance units, chart
// details, the setup value windows' own keys, network address and ping,
// CPA and TCPA limits and the AIS target list. The dialog dispatch calls
// them with the context (the record is fe_CtxWindows(ctx)->dialog).
#pragma once

#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx_windows.h"

struct FrontEndDB;

// Chart rotation mode, filters and XTD limit.
QMX_Status mm_RotationModeConfirm(FrontEndDB *ctx);
QMX_Status mm_RotationModeAbort(FrontEndDB *ctx);
QMX_Status mm_RotationModeMove(FrontEndDB *ctx);
QMX_Status mm_FilterMove(FrontEndDB *ctx);
QMX_Status mm_XTDLimitConfirm(FrontEndDB *ctx);
QMX_Status mm_XTDLimitAbort(FrontEndDB *ctx);
QMX_Status mm_XTDLimitMove(FrontEndDB *ctx);

// Time reference, welcome message and distance units.
QMX_Status mm_TimeRefConfirm(FrontEndDB *ctx);
QMX_Status mm_TimeRefMove(FrontEndDB *ctx);
QMX_Status mm_ProcessWlMsgSelectEvent(FrontEndDB *ctx);
QMX_Status mm_ProcessWlMsgLeaveEvent(FrontEndDB *ctx);
QMX_Status mm_ProcessWlMsgMoveOptEvent(FrontEndDB *ctx);
QMX_Status mm_DistUnitsSelectEvent(FrontEndDB *ctx);
QMX_Status mm_DistUnitsLeaveEvent(FrontEndDB *ctx);
QMX_Status mm_DistUnitsMoveOptEvent(FrontEndDB *ctx);

// Chart details and the load-chart list.
QMX_Status mm_LodiChartAbort(FrontEndDB *ctx);
QMX_Status mm_ChartDetailsSelectEvent(FrontEndDB *ctx);
QMX_Status mm_ChartDetailsLeaveEvent(FrontEndDB *ctx);
QMX_Status mm_ChartDetailsMoveOptEvent(FrontEndDB *ctx);
QMX_Status mm_ShowChartDetails(FrontEndDB *ctx);

// Value windows of the setup pages (their own keys).
QMX_Status fe_DisplaySubWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_DisplaySubWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status mm_EnableOrDisableRotationMode(FrontEndDB *ctx);
QMX_Status fe_GeneralSubWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_GeneralSubWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status fe_3DSubWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_3DSubWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status mm_CalibOnOffSelectOptEvent(FrontEndDB *ctx);
QMX_Status fe_NavigationSubWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_NavigationSubWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status fe_XTDOnOFFSelectOptEvent(FrontEndDB *ctx);
QMX_Status mm_OpenLocalTimeWin(FrontEndDB *ctx);
QMX_Status mm_OpenChartListInfo(FrontEndDB *ctx);
QMX_Status fe_OthersSubWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_OthersSubWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status fe_OthersInputSubWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status fe_WelcomeOnOffSelectOptEvent(FrontEndDB *ctx);
QMX_Status mm_OpenListTargetWin(FrontEndDB *ctx);
QMX_Status fe_AISActivateOnOFFSelectOptEvent(FrontEndDB *ctx);
QMX_Status fe_AISSetCpaOnOFFSelectOptEvent(FrontEndDB *ctx);
QMX_Status fe_AISSetTCpaOnOFFSelectOptEvent(FrontEndDB *ctx);
QMX_Status fe_AISSubWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_AISSubWinMoveOptEvent(FrontEndDB *ctx);

// Network address and ping windows.
QMX_Status mm_IPAddressConfirm(FrontEndDB *ctx);
QMX_Status mm_IPaddressMove(FrontEndDB *ctx);
QMX_Status mm_CloseIpConfigWin(FrontEndDB *ctx);
QMX_Status mm_PingWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status mm_PingWinLeaveEvent(FrontEndDB *ctx);
QMX_Status mm_PingWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status mm_ClosePingInfoWin(FrontEndDB *ctx);

// CPA and TCPA limits, AIS target list.
QMX_Status fe_SelectEventCpaWin(FrontEndDB *ctx);
QMX_Status fe_SetCpaLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_moveSetCpa(FrontEndDB *ctx);
QMX_Status fe_SelectEventTCpaWin(FrontEndDB *ctx);
QMX_Status fe_SetTCpaLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_moveSetTCpa(FrontEndDB *ctx);
QMX_Status fe_ListTarSelectOptEvent(FrontEndDB *ctx);
QMX_Status fe_ListTarLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_moveListTar(FrontEndDB *ctx);
QMX_Status fe_TargetWinLeaveOptEvent(FrontEndDB *ctx);
