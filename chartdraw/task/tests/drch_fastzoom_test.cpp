// The fast-zoom cache: zoom levels, the reset of the slot and its storing.
#include <gtest/gtest.h>

#include <cstring>

#include "chartdraw/chartdraw.h"
#include "kernel/kernel.h"

namespace {

TEST(FastZoom, EveryRangeGivesLevelZero)
{
  // Zero and negative ranges count as valid input too, so this conversion does not undo
  // drch_ConvertZoomLevelToZoomRange, which gives 4096.0 for level 0.
  for (double range : {0.1, 8.0, 5000.0, 0.0, -3.0}) EXPECT_EQ(drch_ConvertZoomRangeToZoomLevel(range), 0);
}

TEST(FastZoom, RangeOfLevel)
{
  // Each level halves the range, 4096 / 2^level: level 12 gives 1.0 and level 15 gives 0.125.
  // Levels 16 and -1 lie just outside the table and give 0.0. Powers of two are exact in a double,
  // so plain equality holds.
  const struct {
    int32_t level;
    double range;
  } cases[] = {{0, 4096.0}, {1, 2048.0}, {12, 1.0}, {14, 0.25}, {15, 0.125}, {16, 0.0}, {-1, 0.0}};
  for (const auto &c : cases) EXPECT_EQ(drch_ConvertZoomLevelToZoomRange(c.level), c.range) << c.level;
}

TEST(FastZoom, ResetAndStore)
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(FZ_STR, "FZ_STR", 1));
  drch_ResetProgress(0);
  // These four values differ from what the reset must leave, so the checks after drch_InitFastZoom
  // cannot pass on untouched memory.
  drchProgress[0].drawChartID = 2;
  drchProgress[0].gPhotoDrawn = 1;
  PrivateTideStations.count = 7;
  drch_dtcinerrupt[0] = 0;

  drch_InitFastZoom();
  EXPECT_EQ(drch_GetValidFastZoom(0), DRCH_FZ_EMPTY);
  EXPECT_EQ(drchProgress[0].drawChartID, 0);
  EXPECT_EQ(drchProgress[0].gPhotoDrawn, 0);
  EXPECT_EQ(drchProgress[0].apFirstSearch, 1);
  EXPECT_EQ(PrivateTideStations.count, 0);
  EXPECT_EQ(drch_dtcinerrupt[0], 2);
  EXPECT_EQ(FastZoomStruct[0].map[1].screenWidth, 512);
  EXPECT_EQ(FastZoomStruct[0].resources[2].chart, -1);
  EXPECT_STREQ(FastZoomStruct[0].chartCode, "");

  MapContext maps[DRCH_LEVELS];
  ResourceContext resources[DRCH_LEVELS];
  for (int i = 0; i < DRCH_LEVELS; ++i) {
    ctk2r_InitMapContext(&maps[i], 480, 234);
    ctk2r_InitResourceContext(&resources[i]);
  }
  // The base map is a copy of level 1 except for its shift; 17 and 9 differ so that a mix-up of
  // level 0 and the base map shows.
  maps[0].zoomShift = 17;
  MapContext base = maps[1];
  base.zoomShift = 9;
  drch_StoreFastZoom(0, DRCH_FZ_PARTIAL, maps, resources, &base, &resources[1], "A-VERY-LONG-CHART-CODE-TEXT", 30.0);
  EXPECT_EQ(drch_GetValidFastZoom(0), DRCH_FZ_PARTIAL);
  EXPECT_EQ(FastZoomStruct[0].map[0].zoomShift, 17);
  EXPECT_EQ(FastZoomStruct[0].baseMap.zoomShift, 9);
  // The 27-character code is cut, with one byte kept for the terminating null.
  EXPECT_EQ(std::strlen(FastZoomStruct[0].chartCode), size_t{DRCH_CHART_CODE - 1});
  EXPECT_EQ(drch_GetDouble(FastZoomStruct[0].angle), 30.0);
  // The semaphore is given back.
  EXPECT_EQ(QMX_SUCCESS, Obtain_Semaphore(FZ_STR, 0));
  Release_Semaphore(FZ_STR);
}

TEST(FastZoom, PointInsideTheCachedView)
{
  // A map of 512 x 512 pixels over the metres (0, 0)-(5120, 5120), shown
  // whole at zoom shift 0.
  FastZoom &fz = FastZoomStruct[0];
  ctk2r_InitMapContext(&fz.map[0], 512, 512);
  MapHeader &h = fz.map[0].header;
  h.chart = 0;
  h.index = 0;
  h.x1 = 0;
  h.y1 = 0;
  h.x2 = 5120;
  h.y2 = 5120;
  h.width = 512;
  h.height = 512;
  MapContext &m = fz.map[0];
  m.zoomShift = 0;
  m.pixelScale = 1.0;
  m.metresPerPixelX = m.metresPerPixelY = 10.0;
  m.windowWest = m.windowSouth = 0;
  m.windowEast = 256;
  m.windowNorth = 256;
  // At 10 metres per pixel the points fall on pixels (10, 10), (200, 200), (400, 10), (10, 900)
  // and (-5000, 10). Only the first two lie within 0-256 on both axes; the third is still on the
  // map but outside the window.
  const struct {
    MeterPos at;
    int32_t inside;
  } cases[] = {{{100, 100}, 1}, {{2000, 2000}, 1}, {{4000, 100}, 0}, {{100, 9000}, 0}, {{-50000, 100}, 0}};
  for (const auto &c : cases) {
    // -1 is neither answer, so a call that leaves the result unset fails.
    int32_t inside = -1;
    EXPECT_EQ(QMX_SUCCESS, drch_IsPointInsideFastZoom(0, &c.at, &inside)) << c.at.x << " " << c.at.y;
    EXPECT_EQ(inside, c.inside) << c.at.x << " " << c.at.y;
  }
}

TEST(DrawRequest, DoublesMostSignificantWordFirst)
{
  DrwData d{};
  drch_PutDouble(&d.zoomRange, 1.0);  // 0x3FF00000 00000000
  uint32_t words[2];
  // Copying from byte 4 checks the field's place in the request as well as its word order.
  std::memcpy(words, reinterpret_cast<const uint8_t *>(&d) + 4, 8);
  EXPECT_EQ(words[0], 0x3FF00000u);
  EXPECT_EQ(words[1], 0u);
  double range = 0;
  drch_GetRequiredZoomRange(&d, &range);
  EXPECT_EQ(range, 1.0);
}

}  // namespace
