// The chart screen: range rounding, course-up rotation, centring with the
// screen amplifier and the automatic zoom, the drawing request, zoom and
// its limits, and the staged overlay walk on the world base map.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chart/maps/ch2_mapchoice.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/status/fe_coding.h"
#include "frontend/task/fe_locks.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/chartscreen/tests/fe_chart_world.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/datawindows/mm_datawin.h"
#include "shell/ui/fe_event_coding.h"
#include "tools/common/tl_terrain_card.h"
#include "userdata/routes/mk_goto.h"

namespace {

void Fix(FrontEndDB *ctx, double sog, double cog)
{
  ctx->live.sog = sog;
  ctx->live.cog = cog;
  ctx->live.sogValid = ctx->live.cogValid = 1;
  ctx->fixState = 4;
}

void SendAlarm(uint32_t code)
{
  AlarmMsg alarm{};
  alarm.code = code;
  ASSERT_EQ(QMX_SUCCESS, Send_Alarm(alarm, 1));
}

}  // namespace

TEST(ChartRedraw, RangesRoundToTheOfferedSteps)
{
  const struct {
    double in, out;
  } cases[] = {{0.04, 1.0 / 32},
               {0.05, 1.0 / 16},
               {0.3, 0.25},
               {0.56, 0.5},
               {1.05, 1.0},
               {1.07, 1.0},
               {2.5, 3.0},
               {4096.2, 4096.0},
               // Between two steps below half a mile: the nearer step, never
               // a range of 0, which no zoom key could leave.
               {0.396, 0.5},
               {0.33, 0.25},
               {0.01, 1.0 / 32}};
  for (const auto &c : cases) EXPECT_DOUBLE_EQ(c.out, fe_RoundActualRange(c.in)) << c.in;
}

TEST(ChartRotation, CourseUpTurnsInTwentyDegreeStepsAndTheOriginShiftsAtTheEdges)
{
  const struct {
    int32_t on;
    double angle, heading, expect;
    int32_t changed;
  } steps[] = {{1, 0, 359, 0, 0},  {1, 0, 20, 20, 1},  {1, 20, 39.9, 20, 0},
               {1, 20, 45, 40, 1}, {1, 340, 15, 0, 1}, {0, 0, 90, 0, 0}};
  for (const auto &s : steps) {
    RotInfo.on = s.on;
    fe_SetChartRotateAngle(s.angle);
    int32_t changed = -1;
    EXPECT_EQ(QMX_SUCCESS, fe_ChangeChartRotateAngle(s.heading, &changed));
    EXPECT_DOUBLE_EQ(s.expect, RotInfo.angle) << s.angle << " -> " << s.heading;
    EXPECT_EQ(s.changed, changed) << s.angle << " -> " << s.heading;
  }
  // The same steps as plain arithmetic: floor(heading / 20) x 20.
  for (double h : {20.0, 45.0, 199.9, 359.0})
    EXPECT_DOUBLE_EQ(std::floor(h / 20.0) * 20.0, [&] {
      RotInfo.on = 1;
      fe_SetChartRotateAngle(std::fmod(h + 180.0, 360.0));
      int32_t c;
      fe_ChangeChartRotateAngle(h, &c);
      return RotInfo.angle;
    }());

  fe_UpdateRotCharVar(1);
  const struct {
    GrPoint p;
    int32_t ox, oy, ex, ey;
  } shifts[] = {{{511, 200}, 0, 0, 0, 0},   {{512, 200}, 0, 0, -107, 0},    {{200, 511}, 0, 0, 0, -107},
                {{0, 200}, 107, 0, 107, 0}, {{600, 200}, -107, 0, -107, 0}, {{0, 0}, 0, 0, 107, 107}};
  for (const auto &s : shifts) {
    RotInfo.on = 1;
    fe_SetChartRotateOrig(s.ox, s.oy);
    int32_t changed = 0;
    EXPECT_EQ(QMX_SUCCESS, fe_ChangeChartRotateOrig(&s.p, &changed));
    EXPECT_EQ(s.ex, RotInfo.originX) << s.p.x << "," << s.p.y;
    EXPECT_EQ(s.ey, RotInfo.originY) << s.p.x << "," << s.p.y;
    EXPECT_EQ(s.ex != s.ox || s.ey != s.oy ? 1 : 0, changed);
  }
  // An origin beyond its bounds cannot translate a point.
  RotInfo.originX = 300;
  GrPoint p = {1, 1};
  EXPECT_EQ(FE_ERR_ROT_ORIGIN, fe_TranslatePointOnChartArea(&p, 1));
  EXPECT_EQ(1, p.x);
  RotInfo = RotInfoRec{};
}

