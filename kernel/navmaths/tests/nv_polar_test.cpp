#include "kernel/navmaths/nv_polar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// ---- Spline ----------------------------------------------------------------------

TEST(NvSpline, ThreePointsByHand)
{
  // Natural spline through (0,0), (1,1), (2,0): on [0,1] it is
  // x - (x^3 - x) / 2, so 0.6875 at 0.5; the middle second derivative is -3.
  const double x[] = {0, 1, 2}, y[] = {0, 1, 0};
  double y2[3];
  ASSERT_EQ(QMX_SUCCESS, nv_SplineInit(x, y, y2, 3));
  EXPECT_DOUBLE_EQ(0, y2[0]);
  EXPECT_DOUBLE_EQ(-3, y2[1]);
  EXPECT_DOUBLE_EQ(0, y2[2]);
  double v;
  ASSERT_EQ(QMX_SUCCESS, nv_SplineInterpolation(x, y, y2, 3, 0.5, &v));
  EXPECT_DOUBLE_EQ(0.6875, v);
  ASSERT_EQ(QMX_SUCCESS, nv_SplineInterpolation(x, y, y2, 3, 1.5, &v));
  EXPECT_DOUBLE_EQ(0.6875, v);
}

TEST(NvSpline, FollowsASmoothCurveAndExtrapolatesLines)
{
  double x[40], y[40], y2[40];
  for (int i = 0; i < 40; ++i) {  // uneven spacing
    x[i] = i * 0.1 + 0.002 * i * i;
    y[i] = std::sin(x[i]);
  }
  ASSERT_EQ(QMX_SUCCESS, nv_SplineInit(x, y, y2, 40));
  for (int i = 0; i < 39; ++i) {
    double at = (x[i] + x[i + 1]) / 2, v;
    ASSERT_EQ(QMX_SUCCESS, nv_SplineInterpolation(x, y, y2, 40, at, &v));
    double tol = (i < 3 || i > 35) ? 2e-3 : 1e-4;  // natural ends
    EXPECT_NEAR(std::sin(at), v, tol) << at;
    ASSERT_EQ(QMX_SUCCESS, nv_SplineInterpolation(x, y, y2, 40, x[i], &v));
    EXPECT_NEAR(y[i], v, 1e-12);  // through every point
  }

  const double lx[] = {1, 2, 4, 7}, ly[] = {3, 5, 9, 15};  // y = 2x + 1
  double l2[4], v;
  ASSERT_EQ(QMX_SUCCESS, nv_SplineInit(lx, ly, l2, 4));
  for (double at : {-3.0, 1.5, 5.0, 10.0}) {
    ASSERT_EQ(QMX_SUCCESS, nv_SplineInterpolation(lx, ly, l2, 4, at, &v));
    EXPECT_NEAR(2 * at + 1, v, 1e-12) << at;
  }
}

TEST(NvSpline, Limits)
{
  double x[101], y[101], y2[101], v;
  for (int i = 0; i < 101; ++i) x[i] = i, y[i] = i % 7;
  EXPECT_EQ(NV_ERR_SPLINE_SIZE, nv_SplineInit(x, y, y2, 101));
  EXPECT_EQ(NV_ERR_SPLINE_SIZE, nv_SplineInterpolation(x, y, y2, 101, 3, &v));
  EXPECT_EQ(NV_ERR_SPLINE_SIZE, nv_SplineInit(x, y, y2, 0));
  EXPECT_EQ(NV_ERR_SPLINE_SIZE, nv_SplineInterpolation(x, y, y2, 0, 3, &v));
  EXPECT_EQ(QMX_SUCCESS, nv_SplineInit(x, y, y2, 100));
  EXPECT_EQ(QMX_SUCCESS, nv_SplineInit(x, y, y2, 1));
  EXPECT_EQ(NV_ERR_SPLINE_X, nv_SplineInterpolation(x, y, y2, 1, 0, &v));

  const double same[] = {0, 1, 1}, sy[] = {0, 1, 2};
  double s2[3] = {0, 0, 0};
  EXPECT_EQ(NV_ERR_SPLINE_X, nv_SplineInit(same, sy, s2, 3));
  EXPECT_EQ(NV_ERR_SPLINE_X, nv_SplineInterpolation(same, sy, s2, 3, 1.5, &v));
  EXPECT_EQ(QMX_SUCCESS, nv_SplineInterpolation(same, sy, s2, 3, 0.5, &v));
}

