// The map chosen for positions and a range on written multi-map charts,
// with its order of preference and tie-breaks; zoom and range helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/maps/ch2_mapchoice.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_writer_maps.h"

using chartwriter::ChartSpec;
using chartwriter::MapOverDegrees;
using chartwriter::Metres;

namespace {

// State shared by every test here: Load refills it, and R0, RCoarse and Choose read whatever the
// latest Load left, so a range taken from one set of maps must be computed again when the next set
// differs.
MapDirectory gDir;

// Writes the maps as the base map and loads its directory.
void Load(const std::vector<chartwriter::MapSpec> &maps)
{
  ChartSpec spec;
  spec.maps = maps;
  LoadAsBaseMap(chartwriter::BuildChart(spec));
  // Loading appends after the entries already present and reports the total, so without this
  // clearing a second Load would keep the earlier maps and fail the count check below.
  ch2_ClearMapDirectory(&gDir);
  int32_t count = 0;
  ASSERT_EQ(ch2_LoadMapDirectory(0, &gDir, &count), QMX_SUCCESS);
  ASSERT_EQ(count, static_cast<int32_t>(maps.size()));
}

// Range of map i at zoom shift 0; shift z shows R0 times 2^z. The quotient is narrowed to float to
// match the kernel's own value, and scaling by a power of two adds no rounding, which lets the
// tests compare ranges with EXPECT_EQ.
double R0(int32_t i) { return static_cast<float>(gDir.map[i].lengthAtZero / CH2_RANGE_FACTOR); }
double RCoarse(int32_t i) { return static_cast<float>(gDir.map[i].lengthAtZmax / CH2_RANGE_FACTOR); }

struct Choice {
  QMX_Status status;
  int32_t index;
  double range;
};

Choice Choose(const MeterPos &p, double range, int32_t mode, int32_t zoom = 14)
{
  // The index starts at -1, so a call that picks no map cannot pass for a choice of map 0.
  Choice c = {0, -1, 0};
  c.status = ch2_ChooseTheMap(&gDir, &p, 1, range, mode, zoom, &c.index, &c.range);
  return c;
}

}  // namespace

TEST(MapChoice, ExactMapsPreferTheSmallerZoomThenTheFartherEdge)
{
  const MeterPos p = Metres(43.5, 5.5);
  // Map 0 covers one degree, map 1 a finer 0.6 degree: at the range that
  // map 0 shows at z = 15, map 1 needs z = 16.
  Load({MapOverDegrees(43, 5, 44, 6, 20), MapOverDegrees(43.2, 5.2, 43.8, 5.8, 20)});
  // 32768 is 2^15, hence map 0 at shift 15. Map 1 covers 0.6 of the ground at the same shift, so
  // it needs 15 + log2(1 / 0.6), about 15.74, which comes out as 16.
  double range = R0(0) * 32768;
  int32_t z;
  ASSERT_EQ(ch2_CalcScaleOnHeader(&gDir.map[1], range, &z), QMX_SUCCESS);
  ASSERT_EQ(z, 16);
  Choice c = Choose(p, range, 2);
  EXPECT_EQ(c.status, QMX_SUCCESS);
  EXPECT_EQ(c.index, 0);
  EXPECT_EQ(c.range, range);

  // Equal zoom: the map from whose edges the position lies further wins,
  // wherever it stands in the directory; equal distances keep the earlier.
  Load({MapOverDegrees(43.3, 5.3, 44.3, 6.3, 20), MapOverDegrees(43, 5, 44, 6, 20)});
  // The range now comes from map 1, so the zoom of map 0 is checked separately to prove the tie.
  // The position lies 0.2 degree from the nearest edge of map 0 and 0.5 from those of map 1, which
  // stands second.
  range = R0(1) * 32768;
  ASSERT_EQ(ch2_CalcScaleOnHeader(&gDir.map[0], range, &z), QMX_SUCCESS);
  ASSERT_EQ(z, 15);
  c = Choose(p, range, 2);
  EXPECT_EQ(c.status, QMX_SUCCESS);
  EXPECT_EQ(c.index, 1);
  Load({MapOverDegrees(43, 5, 44, 6, 20), MapOverDegrees(43, 5, 44, 6, 20)});
  // The range still fits because both maps repeat the bounds of the previous map 1.
  EXPECT_EQ(Choose(p, range, 2).index, 0);
}

