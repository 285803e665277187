// Conversions between metres, map pixels, view pixels and degrees: round
// trips over the whole valid range and across the 180-degree meridian, the
// outside-the-map answers, the view tests and the segment corrections.
#include <gtest/gtest.h>

#include <random>

#include "chart/maps/ch2_convert.h"
#include "chart/maps/ch2_mapchoice.h"
#include "chart/maps/ctk2r_context.h"

namespace {

MapHeader Header(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t widthUnits, int32_t heightUnits,
                 int32_t zmax = 14)
{
  MapHeader h = {};
  h.chart = 0;
  h.x1 = x1;
  h.y1 = y1;
  h.x2 = x2;
  h.y2 = y2;
  h.width = widthUnits * 16384;
  h.height = heightUnits * 16384;
  h.zmax = zmax;
  h.lengthAtZero = 1.0;
  h.lengthAtZmax = 1.0;
  return h;
}

// A context on `h` at zoom shift z with its view origin at (ox, oy).
MapContext On(const MapHeader &h, int32_t z = 0, int32_t ox = 0, int32_t oy = 0)
{
  MapContext m;
  ctk2r_InitMapContext(&m, 512, 512);
  ch2_SetMapHeader(&m, &h);
  ch2_CalcMapZoom(&m, z, 512, 512);
  m.originX = ox;
  m.originY = oy;
  m.windowWest = ox;
  m.windowSouth = oy;
  m.windowEast = ox + m.viewWidth;
  m.windowNorth = oy + m.viewHeight;
  return m;
}

int32_t Turn(int32_t x) { return nv_AllAround(x); }

}  // namespace

TEST(MapConvert, DateLineMapExample)
{
  MapContext m = On(Header(20000000, -1000000, -19900000, 1000000, 100, 100));
  PixelPos px;
  MeterPos back;
  MeterPos east = {-19950000, 0};
  ASSERT_EQ(ch2_MeterToPixel(&m, &east, &px), QMX_SUCCESS);
  EXPECT_NEAR(px.x, 126600 / m.metresPerPixelX, 1.0);
  ASSERT_EQ(ch2_PixelToMeter(&m, &px, &back), QMX_SUCCESS);
  EXPECT_NEAR(back.x, -19950000, 1);  // 20,126,600 wrapped round the earth

  MeterPos west = {19990000, 0};
  EXPECT_EQ(ch2_MeterToPixel(&m, &west, &px), CH2_CENTRE_OUTSIDE);
  EXPECT_LT(px.x, 0);
}

TEST(MapConvert, EdgesLimitsAndSaturation)
{
  MapContext m = On(Header(-100000, -100000, 100000, 100000, 10, 10));
  const MapHeader &h = m.header;
  MeterPos out;
  PixelPos top = {0, h.height};
  EXPECT_EQ(ch2_PixelToMeter(&m, &top, &out), QMX_SUCCESS);
  EXPECT_EQ(out.y, 100000);
  top.y += 1;
  EXPECT_EQ(ch2_PixelToMeter(&m, &top, &out), CH2_CENTRE_OUTSIDE);
  PixelPos left = {-1, 0};  // -1.22 m, then -0.5 before truncation towards zero
  EXPECT_EQ(ch2_PixelToMeter(&m, &left, &out), CH2_CENTRE_OUTSIDE);
  EXPECT_EQ(out.x, -100001);

  PixelPos px = {7, 7};
  MeterPos beyond[] = {{0, NV_MERC_Y_MAX + 1}, {NV_MERC_X_MAX + 1, 0}};
  EXPECT_EQ(ch2_MeterToPixel(&m, &beyond[0], &px), CH2_ERR_LATITUDE);
  EXPECT_EQ(px.x, 0);
  EXPECT_EQ(px.y, 0);
  px = {7, 7};
  EXPECT_EQ(ch2_MeterToPixel(&m, &beyond[1], &px), CH2_ERR_LONGITUDE_LIMIT);
  EXPECT_EQ(px.x, 0);

  // A map of a few metres has millions of pixels per metre: far positions
  // saturate.
  MapContext tiny = On(Header(0, 0, 2, 2, 4096, 4096));
  MeterPos far = {20000000, 1};
  EXPECT_EQ(ch2_MeterToPixel(&tiny, &far, &px), CH2_PIXEL_SATURATED);
  EXPECT_EQ(px.x, INT32_MAX);

  // With no map selected every position is outside.
  MapContext none;
  ctk2r_InitMapContext(&none, 480, 234);
  MeterPos zero = {0, 0};
  EXPECT_EQ(ch2_MeterToPixel(&none, &zero, &px), CH2_CENTRE_OUTSIDE);
}

