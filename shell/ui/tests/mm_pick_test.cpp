// The pick under the cursor over every kind of chart item, and the spot
// window each pick shows, on the chart screen of a world of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "chartdraw/presentation/pl_collect.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/status/fe_coding.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/keys/fe_keys.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/pick/mm_pick.h"
#include "menus/mm_upcalls.h"
#include "menus/pick/mm_pick_hint.h"
#include "shell/controller/fe_status_machines.h"
#include "shell/ui/fe_event_coding.h"
#include "userdata/nearest/tca_station.h"
#include "userdata/marks/mk_editor.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/marks/mk_spot_window.h"
#include "userdata/routes/rt_route.h"
#include "userdata/memory/tests/ud_test_pages.h"
#include "userdata/tracks/tk_windows.h"
#include "userdata/tracks/trk_track.h"
#include "userdata/ud_status_services.h"

namespace {

// The pixel a stored position is drawn at.
GrPoint PixelOf(const MeterPos &m)
{
  GrPoint p{};
  int32_t inside = 0;
  EXPECT_EQ(QMX_SUCCESS, fe_ConvMeterToRelPixel(&m, &p, &inside));
  return p;
}

// A position drawn exactly at the pixel (the two conversions round
// differently: the position is nudged by quarters of a pixel).
MeterPos AtPixel(int32_t x, int32_t y)
{
  MeterPos m{}, far{};
  EXPECT_EQ(QMX_SUCCESS, fe_ViewPixelToGeoCoord(x, y, &m, nullptr));
  EXPECT_EQ(QMX_SUCCESS, fe_ViewPixelToGeoCoord(x + 10, y + 10, &far, nullptr));
  const int32_t qx = (far.x - m.x) / 40, qy = (far.y - m.y) / 40;
  for (int32_t j = -8; j <= 8; ++j) {
    for (int32_t i = -8; i <= 8; ++i) {
      const MeterPos n{m.x + i * qx, m.y + j * qy};
      const GrPoint p = PixelOf(n);
      if (p.x == x && p.y == y) return n;
    }
  }
  ADD_FAILURE() << "no position drawn at " << x << "," << y;
  return m;
}

// The chart screen off Genoa at a close range with a fix on a day the tide tables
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
    ctx->nav.range = 4.0;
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
    // The pop-ups over the chart as the start-up makes them.
    EXPECT_EQ(QMX_SUCCESS, AbbrvStingWin_Init());
    EXPECT_EQ(QMX_SUCCESS, Ports_PopUPWin_Init());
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
        ASSERT_EQ(QMX_SUCCESS,
                  rtm_TRAK_StartTracking(Track(), m.x, m.y, nullptr, nullptr, nullptr, &index, &n1, p1, &n2, p2));
      else
        ASSERT_FALSE(qmx_IsFatal(rtm_TRAK_AppendPoint(Track(), m.x, m.y, &index, &n1, p1, &n2, p2)));
      first = false;
    }
    ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_BreakTracking(Track()));
  }

  // The settings and context words the cases of a table change, back to
  // the world's.
  static void Reset(FrontEndDB *ctx)
  {
    ctx->fixState = 4;
    ctx->nav.range = 4.0;
    ctx->portDbPresent = 2;
    ctx->markerDisplay = 2;
    ctx->navWinId = 1;
    ctx->status = FE_ST_PLAN;
    fe_PCONST_AisActivateOn(ctx->constDB);
    fe_PCONST_SetOldEyes(ctx->constDB, 1);
  }

  ChartWorld world;
  FrontEndDB *ctx = world.ctx;
};

#define START()               \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  PickWorld w;                \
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
      {9, 0, SPOT_WAYPOINT, 1},                                                             // the disc's widest row
      {3, -9, SPOT_WAYPOINT, 1},                                                            // its top row is 3 wide
      {4, -9, SPOT_NONE, -1},        {10, 0, SPOT_NONE, -1},  {mid, 1, SPOT_ROUTE_LEG, 0},  // 1 pixel off a leg: picked
      {mid, 2, SPOT_NONE, -1},                                                              // 2 pixels: not
      {-1, down, SPOT_ROUTE_LEG, 1}, {60, 30, SPOT_NONE, -1},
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

