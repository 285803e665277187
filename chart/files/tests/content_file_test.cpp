// Chart content read from a chart file on the card (chart 1) through the
// per-thread caches: the layer, feature and vector caches of the front end
// and of another thread decode a large written chart at the same time, and
// every coordinate matches what was written.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "chart/tests/card_fixture.h"
#include "chart/tests/content_test_util.h"

namespace {

class ContentFileTest : public CardTest {};

struct Written {
  chartwriter::ContentChart chart;
  std::vector<std::vector<int>> featureSegments;  // per feature, its segments (one part)
};

// About 2 MB of segments, so the 64 vector blocks of 4096 bytes are reused.
Written LargeChart()
{
  Written w;
  std::mt19937 rng(77);
  w.chart.maps.push_back({{0, 0, 60000 * 16384, 60000 * 16384, 60000, 60000}, {}});
  std::vector<chartwriter::Feature> features;
  for (int f = 0; f < 1500; ++f) {
    chartwriter::Pt p{static_cast<int32_t>(rng() % 60000), static_cast<int32_t>(rng() % 60000)};
    chartwriter::Feature feature;
    feature.type = 32;
    std::vector<int> ids;
    for (int s = 0; s < 2; ++s) {
      std::vector<chartwriter::Pt> pts{p};
      for (int i = 0; i < 400; ++i) {
        int32_t span = i % 7 == 0 ? 100 : 7;
        p.x = std::clamp(p.x + static_cast<int32_t>(rng() % (2 * span + 1)) - span, 0, 65535);
        p.y = std::clamp(p.y + static_cast<int32_t>(rng() % (2 * span + 1)) - span, 0, 65535);
        pts.push_back(p);
      }
      ids.push_back(static_cast<int>(w.chart.segments.size()));
      feature.outline.push_back({static_cast<uint32_t>(w.chart.segments.size()), s == 0, false});
      w.chart.segments.push_back(pts);
    }
    w.featureSegments.push_back(ids);
    features.push_back(feature);
  }
  chartwriter::LayerItem item;
  item.layer.code = 173;
  item.layer.features = features;
  w.chart.maps[0].layers.push_back(item);
  return w;
}

// Walks the chart at stored-unit shift s and counts the features whose
// outline differs from the written one.
int Mismatches(const Written &w, const MapHeader &h, int32_t s)
{
  MapContext map;
  chartview::SetView(&map, h, 14 + s, 0, 0, 512, 512, 5);
  LayerInfo layer;
  FeatureInfo feature{};
  if (ch2_GetLayer(&map, &layer, 1) != QMX_SUCCESS) return -1;
  int bad = 0;
  for (size_t f = 0; f < w.featureSegments.size(); ++f) {
    if (ch2_GetFeature(&map, &layer, &feature, 0) != QMX_SUCCESS) return -1;
    contenttest::Outline got = contenttest::Decode(&map, &layer, &feature);
    std::vector<contenttest::XY> expected;
    for (int id : w.featureSegments[f]) {
      std::vector<contenttest::XY> seg = contenttest::Expected(w.chart.segments[id], s, 0, 0);
      expected.insert(expected.end(), seg.begin(), seg.end());
    }
    if (got.parts.size() != 1 || got.parts[0] != expected) ++bad;
  }
  return bad;
}

}  // namespace

TEST_F(ContentFileTest, LargeChartDecodesThroughTheCachesOfTwoThreads)
{
  Written w = LargeChart();
  std::vector<uint8_t> bytes = chartwriter::BuildContentChart(w.chart);
  ASSERT_GT(bytes.size(), 1000000u);
  WriteBytes("CONTENT.kt2", bytes);
  ASSERT_EQ(cha_OpenChartFile("CONTENT", 0), QMX_SUCCESS);
  int32_t chart = fe_GetNumLoadedCharts();
  static MapDirectory dir;
  ch2_ClearMapDirectory(&dir);
  int32_t count = 0;
  ASSERT_EQ(ch2_LoadMapDirectory(chart, &dir, &count), QMX_SUCCESS);
  ASSERT_EQ(count, 1);
  const MapHeader h = dir.map[0];

  int other = -2;
  std::thread reader([&] { other = Mismatches(w, h, 2); });
  int frontEnd = Mismatches(w, h, 0);
  reader.join();
  EXPECT_EQ(frontEnd, 0);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(Mismatches(w, h, -3), 0);
}
