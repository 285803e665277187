// Track drawing on the chart window: the recorded track with its begin
// ring and rubber band, drawn and erased in XOR; legs of at least 8
// pixels; the automatic track. The pictures go to the build folder's test
// pictures (track.png, autotrack.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "shell/controller/fe_loop.h"
#include "shell/ui/fe_event_coding.h"
#include "userdata/memory/tests/ud_test_pages.h"
#include "userdata/tracks/trk_track.h"

namespace {

// The base map's closest view shows about a kilometre a pixel.
constexpr double kRadius = 60000.0;

class TrackDrawing : public ::testing::Test {
 protected:
  // The base map drawn as close as it goes around the start position, and
  // the tracks ready, recording in distance mode.
  void Make(ChartWorld &w)
  {
    ctx = w.ctx;
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 2.0));
    ASSERT_TRUE(Drawn(w));
    fe_InitializeTkPntInfo();
    ASSERT_EQ(QMX_SUCCESS, fe_InitTrackCount(ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_InitializeTrackVolatile(ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_InitializeAutoTrackPage());
    CDBTracking *t = fe_PCONST_GetTrackingDataPtr(w.db);
    fe_TRACK_SetDISTTrackingMode(t);
    fe_TRACK_SetDistTracking(t, 0.001);
    ASSERT_EQ(QMX_SUCCESS, fe_InitializeTrack(ctx));
    start = {ctx->ship.x, ctx->ship.y};
    ctx->fixState = 4;
    ctx->status = FE_ST_NAVIGATION;
  }

  // The drawing task's picture shown on the display.
  static bool Drawn(ChartWorld &w)
  {
    for (int i = 0; i < 3000; ++i) {
      Obtain_Semaphore(PCAS_FL, -1);
      const bool published = drch_GetPublicChartAreaStatus() == DRCH_PUBLIC_FRESH;
      Release_Semaphore(PCAS_FL);
      if (published) break;
      Qmx_Sleep(1);
    }
    uint8_t msg[QMX_MESSAGE_MAX];
    int q = 0;
    for (QMX_Status st; (st = Frontend_Queues_Receive(&q, msg, 20)) == QMX_SUCCESS || st == QMX_FEQ_EMPTY;)
      if (st == QMX_SUCCESS) fe_EventCoding(q, msg, w.ctx);
    return REDRAW_IsLandDrawn() == 1 && !qmx_IsFatal(fe_SUB_CommonProcessing(w.ctx));
  }

  // A fix at metres (dx, dy) from the start, minute m.
  void Fix(double dx, double dy, int32_t m)
  {
    ctx->ship.x = start.x + static_cast<int32_t>(dx);
    ctx->ship.y = start.y + static_cast<int32_t>(dy);
    FixBody &f = ctx->nav.last[BE_KIND_FIX].fix;
    ctx->nav.lastValid[BE_KIND_FIX] = 1;
    f.sog = 4.0;
    f.cog = 90.0;
    f.sogFlag = f.cogFlag = 1;
    TimeBody &t = ctx->nav.last[BE_KIND_TIME].time;
    ctx->nav.lastValid[BE_KIND_TIME] = 1;
    t.dateFlag = t.utcTimeFlag = 1;
    ctx->utcDate = 141226;
    ctx->utcTime = 100000 + (m / 60) * 10000 + (m % 60) * 100;
    BackupRequest r;
    while (Receive_From_Queue(QMX_QUEUE_BACKUP, &r, 0) == QMX_SUCCESS) {}
  }

  // The chart window's overlays as last shown.
  static std::vector<uint16_t> Layout()
  {
    EXPECT_EQ(QMX_SUCCESS, fe_RefreshChartLayoutWin(1));
    const GrContext *gc = fe_GetChartLayoutGC();
    const uint16_t *p = reinterpret_cast<const uint16_t *>(gc->pixels);
    return std::vector<uint16_t>(p, p + static_cast<size_t>(gc->pitch) * 2 * gc->height);
  }
  static size_t Count(const std::vector<uint16_t> &v, uint16_t colour)
  {
    return static_cast<size_t>(std::count(v.begin(), v.end(), colour));
  }

  FrontEndDB *ctx = nullptr;
  MeterPos start{};
};

}  // namespace

