// The station record of the tide windows, stored unchecked (zero at start).
#include "tides/tca_station.h"

namespace {
struct {
  int32_t siteQual, siteCode, date;
} Station;
}  // namespace

void tca_STATION_SetSiteQual(int32_t value) { Station.siteQual = value; }
void tca_STATION_SetSiteCode(int32_t value) { Station.siteCode = value; }
void tca_STATION_SetDate(int32_t value) { Station.date = value; }
int32_t tca_STATION_GetSiteQual(void) { return Station.siteQual; }
int32_t tca_STATION_GetSiteCode(void) { return Station.siteCode; }
int32_t tca_STATION_GetDate(void) { return Station.date; }
