// What the status machines and the key coders use of the fishfinder
// windows. Least forms until they are built: no fishfinder window takes a
// key, gain and range mode are 0.
#pragma once

#include <cstdint>

#include "frontend/keys/fe_keys.h"
#include "kernel/tasks/qmx_status.h"

QMX_Status ff_OpenLimitWindow(FrontEndDB *ctx);
QMX_Status ff_OpenMenus(FrontEndDB *ctx);
QMX_Status ff_OpenSensitivityWindow(FrontEndDB *ctx);
QMX_Status ff_ShowPingWindow(FrontEndDB *ctx);
QMX_Status ff_UpdateFishFinderView(FrontEndDB *ctx);
QMX_Status ff_OpenTransDepthPopUp(FrontEndDB *ctx, int32_t *opened);
QMX_Status wm_MngKeyboardFFWindow(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event);
QMX_Status wm_UpdateFFWindow(void);
// The fishfinder page (mode 1: the whole page, 0: beside a data page).
QMX_Status wm_OpenFFWindow(FrontEndDB *ctx, int32_t mode);
QMX_Status wm_CloseFFWindow(FrontEndDB *ctx);
int32_t fe_FishfinderGain(FrontEndDB *ctx);
int32_t fe_FishfinderRangeMode(FrontEndDB *ctx);
