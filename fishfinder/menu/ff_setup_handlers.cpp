// The handlers of the fishfinder's setup windows that are created with
// the setup windows but never opened (dialogs 56-66, 68, 70 and 149), and
// the ping window of the dialog status: a cursor key or ENTER there changes
// nothing, an exit closes the window when it is open and leaves one level
// up, so that repeated exits always reach dialog 0.
#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_status_services.h"
#include "menus/menubar/mm_dialog.h"

QMX_Status ff_CloseColorLnWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_FishFinderSubMenuLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_CloseClutterSensWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_CloseClutterDepthWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_CloseTxsettingsWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_OthersSubMenuLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_AbortSensitivityWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_DepthRangeLimitsWinLeaveOptEvent(FrontEndDB *ctx, int32_t take, int32_t)
{
  return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx);
}
QMX_Status ff_FishFinderWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_ColorLnWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_ColorLineWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SonarFeaturesSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SnrFtrsWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_FishFinderSubMenuSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_TransFeaturesWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_AlarmWindowMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_CalibrationWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_OthersWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_ClutterSensWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_ClutterSenseWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_ClutterDepthWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_ClutterDepthWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_FishSymbWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_TxsettingsWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_TxsetWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_OthersSubMenuSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_OthersInputWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SensitivityWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_UpdateSensitivityWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_DepthRangeLimitsWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_CreateInputWindow(void) { return QMX_SUCCESS; }
// The configuration window it would refresh is never opened here.
QMX_Status ff_UpdateConfigWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_InitFFndSubWindows(int32_t) { return QMX_SUCCESS; }
QMX_Status ff_ShowPingWindow(FrontEndDB *) { return QMX_SUCCESS; }
