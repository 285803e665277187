// The fishfinder's dialog handlers as the menus' dialog dispatch calls them
// (the record is fe_CtxWindows(ctx)->dialog), whether its page is on screen and what the
// page-selection window uses of its menu.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx_windows.h"

struct FrontEndDB;

// 1 while the fishfinder page is on screen (full or split).
int32_t ff_GetFishFinderView(void);
// 1 while the fishfinder menu's bar is open.
int32_t ff_IsMenuOpen(void);
// The Normal display mode back (alarm 84, "Remember to set the Fish
// Symbol", closed).
QMX_Status ff_SetDefaultDisplayMode(FrontEndDB *ctx);
// The answers to the questions of the Other tab: alarm 81 (start the
// simulation) and alarm 79 (restore the factory settings); confirmed 1 for
// ENT, 0 for another key, -1 when the question timed out.
QMX_Status ff_AnswerSimulationQuestion(FrontEndDB *ctx, int32_t confirmed);
QMX_Status ff_AnswerRestoreQuestion(FrontEndDB *ctx, int32_t confirmed);
// Draws the fishfinder menu's bar with `tab` highlighted (see ff_menu.h).
QMX_Status fe_UpdateFFMenuList(int32_t tab, int32_t highlight, int32_t barFocus);

// Exit handlers.
QMX_Status ff_CloseColorLnWin(FrontEndDB *ctx);
QMX_Status ff_FishFinderSubMenuLeaveEvent(FrontEndDB *ctx);
QMX_Status ff_CloseClutterSensWin(FrontEndDB *ctx);
QMX_Status ff_CloseClutterDepthWin(FrontEndDB *ctx);
QMX_Status ff_CloseTxsettingsWin(FrontEndDB *ctx);
QMX_Status ff_OthersSubMenuLeaveEvent(FrontEndDB *ctx);
QMX_Status ff_AbortUprLwrLimitWin(FrontEndDB *ctx);
QMX_Status ff_AbortSensitivityWin(FrontEndDB *ctx);
QMX_Status ff_CloseVersionInfoWin(FrontEndDB *ctx);
QMX_Status ff_CloseTransDepthPopUp(FrontEndDB *ctx);
QMX_Status ff_CloseShallowAlarmPopUp(FrontEndDB *ctx);
QMX_Status ff_SonarWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status ff_SettingWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status ff_DisplayWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status ff_AlarmWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status ff_OtherWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status ff_SetNoiseLeaveOptEvent(FrontEndDB *ctx);
QMX_Status ff_CloseFFDialogMenu(FrontEndDB *ctx);

// One handler for ENTER (take 1: the value is taken) and exit (take 0).
QMX_Status ff_PingWinLeaveOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_TxPulseWinLeaveOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_SetPingrateWinLeaveOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_SettxpulseWinLeaveOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_SettingModeWinLeaveOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_DepthRangeWinLeaveOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_ColorLineLeaveOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_SetClutterWinLeaveOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_DisplaySubWinLeaveOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_AlarmSubWinSelectOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_SetAlarmValueWinSelectOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_SetTempAlarmWinSelectOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_SetKeelOffsetWinSelectOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_SimulationWinLeaveOptEvent(FrontEndDB *ctx, int32_t take);
QMX_Status ff_SensitivityLeaveOptEvent(FrontEndDB *ctx, int32_t take, int32_t flag);
QMX_Status ff_DepthRangeLimitsWinLeaveOptEvent(FrontEndDB *ctx, int32_t take, int32_t flag);

// ENTER and cursor handlers.
QMX_Status ff_FishFinderWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_ColorLnWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_ColorLineWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_SonarFeaturesSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_SnrFtrsWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_FishFinderSubMenuSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_TransFeaturesWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_AlarmWindowMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_CalibrationWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_OthersWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_ClutterSensWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_ClutterSenseWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_ClutterDepthWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_ClutterDepthWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_FishSymbWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_TxsettingsWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_TxsetWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_OthersSubMenuSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_OthersInputWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_UprLwrLimitWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_UpdateUprLwrLimitWin(FrontEndDB *ctx);
QMX_Status ff_SensitivityWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_UpdateSensitivityWin(FrontEndDB *ctx);
QMX_Status ff_TransDepthPopUpSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_TransDepthPopUpMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_ShallowAlarmPopUpSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_ShallowAlarmPopUpMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_SonarWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_SettingWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_SettingWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_DisplayWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_AlarmWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_OtherWinSelectOptEvent(FrontEndDB *ctx);
QMX_Status ff_OtherWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_PingWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_TxpulseWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_movePing(FrontEndDB *ctx);
QMX_Status ff_Txpulse_Move(FrontEndDB *ctx);
QMX_Status ff_SetngManualWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_moveSenstivity(FrontEndDB *ctx);
QMX_Status ff_SetngDepthWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_SetngNoiseWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_ClutterMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_DepthRangeLimitsWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_DispmodeWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_ChartSpeedWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_DepthCursrWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_FishSymbolMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_FishAlamWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_AlarmSubWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_WaterTypeWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_SetAlarmValueWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_SetTempAlarmWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_SetKeelOffsetWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status ff_SimulationWinMovOptEvent(FrontEndDB *ctx);
QMX_Status ff_FFMenuMoveEvent(FrontEndDB *ctx);

// The fishfinder's setup and dialog windows, created with the setup windows.
QMX_Status ff_CreateInputWindow(void);
// Called by the alarm manager when an alarm closes; success.
QMX_Status ff_UpdateConfigWindow(FrontEndDB *ctx);
QMX_Status ff_CreateFishFinderSubWindow(void);
QMX_Status ff_CreateFFWindows(void);
QMX_Status ff_InitFFWindows(FrontEndDB *ctx);
QMX_Status ff_InitFFndSubWindows(int32_t mode);
