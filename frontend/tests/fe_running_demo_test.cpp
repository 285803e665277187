// The demo tour on a front end started by the loader: a card with a chart
// of several maps off Genoa, ZOOM+ on the warning window starts the tour,
// which goes from map to map zooming in; a key ends it and the warning
// window comes back. The pictures go to the test pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/tests/chart_writer_content.h"
#include "frontend/fe_alarm_table.h"
#include "frontend/fe_context.h"
#include "frontend/fe_keys.h"
#include "frontend/fe_status.h"
#include "frontend/tests/fe_png.h"
#include "frontend/tests/fe_running.h"
#include "kernel/kernel.h"
#include "kernel/tests/startup_host_tree.h"
#include "kernel/tests/startup_ipc_namespace.h"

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
  using chartwriter::Pt;
  const std::string dir = root + "/mnt/CF/OSTRANDI/CHARTS";
  std::filesystem::create_directories(dir);
  chartwriter::ContentChart c;
  c.info.nameTextId = 10;
  c.info.secondTitleTextId = 11;
  c.languages.push_back({"EN", 0, {{{10, "Ligurian Sea"}, {11, "Genoa"}}}});
  const int32_t x = 993000, y = 5500000;
  for (int32_t half : {400000, 200000, 100000, 50000, 25000}) {
    c.maps.push_back({{x - half, y - half, x + half, y + half, 4, 4}, {}});
    chartwriter::Feature area;
    area.type = 24;
    area.cls = 74;
    area.zoom = 0x0F;
    area.outline.push_back({static_cast<uint32_t>(c.segments.size()), true, false});
    c.segments.push_back({{0, 65535}, {0, 36000}, {20000, 40000}, {32768, 33000}, {45000, 41000},
                          {65535, 30000}, {65535, 65535}, {0, 65535}});
    chartwriter::LayerItem land;
    land.layer.code = 62;
    land.layer.features.push_back(area);
    c.maps.back().layers = {land};
  }
  ASSERT_TRUE(chartwriter::WriteFile(dir + "/LIGURIA.kt2", chartwriter::BuildContentChart(c)));
}

void Key(uint8_t code)
{
  FeKbdMsg key = {1, code, 0, {0, 0}};
  ASSERT_EQ(Frontend_Queues_Send(QMX_QUEUE_KBD, &key), QMX_SUCCESS);
  key.code = static_cast<uint8_t>(code | KC_RELEASED);
  ASSERT_EQ(Frontend_Queues_Send(QMX_QUEUE_KBD, &key), QMX_SUCCESS);
}

TEST(RunningFrontEnd, DemoTourFromTheWarningAndBack)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = startup_NewTree("fe-demo");
  ASSERT_FALSE(root.empty());
  WriteCard(root);
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  ASSERT_EQ(Smartcpy_Init(), QMX_SUCCESS);
  ASSERT_EQ(nullptr, Task_Loader(nullptr));
  FrontEndDB *fe = fe_GetFrontendDB();
  // The warning window (page 31) after the welcome screen.
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_ENTRY && fe->navWinId == 31; }, 6000)) << fe->status;
  // No message on screen that the key would only close.
  ASSERT_TRUE(WaitFor([] { return AlarmDescr.pending == 0 && AlarmDescr.shown == FE_ALARM_NONE; }, 8000));
  Qmx_Sleep(200);

  Key(KC_ZOOM_IN);
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_DEMO; }, 1000)) << "the tour starts";
  // The chart is shown between the steps: the screen holds the card's land
  // (not only the banner over an empty chart window).
  std::vector<uint16_t> px;
  const auto land = [&] {
    px = Screen(root);
    return std::count(px.begin(), px.end(), kLand) > 10000;
  };
  ASSERT_TRUE(WaitFor(land, 4000)) << "the chart under the banner";
  Save(px, "demo-1.png");
  const double first = fe->nav.range;
  ASSERT_TRUE(WaitFor([&] { return fe->nav.range < first && land(); }, 4000)) << "the tour zooms in";
  Save(px, "demo-2.png");
  EXPECT_EQ(FE_ST_DEMO, fe->status);
  // At the end of the zoom the tour goes on to the next place, wide again.
  ASSERT_TRUE(WaitFor([&] { return fe->nav.range >= first; }, 1500)) << "the next place";

  Key(KC_CLR);
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_ENTRY && fe->navWinId == 31; }, 2000))
      << "a key ends the tour";
  Qmx_Sleep(200);
  Save(Screen(root), "demo-end.png");

  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}

}  // namespace
