// What the status machines and the key coders use of the fishfinder page
// and windows.
#pragma once

#include <cstdint>

#include "frontend/keys/fe_keys.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// The zoom-range key on the page in the Manual range: the depth-limit
// window.
QMX_Status ff_OpenLimitWindow(FrontEndDB *ctx);
QMX_Status ff_OpenMenus(FrontEndDB *ctx);
QMX_Status ff_OpenSensitivityWindow(FrontEndDB *ctx);
QMX_Status ff_ShowPingWindow(FrontEndDB *ctx);

// The data windows and the gain bar refreshed.
QMX_Status ff_UpdateFishFinderView(FrontEndDB *ctx);
// The first-start pop-ups (*opened 1 when the first one opened).
QMX_Status ff_OpenTransDepthPopUp(FrontEndDB *ctx, int32_t *opened);
// A pressed cursor key to the engine's markers; FE_NOT_MINE for any other
// key or a release.
QMX_Status wm_MngKeyboardFFWindow(FrontEndDB *ctx, const FeKeyEvent *key);
// Front-end event 35: the engine's image copied to the screen.
QMX_Status wm_UpdateFFWindow(void);
// The same without clearing the context's event, for a notice taken while
// the chart is drawn: the engine is told the picture was shown.
QMX_Status wm_ShowFFFrame(void);
// The page shown (withDataView 1: with its data windows) or hidden.
QMX_Status wm_OpenFFWindow(FrontEndDB *ctx, int32_t withDataView);
QMX_Status wm_CloseFFWindow(void);
// The stored gain mode (1 manual) and range mode (2 manual).
int32_t fe_FishfinderGain(FrontEndDB *ctx);
int32_t fe_FishfinderRangeMode(FrontEndDB *ctx);
