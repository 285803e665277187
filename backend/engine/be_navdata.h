// The navigation data page (shared page 7): the data of the followed route
// leg and of the followed bearing line, as the navigation engine computes
// them. The engine is its only writer; the engine's data builders, its
// cross-track limit alarm and the output task (RMB, APB) read it.
//
// The accessors never lock: the caller holds page 7's lock around them.
//
//   NavDataBkendDB *nd = (NavDataBkendDB *)QMX_Pages_Table[QMX_PAGE_NAVDATA].data;
//   double xte;
//   Handle_Error(qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_NAVDATA]));
//   ND_GetXte(nd, &xte);
//   Handle_Error(qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_NAVDATA]));
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/tasks/qmx_page.h"
#include "kernel/utilities/ut_double.h"

// A time as hours, minutes and seconds (the time to go; all -1 when it
// cannot be computed).
struct NavTime {
  int32_t hours;
  int8_t minutes;
  int8_t seconds;
};
static_assert(sizeof(NavTime) == 8);

// Follow part: follow data (FD), target data (TD) and navigation data (ND).
struct NavFollowPart {
  uint32_t fdValidity;      // 1 once written
  uint32_t fdActive;        // 1 while a route leg is followed
  int16_t tdWptId;          // sequential index of the target point
  StoredDouble tdLatitude;  // target point, degrees
  StoredDouble tdLongitude;
  StoredDouble tdBod;      // bearing previous point -> target point
  StoredDouble tdRod;      // range previous point -> target point, NM
  StoredDouble ndCmg;      // bearing previous point -> ship
  StoredDouble ndSmg;      // speed along the leg
  StoredDouble ndHts;      // bearing to the target minus COG, 0-360
  StoredDouble ndWcv;      // speed towards the target
  StoredDouble ndBrg;      // bearing ship -> target
  StoredDouble ndRng;      // range ship -> target, NM
  NavTime ndTtg;           // time to go
  StoredDouble ndXte;      // cross-track error, NM
  StoredDouble ndPrxDist;  // distance of the ship's foot point to the target
  uint32_t ndPrxFlag;      // 1 when less than 25 s to go
  uint32_t ndOvsFlag;      // 1 when the ship has passed the target
};

// Manual part (MD): the followed bearing line.
struct NavManualPart {
  uint32_t mdValidity;  // 1 once written
  uint32_t mdActive;    // 1 while a bearing line is followed
  StoredDouble mdBod;   // line bearing
  StoredDouble mdHts;   // line bearing minus COG, 0-360
  StoredDouble mdXte;   // distance from the line, NM
};

struct NavDataBkendDB {
  NavFollowPart follow;
  NavManualPart manual;
};
static_assert(offsetof(NavDataBkendDB, follow.tdWptId) == 8);
static_assert(offsetof(NavDataBkendDB, follow.tdLatitude) == 12);
static_assert(offsetof(NavDataBkendDB, follow.ndCmg) == 44);
static_assert(offsetof(NavDataBkendDB, follow.ndRng) == 84);
static_assert(offsetof(NavDataBkendDB, follow.ndTtg) == 92);
static_assert(offsetof(NavDataBkendDB, follow.ndXte) == 100);
static_assert(offsetof(NavDataBkendDB, follow.ndOvsFlag) == 120);
static_assert(offsetof(NavDataBkendDB, manual) == 124);
static_assert(offsetof(NavDataBkendDB, manual.mdXte) == 148);
static_assert(sizeof(NavDataBkendDB) == 156);
static_assert(sizeof(NavDataBkendDB) <= QMX_NAVDATA_PAGE_SIZE);