// A leg over the date line is drawn the short way, over the line: the
// cursor on that drawn leg picks it, a track's leg (first, with no route)
// as a route's, and nowhere else along the row; the leg wrapped round the
// world is no leg the user sees.
TEST(CursorPicking, ALegOverTheDateLineIsPickedWhereItIsDrawn)
{
  START();
  DegrPos d{-16.67, 179.97};
  MeterPos c{};
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &c));
  for (PointingRecord *p : {&ctx->cursor, &ctx->ship}) p->x = c.x, p->y = c.y;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 2.0));
  ChartWorld::Requests();
  // West of the line, then east of it (a west longitude).
  DegrPos west{-16.67, 179.9}, east{-16.67, -179.95};
  MeterPos mw{}, me{};
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&west, &mw));
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&east, &me));
  // The west end near the view's east edge, the east end a world away in
  // pixels; drawn, the leg leaves the view eastwards over the line.
  MeterPos a{}, b{};
  ASSERT_EQ(QMX_SUCCESS, fe_MercMeterToViewPixel(mw.x, mw.y, &a));
  ASSERT_EQ(QMX_SUCCESS, fe_MercMeterToViewPixel(me.x, me.y, &b));
  ASSERT_GT(a.x, 400);
  ASSERT_LT(b.x, -10000);
  auto pick = [&](int32_t kind) {
    for (const int32_t x : {a.x + 12, int32_t{479}, a.x - 60, int32_t{20}}) {
      ctx->cursor.screenX = x;
      ctx->cursor.screenY = a.y;
      SearchEnable = 1;
      ASSERT_EQ(QMX_SUCCESS, fe_SearchingForItems(ctx, x, a.y));
      EXPECT_EQ(x > a.x ? kind : SPOT_NONE, ctx->spotState) << x;
    }
  };
  int32_t index = 0, n1 = 0, n2 = 0;
  MeterPos p1[RTM_DRAWN_MAX], p2[RTM_DROPPED_MAX];
  ASSERT_EQ(QMX_SUCCESS,
            rtm_TRAK_StartTracking(Track(), mw.x, mw.y, nullptr, nullptr, nullptr, &index, &n1, p1, &n2, p2));
  ASSERT_FALSE(qmx_IsFatal(rtm_TRAK_AppendPoint(Track(), me.x, me.y, &index, &n1, p1, &n2, p2)));
  ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_BreakTracking(Track()));
  pick(SPOT_TRACK_LEG);
  for (const MeterPos &m : {mw, me})
    ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Route(), m.x, m.y, nullptr, nullptr, nullptr, nullptr, "WP", nullptr));
  pick(SPOT_ROUTE_LEG);
  ipc_EndRun();
}

