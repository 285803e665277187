// A front end started by the loader with the NMEA simulator: the first fix
// puts the ship on the chart in the navigation status; a lost fix (the
// engine's no-fix alarm) turns it into the plan status with "NO GPS FIX"
// on the screen. The pictures go to the test pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/chartscreen/fe_ship.h"
#include "frontend/task/tests/fe_png.h"
#include "frontend/task/tests/fe_running.h"
#include "kernel/kernel.h"
#include "shell/startup/sh_task_loader.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

using namespace fe_running;

void Save(const std::vector<uint16_t> &px, const char *name)
{
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  fe_test_SavePng(px.data(), W, H, std::string(PLOTTER_TEST_PICTURES "/") + name);
}

TEST(RunningFrontEnd, ShipOnTheChartThenNoGpsFix)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = startup_NewTree("fe-fix");
  ASSERT_FALSE(root.empty());
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  ASSERT_EQ(Smartcpy_Init(), QMX_SUCCESS);
  ASSERT_EQ(nullptr, Task_Loader(nullptr));
  FrontEndDB *fe = fe_GetFrontendDB();
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_ENTRY; }, 3000)) << fe->status;
  ASSERT_TRUE(WaitFor([&] { return fe->fixLost == 0; }, 8000)) << "the simulator's first fix";
  ASSERT_TRUE(WaitFor([] { return AlarmDescr.pending == 0 && AlarmDescr.shown == FE_ALARM_NONE; }, 3000));

  // ENTER leaves the warning: the chart with the ship in the navigation status.
  FeKbdMsg enter = {1, KC_ENTER, 0, {0, 0}};
  ASSERT_EQ(Frontend_Queues_Send(QMX_QUEUE_KBD, &enter), QMX_SUCCESS);
  enter.code = KC_ENTER + 128;
  ASSERT_EQ(Frontend_Queues_Send(QMX_QUEUE_KBD, &enter), QMX_SUCCESS);
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_NAVIGATION && fe_GetShipWord() == 2; }, 3000)) << fe->status;
  Qmx_Sleep(50);
  Save(Screen(root), "ship.png");

  // The engine reports the fix lost.
  AlarmMsg alarm = {};
  alarm.code = 0x2001;
  ASSERT_EQ(Send_Alarm(alarm, 1), QMX_SUCCESS);
  ASSERT_TRUE(WaitFor([] { return AlarmDescr.shown == FE_ALARM_NO_FIX; }, 1000));
  Qmx_Sleep(30);
  const std::vector<uint16_t> px = Screen(root);
  Save(px, "nofix.png");
  EXPECT_EQ(6, Peek(fe->fixState));
  EXPECT_EQ(1, Peek(fe->fixLost));
  EXPECT_EQ(FE_ST_PLAN, Peek(fe->status)) << "no fix: the plan status";
  EXPECT_EQ(1, fe_GetShipWord()) << "the ship is taken off the chart";
  // The message window against the top of the screen: paper and ink.
  int32_t paper = 0, ink = 0;
  for (int32_t y = 0; y < 48; ++y)
    for (int32_t x = 112; x < 112 + 256; ++x) {
      paper += px[y * W + x] == 0xFFFF;
      ink += px[y * W + x] == 0x0000;
    }
  EXPECT_GT(paper, 256 * 48 / 2);
  EXPECT_GT(ink, 200);

  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}

}  // namespace
