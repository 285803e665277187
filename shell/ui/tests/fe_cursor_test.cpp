// The manual cursor: latitude limits, the coordinate windows' places, the
// exact XOR erase, a move with the chart position following and the
// windows shown again on release.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <tuple>
#include <vector>

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "menus/datawindows/mm_range_group.h"
#include "shell/ui/fe_plan_windows.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "frontend/defaults/fe_colour_config.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

std::vector<uint32_t> Layout()
{
  return std::vector<uint32_t>(ChartAreaGC.pixels, ChartAreaGC.pixels + ChartAreaGC.rows * ChartAreaGC.pitch);
}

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
    fe_SetCoordsWindowsPosition(ctx, &lat, &lon, nullptr);
    EXPECT_EQ(expected, lat.x) << word << " " << g;
    EXPECT_EQ(92, lat.y);
    EXPECT_EQ(g - 58, lon.x);
  }
  // A longitude window at the top stays there, below the fix bar while it
  // is shown, and goes to the bottom while an alarm message takes the top.
  CursorDirY = 1;
  ctx->cursor.screenX = 200 - x0 + sx;
  GrPoint lat = {0, 0}, lon = {0, 217};
  fe_SetCoordsWindowsPosition(ctx, &lat, &lon, nullptr);
  const int32_t top = lon.y;
  EXPECT_GT(top, y0);
  for (const auto &[bar, alarm, expected] : {std::tuple{1, false, top - 20}, {0, true, y0}, {0, false, top}}) {
    ctx->fixBarShown = bar;
    if (alarm)
      ASSERT_EQ(QMX_SUCCESS, fe_SetAlarmToShow(FE_ALARM_NO_FIX));
    else
      ASSERT_EQ(QMX_SUCCESS, fe_RemAlarm(FE_ALARM_NO_FIX));
    lon = {0, top};
    fe_SetCoordsWindowsPosition(ctx, &lat, &lon, nullptr);
    EXPECT_EQ(expected, lon.y) << bar << " " << alarm;
  }
  ipc_EndRun();
}

// The coordinate windows white on black in the night display mode, like
// the data column, black on white in the others: windows on the screen
// when the mode changes are shown again in its colours, and windows opened
// later take them.
TEST(ManualCursor, CoordinateWindowsTakeTheDisplayModesColours)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  // The most frequent colour of a window on the screen, and the count of
  // pixels in the other of black and white.
  auto colours = [&](ToolkitWindow *win, uint16_t *paper, int32_t *inked) {
    int32_t x = 0, y = 0;
    ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(win, &x, &y, &scrfull));
    std::vector<int32_t> count(65536, 0);
    for (int32_t row = 234 - y - FE_COORDS_WIN_H; row < 234 - y; ++row)
      for (int32_t col = x; col < x + FE_COORDS_WIN_W; ++col) ++count[w.Fb(col, row)];
    *paper = static_cast<uint16_t>(std::max_element(count.begin(), count.end()) - count.begin());
    *inked = count[*paper == 0 ? 0xFFFF : 0x0000];
  };
  const struct {
    uint32_t mode;
    bool shownFirst;  // the mode changed while the windows are on the screen
    uint16_t paper;
  } cases[] = {{3, false, 0xFFFF}, {2, true, 0x0000}, {1, true, 0xFFFF}, {2, false, 0x0000}, {3, false, 0xFFFF}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mode);
    if (c.shownFirst) {
      ASSERT_EQ(QMX_SUCCESS, fe_ActivateCoordsWindows(ctx));
    }
    fe_PCONST_SetDispMode(w.db, c.mode);
    ASSERT_EQ(QMX_SUCCESS, COL_SetObjectsColorConfig(w.db));
    ASSERT_EQ(QMX_SUCCESS, fe_ActivateCoordsWindows(ctx));
    ASSERT_EQ(1, glCoordsWinStatus);
    for (ToolkitWindow *win : {&LatitudeWindow, &LongitudeWindow}) {
      uint16_t paper = 1;
      int32_t inked = 0;
      colours(win, &paper, &inked);
      EXPECT_EQ(c.paper, paper) << (win == &LatitudeWindow ? "latitude" : "longitude");
      EXPECT_GT(inked, 40) << "the position in the ink";
    }
    if (c.mode == 2 && c.shownFirst) w.Save("night-mode-cursor-windows.png");
    ASSERT_EQ(QMX_SUCCESS, fe_RemoveCoordsWindows());
  }
  ipc_EndRun();
}

