// The split screen: priorities by split status, background requests, the
// controller's lent time and the picture notices of the 3D view and the
// fishfinder.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "chartdraw/chartdraw.h"
#include "frontend/task/fe_locks.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

// Each test starts from the same shared split-screen state, since these globals outlive a test.
// SetUp writes them directly, so the starting state does not depend on the status calls under
// test.
class SplitScreen : public ::testing::Test {
 protected:
  void SetUp() override
  {
    g2dModuleStatus = I2D_ALONE;
    sCurrentBgRequest[0] = SS_BG_TIME_MED;
    sCurrentBgRequest[1] = sCurrentBgRequest[2] = SS_BG_TIME_NONE;
    sCurrentBgModule = SS_MODULE_NONE;
  }
};

TEST_F(SplitScreen, PriorityOfEveryStatus)
{
  // Statuses 2 and 4 share priority 15 with the out-of-range -1, and 0 and 3 share 49; only status
  // 1 gets 39.
  const struct {
    int32_t status, priority;
  } cases[] = {{0, 49}, {1, 39}, {2, 15}, {3, 49}, {4, 15}, {-1, 15}};
  for (const auto &c : cases) EXPECT_EQ(drch_PriorityOfSplitStatus(c.status), c.priority) << c.status;
}

TEST_F(SplitScreen, StatusChangeRecordsTheChartInTheBackground)
{
  EXPECT_EQ(QMX_SUCCESS, I2D_SetSplitScreenStatus(I2D_ALONE));
  EXPECT_EQ(sCurrentBgModule, SS_MODULE_NONE);  // same value: nothing happens

  // Cleared first, so that the SS_BG_TIME_MED expected below can only come from the status change
  // and not from SetUp.
  sCurrentBgRequest[SS_MODULE_2D] = SS_BG_TIME_NONE;
  EXPECT_EQ(QMX_SUCCESS, I2D_SetSplitScreenStatus(I2D_BACKGROUND));
  EXPECT_EQ(g2dModuleStatus, I2D_BACKGROUND);
  EXPECT_EQ(sCurrentBgModule, SS_MODULE_2D);
  EXPECT_EQ(sCurrentBgRequest[SS_MODULE_2D], SS_BG_TIME_MED);

  // The drawing task's own levels count only while the chart is in the
  // background pane.
  drch_NoteBackgroundLevel(SS_BG_TIME_MAX);
  EXPECT_EQ(sCurrentBgRequest[SS_MODULE_2D], SS_BG_TIME_MAX);
  I2D_SetSplitScreenStatus(I2D_FOCUSED);
  // The level sent with the focus differs from the stored one, so a wrongly accepted level would
  // show as SS_BG_TIME_MIN in the next check.
  drch_NoteBackgroundLevel(SS_BG_TIME_MIN);
  EXPECT_EQ(sCurrentBgRequest[SS_MODULE_2D], SS_BG_TIME_MAX);

  // No lock is left held by any of these calls.
  EXPECT_EQ(0, pthread_mutex_trylock(&gCntDrchMutex));
  pthread_mutex_unlock(&gCntDrchMutex);
  EXPECT_EQ(0, pthread_mutex_trylock(&gSplitMutex));
  pthread_mutex_unlock(&gSplitMutex);
}

TEST_F(SplitScreen, SharesAndLentTicksByLevel)
{
  // Levels 7 and -2 lie outside 0 to 3 and fall back to the share of level 1. The ticks are whole
  // numbers: shares of 0.1, 0.2 and 0.3 give 30, 61 and 92.
  const struct {
    int32_t level;
    float share;
    int32_t ticks;
  } cases[] = {{0, 0.0f, 0}, {1, 0.1f, 30}, {2, 0.2f, 61}, {3, 0.3f, 92}, {7, 0.1f, 30}, {-2, 0.1f, 30}};
  for (const auto &c : cases) {
    Ss_SetBackgroundStatus(SS_MODULE_FISHFINDER, c.level);
    // Starts at a value that is no valid share, so a call that writes nothing fails even for level
    // 0. The query names the 3D module although the level was set for the fishfinder: the share
    // follows the module in the background, not the one asked about.
    float share = -1.0f;
    EXPECT_EQ(QMX_SUCCESS, Ss_GetBackgroundNeededTime(SS_MODULE_3D, &share));
    EXPECT_FLOAT_EQ(share, c.share) << c.level;
    EXPECT_EQ(drch_LentTicks(share), c.ticks) << c.level;
  }
  sCurrentBgModule = SS_MODULE_NONE;
  float share = -1.0f;
  Ss_GetBackgroundNeededTime(SS_MODULE_2D, &share);
  EXPECT_EQ(share, 0.0f);
}

