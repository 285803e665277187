#include "kernel/navmaths/nv_position.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 1 degree of longitude on the sphere, metres.
const double METRES_PER_DEGREE = 6378388.0 * M_PI / 180.0;

// ---- Conversions -------------------------------------------------------------

TEST(NvConvert, DegreesToMetresKnownValues)
{
  struct Case {
    double lat, lon;
    int32_t x, y;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {45, 1, 111323, 5591388},  // y from the formula on the sphere
      {-60, -1, -111323, -8362860},
      {79.8, 180, 20038296, 15370041},  // 180 degrees, just below the clamp
      {10, -180, -20038296, 1111491},
  };
  for (const Case &c : cases) {
    DegrPos d = {c.lat, c.lon};
    MeterPos m = {-1, -1};
    ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m)) << c.lat << " " << c.lon;
    EXPECT_EQ(c.x, m.x) << c.lat << " " << c.lon;
    EXPECT_NEAR(c.y, m.y, 1) << c.lat << " " << c.lon;
  }
}

TEST(NvConvert, RoundTripWithinAMetre)
{
  for (double lat = -79.8; lat <= 79.8; lat += 7.3)
    for (double lon = -180; lon <= 180; lon += 22.5) {
      DegrPos d = {lat, lon}, back;
      MeterPos m;
      ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
      ASSERT_EQ(QMX_SUCCESS, nv_MeterToDegr(&m, &back));
      // Truncation to whole metres: under 1e-5 degree.
      EXPECT_NEAR(lat, back.latitude, 1e-5);
      EXPECT_NEAR(lon, back.longitude, 1e-5);
    }
}

// Both directions share one latitude limit: whatever converts to metres
// converts back, and nothing beyond the limit converts at all.
TEST(NvConvert, OneLatitudeLimitBothWays)
{
  for (double lat = 79.80; lat <= 80.0005; lat += 0.0005) {
    for (double sign : {1.0, -1.0}) {
      DegrPos d = {sign * lat, 12.0}, back;
      MeterPos m = {7, 7};
      QMX_Status s = nv_DegrToMeter(&d, &m);
      if (s != QMX_SUCCESS) {
        EXPECT_EQ(NV_ERR_LATITUDE, s);
        EXPECT_EQ(0, m.y);
        continue;
      }
      EXPECT_LE(std::abs(m.y), NV_MERC_Y_MAX);
      EXPECT_EQ(QMX_SUCCESS, nv_MeterToDegr(&m, &back)) << d.latitude;
    }
  }
  DegrPos d = {79.89, 0};
  MeterPos m;
  EXPECT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
  for (double lat : {79.9, 80.0, 80.0001, -80.0, 90.0}) {
    d = {lat, 0};
    EXPECT_EQ(NV_ERR_LATITUDE, nv_DegrToMeter(&d, &m)) << lat;
  }
  DegrPos out = {5, 5};
  MeterPos top = {0, NV_MERC_Y_MAX}, over = {0, NV_MERC_Y_MAX + 1};
  EXPECT_EQ(QMX_SUCCESS, nv_MeterToDegr(&top, &out));
  EXPECT_NEAR(79.9, out.latitude, 1e-5);
  out = {5, 5};
  EXPECT_EQ(NV_ERR_LATITUDE, nv_MeterToDegr(&over, &out));
  EXPECT_EQ(0.0, out.latitude);
  EXPECT_EQ(5.0, out.longitude);  // left as it was
}

TEST(NvConvert, LongitudeOutOfRange)
{
  DegrPos d = {30, 180.0001};
  MeterPos m = {9, 9};
  EXPECT_EQ(NV_ERR_LONGITUDE, nv_DegrToMeter(&d, &m));
  EXPECT_EQ(0, m.x);
  EXPECT_NE(0, m.y);  // the latitude is still converted

  MeterPos far = {NV_MERC_X_MAX + 1, 1000};
  DegrPos out = {9, 9};
  EXPECT_EQ(NV_ERR_LONGITUDE, nv_MeterToDegr(&far, &out));
  EXPECT_EQ(0.0, out.longitude);
  EXPECT_NE(0.0, out.latitude);

  MeterPos edge = {NV_MERC_X_MAX, 0};
  EXPECT_EQ(QMX_SUCCESS, nv_MeterToDegr(&edge, &out));
  EXPECT_EQ(180.0, out.longitude);  // clamped
}