TEST(MapConvert, MetresRoundTripOverTheWholeRange)
{
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> xs(-NV_MERC_X_MAX, NV_MERC_X_MAX), ys(-NV_MERC_Y_MAX, NV_MERC_Y_MAX);

  // The whole world, about a metre a pixel.
  MapContext world = On(Header(-NV_MERC_X_MAX, -NV_MERC_Y_MAX, NV_MERC_X_MAX, NV_MERC_Y_MAX, 2446, 1884));
  // A map across the meridian: 15,000,000 east round to -15,000,000.
  MapContext across = On(Header(15000000, -NV_MERC_Y_MAX, -15000000, NV_MERC_Y_MAX, 615, 1884));
  std::uniform_int_distribution<int32_t> acrossX(15000000, 15000000 + 10076600);

  std::vector<MeterPos> points = {{-NV_MERC_X_MAX, -NV_MERC_Y_MAX}, {NV_MERC_X_MAX, NV_MERC_Y_MAX}, {0, 0}};
  for (int i = 0; i < 5000; ++i) points.push_back({xs(rng), ys(rng)});
  for (const MeterPos &p : points) {
    PixelPos px;
    MeterPos back;
    ASSERT_EQ(ch2_MeterToPixel(&world, &p, &px), QMX_SUCCESS) << p.x << " " << p.y;
    ASSERT_EQ(ch2_PixelToMeter(&world, &px, &back), QMX_SUCCESS);
    EXPECT_LE(std::abs(back.x - p.x), 1) << p.x;
    EXPECT_LE(std::abs(back.y - p.y), 1) << p.y;
  }
  for (int i = 0; i < 5000; ++i) {
    int32_t t = acrossX(rng);
    MeterPos p = {t > NV_MERC_X_MAX ? t - NV_MERC_TURN : t, ys(rng)};
    PixelPos px;
    MeterPos back;
    ASSERT_EQ(ch2_MeterToPixel(&across, &p, &px), QMX_SUCCESS) << p.x;
    ASSERT_GE(px.x, 0);
    ASSERT_EQ(ch2_PixelToMeter(&across, &px, &back), QMX_SUCCESS);
    EXPECT_LE(std::abs(Turn(back.x) - Turn(p.x)), 1) << p.x;
    EXPECT_LE(std::abs(back.y - p.y), 1);
  }
}

TEST(MapConvert, DegreesRoundTripAndViewPixels)
{
  MapContext world = On(Header(-NV_MERC_X_MAX, -NV_MERC_Y_MAX, NV_MERC_X_MAX, NV_MERC_Y_MAX, 2446, 1884));
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> lat(-79.8, 79.8), lon(-180.0, 180.0);
  for (int i = 0; i < 2000; ++i) {
    DegrPos d = {lat(rng), lon(rng)}, back;
    PixelPos px;
    ASSERT_EQ(ch2_DegrToPixel(&world, &d, &px), QMX_SUCCESS);
    ASSERT_EQ(ch2_PixelToDegr(&world, &px, &back), QMX_SUCCESS);
    EXPECT_NEAR(back.latitude, d.latitude, 2e-5);
    EXPECT_NEAR(std::remainder(back.longitude - d.longitude, 360.0), 0.0, 2e-5);
  }
  GeoDegMinSec g = {43, 17, 30, 5, 30, 0}, gb;
  PixelPos px;
  ASSERT_EQ(ch2_GeographicToPixel(&world, &g, &px), QMX_SUCCESS);
  ASSERT_EQ(ch2_PixelToGeographic(&world, &gb, &px), QMX_SUCCESS);
  EXPECT_EQ(gb.latDegrees, 43);
  EXPECT_NEAR(gb.latMinutes, 17.5, 0.01);

  // View pixels: an arithmetic shift by the zoom, and back to the pixel the
  // view pixel starts at.
  MapContext z2 = On(world.header, 2, 1000, 1000);
  PixelPos rel, abs;
  for (auto [x, expected] : {std::pair{1007, 1}, std::pair{999, -1}, std::pair{1000, 0}, std::pair{996, -1}}) {
    PixelPos a = {x, 1000};
    ch2_RelativePixels(&z2, &a, &rel);
    EXPECT_EQ(rel.x, expected) << x;
  }
  std::uniform_int_distribution<int32_t> any(-50000000, 50000000);
  for (int32_t z : {0, 3, 14, 20}) {
    MapContext v = On(world.header, z, 123456, -654321);
    for (int i = 0; i < 200; ++i) {
      PixelPos a = {any(rng), any(rng)};
      ch2_RelativePixels(&v, &a, &rel);
      ch2_AbsolutePixels(&v, &rel, &abs);
      EXPECT_LE(abs.x, a.x);
      EXPECT_GT(abs.x, a.x - (1 << z) - 0);
      EXPECT_LE(abs.y, a.y);
      EXPECT_GT(abs.y, a.y - (1 << z) - 0);
    }
  }
}

