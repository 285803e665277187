// Backlight levels and the backlight window opened with the power key.
#include <gtest/gtest.h>

#include "frontend/settings/fe_backlight.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

// Drives the backlight window through its key handler and its timeout, and checks the level, the
// brightness file, the settings record and the backup requests. The fixture adds a test clock and
// the created windows to the screen fixture, and Key plays a key event through the handler.
// Closing the window sends a backup request, so tests that close it first call MakeBackupQueue
// inside their own IPC namespace.
class Backlight : public FeScreen {
 protected:
  FrontEndDB ctx{};

  void SetUp() override
  {
    FeScreen::SetUp();
    qmx_TestClockEnable(1000);
    ctx.constDB = fe_GetConstDB();
    ASSERT_EQ(fe_CreateBacklightWindows(), QMX_SUCCESS);
  }
  void TearDown() override
  {
    qmx_TestClockDisable();
    FeScreen::TearDown();
  }
  // The backup task's queue, in the test's own IPC namespace.
  static void MakeBackupQueue()
  {
    ASSERT_EQ(Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 10), QMX_SUCCESS);
    ASSERT_EQ(Create_QMX_Event_Group(RTM_MGT, "RTM_MGT"), QMX_SUCCESS);
  }
  static int32_t BackupRequests()
  {
    // Counts by emptying the queue without waiting, so each call reports only the requests since
    // the previous one.
    int32_t n = 0;
    uint8_t message[16];
    while (Receive_From_Queue(QMX_QUEUE_BACKUP, message, 0) == QMX_SUCCESS) ++n;
    return n;
  }
  QMX_Status Key(int32_t index, int32_t state = 1, int8_t direction = 0)
  {
    ctx.keys.slot[index].state = state;  // as the key table holds it while the key is down
    const FeKeyEvent key = {index, state, 0, 1};
    int32_t event = ME_NONE;
    return wm_LCDSET_KeyProcess(&key, direction, &ctx, &event);
  }
  std::string Brightness() const { return tree.read("/sys/class/backlight/nav-bl/brightness"); }
};

}  // namespace

TEST_F(Backlight, LevelsAndHardwareValues)
{
  // The written value is not the level itself: level 5 gives 6, but level 6 already gives 8.
  struct Case {
    int32_t level;
    const char *written;
  } cases[] = {{0, "1"}, {5, "6"}, {6, "8"}, {10, "13"}, {11, "15"}};
  for (const Case &c : cases) {
    LCD_SetBackLight(c.level);
    EXPECT_EQ(LCD_GetBackLight(), c.level);
    EXPECT_EQ(Brightness(), c.written) << c.level;
  }
  // Twelve levels, 0 to 11; in the next test UP at level 11 stays there.
  EXPECT_EQ(LCD_GetBackLightMax(), 12);
}

TEST_F(Backlight, PowerOpensLevelKeysStepAndTheEndsDoNothing)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeBackupQueue();
  LCD_SetBackLight(11);
  EXPECT_EQ(Key(KI_UP), FE_NOTHING_TO_DO) << "closed: the key belongs to the others";
  EXPECT_EQ(Key(KI_PWR), QMX_SUCCESS);
  EXPECT_EQ(wm_LCDSET_IsOpen(), 1);
  Save(PLOTTER_SOURCE_DIR "/build/fe_backlight_test.png");
  // The area has 118 * 172 = 20296 pixels, so about half of them have to be white.
  EXPECT_GT(Count(181, 234 - 32 - 172, 118, 172, 0xFFFF), 10000) << "the window is on the screen";

  // Each level follows from the step before: 11 holds twice at the upper end, then 10, 9, 10 by
  // the encoder, 9 and 10 again.
  struct Step {
    int32_t index;
    int8_t direction;
    int32_t level;
  } steps[] = {{KI_UP, 0, 11},      {KI_RIGHT_UP, 0, 11}, {KI_DOWN, 0, 10}, {KI_LEFT_DOWN, 0, 9},
               {KI_ENCODER, 1, 10}, {KI_ENCODER, -1, 9},  {KI_UP, 0, 10}};
  for (const Step &s : steps) {
    EXPECT_EQ(Key(s.index, 1, s.direction), QMX_SUCCESS);
    EXPECT_EQ(LCD_GetBackLight(), s.level) << s.index;
  }
  EXPECT_EQ(Brightness(), "13");
  EXPECT_EQ(cdb_GetU32(ctx.constDB, CDB_BACKLIGHT), 10u) << "the settings follow";
  // Ten steps from level 10 reach 0 exactly, so the next press tests the lower end.
  for (int32_t i = 0; i < 10; ++i) Key(KI_DOWN);
  EXPECT_EQ(LCD_GetBackLight(), 0);
  EXPECT_EQ(Key(KI_DOWN), QMX_SUCCESS);
  EXPECT_EQ(LCD_GetBackLight(), 0) << "level 0 going down does nothing";
  EXPECT_EQ(Key(KI_CLR), QMX_SUCCESS) << "consumed while open";
  EXPECT_EQ(wm_LCDSET_IsOpen(), 1);
  // The press of CLR alone must not request a backup; state 2 in the next call is the release.
  EXPECT_EQ(BackupRequests(), 0);
  EXPECT_EQ(Key(KI_CLR, 2), QMX_SUCCESS) << "its release closes the window";
  EXPECT_EQ(wm_LCDSET_IsOpen(), 0);
  EXPECT_EQ(BackupRequests(), 1) << "the settings are backed up on close";
  EXPECT_EQ(Key(KI_ZOOM_IN), FE_NOT_MINE);
  ipc_EndRun();
}

TEST_F(Backlight, ClosesByItself721TicksAfterTheLastChange)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeBackupQueue();
  LCD_SetBackLight(5);
  ASSERT_EQ(Key(KI_PWR), QMX_SUCCESS);
  qmx_TestClockAdvance(700);
  Key(KI_UP);
  // Now 1400 ticks have passed since the opening but only 700 since the change. Adding 21 makes
  // 721, and the window closes when the timeout is next called.
  qmx_TestClockAdvance(700);
  EXPECT_EQ(wm_LCDSET_Timeout(&ctx), QMX_SUCCESS);
  EXPECT_EQ(wm_LCDSET_IsOpen(), 1) << "the change restarted the time";
  qmx_TestClockAdvance(21);
  EXPECT_EQ(wm_LCDSET_Timeout(&ctx), QMX_SUCCESS);
  EXPECT_EQ(wm_LCDSET_IsOpen(), 0);
  EXPECT_EQ(BackupRequests(), 1);
  ipc_EndRun();
}