TEST(NvConvert, DegreesMinutesSeconds)
{
  DegrPos d = {-33.5, 151.25};
  MeterPos m, back;
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
  GeoDegMinSec g;
  ASSERT_EQ(QMX_SUCCESS, nv_MetersToGeographic(&m, &g));
  EXPECT_EQ(-33.0, g.latDegrees);
  EXPECT_NEAR(-30.0, g.latMinutes, 1e-3);  // the sign of the degrees
  EXPECT_EQ(151.0, g.lonDegrees);
  EXPECT_NEAR(15.0, g.lonMinutes, 1e-3);
  EXPECT_EQ(0.0, g.latSeconds);
  ASSERT_EQ(QMX_SUCCESS, nv_GeographicToMeters(&back, &g));
  EXPECT_NEAR(m.x, back.x, 1);
  EXPECT_NEAR(m.y, back.y, 1);

  GeoDegMinSec in = {10, 30, 36, 20, 15, 0};  // 10.51, 20.25
  ASSERT_EQ(QMX_SUCCESS, nv_GeographicToMeters(&back, &in));
  EXPECT_EQ((int32_t)(20.25 * METRES_PER_DEGREE), back.x);

  struct Bad {
    GeoDegMinSec g;
    QMX_Status want;
  };
  const Bad bad[] = {
      {{10, 60, 0, 0, 0, 0}, NV_ERR_LATITUDE},  {{10, 0, -60, 0, 0, 0}, NV_ERR_LATITUDE},
      {{10, 0, 0, 0, 60, 0}, NV_ERR_LONGITUDE}, {{10, 0, 0, 0, 0, 60.5}, NV_ERR_LONGITUDE},
      {{81, 0, 0, 0, 0, 0}, NV_ERR_LATITUDE},
  };
  for (const Bad &b : bad) EXPECT_EQ(b.want, nv_GeographicToMeters(&back, &b.g)) << b.g.latDegrees;
}

TEST(NvConvert, SessToDecm)
{
  struct Case {
    int32_t d, m, s;
    QMX_Status want;
    double out;
  };
  const Case cases[] = {
      {-10, 30, 0, QMX_SUCCESS, -10.5}, {10, -30, 0, QMX_SUCCESS, -10.5}, {12, 30, 36, QMX_SUCCESS, 12.51},
      {360, 0, 0, QMX_SUCCESS, 360},    {0, 0, 0, QMX_SUCCESS, 0},        {360, 1, 0, NV_ERR_ANGLE, 0},
      {360, 0, 1, NV_ERR_ANGLE, 0},     {10, 60, 0, NV_ERR_ANGLE, 0},     {10, 0, 60, NV_ERR_ANGLE, 0},
      {361, 0, 0, NV_ERR_ANGLE, 0},     {-361, 0, 0, NV_ERR_ANGLE, 0},
  };
  for (const Case &c : cases) {
    double out = 99;
    EXPECT_EQ(c.want, nv_SessToDecm(c.d, c.m, c.s, &out)) << c.d << " " << c.m;
    EXPECT_NEAR(c.out, out, 1e-12) << c.d << " " << c.m;
  }
}

// ---- Middle points -----------------------------------------------------------

TEST(NvMiddle, MeanAndAcrossTheDateLine)
{
  struct Case {
    DegrPos a, b;
    double lat, lon;
  };
  const Case cases[] = {
      {{0, 10}, {10, 20}, 5, 15},       {{-10, -20}, {10, 40}, 0, 10},
      {{10, 170}, {20, -170}, 15, 180}, {{0, -170}, {0, 150}, 0, 170},  // 40 degrees apart across 180
      {{0, 100}, {0, -60}, 0, 20},                                      // 160 apart the other way
  };
  for (const Case &c : cases) {
    DegrPos out;
    ASSERT_EQ(QMX_SUCCESS, nv_MiddlePosition(&c.a, &c.b, &out));
    EXPECT_DOUBLE_EQ(c.lat, out.latitude);
    EXPECT_NEAR(c.lon, out.longitude, 1e-9) << c.a.longitude << " " << c.b.longitude;
  }
  DegrPos out, ok = {0, 0}, badLat = {80.5, 0}, badLon = {0, -181};
  EXPECT_EQ(NV_ERR_LATITUDE, nv_MiddlePosition(&ok, &badLat, &out));
  EXPECT_EQ(NV_ERR_LONGITUDE, nv_MiddlePosition(&badLon, &ok, &out));

  MeterPos a = {20000000, 1000000}, b = {-19900000, 1000000}, mid;
  ASSERT_EQ(QMX_SUCCESS, nv_MiddleMMPosition(&a, &b, &mid));
  EXPECT_NEAR(20038296, std::abs(mid.x), 50000);  // near the date line
  EXPECT_NEAR(1000000, mid.y, 2);
  MeterPos far = {0, NV_MERC_Y_MAX + 5};
  EXPECT_EQ(NV_ERR_LATITUDE, nv_MiddleMMPosition(&a, &far, &mid));
}

