// Switching off and leaving for the other program: the PWR countdown and
// its cancelling, the card store of route, tracks and marks, and the
// program switch (its final backup and the other program's start).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "chart/card/cfa_card.h"
#include "chartdraw/task/drch_request.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/defaults/fe_nvram.h"
#include "shell/ui/fe_shutdown.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "frontend/settings/fe_backlight.h"
#include "userdata/backup/bk_task.h"
#include "userdata/cardfiles/bkm_card.h"
#include "userdata/backup/tests/ud_test_backup_objects.h"
#include "userdata/memory/tests/ud_test_pages.h"
#include "userdata/ud_frontend_calls.h"

namespace {

const char *const kRoutes = "/mnt/CF/TALVOR/DATA/ROUTES";
const char *const kMarkers = "/mnt/CF/TALVOR/DATA/MARKERS";
const char *const kTracks = "/mnt/CF/TALVOR/DATA/TRACKS";

class ShutdownKeys : public FeScreen {
 protected:
  void SetUp() override
  {
    FeScreen::SetUp();
    qmx_TestClockEnable(10000);
    ShutDownDescr = {0, 1, 0, FE_SHUTDOWN_STEP_TICKS, -1, -1};
  }
  void TearDown() override
  {
    qmx_TestClockDisable();
    FeScreen::TearDown();
  }
  // A key event pressed `held` ticks ago (state 1), or released (2).
  QMX_Status Key(int32_t index, int32_t state, uint32_t held)
  {
    const FeKeyEvent key = {index, state, static_cast<int32_t>(Qmx_Retrieve_Clock() - held), 1};
    int32_t event = 0;
    return wm_SHUTDOWN_KeyProcess(&key, &ctx, &event);
  }
  FrontEndDB ctx{};
};

// The objects of the backup, the card and a backup task served by a thread
// until told to stop; the settings of FrontEndDBase.
class ShutdownStore : public ::testing::Test {
 protected:
  void Make()
  {
    MakeBackupObjects();
    if (HasFatalFailure()) return;
    std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);
    ASSERT_EQ(QMX_SUCCESS, fd_InitConstantMemory(&FrontEndDBase));
    FormatPages();
    ASSERT_EQ(QMX_SUCCESS, cfa_Init());
  }
  void StartBackupTask()
  {
    task_ = std::thread([this] {
      BackupCyclic cyclic = {0, 0, 0};
      int32_t leave = 0;
      while (!stop_ && leave == 0) bk_TaskPass(&cyclic, 5, &leave);
      if (leave) bk_FinalBackup(&cyclic);
    });
  }
  void StopBackupTask()
  {
    stop_ = true;
    if (task_.joinable()) task_.join();
  }
  static void AddRoutePoint(int32_t x)
  {
    RTMShapePoint *p = nullptr;
    ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Route(), x, 5000000, nullptr, nullptr, nullptr, nullptr, "WP", &p));
  }

  TestTree tree_;
  std::thread task_;
  std::atomic<bool> stop_{false};
};

}  // namespace

TEST_F(ShutdownKeys, AHeldPowerKeyOpensTheCountdownAndAnyOtherKeyCancelsIt)
{
  EXPECT_EQ(FE_NOT_MINE, Key(KI_PWR, 1, 50)) << "a short press does nothing";
  EXPECT_EQ(0, ShutDownDescr.open);
  EXPECT_EQ(QMX_SUCCESS, Key(KI_PWR, 1, 103));
  EXPECT_EQ(1, ShutDownDescr.open);
  EXPECT_EQ(1, ShutDownDescr.countdown);
  EXPECT_GT(Count(0, 0, W, H, 0xFFFF), 0) << "the countdown window is on the display";
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  Save(std::string(PLOTTER_TEST_PICTURES) + "/shutdown.png");
  qmx_TestClockAdvance(50);
  EXPECT_EQ(QMX_SUCCESS, Key(KI_PWR, 1, 153)) << "the repeated press before the step";
  EXPECT_EQ(1, ShutDownDescr.countdown);
  struct Case {
    int32_t index, state;
  } cancels[] = {{KI_ENTER, 1}, {KI_PWR, 2}};
  for (const Case &c : cancels) {
    SCOPED_TRACE(c.index);
    ASSERT_EQ(QMX_SUCCESS, Key(KI_PWR, 1, 103));
    ASSERT_EQ(1, ShutDownDescr.open);
    EXPECT_EQ(QMX_SUCCESS, Key(c.index, c.state, 0));
    EXPECT_EQ(0, ShutDownDescr.open);
  }
  EXPECT_EQ(FE_NOT_MINE, Key(KI_ENTER, 1, 0)) << "closed: other keys pass on";
}

// The press opens the backlight window; held, the countdown takes its
// place instead of standing over it.
TEST_F(ShutdownKeys, TheCountdownClosesTheBacklightWindowThePressOpened)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  // Closing the backlight window stores the settings through the backup
  // task's queue.
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 10));
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(RTM_MGT, "RTM_MGT"));
  ctx.constDB = fe_GetConstDB();
  ASSERT_EQ(QMX_SUCCESS, fe_CreateBacklightWindows());
  ctx.keys.slot[KI_PWR].state = 1;
  const FeKeyEvent press = {KI_PWR, 1, static_cast<int32_t>(Qmx_Retrieve_Clock()), 1};
  int32_t event = 0;
  ASSERT_EQ(QMX_SUCCESS, wm_LCDSET_KeyProcess(&press, 0, &ctx, &event));
  ASSERT_EQ(1, wm_LCDSET_IsOpen());
  EXPECT_EQ(QMX_SUCCESS, Key(KI_PWR, 1, 103));
  EXPECT_EQ(1, ShutDownDescr.open);
  EXPECT_EQ(0, wm_LCDSET_IsOpen());
  EXPECT_EQ(QMX_SUCCESS, Key(KI_PWR, 2, 0));
  ipc_EndRun();
}

