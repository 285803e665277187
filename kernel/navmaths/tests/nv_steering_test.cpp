#include "kernel/navmaths/nv_steering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double NM = 1852.2700032;  // metres per nautical mile here

TEST(NvSteering, AgainstALeg)
{
  // Leg northward from (0, 0) to (0, 18522); a second one eastward over the
  // date line from x 20000000 to x -20000000 (76600 m long).
  struct Case {
    int32_t sx, sy, ex, ey, px, py;
    double scale, xte, toGo;
    int32_t passed;
  };
  const Case cases[] = {
      {0, 0, 0, 18522, 1852, 9261, 1, -1852 / NM, 9261 / NM, 0},  // right
      {0, 0, 0, 18522, -1852, 9261, 1, 1852 / NM, 9261 / NM, 0},  // left
      {0, 0, 0, 18522, 0, 20000, 1, 0, 1478 / NM, 1},             // passed
      {0, 0, 0, 18522, 0, -1000, 1, 0, 19522 / NM, 0},            // behind
      {0, 0, 0, 18522, 0, 0, 1, 0, 18522 / NM, 0},                // at start
      {0, 0, 0, 18522, 0, 18522, 1, 0, 0, 0},                     // at end
      {0, 0, 0, 18522, 1852, 9261, 0.5, -926 / NM, 4630.5 / NM, 0},
      {20000000, 0, -20000000, 0, -20000000 + 1000, -500, 1, -500 / NM, 1000 / NM, 1},
      {20000000, 0, -20000000, 0, 20030000, 700, 1, 700 / NM, (76600 - 30000) / NM, 0},
      {0, 0, 18522, 0, 9000, 0, 1, 0, 9522 / NM, 0},  // ratio taken on x
  };
  for (const Case &c : cases) {
    double xte = 99, toGo = 99;
    int32_t passed = 99;
    ASSERT_EQ(QMX_SUCCESS, nv_CalcSteeringData(c.sx, c.sy, c.ex, c.ey, c.px, c.py, c.scale, &xte, &toGo, &passed))
        << c.px << " " << c.py;
    EXPECT_NEAR(c.xte, xte, 1e-9) << c.px << " " << c.py;
    EXPECT_NEAR(c.toGo, toGo, 1e-9) << c.px << " " << c.py;
    EXPECT_EQ(c.passed, passed) << c.px << " " << c.py;
  }
  EXPECT_NEAR(-0.99985, -1852 / NM, 1e-5);  // the figures of the example

  // Outputs not asked for are not written.
  double toGo = 0;
  EXPECT_EQ(QMX_SUCCESS, nv_CalcSteeringData(0, 0, 0, 18522, 10, 10, 1, nullptr, &toGo, nullptr));
  EXPECT_GT(toGo, 9);
}

TEST(NvSteering, RefusesBadPointsAndEmptyLegs)
{
  struct Case {
    int32_t sx, sy, ex, ey, px, py;
    QMX_Status want;
  };
  const Case cases[] = {
      {0, NV_MERC_Y_MAX + 1, 0, 0, 5, 5, NV_ERR_LATITUDE},
      {0, 0, 0, 0, 5, -NV_MERC_Y_MAX - 1, NV_ERR_LATITUDE},
      {0, 0, NV_MERC_X_MAX + 1, 0, 5, 5, NV_ERR_LONGITUDE},
      {7, 7, 7, 7, 5, 5, NV_ERR_ZERO_LEG},
      {NV_MERC_X_MAX, 0, -NV_MERC_X_MAX, 0, 5, 5, NV_ERR_ZERO_LEG},  // one point
      {NV_MERC_X_MAX, 0, -NV_MERC_X_MAX + 10, 0, 5, 5, QMX_SUCCESS},
  };
  for (const Case &c : cases) {
    double xte, toGo;
    int32_t passed;
    EXPECT_EQ(c.want, nv_CalcSteeringData(c.sx, c.sy, c.ex, c.ey, c.px, c.py, 1, &xte, &toGo, &passed))
        << c.sx << " " << c.sy << " " << c.ex;
    if (c.want == QMX_SUCCESS) {
      EXPECT_TRUE(std::isfinite(xte));
      EXPECT_TRUE(std::isfinite(toGo));
    }
  }
}

TEST(NvSteering, ComponentsOfSpeedOverGround)
{
  struct Case {
    double d1, d2, cog, sog;
    QMX_Status want;
    double c1, c2;
  };
  const Case cases[] = {
      {0, 90, 45, 10, QMX_SUCCESS, 10 * std::sqrt(0.5), 10 * std::sqrt(0.5)},
      {0, 90, 0, 10, QMX_SUCCESS, 0, 10},
      {-350, 350, 90, 4, QMX_SUCCESS, 4 * std::cos(-260 * M_PI / 180), 4 * std::cos(440 * M_PI / 180)},
      {0, 90, 45, 0, NV_SPEED_NEAR_ZERO, 0, 0},
      {0, 90, 45, -1, NV_ERR_SPEED, 99, 99},
      {360, 0, 0, 1, NV_ERR_ANGLE, 99, 99},
      {0, -360, 0, 1, NV_ERR_ANGLE, 99, 99},
      {0, 0, 400, 1, NV_ERR_ANGLE, 99, 99},
  };
  for (const Case &c : cases) {
    double c1 = 99, c2 = 99;
    EXPECT_EQ(c.want, nv_GetComponentsOfSOG(c.d1, c.d2, c.cog, c.sog, &c1, &c2)) << c.d1 << " " << c.d2 << " " << c.cog;
    EXPECT_NEAR(c.c1, c1, 1e-9);
    EXPECT_NEAR(c.c2, c2, 1e-9);
  }
  double c2 = 0;
  EXPECT_EQ(QMX_SUCCESS, nv_GetComponentsOfSOG(0, 90, 0, 10, nullptr, &c2));
  EXPECT_NEAR(10, c2, 1e-12);
}

}  // namespace
