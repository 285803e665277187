// Sun and moon events against an independent solar algorithm and the
// moon's place relative to the sun at full and new moon.
#include <gtest/gtest.h>

#include <cmath>

#include "tides/tides.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Sunrise or sunset in minutes after 00:00 UTC of a day, by the fractional
// year method (equation of time and declination series).
double solar_event_minutes(int day_of_year, double lat, double lon, bool rise)
{
  double g = 2 * kPi / 365.0 * (day_of_year - 1);
  double eqtime = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) - 0.014615 * std::cos(2 * g) -
                            0.040849 * std::sin(2 * g));
  double decl = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) - 0.006758 * std::cos(2 * g) +
                0.000907 * std::sin(2 * g) - 0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
  double la = lat * kPi / 180;
  double ha =
      std::acos(std::cos(90.833 * kPi / 180) / (std::cos(la) * std::cos(decl)) - std::tan(la) * std::tan(decl)) * 180 /
      kPi;
  return 720 - 4 * (lon + (rise ? ha : -ha)) - eqtime;
}

TEST(TcSunMoon, ConversionsAndAngles)
{
  EXPECT_DOUBLE_EQ(tc_time_t2julian(0), 2440587.5);
  EXPECT_EQ(tc_julian2time_t(2451545.0), 946728000);
  EXPECT_DOUBLE_EQ(tc_atan_circ(0, 1), kPi / 2);
  EXPECT_DOUBLE_EQ(tc_atan_circ(0, -1), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(tc_atan_circ(-1, 0), kPi);
  EXPECT_DOUBLE_EQ(tc_atan_circ(0, 0), 0.0);
  double jd = 2459000.3;
  int kind = 7;
  EXPECT_EQ(tc_find_next_body_event(&jd, 10, 0, &kind, 0, TC_BODY_SUN), TC_EVENT_SEARCH_FAILED);
  EXPECT_EQ(tc_find_next_body_event(&jd, 10, 0, &kind, 2, TC_BODY_SUN), TC_EVENT_SEARCH_FAILED);
  EXPECT_DOUBLE_EQ(jd, 2459000.3);
}

TEST(TcSunMoon, SunriseAndSunsetAtPlacesAroundTheWorld)
{
  struct Place {
    double lat, lon;
    int64_t day_utc;
    int doy;
  } places[] = {
      {0, 0, 1584748800, 81},             // equator, 21 March 2020
      {51.48, -0.0015, 1592697600, 173},  // Greenwich, 21 June 2020
      {-33.87, 151.21, 1577836800, 1},    // Sydney, 1 January 2020
      {21.31, -157.86, 1607040000, 339},  // Honolulu, 4 December 2020
      {-36.85, 174.76, 1625097600, 182},  // Auckland, 1 July 2021
      {64.15, -21.94, 1640995200, 1},     // Reykjavik, 1 January 2022
  };
  for (const auto &p : places) {
    for (bool rise : {true, false}) {
      double want = p.day_utc + 60 * solar_event_minutes(p.doy, p.lat, p.lon, rise);
      int64_t t = (int64_t)want - 3 * 3600;
      int kind = -1;
      ASSERT_EQ(tc_next_sun_event(&t, p.lat, p.lon, 1, &kind), QMX_SUCCESS);
      EXPECT_EQ(kind, rise ? 1 : 0) << p.lat;
      EXPECT_NEAR((double)t, want, 240.0) << p.lat << " " << rise;
    }
  }
  // At the equator on 21 March the search from midnight finds the rising first.
  int64_t t = 1584748800;
  int kind = -1;
  tc_next_sun_event(&t, 0, 0, 1, &kind);
  EXPECT_EQ(kind, 1);
  EXPECT_NEAR((t - 1584748800) / 3600.0, 6.0, 0.2);
  // The sun above the horizon at the start sets next.
  t = 1584748800 + 12 * 3600;
  tc_next_sun_event(&t, 0, 0, 1, &kind);
  EXPECT_EQ(kind, 0);
  // Midsummer at 78 degrees north: no event within days.
  t = 1592697600;
  tc_next_sun_event(&t, 78.2, 15.6, 1, &kind);
  EXPECT_GT(t - 1592697600, 2 * 86400);
}

TEST(TcSunMoon, FullMoonRisesAtSunsetNewMoonWithTheSun)
{
  // Full moon 2019-01-21 05:16 UTC and new moon 2017-08-21 18:30 UTC, seen
  // from 40 degrees north on the Greenwich meridian.
  struct Case {
    int64_t phase;
    bool full;
  } cases[] = {{1548047760, true}, {1503340200, false}};
  for (const auto &c : cases) {
    int64_t t = c.phase - 18 * 3600, sun = t;
    int moon_kind = -1, sun_kind = -1;
    ASSERT_EQ(tc_next_moon_event(&t, 40, 0, 1, &moon_kind), QMX_SUCCESS);
    // The sun event of the same kind (full: opposite kind) lies close by.
    int want_sun = c.full ? 1 - moon_kind : moon_kind;
    do {
      tc_next_sun_event(&sun, 40, 0, 1, &sun_kind);
    } while (sun_kind != want_sun || sun < t - 6 * 3600);
    EXPECT_NEAR((double)t, (double)sun, 100 * 60.0) << c.full;
    double alt;
    tc_body_altitude(tc_time_t2julian(t), 40, 0, TC_BODY_MOON, &alt);
    EXPECT_NEAR(alt, -0.83, 0.05);
  }
}

}  // namespace
