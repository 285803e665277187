// The station and day the tide and current windows show: one small record
// set by whoever picks a station (cursor picking on the chart, the
// go-to-nearest list) before a window opens, and by the windows when the
// day changes. Front-end task only; no lock.
//
//   tca_STATION_SetSiteQual(5);      // a tide station
//   tca_STATION_SetSiteCode(code);   // its port code
#pragma once

#include <cstdint>

// Site qualifier: 5 tide station, 6 current station.
void tca_STATION_SetSiteQual(int32_t value);
void tca_STATION_SetSiteCode(int32_t value);
// The day shown, DDMMYY.
void tca_STATION_SetDate(int32_t value);
int32_t tca_STATION_GetSiteQual(void);
int32_t tca_STATION_GetSiteCode(void);
int32_t tca_STATION_GetDate(void);