TEST(MapChoice, AlternativeAndFallbackByMode)
{
  const MeterPos p = Metres(43.5, 5.5);
  Load({MapOverDegrees(43, 5, 44, 6, 16)});
  const double r14 = R0(0) * 16384;
  const double range = r14 / 4;  // zoom shift 12 on the only map

  Choice c = Choose(p, range, 1, 14);
  EXPECT_EQ(c.status, CH2_ALTERNATIVE_MAP);
  EXPECT_EQ(c.index, 0);
  // The range handed back is that of shift 14, four times the one requested, so callers must use
  // the returned value.
  EXPECT_EQ(c.range, r14);

  c = Choose(p, range, 2, 14);
  EXPECT_EQ(c.status, CH2_FALLBACK_MAP);
  EXPECT_EQ(c.index, 0);
  EXPECT_EQ(c.range, r14);
  EXPECT_EQ(Choose(p, range, 1, 12).status, CH2_FALLBACK_MAP);  // mode 1 wants zoom 13 or more

  // Mode 0: a range beyond every map's coarsest range takes the map with the
  // largest coarsest range.
  Load({MapOverDegrees(43, 5, 44, 6, 16), MapOverDegrees(42.5, 4.5, 44.5, 6.5, 18),
        MapOverDegrees(43.4, 5.4, 43.6, 5.6, 16)});
  // Map 1 spans two degrees against one and 0.2, and stands between the others, so being first or
  // last cannot explain its choice.
  ASSERT_GT(RCoarse(1), RCoarse(0));
  c = Choose(p, 1000.0, 0);
  EXPECT_EQ(c.status, CH2_ALTERNATIVE_MAP);
  EXPECT_EQ(c.index, 1);
  EXPECT_EQ(c.range, RCoarse(1));
}

TEST(MapChoice, ContainmentEdgesAndEmptyCases)
{
  Load({MapOverDegrees(43, 5, 44, 6, 16)});
  // A reference into gDir, not a copy: after the next Load it would describe the new map.
  const MapHeader &h = gDir.map[0];
  MeterPos corner = {h.x1, h.y1}, beyond = {h.x1 - 1, h.y1};
  EXPECT_EQ(ch2_IsInsideMap(&h, corner.x, corner.y), 1);
  EXPECT_EQ(ch2_IsInsideMap(&h, h.x2, h.y2), 1);
  EXPECT_EQ(ch2_IsInsideMap(&h, beyond.x, beyond.y), 0);
  double d = -1;
  ASSERT_EQ(ch2_DistanceFromBoundary(&h, &corner, &d), QMX_SUCCESS);
  EXPECT_NEAR(d, 0.0, 1e-9);
  MeterPos middle = Metres(43.5, 5.5);
  ASSERT_EQ(ch2_DistanceFromBoundary(&h, &middle, &d), QMX_SUCCESS);
  // The nearest edge counts, in nautical miles: half a degree is 30 north-south but only about
  // 21.76 east-west at this latitude.
  EXPECT_NEAR(d, 30 * std::cos(43.5 / NV_DEG_PER_RAD), 0.01);  // half a degree east-west

  EXPECT_EQ(Choose(beyond, 1.0, 2).status, CH2_NO_MAP_FOR_POSITIONS);
  int32_t index;
  double range;
  EXPECT_EQ(ch2_ChooseTheMap(&gDir, &middle, 0, 1.0, 2, 14, &index, &range), CH2_ERR_NO_POSITIONS);
  MapDirectory *empty = new MapDirectory;
  // Plain new leaves the count and entries unset, so they must be cleared before the choice reads
  // them.
  ch2_ClearMapDirectory(empty);
  EXPECT_EQ(ch2_ChooseTheMap(empty, &middle, 1, 1.0, 2, 14, &index, &range), CH2_NO_MAP_FOR_POSITIONS);
  delete empty;

  // A map across the 180-degree meridian holds positions on both sides.
  Load({MapOverDegrees(-10, 175, 10, -175, 16)});
  // Here x1 is greater than x2, so a plain test of x1 <= x <= x2 would reject both of these
  // positions.
  EXPECT_EQ(Choose(Metres(0, 179.5), RCoarse(0) / 4, 2).index, 0);
  EXPECT_EQ(Choose(Metres(0, -179.5), RCoarse(0) / 4, 2).index, 0);
  EXPECT_EQ(Choose(Metres(0, 170), RCoarse(0) / 4, 2).status, CH2_NO_MAP_FOR_POSITIONS);
  MeterPos east = Metres(0, -176);
  ASSERT_EQ(ch2_DistanceFromBoundary(&gDir.map[0], &east, &d), QMX_SUCCESS);
  EXPECT_NEAR(d, 60.0, 0.1);  // one degree from the eastern edge
}

