// The pick under the cursor over every kind of chart item, and the spot
// window each pick shows, on the chart screen of a world of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "chartdraw/pl_collect.h"
#include "chartdraw/xp_infowin.h"
#include "frontend/fe_coding.h"
#include "frontend/fe_cursor.h"
#include "frontend/tests/fe_chart_world.h"
#include "kernel/tests/startup_ipc_namespace.h"
#include "menus/mm_datawin_internal.h"
#include "menus/mm_pick.h"
#include "portguide/krm_hint_window.h"
#include "tides/tca_station.h"
#include "userdata/mk_editor.h"
#include "userdata/mk_marks.h"
#include "userdata/mk_spot_window.h"
#include "userdata/rt_route.h"
#include "userdata/tests/ud_test_pages.h"
#include "userdata/trk_track.h"

namespace {

MeterPos AtPixel(int32_t x, int32_t y)
{
  MeterPos m{};
  EXPECT_EQ(QMX_SUCCESS, fe_ViewPixelToGeoCoord(x, y, &m, nullptr));
  return m;
}

// The pixel a stored position is drawn at.
GrPoint PixelOf(const MeterPos &m)
{
  GrPoint p{};
  int32_t inside = 0;
  EXPECT_EQ(QMX_SUCCESS, fe_ConvMeterToRelPixel(&m, &p, &inside));
  return p;
}

// The chart screen off Genoa at 4 NM with a fix on a day the tide tables
// cover, route editing idle, the pages empty, picking armed.
class PickWorld {
 public:
  PickWorld()
  {
    FormatPages();
    rt_InitRouteFields(ctx);
    DegrPos d{44.0, 9.0};
    MeterPos c{};
    EXPECT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &c));
    for (PointingRecord *p : {&ctx->cursor, &ctx->ship}) p->x = c.x, p->y = c.y;
    EXPECT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 4.0));
    ChartWorld::Requests();
    ctx->fixState = 4;
    ctx->utcDate = 140626.0;
    ctx->utcTime = 120000.0;
    ctx->spotState = SPOT_NONE;
    ctx->markerDisplay = 2;
    ctx->portDbPresent = 2;
    TrackCount = 0;
    feTideInfoList = TideStationList{};
    feCurrInfoList = CurrStationList{};
    tca_STATION_SetSiteQual(0);
    tca_STATION_SetSiteCode(0);
    Ports_PopUpWinInitializeArray();
    presentDrawingIndex = ctx->fzSlot;
    pl_InitializeNavaidAbbrvInfoArray(0, PL_COLLECT_SLOTS - 1);
    pl_InitializePhotoInfoArray(0, PL_COLLECT_SLOTS - 1);
    SearchEnable = 1;
  }

  // The cursor moved to a chart pixel and the pick made there.
  QMX_Status Move(int32_t x, int32_t y)
  {
    ctx->cursor.screenX = x;
    ctx->cursor.screenY = y;
    const MeterPos m = AtPixel(x, y);
    ctx->cursor.x = m.x;
    ctx->cursor.y = m.y;
    SearchEnable = 1;
    return fe_SearchingForItems(ctx, x, y);
  }

  void RoutePoint(int32_t x, int32_t y)
  {
    const MeterPos m = AtPixel(x, y);
    ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Route(), m.x, m.y, nullptr, nullptr, nullptr, nullptr, "WP", nullptr));
  }
  GrPoint RoutePixel(int32_t i) { return PixelOf(rt_Point(i)->position); }

  void Mark(int32_t x, int32_t y, const char *name)
  {
    int32_t placed = 0;
    ASSERT_EQ(QMX_SUCCESS, mk_PlaceMarker(ctx, AtPixel(x, y), name, 1, 9, &placed));
    ASSERT_EQ(1, placed);
    MarkerPickingOff = 0;
  }

  // A closed track segment through the pixels.
  void TrackSegment(std::initializer_list<std::array<int32_t, 2>> pixels)
  {
    bool first = true;
    int32_t index = 0, n1 = 0, n2 = 0;
    MeterPos p1[RTM_DRAWN_MAX], p2[RTM_DROPPED_MAX];
    for (const auto &p : pixels) {
      const MeterPos m = AtPixel(p[0], p[1]);
      if (first)
        ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_StartTracking(Track(), m.x, m.y, nullptr, nullptr, nullptr, &index, &n1, p1,
                                                      &n2, p2));
      else
        ASSERT_FALSE(qmx_IsFatal(rtm_TRAK_AppendPoint(Track(), m.x, m.y, &index, &n1, p1, &n2, p2)));
      first = false;
    }
    ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_BreakTracking(Track()));
  }

  ChartWorld world;
  FrontEndDB *ctx = world.ctx;
};

