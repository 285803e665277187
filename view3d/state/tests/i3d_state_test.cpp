// The 3D view's shared records, units, event queue and thread priorities.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "view3d/state/i3d_state.h"

// Checks the date-line rule, the rounding, the records, the event queue and the thread priorities.
// All but the rounding work on process-wide globals, so the tests set these or call the matching
// init function before they check them. The record test reads the route, target, texture mode and
// safety flags twice, to see each reported once and then cleared. The queue and priority tests
// start helper threads and join them at the end.
TEST(I3dUnits, DateLineAndRounding)
{
  const struct {
    int32_t type, x, expected;
  } lines[] = {
      {360, -100, 40076500}, {360, 100, 100}, {360, 0, 0}, {-360, 100, -40076500}, {-360, -100, -100}, {0, -100, -100},
  };
  for (const auto &c : lines) {
    gDatasetType = c.type;
    EXPECT_EQ(I3D_DateLineX(c.x), c.expected) << c.type << " " << c.x;
  }
  gDatasetType = 0;

  // 2.4 becomes 2.9 and is cut to 2, while 2.5 becomes 3.0. Below zero only 0.5 is subtracted:
  // -0.4 gives -0.9, cut to 0, and -0.5 gives -1.
  const struct {
    double v;
    int32_t expected;
  } rounds[] = {{2.5, 3}, {2.4, 2}, {0.4, 0}, {0.0, 0}, {-0.4, 0}, {-0.5, -1}, {-2.5, -3}, {-2.4, -2}};
  for (const auto &c : rounds) EXPECT_EQ(I3D_Round(c.v), c.expected) << c.v;
}

TEST(I3dRecords, FirstReadsReportChanges)
{
  Db3dInit();
  int32_t count = -1, points[I3D_ROUTE_POINTS][2], index = 0, mode = 0;
  EXPECT_EQ(Db3dGetRoute(&count, points, 0), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Db3dGetRoute(&count, points, 0), 0) << "the flag was cleared";
  EXPECT_EQ(Db3dGetRoute(&count, points, 1), 1) << "forced";
  EXPECT_EQ(Db3dGetTargetWaypoint(&index, 0), 1);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(Db3dGetTargetWaypoint(&index, 0), 0);
  EXPECT_EQ(Db3dGetText3DMode(&mode), 1);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(Db3dGetText3DMode(&mode), 0);

  // A route count beyond the record's points is never copied beyond them.
  pthread_mutex_lock(&gDb3d.mutex);
  gDb3d.routeCount = 500;
  gDb3d.route[99][0] = 7;
  gDb3d.routeChanged = 1;
  pthread_mutex_unlock(&gDb3d.mutex);
  EXPECT_EQ(Db3dGetRoute(&count, points, 0), 1);
  EXPECT_EQ(count, I3D_ROUTE_POINTS);
  EXPECT_EQ(points[99][0], 7);

  InitSafetyChartDb();
  int32_t depth, display, unit;
  EXPECT_EQ(GetSafetyChartDb(&depth, &display, &unit), 1);
  EXPECT_EQ(depth, 5);
  EXPECT_EQ(display, 3);
  EXPECT_EQ(unit, 1);
  EXPECT_EQ(GetSafetyChartDb(&depth, &display, &unit), 0);

  FrameBuffer3dInit();
  EXPECT_EQ(g3dFrameBuffer.focal, 321u);
  EXPECT_EQ(g3dFrameBuffer.width, 480);
  EXPECT_EQ(g3dFrameBuffer.height, 234);

  I3D_SharedInit();
  EXPECT_EQ(gMain3DIsStopped, 1);
  EXPECT_EQ(gI3D_NavFollow, 1);
  EXPECT_EQ(gOutOfDDS.period, 3000u);
}

TEST(I3dEvents, QueueHoldsAThousandAndTwentyFourThenBlocks)
{
  ASSERT_EQ(I3D_EventQueueInit(), 0);
  Event3dMsg msg;
  EXPECT_EQ(I3D_ReceiveEvent(&msg, 0), -1) << "nothing waiting";
  // The parameters cycle through 1..12, so the receiving loop can tell whether the messages come
  // out in the order they went in.
  for (int i = 0; i < I3D_EVENT_SLOTS; i++) ASSERT_EQ(I3D_PostEvent(EV3D_STEP_MOTION, i % 12 + 1), 0);

  std::atomic<bool> posted{false};
  std::thread poster([&] {
    I3D_PostEvent(EV3D_NAVAIDS, 1);
    posted = true;
  });
  // Gives the poster time to reach the full queue; without the pause the flag could be false just
  // because the thread had not started.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(posted) << "the 1025th message waits for a free slot";
  for (int i = 0; i < I3D_EVENT_SLOTS; i++) {
    ASSERT_EQ(I3D_ReceiveEvent(&msg, 1), 0);
    EXPECT_EQ(msg.type, EV3D_STEP_MOTION);
    EXPECT_EQ(msg.param, i % 12 + 1) << "in order";
  }
  // The first receive freed a slot for the waiting message. Joining first makes sure it is queued
  // before the receive that does not wait.
  poster.join();
  ASSERT_EQ(I3D_ReceiveEvent(&msg, 0), 0);
  EXPECT_EQ(msg.type, EV3D_NAVAIDS);
  EXPECT_EQ(msg.param, 1);
  mqDestroy(&gEvent3dQueue);
}

TEST(I3dPriorities, StatusGivesThePriorities)
{
  InitPriority3d();
  EXPECT_EQ(g3dModuleStatus, M3D_IDLE);
  std::atomic<bool> stop{false};
  auto idle = [&] {
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  // The threads only sleep; they supply live handles whose priorities can be set and read back.
  std::thread a(idle), b(idle), c(idle);
  gMain3dTid = a.native_handle();
  gRefinerTid = b.native_handle();
  gTxtLoaderTid = c.native_handle();
  const struct {
    int32_t status, main, workers;
  } cases[] = {{0, 49, 48}, {3, 49, 48}, {1, 39, 38}, {2, 15, 15}, {7, 15, 15}};
  // Status 3 shares the priorities of 0, and 7 stands for a value outside the enum, which is
  // treated like idle.
  for (const auto &s : cases) {
    EXPECT_EQ(Set3dThreadsPriority(s.status), 0) << s.status;
    if (qmx_RealTimeRefused()) continue;  // the host keeps default scheduling
    int policy, priority;
    ASSERT_EQ(mtThread_GetPriority(gMain3dTid, &policy, &priority), 0);
    EXPECT_EQ(priority, s.main);
    EXPECT_EQ(policy, SCHED_RR);
    ASSERT_EQ(mtThread_GetPriority(gTxtLoaderTid, &policy, &priority), 0);
    EXPECT_EQ(priority, s.workers);
  }
  // Must come before the joins, as the threads loop until they see it.
  stop = true;
  a.join();
  b.join();
  c.join();
}