TEST_F(TrackDrawing, ARecordedTrackIsDrawnWithItsRingAndBandAndErasedByDrawingItAgain)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w(true);
  Make(w);
  if (HasFatalFailure()) return ipc_EndRun();
  const uint16_t colour = fe_PCONST_GetDefaultTrackColor(w.db);
  const size_t before = Count(Layout(), colour);
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(ctx));
  // Thirty fixes round a circle, then a little on.
  for (int32_t m = 1; m <= 30; ++m) {
    const double a = m * M_PI / 15.0;
    Fix(kRadius * std::sin(a), kRadius - kRadius * std::cos(a), m);
    ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(ctx));
  }
  Fix(kRadius / 3, -kRadius / 3, 31);
  ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(ctx));
  EXPECT_EQ(2, ctx->trackDraw.bandState);
  ASSERT_EQ(QMX_SUCCESS, fe_RefreshChartLayoutWin(1));
  w.Save("track.png");
  const std::vector<uint16_t> drawn = Layout();
  EXPECT_GT(Count(drawn, colour), before + 400) << "legs two pixels wide, the ring and the band";

  // Stopped: drawing every track again takes it off, once more puts it back.
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(ctx));
  const std::vector<uint16_t> stopped = Layout();
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayTrack(ctx));
  EXPECT_EQ(before, Count(Layout(), colour));
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayTrack(ctx));
  EXPECT_TRUE(stopped == Layout());
  ipc_EndRun();
}

TEST_F(TrackDrawing, PointsCloserThanEightPixelsWaitForTheNextLeg)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w(true);
  Make(w);
  if (HasFatalFailure()) return ipc_EndRun();
  ASSERT_EQ(QMX_SUCCESS, fe_ToggleTracking(ctx));
  const FeTrackDraw first = ctx->trackDraw;
  // Metres per pixel at this range, from two conversions.
  int32_t x0, y0, x1, y1;
  const MeterPos a = start, b = {start.x + 100000, start.y};
  ASSERT_EQ(QMX_SUCCESS, fe_TrackToPixel(&a, &x0, &y0));
  ASSERT_EQ(QMX_SUCCESS, fe_TrackToPixel(&b, &x1, &y1));
  const double perPixel = 100000.0 / (x1 - x0);
  Fix(3 * perPixel, 0, 1);
  ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(ctx));
  EXPECT_EQ(first.anchorX, ctx->trackDraw.anchorX) << "3 pixels: held";
  Fix(6 * perPixel, 0, 2);
  ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(ctx));
  EXPECT_EQ(first.anchorX, ctx->trackDraw.anchorX) << "6 pixels: held";
  Fix(9 * perPixel, 0, 3);
  ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(ctx));
  EXPECT_NEAR(first.anchorX + 9, ctx->trackDraw.anchorX, 1) << "9 pixels: one leg";
  EXPECT_EQ(0, ctx->trackDraw.remX);
  ipc_EndRun();
}

TEST_F(TrackDrawing, TheAutomaticTrackIsDrawnWhileTheStandardWindowIsOpen)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w(true);
  Make(w);
  if (HasFatalFailure()) return ipc_EndRun();
  ctx->stdWinDisplay = 1;
  const uint16_t colour = 0xA808;
  const size_t before = Count(Layout(), colour);
  for (int32_t m = 0; m <= 30; ++m) {
    const double a = m * M_PI / 15.0;
    Fix(kRadius * std::sin(a), kRadius - kRadius * std::cos(a), m);
    ASSERT_EQ(QMX_SUCCESS, fe_ContinueTracking(ctx));
  }
  ASSERT_GE(Auto()->count, 30u);
  ASSERT_EQ(QMX_SUCCESS, fe_RefreshChartLayoutWin(1));
  w.Save("autotrack.png");
  EXPECT_GT(Count(Layout(), colour), before + 300);
  ipc_EndRun();
}
