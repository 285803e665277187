// The demo tour on a front end started by the loader: a card with a chart
// of several maps off Genoa, ZOOM+ on the warning window starts the tour,
// which goes from map to map zooming in; a key ends it and the warning
// window comes back. The pictures go to the test pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/tests/fe_png.h"
#include "frontend/task/tests/fe_running.h"
#include "frontend/task/tests/fe_running_card.h"
#include "shell/controller/tests/fe_running_start.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

using namespace fe_running;

// The day palette's land colour.
constexpr uint16_t kLand = 0xF784;

void Save(const std::vector<uint16_t> &px, const char *name)
{
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  fe_test_SavePng(px.data(), W, H, std::string(PLOTTER_TEST_PICTURES "/") + name);
}

// Five maps, each smaller than the one before, around the harbour of
// Genoa (Mercator metres), each with a stretch of coast so that the tour
// shows land and sea.
void WriteCard(const std::string &root)
{
  ASSERT_TRUE(WriteCoastChart(root, "LIGURIA.kt2", 993000, 5500000, {400000, 200000, 100000, 50000, 25000},
                              "Ligurian Sea", "Genoa"));
}

// The tree's simulator sends navigation data every second (steady data,
// the fix among them): the tour steps all the same, and a step waits until
// the chart of the one before has been on the screen for a moment.
TEST(RunningFrontEnd, DemoTourFromTheWarningAndBack)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = startup_NewTree("fe-demo");
  ASSERT_FALSE(root.empty());
  WriteCard(root);
  FrontEndDB *fe = StartToTheWarning(root);
  ASSERT_NE(nullptr, fe);
  ASSERT_TRUE(WaitFor([&] { return fe->fixState == 4; }, 4000)) << "the simulator's fix";

  Key(KC_ZOOM_IN);
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_DEMO; }, 1000)) << "the tour starts";
  // The chart is shown between the steps: the screen holds the card's land
  // (not only the banner over an empty chart window).
  std::vector<uint16_t> px;
  const auto land = [&] {
    px = Screen(root);
    return std::count(px.begin(), px.end(), kLand) > 10000;
  };
  // The chart came on the screen after the last look that did not find it
  // (a look takes a while in a checked build, so the moment the land is
  // found can lag the front end's own moment by more than the margin).
  uint32_t notYetShown = Qmx_Retrieve_Clock();
  const auto landSince = [&] {
    const uint32_t look = Qmx_Retrieve_Clock();
    if (land()) return true;
    notYetShown = look;
    return false;
  };
  ASSERT_TRUE(WaitFor(landSince, 4000)) << "the chart under the banner";
  Save(px, "demo-1.png");
  const double first = Peek(fe->nav.range);
  ASSERT_TRUE(WaitFor([&] { return Peek(fe->nav.range) < first; }, 4000)) << "the tour zooms in";
  // Not before the chart of the step before had been seen (1.5 s).
  EXPECT_GE(Qmx_Retrieve_Clock() - notYetShown, 140u);
  ASSERT_TRUE(WaitFor(land, 4000)) << "the next step's chart";
  Save(px, "demo-2.png");
  EXPECT_EQ(FE_ST_DEMO, Peek(fe->status));
  // At the end of the zoom the tour goes on to the next place, wide again:
  // 1.5 s after the chart was shown, at the front end's next pass (the
  // engine's answers come a few times a second).
  ASSERT_TRUE(WaitFor([&] { return fe->nav.range >= first; }, 3000)) << "the next place";

  // The card pulled ends the tour; put back, ZOOM+ starts a tour that
  // shows the card's chart again.
  const std::string card = root + "/dev/hda";
  std::filesystem::remove(card);
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_ENTRY && fe->navWinId == 31; }, 3000))
      << "the card pulled ends the tour";
  std::ofstream(card).close();
  Qmx_Sleep(100);
  Key(KC_ZOOM_IN);
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_DEMO; }, 3000)) << "the tour with the card back";
  ASSERT_TRUE(WaitFor(land, 6000)) << "the card's chart shown again";
  Save(px, "demo-card-back.png");

  Key(KC_CLR);
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_ENTRY && fe->navWinId == 31; }, 2000)) << "a key ends the tour";
  Qmx_Sleep(200);
  Save(Screen(root), "demo-end.png");

  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}

}  // namespace