// Accessors: page data first; all return 0x80000000.
QMX_Status FD_SetValidity(NavDataBkendDB *page, uint32_t value);
QMX_Status FD_GetValidity(const NavDataBkendDB *page, uint32_t *value);
QMX_Status FD_SetActive(NavDataBkendDB *page, uint32_t value);
QMX_Status FD_GetActive(const NavDataBkendDB *page, uint32_t *value);
QMX_Status TD_SetWptId(NavDataBkendDB *page, int16_t value);
QMX_Status TD_GetWptId(const NavDataBkendDB *page, int16_t *value);
QMX_Status TD_SetLatDeg(NavDataBkendDB *page, double value);
QMX_Status TD_GetLatDeg(const NavDataBkendDB *page, double *value);
QMX_Status TD_SetLonDeg(NavDataBkendDB *page, double value);
QMX_Status TD_GetLonDeg(const NavDataBkendDB *page, double *value);
QMX_Status TD_SetBod(NavDataBkendDB *page, double value);
QMX_Status TD_GetBod(const NavDataBkendDB *page, double *value);
QMX_Status TD_SetRod(NavDataBkendDB *page, double value);
QMX_Status TD_GetRod(const NavDataBkendDB *page, double *value);
QMX_Status ND_SetCmg(NavDataBkendDB *page, double value);
QMX_Status ND_GetCmg(const NavDataBkendDB *page, double *value);
QMX_Status ND_SetSmg(NavDataBkendDB *page, double value);
QMX_Status ND_GetSmg(const NavDataBkendDB *page, double *value);
QMX_Status ND_SetHts(NavDataBkendDB *page, double value);
QMX_Status ND_GetHts(const NavDataBkendDB *page, double *value);
QMX_Status ND_SetWcv(NavDataBkendDB *page, double value);
QMX_Status ND_GetWcv(const NavDataBkendDB *page, double *value);
QMX_Status ND_SetBrg(NavDataBkendDB *page, double value);
QMX_Status ND_GetBrg(const NavDataBkendDB *page, double *value);
QMX_Status ND_SetRng(NavDataBkendDB *page, double value);
QMX_Status ND_GetRng(const NavDataBkendDB *page, double *value);
// Minutes in the low byte of minutesSeconds, seconds in the next byte.
QMX_Status ND_SetTtg(NavDataBkendDB *page, int32_t hours, uint32_t minutesSeconds);
QMX_Status ND_GetTtg(const NavDataBkendDB *page, NavTime *value);
QMX_Status ND_SetXte(NavDataBkendDB *page, double value);
QMX_Status ND_GetXte(const NavDataBkendDB *page, double *value);
QMX_Status ND_SetPrxDist(NavDataBkendDB *page, double value);
QMX_Status ND_GetPrxDist(const NavDataBkendDB *page, double *value);
QMX_Status ND_SetPrxFlag(NavDataBkendDB *page, uint32_t value);
QMX_Status ND_GetPrxFlag(const NavDataBkendDB *page, uint32_t *value);
QMX_Status ND_SetOvsFlag(NavDataBkendDB *page, uint32_t value);
QMX_Status ND_GetOvsFlag(const NavDataBkendDB *page, uint32_t *value);
QMX_Status MD_SetValidity(NavDataBkendDB *page, uint32_t value);
QMX_Status MD_GetValidity(const NavDataBkendDB *page, uint32_t *value);
QMX_Status MD_SetActive(NavDataBkendDB *page, uint32_t value);
QMX_Status MD_GetActive(const NavDataBkendDB *page, uint32_t *value);
QMX_Status MD_SetBod(NavDataBkendDB *page, double value);
QMX_Status MD_GetBod(const NavDataBkendDB *page, double *value);
QMX_Status MD_SetHts(NavDataBkendDB *page, double value);
QMX_Status MD_GetHts(const NavDataBkendDB *page, double *value);
QMX_Status MD_SetXte(NavDataBkendDB *page, double value);
QMX_Status MD_GetXte(const NavDataBkendDB *page, double *value);

// Locks page 7 (a fatal lock status is returned), sets every field but MD
// XTE to 0, unlocks and returns the unlock status.
QMX_Status NDP_Page_Init(QMX_Page *page7);