namespace {

// A port, a tide and a current station, a mark, two tracks, the automatic
// track's ring across its wrap and two AIS targets, each on its own part of
// the chart.
// An AIS target in entry `slot` of the front end's table, at a view pixel.
void PutTarget(FrontEndDB *ctx, int slot, int32_t x, int32_t y, uint32_t mmsi)
{
  MeterPos m = AtPixel(x, y);
  DegrPos d{};
  ASSERT_EQ(QMX_SUCCESS, nv_MeterToDegr(&m, &d));
  aisTargetINFO &info = ctx->live.ais[slot].info;
  info.inUse = 1;
  info.latitude = d.latitude;
  info.longitude = d.longitude;
  info.mmsi = mmsi;
  info.mmsiValid = 1;
}

void Populate(PickWorld &w)
{
  FrontEndDB *ctx = w.ctx;
  ctx->drawnPorts.count = 1;
  ctx->drawnPorts.entry[0] = {501, 40, 40};
  ASSERT_EQ(QMX_SUCCESS, Ports_PopUpWinCollect(40, 40, "GENOVA"));
  feTideInfoList.count = 1;
  TideStationInfo &t = feTideInfoList.entry[0];
  t.siteCode = 1234;
  t.status = DRCH_TC_RISING;
  drch_PutDouble(&t.heightNow, 1.6);
  drch_PutDouble(&t.lowest, 0.5);
  drch_PutDouble(&t.highest, 2.5);
  t.x = 100, t.y = 40;
  feCurrInfoList.count = 1;
  CurrStationInfo &c = feCurrInfoList.entry[0];
  c.siteCode = 5678;
  c.status = DRCH_TC_FALLING;
  drch_PutDouble(&c.direction, 90.0);
  drch_PutDouble(&c.speed, 1.5);
  c.x = 160, c.y = 40;
  w.Mark(40, 120, "BUOY");
  w.TrackSegment({{100, 120}, {140, 120}, {140, 150}});
  w.TrackSegment({{200, 120}, {240, 120}});
  AutoTrackPage *a = Auto();
  const int32_t ring[4][3] = {{598, 300, 120}, {599, 340, 120}, {0, 340, 160}, {1, 380, 160}};
  for (const auto &r : ring) {
    const MeterPos m = AtPixel(r[1], r[2]);
    a->slots[r[0]].x = m.x;
    a->slots[r[0]].y = m.y;
  }
  a->oldest = 598, a->newest = 1, a->count = 4;
  fe_PCONST_AisActivateOn(ctx->constDB);
  PutTarget(ctx, 0, 300, 60, 247001001);
  PutTarget(ctx, 2, 360, 60, 247002002);  // a free entry between them
}

// The cursor stopped low on the chart over a port: the coordinate windows
// come back (the longitude window on the top line) and the hint line
// stands clear of both, also when the cursor stops again on the same port
// after the longitude window went back to the top line.
TEST(CursorPicking, HintLineClearOfTheCoordinateWindowsWhenTheCursorStops)
{
  START();
  Populate(w);
  ctx->status = FE_ST_PLAN;
  const auto stop = [&](int32_t x, int32_t y) {
    ASSERT_EQ(QMX_SUCCESS, fe_RemoveCoordsWindows());
    const MeterPos m = AtPixel(x, y);
    ctx->cursor.screenX = x, ctx->cursor.screenY = y;
    ctx->cursor.x = m.x, ctx->cursor.y = m.y;
    SearchEnable = 1;
    ctx->cursorDir = 1;
    ASSERT_FALSE(qmx_IsFatal(fe_ProcessCursorMovEvent(ctx)));
  };
  const auto clear = [&](const char *when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(1, glCoordsWinStatus);
    ASSERT_EQ(1, krm_HintShown());
    int32_t x = 0, y = 0, width = 0;
    krm_HintRect(&x, &y, &width);
    for (ToolkitWindow *c : {&LatitudeWindow, &LongitudeWindow}) {
      int32_t cx = 0, cy = 0;
      ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(c, &cx, &cy, &scrfull));
      EXPECT_FALSE(cx < x + width && x < cx + FE_COORDS_WIN_W && cy < y + 18 && y < cy + FE_COORDS_WIN_H)
          << (c == &LatitudeWindow ? "latitude" : "longitude") << " window over the hint at " << x << "," << y;
    }
  };
  CursorDirX = CursorDirY = 0;
  stop(45, 45);
  clear("first stop");
  w.world.Save("hint-cursor-low.png");
  // Moved up, the longitude window goes to the bottom; down again to the
  // port, it comes back to the top line while the port stays picked.
  CursorDirY = 2;
  stop(45, 45);
  CursorDirY = 3;
  stop(44, 44);
  clear("the same port again");
  ASSERT_EQ(QMX_SUCCESS, fe_RemoveCoordsWindows());
  ASSERT_EQ(QMX_SUCCESS, fe_CloseHlpPortServWindow(ctx, 2));
  ipc_EndRun();
}

TEST(CursorPicking, TheAisTargetUnderTheCursorBeatsANeighbourInItsColumnOrRow)
{
  START();
  fe_PCONST_AisActivateOn(ctx->constDB);
  PutTarget(ctx, 0, 300, 100, 211524940);
  PutTarget(ctx, 1, 300, 104, 235084466);  // the same column, a few pixels on
  PutTarget(ctx, 2, 304, 160, 247001001);
  PutTarget(ctx, 3, 300, 160, 247002002);  // the same row
  PutTarget(ctx, 4, 305, 161, 247003003);
  const struct {
    int32_t x, y, mmsi;
  } cases[] = {{300, 104, 235084466},
               {300, 100, 211524940},
               {300, 160, 247002002},
               {304, 160, 247001001},
               {306, 162, 247003003}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.mmsi);
    ArpaIdx = -1;
    ASSERT_EQ(QMX_SUCCESS, w.Move(k.x, k.y));
    EXPECT_EQ(SPOT_AIS, ctx->spotState);
    EXPECT_EQ(k.mmsi, ArpaIdx);
  }
  // Two targets on one pixel: the one picked already (from the list) stays.
  PutTarget(ctx, 5, 200, 60, 211524940);
  PutTarget(ctx, 6, 200, 60, 235084466);
  for (int32_t picked : {235084466, 211524940}) {
    ArpaIdx = picked;
    ASSERT_EQ(QMX_SUCCESS, w.Move(200, 60));
    EXPECT_EQ(picked, ArpaIdx);
  }
  ipc_EndRun();
}

}  // namespace