#define START()                \
  RUN_IN_OWN_IPC_NAMESPACE();  \
  PickWorld w;                 \
  FrontEndDB *ctx = w.ctx

}  // namespace

TEST(CursorPicking, PointDiscsAndLegTolerance)
{
  START();
  // Three legs: a horizontal one, a vertical one, a horizontal one.
  w.RoutePoint(100, 60);
  w.RoutePoint(200, 60);
  w.RoutePoint(200, 160);
  w.RoutePoint(300, 160);
  const GrPoint a = w.RoutePixel(0), b = w.RoutePixel(1), c = w.RoutePixel(2);
  struct Case {
    int32_t dx, dy;  // from point 1
    int32_t kind, point;
  };
  const int32_t mid = (a.x + b.x) / 2 - b.x, down = (c.y - b.y) / 2;
  const Case cases[] = {
      {9, 0, SPOT_WAYPOINT, 1},     // the disc's widest row
      {3, -9, SPOT_WAYPOINT, 1},    // its top row is 3 wide
      {4, -9, SPOT_NONE, -1},
      {10, 0, SPOT_NONE, -1},
      {mid, 1, SPOT_ROUTE_LEG, 0},  // 1 pixel off a leg: picked
      {mid, 2, SPOT_NONE, -1},      // 2 pixels: not
      {-1, down, SPOT_ROUTE_LEG, 1},
      {60, 30, SPOT_NONE, -1},
  };
  for (const Case &k : cases) {
    ASSERT_EQ(QMX_SUCCESS, w.Move(b.x + k.dx, b.y + k.dy));
    EXPECT_EQ(k.kind, ctx->spotState) << k.dx << "," << k.dy;
    EXPECT_EQ(k.point, rt_IndexOf(ctx->route.PickedRoutePoint)) << k.dx << "," << k.dy;
    EXPECT_EQ(k.kind != SPOT_NONE ? 1 : 0, ctx->itemUnderCursor);
  }
  // The spot windows follow: the insert help on a leg, the move/delete help
  // on a point, none on the open chart.
  ASSERT_EQ(QMX_SUCCESS, w.Move(b.x + mid, b.y));
  EXPECT_TRUE(HelpInsWpWD.open);
  ASSERT_EQ(QMX_SUCCESS, w.Move(b.x, b.y));
  EXPECT_FALSE(HelpInsWpWD.open);
  EXPECT_TRUE(HelpDelMoveWpWD.open);
  ASSERT_EQ(QMX_SUCCESS, w.Move(b.x + 60, b.y + 30));
  EXPECT_FALSE(HelpDelMoveWpWD.open);
  // A point just placed under the cursor stays unpicked until the cursor
  // has left it.
  ctx->route.WaypointPlacedFlag = 1;
  ASSERT_EQ(QMX_SUCCESS, w.Move(b.x, b.y));
  EXPECT_EQ(SPOT_NONE, ctx->spotState);
  ASSERT_EQ(QMX_SUCCESS, w.Move(b.x + 60, b.y + 30));
  ASSERT_EQ(QMX_SUCCESS, w.Move(b.x, b.y));
  EXPECT_EQ(SPOT_WAYPOINT, ctx->spotState);
  ipc_EndRun();
}