TEST_F(SplitScreen, ControllerLendsTimeOnlyWhileTheChartHasTheFocus)
{
  qmx_TestClockEnable(1000);
  Ss_SetBackgroundStatus(SS_MODULE_FISHFINDER, SS_BG_TIME_MAX);
  EXPECT_EQ(drch_ControllerCycle(), 0);  // the chart alone: nothing lent

  I2D_SetSplitScreenStatus(I2D_FOCUSED);
  int32_t lent = -1;
  // The cycle sleeps on the test clock, so it needs its own thread while this one moves the clock.
  std::thread controller([&] { lent = drch_ControllerCycle(); });
  // The clock may move only once the controller is asleep; an earlier advance would not count
  // towards its sleep.
  ASSERT_TRUE(qmx_TestClockWaitSleeps(1));
  // The controller sleeps without the lock: the front end can change the
  // status meanwhile.
  EXPECT_EQ(QMX_SUCCESS, I2D_SetSplitScreenStatus(I2D_BACKGROUND));
  // The highest level gives a share of 0.3, which is 92 ticks, so this advance is just enough to
  // end the sleep.
  qmx_TestClockAdvance(92);
  controller.join();
  EXPECT_EQ(lent, 92);

  I2D_SetSplitScreenStatus(I2D_FOCUSED);
  // With no module in the background nothing is lent even with the focus. The call runs on this
  // thread, where a sleep would never end because nobody moves the clock.
  sCurrentBgModule = SS_MODULE_NONE;
  EXPECT_EQ(drch_ControllerCycle(), 0);
  qmx_TestClockDisable();
}

TEST_F(SplitScreen, ControllerSleepsUntilTheChartHasTheFocus)
{
  std::atomic<bool> woke{false};
  std::thread controller([&] {
    drch_WaitForFocus();
    woke = true;
  });
  I2D_SetSplitScreenStatus(I2D_BACKGROUND);
  I2D_SetSplitScreenStatus(I2D_HIDDEN);
  EXPECT_FALSE(woke.load());
  I2D_SetSplitScreenStatus(I2D_FOCUSED);
  // Returns only if the change to I2D_FOCUSED woke the controller; the two changes before it must
  // not.
  controller.join();
  EXPECT_TRUE(woke.load());
  drch_WaitForFocus();  // focused already: returns at once
}

TEST(SplitNotices, OnlyOneNoticeWaitsPerModule)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  for (int n = 0; n < QMX_SEMAPHORE_COUNT; ++n) ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(n, "S", 0));
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Create());

  // A second notice for the same module is refused while the first waits, and the status returned
  // is the number of the full queue. Module 5 is answered with the 3D queue's number, so it shares
  // that queue.
  EXPECT_EQ(QMX_SUCCESS, ut_CopyOnScreen(0));
  EXPECT_EQ(static_cast<QMX_Status>(QMX_QUEUE_3DMERGE), ut_CopyOnScreen(0));
  EXPECT_EQ(QMX_SUCCESS, ut_CopyOnScreen(1));
  EXPECT_EQ(static_cast<QMX_Status>(QMX_QUEUE_FFMERGE), ut_CopyOnScreen(1));
  EXPECT_EQ(static_cast<QMX_Status>(QMX_QUEUE_3DMERGE), ut_CopyOnScreen(5));
  EXPECT_EQ(FEQ_GetNumberOfMessages(QMX_QUEUE_3DMERGE), 1u);

  uint8_t message[QMX_MESSAGE_MAX] = {};
  ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_3DMERGE, message, 0));
  EXPECT_EQ(message[0], 1);
  EXPECT_EQ(message[4], 61);
  ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_FFMERGE, message, 0));
  EXPECT_EQ(message[4], 255);
  EXPECT_EQ(QMX_SUCCESS, ut_CopyOnScreen(0));  // the queue is empty again
}

}  // namespace