TEST(ChartRotation, RotationFollowsSpeedStatusAndSettings)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->status = FE_ST_NAVIGATION;
  ctx->nav.range = 0.25;
  CDBRotMode *rot = fe_PCONST_GetRotModePtr(w.db);
  fe_PROTMODE_SetRotationON(rot);
  fe_PROTMODE_SetMaxRange(rot, 4.0);
  fe_PCONST_AerialPhotosOFF(w.db);
  // Speed over ground: above 1.0 on, below 0.7 off, between them kept.
  const struct {
    double sog;
    int32_t on, expect;
  } speeds[] = {{1.01, 0, 1}, {0.69, 1, 0}, {0.8, 1, 1}, {0.8, 0, 0}, {0.7, 1, 1}, {1.0, 0, 0}, {1.0, 1, 1}};
  for (const auto &s : speeds) {
    Fix(ctx, s.sog, 90.0);
    RotInfo.on = s.on;
    EXPECT_EQ(s.expect, fe_EvaluateRotationStatus(ctx)) << s.sog << " on " << s.on;
  }
  // Aerial photos over land keep the chart north up; so does a range
  // above the rotation range.
  Fix(ctx, 5.0, 90.0);
  fe_PCONST_AerialPhotosLAND(w.db);
  EXPECT_EQ(0, fe_EvaluateRotationStatus(ctx));
  fe_PCONST_AerialPhotosOFF(w.db);
  ctx->nav.range = 8.0;
  EXPECT_EQ(0, fe_EvaluateRotationStatus(ctx));
  ctx->nav.range = 0.25;
  ctx->status = FE_ST_PLAN;
  ctx->prevStatus = FE_ST_STARTUP;
  EXPECT_EQ(0, fe_EvaluateRotationStatus(ctx)) << "plan status entered from start-up";

  // Applying it turns the chart course up; with the large display a point
  // of the straight chart doubles and one of the picture halves.
  ctx->status = FE_ST_NAVIGATION;
  RotInfo.on = 0;
  int32_t changed = 0;
  Fix(ctx, 5.0, 47.0);
  EXPECT_EQ(QMX_SUCCESS, fe_SetChartRotStatus(ctx, &changed));
  EXPECT_EQ(1, RotInfo.on);
  EXPECT_DOUBLE_EQ(40.0, RotInfo.angle);
  EXPECT_NEAR(40.0, fe_GetChartRotAngle(), 1e-6);
  EXPECT_DOUBLE_EQ(350.0, fe_GetDirectionAngle(30.0));
  fe_SetChartRotateAngle(0.4);
  fe_PCONST_SetOldEyes(w.db, 2);
  GrPoint out;
  const GrPoint in = {100, 60};
  EXPECT_EQ(QMX_SUCCESS, fe_ManagePointOnChartArea(&in, 1, &out));
  EXPECT_EQ(200, out.x);
  EXPECT_EQ(120, out.y);
  EXPECT_EQ(QMX_SUCCESS, fe_ManagePointOnChartArea(&in, 0, &out));
  EXPECT_EQ(50, out.x);
  EXPECT_EQ(30, out.y);
  ipc_EndRun();
}

