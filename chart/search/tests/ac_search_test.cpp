// Polygon object search: point in polygon and orientation (exact for large
// coordinates), attribute conditions (texts compared byte by byte), the maps
// covering a polygon, depth limits and obstructions without a depth, and
// batches that resume after the last reported object.
#include <gtest/gtest.h>

#include "chart/search/ac_search.h"
#include "chart/tests/chart_writer_attributes.h"
#include "chart/tests/content_test_util.h"

using chartwriter::Feature;
using chartwriter::LayerItem;

namespace {

constexpr int32_t kUnit = 16384;

Feature PointAt(uint8_t cls, int32_t x, int32_t y, std::vector<chartwriter::AttrValue> values,
                chartwriter::MaskEntry *mask)
{
  Feature f;
  f.type = 40;
  f.cls = cls;
  f.x = x;
  f.y = y;
  f.attrs = chartwriter::EncodeAttributes(cls, values, mask);
  return f;
}

LayerItem PointLayer(uint8_t code, std::vector<Feature> fs, std::vector<chartwriter::MaskEntry> masks)
{
  LayerItem item;
  item.layer.code = code;
  item.layer.features = std::move(fs);
  item.layer.masks = std::move(masks);
  return item;
}

std::vector<MeterPos> Square(int32_t cx, int32_t cy, int32_t half)
{
  return {{cx - half, cy - half}, {cx + half, cy - half}, {cx + half, cy + half}, {cx - half, cy + half}};
}

MapDirectory gDir;

void Load(const chartwriter::ContentChart &c)
{
  LoadAsBaseMap(chartwriter::BuildContentChart(c));
  ch2_ClearMapDirectory(&gDir);
  int32_t count = 0;
  ASSERT_EQ(ch2_LoadMapDirectory(0, &gDir, &count), QMX_SUCCESS);
}

}  // namespace

TEST(PolygonSearch, PointInPolygonAndOrientation)
{
  // 400 km across: products of coordinate differences pass 32 bits.
  std::vector<MeterPos> big = Square(1000000, 2000000, 200000);
  MeterPos in{1150000, 2190000}, out{1250000, 2000000};
  EXPECT_EQ(ac_IsPointInsidePolygon(&in, big.data(), 4), 1);
  EXPECT_EQ(ac_IsPointInsidePolygon(&out, big.data(), 4), 0);
  // On an edge at the height of its lower vertex: inside.
  std::vector<MeterPos> tri = {{0, 0}, {100, 0}, {0, 100}};
  MeterPos edge{0, 0}, above{10, 10}, beyond{200, 0};
  EXPECT_EQ(ac_IsPointInsidePolygon(&edge, tri.data(), 3), 1);
  EXPECT_EQ(ac_IsPointInsidePolygon(&above, tri.data(), 3), 1);
  EXPECT_EQ(ac_IsPointInsidePolygon(&beyond, tri.data(), 3), 0);

  MeterPos p{0, 0}, q{10, 0}, left{10, 10}, right{10, -10}, line{20, 0};
  EXPECT_EQ(ac_CounterClockWiseCheck(&p, &q, &left), 1);
  EXPECT_EQ(ac_CounterClockWiseCheck(&p, &q, &right), 2);
  EXPECT_EQ(ac_CounterClockWiseCheck(&p, &q, &line), 0);
}

TEST(PolygonSearch, DepthLimitsObstructionsAndTexts)
{
  chartwriter::ContentChart c;
  c.maps.push_back({{0, 0, 400 * kUnit, 400 * kUnit, 400, 400}, {}});
  int32_t cx = 200 * kUnit, cy = 200 * kUnit;
  chartwriter::MaskEntry m1{}, m2{}, m3{}, m4{};
  // Depths in centimetres: unknown, 50 m (beyond the limit), 5 m, and one outside.
  std::vector<Feature> wrecks = {
      PointAt(96, cx, cy, {chartwriter::Integer(191, 1), chartwriter::Special(143, chartwriter::AttrValue::UNKNOWN)},
              &m1),
      PointAt(96, cx + 100, cy, {chartwriter::Integer(191, 2), chartwriter::Integer(143, 5000)}, &m2),
      PointAt(96, cx - 100, cy, {chartwriter::Integer(191, 3), chartwriter::Integer(143, 500)}, &m3),
      PointAt(96, cx + 5 * kUnit, cy, {chartwriter::Integer(191, 4), chartwriter::Integer(143, 500)}, &m1)};
  std::vector<Feature> areas = {
      PointAt(1, cx, cy + 100, {chartwriter::Integer(191, 9), chartwriter::Chars(80, "20120101")}, &m4)};
  c.maps[0].layers = {PointLayer(92, wrecks, {m1}), PointLayer(12, areas, {m4})};
  Load(c);

  std::vector<MeterPos> poly = Square(cx, cy, 2000);
  static ObjectSearchResult array[10];
  static ObjectSearchResults r;
  r = {};
  r.mode = 1;
  r.restart = 1;
  r.capacity = 10;
  r.results = array;
  const int32_t values[6] = {0, 0, 0, 0, 1, 0};  // submerged obstructions only
  SearchLimits limits{10, 0};
  int32_t found = 0;
  ASSERT_EQ(ac_SearchInDefaultCategories(&gDir, values, &limits, poly.data(), 4, &r, &found), QMX_SUCCESS);
  EXPECT_EQ(found, 1);
  ASSERT_EQ(r.count, 2);  // the one without a depth and the one at 5 m
  EXPECT_EQ(r.results[0].hit.x, cx);
  EXPECT_EQ(r.results[1].hit.x, cx - 100);

  // Stop at the first object.
  r.mode = 0;
  r.restart = 1;
  ASSERT_EQ(ac_SearchInDefaultCategories(&gDir, values, &limits, poly.data(), 4, &r, &found), QMX_SUCCESS);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(r.count, 0);

  // Text conditions compare the bytes.
  static MapContext map;
  chartview::SetView(&map, gDir.map[0], 14, 100 * kUnit, 100 * kUnit, 512, 512, 5);
  static LayerInfo layer;
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 0), QMX_SUCCESS);
  FeatureInfo f{};
  ASSERT_EQ(ch2_GetFeature(&map, &layer, &f, 0), QMX_SUCCESS);
  struct {
    const char *text;
    int32_t op;
    int32_t match;
  } cases[] = {{"20120101", AC_EQ, 1}, {"20120102", AC_EQ, 0}, {"20120102", AC_NE, 1},
               {"20111231", AC_GT, 1}, {"20130101", AC_GT, 0}, {"2012", AC_EQ, 0}};
  static AttributeInfo info;
  ASSERT_EQ(ch2_GetSpecificAttribute(&map, &f, &info, 80), QMX_SUCCESS) << f.objectClass;
  EXPECT_EQ(info.kind, CH2_KIND_STRING);
  for (auto k : cases) {
    AttributeCondition cond{80, AC_VALUE_TEXT, 0, nullptr, 0, 0.0, 0, k.text, k.op};
    int32_t match = -1;
    ac_CheckAttributes(&map, &f, &cond, &match);
    EXPECT_EQ(match, k.match) << k.text << " " << k.op;
  }
}