// ---- Angles ------------------------------------------------------------------

TEST(NvAngles, Reductions)
{
  struct Case {
    double in, to360, co;
  };
  const Case cases[] = {
      {0, 0, 0},        {359.5, 359.5, -0.5}, {360, 0, 0},     {-90, 270, -90},   {725, 5, 5},
      {190, 190, -170}, {-190, 170, 170},     {180, 180, 180}, {-180, 180, -180},
  };
  for (const Case &c : cases) {
    EXPECT_DOUBLE_EQ(c.to360, nv_RoundTo360(c.in)) << c.in;
    EXPECT_DOUBLE_EQ(c.co, nv_Coangle(c.in)) << c.in;
  }
  double tiny = nv_RoundTo360(-1e-20);
  EXPECT_TRUE(tiny >= 0.0 && tiny < 360.0);

  EXPECT_DOUBLE_EQ(355, nv_MagHead(10, 15));
  EXPECT_DOUBLE_EQ(10, nv_TrueHead(355, 15));

  struct Turn {
    int32_t in, out;
  };
  const Turn turns[] = {{0, 0},
                        {5, 5},
                        {-1, NV_MERC_TURN - 1},
                        {-NV_MERC_TURN, NV_MERC_TURN},
                        {NV_MERC_TURN, 0},
                        {NV_MERC_TURN + 3, 3},
                        {INT32_MIN, NV_MERC_TURN - (int32_t)(2147483648LL % NV_MERC_TURN)}};
  for (const Turn &t : turns) EXPECT_EQ(t.out, nv_AllAround(t.in)) << t.in;
}

TEST(NvAngles, RouteAngle)
{
  struct Case {
    MeterPos from, to;
    QMX_Status want;
    double bearing;
  };
  const Case cases[] = {
      {{0, 0}, {0, 1000}, QMX_SUCCESS, 0},
      {{0, 0}, {1000, 1000}, QMX_SUCCESS, 45},
      {{0, 0}, {1000, 0}, QMX_SUCCESS, 90},
      {{0, 0}, {1000, -1000}, QMX_SUCCESS, 135},
      {{0, 0}, {0, -1000}, QMX_SUCCESS, 180},
      {{0, 0}, {-1000, -1000}, QMX_SUCCESS, 225},
      {{0, 0}, {-1000, 0}, QMX_SUCCESS, 270},
      {{0, 0}, {-1000, 1000}, QMX_SUCCESS, 315},
      {{20000000, 5}, {-20000000, 5}, QMX_SUCCESS, 90},  // east over 180
      {{-20000000, 0}, {20000000, 76600}, QMX_SUCCESS, 315},
      {{123, 456}, {123, 456}, NV_SAME_POINTS, 0},
      {{0, 0}, {0, NV_MERC_Y_MAX + 1}, NV_ERR_MERCATOR, 0},
      {{NV_MERC_X_MAX + 1, 0}, {0, 0}, NV_ERR_MERCATOR, 0},
  };
  for (const Case &c : cases) {
    double b = -1;
    EXPECT_EQ(c.want, nv_RouteAngle(&c.from, &c.to, &b)) << c.to.x << " " << c.to.y;
    EXPECT_NEAR(c.bearing, b, 1e-6) << c.to.x << " " << c.to.y;
  }

  DegrPos a = {10, 10}, north = {11, 10}, bad = {85, 10};
  double b = -1;
  EXPECT_EQ(QMX_SUCCESS, nv_GeoRouteAngle(&a, &north, &b));
  EXPECT_NEAR(0, b, 1e-6);
  EXPECT_EQ(NV_ERR_LATITUDE, nv_GeoRouteAngle(&a, &bad, &b));
  EXPECT_EQ(0, b);
}

