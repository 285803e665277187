// The chart texts and map headers that the chart loading reads: language
// directory bounded to ten entries, fallback to the first language, 16-bit
// texts, short buffers; map headers and their coarsest zoom.
#include <gtest/gtest.h>

#include "chart/maps/ch2_mapdir.h"
#include "chart/records/ch2_text.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_writer.h"

using chartwriter::ChartSpec;

TEST(ChartTexts, LanguagesFallbackAndBuffers)
{
  ChartSpec spec;
  spec.languages.push_back({"EN", 0, {{10, "Harbour of Refuge, outer anchorage"}, {12, "Only here"}}});
  spec.languages.push_back({"FR", 1, {{10, "Port"}}});
  for (int i = 0; i < 10; ++i) spec.languages.push_back({"X" + std::to_string(i), 0, {}});
  LoadAsBaseMap(chartwriter::BuildChart(spec));

  ResourceContext rc;
  ctk2r_InitResourceContext(&rc);
  rc.chart = 0;
  uint32_t count = 0;
  ASSERT_EQ(ch2_LoadLanguageDirectory(0, &rc, &count), QMX_SUCCESS);
  EXPECT_EQ(count, 10u);  // the context holds ten; the rest are left out

  char buffer[64];
  uint32_t length = sizeof buffer;
  ASSERT_EQ(ch2_GetResourceText(10, &rc, buffer, &length), QMX_SUCCESS);
  EXPECT_EQ(std::string(buffer, length), "Harbour of Refuge, outer anchorage");
  length = 10;
  ASSERT_EQ(ch2_GetResourceText(10, &rc, buffer, &length), QMX_SUCCESS);
  EXPECT_EQ(std::string(buffer, length), "Harbour of");

  rc.language = 1;  // 16-bit French
  length = 7;
  ASSERT_EQ(ch2_GetResourceText(10, &rc, buffer, &length), QMX_SUCCESS);
  EXPECT_EQ(length, 6u);  // whole characters only
  EXPECT_EQ(std::string(buffer, length), std::string("P\0o\0r\0", 6));
  length = sizeof buffer;
  ASSERT_EQ(ch2_GetResourceText(12, &rc, buffer, &length), QMX_SUCCESS);  // from English
  EXPECT_EQ(std::string(buffer, length), "Only here");
  length = sizeof buffer;
  EXPECT_EQ(ch2_GetResourceText(13, &rc, buffer, &length), CH2_TEXT_NOT_FOUND);
  EXPECT_EQ(ch2_GetResourceText(5, &rc, buffer, &length), CH2_SYSTEM_TEXT);

  LoadAsBaseMap(chartwriter::BuildChart(ChartSpec()));
  EXPECT_EQ(ch2_LoadLanguageDirectory(0, &rc, &count), CH2_ERR_NO_LANGUAGES);
}

TEST(MapDirectory, HeadersZoomAndBadEntries)
{
  ChartSpec spec;
  spec.maps.push_back({100000, 200000, 300000, 400000, 100, 100});
  spec.maps.push_back({-1000, -1000, 1000, 1000, 1, 1});
  spec.maps.push_back({0, 0, 30000000, 10, 4, 4});  // beyond the Mercator limits
  LoadAsBaseMap(chartwriter::BuildChart(spec));
  static MapDirectory dir;
  ch2_ClearMapDirectory(&dir);
  int32_t count = 0;
  ASSERT_EQ(ch2_LoadMapDirectory(0, &dir, &count), QMX_SUCCESS);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(dir.map[0].zmax, 11);  // ln(1,638,400 / 512) / ln 2 = 11.64
  EXPECT_EQ(dir.map[0].height, 100 * 16384);
  EXPECT_EQ(dir.map[0].x2, 300000);
  EXPECT_EQ(dir.map[1].zmax, 5);  // 16,384 = 512 x 2^5
  EXPECT_EQ(dir.map[1].index, 1);
  EXPECT_EQ(dir.map[2].zmax, 0);
  EXPECT_EQ(dir.map[2].lengthAtZmax, 6.0);

  // A second chart's maps follow, indexed from 0.
  ASSERT_EQ(ch2_LoadMapDirectory(0, &dir, &count), QMX_SUCCESS);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(dir.map[3].index, 0);

  chartwriter::RecordWriter w;
  w.record(16, chartwriter::ChartInfoData(ChartSpec()), 2);
  w.record(4, chartwriter::Bytes().u32(0x7FFFFFF0).b, 2);  // points out of the file
  w.link(chartwriter::NONE);
  LoadAsBaseMap(w.bytes);
  ch2_ClearMapDirectory(&dir);
  EXPECT_EQ(ch2_LoadMapDirectory(0, &dir, &count), CH2_ERR_MAP_HEADER);
  EXPECT_EQ(count, 0);
}
