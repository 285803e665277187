// The bearing line, the range marker and man overboard on the chart screen
// of a world of their own: the manual-route commands word by word, the XOR
// drawing that erases itself, the marker's radius across zooms, and the
// time since the MOB key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backend/engine/be_engine.h"
#include "frontend/status/fe_coding.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/tests/fe_chart_world.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/utilities/ut_double.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/mob/mm_mob.h"
#include "menus/eblvrm/mm_vrm.h"
#include "shell/ui/fe_event_coding.h"
#include "userdata/routes/rt_route.h"

namespace {

class SteeringWorld {
 public:
  SteeringWorld()
  {
    en_EBL_Reset();
    en_VRM_Reset();
    DegrPos d{44.0, 9.0};
    MeterPos c{};
    EXPECT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &c));
    for (PointingRecord *p : {&ctx->cursor, &ctx->ship}) p->x = c.x, p->y = c.y;
    EXPECT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 4.0));
    ChartWorld::Requests();
    ctx->nav.range = 4.0;
    ctx->fixState = 4;
    ctx->status = FE_ST_NAVIGATION;
    ctx->navWinId = 1;
    ctx->followMode = 1;
    REDRAW_SetStatus(12);
    Commands();
  }

  static std::vector<BackEndCommandMsg> Commands()
  {
    std::vector<BackEndCommandMsg> v;
    BackEndCommandMsg m;
    while (Receive_From_Queue(QMX_QUEUE_COMMAND, &m, 0) == QMX_SUCCESS) v.push_back(m);
    return v;
  }

  static std::vector<uint32_t> Layout()
  {
    const GrContext &gc = ChartAreaGC;
    return std::vector<uint32_t>(gc.pixels, gc.pixels + (size_t)gc.pitch * gc.height);
  }

  // The ship moved to a position drawn exactly at a view pixel (the two
  // conversions round differently: the position is nudged by quarters of
  // a pixel).
  void ShipAt(int32_t x, int32_t y)
  {
    MeterPos m{}, far{};
    ASSERT_EQ(QMX_SUCCESS, fe_ViewPixelToGeoCoord(x, y, &m, nullptr));
    ASSERT_EQ(QMX_SUCCESS, fe_ViewPixelToGeoCoord(x + 10, y + 10, &far, nullptr));
    const int32_t qx = (far.x - m.x) / 40, qy = (far.y - m.y) / 40;
    for (int32_t j = -8; j <= 8; ++j) {
      for (int32_t i = -8; i <= 8; ++i) {
        MeterPos p{};
        if (fe_MercMeterToViewPixel(m.x + i * qx, m.y + j * qy, &p) == QMX_SUCCESS && p.x == x && p.y == y) {
          ctx->ship.x = m.x + i * qx;
          ctx->ship.y = m.y + j * qy;
          return;
        }
      }
    }
    ADD_FAILURE() << "no position drawn at " << x << "," << y;
  }

  ChartWorld world;
  FrontEndDB *ctx = world.ctx;
};

std::vector<uint32_t> ManualMode(uint32_t on, double bearing, int32_t x, int32_t y)
{
  uint32_t hi = 0, lo = 0;
  ut_DoubleToWords(bearing, &hi, &lo);
  return {1, BE_CMD_MANUAL_MODE, on, hi, lo, (uint32_t)x, (uint32_t)y, 0, 0, 0, 0};
}

std::vector<uint32_t> Words(const BackEndCommandMsg &m)
{
  std::vector<uint32_t> v = {m.type, m.id};
  v.insert(v.end(), m.p, m.p + 9);
  return v;
}

#define START()               \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  SteeringWorld w;            \
  FrontEndDB *ctx = w.ctx

}  // namespace