TEST(CursorPicking, EveryKindInItsOrderWithItsWindow)
{
  START();
  Populate(w);
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  struct Case {
    const char *what;
    int32_t x, y, kind, handle;
    int32_t hint;     // the hint line's text, 0 none
    bool popUp;       // the tide or current pop-up
    const char *png;  // the screen after the pick
  };
  const Case cases[] = {
      {"port", 45, 45, SPOT_PORT, 0, 78, false, "spot-port.png"},
      {"tide", 105, 45, SPOT_TIDE, 0, 384, true, "spot-tide.png"},
      {"current", 165, 45, SPOT_CURRENT, 0, 385, true, "spot-current.png"},
      {"mark", 42, 121, SPOT_MARK, 0, 0, false, "spot-mark.png"},
      {"first track start", 101, 121, SPOT_TRACK, 0, 0, false, "spot-track.png"},
      {"second track start", 201, 121, SPOT_TRACK, 1, 0, false, nullptr},
      {"track leg, nearer its end", 130, 121, SPOT_TRACK_LEG, 1, 0, false, nullptr},
      {"track leg, nearer its start", 112, 121, SPOT_TRACK_LEG, 0, 0, false, nullptr},
      {"second track's leg", 225, 121, SPOT_TRACK_LEG, 4, 0, false, nullptr},
      {"ring leg across the wrap", 341, 150, SPOT_AUTO_TRACK_LEG, 2, 0, false, nullptr},
      {"ring leg, nearer its start", 341, 125, SPOT_AUTO_TRACK_LEG, 1, 0, false, nullptr},
      {"AIS target", 362, 62, SPOT_AIS, 1, 795, false, "spot-ais.png"},
      {"nothing", 440, 200, SPOT_NONE, 0, 0, false, nullptr},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_EQ(QMX_SUCCESS, w.Move(k.x, k.y));
    EXPECT_EQ(k.kind, ctx->spotState);
    EXPECT_EQ(k.handle, ctx->spotHandle);
    EXPECT_EQ(k.hint != 0 ? 1 : 0, krm_HintShown());
    if (k.hint != 0) {
      EXPECT_EQ(k.hint, krm_HintText());
    }
    EXPECT_EQ(k.popUp, mm_TCSpotWindow() != nullptr);
    EXPECT_EQ(k.kind == SPOT_MARK, wnMarkSpot.shown == 1);
    if (k.png != nullptr) {
      w.world.Save(k.png);
    }
  }
  // The stations picked last are the tide windows' station.
  ASSERT_EQ(QMX_SUCCESS, w.Move(105, 45));
  EXPECT_EQ(5, tca_STATION_GetSiteQual());
  EXPECT_EQ(1234, tca_STATION_GetSiteCode());
  EXPECT_EQ(1, DTCSptTideWinOpen);
  ASSERT_EQ(QMX_SUCCESS, w.Move(165, 45));
  EXPECT_EQ(6, tca_STATION_GetSiteQual());
  EXPECT_EQ(5678, tca_STATION_GetSiteCode());
  EXPECT_EQ(0, DTCSptTideWinOpen);
  EXPECT_EQ(1, DTCSptCurrWinOpen);
  EXPECT_EQ(2, TrackCount);
  ASSERT_EQ(QMX_SUCCESS, w.Move(362, 62));
  EXPECT_EQ(247002002, ArpaIdx);
  EXPECT_EQ(0, DTCSptCurrWinOpen);
  EXPECT_EQ(0, ctx->itemUnderCursor);  // an AIS target is not an item
  ipc_EndRun();
}

// The hint line is the menus' own: it shows with no feature above them.
TEST(CursorPicking, HintLineWithTheMenusAlone)
{
  START();
  Populate(w);
  const MmUpcalls *features = mm_GetUpcalls();
  mm_SetUpcalls(nullptr);
  ASSERT_EQ(QMX_SUCCESS, w.Move(45, 45));
  EXPECT_EQ(SPOT_PORT, ctx->spotState);
  EXPECT_EQ(1, krm_HintShown());
  EXPECT_EQ(78, krm_HintText());
  ASSERT_EQ(QMX_SUCCESS, w.Move(440, 200));
  EXPECT_EQ(0, krm_HintShown());
  mm_SetUpcalls(features);
  ipc_EndRun();
}