// ---- Polar table -------------------------------------------------------------------

// Curves at the given wind speeds over the angles 30..180 in steps of 10,
// the boat speed k x windSpeed x angle / 180 (straight along the angle, so
// the spline is exact).
std::unique_ptr<PolarTable> makeTable(std::initializer_list<double> winds, double k = 0.5)
{
  auto t = std::make_unique<PolarTable>();
  t->curveCount = 0;
  for (double w : winds) {
    PolarCurve &c = t->curves[t->curveCount++];
    c.lowestAngle = 30;
    c.highestAngle = 180;
    c.windSpeed = w;
    c.pointCount = 16;
    for (int i = 0; i < 16; ++i) {
      c.angles[i] = 30 + 10 * i;
      c.speeds[i] = k * w * c.angles[i] / 180;
    }
    nv_SplineInit(c.angles, c.speeds, c.derivatives, c.pointCount);
  }
  return t;
}

TEST(NvPolar, SpeedBoundaries)
{
  auto t = makeTable({6, 10, 14});
  struct Case {
    double wind;
    QMX_Status want;
    int32_t lower, upper;
  };
  const Case cases[] = {
      {12, QMX_SUCCESS, 1, 2}, {20, QMX_SUCCESS, 1, 2},  {14, QMX_SUCCESS, 1, 2},
      {6, QMX_SUCCESS, 0, 1},  {9.9, QMX_SUCCESS, 0, 1}, {4, NV_WIND_BELOW_POLAR, 0, 0},
  };
  for (const Case &c : cases) {
    int32_t upper = -9, lower = -9;
    EXPECT_EQ(c.want, nv_GetSpeedBoundaries(t.get(), c.wind, &upper, &lower)) << c.wind;
    EXPECT_EQ(c.lower, lower) << c.wind;
    EXPECT_EQ(c.upper, upper) << c.wind;
  }

  // One curve is its own lower and upper curve; no curve at all is below.
  auto one = makeTable({8});
  int32_t upper = -9, lower = -9;
  EXPECT_EQ(QMX_SUCCESS, nv_GetSpeedBoundaries(one.get(), 12, &upper, &lower));
  EXPECT_EQ(0, lower);
  EXPECT_EQ(0, upper);
  auto none = makeTable({});
  EXPECT_EQ(NV_WIND_BELOW_POLAR, nv_GetSpeedBoundaries(none.get(), 12, &upper, &lower));
}

