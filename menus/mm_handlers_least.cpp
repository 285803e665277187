// Least forms of the menus' handlers not built yet.
#include "menus/mm_handlers.h"

#include "menus/mm_dialog.h"

QMX_Status mm_OpenChartListInfo(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_IPAddressConfirm(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_IPaddressMove(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_CloseIpConfigWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_PingWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_PingWinLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status mm_PingWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_ClosePingInfoWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
