// The backup task, pass by pass: requests and their RTM_MGT bits, the
// cyclic track backup on the test clock, and the final backup.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "frontend/settings/fe_main.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/bk_flash.h"
#include "userdata/backup/bk_task.h"
#include "kernel/devices/sys_flash.h"
#include "userdata/backup/tests/ud_test_backup_objects.h"
#include "userdata/memory/tests/ud_test_pages.h"
#include "userdata/ud_frontend_calls.h"

namespace {

// The objects of the backup task, made inside the test's own IPC namespace.
class BackupTask : public ::testing::Test {
 protected:
  void Make()
  {
    MakeBackupObjects();
    if (::testing::Test::HasFatalFailure()) return;
    sys_FlashCutAfter(-1, 0);
  }
  static void Request(uint32_t action)
  {
    BackupRequest r = {1, action};
    ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(QMX_QUEUE_BACKUP, &r, 0));
  }
  // One pass without waiting; its status.
  QMX_Status Pass()
  {
    int32_t leave = -1;
    QMX_Status st = bk_TaskPass(&cyclic_, 0, &leave);
    left_ = leave == 1;
    return st;
  }
  // The RTM_MGT bits, cleared.
  static uint32_t Bits()
  {
    uint32_t flags = 0;
    Retrieve_Event(RTM_MGT, 0xFFFFFFFF, &flags, 0);
    return flags;
  }
  static int Count(int32_t tag)
  {
    int n = 0;
    for (int b = 0; b < SYS_FLASH_BLOCKS; ++b) n += bkm_GetFlashTag(b) == tag;
    return n;
  }

  TestTree tree_;
  BackupCyclic cyclic_ = {0, 0, 0};
  bool left_ = false;
};

}  // namespace

TEST_F(BackupTask, EachRequestStoresItsItemAndSetsItsBit)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  struct Case {
    uint32_t action;
    uint32_t bits;
    int32_t tag;  // the block kind it writes
  };
  const Case cases[] = {
      {FE_BKP_SETTINGS, 1, BKM_TAG_SETTINGS},   {FE_BKP_ROUTE, 1, BKM_TAG_SETTINGS},
      {FE_BKP_MARKERS, 2, BKM_TAG_MARKERS},     {FE_BKP_TRACKS, 4, BKM_TAG_TRACKS},
      {FE_BKP_AUTO_TRACK, 1, BKM_TAG_SETTINGS},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.action);
    Request(c.action);
    ASSERT_EQ(QMX_SUCCESS, Pass());
    EXPECT_EQ(c.bits, Bits());
    EXPECT_EQ(1, Count(c.tag));
    EXPECT_FALSE(left_);
  }
  // Nothing waiting: no write.
  sys_FlashCutAfter(-1, 0);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(0, sys_FlashCutAfter(-1, 0));
  EXPECT_EQ(0u, Bits());
}

TEST_F(BackupTask, CyclicTrackBackupEveryFiveMinutes)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  qmx_TestClockEnable(1000);
  // Action 4 stores nothing.
  Request(FE_BKP_TRACK_CYCLE_START);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(0, Count(BKM_TAG_TRACKS));
  EXPECT_EQ(0u, Bits());
  // Five minutes exactly are not yet due; one tick more is.
  qmx_TestClockAdvance(BK_CYCLE_TICKS);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(0, Count(BKM_TAG_TRACKS));
  qmx_TestClockAdvance(1);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(1, Count(BKM_TAG_TRACKS));
  EXPECT_EQ(4u, Bits());
  // The clock restarted with that store.
  qmx_TestClockAdvance(BK_CYCLE_TICKS);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(0u, Bits());
  // Action 5 stores the tracks once more and stops the cycle.
  Request(FE_BKP_TRACK_CYCLE_STOP);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(4u, Bits());
  qmx_TestClockAdvance(10 * BK_CYCLE_TICKS);
  sys_FlashCutAfter(-1, 0);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(0, sys_FlashCutAfter(-1, 0));
  EXPECT_EQ(0u, Bits());
  qmx_TestClockDisable();
}

// Between requests the task sleeps until the cyclic store is due, without
// limit while the cycle is off; the shutdown ends the sleep at once.
TEST_F(BackupTask, TheTaskSleepsUntilARequestTheCyclicStoreOrTheShutdown)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  qmx_TestClockEnable(1000);
  EXPECT_EQ(-1, bk_PassWait(&cyclic_));
  Request(FE_BKP_TRACK_CYCLE_START);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  const struct {
    uint32_t advance;
    int wait;
  } steps[] = {{0, (int)BK_CYCLE_TICKS + 1}, {BK_CYCLE_TICKS - 40, 41}, {40, 1}, {1, 0}, {500, 0}};
  for (const auto &step : steps) {
    qmx_TestClockAdvance(step.advance);
    EXPECT_EQ(step.wait, bk_PassWait(&cyclic_)) << step.advance;
  }
  Request(FE_BKP_TRACK_CYCLE_STOP);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(-1, bk_PassWait(&cyclic_));
  qmx_TestClockDisable();

  std::atomic<int32_t> leave{-1};
  std::thread task([&] {
    int32_t l = 0;
    EXPECT_EQ(QMX_SUCCESS, bk_TaskPass(&cyclic_, bk_PassWait(&cyclic_), &l));
    leave = l;
  });
  Qmx_Sleep(3);
  EXPECT_EQ(-1, leave.load());
  Set_Event(SHUT_MGT, 1);
  task.join();
  EXPECT_EQ(1, leave.load());
}

TEST_F(BackupTask, TheFinalBackupWritesEveryItemThenSetsTheDoneBit)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Route(), 1, 2, nullptr, nullptr, nullptr, nullptr, "WP", nullptr));
  Set_Event(SHUT_MGT, 1);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  ASSERT_TRUE(left_);
  ASSERT_EQ(QMX_SUCCESS, bk_FinalBackup(&cyclic_));
  EXPECT_EQ(7u, Bits());
  uint32_t flags = 0;
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Event(SHUT_MGT, 2, &flags, 0));
  EXPECT_EQ(1, Count(BKM_TAG_SETTINGS));
  EXPECT_EQ(1, Count(BKM_TAG_MARKERS));
  EXPECT_EQ(1, Count(BKM_TAG_TRACKS));
  // What was written comes back.
  FormatPages();
  bkm_FlashRestore(31);
  EXPECT_EQ(1, Route()->line.count);
}
