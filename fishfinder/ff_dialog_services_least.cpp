// Least forms of the fishfinder's dialog handlers (replaced when the
// fishfinder is built).
#include "fishfinder/ff_dialog_services.h"

#include "menus/menubar/mm_dialog.h"

int32_t ff_GetFishFinderView(void) { return 0; }

QMX_Status ff_CloseColorLnWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_FishFinderSubMenuLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_CloseClutterSensWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_CloseClutterDepthWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_CloseTxsettingsWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_OthersSubMenuLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_AbortUprLwrLimitWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_AbortSensitivityWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_CloseVersionInfoWin(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_SonarWinLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_SettingWinLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_DisplayWinLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_AlarmWinLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_OtherWinLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_SetNoiseLeaveOptEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_CloseFFDialogMenu(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status ff_PingWinLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_TxPulseWinLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SetPingrateWinLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SettxpulseWinLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SettingModeWinLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_DepthRangeWinLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_ColorLineLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SetClutterWinLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_DisplaySubWinLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_AlarmSubWinSelectOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SetAlarmValueWinSelectOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SetTempAlarmWinSelectOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SetKeelOffsetWinSelectOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SimulationWinLeaveOptEvent(FrontEndDB *ctx, int32_t take) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_SensitivityLeaveOptEvent(FrontEndDB *ctx, int32_t take, int32_t) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
QMX_Status ff_DepthRangeLimitsWinLeaveOptEvent(FrontEndDB *ctx, int32_t take, int32_t) { return take ? QMX_SUCCESS : mm_LeaveOneLevel(ctx); }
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
QMX_Status ff_UprLwrLimitWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_UpdateUprLwrLimitWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SensitivityWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_UpdateSensitivityWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SonarWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SettingWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SettingWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_DisplayWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_AlarmWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_OtherWinSelectOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_OtherWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_PingWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_TxpulseWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_movePing(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_Txpulse_Move(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SetngManualWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_moveSenstivity(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SetngDepthWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SetngNoiseWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_ClutterMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_DepthRangeLimitsWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_DispmodeWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_ChartSpeedWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_DepthCursrWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_FishSymbolMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_FishAlamWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_AlarmSubWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_WaterTypeWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SetAlarmValueWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SetTempAlarmWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SetKeelOffsetWinMoveOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_SimulationWinMovOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_FFMenuMoveEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_CreateInputWindow(void) { return QMX_SUCCESS; }
QMX_Status ff_CreateFishFinderSubWindow(void) { return QMX_SUCCESS; }
QMX_Status ff_CreateFFWindows(void) { return QMX_SUCCESS; }
QMX_Status ff_InitFFWindows(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_InitFFndSubWindows(int32_t) { return QMX_SUCCESS; }