TEST(PolygonSearch, BatchesResumeAfterTheLastObject)
{
  chartwriter::ContentChart c;
  c.maps.push_back({{0, 0, 400 * kUnit, 400 * kUnit, 400, 400}, {}});
  int32_t cx = 200 * kUnit, cy = 200 * kUnit;
  std::vector<Feature> aids;
  chartwriter::MaskEntry mask{};
  for (int k = 0; k < 25; ++k)
    aids.push_back(PointAt(108, cx + 10 * k, cy, {chartwriter::Integer(191, 100 + k)}, &mask));
  c.maps[0].layers = {PointLayer(88, aids, {mask})};  // aids built first: the mask is set
  Load(c);

  std::vector<MeterPos> poly = Square(cx + 120, cy, 1000);
  static ObjectSearchResult array[10];
  static ObjectSearchResults r;
  r = {};
  r.mode = 1;
  r.restart = 1;
  r.capacity = 10;
  r.results = array;
  const int32_t values[6] = {0, 0, 0, 1, 0, 0};
  SearchLimits limits{0, 0};
  int32_t found = 0;
  std::vector<int32_t> sizes, firstX;
  QMX_Status s;
  int guard = 0;
  do {
    s = ac_SearchInDefaultCategories(&gDir, values, &limits, poly.data(), 4, &r, &found);
    sizes.push_back(r.count);
    firstX.push_back(r.count > 0 ? r.results[0].hit.x - cx : -1);
  } while (s == CH2_MORE_FOLLOWS && ++guard < 10);
  EXPECT_EQ(s, QMX_SUCCESS);
  EXPECT_EQ(sizes, (std::vector<int32_t>{10, 10, 5}));
  EXPECT_EQ(firstX, (std::vector<int32_t>{0, 100, 200}));

  // A resume index beyond the map list.
  r.restart = 0;
  r.mapIndex = 3;
  EXPECT_EQ(ac_SearchInDefaultCategories(&gDir, values, &limits, poly.data(), 4, &r, &found), CH2_ERR_NOT_STARTED);
}

TEST(PolygonSearch, MapsCoveringAPolygon)
{
  // A coarse map over everything and a detailed one holding the polygon.
  chartwriter::ContentChart c;
  c.maps.push_back({{0, 0, 400 * kUnit, 400 * kUnit, 400, 400}, {}});
  c.maps.push_back({{100 * kUnit, 100 * kUnit, 110 * kUnit, 110 * kUnit, 160, 160}, {}});
  c.maps.push_back({{300 * kUnit, 300 * kUnit, 310 * kUnit, 310 * kUnit, 160, 160}, {}});
  Load(c);
  ASSERT_LT(gDir.map[1].lengthAtZero, gDir.map[0].lengthAtZero);
  static MapList list;
  std::vector<MeterPos> inside = Square(105 * kUnit, 105 * kUnit, 1000);
  ASSERT_EQ(ac_GetMapsCoveringPolygon(&gDir, inside.data(), 4, &list, 0.0), QMX_SUCCESS);
  ASSERT_EQ(list.count, 1);  // cut after the detailed map
  EXPECT_EQ(list.map[0].header.index, 1);
  // Across the detailed map's edge: both maps, the detailed one first.
  std::vector<MeterPos> across = Square(110 * kUnit, 105 * kUnit, 1000);
  ASSERT_EQ(ac_GetMapsCoveringPolygon(&gDir, across.data(), 4, &list, 0.0), QMX_SUCCESS);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.map[0].header.index, 1);
  EXPECT_EQ(list.map[1].header.index, 0);
  // Detailed maps below the smallest scale are left out.
  ASSERT_EQ(ac_GetMapsCoveringPolygon(&gDir, inside.data(), 4, &list, gDir.map[0].lengthAtZero), QMX_SUCCESS);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.map[0].header.index, 0);
}
