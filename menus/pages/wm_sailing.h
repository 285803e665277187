// The sailing page (data page 20): on the right the target waypoint (speed
// and velocity made good, range and time to go, bearing with the steering
// arrow), on the left the wind (true wind, the wind-shift bar against the
// stored reference direction, and the next leg as the built-in boat polar
// says it will be sailed, with its apparent wind).
//
// Runs in the front-end task; the route page is locked around each read of
// route points.
//
//   wm_SLNXL_InitData(ctx);        // once at start: the polar is prepared
//   wm_SLCFGWND_Open(ctx, 1);      // the page opens
//   wm_SLCFGWND_Update(ctx);       // new data
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/navmaths/nv_polar.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// What the next-leg window shows. side: 2 apparent wind on the starboard
// side, 3 on the port side, 1 after reset; angle -1000, speed -1 and
// bearing -1 when not known; status 1 window open, 2 closed.
struct NextLegDataRec {
  int32_t side;
  double appAngle;
  double appSpeed;
  double bearing;
  int32_t status;
};
extern NextLegDataRec NextLegData;

// The boat polar prepared at start (natural spline over the angle of each
// wind-speed curve).
extern PolarTable SailPolarTable;

// The wind-shift bar: lengths now (left, right) and as drawn, pixels 0-45.
extern int32_t DabValue[4];

// How a leg is sailed with a true wind: the angles of best velocity made
// good up and down wind, the angle sailed (true wind angle, 0-360, the
// side already applied), the heading, the boat speed and the apparent wind.
struct NextLegPrediction {
  double bestUp, bestDown;
  double sailAngle;
  double heading;
  double boatSpeed;
  double appSpeed, appAngle;
};
QMX_Status wm_SLNXL_Predict(const PolarTable *polar, double windDirection, double windSpeed, double legBearing,
                            NextLegPrediction *out);
// The shift of the true wind direction against the reference (-1: none,
// the wind itself is taken), in (-180, 180].
double wm_SLDAB_Deviation(double windDirection, int32_t reference);

QMX_Status wm_SLNXL_InitData(FrontEndDB *frontEnd);
void wm_SLNXL_ResetData(void);
void fe_SetNextLegStatus(int32_t status);
int32_t fe_IsOpenNextLeg(void);
void wm_SetRecreateNextLegWinFlag(int32_t flag);

QMX_Status wm_SLCFGWND_Create(void);
QMX_Status wm_SLCFGWND_Open(FrontEndDB *frontEnd, int32_t flag);
QMX_Status wm_SLCFGWND_Close(FrontEndDB *frontEnd);
QMX_Status wm_SLCFGWND_Update(FrontEndDB *frontEnd);
QMX_Status wm_OpenWindWindows(FrontEndDB *frontEnd);
QMX_Status wm_CloseWindWindows(void);
int32_t wm_SLWIND_IsOpen(void);
QMX_Status wm_SLTWD_Update(FrontEndDB *frontEnd);
QMX_Status wm_SLDAB_Open(void);
QMX_Status wm_SLDAB_Close(void);
QMX_Status wm_SLDAB_Update(FrontEndDB *frontEnd);
QMX_Status fe_UpdateNextLegWindow(FrontEndDB *frontEnd);
QMX_Status wm_SLBRG_Update(FrontEndDB *frontEnd, int32_t force);
QMX_Status wm_SLVMGSOG_Update(FrontEndDB *frontEnd);
// The VMG/SOG window (the fishfinder page shows it too).
struct MmDataWin;
extern MmDataWin VmgSogSailingWD;