TEST(BearingLine, EncoderStartsTurnsConfirmsAndTheCommandsGoOutWordByWord)
{
  START();
  ctx->live.cog = 30.0;
  ctx->live.cogValid = 1;
  const std::vector<uint32_t> before = SteeringWorld::Layout();

  ctx->fixState = 6;
  EXPECT_EQ(0x140000A4u, en_EBL_Start(ctx, 1)) << "no fix: nothing";
  ctx->fixState = 4;
  ASSERT_EQ(QMX_SUCCESS, en_EBL_Start(ctx, 7));
  EXPECT_DOUBLE_EQ(30.0, en_EBL_GetBod(0)) << "the first step takes the ship's course";
  ASSERT_EQ(QMX_SUCCESS, en_EBL_Start(ctx, -40));
  EXPECT_DOUBLE_EQ(350.0, en_EBL_GetBod(0)) << "turned through north";
  EXPECT_NE(before, SteeringWorld::Layout());

  ASSERT_EQ(QMX_SUCCESS, en_EBL_Confirm(ctx));
  EXPECT_EQ(EBL_OFF, (uint32_t)en_EBL_StatusOf(0));
  EXPECT_EQ(EBL_SHOWN, (uint32_t)en_EBL_GetStatus());
  std::vector<BackEndCommandMsg> sent = SteeringWorld::Commands();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(ManualMode(1, 350.0, ctx->ship.x, ctx->ship.y), Words(sent[0]));

  // The fix lost: the followed line is suspended with the off command; a
  // new line cannot be confirmed over it; the fix back resumes it.
  ASSERT_EQ(QMX_SUCCESS, en_EBL_Suspend(ctx, 1));
  EXPECT_EQ(EBL_SUSPENDED, (uint32_t)en_EBL_GetStatus());
  sent = SteeringWorld::Commands();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(ManualMode(0, 0.0, 0, 0), Words(sent[0]));
  EXPECT_EQ(before, SteeringWorld::Layout()) << "a suspended line is not drawn";
  ASSERT_EQ(QMX_SUCCESS, en_EBL_Start(ctx, 1));
  EXPECT_EQ(0x140000A4u, en_EBL_Confirm(ctx));
  ASSERT_EQ(QMX_SUCCESS, en_EBL_Clear(ctx));
  ASSERT_EQ(QMX_SUCCESS, en_EBL_Resume(ctx, 1));
  sent = SteeringWorld::Commands();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(ManualMode(1, 350.0, ManRoutes[1].originX, ManRoutes[1].originY), Words(sent[0]));

  // A full redraw: taken off, then drawn once again.
  ASSERT_EQ(QMX_SUCCESS, en_EBL_ClearAll(ctx));
  EXPECT_EQ(before, SteeringWorld::Layout());
  ASSERT_EQ(QMX_SUCCESS, en_EBL_DisplayAll(ctx));
  ASSERT_EQ(QMX_SUCCESS, en_EBL_DisplayAll(ctx));
  EXPECT_EQ(1u, ManRoutes[1].drawn);
  ASSERT_EQ(QMX_SUCCESS, en_EBL_Stop(ctx));
  EXPECT_EQ(before, SteeringWorld::Layout()) << "drawn exactly once: one erase leaves the layout clean";
  sent = SteeringWorld::Commands();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(ManualMode(0, 0.0, 0, 0), Words(sent[0]));
  EXPECT_EQ(0x140000A4u, en_EBL_Stop(ctx));
}

// With the backlight window closed an encoder step is not the window's: the
// key chain hands it on to the bearing line.
TEST(BearingLine, EncoderStepsReachTheLineThroughTheKeyChain)
{
  START();
  fe_InitializeKeyboardInfo(&ctx->keys);
  ctx->navWinId = 21;
  ctx->live.cog = 120.0;
  ctx->live.cogValid = 1;
  FeKbdMsg m = {1, KC_STEP_UP, 1, {0, 0}};
  fe_EventCoding(FE_QUEUE_KBD, &m, ctx);
  EXPECT_EQ(EBL_SHOWN, (uint32_t)en_EBL_StatusOf(0));
  EXPECT_DOUBLE_EQ(120.0, en_EBL_GetBod(0));
}

TEST(BearingLine, SteepLinesThickenSidewaysFlatOnesUpAndDown)
{
  START();
  struct Case {
    double bearing;
    bool vertical;
  };
  for (const Case &c : {Case{100.0, true}, Case{10.0, false}, Case{270.0, true}, Case{180.0, false}}) {
    ManRoute line{};
    line.state = EBL_SHOWN;
    ASSERT_EQ(QMX_SUCCESS, en_EBL_Set(&line, ctx->ship.x, ctx->ship.y, c.bearing));
    const EblStroke &mid = line.lines[1];
    for (int32_t i : {0, 2, 3, 4}) {
      const int32_t dx = line.lines[i].x - mid.x, dy = line.lines[i].y - mid.y;
      EXPECT_EQ(c.vertical ? 0 : 1, dx != 0 ? 1 : 0) << c.bearing << " stroke " << i;
      EXPECT_EQ(c.vertical ? 1 : 0, dy != 0 ? 1 : 0) << c.bearing << " stroke " << i;
    }
  }
  ManRoute off{};
  EXPECT_EQ(0x140000A4u, en_EBL_Set(&off, 0, 0, 0.0));
}

