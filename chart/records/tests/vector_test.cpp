// Compressed coordinate vectors: the writer's encoder against the decoder on
// random polylines at every zoom, the division tables, batches, segment
// parts and absolute jumps.
#include <gtest/gtest.h>

#include <random>

#include "chart/tests/content_test_util.h"

using chartwriter::Pt;
using contenttest::XY;

namespace {

// One map of 60000 x 60000 stored units.
chartwriter::ContentMap WorldMap() { return {{-20000000, -15000000, 20000000, 15000000, 60000, 60000}, {}}; }

chartwriter::LayerItem LineLayer(std::vector<chartwriter::Feature> features, uint8_t code = 173)
{
  chartwriter::LayerItem item;
  item.layer.code = code;
  item.layer.features = std::move(features);
  return item;
}

// Walks to the first feature of the first layer.
void FirstFeature(MapContext *map, const MapHeader &h, int32_t z, int32_t ox, int32_t oy, LayerInfo *layer,
                  FeatureInfo *feature)
{
  chartview::SetView(map, h, z, ox, oy, 512, 512, 5);
  ASSERT_EQ(ch2_GetLayer(map, layer, 1), QMX_SUCCESS);
  ASSERT_EQ(ch2_GetFeature(map, layer, feature, 0), QMX_SUCCESS);
}

}  // namespace

TEST(VectorTables, RowsFollowTheDivisionRule)
{
  EXPECT_EQ(glShortTab[1][0x77][0], 3);
  EXPECT_EQ(glShortTab[1][0x77][1], 3);
  EXPECT_EQ(glShortTab[1][0x77][2], 1);
  EXPECT_EQ(glShortTab[1][0x77][3], 1);
  const int8_t expect9F[4] = {-3, 0, -1, -1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(glShortTab[1][0x9F][i], expect9F[i]) << i;
  EXPECT_EQ(glMediumTab[4][200][0], -3);
  EXPECT_EQ(glMediumTab[4][200][1], -8);
  // A nibble 8 counts as +8 in the short table.
  EXPECT_EQ(glShortTab[3][0x80][0], 1);
  EXPECT_EQ(glShortTab[3][0x80][2], 0);
  for (int s = 0; s < 7; ++s) {
    for (int b = 0; b < 256; ++b) {
      int d = static_cast<int8_t>(b);
      ASSERT_EQ(glMediumTab[s][b][0] * (1 << s) + glMediumTab[s][b][1], d);
    }
  }
}

// Random polylines of small, medium and huge steps, split into segments
// that continue each other, encoded by the writer and decoded at every
// stored-unit shift from -6 to 6 with a random view origin: every point
// comes back where the coordinate model puts it.
TEST(VectorDecoder, RandomPolylinesAgreeAtEveryZoom)
{
  std::mt19937 rng(20261214);
  chartwriter::ContentChart c;
  c.maps.push_back(WorldMap());
  std::vector<chartwriter::Feature> features;
  std::vector<std::vector<int>> featureSegments;
  for (int f = 0; f < 40; ++f) {
    Pt p{static_cast<int32_t>(rng() % 60000), static_cast<int32_t>(rng() % 60000)};
    chartwriter::Feature feature;
    feature.type = f % 2 ? 24 : 32;
    feature.cls = 29;
    int segments = 1 + static_cast<int>(rng() % 4);
    std::vector<int> ids;
    for (int s = 0; s < segments; ++s) {
      std::vector<Pt> pts{p};
      int n = 1 + static_cast<int>(rng() % 150);
      for (int i = 0; i < n; ++i) {
        int kind = static_cast<int>(rng() % 10);
        int32_t span = kind < 6 ? 7 : kind < 9 ? 127 : 3000;
        int32_t dx = static_cast<int32_t>(rng() % (2 * span + 1)) - span;
        int32_t dy = static_cast<int32_t>(rng() % (2 * span + 1)) - span;
        p.x = std::clamp(p.x + dx, 0, 65535);
        p.y = std::clamp(p.y + dy, 0, 65535);
        pts.push_back(p);
      }
      ids.push_back(static_cast<int>(c.segments.size()));
      feature.outline.push_back({static_cast<uint32_t>(c.segments.size()), s == 0, false});
      c.segments.push_back(pts);
    }
    featureSegments.push_back(ids);
    features.push_back(feature);
  }
  c.maps[0].layers.push_back(LineLayer(features));
  MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));

  for (int32_t s = -6; s <= 6; ++s) {
    int32_t ox = static_cast<int32_t>(rng() % 3000), oy = static_cast<int32_t>(rng() % 3000);
    MapContext map;
    chartview::SetView(&map, h, 14 + s, ox << 14, oy << 14, 512, 512, 5);
    LayerInfo layer;
    FeatureInfo feature;
    ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
    for (size_t f = 0; f < features.size(); ++f) {
      ASSERT_EQ(ch2_GetFeature(&map, &layer, &feature, 0), QMX_SUCCESS) << f;
      contenttest::Outline got = contenttest::Decode(&map, &layer, &feature);
      std::vector<XY> expected;
      for (int id : featureSegments[f]) {
        std::vector<XY> seg = contenttest::Expected(c.segments[id], s, ox, oy);
        expected.insert(expected.end(), seg.begin(), seg.end());
      }
      ASSERT_EQ(got.parts.size(), 1u) << "shift " << s << " feature " << f;
      EXPECT_EQ(got.parts[0], expected) << "shift " << s << " feature " << f;
      EXPECT_LE(got.largestBatch, 64u);
      EXPECT_TRUE(got.continuationRepeats);
      EXPECT_EQ(layer.iteration, CH2_ITER_COORDS_DONE);
    }
    EXPECT_EQ(ch2_GetFeature(&map, &layer, &feature, 0), CH2_END_OF_LAYER);
  }
}

