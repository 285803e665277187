// Finding chart objects under a position: overlapping areas in batches of
// ten, holes, points at equal distances in record order, lines by their
// boxes, filters and the box tests.
#include <gtest/gtest.h>

#include "chart/search/ch2_find.h"
#include "chart/tests/chart_writer_attributes.h"
#include "chart/tests/content_test_util.h"

using chartwriter::Feature;
using chartwriter::LayerItem;

namespace {

// One metre a map pixel, 16,384 m a stored unit; the view at zoom 14 (a
// pixel a stored unit) with its south-west corner at stored unit (100, 100).
constexpr int32_t kUnit = 16384;

LayerItem MakeLayer(uint8_t code, std::vector<Feature> features)
{
  LayerItem item;
  item.layer.code = code;
  item.layer.features = std::move(features);
  return item;
}

Feature Area(uint8_t cls, std::vector<chartwriter::SegRef> rings)
{
  Feature f;
  f.type = 24;
  f.cls = cls;
  f.outline = std::move(rings);
  return f;
}

Feature Point(uint8_t cls, int32_t x, int32_t y, uint32_t type = 40)
{
  Feature f;
  f.type = type;
  f.cls = cls;
  f.x = x;
  f.y = y;
  return f;
}

std::vector<chartwriter::Pt> Square(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

class FindObjects : public ::testing::Test {
 protected:
  void Load(const chartwriter::ContentChart &c)
  {
    MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
    chartview::SetView(&map_, h, 14, 100 * kUnit, 100 * kUnit, 512, 512, 5);
  }
  static chartwriter::ContentChart Chart()
  {
    chartwriter::ContentChart c;
    c.maps.push_back({{0, 0, 900 * kUnit, 900 * kUnit, 900, 900}, {}});
    return c;
  }
  MapContext map_;
  FindState state_{};
};

}  // namespace

TEST_F(FindObjects, TwelveOverlappingAreasInTwoBatches)
{
  chartwriter::ContentChart c = Chart();
  c.segments = {Square(200, 200, 400, 400), Square(250, 250, 350, 350), Square(500, 500, 600, 600)};
  std::vector<Feature> areas;
  for (uint8_t k = 1; k <= 12; ++k) areas.push_back(Area(k, {{0, true}}));
  areas.push_back(Area(50, {{0, true}, {1, true}}));  // the position lies in its hole
  areas.push_back(Area(51, {{2, true}}));             // elsewhere
  c.maps[0].layers = {MakeLayer(42, areas)};
  Load(c);

  state_.x = 300 * kUnit + 100;
  state_.y = 300 * kUnit + 100;
  FeatureInfo f;
  std::vector<int> classes;
  QMX_Status s = ch2_FindArea(&map_, 0, &f, &state_, 1, 1, 0, 0);
  for (int guard = 0; s == QMX_SUCCESS && guard < 50; ++guard) {
    classes.push_back(f.objectClass);
    s = ch2_FindArea(&map_, 0, &f, &state_, 0, 1, 0, 0);
  }
  EXPECT_EQ(s, CH2_FIND_NO_MORE);
  EXPECT_EQ(classes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

  // Only the class asked for; nothing at a position outside every area.
  FindState st{};
  st.x = state_.x;
  st.y = state_.y;
  st.classFilter = 7;
  ASSERT_EQ(ch2_FindArea(&map_, 0, &f, &st, 1, 1, 0, 0), QMX_SUCCESS);
  EXPECT_EQ(f.objectClass, 7);
  EXPECT_EQ(ch2_FindArea(&map_, 0, &f, &st, 0, 1, 0, 0), CH2_FIND_NO_MORE);
  FindState out{};
  out.x = out.y = 450 * kUnit;
  EXPECT_EQ(ch2_FindArea(&map_, 0, &f, &out, 1, 1, 0, 0), CH2_FIND_NO_MORE);
  // By bounding box the nearest area comes first.
  FindState box{};
  box.x = box.y = 450 * kUnit;
  ASSERT_EQ(ch2_FindArea(&map_, 0, &f, &box, 1, 1, 0, 1), QMX_SUCCESS);

  // A layer that is switched off is searched only when switches are ignored.
  ch2_SetLayerOff(&map_, 42);
  EXPECT_EQ(ch2_FindArea(&map_, 0, &f, &st, 1, 1, 0, 0), CH2_FIND_NO_MORE);
  EXPECT_EQ(ch2_FindArea(&map_, 0, &f, &st, 1, 1, 1, 0), QMX_SUCCESS);
  EXPECT_EQ(ch2_FindArea(&map_, 43, &f, &st, 1, 1, 1, 0), CH2_FIND_NO_MORE);

  FindState fresh{};
  EXPECT_EQ(ch2_FindArea(&map_, 0, &f, &fresh, 0, 1, 0, 0), CH2_ERR_NOT_STARTED);
}

TEST_F(FindObjects, PointsNearestFirstEqualDistancesInRecordOrder)
{
  chartwriter::ContentChart c = Chart();
  int32_t cx = 300 * kUnit, cy = 300 * kUnit;
  c.maps[0].layers = {
      MakeLayer(40, {Point(1, cx + 5000, cy), Point(2, cx - 1000, cy), Point(3, cx, cy + 3000), Point(4, cx, cy, 44)}),
      MakeLayer(44, {Point(5, cx - 1000, cy), Point(6, cx + 20000, cy)}),  // 5 on top of 2
  };
  Load(c);
  state_.x = cx;
  state_.y = cy;
  FeatureInfo f;
  std::vector<int> classes;
  for (QMX_Status s = ch2_FindPoint(&map_, 0, &f, &state_, 1, 0, 0); s == QMX_SUCCESS;
       s = ch2_FindPoint(&map_, 0, &f, &state_, 0, 0, 0))
    classes.push_back(f.objectClass);
  // The sounding (type 44) is left out by record-type filter 0.
  EXPECT_EQ(classes, (std::vector<int>{2, 5, 3, 1, 6}));

  FindState only{};
  only.x = cx;
  only.y = cy;
  only.recordTypeFilter = 1;  // soundings only
  ASSERT_EQ(ch2_FindPoint(&map_, 0, &f, &only, 1, 0, 0), QMX_SUCCESS);
  EXPECT_EQ(f.objectClass, 4);
  EXPECT_EQ(ch2_FindPoint(&map_, 0, &f, &only, 0, 0, 0), CH2_FIND_NO_MORE);
}

TEST_F(FindObjects, LinesByPixelDistance)
{
  chartwriter::ContentChart c = Chart();
  c.segments = {{{200, 280}, {400, 320}}, {{200, 320}, {250, 320}}};
  Feature near;
  near.type = 32, near.cls = 1, near.outline = {{0, true}};
  Feature away;
  away.type = 32, away.cls = 2, away.outline = {{1, true}};
  c.maps[0].layers = {MakeLayer(173, {near, away})};
  Load(c);
  state_.x = 300 * kUnit;
  state_.y = 300 * kUnit;
  FeatureInfo f;
  // Mode 0: the second line's box does not hold the position.
  ASSERT_EQ(ch2_FindLine(&map_, 0, &f, &state_, 1, 1, 0, 0), QMX_SUCCESS);
  EXPECT_EQ(f.objectClass, 1);
  EXPECT_EQ(ch2_FindLine(&map_, 0, &f, &state_, 0, 1, 0, 0), CH2_FIND_NO_MORE);
  // Mode 1: every line, by its vertices.
  FindState all{};
  all.x = all.y = 300 * kUnit;
  ASSERT_EQ(ch2_FindLine(&map_, 0, &f, &all, 1, 1, 0, 1), QMX_SUCCESS);
  EXPECT_EQ(f.objectClass, 2);  // (250, 320) is nearer than both ends of the first
  ASSERT_EQ(ch2_FindLine(&map_, 0, &f, &all, 0, 1, 0, 1), QMX_SUCCESS);
  EXPECT_EQ(f.objectClass, 1);
}

TEST(FindBoxes, BoxAndPointTests)
{
  const int32_t b[4] = {0, 0, 100, 100};
  const int32_t inside[4] = {10, 10, 20, 20}, left[4] = {-50, 10, -20, 20}, crossing[4] = {50, 50, 150, 150};
  EXPECT_EQ(ch2_CheckBoundingBoxesInMeters(inside, b), 2);
  EXPECT_EQ(ch2_CheckBoundingBoxesInMeters(left, b), 0);
  EXPECT_EQ(ch2_CheckBoundingBoxesInMeters(crossing, b), 1);
  EXPECT_EQ(ch2_CheckPointAgainstRect(50, 150, 0, 0, 100, 100), 1u);
  EXPECT_EQ(ch2_CheckPointAgainstRect(150, -5, 0, 0, 100, 100), 6u);
  // Across the date line.
  EXPECT_EQ(ch2_CheckPointAgainstRectInMeter(-20030000, 0, 20000000, -10, -20000000, 10), 0u);
  EXPECT_EQ(ch2_CheckPointAgainstRectInMeter(0, 0, 20000000, -10, -20000000, 10), 8u);
  EXPECT_DOUBLE_EQ(ch2_CalcViewDistance(0, 0, 3, 4), 5.0);
}

namespace {

// Two maps of one chart; point features carrying unique identifiers.
class FindById : public ::testing::Test {
 protected:
  void SetUp() override
  {
    chartwriter::ContentChart c;
    c.maps.push_back({{0, 0, 400 * kUnit, 400 * kUnit, 400, 400}, {}});
    c.maps.push_back({{500 * kUnit, 500 * kUnit, 900 * kUnit, 900 * kUnit, 400, 400}, {}});
    c.maps[0].layers = {Layer({{11, 100 * kUnit}, {12, 110 * kUnit}})};
    c.maps[1].layers = {Layer({{21, 600 * kUnit}, {777, 700 * kUnit}, {23, 800 * kUnit}})};
    LoadAsBaseMap(chartwriter::BuildContentChart(c));
    ch2_ClearMapDirectory(&dir_);
    int32_t count = 0;
    ASSERT_EQ(ch2_LoadMapDirectory(0, &dir_, &count), QMX_SUCCESS);
    ASSERT_EQ(dir_.count, 2);
  }

  // A point layer of class-1 points, each {identifier, x = y}.
  static LayerItem Layer(std::vector<std::pair<uint32_t, int32_t>> points)
  {
    std::vector<Feature> fs;
    chartwriter::MaskEntry mask{};
    for (auto [id, at] : points) {
      Feature f = Point(1, at, at);
      f.attrs = chartwriter::EncodeAttributes(1, {chartwriter::Integer(CH2_ATTR_UNIQID, id)}, &mask);
      fs.push_back(f);
    }
    LayerItem item = MakeLayer(40, fs);
    item.layer.masks.push_back(mask);
    return item;
  }

  static MapDirectory dir_;
  MapContext map_;
};
MapDirectory FindById::dir_;

}  // namespace

TEST_F(FindById, FoundInTheChartsMaps)
{
  FeatureInfo f;
  ASSERT_EQ(ch2_FindPointByID(0, &dir_, 777, &map_, &f), QMX_SUCCESS);
  EXPECT_EQ(f.x, 700 * kUnit);
  EXPECT_EQ(map_.header.index, 1);  // left on the map that holds it
  EXPECT_EQ(ch2_FindPointByID(0, &dir_, 778, &map_, &f), CH2_ID_NOT_FOUND);
  EXPECT_EQ(ch2_FindPointByID(3, &dir_, 777, &map_, &f), CH2_ID_NOT_FOUND);

  const int32_t around[4] = {650 * kUnit, 650 * kUnit, 750 * kUnit, 750 * kUnit};
  const int32_t firstMap[4] = {50 * kUnit, 50 * kUnit, 350 * kUnit, 350 * kUnit};
  ASSERT_EQ(ch2_FindPointByIDInArea(0, around, &dir_, 777, &map_, &f), QMX_SUCCESS);
  EXPECT_EQ(f.y, 700 * kUnit);
  EXPECT_EQ(ch2_FindPointByIDInArea(0, firstMap, &dir_, 777, &map_, &f), CH2_ID_NOT_FOUND);

  static MultipleFindResult result;
  result.count = 0;
  const uint32_t ids[3] = {11, 99, 12};
  ASSERT_EQ(ch2_FindPointByMultipeIDsInArea(0, firstMap, &dir_, ids, 3, &result), QMX_SUCCESS);
  ASSERT_EQ(result.count, 2);
  EXPECT_EQ(result.feature[0].x, 100 * kUnit);
  EXPECT_EQ(result.feature[1].x, 110 * kUnit);
  const uint32_t none[1] = {99};
  result.count = 0;
  EXPECT_EQ(ch2_FindPointByMultipeIDsInArea(0, firstMap, &dir_, none, 1, &result), CH2_ID_NOT_FOUND);

  // The identifier filter of the nearest search.
  chartview::SetView(&map_, dir_.map[1], 14, 500 * kUnit, 500 * kUnit, 512, 512, 5);
  FindState st{};
  st.x = st.y = 600 * kUnit;
  st.idFilter = 23;
  ASSERT_EQ(ch2_FindPoint(&map_, 0, &f, &st, 1, 0, 0), QMX_SUCCESS);
  EXPECT_EQ(f.x, 800 * kUnit);
  EXPECT_EQ(ch2_FindPoint(&map_, 0, &f, &st, 0, 0, 0), CH2_FIND_NO_MORE);
}
