/*
 * Table-driven checks of the time-to-go, power-of-two, unit conversion and diesel consumption
 * functions. Where a result comes back through a pointer, the loop first fills the output with a
 * value no row expects, so a function that returns without writing it fails. Rows with a refused
 * input expect zeros, while long-distance rows expect a warning status together with the computed
 * result.
 */
#include "kernel/navmaths/nv_units.h"

#include <gtest/gtest.h>

namespace {

TEST(NvUnits, TimeToGo)
{
  struct Case {
    double distance, speed;
    QMX_Status want;
    int32_t h, m, s;
  };
  // 1 at speed 7 is 8.571 minutes: 8 whole minutes, and the remaining 0.571 gives 34 s. The last
  // row's 1e31 hours cannot fit an int32_t, so the hours stop at INT32_MAX.
  const Case cases[] = {
      {10, 4, QMX_SUCCESS, 2, 30, 0},
      {10, -4, QMX_SUCCESS, 2, 30, 0},  // the speed's size counts
      {1, 7, QMX_SUCCESS, 0, 8, 34},    // 0.142857 h
      {0, 5, QMX_SUCCESS, 0, 0, 0},
      {10, 0.05, NV_SPEED_NEAR_ZERO, 0, 0, 0},
      {10, 0.0999, NV_SPEED_NEAR_ZERO, 0, 0, 0},
      {10, 0.1, QMX_SUCCESS, 100, 0, 0},
      {-1, 5, NV_ERR_DISTANCE, 0, 0, 0},
      {21700, 10, NV_DISTANCE_LONG, 2170, 0, 0},  // computed all the same
      {1e30, 0.1, NV_DISTANCE_LONG, INT32_MAX, 0, 0},
  };
  for (const Case &c : cases) {
    TimeToGoParts t = {-1, 99, 99};
    EXPECT_EQ(c.want, nv_CalcTimeToGo(&c.distance, c.speed, &t)) << c.distance << " at " << c.speed;
    EXPECT_EQ(c.h, t.hours) << c.distance << " at " << c.speed;
    EXPECT_EQ(c.m, t.minutes) << c.distance << " at " << c.speed;
    EXPECT_EQ(c.s, t.seconds) << c.distance << " at " << c.speed;
  }
}

TEST(NvUnits, ExpOfTwo)
{
  struct Case {
    int32_t n, e;
  };
  // The exponent is that of the nearer power, ties going up: 5 is nearer 4 and gives 2, 6 lies
  // midway between 4 and 8 and gives 3. Zero and negative numbers give 0 with success.
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{5, 2}, Case{6, 3}, Case{1024, 10}, Case{0, 0}, Case{-8, 0}}) {
    int32_t e = -1;
    EXPECT_EQ(QMX_SUCCESS, nv_ExpOfTwo(c.n, &e));
    EXPECT_EQ(c.e, e) << c.n;
  }
}

TEST(NvUnits, ConversionsBothWays)
{
  struct Case {
    double (*f)(double, int);
    double factor;
  };
  const Case cases[] = {
      {nv_FeetMeters, 3.280839895},    {nv_FathomsMeters, 0.54701999}, {nv_NMilesKilometers, 1.8522700032},
      {nv_NMilesTMiles, 1.1511900425}, {nv_LitersGallons, 3.78501},
  };
  for (const Case &c : cases) {
    EXPECT_DOUBLE_EQ(2 * c.factor, c.f(2, 0));
    EXPECT_DOUBLE_EQ(2 / c.factor, c.f(2, 1));
    EXPECT_DOUBLE_EQ(2 / c.factor, c.f(2, 7));  // any other direction divides
    EXPECT_DOUBLE_EQ(12.5, c.f(c.f(12.5, 0), 1));
  }
}

TEST(NvUnits, DieselConsumption)
{
  struct Case {
    double distance, speed, rate;
    QMX_Status want;
    double out;
  };
  const Case cases[] = {
      {100, 10, 20, QMX_SUCCESS, 38},   // 38.5 hours-litres rounded down
      {100, -10, 21, QMX_SUCCESS, 40},  // 39.9 rounded
      {0, 10, 20, QMX_SUCCESS, 0},     {-1, 10, 20, NV_ERR_DISTANCE, 0},      {100, 0, 20, NV_SPEED_NEAR_ZERO, 0},
      {100, 10, 0, NV_ERR_RATE, 0},    {30000, 10, 1, NV_DISTANCE_LONG, 570},
  };
  for (const Case &c : cases) {
    double out = -1;
    EXPECT_EQ(c.want, nv_DieselConsumption(c.distance, c.speed, c.rate, &out))
        << c.distance << " " << c.speed << " " << c.rate;
    // Exact comparison works here because the expected results are whole numbers.
    EXPECT_EQ(c.out, out) << c.distance << " " << c.speed << " " << c.rate;
  }
}

}  // namespace
