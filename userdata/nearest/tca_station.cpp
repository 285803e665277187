// The station record the tide windows show, set by the pick and goto nearest.
#include "userdata/nearest/tca_station.h"

Station TcaStation;

void tca_STATION_SetSiteQual(int32_t value) { TcaStation.siteQual = value; }
void tca_STATION_SetSiteCode(int32_t value) { TcaStation.siteCode = value; }
void tca_STATION_SetDate(int32_t value) { TcaStation.date = value; }
int32_t tca_STATION_GetSiteQual(void) { return TcaStation.siteQual; }
int32_t tca_STATION_GetSiteCode(void) { return TcaStation.siteCode; }
int32_t tca_STATION_GetDate(void) { return TcaStation.date; }