// Hand-made steps: pixel moves at coarse and fine shifts.
TEST(VectorDecoder, StepsAtCoarseAndFineShifts)
{
  chartwriter::ContentChart c;
  c.maps.push_back(WorldMap());
  std::vector<Pt> eight{{800, 800}};
  for (int i = 1; i <= 8; ++i) eight.push_back({800 + i, 800});
  c.segments = {eight, {{800, 800}, {799, 800}}, {{800, 800}, {803, 798}}};
  std::vector<chartwriter::Feature> fs(3);
  for (uint32_t i = 0; i < 3; ++i) fs[i].outline = {{i}};
  c.maps[0].layers.push_back(LineLayer(fs));
  MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
  MapContext map;
  LayerInfo layer;
  FeatureInfo feature;

  struct Case {
    int feature;
    int32_t z;
    std::vector<XY> points;
  } cases[] = {
      {0, 14, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}},
      {0, 17, {{0, 0}, {1, 0}}},    // eight steps of one unit make one pixel
      {1, 16, {{0, 0}, {-1, 0}}},   // (-1, 0) at s = 2: remainder 3, one pixel west
      {2, 12, {{0, 0}, {12, -8}}},  // (3, -2) at s = -2
  };
  for (const Case &k : cases) {
    FirstFeature(&map, h, k.z, 800 << 14, 800 << 14, &layer, &feature);
    for (int i = 0; i < k.feature; ++i) ASSERT_EQ(ch2_GetFeature(&map, &layer, &feature, 0), QMX_SUCCESS);
    contenttest::Outline got = contenttest::Decode(&map, &layer, &feature);
    ASSERT_EQ(got.parts.size(), 1u);
    EXPECT_EQ(got.parts[0], k.points) << "feature " << k.feature << " zoom " << k.z;
  }
}