TEST(ChartCentring, ScreenAmplifierAndFreeScreenSide)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->status = FE_ST_NAVIGATION;
  // On at 3.5 kn, kept at 2.6, off at 2.5; the course moves in 15-degree
  // steps.
  const struct {
    double sog, cog;
    int32_t mode;
    double course;
  } steps[] = {{3.0, 30, 4, 30}, {3.5, 30, 2, 30}, {2.6, 44, 2, 30}, {2.6, 46, 2, 45}, {2.5, 46, 4, 45}};
  for (const auto &s : steps) {
    Fix(ctx, s.sog, s.cog);
    int32_t mode = 0;
    EXPECT_EQ(QMX_SUCCESS, fe_GetCurrentNavMode(ctx, &mode));
    EXPECT_EQ(s.mode, mode) << s.sog << " kn";
    EXPECT_DOUBLE_EQ(s.course, ctx->scrAmp.course) << s.cog;
  }
  ctx->scrAmp.state = 9;
  int32_t mode = 0;
  EXPECT_EQ(FE_ERR_CENTRE_MODE, fe_GetCurrentNavMode(ctx, &mode));

  // The full shuttle: atan(480 / 234) = 64 degrees; across it the width
  // counts, along it the height, less the margin except for the amplifier.
  EXPECT_EQ(64, (int)(std::atan(480.0 / 234.0) * 180.0 / M_PI));
  Fix(ctx, 5.0, 90.0);
  EXPECT_EQ(480, fe_SUB_ComputeFreeScreenSide(ctx, 2, 2));
  Fix(ctx, 5.0, 30.0);
  EXPECT_EQ(234, fe_SUB_ComputeFreeScreenSide(ctx, 2, 2));
  EXPECT_EQ(0, fe_SUB_ComputeFreeScreenSide(ctx, 3, 2) - (234 - 50));
  fe_PCONST_SetOldEyes(w.db, 2);
  EXPECT_EQ(117, fe_SUB_ComputeFreeScreenSide(ctx, 2, 2));
  fe_PCONST_SetOldEyes(w.db, 1);

  // The projection: a third of the free side along the course.
  ctx->scrAmp.course = 30.0;
  EXPECT_EQ(QMX_SUCCESS, fe_SUB_SetScrAmpProjections(ctx, &ctx->scrAmp));
  EXPECT_EQ((int32_t)(78 * std::sin(M_PI / 6)), ctx->scrAmp.projX);
  EXPECT_EQ((int32_t)(78 * std::cos(M_PI / 6)), ctx->scrAmp.projY);
  ipc_EndRun();
}

// A level-0 map narrower than the screen (a card chart's map at a range
// wider than the map): the shown part of the picture keeps the free screen
// width when the world base map is drawn around the card chart, and is
// cut to the map only when nothing is drawn beside it. The menu bar gives
// the chart the whole width and its closing the data column's 80 pixels
// back, as often as it is opened.
TEST(ChartCentring, AMapNarrowerThanTheScreenCutsTheShuttleOnlyWithNothingBesideIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(1, cha_IsChartLoaded(0));
  const MapContext kept = KT2MapContext;
  KT2MapContext.header.width = static_cast<int32_t>(300 * KT2MapContext.pixelScale);
  struct Case {
    int32_t chart;
    int32_t full, beside80;
  };
  // Chart 1: a card chart with the base map under it; chart 0: the base map
  // itself, with nothing beyond it.
  for (const Case &c : {Case{1, 480, 400}, Case{0, 300, 220}}) {
    KT2MapContext.header.chart = c.chart;
    for (int round = 0; round < 3; ++round) {
      int32_t x, y, width, height;
      ASSERT_EQ(QMX_SUCCESS, fe_ShuttleRescaling(ctx, 0, 0, 0, 0));
      fe_GetMergedChartArea(&x, &y, &width, &height);
      EXPECT_EQ(c.full, width) << "chart " << c.chart << ", menu opened " << round + 1 << " times";
      ASSERT_EQ(QMX_SUCCESS, fe_ShuttleRescaling(ctx, 0, 80, 0, 0));
      fe_GetMergedChartArea(&x, &y, &width, &height);
      EXPECT_EQ(c.beside80, width) << "chart " << c.chart << ", menu closed " << round + 1 << " times";
    }
  }
  KT2MapContext = kept;
  ipc_EndRun();
}

