// The route on the chart layout window of the chart screen over the world
// base map: XOR drawing that a second pass removes, nothing before the
// route stage, and a leg across the date line drawn the short way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "userdata/routes/rt_route.h"
#include "userdata/memory/tests/ud_test_pages.h"
#include "menus/mm_services.h"
#include "userdata/ud_chart_overlays.h"
#include "userdata/ud_status_services.h"

namespace {

void Save(const char *name)
{
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  fe_test_SavePng(reinterpret_cast<const uint16_t *>(ChartAreaGC.pixels), ChartAreaGC.pitch * 2, ChartAreaGC.height,
                  std::string(PLOTTER_TEST_PICTURES "/") + name);
}

std::vector<uint16_t> Layer()
{
  const GrContext &gc = ChartAreaGC;
  const uint16_t *p = reinterpret_cast<const uint16_t *>(gc.pixels);
  return std::vector<uint16_t>(p, p + (size_t)gc.pitch * 2 * gc.height);
}

// The columns of the pixels that differ, or {-1, -1}.
std::pair<int32_t, int32_t> Columns(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
  const int32_t width = ChartAreaGC.pitch * 2;
  int32_t lo = -1, hi = -1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int32_t x = (int32_t)(i % width);
    lo = lo < 0 ? x : std::min(lo, x);
    hi = std::max(hi, x);
  }
  return {lo, hi};
}

MeterPos Metres(double lat, double lon)
{
  DegrPos d = {lat, lon};
  MeterPos m{};
  EXPECT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
  return m;
}

// The chart screen at (lat, lon) and `range`, the overlay walk done, an
// empty route.
void View(ChartWorld &w, double lat, double lon, double range)
{
  FormatPages();
  rt_InitRouteFields(w.ctx);
  const MeterPos c = Metres(lat, lon);
  for (PointingRecord *p : {&w.ctx->cursor, &w.ctx->ship}) {
    p->x = c.x;
    p->y = c.y;
  }
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(w.ctx, 4, range));
  ChartWorld::Requests();
  ASSERT_EQ(18, REDRAW_GetStatus());
}

void Append(int32_t x, int32_t y, const char *name)
{
  ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Route(), x, y, nullptr, nullptr, nullptr, nullptr, name, nullptr));
}

}  // namespace

TEST(RouteDrawing, DrawnTwiceLeavesTheChartAndNothingBeforeTheRouteStage)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  View(w, 44.0, 9.0, 32.0);
  const MeterPos a = Metres(44.0, 8.8), b = Metres(44.1, 9.0), c = Metres(43.9, 9.2);
  Append(a.x, a.y, "");
  Append(b.x, b.y, "WP");
  Append(c.x, c.y, "WP");
  ctx->route.RouteTarget = rt_Point(1);
  ctx->followMode = 2;

  const std::vector<uint16_t> chart = Layer();
  REDRAW_SetStatus(12);
  ASSERT_EQ(QMX_SUCCESS, fe_DrawRoute(ctx, 0));
  int32_t from = 0;
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRubberBand(ctx, 1, &from));
  EXPECT_EQ(chart, Layer()) << "drawn below the route stage";

  REDRAW_SetStatus(13);
  ASSERT_EQ(QMX_SUCCESS, fe_DrawRoute(ctx, 0));
  const std::vector<uint16_t> drawn = Layer();
  EXPECT_NE(chart, drawn);
  Save("route-drawn.png");
  // The heavy active leg and its highlight: an ordinary leg highlighted and
  // back leaves the picture as it was.
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeSegmentThickness(ctx, rt_Point(1), 1));
  EXPECT_NE(drawn, Layer());
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeSegmentThickness(ctx, rt_Point(1), 0));
  EXPECT_EQ(drawn, Layer());
  // The band from the last point to the cursor, drawn and erased.
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRubberBand(ctx, 1, &from));
  EXPECT_EQ(2, from);
  EXPECT_NE(drawn, Layer());
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRubberBand(ctx, 1, &from));
  EXPECT_EQ(drawn, Layer());

  ASSERT_EQ(QMX_SUCCESS, fe_DrawRoute(ctx, 0));
  EXPECT_EQ(chart, Layer());
  ipc_EndRun();
}

TEST(RouteDrawing, LegAcrossTheDateLineIsShort)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  View(w, 0.0, 179.99, 256.0);
  const MeterPos east = Metres(0.0, 179.0), west = Metres(0.0, -179.0);
  Append(east.x, east.y, "");
  Append(west.x, west.y, "WP");
  const std::vector<uint16_t> chart = Layer();
  ASSERT_EQ(QMX_SUCCESS, fe_DrawRoute(ctx, 0));
  const auto cols = Columns(chart, Layer());
  Save("route-dateline.png");
  ASSERT_GE(cols.first, 0);
  // Two degrees of longitude at 256 NM of range: far less than the view.
  EXPECT_LT(cols.second - cols.first, 200);
  EXPECT_GT(cols.second - cols.first, 20);
  ASSERT_EQ(QMX_SUCCESS, fe_DrawRoute(ctx, 0));
  EXPECT_EQ(chart, Layer());
  ipc_EndRun();
}

