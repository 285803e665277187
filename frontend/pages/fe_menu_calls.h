// What the menus use of the front end beyond its status machines: the
// car-navigation item window above the setup menu (dialog 19), the
// narrowing of the visible chart for windows at the screen edges and the
// bearing-line redraw flag.
//
// The car-navigation program is not fitted on this plotter: RDV_IsPresent
// is always 0 and the item's calls do nothing (fe_car_navigator_absent.cpp).
// The shuttle calls are the chart screen's own (fe_chart_centring.cpp, also
// declared in fe_screen.h).
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// Non-zero when the car-navigation program is installed.
int32_t RDV_IsPresent(void);
// Marks the other navigation program absent (at start); 1 in the flag when
// it is present.
QMX_Status fd_IsRDVPresent(FrontEndDB *ctx);
extern int32_t RDV_IsPresentFlag;
QMX_Status fe_OpenCarNavigMenuItemWin(FrontEndDB *ctx);
QMX_Status fe_SelectOptOnCarNavigMenuItemWin(FrontEndDB *ctx);
QMX_Status fe_MoveOptOnCarNavigMenuItemWin(FrontEndDB *ctx);

// Narrows (or with zeros restores) the visible chart for windows at the
// left and right edges; re-centres the visible part on a pixel.
QMX_Status fe_ShuttleRescaling(FrontEndDB *ctx, int32_t left, int32_t right, int32_t top, int32_t bottom);
QMX_Status fe_ShuttleCentering(FrontEndDB *ctx, int32_t x, int32_t y);
// Asks the bearing lines and range marker to be drawn again.
void fe_EnableEblVrmFlag(void);
