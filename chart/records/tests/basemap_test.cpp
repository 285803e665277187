// The committed world base map (chart/data/plani.kt2): within the base map's
// size, a chart with one world map, a land-area layer and a coastline
// layer, and every coordinate of every feature decodes inside the map.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "chart/tests/content_test_util.h"

TEST(BaseMap, CommittedWorldMapWalksAndDecodes)
{
  std::ifstream in(std::string(PLOTTER_SOURCE_DIR) + "/chart/data/plani.kt2", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  ASSERT_LE(bytes.size(), static_cast<size_t>(CHA_PLANI_SIZE));
  MapHeader h = contenttest::LoadChart(bytes);
  EXPECT_EQ(ch2_ChartPresence(0), QMX_SUCCESS);
  EXPECT_LT(h.x1, -20000000);
  EXPECT_GT(h.x2, 20000000);
  EXPECT_EQ(h.zmax, 20);

  MapContext map;
  chartview::SetView(&map, h, 14, 0, 0, 1024, 1024, 10);
  LayerInfo layer;
  FeatureInfo f{};
  std::vector<int> codes;
  size_t features = 0, points = 0;
  int32_t wStored = h.width >> 14, hStored = h.height >> 14;
  for (QMX_Status s = ch2_GetLayer(&map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(&map, &layer, 0)) {
    codes.push_back(layer.code);
    while (ch2_GetFeature(&map, &layer, &f, 0) == QMX_SUCCESS) {
      ++features;
      EXPECT_EQ(f.objectClass, layer.code == 62 ? 74 : 29);
      contenttest::Outline o = contenttest::Decode(&map, &layer, &f);
      for (const auto &part : o.parts) {
        EXPECT_GE(part.size(), 2u);
        for (const contenttest::XY &p : part) {
          ASSERT_TRUE(p.x >= 0 && p.x <= wStored && p.y >= 0 && p.y <= hStored) << p;
          ++points;
        }
        if (layer.code == 62) {
          EXPECT_EQ(part.front(), part.back());  // land rings close
        }
      }
    }
  }
  EXPECT_EQ(codes, (std::vector<int>{62, 173}));
  EXPECT_GT(features, 200u);
  EXPECT_GT(points, 9000u);
  EXPECT_EQ(map.cursor.fault, 0u);
}