TEST(ChartCentring, AutomaticRangeOutsideItsBandAsksForANewView)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 512.0));
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_NAVIGATION;
  ctx->fixState = 4;
  // The results of a go-to-nearest search and its origin are the points
  // to keep on screen (view mode 3).
  ctx->gn.count = 1;
  ctx->gn.foundX[0] = ctx->cursor.x + 200000;
  ctx->gn.foundY[0] = ctx->cursor.y + 100000;
  ctx->gn.originX = ctx->cursor.x;
  ctx->gn.originY = ctx->cursor.y;
  const MeterPos sw = {ctx->cursor.x, ctx->cursor.y}, ne = {ctx->gn.foundX[0], ctx->gn.foundY[0]};
  double automatic = 0.0;
  ASSERT_EQ(QMX_SUCCESS, ch2_AutoRange(&sw, &ne, FE_RANGE_MIN, fe_SUB_ComputeFreeScreenSide(ctx, 3, 2), &automatic));
  ASSERT_GT(automatic, 20.0);
  auto centre = [&](double factor) {
    // A plain centring on the ship first forgets the last automatic range.
    ctx->gn.searchFrom = 1;
    EXPECT_FALSE(qmx_IsFatal(fe_CenterViewPoints(ctx, 4)));
    ctx->gn.searchFrom = FE_ST_NAVIGATION;
    ctx->nav.range = factor * automatic;
    return fe_CenterViewPoints(ctx, 3);
  };
  EXPECT_EQ(FE_VIEW_OUTSIDE, centre(1.8));
  EXPECT_NE(FE_VIEW_OUTSIDE, centre(1.7)) << "only re-centred on the middle of the points";
  EXPECT_EQ(FE_VIEW_OUTSIDE, centre(0.7));
  ipc_EndRun();
}

// A goto to a port (or a marker) shows its target and the ship it is reached
// from and puts the cursor on the target; an old go-to-nearest result left in
// the context plays no part.
TEST(ChartCentring, AGotoShowsTheTargetAndTheShipWithTheCursorOnTheTarget)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 2.0));
  ctx->status = FE_ST_DIALOG;
  ctx->prevStatus = FE_ST_PLAN;
  ctx->fixState = 4;
  const MeterPos ship = {ctx->ship.x, ctx->ship.y};
  ctx->gn.count = 1;
  ctx->gn.selected = 0;
  ctx->gn.foundX[0] = ship.x + 90000;
  ctx->gn.foundY[0] = ship.y - 70000;
  GotoTargetPoint target{"PORTO", ship.x - 60000, ship.y + 15000};
  ASSERT_FALSE(qmx_IsFatal(fe_GotoSelectedPoint(ctx, GOTO_KIND_PORT, &target)));
  EXPECT_EQ(FE_ST_PLAN, ctx->status);
  EXPECT_EQ(target.x, ctx->cursor.x);
  EXPECT_EQ(target.y, ctx->cursor.y);
  for (const MeterPos &p : {ship, MeterPos{target.x, target.y}}) {
    int32_t inside = 0;
    ASSERT_EQ(QMX_SUCCESS, fe_IsInsideCurrentView(&p, &inside));
    EXPECT_EQ(1, inside) << p.x << "," << p.y;
  }
  ipc_EndRun();
}

TEST(ChartDrawRequest, DatesAsWrittenAndThePhotoMapping)
{
  const struct {
    int32_t fix;
    double date, time;
    int32_t outDate, outTime;
  } dates[] = {{4, 10140, 123456, 10240, 0}, {6, 141226, 123456, 10240, 0}, {4, 141237, 101010, 141237, 101010},
               {4, 141202, 0, 141202, 0},    {4, 141201, 5, 10240, 0},      {4, 999999, 5, 10240, 0}};
  for (const auto &d : dates) {
    int32_t date = -1, time = -1;
    fe_SUB_DrawDateTime(d.fix, d.date, d.time, &date, &time);
    EXPECT_EQ(d.outDate, date) << d.date;
    EXPECT_EQ(d.outTime, time) << d.date;
  }
  // Setting 0 land, 1 full, 2 off -> request 2, 3, 1; the standard window
  // always 1.
  EXPECT_EQ(2, fe_SUB_DrawPhotoMode(0, 2));
  EXPECT_EQ(3, fe_SUB_DrawPhotoMode(1, 2));
  EXPECT_EQ(1, fe_SUB_DrawPhotoMode(2, 2));
  EXPECT_EQ(1, fe_SUB_DrawPhotoMode(1, 1));
}