// CLR closes the track-info menu that ENTER opened on a track start: the
// next pick at the same pixel (after the chart draw, say) leaves it closed;
// once the cursor has left the start, the start is picked again.
TEST(CursorPicking, TrackMenuClosedByClrStaysClosedUntilTheCursorLeaves)
{
  START();
  w.TrackSegment({{100, 120}, {140, 120}, {140, 150}});
  ASSERT_EQ(QMX_SUCCESS, w.Move(101, 121));
  ASSERT_EQ(SPOT_TRACK, ctx->spotState);
  const FeKeyEvent enter = {KI_ENTER, KEY_PRESSED, 0, 0};
  int32_t event = ME_NONE;
  ASSERT_EQ(QMX_SUCCESS, fd_KeyEnterInPlanStatus(&enter, ctx, &event));
  ASSERT_EQ(ME_OPEN_DIALOG, event);
  ASSERT_EQ(FE_DLG_TRACK_INFO, ctx->dialog.id);
  ctx->prevStatus = FE_ST_PLAN;
  ctx->status = FE_ST_DIALOG;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessTrackInfoLeaveEvent(ctx));
  EXPECT_EQ(FE_ST_PLAN, ctx->status);
  EXPECT_EQ(FE_DLG_NONE, ctx->dialog.id);
  ASSERT_EQ(QMX_SUCCESS, w.Move(101, 121));
  EXPECT_EQ(SPOT_NONE, ctx->spotState) << "the menu came back under the cursor";
  ASSERT_EQ(QMX_SUCCESS, w.Move(300, 200));
  ASSERT_EQ(QMX_SUCCESS, w.Move(101, 121));
  EXPECT_EQ(SPOT_TRACK, ctx->spotState);
  ipc_EndRun();
}

TEST(CursorPicking, EqualDistancesEarlierRouteLegLaterTrackLeg)
{
  START();
  // Two parallel legs 2 pixels apart, joined by a short one: a cursor
  // between them is 1 pixel from both.
  w.RoutePoint(100, 60);
  w.RoutePoint(200, 60);
  w.RoutePoint(200, 62);
  w.RoutePoint(100, 62);
  ASSERT_EQ(QMX_SUCCESS, w.Move(150, 61));
  EXPECT_EQ(SPOT_ROUTE_LEG, ctx->spotState);
  EXPECT_EQ(0, rt_IndexOf(ctx->route.PickedRoutePoint));
  w.TrackSegment({{100, 160}, {200, 160}, {200, 162}, {100, 162}});
  ASSERT_EQ(QMX_SUCCESS, w.Move(130, 161));
  EXPECT_EQ(SPOT_TRACK_LEG, ctx->spotState);
  EXPECT_EQ(3, ctx->spotHandle);  // the later leg, its end nearer
  // Exactly as near the first point of a leg as its second: the first.
  const GrPoint p0 = PixelOf(AtPixel(100, 160)), p1 = PixelOf(AtPixel(200, 160));
  ASSERT_EQ(QMX_SUCCESS, w.Move((p0.x + p1.x) / 2, 159));
  EXPECT_EQ(SPOT_TRACK_LEG, ctx->spotState);
  EXPECT_EQ(0, ctx->spotHandle);
  ipc_EndRun();
}