TEST(NvPolar, PolarSpeed)
{
  auto t = makeTable({6, 10, 14});
  auto one = makeTable({8});
  // Speed = 0.5 x wind x angle / 180 on every curve, so it is linear in the
  // wind too: interpolation and extrapolation give the same formula.
  struct Case {
    const PolarTable *table;
    double angle, wind;
    QMX_Status want;
    double speed;
  };
  const Case cases[] = {
      {t.get(), 90, 3, QMX_SUCCESS, 0.75},  // half the 6 kn curve's speed
      {t.get(), 90, 8, QMX_SUCCESS, 2},
      {t.get(), 120, 14, QMX_SUCCESS, 14 / 3.0},
      {t.get(), 90, 20, QMX_SUCCESS, 5},  // beyond the last curve
      {t.get(), 20, 8, NV_ANGLE_OUTSIDE_POLAR, 8 * 20 / 360.0},
      {one.get(), 90, 8, QMX_SUCCESS, 2},
      {one.get(), 90, 16, QMX_SUCCESS, 2},  // the one curve, not extrapolated
      {one.get(), 90, 4, QMX_SUCCESS, 1},   // from 0 up to the curve
  };
  for (const Case &c : cases) {
    double s = -1;
    EXPECT_EQ(c.want, nv_CalcPolarSpeed(c.table, c.angle, c.wind, &s)) << c.angle << " " << c.wind;
    EXPECT_NEAR(c.speed, s, 1e-9) << c.angle << " " << c.wind;
  }
  auto none = makeTable({});
  double s = -1;
  EXPECT_EQ(NV_WIND_BELOW_POLAR, nv_CalcPolarSpeed(none.get(), 90, 8, &s));
  EXPECT_EQ(0, s);

  t->curves[1].pointCount = 101;  // a broken curve: the spline's failure
  EXPECT_EQ(NV_ERR_SPLINE_SIZE, nv_CalcPolarSpeed(t.get(), 90, 8, &s));
}

TEST(NvPolar, BestVelocityMadeGood)
{
  auto t = makeTable({10}, 0.6);  // speed 0.6 x 10 x a / 180 = a / 30
  // Upwind (reference 0): maximise (a / 30) cos a, i.e. a tan a = 1 at
  // 49.29 degrees; in whole degrees 49.
  VmcRequest up = {0, 10, 30, 90, 1};
  double angle = -1, value = -1;
  ASSERT_EQ(QMX_SUCCESS, nv_CalcMaxVmc(t.get(), &up, &angle, &value));
  EXPECT_EQ(49, angle);
  EXPECT_NEAR(49 / 30.0 * std::cos(49 * M_PI / 180), value, 1e-6);

  // Downwind the fastest, last angle wins; a fractional step meets it.
  VmcRequest down = {180, 10, 150, 170, 0.1};
  ASSERT_EQ(QMX_SUCCESS, nv_CalcMaxVmc(t.get(), &down, &angle, &value));
  EXPECT_EQ(170, angle);

  // Angles outside the polar are skipped; the last status is answered.
  VmcRequest wide = {0, 10, 10, 40, 10};
  ASSERT_EQ(QMX_SUCCESS, nv_CalcMaxVmc(t.get(), &wide, &angle, &value));
  EXPECT_EQ(40, angle);
  VmcRequest beyond = {0, 10, 30, 190, 20};
  EXPECT_EQ(NV_ANGLE_OUTSIDE_POLAR, nv_CalcMaxVmc(t.get(), &beyond, &angle, &value));
  EXPECT_EQ(50, angle);

  // Only positive values count: straight downwind of an upwind reference.
  VmcRequest none = {0, 10, 120, 180, 5};
  ASSERT_EQ(QMX_SUCCESS, nv_CalcMaxVmc(t.get(), &none, &angle, &value));
  EXPECT_EQ(0, angle);
  EXPECT_EQ(0, value);

  // Empty range; steps that would never end.
  VmcRequest empty = {0, 10, 90, 30, 1};
  EXPECT_EQ(QMX_SUCCESS, nv_CalcMaxVmc(t.get(), &empty, &angle, &value));
  for (double step : {0.0, -1.0, std::nan("")}) {
    VmcRequest bad = {0, 10, 30, 90, step};
    angle = value = -1;
    EXPECT_EQ(NV_ERR_ANGLE, nv_CalcMaxVmc(t.get(), &bad, &angle, &value)) << step;
    EXPECT_EQ(0, angle);
    EXPECT_EQ(0, value);
  }

  // A fatal spline failure stops the scan.
  t->curves[0].pointCount = 0;
  EXPECT_EQ(NV_ERR_SPLINE_SIZE, nv_CalcMaxVmc(t.get(), &up, &angle, &value));
}

}  // namespace
