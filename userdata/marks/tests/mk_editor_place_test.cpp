// Where the marker editor and the goto-waypoint dialog open on the chart
// screen: beside the ship or the cursor, never over a data window beside
// the chart.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frontend/chartscreen/fe_screen.h"
#include "frontend/pages/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/status/fe_status.h"
#include "frontend/chartscreen/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "userdata/marks/mk_editor.h"
#include "userdata/marks/mk_goto_waypoint.h"
#include "userdata/ud_menu_services.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/routes/rt_route.h"
#include "userdata/memory/tests/ud_test_pages.h"
#include "userdata/ud_status_services.h"

namespace {

// Columns [from, to) of rows that differ between two screens, or {-1, -1}.
std::pair<int32_t, int32_t> Changed(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
  int32_t lo = -1, hi = -1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int32_t x = (int32_t)(i % 480);
    lo = lo < 0 ? x : std::min(lo, x);
    hi = std::max(hi, x + 1);
  }
  return {lo, hi};
}

}  // namespace

TEST(MarkerEditorPlace, OpensOnTheChartBesideTheShipAndLeavesTheDataWindowFree)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  FormatPages();
  rt_InitRouteFields(ctx);
  fe_MarkerInfoInit();
  ASSERT_EQ(QMX_SUCCESS, fe_InitMarkerAddInfo());
  ctx->markerDisplay = 2;
  ctx->status = FE_ST_NAVIGATION;
  ctx->fixState = 4;
  // A data window takes the 80 columns at the right of the screen.
  ASSERT_EQ(QMX_SUCCESS, fe_ShuttleRescaling(ctx, -1, 80, 0, 0));
  int32_t sx, sy, sw, sh;
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  ASSERT_EQ(400, sw);
  // The ship near each corner of the chart and in the middle.
  struct Case {
    int32_t x, y;
  };
  for (const Case &c : {Case{sw - 6, sh - 6}, Case{sw - 6, 6}, Case{6, 6}, Case{6, sh - 6}, Case{sw / 2, sh / 2}}) {
    ctx->ship.screenX = sx + c.x;
    ctx->ship.screenY = sy + c.y;
    // Opened in navigation and from a dialog over it: the same place.
    std::pair<int32_t, int32_t> first{};
    for (const int32_t from : {FE_ST_NAVIGATION, FE_ST_DIALOG}) {
      ctx->status = from;
      ctx->prevStatus = FE_ST_NAVIGATION;
      const std::vector<uint16_t> before = w.fb;
      ASSERT_EQ(QMX_SUCCESS, fe_ProcessNewMarkerEvent(ctx, ctx->ship.x, ctx->ship.y));
      const auto cols = Changed(before, w.fb);
      EXPECT_GE(cols.first, 0) << c.x << "," << c.y;  // the editor is on screen
      EXPECT_LE(cols.second, sw) << c.x << "," << c.y;
      if (from == FE_ST_NAVIGATION) first = cols;
      else EXPECT_EQ(first, cols) << c.x << "," << c.y;
      EXPECT_EQ(from, ctx->status);
      if (c.x == sw - 6 && c.y == sh - 6 && from == FE_ST_NAVIGATION) w.Save("marker-editor-navigation.png");
      ctx->status = FE_ST_DIALOG;
      ctx->prevStatus = FE_ST_NAVIGATION;
      ASSERT_EQ(QMX_SUCCESS, fe_ProcessMarkerLeaveEvent(ctx));
      ASSERT_EQ(FE_ST_NAVIGATION, ctx->status);
    }
  }
  ipc_EndRun();
}

TEST(MarkerEditorPlace, GotoWaypointDialogStaysLeftOfTheDataWindow)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 15));
  FormatPages();
  rt_InitRouteFields(ctx);
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_PLAN;
  ctx->fixState = 4;
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Route(), ctx->ship.x + i * 1000, ctx->ship.y, nullptr, nullptr,
                                                nullptr, nullptr, "", nullptr));
  ASSERT_EQ(QMX_SUCCESS, fe_ShuttleRescaling(ctx, -1, 80, 0, 0));
  const std::vector<uint16_t> before = w.fb;
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpInit(ctx));
  ASSERT_EQ(29, ctx->dialog.id);
  const auto cols = Changed(before, w.fb);
  EXPECT_GE(cols.first, 0);
  EXPECT_LE(cols.second, 400);
  ipc_EndRun();
}

// The dialog closes the display page beside the chart; when it times out,
// that page comes back and the chart keeps the rest of the screen (it was
// once given the whole width under the page, cut at the ship).
TEST(MarkerEditorPlace, GotoWaypointTimeOutGivesThePageBesideTheChartBack)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 15));
  FormatPages();
  rt_InitRouteFields(ctx);
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Route(), ctx->ship.x + i * 1000, ctx->ship.y, nullptr, nullptr,
                                                nullptr, nullptr, "", nullptr));
  ctx->fixState = 4;
  ctx->depthStatus = 2;  // depth received: not a reason to show the depth graph instead
  ctx->route.secondDataPage = 1;
  ctx->splitWinId[0] = ctx->splitWinId[1] = 1;
  qmx_TestClockEnable(1000);
  struct Case {
    int32_t page, chartWidth;
  };
  for (const Case &c : {Case{FE_PAGE_DEPTH_GRAPH, 480 - 225}, Case{FE_PAGE_TRIP, 480 - 100}}) {
    ctx->status = FE_ST_NAVIGATION;
    ctx->prevStatus = FE_ST_PLAN;
    ctx->navWinId = FE_PAGE_NONE;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenNavPage(ctx, c.page));
    int32_t x, y, width, height;
    fe_GetMergedChartArea(&x, &y, &width, &height);
    ASSERT_EQ(c.chartWidth, width) << c.page;
    ASSERT_EQ(QMX_SUCCESS, fd_GotoWpInit(ctx));
    ASSERT_EQ(29, ctx->dialog.id);
    qmx_TestClockAdvance(FD_GOTO_WP_TIMEOUT);
    ASSERT_EQ(QMX_SUCCESS, fd_GotoWpCheckTimeOut(ctx));
    ASSERT_EQ(0, ctx->dialog.id);
    EXPECT_EQ(FE_ST_NAVIGATION, ctx->status);
    EXPECT_EQ(c.page, ctx->navWinId);
    fe_GetMergedChartArea(&x, &y, &width, &height);
    EXPECT_EQ(c.chartWidth, width) << c.page;
    ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(ctx));
  }
  qmx_TestClockDisable();
  ipc_EndRun();
}