TEST(CursorPicking, WhatStopsOrSkipsTheSearch)
{
  START();
  Populate(w);
  // A navaid label over the mark: its text is shown, nothing is picked and
  // the mark under it is not searched; coming from another item, its
  // window closes and the label stays.
  ASSERT_EQ(QMX_SUCCESS, w.Move(225, 121));
  ASSERT_EQ(SPOT_TRACK_LEG, ctx->spotState);
  ASSERT_EQ(QMX_SUCCESS, pl_AddNavaidAbbrv(44, 121, "Fl(2)R.6s"));
  ASSERT_EQ(QMX_SUCCESS, w.Move(42, 121));
  EXPECT_EQ(SPOT_NONE, ctx->spotState);
  EXPECT_EQ(1, ctx->itemUnderCursor);
  EXPECT_FALSE(wnMarkSpot.shown);
  EXPECT_EQ(1, IsAbbrWinOpen);
  // So does a port's name, coming from the mark.
  ASSERT_EQ(QMX_SUCCESS, w.Move(440, 200));
  EXPECT_EQ(0, IsAbbrWinOpen);
  ASSERT_EQ(QMX_SUCCESS, pl_InitializeNavaidAbbrvInfoArray(0, PL_COLLECT_SLOTS - 1));
  ASSERT_EQ(QMX_SUCCESS, w.Move(42, 121));
  ASSERT_EQ(SPOT_MARK, ctx->spotState);
  ASSERT_EQ(QMX_SUCCESS, w.Move(45, 45));
  EXPECT_EQ(SPOT_PORT, ctx->spotState);
  EXPECT_EQ(1, IsPortWinOpen);
  EXPECT_FALSE(wnMarkSpot.shown);

  struct Case {
    const char *what;
    void (*set)(FrontEndDB *);
    int32_t x, y, kind;
  };
  const Case cases[] = {
      {"no fix: no AIS target", [](FrontEndDB *c) { c->fixState = 6; }, 362, 62, SPOT_NONE},
      {"AIS off", [](FrontEndDB *c) { fe_PCONST_AisActivateOff(c->constDB); }, 362, 62, SPOT_NONE},
      {"no port database: no port", [](FrontEndDB *c) { c->portDbPresent = 1; }, 45, 45, SPOT_NONE},
      {"no port database: no station", [](FrontEndDB *c) { c->portDbPresent = 1; }, 105, 45, SPOT_NONE},
      {"marks hidden", [](FrontEndDB *c) { c->markerDisplay = 1; }, 42, 121, SPOT_NONE},
      {"a dynamic tide icon is larger", [](FrontEndDB *c) { c->nav.range = 1.0; }, 130, 70, SPOT_TIDE},
      {"without a fix it is not", [](FrontEndDB *c) { c->nav.range = 1.0, c->fixState = 6; }, 130, 70, SPOT_NONE},
      {"large icons sit further up and left",
       [](FrontEndDB *c) { c->nav.range = 1.0, fe_PCONST_SetOldEyes(c->constDB, 2); }, 80, 28, SPOT_TIDE},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    PickWorld::Reset(ctx);
    k.set(ctx);
    ASSERT_EQ(QMX_SUCCESS, w.Move(k.x, k.y));
    EXPECT_EQ(k.kind, ctx->spotState);
  }
  // While the satellites window is shown, or in a dialog, the pick stays.
  PickWorld::Reset(ctx);
  ASSERT_EQ(QMX_SUCCESS, w.Move(45, 45));
  ASSERT_EQ(SPOT_PORT, ctx->spotState);
  for (void (*set)(FrontEndDB *) :
       {+[](FrontEndDB *c) { c->navWinId = 23; }, +[](FrontEndDB *c) { c->status = FE_ST_DIALOG; }}) {
    PickWorld::Reset(ctx);
    set(ctx);
    ASSERT_EQ(QMX_SUCCESS, w.Move(42, 121));
    EXPECT_EQ(SPOT_PORT, ctx->spotState);
  }
  ipc_EndRun();
}

TEST(CursorPicking, TidePopUpOnlyForAStationWithAPrediction)
{
  START();
  Populate(w);
  struct Case {
    const char *what;
    int32_t state;
    double range, date;
    int32_t fix;
    bool popUp;
  };
  const Case cases[] = {
      {"rising", DRCH_TC_RISING, 4.0, 140626.0, 4, true},
      {"not evaluated yet", DRCH_TC_NOT_EVALUATED, 4.0, 140626.0, 4, false},
      {"no data", DRCH_TC_UNKNOWN, 4.0, 140626.0, 4, false},
      {"range above 8", DRCH_TC_RISING, 16.0, 140626.0, 4, false},
      {"a year the tables lack", DRCH_TC_RISING, 4.0, 140638.0, 4, false},
      {"no fix", DRCH_TC_RISING, 4.0, 140626.0, 6, false},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_EQ(QMX_SUCCESS, w.Move(440, 200));
    feTideInfoList.entry[0].status = k.state;
    ctx->nav.range = k.range;
    ctx->utcDate = k.date;
    ctx->fixState = k.fix;
    ASSERT_EQ(QMX_SUCCESS, w.Move(105, 45));
    EXPECT_EQ(SPOT_TIDE, ctx->spotState);
    EXPECT_EQ(384, krm_HintText());
    EXPECT_EQ(k.popUp, mm_TCSpotWindow() != nullptr);
    EXPECT_EQ(k.popUp ? 1 : 0, DTCSptTideWinOpen);
  }
  // From the port to the station the hint line stays and changes its hint.
  ctx->fixState = 4;
  ctx->nav.range = 4.0;
  ctx->utcDate = 140626.0;
  feTideInfoList.entry[0].status = DRCH_TC_RISING;
  ASSERT_EQ(QMX_SUCCESS, w.Move(45, 45));
  EXPECT_EQ(78, krm_HintText());
  ASSERT_EQ(QMX_SUCCESS, w.Move(105, 45));
  EXPECT_EQ(384, krm_HintText());
  EXPECT_NE(nullptr, mm_TCSpotWindow());
  // A zero day range or a height outside it never gives a bad band.
  drch_PutDouble(&feTideInfoList.entry[0].lowest, 1.0);
  drch_PutDouble(&feTideInfoList.entry[0].highest, 1.0);
  EXPECT_EQ(QMX_SUCCESS, fe_DrawSpotTCIcons(ctx, SPOT_TIDE));
  // An unknown unit in the settings is a warning, not a halt.
  fe_PCONST_SetDepthUnit(ctx->constDB, 9);
  const QMX_Status st = fe_DrawSpotTCIcons(ctx, SPOT_TIDE);
  EXPECT_NE(QMX_SUCCESS, st);
  EXPECT_FALSE(qmx_IsFatal(st));
  // Cancelling the pick closes the pop-up.
  ASSERT_EQ(QMX_SUCCESS, fe_DisableItemSelection(ctx));
  EXPECT_EQ(SPOT_NONE, ctx->spotState);
  EXPECT_EQ(nullptr, mm_TCSpotWindow());
  EXPECT_EQ(0, krm_HintShown());
  ipc_EndRun();
}

