// The simulator's ship model: dead reckoning against independent rhumb-line
// end points, the latitude limits, the calendar, the swings and the wind.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "backend/testmodes/dc_simul.h"
#include "kernel/tasks/qmx.h"

namespace {

// Tests the ship model by calling its functions directly on scenarios and parameters built by the
// small helpers. A call of dc_Get_Latitude or dc_Get_Longitude moves the scenario on by one second
// in place, and tests that need both call latitude first. The time functions also keep state
// between calls, so those tests reset the clock before they count. The swings read the kernel
// clock, which their test sets by hand.
SimLatLon Lat(double v)
{
  // The sign goes into the hemisphere letter and the rest stays positive: -59.999 becomes 59
  // degrees, 59.94 minutes, 'S'.
  return {(int16_t)std::floor(std::fabs(v)), std::fmod(std::fabs(v), 1.0) * 60, v < 0 ? 'S' : 'N'};
}
SimLatLon Lon(double v)
{
  return {(int16_t)std::floor(std::fabs(v)), std::fmod(std::fabs(v), 1.0) * 60, v < 0 ? 'W' : 'E'};
}

SimulationScenario At(double lat, double lon)
{
  SimulationScenario sc = {};
  sc.latitude = Lat(lat);
  sc.longitude = Lon(lon);
  return sc;
}

SimulationParameters Sailing(int heading, double knots)
{
  // Everything not set stays zero, so there is no wind and no swing unless a test adds them.
  SimulationParameters p = {};
  p.heading = (int16_t)heading;
  p.shipSpeed = knots;
  return p;
}

// Difference of two longitudes across the date line.
double LonDiff(double a, double b)
{
  // For -179.9 and 179.9 the plain difference is -359.8; adding 540 gives 180.2, and taking off
  // 180 leaves the true 0.2 degrees.
  double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
  return d;
}

TEST(SimModel, DeadReckoningFollowsTheRhumbLineOverHoursAndAcrossTheDateLine)
{
  std::ifstream in(std::string(PLOTTER_TEST_DATA) + "/rhumb_sphere.txt");
  ASSERT_TRUE(in.good());
  std::string row;
  int rows = 0;
  while (std::getline(in, row)) {
    // Blank lines and lines starting with # carry no case and are not counted.
    if (row.empty() || row[0] == '#') continue;
    std::istringstream f(row);
    double lat0, lon0, knots, lat1, lon1;
    int heading, seconds;
    f >> lat0 >> lon0 >> heading >> knots >> seconds >> lat1 >> lon1;
    SimulationScenario sc = At(lat0, lon0);
    SimulationParameters p = Sailing(heading, knots);
    // One pair of calls per simulated second, so rounding errors add up here as they would on a
    // long run.
    for (int s = 0; s < seconds; ++s) {
      dc_Get_Latitude(&sc, &p);
      dc_Get_Longitude(&sc, &p);
    }
    double lat = dc_LatToDouble(&sc.latitude), lon = dc_LongToDouble(&sc.longitude);
    // Errors in metres on the ground: the one-second steps stay within a
    // metre of the true rhumb line after up to 12 hours (480 nm).
    const double metresPerDegree = 60 * 1852.0;
    double north = (lat - lat1) * metresPerDegree;
    // A degree of longitude shrinks with the cosine of the latitude; at 60 degrees it is half as
    // long as on the equator.
    double east = LonDiff(lon, lon1) * metresPerDegree * std::cos(lat1 * M_PI / 180);
    EXPECT_NEAR(0.0, north, 1.0) << row;
    EXPECT_NEAR(0.0, east, 1.0) << row;
    EXPECT_GE(lon, -180.0) << row;
    EXPECT_LE(lon, 180.0) << row;
    ++rows;
  }
  // Without this count a data file that is empty or cut short would pass unnoticed.
  EXPECT_EQ(48, rows);
}

TEST(SimModel, OneSecondNorthAtHighSpeedMovesTheLatitudeByTheArcPerSecond)
{
  SimulationScenario sc = At(10.0, 20.0);
  SimulationParameters p = Sailing(0, 3600);
  dc_Get_Latitude(&sc, &p);
  dc_Get_Longitude(&sc, &p);
  // At 3600 kn the ship covers one nautical mile a second, which comes to about 0.01664 degrees
  // with these constants. The tolerance is so tight that the model must use the same ones.
  EXPECT_NEAR(10.0 + 3600 * 0.015915494309137825 / 3444.0, dc_LatToDouble(&sc.latitude), 1e-12);
  EXPECT_NEAR(20.0, dc_LongToDouble(&sc.longitude), 1e-12);
  EXPECT_EQ('N', sc.latitude.hemisphere);
}

TEST(SimModel, LatitudeIsHeldAt75NorthAnd60South)
{
  // One step would reach about 75.016, past the limit. The ship must land on exactly 75 0.0, not
  // stay at 74.999.
  SimulationScenario north = At(74.999, 0.0);
  SimulationParameters up = Sailing(0, 3600);
  dc_Get_Latitude(&north, &up);
  EXPECT_EQ(75, north.latitude.degrees);
  EXPECT_EQ(0.0, north.latitude.minutes);
  EXPECT_EQ('N', north.latitude.hemisphere);

  SimulationScenario south = At(-59.999, 0.0);
  SimulationParameters down = Sailing(180, 3600);
  dc_Get_Latitude(&south, &down);
  EXPECT_EQ(60, south.latitude.degrees);
  EXPECT_EQ(0.0, south.latitude.minutes);
  EXPECT_EQ('S', south.latitude.hemisphere);
}

TEST(SimModel, CrossingTheEquatorAndTheDateLineTurnsTheHemispheres)
{
  // Each axis moves about 0.0118 degrees in this second, enough to cross both lines: the longitude
  // passes 180 and comes out near 179.988 W.
  SimulationScenario sc = At(0.0001, 179.9999);
  SimulationParameters p = Sailing(135, 3600);  // south-east, fast
  dc_Get_Latitude(&sc, &p);
  dc_Get_Longitude(&sc, &p);
  EXPECT_EQ('S', sc.latitude.hemisphere);
  EXPECT_EQ('W', sc.longitude.hemisphere);
  EXPECT_EQ(179, sc.longitude.degrees);
}

// Years have two digits: 0 follows 99 and is a leap year, as 2000 was.
struct CalendarCase {
  SimDate date;
  SimDate next;
};

TEST(SimModel, MidnightAdvancesTheDateByTheGregorianCalendar)
{
  const CalendarCase cases[] = {
      {{28, 2, 8}, {29, 2, 8}},  {{29, 2, 8}, {1, 3, 8}},   {{28, 2, 9}, {1, 3, 9}},
      {{28, 2, 0}, {29, 2, 0}},  {{30, 4, 10}, {1, 5, 10}}, {{30, 5, 10}, {31, 5, 10}},
      {{31, 8, 10}, {1, 9, 10}}, {{31, 12, 99}, {1, 1, 0}}, {{31, 12, 8}, {1, 1, 9}},
  };
  for (const CalendarCase &c : cases) {
    SimulationScenario sc = {};
    sc.date = c.date;
    sc.time = {23, 59, 59};
    dc_Reset_Clock();
    dc_Get_UTC_Time(&sc);  // the first call adds nothing
    dc_Get_UTC_Time(&sc);
    // Midnight first appears as hour 24, not 0. The date is advanced while the hour still reads
    // so, and after the conversion below it is 0 in the scenario as well.
    EXPECT_EQ(24, sc.time.hours);
    dc_Get_Date(&sc);
    EXPECT_EQ(c.next.day, sc.date.day) << c.date.day << "-" << c.date.month;
    EXPECT_EQ(c.next.month, sc.date.month) << c.date.day << "-" << c.date.month;
    EXPECT_EQ(c.next.year, sc.date.year) << c.date.day << "-" << c.date.month;
    NmeaTime t = dc_TimeToGPtime(&sc);
    EXPECT_EQ(0u, t.hours);
    EXPECT_EQ(0, sc.time.hours);
  }
}

TEST(SimModel, AMidnightNoSentenceSawGoesOnFromZeroHours)
{
  SimulationScenario sc = {};
  // An hour 24 left standing, with no date or sentence call to clear it, must not count on to
  // 24:00:01.
  sc.time = {24, 0, 0};
  dc_Reset_Clock();
  dc_Get_UTC_Time(&sc);
  dc_Get_UTC_Time(&sc);
  EXPECT_EQ(0, sc.time.hours);
  EXPECT_EQ(0, sc.time.minutes);
  EXPECT_EQ(1, sc.time.seconds);
}

TEST(SimModel, SwingsFollowTheClockAndAZeroPeriodMeansNone)
{
  // The clock runs at 103 ticks a second. At a quarter period the sine is 1, and the amplitude is
  // a percentage: 10 percent of 10.0 gives 11.0.
  qmx_TestClockEnable(103 * 15);  // t = 15 s: a quarter of a 60 s period
  EXPECT_NEAR(11.0, dc_Wave(10.0, {10, 60}), 1e-9);
  // A period of zero cannot be divided by, so the value has to come back unchanged.
  EXPECT_EQ(10.0, dc_Wave(10.0, {10, 0}));
  qmx_TestClockAdvance(103 * 30);  // t = 45 s: three quarters
  EXPECT_NEAR(9.0, dc_Wave(10.0, {10, 60}), 1e-9);
  // Ends the hand-set clock so that it does not carry over into later tests.
  qmx_TestClockDisable();
}

TEST(SimModel, ApparentWindAddsTheShipsOwnWind)
{
  // The expected angle is measured from the bow, not from north. In the last case a north wind on
  // heading 90 blows from 270, and the ship's own 10 kn from ahead pulls it to 315 at the root of
  // 200, about 14.1 kn.
  struct Case {
    double direction, trueSpeed;
    int heading;
    double boat, angle, speed;
  };
  const Case cases[] = {
      {360, 10, 0, 5, 0, 15},                  // head wind: speeds add
      {180, 10, 0, 4, 180, 6},                 // following wind: they subtract
      {90, 10, 0, 0, 90, 10},                  // at rest: the true wind
      {0, 10, 90, 10, 315, std::sqrt(200.0)},  // wind from the port bow
  };
  for (const Case &c : cases) {
    SimulationParameters p = Sailing(c.heading, c.boat);
    p.windDirection = c.direction;
    p.windSpeed = c.trueSpeed;
    double angle, speed;
    dc_Get_WindData(&p, &angle, &speed);
    // Whole degrees.
    EXPECT_NEAR(c.angle, angle, 1.0) << c.direction << " " << c.heading;
    EXPECT_NEAR(c.speed, speed, 1e-6) << c.direction << " " << c.heading;
  }
}

}  // namespace
