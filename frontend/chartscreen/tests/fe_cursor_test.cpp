// The manual cursor: latitude limits, the coordinate windows' places, the
// exact XOR erase, a move with the chart position following and the
// windows shown again on release.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/chartscreen/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

std::vector<uint32_t> Layout() { return std::vector<uint32_t>(ChartAreaGC.pixels, ChartAreaGC.pixels + ChartAreaGC.rows * ChartAreaGC.pitch); }

TEST(ManualCursor, PulledBackAtTheLatitudeLimits)
{
  int32_t x0, y0, w, h;
  fe_GetMergedChartAreaRect(&x0, &y0, &w, &h);
  // latitude, pixel y in, pixel y out, pulled back
  const std::tuple<double, int32_t, int32_t, int32_t> cases[] = {
      {76.0, h + 5, h - 1, 1}, {-61.0, -3, 0, 1}, {70.0, h + 5, h + 5, 0}, {76.0, 10, 10, 0}, {-61.0, 4, 4, 0}};
  for (const auto &[latitude, in, out, pulled] : cases) {
    GrPoint p = {100, in};
    EXPECT_EQ(pulled, fe_SUB_BackToValidCursPos(latitude, &p)) << latitude << " " << in;
    EXPECT_EQ(out, p.y) << latitude << " " << in;
  }
}

TEST(ManualCursor, DrawnTwiceRestoresEveryPixelAndMovesWithTheKeys)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 64.0));
  ChartWorld::Requests();
  ASSERT_EQ(2, ctx->manualCursor) << "the overlay walk created the cursor";
  ASSERT_EQ(QMX_SUCCESS, fe_DisableManualCursor(ctx));
  const std::vector<uint32_t> bare = Layout();
  ASSERT_EQ(QMX_SUCCESS, fe_PlaceManualCursor(ctx));
  EXPECT_NE(bare, Layout());
  ASSERT_EQ(QMX_SUCCESS, fe_DisableManualCursor(ctx));
  EXPECT_EQ(bare, Layout());
  ASSERT_EQ(QMX_SUCCESS, fe_PlaceManualCursor(ctx));

  // RIGHT held, step 3: the pixel and the chart position move east.
  const int32_t x = ctx->cursor.screenX;
  const double longitude = ctx->cursor.longitude;
  ctx->cursorDir = 5;
  ctx->cursorStep = 3;
  Plan_Info[PLAN_INFO_RUNNING] = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessCursorMovEvent(ctx));
  EXPECT_EQ(x + 3, ctx->cursor.screenX);
  EXPECT_EQ(0u, Plan_Info[PLAN_INFO_RUNNING]) << "a move stops the plan status's quiet period";
  EXPECT_GT(ctx->cursor.longitude, longitude);
  EXPECT_EQ(5, CursorDirX);
  EXPECT_EQ(0, glCoordsWinStatus) << "no coordinate windows while moving";
  // UP: north, the latitude grows.
  const double latitude = ctx->cursor.latitude;
  ctx->cursorDir = 2;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessCursorMovEvent(ctx));
  EXPECT_GT(ctx->cursor.latitude, latitude);
  // Released: the coordinate windows are shown again.
  ctx->cursorDir = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessCursorMovEvent(ctx));
  EXPECT_EQ(1, glCoordsWinStatus);
  EXPECT_EQ(0, REDRAW_GetCursorMoving());
  // Not on the satellite page.
  ASSERT_EQ(QMX_SUCCESS, fe_RemoveCoordsWindows());
  ctx->navWinId = 23;
  ASSERT_EQ(QMX_SUCCESS, fe_ActivateCoordsWindows(ctx));
  EXPECT_EQ(0, glCoordsWinStatus);
  ipc_EndRun();
}

TEST(ManualCursor, CoordinateWindowsAvoidTheCursor)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  int32_t x0, y0, aw, ah, sx, sy, sw, sh;
  fe_GetMergedChartAreaRect(&x0, &y0, &aw, &ah);
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  // x word, cursor's screen x, latitude window x
  for (const auto &[word, g, expected] : {std::tuple{4, 200, 284}, {5, 100, 284}, {5, 150, x0}, {4, 300, x0}}) {
    CursorDirX = word;
    ctx->cursor.screenX = g - x0 + sx;
    ctx->cursor.screenY = 100 - y0 + sy;
    GrPoint lat = {0, 0}, lon = {0, 0};
    fe_SetCoordsWindowsPosition(ctx, &lat, &lon);
    EXPECT_EQ(expected, lat.x) << word << " " << g;
    EXPECT_EQ(92, lat.y);
    EXPECT_EQ(g - 58, lon.x);
  }
  // A longitude window at the top stays there, below the fix bar while it
  // is shown, and goes to the bottom while an alarm message takes the top.
  CursorDirY = 1;
  ctx->cursor.screenX = 200 - x0 + sx;
  GrPoint lat = {0, 0}, lon = {0, 217};
  fe_SetCoordsWindowsPosition(ctx, &lat, &lon);
  const int32_t top = lon.y;
  EXPECT_GT(top, y0);
  for (const auto &[bar, alarm, expected] : {std::tuple{1, false, top - 20}, {0, true, y0}, {0, false, top}}) {
    ctx->fixBarShown = bar;
    if (alarm) ASSERT_EQ(QMX_SUCCESS, fe_SetAlarmToShow(FE_ALARM_NO_FIX));
    else ASSERT_EQ(QMX_SUCCESS, fe_RemAlarm(FE_ALARM_NO_FIX));
    lon = {0, top};
    fe_SetCoordsWindowsPosition(ctx, &lat, &lon);
    EXPECT_EQ(expected, lon.y) << bar << " " << alarm;
  }
  ipc_EndRun();
}

}  // namespace
