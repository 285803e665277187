// The drawing task in its world: bursts of requests, the notices on MERGE,
// the published picture of the base map, the fast-zoom cache, stop
// requests, and a restart in the middle of a drawing.
#include <gtest/gtest.h>
#include <pthread.h>

#include <ctime>
#include <string>

#include "chartdraw/task/tests/drch_task_world.h"
#include "chartdraw/presentation/tests/png_writer.h"
#include "kernel/startup/tests/test_pictures.h"

namespace {

using namespace drchtest;

// Land and water pixels of a picture in the day scheme.
struct Census {
  int land = 0, water = 0, other = 0;
};

Census Count(const GrContext &gc)
{
  Census c;
  const uint16_t land = drch_LandColour();
  for (int32_t row = 0; row < gc.height; ++row) {
    for (int32_t column = 0; column < gc.width; ++column) {
      const uint16_t p = gf_GetPixel(&gc, column, row);
      if (p == land)
        ++c.land;
      else if (p == 0xFFFF)
        ++c.water;
      else
        ++c.other;
    }
  }
  return c;
}

TEST(DrawTask, BurstOfRequestsCompletesOnlyTheNewest)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = StartWorld("drawtask-burst");
  ShowView(kChannel);

  // Three requests wait together: the first two are ended by the next one
  // at their first step, before any notice.
  ASSERT_EQ(QMX_SUCCESS, Suspend_QMX_Task(DRAWCH));
  Send(DrawRequest(kChannel.range, 2, 100000));
  Send(DrawRequest(kChannel.range, 2, 110000));
  Send(DrawRequest(kChannel.range, 3, 120000));
  ASSERT_EQ(QMX_SUCCESS, Resume_QMX_Task(DRAWCH));

  std::vector<int> codes = NoticesUntilComplete();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), DRCH_PICTURE_COMPLETE);
  for (size_t i = 0; i + 1 < codes.size(); ++i) EXPECT_EQ(codes[i], DRCH_PICTURE_PARTIAL) << i;
  EXPECT_GE(codes.size(), 2u) << "intermediate pictures at the pauses";
  Qmx_Sleep(20);
  EXPECT_TRUE(WaitingNotices().empty()) << "one complete picture only";

  // The newest request's settings and time were drawn.
  EXPECT_EQ(pltConstDB.displayMode, 3);
  EXPECT_EQ(DateTime.time, 120000);
  EXPECT_EQ(drch_GetValidFastZoom(0), DRCH_FZ_COMPLETE);

  Published p = TakePublished();
  EXPECT_EQ(p.status, DRCH_PUBLIC_FRESH);
  EXPECT_EQ(p.gc.width, 512);
  EXPECT_EQ(p.gc.height, 512);
  EXPECT_TRUE(pngw::WriteContext(p.gc, test_PicturePath("drawtask_channel.png")));
  // The Channel: England at the top right, France at the bottom right and
  // the sea between them (row 0 at the top).
  Census c = Count(p.gc);
  EXPECT_GT(c.land, 512 * 512 / 5);
  EXPECT_GT(c.water, 512 * 512 / 5);
  EXPECT_EQ(gf_GetPixel(&p.gc, 450, 30), drch_LandColour()) << "England";
  EXPECT_EQ(gf_GetPixel(&p.gc, 300, 250), 0xFFFF) << "the Channel";
  EXPECT_EQ(gf_GetPixel(&p.gc, 350, 450), drch_LandColour()) << "Brittany";
  EXPECT_EQ(gf_GetPixel(&p.gc, 60, 300), 0xFFFF) << "the Atlantic";
  // No lock is left held by the task.
  const int locked = pthread_mutex_trylock(&pltkFEDrchMutex);
  EXPECT_EQ(0, locked);
  if (locked == 0) pthread_mutex_unlock(&pltkFEDrchMutex);
  EndWorld(root);
}

