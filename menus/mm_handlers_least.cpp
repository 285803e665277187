// Least forms of the menus' handlers not built yet.
#include "menus/mm_handlers.h"

#include "menus/mm_dialog.h"
#include "menus/mm_setup.h"

namespace {

// Back to the value window's page; a dialog without a row of its own goes
// one level up.
QMX_Status BackToPage(FrontEndDB *ctx)
{
  const QMX_Status st = mm_ReturnToSetupPage(ctx);
  return st == MM_NOT_A_PAGE ? mm_LeaveOneLevel(ctx) : st;
}

}  // namespace

QMX_Status mm_RotationModeConfirm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_RotationModeAbort(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_RotationModeMove(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_FilterMove(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_XTDLimitConfirm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_XTDLimitAbort(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_XTDLimitMove(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_LodiChartAbort(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_ChartDetailsSelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_ChartDetailsLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_ChartDetailsMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_ShowChartDetails(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_DisplaySubWinLeaveOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status fe_DisplaySubWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_EnableOrDisableRotationMode(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status mm_OpenChartListInfo(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_OpenListTargetWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_IPAddressConfirm(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_IPaddressMove(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_CloseIpConfigWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_PingWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_PingWinLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_PingWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_ClosePingInfoWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status fe_SelectEventCpaWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SetCpaLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status fe_moveSetCpa(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SelectEventTCpaWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SetTCpaLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status fe_moveSetTCpa(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ListTarSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ListTarLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status fe_moveListTar(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_TargetWinLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