TEST(ChartZoom, ZoomRequestsLimitsAndAlarms)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  // At start-up the first view always redraws; the request carries the
  // view, the settings and, without a fix, the date 010240.
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 512.0));
  EXPECT_EQ(FE_ST_PLAN, ctx->prevStatus);
  std::vector<DrwMessage> sent = ChartWorld::Requests();
  ASSERT_EQ(1u, sent.size());
  const DrwData &d = sent[0].data;
  EXPECT_EQ('A', d.command);
  EXPECT_DOUBLE_EQ(ctx->nav.range, drch_GetDouble(d.zoomRange));
  EXPECT_EQ(ctx->cursor.x, d.viewX);
  EXPECT_EQ(10240, d.date);
  EXPECT_EQ(0, d.time);
  EXPECT_EQ('L', d.letterL);
  EXPECT_EQ(1, d.photoMode);
  EXPECT_EQ(0, REDRAW_IsLandDrawn()) << "nothing shown before the chart is drawn";
  EXPECT_EQ(0u, fe_GetLayoutRefreshCount());

  // The same range: nothing chosen, nothing sent.
  EXPECT_EQ(QMX_SUCCESS, fe_ZoomUpDownRequest(ctx, 4, ctx->nav.range));
  EXPECT_TRUE(ChartWorld::Requests().empty());

  // Zoom out past 4096 is held at 4096; once there, a further zoom out is
  // refused with "No More Zoom Levels" and the map outlines are drawn.
  ctx->zoomRequest = 2;
  for (int i = 0; i < 6; ++i) ASSERT_FALSE(qmx_IsFatal(fe_ProcessZoomRange(ctx)));
  EXPECT_LE(ctx->nav.range, 4096.0);
  EXPECT_TRUE(fe_IsAlarmRaised(2));
  EXPECT_EQ(1, ctx->outlinesDrawn);

  // Zoom in to the base map's limit; with a man overboard the question
  // "Autozoom?" comes instead.
  ctx->zoomRequest = 3;
  fe_RemAlarm(2);
  for (int i = 0; i < 20 && !fe_IsAlarmRaised(2); ++i) ASSERT_FALSE(qmx_IsFatal(fe_ProcessZoomRange(ctx)));
  EXPECT_TRUE(fe_IsAlarmRaised(2)) << "range " << ctx->nav.range;
  // At the limit with the cursor moved the chart centres the view again,
  // yet the range stays: the user is still told there is no more zoom.
  fe_RemAlarm(2);
  const double limit = ctx->nav.range;
  ctx->cursor.x += 3000;
  ctx->cursor.y += 3000;
  ASSERT_FALSE(qmx_IsFatal(fe_ProcessZoomRange(ctx)));
  EXPECT_NEAR(limit, ctx->nav.range, FE_RANGE_EPS);
  EXPECT_TRUE(fe_IsAlarmRaised(2));
  ctx->mobActive = 1;
  ASSERT_FALSE(qmx_IsFatal(fe_ProcessZoomRange(ctx)));
  EXPECT_TRUE(fe_IsAlarmRaised(3));
  EXPECT_EQ(1, ctx->autoZoomQuestion);

  ipc_EndRun();
}

// The drawing task copies the chart contexts under the presentation lock
// at the start of a picture: a new view waits for it, so the copy is never
// a mix of the old view and the new.
TEST(ChartZoom, ANewViewWaitsForTheDrawingTasksCopyOfTheContexts)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 512.0));
  ChartWorld::Requests();
  const MapContext before = KT2MapContext;

  std::atomic<bool> locked{false};
  bool steady = false;
  std::thread copier([&] {
    ASSERT_EQ(0, pthread_mutex_lock(&pltkFEDrchMutex));
    locked = true;
    const MapContext first = KT2MapContext;
    Qmx_Sleep(30);
    steady = std::memcmp(&first, &KT2MapContext, sizeof first) == 0;
    pthread_mutex_unlock(&pltkFEDrchMutex);
  });
  while (!locked) Qmx_Sleep(1);
  EXPECT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 256.0));
  copier.join();
  EXPECT_TRUE(steady) << "the view changed while the drawing task copied it";
  EXPECT_NE(0, std::memcmp(&before, &KT2MapContext, sizeof before)) << "the new view";
  ipc_EndRun();
}

