// What the status machines and the key coders use of the menus, setup and
// data windows: load-chart list, calibration, data window updates. The
// pop-up, progress and object-information windows over the chart are closed
// and opened by the front end (fe_chart_windows.cpp). The dialog dispatch,
// the menu bar, the setup windows, man overboard and the bearing and range
// tools are in mm_dialog.h, mm_menubar.h, mm_setup.h, mm_mob.h, mm_ebl.h
// and mm_vrm.h.
#pragma once

#include <cstdint>

#include "frontend/keys/fe_keys.h"
#include "kernel/utilities/qmx_status.h"

// A text box has the focus (0 none).
extern int32_t WhichTBox;

QMX_Status fe_OpenProgressWindow(FrontEndDB *ctx);
QMX_Status fe_CloseProgressWindow(FrontEndDB *ctx);
QMX_Status fe_DeActivateSensor(FrontEndDB *ctx);
QMX_Status fe_SUB_ActivateBarometer(FrontEndDB *ctx);
QMX_Status wm_LDCHA_Close(FrontEndDB *ctx);
// The load-chart list hidden and shown again as it was.
QMX_Status wm_LDCHA_Hide(void);
QMX_Status wm_LDCHA_Show(void);
QMX_Status wm_LDCHA_GotoOptEvent(FrontEndDB *ctx);
QMX_Status wm_LDCHA_ProcessLeaveEvent(FrontEndDB *ctx);
QMX_Status fe_UpdatePlanGenericWindow(FrontEndDB *ctx);
QMX_Status AIS_Update(FrontEndDB *ctx);
QMX_Status fe_OpenAISTargetInfo(FrontEndDB *ctx);
QMX_Status fe_LeaveAISTargetInfo(FrontEndDB *ctx);
QMX_Status fd_ResetCalibOnSetupMenu(FrontEndDB *ctx);
QMX_Status mm_CloseCalibWindow(FrontEndDB *ctx);
QMX_Status mm_ExitFromCalibStatus(FrontEndDB *ctx);
QMX_Status mm_FromCalibToPlanStatus(FrontEndDB *ctx);
QMX_Status mm_Initipaddr(FrontEndDB *ctx);
QMX_Status mm_SetCalibrationOn(FrontEndDB *ctx);
QMX_Status fe_DisableItemSelection(FrontEndDB *ctx);
QMX_Status fe_ClosePopUpWindows(FrontEndDB *ctx);
QMX_Status fe_CloseSpotWindow(FrontEndDB *ctx);
QMX_Status fe_CloseEditSpotWindow(FrontEndDB *ctx);
QMX_Status wm_LDCHA_MoveOptEvent(FrontEndDB *ctx, int32_t event);
int32_t wm_LDCHA_InfoIsOpen(FrontEndDB *ctx);
QMX_Status fe_UpdateNavWindows(FrontEndDB *ctx, int32_t trip);
QMX_Status fe_UpdateDataWindow(FrontEndDB *ctx, int32_t window);
QMX_Status fe_RefreshViewRange(FrontEndDB *ctx, int32_t mode);
void mm_UpdateCalibWindow(FrontEndDB *ctx);
QMX_Status mm_XTDLimitSet(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event);
