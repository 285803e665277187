// The wind arrow, barbs and lay line: the lay line's tack, repeated wind
// values, the neighbour segments, and an erase that gives back every pixel
// even after the ship and the wind moved.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/chartscreen/fe_wind.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

std::vector<uint32_t> Layout()
{
  return std::vector<uint32_t>(ChartAreaGC.pixels, ChartAreaGC.pixels + ChartAreaGC.rows * ChartAreaGC.pitch);
}

TEST(WindItems, NeighbourSegmentsByDirection)
{
  // segment, first neighbour's start, second neighbour's start
  const std::tuple<int32_t, int32_t, int32_t, int32_t, PointRecord, PointRecord> cases[] = {
      {0, 0, 10, 0, {0, 1}, {0, -1}},     // k 0: up and down
      {0, 0, 0, 10, {-1, 0}, {1, 0}},     // vertical
      {0, 0, 10, 10, {-1, 1}, {1, -1}},   // k 45
      {0, 0, 10, -10, {-1, -1}, {1, 1}},  // k -45
      {5, 5, 5, 5, {5, 5}, {5, 5}},       // a single point
  };
  for (const auto &[x0, y0, x1, y1, a, b] : cases) {
    PointRecord a0, a1, b0, b1;
    fe_SUB_GetTripleSegment(x0, y0, x1, y1, &a0, &a1, &b0, &b1);
    EXPECT_EQ(a.x, a0.x) << x1 << "," << y1;
    EXPECT_EQ(a.y, a0.y) << x1 << "," << y1;
    EXPECT_EQ(b.x, b0.x) << x1 << "," << y1;
    EXPECT_EQ(b.y, b0.y) << x1 << "," << y1;
    EXPECT_EQ(x1 - x0, a1.x - a0.x) << "same length and direction";
    EXPECT_EQ(y1 - y0, b1.y - b0.y);
  }
}

TEST(WindItems, LayLineTackRepeatedWindAndExactErase)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 64.0));
  ChartWorld::Requests();
  ASSERT_EQ(QMX_SUCCESS, fe_DisableManualCursor(ctx));
  const std::vector<uint32_t> bare = Layout();

  WindItemsRecord r;
  fe_InitWindData(&r);
  ASSERT_EQ(QMX_SUCCESS, fe_PlaceWindItems(&r, &ChartLayoutWin, 30.0, 200, 200));
  EXPECT_EQ(bare, Layout()) << "nothing before any wind came";

  // wind angle, lay line shown, its angle (course 30)
  for (auto [angle, shown, lay] : {std::tuple{45.0, 1, 120}, {90.0, 0, 0}, {135.0, 1, 300}, {-45.0, 1, 300}}) {
    WindValues v = {12.0, 200.0, angle, 0};
    fe_AddWindData(&r, &v);
    EXPECT_EQ(1, v.changed);
    ASSERT_EQ(QMX_SUCCESS, fe_PlaceWindItems(&r, &ChartLayoutWin, 30.0, 200, 200));
    EXPECT_EQ(shown, r.layShown) << angle;
    EXPECT_EQ(lay, r.layAngle) << angle;
    EXPECT_EQ(3, r.windState);
    EXPECT_NE(bare, Layout());
    // The ship and the wind move while the items are drawn: the erase
    // draws what was drawn.
    WindValues moved = {14.0, 250.0, angle, 0};
    fe_AddWindData(&r, &moved);
    ASSERT_EQ(QMX_SUCCESS, fe_PlaceWindItems(&r, &ChartLayoutWin, 40.0, 230, 180));
    ASSERT_EQ(QMX_SUCCESS, fe_RemoveWindItems(&r, &ChartLayoutWin));
    EXPECT_EQ(bare, Layout()) << angle;
    ASSERT_EQ(QMX_SUCCESS, fe_RemoveWindItems(&r, &ChartLayoutWin));
    EXPECT_EQ(bare, Layout()) << "a second erase draws nothing";
  }
  // The same values again keep the record as it is.
  WindValues same = r.wind;
  fe_AddWindData(&r, &same);
  EXPECT_EQ(0, same.changed);
  EXPECT_EQ(1, r.wind.changed);
  ipc_EndRun();
}

}  // namespace
