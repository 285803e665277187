// Man overboard: the ship's position kept at the moment of the MOB key,
// the MOB status (10) with its window at the right of the chart (position,
// range and bearing from the ship, time since the event) and the MOB
// symbol on the chart. Front-end task only.
//
//   fe_JumpToMobStatus(ctx);    // from plan, navigation, a dialog or calibration
//   fe_UpdateMobWindows(ctx);   // on new data
//   fe_LeaveFromMobStatus(ctx); // back to plan or navigation
#pragma once

#include <cstdint>

#include "gui/toolkit/wtk_core.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum : int32_t { MOB_NAV_WINDOW = 36, MOB_MARGIN = 126 };

// The moment of the MOB key: UTC date DDMMYY and time HHMMSS (the count of
// the elapsed time restarts from here every hour).
extern double MobDate, MobTime;
// 1 while the MOB symbol is on the chart layout.
extern int32_t MobShapePresent;

QMX_Status fe_JumpToMobStatus(FrontEndDB *ctx);
QMX_Status fe_UpdateMobWindows(FrontEndDB *ctx);
QMX_Status fe_LeaveFromMobStatus(FrontEndDB *ctx);
QMX_Status fe_NoFixTransInMobStatus(FrontEndDB *ctx);
QMX_Status fe_FixTransInMobStatus(FrontEndDB *ctx);
QMX_Status fe_OpenMobStatusWin(int32_t open);
QMX_Status fe_PlaceMobShape(FrontEndDB *ctx);
QMX_Status fe_CancelMobShape(FrontEndDB *ctx);
QMX_Status fe_DrawMobShape(FrontEndDB *ctx);

// Seconds from (date0, time0) to (date1, time1), both UTC DDMMYY and
// HHMMSS; false when either does not convert.
bool fe_MobElapsedSeconds(double date0, double time0, double date1, double time1, int64_t *seconds);