// ---- Distances -----------------------------------------------------------------

TEST(NvDistance, AlongACourse)
{
  struct Case {
    DegrPos from, to;
    double course;
    QMX_Status want;
    double nm;
  };
  const Case cases[] = {
      {{10, 5}, {11, 5}, 0, QMX_SUCCESS, 60},
      {{11, 5}, {10, 5}, 180, QMX_SUCCESS, 60},
      {{0, 10}, {0, 11}, 90, QMX_SUCCESS, 60},
      {{0, 179.5}, {0, -179.5}, 90, QMX_SUCCESS, 60},  // over the date line
      {{60, 0}, {60, -2}, 270, QMX_SUCCESS, 60},       // cos 60 = 0.5
      {{0, 0}, {1, 1}, 45, QMX_SUCCESS, 60 * std::sqrt(2.0)},
      {{81, 0}, {0, 0}, 0, NV_ERR_LATITUDE, 0},
      {{0, 0}, {0, 181}, 0, NV_ERR_LONGITUDE, 0},
      {{0, 0}, {1, 0}, 360.5, NV_ERR_ANGLE, 0},
  };
  for (const Case &c : cases) {
    double d = -1;
    EXPECT_EQ(c.want, nv_CalcDistance(&c.from, &c.to, c.course, &d)) << c.course;
    EXPECT_NEAR(c.nm, d, 1e-6) << c.from.latitude << " " << c.course;
  }
}

TEST(NvDistance, RangeAndBearing)
{
  DegrPos a = {0, 0}, b = {1, 0}, e = {0, 1};
  MeterPos ma, mb, me;
  nv_DegrToMeter(&a, &ma);
  nv_DegrToMeter(&b, &mb);
  nv_DegrToMeter(&e, &me);
  RangeBearing rb;
  ASSERT_EQ(QMX_SUCCESS, nv_CalcRngBrg(&ma, &mb, 0, &rb));
  EXPECT_NEAR(60, rb.range, 1e-3);
  EXPECT_NEAR(0, rb.bearing, 1e-6);
  ASSERT_EQ(QMX_SUCCESS, nv_CalcRngBrg(&ma, &me, 10, &rb));
  EXPECT_NEAR(60, rb.range, 1e-3);
  EXPECT_NEAR(80, rb.bearing, 1e-6);                        // magnetic: true minus variation
  ASSERT_EQ(QMX_SUCCESS, nv_CalcRngBrg(&ma, &ma, 0, &rb));  // same point
  EXPECT_EQ(0, rb.range);
  EXPECT_EQ(0, rb.bearing);
  EXPECT_EQ(NV_ERR_ANGLE, nv_CalcRngBrg(&ma, &mb, 361, &rb));
  MeterPos far = {0, NV_MERC_Y_MAX + 1};
  EXPECT_EQ(NV_ERR_MERCATOR, nv_CalcRngBrg(&ma, &far, 0, &rb));
  EXPECT_EQ(0, rb.range);
}

