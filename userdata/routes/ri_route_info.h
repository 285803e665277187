// The route information page: a table of the route's legs (the point each
// leg leads to, leg and total distance, leg and total time at the boat
// speed, fuel used, bearing and position), eight legs a page, with the
// boat speed and fuel-per-hour fields below it. Dialogs: 7 the leg list,
// 8 the position list, 9 the speed field, 10 and 11 the fuel field and its
// unit. Runs in the front-end task.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum { RI_MAX_LEGS = 100, RI_LINES = 8 };

struct RouteInfoTable {
  int32_t legs;  // points - 1
  char names[RI_MAX_LEGS][9];
  DegrPos positions[RI_MAX_LEGS];
  struct {
    double distance;  // from the start, distance unit
    double bearing;   // degrees
  } totals[RI_MAX_LEGS];
  int32_t totalTimes[RI_MAX_LEGS];  // HHMMSS
  double fuel[RI_MAX_LEGS];         // from the start, 0 when not computed
  double legDistances[RI_MAX_LEGS];
  int32_t legTimes[RI_MAX_LEGS];  // HHMMSS, 0 when not computed
  double boatSpeed;               // knots
  double fuelPerHour;
};

extern RouteInfoTable RouteInfo;
extern int32_t InfoPage, SelectEle, RtInfoWinOpen, SpeedFlag, PowerFlag, CapacUnit;

// The table from the route page and the settings. 0x04000012 for a
// distance unit outside 1-4.
QMX_Status fd_SUB_GetRouteInfo(FrontEndDB *ctx, RouteInfoTable *table);
// Pages of the leg list (at least 1).
int32_t ri_PageCount(int32_t legs);

// The texts of one leg row as they are printed.
struct RouteInfoRowText {
  char name[10];
  char leg[16], total[16];
  char legTime[16], totalTime[16];
  char fuel[16];
  char bearing[16];
  char latitude[16], longitude[16];
};
QMX_Status ri_RowTexts(const RouteInfoTable *table, int32_t leg, RouteInfoRowText *out);
// Position texts: degrees "%03.0f", the degree sign, minutes "% 6.3f"
// padded with '0' to 10 characters, then the hemisphere.
QMX_Status fe_FormatLat(char *out, double latitude);
QMX_Status fe_FormatLong(char *out, double longitude);

// ---- The page ----
QMX_Status fe_ShowRouteInfoPage1(FrontEndDB *ctx, int32_t page);
QMX_Status fe_PrintRouteInfoPage1(FrontEndDB *ctx, int32_t page);
QMX_Status fe_RINFO1_SetFocusOnMnuLstItem(int32_t line, int32_t focus);
QMX_Status fe_RINFO1_KeyDownEvent(FrontEndDB *ctx);
QMX_Status fe_rtInfo_SetFocus(FrontEndDB *ctx);
QMX_Status fe_HideRouteInfoPage(FrontEndDB *ctx);
QMX_Status fe_UpdateSpeedFuel(FrontEndDB *ctx);
QMX_Status mm_ShowInputSpeed(FrontEndDB *ctx);
QMX_Status mm_HideInputSpeed(void);
QMX_Status mm_ShowInputPower1(FrontEndDB *ctx);
QMX_Status mm_InputCapacityConfirm(FrontEndDB *ctx);
QMX_Status mm_SetCapacityUnit(FrontEndDB *ctx, int32_t unit);
// Caption looks: 0 plain, 1 focused, 2 editing.
QMX_Status mm_DrawLabel(int32_t field, int32_t look);
