// The front-end task among the real tasks: the loader on a fresh host tree
// in simulation (the navigation engine fed by the NMEA simulator, the
// drawing task, the backup task), on the test clock moved on quickly.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "backend/engine/tests/be_engine_world.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/status/fe_coding.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "kernel/kernel.h"
#include "shell/controller/fe_loop.h"
#include "shell/startup/sh_task_loader.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "userdata/backup/bk_flash.h"

namespace {

// Polls `done` for at most `seconds` of real time.
bool WaitFor(const std::function<bool()> &done, int seconds = 20)
{
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

std::string Kinds(const FrontEndDB *fe)
{
  std::string s = "kinds taken:";
  for (uint32_t k = 0; k < BE_KIND_COUNT; ++k) {
    if (fe->nav.lastValid[k]) s += " " + std::to_string(k);
  }
  return s;
}

bool SettingsBlockWritten()
{
  for (int n = 0; n < 10; ++n) {
    if (bkm_GetFlashTag(n) == 1) return true;
  }
  return false;
}

}  // namespace

TEST(FrontEndTask, CodesTheMessagesOfTheRunningSystemAndBacksUpTheSettings)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  std::string root = startup_NewTree("plotter-fe");
  ASSERT_FALSE(root.empty());
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  FastClock clock;
  ASSERT_EQ(nullptr, Task_Loader(nullptr));
  FrontEndDB *fe = fe_GetFrontendDB();

  // The welcome status ends on event 6: start-up commands and the first
  // data requests; the requested kinds then come in.
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_ENTRY; })) << "status " << fe->status;
  EXPECT_NE(0, BackUpBlkCheck) << "a first start: no flash blocks before the front end made them";
  EXPECT_FALSE(SettingsBlockWritten());
  EXPECT_TRUE(WaitFor([&] {
    return fe->nav.lastValid[BE_KIND_FIX] && fe->nav.lastValid[BE_KIND_SIGNAL_QUALITY] &&
           fe->nav.lastValid[BE_KIND_TIME];
  }));

  // An input alarm of the output task's kind.
  AlarmMsg alarm{};
  alarm.code = 0x1003;
  ASSERT_EQ(QMX_SUCCESS, Send_Alarm(alarm, 1));
  EXPECT_TRUE(WaitFor([&] { return fe->sourceStatus[2] == 3 && fe_IsAlarmRaised(53); }));
  ASSERT_EQ(QMX_SUCCESS, Send_Alarm(alarm, 0));
  EXPECT_TRUE(WaitFor([&] { return fe->sourceStatus[2] == 2 && !fe_IsAlarmRaised(53); }));

  // ENTER leaves the entry status; with the simulator's fix the start-up
  // status goes to navigation, whose data requests bring the wind, and the
  // sensor data are now taken (the engine sends the route kinds only while
  // a route is followed).
  EXPECT_EQ(0, fe->nav.lastValid[BE_KIND_SENSOR]) << "not taken in the entry status";
  EXPECT_EQ(0, fe->nav.lastValid[BE_KIND_TRUE_REL_WIND]) << "not requested yet";
  // A key first closes a message on screen (the card's "No chart file", the
  // fix alarms of the first fix): ENTER again until the warning is left.
  FeKbdMsg enter = {1, 16, 0, {0, 0}};
  for (int i = 0; i < 5 && fe->status == FE_ST_ENTRY; ++i) {
    WaitFor([] { return AlarmDescr.shown == FE_ALARM_NONE; });
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_KBD, &enter));
    WaitFor([&] { return fe->status != FE_ST_ENTRY; }, 3);
  }
  EXPECT_TRUE(WaitFor([&] { return fe->status == FE_ST_NAVIGATION; })) << "status " << fe->status;
  EXPECT_TRUE(WaitFor([&] { return fe->nav.lastValid[BE_KIND_TRUE_REL_WIND] && fe->nav.lastValid[BE_KIND_SENSOR]; }))
      << Kinds(fe);

  // A 'U' notice unlocks the refresh and the picture is merged.
  REDRAW_SetLockRefreshFlag(1);
  uint32_t refreshes = fe_GetLayoutRefreshCount();
  MergeNotice notice = {1, {'U'}};
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_MERGE, &notice));
  EXPECT_TRUE(WaitFor([&] { return REDRAW_GetLockRefreshFlag() == 0 && fe_GetLayoutRefreshCount() > refreshes; }));

  // The automatic settings backup, 61800 ticks after the start: the
  // settings block is absent until then and appears soon after. The clock
  // now moves in steps of 100 ticks, and of 10 ticks with more real time
  // for the tasks once the backup is due (a busy machine is slow to write).
  clock.pause(true);
  uint32_t lastAbsent = Qmx_Retrieve_Clock(), seen = 0;
  for (int step = 0; step < 2000 && seen == 0; ++step) {
    uint32_t now = Qmx_Retrieve_Clock();
    if (SettingsBlockWritten())
      seen = now;
    else
      lastAbsent = now;
    const bool due = now - fe->initTick >= FE_AUTO_BACKUP_TICKS;
    qmx_TestClockAdvance(due ? 10 : 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(due ? 10 : 3));
  }
  EXPECT_NE(0u, seen) << "no settings backup";
  EXPECT_GE(lastAbsent - fe->initTick, FE_AUTO_BACKUP_TICKS - 200);
  EXPECT_LT(seen - fe->initTick, FE_AUTO_BACKUP_TICKS + 3000);
  EXPECT_NE(0u, QMX_Event_Groups_Table[RTM_MGT].flags & 1) << "the backup task reports it";

  unsetenv("PLOTTER_ROOT");
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}
