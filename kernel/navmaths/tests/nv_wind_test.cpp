#include "kernel/navmaths/nv_wind.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NvWind, ApparentFromTrue)
{
  struct Case {
    double angle, speed, heading, boat;
    double appSpeed, appAngle, appDirection;
  };
  const double s125 = std::sqrt(125.0);
  const Case cases[] = {
      {90, 10, 0, 0, 10, 90, 90},      // boat still: the true wind
      {90.7, 10, 350, 0, 10, 90, 80},  // cut to whole degrees
      {270, 10, 0, 0, 10, -90, 270},   // folded to -90
      {0, 10, 100, 5, 15, 0, 100},     // dead ahead
      {180, 10, 100, 5, 5, 180, 280},  // from astern, faster wind
      {180, 5, 100, 5, 0, 180, 280},   // running with the wind
      {90, 10, 0, 5, s125, 63, 63},    // atan(10 / 5) = 63.4
      {-90, 10, 0, 5, s125, -63, 297},
      {150, 10, 0, 2, std::hypot(5, 2 - 10 * std::cos(M_PI / 6)), 144, 144},
      {-150, 10, 0, 2, std::hypot(5, 2 - 10 * std::cos(M_PI / 6)), -144, 216},
      {1, 10, 0, 10, std::hypot(10 * std::sin(M_PI / 180), 10 + 10 * std::cos(M_PI / 180)), 0,
       0},  // a breath off the bow stays ahead
      {-1, 10, 0, 10, std::hypot(10 * std::sin(M_PI / 180), 10 + 10 * std::cos(M_PI / 180)), 0, 0},
  };
  for (const Case &c : cases) {
    double sp = -1, an = -1, dir = -1;
    EXPECT_EQ(QMX_SUCCESS, nv_CalcAppWind(c.angle, c.speed, c.heading, c.boat, &sp, &an, &dir));
    EXPECT_NEAR(c.appSpeed, sp, 1e-9) << c.angle << " " << c.boat;
    EXPECT_EQ(c.appAngle, an) << c.angle << " " << c.boat;
    EXPECT_EQ(c.appDirection, dir) << c.angle << " " << c.boat;
  }

  // No true wind: the boat's own motion from ahead, heading unchanged.
  double sp, an, dir;
  EXPECT_EQ(QMX_SUCCESS, nv_CalcAppWind(45, 0, 400, 6, &sp, &an, &dir));
  EXPECT_EQ(6, sp);
  EXPECT_EQ(0, an);
  EXPECT_EQ(400, dir);
}

TEST(NvWind, TrueFromApparent)
{
  struct Case {
    double angle, speed, heading, boat;
    QMX_Status want;
    double trueSpeed, trueAngle, trueDirection;
  };
  const Case cases[] = {
      {30, 10, 0, 5, QMX_SUCCESS, 6.1966, 53.79, 53.79},
      {-30, 10, 100, 5, QMX_SUCCESS, 6.1966, -53.79, 46.21},
      {0, 4, 10, 6, QMX_SUCCESS, 2, 180, 190},  // from astern
      {0, 8, 10, 6, QMX_SUCCESS, 2, 0, 10},
      {180, 4, 270, 6, QMX_SUCCESS, 10, 180, 90},
      {-180, 4, 270, 6, QMX_SUCCESS, 10, 180, 90},
      {90, 5, 0, 5, QMX_SUCCESS, std::sqrt(50.0), 135, 135},
      {-90, 5, 0, 5, QMX_SUCCESS, std::sqrt(50.0), -135, 225},
      {330, 10, 0, 5, QMX_SUCCESS, 6.1966, -53.79, 306.21},  // = -30
      // Square across the bow: x = 0 exactly.
      {60, 4, 0, 4 * std::cos(60 / 57.29577951308), QMX_SUCCESS, 4 * std::sin(60 / 57.29577951308), 90, 90},
      // No apparent wind while moving: the true wind is the boat's speed
      // from astern.
      {90, 0, 20, 6, QMX_SUCCESS, 6, 180, 200},
      {1e-7, 5, 0, 5, NV_TRUE_WIND_ZERO, 0, 0, 0},
  };
  for (const Case &c : cases) {
    double sp = -1, an = -1, dir = -1;
    EXPECT_EQ(c.want, nv_CalcTrueWind(c.angle, c.speed, c.heading, c.boat, &sp, &an, &dir))
        << c.angle << " " << c.speed << " " << c.boat;
    EXPECT_NEAR(c.trueSpeed, sp, 1e-4) << c.angle << " " << c.speed;
    EXPECT_NEAR(c.trueAngle, an, 0.01) << c.angle << " " << c.speed;
    EXPECT_NEAR(c.trueDirection, dir, 0.01) << c.angle << " " << c.speed;
  }
}

// Apparent -> true -> apparent comes back (the true angle is cut to whole
// degrees on the way, so within about a degree).
TEST(NvWind, RoundTrip)
{
  for (double boat : {0.5, 5.0, 11.0})
    for (double angle = -175; angle <= 180; angle += 12.5) {
      double ts, ta, td, as, aa, ad;
      ASSERT_EQ(QMX_SUCCESS, nv_CalcTrueWind(angle, 12, 40, boat, &ts, &ta, &td));
      EXPECT_NEAR(nv_RoundTo360(ta + 40), td, 1e-9);
      ASSERT_EQ(QMX_SUCCESS, nv_CalcAppWind(ta, ts, 40, boat, &as, &aa, &ad));
      EXPECT_LE(std::fabs(nv_Coangle(aa - angle)), 2.0) << angle << " " << boat;
      EXPECT_NEAR(12, as, 0.25) << angle << " " << boat;
    }
}

}  // namespace
