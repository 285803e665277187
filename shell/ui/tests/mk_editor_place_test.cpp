// Where the marker editor and the goto-waypoint dialog open on the chart
// screen: beside the ship or the cursor, never over a data window beside
// the chart.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frontend/chartscreen/fe_screen.h"
#include "shell/ui/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/status/fe_status.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/navmaths/nv_position.h"
#include "menus/datawindows/mm_datawin.h"
#include "userdata/marks/mk_editor.h"
#include "userdata/marks/mk_goto_waypoint.h"
#include "userdata/ud_frontend_calls.h"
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

// Screen rows [from, to) that differ between two screens, or {-1, -1}.
std::pair<int32_t, int32_t> ChangedRows(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
  int32_t lo = -1, hi = -1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int32_t y = (int32_t)(i / 480);
    lo = lo < 0 ? y : std::min(lo, y);
    hi = std::max(hi, y + 1);
  }
  return {lo, hi};
}

// The route the goto-waypoint dialog steers on: a point at the ship, then
// points 1 km apart to the east (`step` metres) with the names given, and
// the queue the dialog sends the followed leg on.
void SetUpRoute(FrontEndDB *ctx, std::initializer_list<const char *> names, int32_t step = 1000)
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 15));
  FormatPages();
  rt_InitRouteFields(ctx);
  int32_t i = 0;
  for (const char *name : names) {
    ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Route(), ctx->ship.x + i * step, ctx->ship.y, nullptr, nullptr, nullptr,
                                                nullptr, name, nullptr));
    ++i;
  }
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
      if (from == FE_ST_NAVIGATION)
        first = cols;
      else
        EXPECT_EQ(first, cols) << c.x << "," << c.y;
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
  ASSERT_NO_FATAL_FAILURE(SetUpRoute(ctx, {"", "WP", "WP"}));
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_PLAN;
  ctx->fixState = 4;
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
  ASSERT_NO_FATAL_FAILURE(SetUpRoute(ctx, {"", "WP", "WP"}));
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

// Opened over the navigation status without a page (the chart with the
// ship-to-cursor column beside it), the dialog leaves the same screen when
// it times out: the column and the chart beside it, not a page the dialog
// chose (it once opened the depth graph, the depth being received).
TEST(MarkerEditorPlace, GotoWaypointTimeOutKeepsTheShipToCursorColumn)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_NO_FATAL_FAILURE(SetUpRoute(ctx, {"", "WP", "WP"}));
  ctx->fixState = 4;
  ctx->depthStatus = 2;
  ctx->route.secondDataPage = 1;
  ctx->splitWinId[0] = ctx->splitWinId[1] = 1;
  ctx->status = FE_ST_PLAN;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentPlanWindow(ctx, 2));
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_PLAN;
  ctx->navWinId = FE_PAGE_NONE;
  int32_t x, y, width, height;
  fe_GetMergedChartArea(&x, &y, &width, &height);
  ASSERT_EQ(400, width);
  qmx_TestClockEnable(1000);
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpInit(ctx));
  ASSERT_EQ(29, ctx->dialog.id);
  qmx_TestClockAdvance(FD_GOTO_WP_TIMEOUT);
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpCheckTimeOut(ctx));
  qmx_TestClockDisable();
  ASSERT_EQ(0, ctx->dialog.id);
  EXPECT_EQ(FE_ST_NAVIGATION, ctx->status);
  EXPECT_EQ(FE_PAGE_NONE, ctx->navWinId);
  EXPECT_EQ(2, ctx->planWinId);
  fe_GetMergedChartArea(&x, &y, &width, &height);
  EXPECT_EQ(400, width);
  w.Save("goto-waypoint-timeout-column.png");
  ipc_EndRun();
}