TEST(CursorPicking, SpotWindowBesideTheCursorInsideTheChart)
{
  START();
  int32_t x0, y0, aw, ah, sx, sy, sw, sh;
  fe_GetMergedChartAreaRect(&x0, &y0, &aw, &ah);
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  glCoordsWinStatus = 0;
  struct Case {
    const char *what;
    int32_t cx, cy;  // cursor, screen
    int32_t h;
    int32_t x, y;  // lower-left corner of the window
  };
  const Case cases[] = {
      {"below the cursor", 200, 150, 50, 150, 90},
      {"above it near the bottom", 200, 40, 50, 150, 50},
      {"at the right edge", 470, 150, 50, x0 + sw - 100, 90},
      {"fitting neither way: pinned to the top, beside the cursor", 200, 100, 150, 210, y0 + sh - 150},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    ctx->cursor.screenX = k.cx - x0 + sx;
    ctx->cursor.screenY = k.cy - y0 + sy;
    GrPoint at{};
    ASSERT_EQ(QMX_SUCCESS, fe_GetSpotWindowPosition(ctx, 100, k.h, 0, &at));
    EXPECT_EQ(k.x, at.x);
    EXPECT_EQ(k.y, at.y);
  }
  ipc_EndRun();
}

// The hint line of a picked port stands where neither coordinate window
// covers it: the latitude window against the chart's left edge at the top
// once cut its first 16 letters off.
TEST(CursorPicking, HintLineClearOfTheCoordinateWindows)
{
  START();
  Populate(w);
  int32_t x0, y0, aw, ah, sx, sy, sw, sh;
  fe_GetMergedChartAreaRect(&x0, &y0, &aw, &ah);
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  ASSERT_EQ(QMX_SUCCESS, w.Move(45, 45));  // the port picked: the coordinate windows shown
  ASSERT_EQ(1, glCoordsWinStatus);
  const int32_t top = y0 + sh - 18, high = y0 + sh - FE_COORDS_WIN_H, past = x0 + FE_COORDS_WIN_W + 1;
  struct Case {
    const char *what;
    int32_t latX, latY, lonX, lonY;  // lower-left corners
    int32_t x, y;                    // the hint's
  };
  const Case cases[] = {
      {"top left free", 284, 100, 0, y0, x0, top},
      {"longitude window on the top line", 284, 100, 100, high, x0, y0},
      {"latitude window at the top left", x0, high, 200, y0, past, top},
      {"both lines taken at the left", x0, y0, 100, high, past, y0},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_EQ(QMX_SUCCESS, fe_CloseHlpPortServWindow(ctx, 2));
    ASSERT_EQ(QMX_SUCCESS, WN_WinSetPos(&LatitudeWindow, k.latX, k.latY, &scrfull));
    ASSERT_EQ(QMX_SUCCESS, WN_WinSetPos(&LongitudeWindow, k.lonX, k.lonY, &scrfull));
    ASSERT_EQ(QMX_SUCCESS, fe_OpenHlpPortServWindow(ctx, 2));
    int32_t x = 0, y = 0, width = 0;
    krm_HintRect(&x, &y, &width);
    EXPECT_EQ(k.x, x);
    EXPECT_EQ(k.y, y);
    EXPECT_GT(width, 33 * 6);  // the whole "PRESS <ENT> TO SHOW PORT SERVICES"
    for (const int32_t *c : {&k.latX, &k.lonX}) {
      const int32_t cy = c == &k.latX ? k.latY : k.lonY;
      EXPECT_FALSE(*c < x + width && x < *c + FE_COORDS_WIN_W && cy < y + 18 && y < cy + FE_COORDS_WIN_H)
          << (c == &k.latX ? "latitude" : "longitude") << " window over the hint";
    }
  }
  // A coordinate window moved over the hint since: the same hint moves away.
  ASSERT_EQ(QMX_SUCCESS, WN_WinSetPos(&LongitudeWindow, 284, 100, &scrfull));
  ASSERT_EQ(QMX_SUCCESS, WN_WinSetPos(&LatitudeWindow, past, y0, &scrfull));
  ASSERT_EQ(QMX_SUCCESS, fe_OpenHlpPortServWindow(ctx, 2));
  int32_t x = 0, y = 0, width = 0;
  krm_HintRect(&x, &y, &width);
  EXPECT_EQ(x0, x);
  EXPECT_EQ(top, y);
  w.world.Save("hint-clear-of-coordinates.png");
  ASSERT_EQ(QMX_SUCCESS, fe_RemoveCoordsWindows());
  ASSERT_EQ(QMX_SUCCESS, fe_CloseHlpPortServWindow(ctx, 2));
  ipc_EndRun();
}