TEST(RangeMarker, RadiusStaysInTheViewFollowsTheZoomAndWaitsForTheOverlays)
{
  START();
  const std::vector<uint32_t> before = SteeringWorld::Layout();
  w.ShipAt(500, 200);
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Start(ctx, 90.0));
  EXPECT_EQ(34, VrmStatus.arcs[0].radius) << "500 + 34 = 534";
  EXPECT_EQ(33, VrmStatus.arcs[1].radius);
  const double range = VrmStatus.range;
  EXPECT_GT(range, 0.0);

  // After a chart draw the radius comes from the range: half the range
  // (the same range after zooming out by two) gives half the radius.
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Disable(ctx));
  EXPECT_EQ(before, SteeringWorld::Layout());
  VrmStatus.range = range / 2;
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Enable(ctx));
  EXPECT_NEAR(17, VrmStatus.arcs[0].radius, 1);
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Disable(ctx));
  VrmStatus.range = range;
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Enable(ctx));
  EXPECT_NEAR(34, VrmStatus.arcs[0].radius, 1);

  // Below overlay stage 12 a change is ignored.
  REDRAW_SetStatus(11);
  const int32_t r = VrmStatus.arcs[0].radius;
  EXPECT_EQ(QMX_SUCCESS, en_VRM_Change(ctx, -10));
  EXPECT_EQ(r, VrmStatus.arcs[0].radius);
  REDRAW_SetStatus(12);
  EXPECT_EQ(QMX_SUCCESS, en_VRM_Change(ctx, -10));
  EXPECT_EQ(r - 10, VrmStatus.arcs[0].radius);
  EXPECT_EQ(QMX_SUCCESS, en_VRM_Change(ctx, 30));
  EXPECT_EQ(34, VrmStatus.arcs[0].radius) << "growing stops at the pixel limit";

  // A centre at the pixel limit: not placeable, never a loop.
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Clear(ctx));
  EXPECT_EQ(before, SteeringWorld::Layout());
  w.ShipAt(534, 200);
  EXPECT_EQ(0x140000A4u, en_VRM_Start(ctx, 0.0));
  EXPECT_EQ(0u, VrmStatus.active);
  EXPECT_EQ(0x140000A4u, en_VRM_Clear(ctx));
}

// The label of the value the encoder changes is highlighted in the open
// window: "EBL" for the line and the marker's bearing, "VRM" for its range.
TEST(RangeMarker, TheLabelOfTheEditedValueIsHighlighted)
{
  START();
  ctx->live.cog = 30.0;
  ctx->live.cogValid = 1;
  // Dark pixels in a label's box (the window at the screen's top left).
  auto dark = [&](int32_t top) {
    int32_t n = 0;
    for (int32_t y = top; y < top + 14; ++y)
      for (int32_t x = 2; x < 32; ++x) n += w.world.Fb(x, y) == 0x0000 ? 1 : 0;
    return n;
  };
  const int32_t eblTop = 38 - 20 - 14, vrmTop = 38 - 3 - 14;
  auto highlighted = [&]() { return dark(eblTop) > dark(vrmTop) ? "EBL" : "VRM"; };

  ASSERT_EQ(QMX_SUCCESS, en_EBL_Start(ctx, 1));
  EXPECT_STREQ("EBL", highlighted());
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Start(ctx, en_EBL_GetBod(0)));
  EXPECT_STREQ("VRM", highlighted()) << "range mode";
  w.world.Save("ebl-vrm-range-mode.png");
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Start(ctx, en_EBL_GetBod(0)));
  EXPECT_STREQ("EBL", highlighted()) << "bearing mode";
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Start(ctx, en_EBL_GetBod(0)));
  EXPECT_STREQ("VRM", highlighted()) << "range mode again";
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Clear(ctx));
  EXPECT_STREQ("EBL", highlighted()) << "the marker cleared";
}

TEST(ManOverboard, ElapsedTimeFromFullInstants)
{
  struct Case {
    double date0, time0, date1, time1;
    bool ok;
    int64_t seconds;
  };
  const Case cases[] = {
      {140626, 120000, 140626, 120130, true, 90},   {140626, 235950, 150626, 10, true, 20},  // across midnight
      {311226, 235959, 10127, 1, true, 2},                                                   // across the new year
      {140626, 120000, 140626, 130000, true, 3600},  // the hour: the count restarts
      {140626, 250000, 140626, 120000, false, 0},    // not a time of day
  };
  for (const Case &c : cases) {
    int64_t s = -1;
    EXPECT_EQ(c.ok, fe_MobElapsedSeconds(c.date0, c.time0, c.date1, c.time1, &s)) << c.time0;
    if (c.ok) {
      EXPECT_EQ(c.seconds, s) << c.date0 << " " << c.time0;
    }
  }
}