// The dialog's name line gives the point as the route shows it: the
// automatic name "WP" with the point's number (it once showed "WP" alone),
// a name the user gave as it is.
TEST(MarkerEditorPlace, GotoWaypointDialogNamesThePointWithItsNumber)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_NO_FATAL_FAILURE(SetUpRoute(ctx, {"", "WP", "WP"}));
  ctx->fixState = 4;
  // The dialog's rows on the screen for each name of point 1 (the point it
  // opens on without a navigation target).
  auto dialog = [&](const char *name) {
    RTMShapePoint *p = nullptr;
    EXPECT_EQ(QMX_SUCCESS, rtm_SHSI_GetPointHandle(Route(), 1, &p));
    if (p != nullptr) std::snprintf(p->name, sizeof p->name, "%s", name);
    ctx->status = FE_ST_NAVIGATION;
    ctx->prevStatus = FE_ST_PLAN;
    const std::vector<uint16_t> before = w.fb;
    EXPECT_EQ(QMX_SUCCESS, fd_GotoWpInit(ctx));
    const auto rows = ChangedRows(before, w.fb);
    EXPECT_GE(rows.first, 0) << name;
    std::vector<uint16_t> shown(w.fb.begin() + std::max(0, rows.first) * 480,
                                w.fb.begin() + std::max(0, rows.second) * 480);
    if (std::string(name) == "WP") w.Save("goto-waypoint-name.png");
    EXPECT_EQ(QMX_SUCCESS, fd_GotoWpLeaveEvent(ctx));
    EXPECT_EQ(0, ctx->dialog.id);
    // Leaving opens a navigation page: the next dialog opens over the chart
    // alone again.
    EXPECT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(ctx));
    return shown;
  };
  const std::vector<uint16_t> automatic = dialog("WP");
  EXPECT_EQ(dialog("WP 1"), automatic);
  EXPECT_NE(dialog("HARBOUR"), automatic);
  ipc_EndRun();
}

// Opened over a display page, the dialog uncovers the ship-to-cursor column
// that the navigation status keeps under the page: the column shows the
// values of now (it once showed those of when the page opened, and over
// the dialog), and the dialog opens whole, left of the column.
TEST(MarkerEditorPlace, GotoWaypointDialogOverAPageLeavesNoOldColumn)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_NO_FATAL_FAILURE(SetUpRoute(ctx, {"", "WP", "WP"}, -1000));
  ctx->fixState = 4;
  const MeterPos ship = {ctx->ship.x, ctx->ship.y};
  DegrPos shipDegrees{};
  ASSERT_EQ(QMX_SUCCESS, nv_MeterToDegr(&ship, &shipDegrees));
  ctx->ship.latitude = shipDegrees.latitude;
  ctx->ship.longitude = shipDegrees.longitude;
  ctx->depthStatus = 2;
  ctx->route.secondDataPage = 1;
  ctx->splitWinId[0] = ctx->splitWinId[1] = 1;
  // The navigation status without a page: the ship-to-cursor column.
  ctx->status = FE_ST_PLAN;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentPlanWindow(ctx, 2));
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_PLAN;
  ctx->navWinId = FE_PAGE_NONE;
  // The depth graph page over it; then the cursor moves 3 km south.
  ASSERT_EQ(QMX_SUCCESS, fe_OpenNavPage(ctx, FE_PAGE_DEPTH_GRAPH));
  ctx->cursor.y -= 3000;
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpInit(ctx));
  ASSERT_EQ(29, ctx->dialog.id);
  w.Save("goto-waypoint-over-page.png");
  const std::vector<uint16_t> shown = w.fb;
  ASSERT_EQ(QMX_SUCCESS, fe_UpdatePlanGenericWindow(ctx));
  EXPECT_EQ(Changed(shown, w.fb), std::make_pair(-1, -1)) << "the column showed old values";
  // The dialog's white paper: one run of its 160 pixels on a row of its
  // own, left of the column at 400.
  const uint16_t paper = 0xFFFF;
  int32_t runs = 0;
  for (int32_t y = 0; y < 234; ++y) {
    int32_t x = 0;
    while (x < 400 && w.Fb(x, y) != paper) ++x;
    int32_t end = x;
    while (end < 400 && w.Fb(end, y) == paper) ++end;
    if (end - x < 50) continue;
    ++runs;
    EXPECT_EQ(160, end - x) << "row " << y;
    EXPECT_LT(end, 400) << "row " << y;
  }
  EXPECT_GT(runs, 0);
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpLeaveEvent(ctx));
  EXPECT_EQ(FE_PAGE_DEPTH_GRAPH, ctx->navWinId);
  ipc_EndRun();
}
