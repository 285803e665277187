// The data windows in the running front-end task: the loader on a fresh
// host tree in simulation, the navigation engine fed by the NMEA
// simulator, on the test clock moved on quickly; the page key opens the
// navigation set, whose speed follows the engine's fix in every speed unit.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "backend/engine/tests/be_engine_world.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/settings/fe_main.h"
#include "kernel/kernel.h"
#include "shell/startup/sh_task_loader.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/datawindows/mm_datawin_internal.h"

namespace {

bool WaitFor(const std::function<bool()> &done, int seconds = 20)
{
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

void Key(uint8_t code)
{
  FeKbdMsg m = {1, code, 0, {0, 0}};
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_KBD, &m));
}

}  // namespace

TEST(DataWinTask, TheNavigationSetFollowsTheSimulatorInEverySpeedUnit)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  std::string root = startup_NewTree("plotter-dw");
  ASSERT_FALSE(root.empty());
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  FastClock clock;
  ASSERT_EQ(nullptr, Task_Loader(nullptr));
  FrontEndDB *fe = fe_GetFrontendDB();

  // ENTER until the chart in navigation status (a first key closes any
  // message on screen).
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_ENTRY; }));
  for (int i = 0; i < 6 && fe->status != FE_ST_NAVIGATION; ++i) {
    WaitFor([] { return AlarmDescr.shown == FE_ALARM_NONE; });
    Key(16);
    WaitFor([&] { return fe->status == FE_ST_NAVIGATION; }, 3);
  }
  ASSERT_EQ(FE_ST_NAVIGATION, fe->status);
  Key(14);  // PAGE
  ASSERT_TRUE(WaitFor([&] { return fe->navWinId == 21 && VmgSogWD.open; })) << "page " << fe->navWinId;
  EXPECT_TRUE(WindcorsWD.open) << "no route: the generic form";

  struct Case {
    uint32_t unit;
    int32_t label;
    double factor;
  } cases[] = {{1, 19, 1.0}, {2, 21, 1.1511900425}, {3, 20, 1.8522700032}};
  for (const Case &c : cases) {
    fe_PCONST_SetSpeedUnit(fe->constDB, c.unit);
    // The field against the engine's speed of the same pass, converted.
    EXPECT_TRUE(WaitFor([&] {
      const double sog = fe->nav.last[BE_KIND_FIX].fix.sog;
      const double shown = std::atof(VmgSogWD.fieldO[0].text);
      return VmgSogWD.textO[0].id == c.label && !VmgSogWD.fieldO[0].badValue && sog > 1.0 &&
             std::fabs(shown - sog * c.factor) < 0.06;
    })) << "unit "
        << c.unit << ": " << VmgSogWD.fieldO[0].text << " label " << VmgSogWD.textO[0].id;
  }
  EXPECT_TRUE(WaitFor([&] { return WindcorsWD.fieldO[0].text[0] != '\0' && !WindcorsWD.fieldO[0].badValue; }));

  unsetenv("PLOTTER_ROOT");
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}
