// Sunrise, sunset, moonrise and moonset through the interface's DDMMYY
// calls at local offsets east and west of UTC, against a table computed
// with an independent ephemeris (tides/tests/data/make_sunmoon_table.py):
// the sun within 2 minutes, the moon within 5; polar day and night give the
// no-event status.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tides/tides.h"

namespace {

struct Row {
  double lat, lon;
  int32_t offset, date;
  int32_t sunrise, sunset, moonrise, moonset;  // HHMMSS local, -1 none that day
};

const Row kRows[] = {
#include "tides/tests/data/sunmoon_reference.inc"
};

int32_t Seconds(int32_t hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }

// Difference of two times of day, the short way round midnight.
int32_t Apart(int32_t a, int32_t b)
{
  int32_t d = std::abs(Seconds(a) - Seconds(b));
  return d > 43200 ? 86400 - d : d;
}

TEST(TcSunMoonReference, RiseAndSetAtLocalOffsets)
{
  for (const Row &r : kRows) {
    SCOPED_TRACE(testing::Message() << r.lat << " " << r.lon << " " << r.date);
    const int32_t offset = ut_timeofstosecs(r.offset);
    int32_t rise = 0, set = 0;
    QMX_Status s = tc_GetSunriseSunset(offset, r.date, r.lat, r.lon, &rise, &set);
    if (r.sunrise < 0 && r.sunset < 0) {
      EXPECT_EQ(s, TC_NO_SUN_EVENT);
    } else {
      ASSERT_EQ(s, TC_OK);
      EXPECT_LE(Apart(rise, r.sunrise), 120) << rise << " " << r.sunrise;
      EXPECT_LE(Apart(set, r.sunset), 120) << set << " " << r.sunset;
    }
    // Beyond the polar circles the moon crosses the horizon so obliquely
    // that a hundredth of a degree is minutes: those rows check the sun.
    if (std::abs(r.lat) > 66.0) continue;
    s = tc_GetMoonriseMoonset(offset, r.date, r.lat, r.lon, &rise, &set);
    QMX_Status want = TC_OK;
    if (r.moonrise < 0 && r.moonset < 0)
      want = TC_MOON_BOTH_OTHER_DAY;
    else if (r.moonrise < 0)
      want = TC_MOONRISE_OTHER_DAY;
    else if (r.moonset < 0)
      want = TC_MOONSET_OTHER_DAY;
    EXPECT_EQ(s, want);
    if (r.moonrise >= 0) {
      EXPECT_LE(Apart(rise, r.moonrise), 300) << rise << " " << r.moonrise;
    }
    if (r.moonset >= 0) {
      EXPECT_LE(Apart(set, r.moonset), 300) << set << " " << r.moonset;
    }
  }
}

}  // namespace