TEST(DrawTask, FastZoomStopAndRefresh)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = StartWorld("drawtask-zoom");
  ShowView(kEurope);
  Send(DrawRequest(kEurope.range, 3, 90000));
  ASSERT_EQ(NoticesUntilComplete().back(), DRCH_PICTURE_COMPLETE);

  // The cached picture is shown again at once: one notice above 8 miles.
  drch_SetPublicChartAreaStatus(0);
  Send(Command(DRCH_CMD_FAST_ZOOM, kEurope.range));
  EXPECT_EQ(NoticesUntilComplete(), std::vector<int>{DRCH_PICTURE_COMPLETE});
  Qmx_Sleep(10);
  EXPECT_TRUE(WaitingNotices().empty());
  EXPECT_EQ(TakePublished().status, DRCH_PUBLIC_FRESH);

  // At 8 miles or less the stations are read and published with a second
  // notice.
  Send(Command(DRCH_CMD_FAST_ZOOM, 4.0));
  EXPECT_EQ(NoticesUntilComplete(), std::vector<int>{DRCH_PICTURE_COMPLETE});
  EXPECT_EQ(NoticesUntilComplete(), std::vector<int>{DRCH_PICTURE_COMPLETE});

  // A stop right behind a drawing request: nothing is completed.
  ASSERT_EQ(QMX_SUCCESS, Suspend_QMX_Task(DRAWCH));
  Send(DrawRequest(kEurope.range, 3, 90100));
  Send(Command(DRCH_CMD_STOP));
  ASSERT_EQ(QMX_SUCCESS, Resume_QMX_Task(DRAWCH));
  Qmx_Sleep(50);
  EXPECT_TRUE(WaitingNotices().empty());

  // Large symbols: the public picture is 1024 x 1024, then 512 x 512 again.
  DrwMessage large = DrawRequest(kEurope.range, 3, 90200);
  large.data.largeSymbols = 2;
  Send(large);
  ASSERT_EQ(NoticesUntilComplete().back(), DRCH_PICTURE_COMPLETE);
  EXPECT_EQ(TakePublished().gc.width, 1024);
  Send(DrawRequest(kEurope.range, 3, 90300));
  ASSERT_EQ(NoticesUntilComplete().back(), DRCH_PICTURE_COMPLETE);
  EXPECT_EQ(TakePublished().gc.width, 512);

  // A tide refresh while idle with no chart file open is dropped quietly.
  Send(Command(DRCH_CMD_REFRESH_TC, 2.0));
  Qmx_Sleep(20);
  EXPECT_TRUE(WaitingNotices().empty());
  // The task waits for requests again: the next one is served, and its
  // notice orders the read of the task's own flag after the drop.
  Send(Command(DRCH_CMD_FAST_ZOOM, kEurope.range));
  EXPECT_EQ(NoticesUntilComplete(), std::vector<int>{DRCH_PICTURE_COMPLETE});
  EXPECT_EQ(refresh_tc_data, 0);
  EndWorld(root);
}

TEST(DrawTask, RestartInTheMiddleOfADrawingLeavesNoLockHeld)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = StartWorld("drawtask-restart");
  ShowView(kWorld);
  for (int round = 0; round < 5; ++round) {
    Send(DrawRequest(kWorld.range, 3, 80000 + round));
    Qmx_Sleep(static_cast<uint32_t>(round));  // somewhere inside the picture
    ASSERT_EQ(QMX_SUCCESS, Restart_QMX_Task(DRAWCH, "DRAWCH", Task_DrawChart, DRAWCH, nullptr, 16384, 45, DRC_INT));
    // Locks and semaphores come free: the front end would not hang. The new
    // task may be serving the request still queued and hold them a moment.
    timespec limit;
    clock_gettime(CLOCK_REALTIME, &limit);
    limit.tv_sec += 1;
    const int locked = pthread_mutex_timedlock(&pltkFEDrchMutex, &limit);
    EXPECT_EQ(0, locked) << round;
    if (locked == 0) pthread_mutex_unlock(&pltkFEDrchMutex);
    for (int sem : {PCAS_FL, FZ_STR, TCL_SEM}) {
      EXPECT_EQ(QMX_SUCCESS, Obtain_Semaphore(sem, 103)) << round << " " << sem;
      Release_Semaphore(sem);
    }
    WaitingNotices();
  }
  // The new task serves a drawing to the end.
  ShowView(kAtlantic);
  Send(DrawRequest(kAtlantic.range, 3, 81000));
  std::vector<int> codes = NoticesUntilComplete();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), DRCH_PICTURE_COMPLETE);
  Census c = Count(TakePublished().gc);
  EXPECT_GT(c.land, 1000);
  EXPECT_GT(c.water, 1000);
  EndWorld(root);
}

}  // namespace
