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

QMX_Status mm_TimeRefConfirm(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_TimeRefMove(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_ProcessWlMsgSelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_ProcessWlMsgLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_ProcessWlMsgMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_DistUnitsSelectEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status mm_DistUnitsLeaveEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status mm_DistUnitsMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GeneralSubWinLeaveOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status fe_GeneralSubWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_3DSubWinLeaveOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status fe_3DSubWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_CalibOnOffSelectOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status fe_NavigationSubWinLeaveOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status fe_NavigationSubWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_XTDOnOFFSelectOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status mm_OpenLocalTimeWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_OpenChartListInfo(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_OthersSubWinLeaveOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status fe_OthersSubWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_OthersInputSubWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_WelcomeOnOffSelectOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status mm_OpenListTargetWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_AISActivateOnOFFSelectOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status fe_AISSetCpaOnOFFSelectOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status fe_AISSetTCpaOnOFFSelectOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status fe_AISSubWinLeaveOptEvent(FrontEndDB *ctx) { return BackToPage(ctx); }
QMX_Status fe_AISSubWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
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
