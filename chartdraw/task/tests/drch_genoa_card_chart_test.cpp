// The chart that card-tide-chart puts on a host tree's card: its map can be
// chosen at the ranges where station icons are drawn, the drawing task finds
// its port database and its stations are shown at those ranges.
#include <gtest/gtest.h>

#include "chart/maps/ch2_mapchoice.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/ports/sx_services.h"
#include "chart/tests/chart_test_util.h"
#include "chartdraw/task/drch_tides.h"
#include "chartdraw/task/tests/drch_genoa_card_chart.h"

TEST(GenoaCardChart, ItsMapAndStationsServeTheRangesOfTheStationIcons)
{
  LoadAsBaseMap(tcworld::GenoaChartFile());
  static MapDirectory dir;
  ch2_ClearMapDirectory(&dir);
  int32_t count = 0;
  ASSERT_EQ(ch2_LoadMapDirectory(0, &dir, &count), QMX_SUCCESS);
  ASSERT_EQ(count, 1);
  // The simulator's start: the map itself (not an over-zoomed coarser one)
  // from 64 miles down to a mile.
  const MeterPos start = chartwriter::Metres(44.365, 8.865);
  for (double range : {64.0, 8.0, 4.0, 1.0}) {
    int32_t index = -1;
    double chosen = 0.0;
    EXPECT_EQ(ch2_ChooseTheMap(&dir, &start, 1, range, 0, 14, &index, &chosen), QMX_SUCCESS) << range;
    EXPECT_NEAR(chosen, range, range * 0.02) << range;
  }
  SerrindexContext sx;
  ASSERT_EQ(drch_initTCSerrindexCtx(&sx, 0), QMX_SUCCESS) << "the database inside the chart";
  int32_t visible = 0;
  drch_SUB_IsPortVisible(sxwriter::SiteWord(17, tcworld::kGenoaStationClass), 8.0, &visible);
  EXPECT_EQ(visible, 1);
}