TEST(ManOverboard, FromNavigationAndBackWithTheWindowAtTheRight)
{
  START();
  ctx->utcDate = 140626.0;
  ctx->utcTime = 235930.0;
  ctx->ship.latitude = 44.0;
  ctx->ship.longitude = 9.0;
  ASSERT_EQ(QMX_SUCCESS, en_EBL_Start(ctx, 0));
  ASSERT_EQ(QMX_SUCCESS, en_EBL_Start(ctx, 25));
  ASSERT_EQ(QMX_SUCCESS, en_VRM_Start(ctx, en_EBL_GetBod(0)));
  ASSERT_EQ(QMX_SUCCESS, MergeShow());
  w.world.Save("ebl-vrm.png");

  ASSERT_EQ(QMX_SUCCESS, fe_JumpToMobStatus(ctx));
  EXPECT_EQ(FE_ST_MOB, ctx->status);
  EXPECT_EQ(FE_ST_NAVIGATION, ctx->prevStatus);
  EXPECT_EQ(MOB_NAV_WINDOW, ctx->navWinId);
  EXPECT_EQ(1, ctx->mobActive);
  EXPECT_EQ(0, en_EBL_StatusOf(0)) << "the line being set goes";
  EXPECT_EQ(0u, VrmStatus.active) << "and the range marker";

  // The ship moves on past midnight; an update under another window is
  // ignored without an error.
  w.ShipAt(300, 150);
  ctx->utcDate = 150626.0;
  ctx->utcTime = 100.0;
  EXPECT_EQ(QMX_SUCCESS, fe_UpdateMobWindows(ctx));
  ASSERT_EQ(QMX_SUCCESS, MergeShow());
  w.world.Save("mob.png");
  ctx->navWinId = 21;
  EXPECT_EQ(0x140000A4u, fe_UpdateMobWindows(ctx));
  ctx->navWinId = MOB_NAV_WINDOW;
  ctx->status = FE_ST_WELCOME;
  EXPECT_EQ(QMX_SUCCESS, fe_JumpToMobStatus(ctx)) << "an unexpected status: the key is ignored";
  EXPECT_EQ(FE_ST_WELCOME, ctx->status);
  ctx->status = FE_ST_MOB;

  ctx->nav.range = 4.0;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_LeaveFromMobStatus(ctx)) << "a new view at the closest range";
  EXPECT_EQ(FE_ST_NAVIGATION, ctx->status);
  EXPECT_EQ(0, ctx->mobActive);
  ASSERT_EQ(QMX_SUCCESS, MergeShow());
  w.world.Save("mob-left.png");
}

// The MOB window's figures along the simulated track against RhumbSolve's
// (menus/tests/data/mob_rhumb.txt, written by tools/mob-rhumb-table): the
// ship's position in Mercator metres as the front end holds it, the MOB
// point at the start of the track; both agree within the window's rounding
// (0.01 NM, one degree).
TEST(ManOverboard, RangeAndBearingAgreeWithAnIndependentRhumbLine)
{
  std::ifstream in(std::string(PLOTTER_TEST_DATA) + "/mob_rhumb.txt");
  ASSERT_TRUE(in.good());
  const DegrPos start = {44.366666666667, 8.866666666667};
  MeterPos mob{};
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&start, &mob));
  std::string line;
  int rows = 0;
  double worstRange = 0.0, worstBearing = 0.0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    int seconds = 0;
    DegrPos at{};
    double range = 0.0, bearing = 0.0;
    ASSERT_TRUE(static_cast<bool>(f >> seconds >> at.latitude >> at.longitude >> range >> bearing)) << line;
    MeterPos ship{};
    ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&at, &ship));
    RangeBearing rb{};
    ASSERT_EQ(QMX_SUCCESS, nv_CalcRngBrg(&ship, &mob, 0.0, &rb));
    worstRange = std::max(worstRange, std::fabs(rb.range - range));
    EXPECT_NEAR(range, rb.range, 0.005) << seconds << " s";
    if (range >= 0.01) {
      const double d = std::fabs(std::remainder(rb.bearing - bearing, 360.0));
      worstBearing = std::max(worstBearing, d);
      EXPECT_LE(d, 0.5) << seconds << " s: " << rb.bearing << " against " << bearing;
    }
    ++rows;
  }
  EXPECT_EQ(26, rows);
  std::printf("MOB against RhumbSolve: %d positions, largest differences %.5f NM and %.4f degrees\n", rows, worstRange,
              worstBearing);
}