// The default card's coast charts (one a level at 1-64 and 256 NM) and the
// 3D demonstration card's chart (1/8 NM and finer) over the world base map
// (97 NM at its finest): ZOOM- from 1/8 NM to the world and ZOOM+ back, each
// range window label once, one doubling apart, never 0, and on the card's
// charts the picture at the range its label says.
TEST(ChartZoom, TheRangesOfTheCardAndTheBaseMapEachShowOnceZoomingOutAndIn)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  // The terrain card reads its coast chart in the base map's memory: made
  // before the world loads the base map.
  TlTerrainCard terrain;
  std::string error;
  ASSERT_TRUE(tl_terrain_Genoa(PLOTTER_SOURCE_DIR "/chart/data/coast/LIG001.kt2", &terrain, &error)) << error;
  const std::vector<uint8_t> chart = tl_terrain_Chart(terrain);
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  namespace fs = std::filesystem;
  const fs::path charts = fs::path(w.root) / "mnt/CF/OSTRANDI/CHARTS";
  fs::create_directories(charts);
  for (const auto &e : fs::directory_iterator(fs::path(PLOTTER_SOURCE_DIR) / "chart/data/coast"))
    if (e.path().extension() == ".kt2")
      fs::copy_file(e.path(), charts / e.path().filename(), fs::copy_options::overwrite_existing);
  std::ofstream(charts / "GENOA.kt2", std::ios::binary)
      .write(reinterpret_cast<const char *>(chart.data()), static_cast<std::streamsize>(chart.size()));
  std::ofstream(fs::path(w.root) / "dev/hda").close();
  cfa_Init();
  CF_Status = CFA_MOUNTED;
  ASSERT_FALSE(qmx_IsFatal(fe_LoadAllCharts(ctx)));
  ASSERT_GT(fe_GetNumLoadedCharts(), 8);

  // Off Genoa, where the simulator's ship starts.
  const DegrPos genoa{44.0 + 23.3 / 60.0, 8.0 + 56.0 / 60.0};
  MeterPos at{};
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&genoa, &at));
  ctx->cursor.x = ctx->ship.x = at.x;
  ctx->cursor.y = ctx->ship.y = at.y;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 0.125));
  ASSERT_NEAR(0.125, ctx->nav.range, FE_RANGE_EPS);
  ChartWorld::Requests();

  auto label = [&] {
    char text[8];
    int32_t unit = 0, width = 0;
    fe_RngFieldConvertFromActToNMFT(ctx->nav.range, text, &unit, &width);
    return std::string(text);
  };
  // Zooms one way until "No More Zoom Levels"; the labels on the way.
  auto zoom = [&](int32_t direction) {
    std::vector<std::string> seen{label()};
    fe_RemAlarm(2);
    ctx->zoomRequest = direction;
    for (int i = 0; i < 20 && !fe_IsAlarmRaised(2); ++i) {
      const double before = ctx->nav.range;
      EXPECT_FALSE(qmx_IsFatal(fe_ProcessZoomRange(ctx)));
      ChartWorld::Requests();
      if (fe_IsAlarmRaised(2)) break;
      seen.push_back(label());
      EXPECT_GT(ctx->nav.range, 0.0) << seen.back();
      // A step a key (the world base map's 97 NM stands for 128).
      EXPECT_GT(direction == 2 ? ctx->nav.range / before : before / ctx->nav.range, 1.4) << seen.back();
      // A closer range is there down to the 3D card's 1/8 NM under the
      // ship: no over-zoom above it.
      int32_t next = -1;
      EXPECT_EQ(QMX_SUCCESS, IsNextRangeAvailable(ctx, &next));
      EXPECT_EQ(ctx->nav.range > 0.125 + FE_RANGE_EPS ? 1 : 0, next) << seen.back();
      // Up to 64 NM a card chart shows, at its own scale (the coast charts
      // within 3 %, their unit taken at their middle latitude).
      if (ctx->nav.range <= 64) {
        EXPECT_NEAR(1.0, KT2MapContext.range / ctx->nav.range, 0.05) << seen.back();
      }
    }
    return seen;
  };
  const std::vector<std::string> out = {"1/8", "1/4", "1/2", "1",   "2",   "4",    "8",    "16",
                                        "32",  "64",  "128", "256", "512", "1024", "2048", "4096"};
  EXPECT_EQ(out, zoom(2));
  EXPECT_EQ(std::vector<std::string>(out.rbegin(), out.rend()), zoom(3));
  ipc_EndRun();
}