TEST(NvDistance, PositionAtRangeAndBearing)
{
  MeterPos origin = {0, 0}, out;
  DegrPos d;
  ASSERT_EQ(QMX_SUCCESS, nv_PolarToGeographic(&origin, 60, 0, &out));
  nv_MeterToDegr(&out, &d);
  EXPECT_NEAR(1, d.latitude, 1e-5);
  EXPECT_NEAR(0, d.longitude, 1e-5);

  struct Same {
    double b1, b2;
  };
  for (Same s : {Same{360, 0}, Same{-360, 0}, Same{-135, 225}, Same{-45, 315}, Same{-90, 270}, Same{-200, 160}}) {
    MeterPos p1, p2;
    MeterPos start = {500000, 4000000};
    ASSERT_EQ(QMX_SUCCESS, nv_PolarToGeographic(&start, 100, s.b1, &p1)) << s.b1;
    ASSERT_EQ(QMX_SUCCESS, nv_PolarToGeographic(&start, 100, s.b2, &p2));
    EXPECT_EQ(p2.x, p1.x) << s.b1;
    EXPECT_EQ(p2.y, p1.y) << s.b1;
  }

  // Out and back: the range and bearing between origin and result.
  DegrPos here = {45, 10};
  MeterPos m;
  nv_DegrToMeter(&here, &m);
  for (double bearing = 5; bearing < 360; bearing += 40) {
    ASSERT_EQ(QMX_SUCCESS, nv_PolarToGeographic(&m, 100, bearing, &out));
    RangeBearing rb;
    ASSERT_EQ(QMX_SUCCESS, nv_CalcRngBrg(&m, &out, 0, &rb));
    EXPECT_NEAR(100, rb.range, 0.5) << bearing;
    EXPECT_NEAR(0, nv_Coangle(rb.bearing - bearing), 0.3) << bearing;
  }

  // Across the date line.
  DegrPos east = {0, 179.5};
  nv_DegrToMeter(&east, &m);
  ASSERT_EQ(QMX_SUCCESS, nv_PolarToGeographic(&m, 60, 90, &out));
  nv_MeterToDegr(&out, &d);
  EXPECT_NEAR(-179.5, d.longitude, 1e-5);

  struct Bad {
    MeterPos o;
    double range, bearing;
    QMX_Status want;
  };
  const Bad bad[] = {
      {{0, NV_MERC_Y_MAX + 1}, 1, 0, NV_ERR_LATITUDE},
      {{NV_MERC_X_MAX + 1, 0}, 1, 0, NV_ERR_LONGITUDE},
      {{0, 0}, 1, 360.5, NV_ERR_ANGLE},
      {{0, 0}, -1, 0, NV_ERR_DISTANCE},
      {{0, 0}, 21600.5, 0, NV_ERR_DISTANCE},
      {{0, 15000000}, 600, 0, NV_ERR_LATITUDE},  // would end beyond the limit
  };
  for (const Bad &b : bad)
    EXPECT_EQ(b.want, nv_PolarToGeographic(&b.o, b.range, b.bearing, &out)) << b.range << " " << b.bearing;
}

TEST(NvDistance, CenteredSquare)
{
  MeterPos centre = {0, 0}, low, high;
  ASSERT_EQ(QMX_SUCCESS, nv_CenteredSquare(&centre, 60, &low, &high));
  DegrPos dl, dh;
  nv_MeterToDegr(&low, &dl);
  nv_MeterToDegr(&high, &dh);
  EXPECT_NEAR(-1, dl.latitude, 1e-5);
  EXPECT_NEAR(-1, dl.longitude, 1e-5);
  EXPECT_NEAR(1, dh.latitude, 1e-5);
  EXPECT_NEAR(1, dh.longitude, 1e-5);

  DegrPos nearLine = {0, 179.5};
  nv_DegrToMeter(&nearLine, &centre);
  ASSERT_EQ(QMX_SUCCESS, nv_CenteredSquare(&centre, 60, &low, &high));
  nv_MeterToDegr(&high, &dh);
  EXPECT_NEAR(-179.5, dh.longitude, 1e-5);

  EXPECT_EQ(NV_ERR_DISTANCE, nv_CenteredSquare(&centre, -1, &low, &high));
  EXPECT_EQ(NV_ERR_DISTANCE, nv_CenteredSquare(&centre, 21601, &low, &high));
  MeterPos far = {0, -NV_MERC_Y_MAX - 1};
  EXPECT_EQ(NV_ERR_LATITUDE, nv_CenteredSquare(&far, 1, &low, &high));

  // The low corner fails first; the high one is then not made.
  DegrPos south = {-79.5, 0};
  nv_DegrToMeter(&south, &centre);
  high = {77, 77};
  EXPECT_EQ(NV_ERR_LATITUDE, nv_CenteredSquare(&centre, 60, &low, &high));
  EXPECT_EQ(77, high.x);
}

TEST(NvDistance, DistCorrection)
{
  struct Case {
    double lat;
    QMX_Status want;
    double factor;
  };
  const Case cases[] = {
      {59.6, QMX_SUCCESS, 0.4972},  {0, QMX_SUCCESS, 1.0015},  {-0.4, QMX_SUCCESS, 1.0015},
      {-44.5, QMX_SUCCESS, 0.7051}, {80, QMX_SUCCESS, 0.1707}, {80.01, NV_ERR_LATITUDE, 0},
  };
  for (const Case &c : cases) {
    double f = -1;
    EXPECT_EQ(c.want, nv_DistCorrection(c.lat, &f)) << c.lat;
    EXPECT_DOUBLE_EQ(c.factor, f) << c.lat;
  }
}

}  // namespace