TEST(RouteDrawing, CursorPicksThePointOrTheLegUnderIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  View(w, 44.0, 9.0, 32.0);
  const MeterPos a = Metres(44.0, 8.8), b = Metres(44.1, 9.0);
  Append(a.x, a.y, "");
  Append(b.x, b.y, "WP");
  MeterPos pa{}, pb{};
  ASSERT_EQ(QMX_SUCCESS, fe_GetWaypointPos(rt_Point(0), &pa));
  ASSERT_EQ(QMX_SUCCESS, fe_GetWaypointPos(rt_Point(1), &pb));
  ctx->routeEditState = 1;
  ctx->spotState = 1;
  SearchEnable = 1;  // as after a cursor move
  struct Case {
    int32_t x, y, spot, picked;
  };
  for (const Case &c : {Case{pb.x + 3, pb.y - 2, 3, 1}, Case{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2, 2, 0},
                        Case{pb.x + 60, pb.y + 60, 1, -1}}) {
    ASSERT_EQ(QMX_SUCCESS, fe_SearchingForItems(ctx, c.x, c.y));
    EXPECT_EQ(c.spot, ctx->spotState) << c.x << "," << c.y;
    EXPECT_EQ(c.picked, rt_IndexOf(ctx->route.PickedRoutePoint));
  }
  // The point ENTER just placed is not picked while the cursor stays on it.
  ctx->route.WaypointPlacedFlag = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_SearchingForItems(ctx, pb.x, pb.y));
  EXPECT_EQ(1, ctx->spotState);
  ASSERT_EQ(QMX_SUCCESS, fe_SearchingForItems(ctx, pb.x + 60, pb.y + 60));
  EXPECT_EQ(0, ctx->route.WaypointPlacedFlag);
  ipc_EndRun();
}

TEST(RouteDrawing, EditModeCursorPicturesSwapInPlace)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  View(w, 44.0, 9.0, 32.0);
  ctx->status = FE_ST_PLAN;
  ctx->manualCursor = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_PlaceManualCursor(ctx));
  ASSERT_EQ(2, ctx->manualCursor);
  const std::vector<uint16_t> pointer = Layer();
  // Insert and move pictures differ from the pointer and from each other,
  // near the cursor only; back to the pointer restores the picture.
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeCursorGraphics(ctx, 2));
  const std::vector<uint16_t> insert = Layer();
  const auto cols = Columns(pointer, insert);
  EXPECT_GE(cols.first, ctx->cursor.screenX - 9);
  EXPECT_LE(cols.second, ctx->cursor.screenX + 23);
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeCursorGraphics(ctx, 3));
  EXPECT_NE(insert, Layer());
  EXPECT_NE(pointer, Layer());
  Save("cursor-move.png");
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeCursorGraphics(ctx, 1));
  EXPECT_EQ(pointer, Layer());
  // Erasing the cursor in an edit mode leaves no trace of it.
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeCursorGraphics(ctx, 2));
  ASSERT_EQ(QMX_SUCCESS, fe_RemoveManualCursor(ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeCursorGraphics(ctx, 1));
  ASSERT_EQ(QMX_SUCCESS, fe_PlaceManualCursor(ctx));
  EXPECT_EQ(pointer, Layer());
  ipc_EndRun();
}

TEST(RouteDrawing, BandComesBackWhenAnInsertEndsInPlanning)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  View(w, 44.0, 9.0, 32.0);
  ctx->status = FE_ST_PLAN;
  ctx->fixState = 4;
  const std::vector<uint16_t> chart = Layer();
  const MeterPos a = Metres(44.0, 8.8), b = Metres(44.1, 9.0);
  Append(a.x, a.y, "");
  Append(b.x, b.y, "WP");
  ASSERT_EQ(QMX_SUCCESS, fe_DrawRoute(ctx, 0));
  // Planning, the cursor on the first leg: the leg is picked and the band
  // hidden; ENTER starts an insert there.
  ctx->routeEditState = 3;
  ctx->prevRouteEditState = 2;
  ctx->spotState = 1;
  ctx->route.PickedRoutePoint = rt_Point(0);
  ctx->cursor.x = (a.x + b.x) / 2;
  ctx->cursor.y = (a.y + b.y) / 2;
  ASSERT_EQ(QMX_SUCCESS, fe_StartRubberBand(ctx, 1));
  ASSERT_EQ(2, ctx->route.cursorBitmap);
  ASSERT_EQ(3, rt_PointCount());
  // The new point dragged south, then ENTER.
  const MeterPos c = Metres(43.95, 8.95);
  ASSERT_EQ(QMX_SUCCESS, fe_SetMiddleWaypointPosition(ctx, c.x, c.y));
  ctx->cursor.x = c.x;
  ctx->cursor.y = c.y;
  ctx->prevRouteEditState = 3;
  ctx->routeEditState = 6;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessRouteEditConfirm(ctx));
  ASSERT_EQ(2, ctx->routeEditState);
  ASSERT_EQ(3, rt_PointCount());
  EXPECT_EQ(1, ctx->route.cursorBitmap);
  // Planning again: the screen holds the route and the band from its last
  // point to the cursor, so taking both away leaves the bare chart.
  int32_t from = 0;
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRubberBand(ctx, 0, &from));
  EXPECT_EQ(2, from);
  ASSERT_EQ(QMX_SUCCESS, fe_DrawRoute(ctx, 0));
  EXPECT_EQ(chart, Layer());
  ipc_EndRun();
}