TEST(ChartWalk, KeysAlarmsAndAFullQueueDuringTheOverlayWalk)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  auto codeNext = [&] {
    uint8_t msg[QMX_MESSAGE_MAX];
    int q = 0;
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Receive(&q, msg, 0));
    fe_EventCoding(q, msg, ctx);
  };
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 512.0));
  ChartWorld::Requests();
  EXPECT_EQ(18, REDRAW_GetStatus()) << "nothing came between the stages";
  EXPECT_EQ(0, REDRAW_IsPending());
  ChartWorld::Notice();
  codeNext();
  ASSERT_EQ(1, REDRAW_IsLandDrawn());

  // A new picture: an alarm during the walk is shown and the walk goes on;
  // a key at stage 13 ends it with the key's event.
  SendAlarm(0x1003);
  ChartWorld::Key(KC_LEFT);
  ctx->event = ME_NONE;
  ASSERT_EQ(QMX_SUCCESS, fe_Redraw(ctx, 4, 'A', 1));
  EXPECT_TRUE(fe_IsAlarmRaised(53));
  EXPECT_EQ(13, REDRAW_GetStatus());
  EXPECT_EQ(1, REDRAW_IsPending());
  EXPECT_NE(ME_NONE, ctx->event);
  ASSERT_EQ(1u, ChartWorld::Requests().size());

  // The loop resumes at stage 14 without a new request; the chart-drawn
  // notice lets the picture be shown at the end.
  ChartWorld::Key(KC_LEFT, true);
  codeNext();
  ChartWorld::Notice();
  codeNext();
  const uint32_t shown = fe_GetLayoutRefreshCount();
  int32_t event = ME_NONE;
  ASSERT_EQ(QMX_SUCCESS, cdt_DrawAll(ctx, &event, 0, 'A'));
  EXPECT_EQ(ME_NONE, event);
  EXPECT_EQ(18, REDRAW_GetStatus());
  EXPECT_EQ(0, REDRAW_IsPending());
  EXPECT_TRUE(ChartWorld::Requests().empty());
  EXPECT_EQ(shown + 1, fe_GetLayoutRefreshCount());

  // A full DRAWCH queue: the request is lost, the old picture stays drawn
  // and the walk still ends with it on the screen.
  DrwMessage filler{};
  filler.type = 1;
  while (Send_To_Queue(QMX_QUEUE_DRAWCH, &filler, 0) == QMX_SUCCESS) {}
  fe_SetMergeRequired(1);
  const uint32_t before = fe_GetLayoutRefreshCount();
  ctx->event = ME_NONE;
  ASSERT_EQ(QMX_SUCCESS, fe_Redraw(ctx, 4, 'A', 1));
  EXPECT_EQ(1, REDRAW_IsLandDrawn());
  EXPECT_EQ(0, REDRAW_IsPending());
  EXPECT_EQ(before + 1, fe_GetLayoutRefreshCount());
  ipc_EndRun();
}

TEST(ChartScreen, BaseMapDrawnByTheDrawingTaskAndShown)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w(true);
  FrontEndDB *ctx = w.ctx;
  auto drawn = [&] { return w.DrawnAndShown(); };
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 512.0));
  ASSERT_TRUE(drawn());
  EXPECT_GE(w.Colours(), 2) << "land and sea on the display";
  const std::vector<uint16_t> first = w.fb;
  const double range = ctx->nav.range;

  ctx->zoomRequest = 3;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ProcessZoomRange(ctx));
  EXPECT_LT(ctx->nav.range, range);
  ASSERT_TRUE(drawn());
  EXPECT_NE(first, w.fb) << "the zoomed chart replaced the first picture";
  ipc_EndRun();
}