TEST_F(ShutdownStore, RouteTracksAndMarksGoToTheCardAndEmptyItemsDoNot)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  StartBackupTask();
  ASSERT_EQ(QMX_SUCCESS, wm_SHUTDOWN_Backup_RUT_TRK_MRK(&FrontEndDBase));
  EXPECT_FALSE(tree_.exists(std::string(kRoutes) + "/RUTBCK01.rut"));
  EXPECT_FALSE(tree_.exists(std::string(kTracks) + "/TRKBCK01.trk"));
  EXPECT_FALSE(tree_.exists(std::string(kMarkers) + "/MRKBCK01.mrk"));

  AddRoutePoint(1000);
  AddRoutePoint(2000);
  RTMShapePoint *m = nullptr;
  ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Markers(), 10, 20, nullptr, nullptr, nullptr, nullptr, "MK", &m));
  ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_StartTracking(Track(), 7000, 7000, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr));
  ASSERT_EQ(QMX_SUCCESS, rtm_TRAK_AppendPoint(Track(), 7100, 7000, nullptr, nullptr, nullptr, nullptr, nullptr));
  Extra()->points[0].time = 1797242400;  // the fix times of the two points
  Extra()->points[1].time = 1797242460;
  Extra()->pointCount = 2;
  ASSERT_EQ(QMX_SUCCESS, wm_SHUTDOWN_Backup_RUT_TRK_MRK(&FrontEndDBase));
  StopBackupTask();
  const std::string route = tree_.read(std::string(kRoutes) + "/RUTBCK01.rut");
  const std::string track = tree_.read(std::string(kTracks) + "/TRKBCK01.trk");
  EXPECT_GT(route.size(), 60u);
  EXPECT_GT(track.size(), 60u);
  EXPECT_TRUE(tree_.exists(std::string(kMarkers) + "/MRKBCK01.mrk"));
  // The card holds what is in memory: the files recall into the pages.
  FormatPages();
  ASSERT_EQ(QMX_SUCCESS, bkm_Recall(1, kRoutes, "RUTBCK01.rut"));
  ASSERT_EQ(QMX_SUCCESS, bkm_Recall(4, kTracks, "TRKBCK01.trk"));
  int16_t routePoints = 0, trackPoints = 0;
  rtm_GetCountOfLine(Route(), &routePoints);
  rtm_GetCountOfLine(Track(), &trackPoints);
  EXPECT_EQ(2, routePoints);
  EXPECT_EQ(2, trackPoints);
}

// The display shutdown ends with a stop request that the drawing task reads
// as one: a whole queue message, its command in the payload.
TEST_F(ShutdownKeys, TheDisplayShutdownStopsTheDrawingTask)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  qmx_TestClockDisable();
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", sizeof(DrwData), 5));
  FrontEndDB local{};
  ShutDownDescr.interval = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_ShutdownDisplay(&local));
  DrwMessage m;
  std::memset(&m, 0, sizeof m);
  ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_DRAWCH, &m, 0));
  EXPECT_EQ(DRCH_CMD_STOP, m.data.command);
  EXPECT_EQ(0, ShutDownDescr.open);
}

// The switch runs in a child process, which it ends; the parent reads what
// it left behind: the stub's mark, the exit status and the flash blocks.
TEST_F(ShutdownStore, TheProgramSwitchDropsAOnePointRouteAwaitsTheFinalBackupAndRunsTheOtherProgram)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  const std::string mark = tree_.root() + "/var/log/rdv-started";
  tree_.write("/mnt/NAND/RDV_start", "#!/bin/sh\necho started > '" + mark + "'\n");
  chmod((tree_.root() + "/mnt/NAND/RDV_start").c_str(), 0755);
  AddRoutePoint(1000);
  ASSERT_EQ(QMX_SUCCESS, fe_FlashBackup(FE_BKP_ROUTE));
  {
    BackupCyclic cyclic = {0, 0, 0};
    int32_t leave = 0;
    ASSERT_EQ(QMX_SUCCESS, bk_TaskPass(&cyclic, 0, &leave));
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    StartBackupTask();
    task_.detach();  // the process leaves through the switch; nothing joins it
    fe_ExitQNB(&FrontEndDBase);
    _exit(3);  // it came back
  }
  int status = 0;
  ASSERT_EQ(pid, waitpid(pid, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_TRUE(tree_.exists("/var/log/rdv-started")) << "the other program was started";
  // The final backup holds the route without its lone point.
  FormatPages();
  AddRoutePoint(5000);
  ASSERT_EQ(QMX_SUCCESS, bkm_FlashRestore(31));
  int16_t points = -1;
  rtm_GetCountOfLine(Route(), &points);
  EXPECT_EQ(0, points);
}
