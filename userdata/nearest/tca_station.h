// The station the tide and current windows show: its qualifier (5 tide,
// 6 current), its site code in the port database and the day shown
// (DDMMYY). Set by whoever picks a station (the chart cursor, the
// go-to-nearest list) before a window opens, and by the windows when the
// day changes. Zero at start; front-end task only, no lock.
//
//   tca_STATION_SetSiteCode(code);
//   tca_STATION_SetSiteQual(5);
#pragma once

#include <cstdint>

struct Station {
  int32_t siteQual;
  int32_t siteCode;
  int32_t date;
};
static_assert(sizeof(Station) == 12);

extern Station TcaStation;

// Store the value given, unchecked.
void tca_STATION_SetSiteQual(int32_t value);
void tca_STATION_SetSiteCode(int32_t value);
void tca_STATION_SetDate(int32_t value);
int32_t tca_STATION_GetSiteQual(void);
int32_t tca_STATION_GetSiteCode(void);
int32_t tca_STATION_GetDate(void);