// A cursor moved into the corner of the range window takes the view with
// it: the chart is drawn again around the cursor, where a move elsewhere
// only slides the picture. The coordinate windows keep out of that corner,
// lower when the chart turns (the north arrow above the range window).
TEST(ManualCursor, TheRangeWindowsCornerMovesTheViewAndKeepsTheWindowsOut)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 64.0));
  ChartWorld::Requests();
  ASSERT_EQ(2, ctx->manualCursor);
  int32_t x0, y0, aw, ah, sx, sy, sw, sh;
  fe_GetMergedChartAreaRect(&x0, &y0, &aw, &ah);
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  ctx->cursorStep = 1;
  // RIGHT in the middle, then from the left edge of the visible chart.
  for (const auto &[atX, newPicture] : {std::pair{sx + sw / 2, false}, {sx + 4, true}}) {
    ctx->cursor.screenX = atX;
    ctx->cursor.screenY = sy + sh / 2;
    ctx->cursorDir = 5;
    // While the cursor moves a new picture waits for its chart: the
    // drawing task's part is played beside the move, a notice for the
    // request.
    std::atomic<bool> moved{false}, requested{false};
    std::thread drawing([&] {
      while (!moved) {
        DrwMessage m;
        if (Receive_From_Queue(QMX_QUEUE_DRAWCH, &m, 0) == QMX_SUCCESS) {
          requested = true;
          ChartWorld::Notice(DRCH_PICTURE_PARTIAL);
        }
        Qmx_Sleep(1);
      }
    });
    EXPECT_EQ(QMX_SUCCESS, fe_ProcessCursorMovEvent(ctx));
    moved = true;
    drawing.join();
    EXPECT_EQ(newPicture, requested.load()) << atX - sx;
  }

  // Without a fix the depth graph page gives way to the plan window at the
  // first move.
  ctx->fixState = 6;
  ctx->navWinId = FE_PAGE_DEPTH_GRAPH;
  ctx->routeEditState = 1;
  ctx->planWinId = FE_PAGE_NONE;
  ctx->cursor.screenX = sx + sw / 2;
  ctx->cursorDir = 3;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessCursorMovEvent(ctx));
  EXPECT_EQ(FE_PAGE_PLANNING_BASE, ctx->planWinId);
  ASSERT_EQ(QMX_SUCCESS, fe_ClosePlanWindow(ctx));
  ctx->navWinId = FE_PAGE_NONE;

  // A port picked under the cursor: a move a pixel at a time keeps it, a
  // fast one leaves it behind.
  ctx->routeEditState = 1;
  for (const auto &[step, kept] : {std::pair{1, true}, {3, false}}) {
    ctx->spotState = 5;
    ctx->cursorStep = step;
    ctx->cursor.screenX = sx + sw / 2;
    ctx->cursorDir = 2;
    ASSERT_EQ(QMX_SUCCESS, fe_ProcessCursorMovEvent(ctx));
    EXPECT_EQ(kept ? 5 : 1, ctx->spotState) << "step " << step;
  }

  // The latitude window at the left edge and the longitude window at the
  // top of the screen: the latitude window goes below the range window.
  CursorDirX = 5;
  CursorDirY = 1;
  ctx->cursor.screenX = 200 - x0 + sx;
  ctx->cursor.screenY = 230 - y0 + sy;
  for (const auto &[turning, y] : {std::pair{false, 203}, {true, 167}}) {
    CDBRotMode *rot = fe_PCONST_GetRotModePtr(w.db);
    if (turning)
      fe_PROTMODE_SetRotationON(rot);
    else
      fe_PROTMODE_SetRotationOFF(rot);
    GrPoint lat = {x0, 0}, lon = {0, 217};
    fe_SetCoordsWindowsPosition(ctx, &lat, &lon, nullptr);
    EXPECT_EQ(x0, lat.x);
    EXPECT_EQ(y, lat.y) << turning;
    EXPECT_EQ(142, lon.x);
    EXPECT_EQ(217, lon.y) << "clear of the corner";
  }
  fe_PROTMODE_SetRotationOFF(fe_PCONST_GetRotModePtr(w.db));
  // Released there: the windows are shown at those places.
  ctx->cursor.screenX = 300 - x0 + sx;
  ctx->cursorDir = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessCursorMovEvent(ctx));
  ASSERT_EQ(1, glCoordsWinStatus);
  int32_t lx = 0, ly = 0;
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(&LatitudeWindow, &lx, &ly, &scrfull));
  EXPECT_EQ(203, ly);
  w.Save("cursor-range-corner.png");
  ipc_EndRun();
}

// The chart area narrowed for a data window beside it: the coordinate
// windows on the screen are placed again for the cursor's new place on it.
TEST(ManualCursor, CoordinateWindowsFollowTheChartAreaRescaled)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  CursorDirX = CursorDirY = 1;
  int32_t sx, sy, sw, sh;
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  ctx->cursor.screenX = sx + sw / 2;
  ctx->cursor.screenY = sy + sh / 2;
  ASSERT_EQ(QMX_SUCCESS, fe_ActivateCoordsWindows(ctx));
  int32_t before = 0, x = 0, y = 0;
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(&LongitudeWindow, &before, &y, &scrfull));
  ASSERT_EQ(QMX_SUCCESS, fe_ShuttleRescaling(ctx, 0, 80, 0, 0));
  GrPoint lat = {0, 0}, lon = {0, y};
  fe_SetCoordsWindowsPosition(ctx, &lat, &lon, nullptr);
  ASSERT_NE(before, lon.x) << "the cursor moved on the screen";
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(&LongitudeWindow, &x, &y, &scrfull));
  EXPECT_EQ(lon.x, x);
  EXPECT_EQ(lon.y, y);
  ipc_EndRun();
}

// With the chart turning the north arrow stands at the top left of the
// chart, and above the range window while that is open.
TEST(ManualCursor, TheNorthArrowStandsAboveTheRangeWindow)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 64.0));
  ChartWorld::Requests();
  RotInfo.on = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_CancelNorthArrow(ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_PlaceNorthArrow(ctx));
  ASSERT_EQ(2, NorthArrowDescr.state);
  const int32_t free = NorthArrowDescr.y;
  ASSERT_EQ(QMX_SUCCESS, fe_CancelNorthArrow(ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRangeOVZ(nullptr, 1));
  int32_t rangeY = 0;
  ASSERT_EQ(1, mm_RangeWindowY(&rangeY));
  ASSERT_EQ(QMX_SUCCESS, fe_PlaceNorthArrow(ctx));
  EXPECT_EQ(free + rangeY - 234, NorthArrowDescr.y);
  ASSERT_EQ(QMX_SUCCESS, fe_CancelNorthArrow(ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRangeOVZ(nullptr, 0));
  RotInfo.on = 0;
  ipc_EndRun();
}

}  // namespace