// The cursor stops twice on a track leg near the chart's left edge, moved
// by RIGHT from the keypad: the track-point window opens beside it and
// reaches under the latitude window's place. When the coordinate windows
// come back at the second stop, the track-point window still open is
// lifted over them: on the screen it shows whole.
TEST(CursorPicking, TheTrackPointWindowStaysOverTheCoordinateWindows)
{
  START();
  fe_InitializeKeyboardInfo(&ctx->keys);
  ctx->status = FE_ST_PLAN;
  w.TrackSegment({{60, 120}, {200, 120}});
  Extra()->pointCount = 2;
  for (TrackPointInfo &p : Extra()->points) p.time = 1797005400u;
  const MeterPos start = AtPixel(97, 120);
  ctx->cursor.screenX = 97, ctx->cursor.screenY = 120;
  ctx->cursor.x = start.x, ctx->cursor.y = start.y;
  ctx->cursorStep = 1;
  auto key = [&](uint8_t code) {
    FeKbdMsg m = {1, code, 0, {0, 0}};
    ctx->event = fe_EventCoding(FE_QUEUE_KBD, &m, ctx);
    ASSERT_EQ(QMX_SUCCESS, PLMOD_ProcessEvent(ctx));
  };
  auto rect = [](ToolkitWindow *win, int32_t r[4]) {
    ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(win, &r[0], &r[1], &scrfull));
    ASSERT_EQ(QMX_SUCCESS, WN_WinGetDimension(win, &r[2], &r[3], &scrfull));
  };
  for (int i = 0; i < 2; ++i) {
    key(KC_RIGHT);
    key(static_cast<uint8_t>(KC_RIGHT | KC_RELEASED));
    ASSERT_EQ(SPOT_TRACK_LEG, ctx->spotState) << "stop " << i;
  }
  ToolkitWindow *point = nullptr;
  ASSERT_EQ(QMX_SUCCESS, fe_GetTrackPointInfWD(&point));
  ASSERT_NE(nullptr, point);
  ASSERT_EQ(1, glCoordsWinStatus);
  int32_t p[4], lat[4];
  rect(point, p);
  rect(&LatitudeWindow, lat);
  ASSERT_TRUE(lat[0] < p[0] + p[2] && p[0] < lat[0] + lat[2] && lat[1] < p[1] + p[3] && p[1] < lat[1] + lat[3])
      << "the latitude window at " << lat[0] << "," << lat[1] << " under the track point's at " << p[0] << "," << p[1];
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  w.world.Save("trackpoint-over-coords.png");
  auto pixels = [&] {
    std::vector<uint16_t> v;
    for (int32_t y = 0; y < 234; ++y)
      for (int32_t x = p[0]; x < p[0] + p[2] && x < 480; ++x)
        if (234 - y > p[1] && 234 - y <= p[1] + p[3]) v.push_back(w.world.Fb(x, y));
    return v;
  };
  const std::vector<uint16_t> over = pixels();
  ASSERT_EQ(QMX_SUCCESS, fe_RemoveCoordsWindows());
  EXPECT_EQ(pixels(), over) << "the coordinate windows drew over the track-point window";
  ipc_EndRun();
}