TEST(MapChoice, ZoomOfAMap)
{
  Load({MapOverDegrees(43, 5, 44, 6, 12)});
  MapContext map;
  ctk2r_InitMapContext(&map, 480, 234);
  ch2_SetMapHeader(&map, &gDir.map[0]);
  EXPECT_EQ(ch2_CalcMapZoom(&map, 16, 480, 234), CH2_ZOOM_ABOVE);
  // The shift is held at the map's zmax of 12, and the view becomes 512 x 2^12 = 2097152 pixels
  // each way instead of following the 480 x 234 screen.
  EXPECT_EQ(map.zoomShift, 12);
  EXPECT_EQ(map.viewWidth, 2097152);
  EXPECT_EQ(map.viewHeight, 2097152);
  // A height of 0 stands for 512 pixels, while the width of 480 is kept; both are scaled by 2^3.
  EXPECT_EQ(ch2_CalcMapZoom(&map, 3, 480, 0), QMX_SUCCESS);
  EXPECT_EQ(map.viewWidth, 480 * 8);
  EXPECT_EQ(map.viewHeight, 512 * 8);
  EXPECT_EQ(map.pixelScale, 8.0);
  EXPECT_EQ(map.coarseTile, 4194304);
  EXPECT_NEAR(map.westLongitude, 5.0, 1e-4);
  EXPECT_NEAR(map.metresPerPixelX * map.header.width, map.header.x2 - map.header.x1, 1.0);
  EXPECT_EQ(ch2_CalcMapZoom(&map, -1, 480, 234), CH2_ZOOM_BELOW);

  // The range of each zoom shift gives that shift back.
  for (int32_t z = 0; z <= 12; ++z) {
    int32_t back = -1;
    EXPECT_EQ(ch2_CalcScale(&map, R0(0) * std::ldexp(1.0, z), &back), QMX_SUCCESS);
    EXPECT_EQ(back, z);
  }
  int32_t z;
  // 8192 is 2^13, one shift past zmax. Unlike ch2_CalcMapZoom, this reports the shift needed, 13,
  // without limiting it to 12.
  EXPECT_EQ(ch2_CalcScale(&map, R0(0) * 8192, &z), CH2_ZOOM_ABOVE);
  EXPECT_EQ(z, 13);

  MapContext none;
  ctk2r_InitMapContext(&none, 480, 234);
  // A header must be set before the zoom is calculated; the same shift of 3 succeeded above once
  // one was.
  EXPECT_EQ(ch2_CalcMapZoom(&none, 3, 480, 234), CH2_ERR_RATIO);
}

TEST(MapChoice, RangesForPositions)
{
  // Three minutes of latitude by one of longitude. Half the pixels need twice the range: 2.0 over
  // 512 pixels, 4.0 over 256.
  MeterPos sw = Metres(0, 0), ne = Metres(3.0 / 60, 1.0 / 60);
  double range = 0;
  EXPECT_EQ(ch2_AutoRange(&sw, &ne, 0.5, 512, &range), QMX_SUCCESS);
  EXPECT_EQ(range, 2.0);
  EXPECT_EQ(ch2_AutoRange(&sw, &ne, 0.5, 256, &range), QMX_SUCCESS);
  EXPECT_EQ(range, 4.0);
  // The third argument is the smallest range allowed, and it is also the answer when both
  // positions coincide.
  EXPECT_EQ(ch2_AutoRange(&sw, &ne, 8.0, 512, &range), QMX_SUCCESS);
  EXPECT_EQ(range, 8.0);
  EXPECT_EQ(ch2_AutoRange(&sw, &sw, 0.5, 512, &range), CH2_SAME_POSITIONS);
  EXPECT_EQ(range, 0.5);

  // Ranges go up to the next power of two, so 3000 gives 4096, while exact powers such as 2.0 and
  // 0.03125 stay as they are.
  for (auto [in, out] : {std::pair{1.5, 2.0}, std::pair{2.0, 2.0}, std::pair{0.3, 0.5}, std::pair{1.0, 1.0},
                         std::pair{3000.0, 4096.0}, std::pair{0.03125, 0.03125}}) {
    double r = 0;
    ch2_RoundRange(in, &r);
    EXPECT_EQ(r, out) << in;
  }

  // Each corner mixes coordinates of different points: the minimum takes x from the third and y
  // from the second.
  MeterPos points[] = {Metres(1, 2), Metres(-1, 3), Metres(0.5, -1)}, min, max, middle;
  ASSERT_EQ(ch2_CalcCorners(points, 3, &min, &max, &middle), QMX_SUCCESS);
  EXPECT_EQ(min.x, points[2].x);
  EXPECT_EQ(min.y, points[1].y);
  EXPECT_EQ(max.x, points[1].x);
  EXPECT_EQ(max.y, points[0].y);
  EXPECT_EQ(ch2_CalcCorners(points, 0, &min, &max, &middle), CH2_ERR_NO_POSITIONS);

  double v;
  // 1.26 / 0.25 is 5.04 steps, which becomes 5 steps or 1.25. A step of 0 is refused and
  // overwrites the result with 0.
  EXPECT_EQ(ch2_RoundToMileFrac(1.26, 0.25, &v), QMX_SUCCESS);
  EXPECT_EQ(v, 1.25);
  EXPECT_EQ(ch2_RoundToMileFrac(1.26, 0, &v), CH2_ERR_STEP);
  EXPECT_EQ(v, 0.0);
  // The sign is dropped, so 3 over -2 gives 1.5; only a zero divisor is an error.
  EXPECT_EQ(ch2_CalcRatio(3, -2, &v), QMX_SUCCESS);
  EXPECT_EQ(v, 1.5);
  EXPECT_EQ(ch2_CalcRatio(3, 0, &v), CH2_ERR_RATIO);
}