// A segment of 100 points: 64 and 0x10008103, then a batch that starts
// again with the 64th point; three segments with new-part flags clear,
// clear, set give 0x10008112, 0x80000000 (state 6), 0x80000000 (state 3);
// an absolute jump inside a segment.
TEST(VectorDecoder, BatchesPartsAndJumps)
{
  chartwriter::ContentChart c;
  c.maps.push_back(WorldMap());
  std::vector<Pt> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back({1000 + i, 1000});
  c.segments = {hundred,
                {{10, 10}, {11, 11}},
                {{11, 11}, {12, 12}},
                {{50, 50}, {51, 50}},
                {{10, 10}, {11, 10}, {9000, 9000}, {9001, 9001}}};
  std::vector<chartwriter::Feature> fs(3);
  fs[0].outline = {{0}};
  fs[1].outline = {{1, true}, {2, false}, {3, true}};
  fs[2].outline = {{4}};
  c.maps[0].layers.push_back(LineLayer(fs));
  MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
  MapContext map;
  LayerInfo layer;
  FeatureInfo feature;
  FirstFeature(&map, h, 14, 0, 0, &layer, &feature);

  VectorState v{};
  int32_t batch[1 + CH2_BATCH_WORDS];
  EXPECT_EQ(ch2_GetVector(&map, &layer, &feature, &v, batch), CH2_MORE_FOLLOWS);
  EXPECT_EQ(batch[0], 128);
  EXPECT_EQ(layer.iteration, CH2_ITER_BATCH);
  EXPECT_EQ(ch2_GetVector(&map, &layer, &feature, &v, batch), QMX_SUCCESS);
  EXPECT_EQ(batch[0], 2 * 37);
  EXPECT_EQ(batch[1], 1063);
  EXPECT_EQ(batch[2 * 37 - 1], 1099);
  EXPECT_EQ(layer.iteration, CH2_ITER_COORDS_DONE);
  EXPECT_EQ(ch2_GetVector(&map, &layer, &feature, &v, batch), QMX_SUCCESS);
  EXPECT_EQ(batch[0], 0);

  ASSERT_EQ(ch2_GetFeature(&map, &layer, &feature, 0), QMX_SUCCESS);
  EXPECT_EQ(ch2_GetVector(&map, &layer, &feature, &v, batch), CH2_PART_CONTINUES);
  EXPECT_EQ(layer.iteration, CH2_ITER_SEGMENT);
  EXPECT_EQ(ch2_GetVector(&map, &layer, &feature, &v, batch), QMX_SUCCESS);
  EXPECT_EQ(layer.iteration, CH2_ITER_SEGMENT);
  EXPECT_EQ(ch2_GetVector(&map, &layer, &feature, &v, batch), QMX_SUCCESS);
  EXPECT_EQ(layer.iteration, CH2_ITER_COORDS_DONE);
  EXPECT_EQ(batch[0], 4);
  EXPECT_EQ(batch[1], 50);

  ASSERT_EQ(ch2_GetFeature(&map, &layer, &feature, 0), QMX_SUCCESS);
  contenttest::Outline got = contenttest::Decode(&map, &layer, &feature);
  ASSERT_EQ(got.parts.size(), 1u);
  EXPECT_EQ(got.parts[0], (std::vector<XY>{{10, 10}, {11, 10}, {9000, 9000}, {9001, 9001}}));
}

// A segment count beyond its record and references into nowhere: the
// decoder stops within the record and the file.
TEST(VectorDecoder, HostileCountsAndReferencesEnd)
{
  chartwriter::ContentChart c;
  c.maps.push_back(WorldMap());
  c.segments = {{{5, 5}, {6, 6}}};
  chartwriter::Feature f;
  f.outline = {{0}};
  c.maps[0].layers.push_back(LineLayer({f}));
  std::vector<uint8_t> bytes = chartwriter::BuildContentChart(c);
  MapHeader h = contenttest::LoadChart(bytes);
  MapContext map;
  LayerInfo layer;
  FeatureInfo feature;
  FirstFeature(&map, h, 14, 0, 0, &layer, &feature);
  // The count field is just before the reference: make it 0xFFFF and point
  // the reference past the file end.
  uint32_t countAt = feature.dataAddress;
  bytes[countAt] = 0xFF;
  bytes[countAt + 1] = 0xFF;
  bytes[countAt + 2] = 0xF0;
  bytes[countAt + 3] = 0xFF;
  bytes[countAt + 4] = 0xFF;
  bytes[countAt + 5] = 0x3F;
  h = contenttest::LoadChart(bytes);
  FirstFeature(&map, h, 14, 0, 0, &layer, &feature);
  contenttest::Outline got = contenttest::Decode(&map, &layer, &feature);
  EXPECT_EQ(layer.iteration, CH2_ITER_COORDS_DONE);
  EXPECT_LE(got.statuses.size(), 2u);
}