TEST(MapConvert, ViewTests)
{
  MapContext m = On(Header(0, 0, 1000000, 1000000, 10, 10));
  m.windowWest = 100;
  m.windowSouth = 200;
  m.windowEast = 300;
  m.windowNorth = 400;
  struct Case {
    PixelPos p;
    int32_t margin, inside;
  } cases[] = {{{100, 200}, 0, 1}, {{300, 400}, 0, 1},  {{99, 300}, 0, 0},
               {{200, 401}, 0, 0}, {{105, 300}, 10, 0}, {{110, 210}, 10, 1}};
  for (const Case &c : cases) {
    int32_t inside = -1;
    EXPECT_EQ(ch2_IsPointInsideView(&m, &c.p, c.margin, &inside), QMX_SUCCESS);
    EXPECT_EQ(inside, c.inside) << c.p.x << "," << c.p.y << " margin " << c.margin;
  }
  struct Segment {
    PixelPos a, b;
    int32_t outside;
  } segments[] = {{{0, 0}, {50, 500}, 1},       // both west
                  {{0, 300}, {500, 300}, 0},    // crosses the view
                  {{150, 450}, {250, 900}, 1},  // both north
                  {{50, 100}, {350, 500}, 0}};  // diagonal across, no shared side
  for (const Segment &s : segments) {
    int32_t outside = -1;
    ch2_IsSegmentOutsideView(&m, &s.a, &s.b, 0, &outside);
    EXPECT_EQ(outside, s.outside);
  }

  // y = x + 150 enters at the west edge (100, 250) and leaves at the north
  // edge (250, 400).
  PixelPos first = {-1, -1}, second = {-1, -1};
  ch2_ViewIntersection(&m, 1.0, 150.0, &first, &second);
  EXPECT_EQ(first.x, 100);
  EXPECT_EQ(first.y, 250);
  EXPECT_EQ(second.x, 250);
  EXPECT_EQ(second.y, 400);
  // A horizontal line crosses the west and east edges.
  ch2_ViewIntersection(&m, 0.0, 300.0, &first, &second);
  EXPECT_EQ(first.x, 100);
  EXPECT_EQ(second.x, 300);
  EXPECT_EQ(second.y, 300);
}

TEST(MapConvert, SegmentsAcrossTheDateLine)
{
  // A map just east of the meridian: 179.9 E lies on it, 179.9 W beyond it.
  DegrPos e = {0, 179.9}, w = {0, -179.9}, west = {-1, 179.0}, east = {1, 180.0};
  MeterPos me, mw, sw, ne;
  nv_DegrToMeter(&e, &me);
  nv_DegrToMeter(&w, &mw);
  nv_DegrToMeter(&west, &sw);
  nv_DegrToMeter(&east, &ne);
  MapContext m = On(Header(sw.x, sw.y, ne.x, ne.y, 64, 64));
  PixelPos pa, pb;
  ASSERT_EQ(ch2_MeterToPixelOnSegment(&m, &me, &mw, &pa, &pb), QMX_SUCCESS);
  double pixelsPerTenth = 22263.9 / m.metresPerPixelX;  // 0.2 degree at the equator
  EXPECT_NEAR(pb.x - pa.x, pixelsPerTenth, pixelsPerTenth * 0.01);
  ASSERT_EQ(ch2_MeterToPixelOnSegment(&m, &mw, &me, &pb, &pa), QMX_SUCCESS);
  EXPECT_NEAR(pb.x - pa.x, pixelsPerTenth, pixelsPerTenth * 0.01);

  // The same segment in view pixels: the end off the map is brought round.
  MapContext v = On(m.header, 10, 0, 0);
  PixelPos a, b;
  ch2_MeterToPixel(&v, &me, &pa);
  ch2_MeterToPixel(&v, &mw, &pb);
  ch2_RelativePixels(&v, &pa, &a);
  ch2_RelativePixels(&v, &pb, &b);
  PixelPos b0 = b;
  ASSERT_EQ(ch2_AdjustViewCoordsOnSegment(&v, &a, &b), QMX_SUCCESS);
  EXPECT_NEAR(b.x - a.x, pixelsPerTenth / 1024, 2);
  PixelPos a2 = a;
  ch2_AdjustViewCoordsOnSegment(&v, &a2, &b0);
  EXPECT_EQ(b0.x, b.x);
}
