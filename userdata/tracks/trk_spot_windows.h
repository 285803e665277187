// What the cursor picking uses of the track windows: the track-info menu
// for a picked track start and the track-point windows for a picked track
// or automatic-track point.
// (tk_info_menu.cpp, tk_windows.cpp).
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// The track-info menu of the picked track at a screen position, its list
// highlight off; closed again.
QMX_Status fe_ShowTrackInfoSpot(FrontEndDB *ctx, const GrPoint *position);
QMX_Status fe_CloseTrackInfoSpot(void);
// 1 after CLR closed the track-info menu: the track start under the
// cursor is not picked again (its menu does not come back) until the
// cursor has left it.
extern int32_t TkPickHold;
// Width and height of the track-info menu.
void fe_TrackInfoSpotSize(int32_t *w, int32_t *h);
QMX_Status fe_OpenTrackPointInf(FrontEndDB *ctx);
QMX_Status fe_OpenAutoTrackPointInf(FrontEndDB *ctx);
QMX_Status fe_CloseTrackPointInf(void);
