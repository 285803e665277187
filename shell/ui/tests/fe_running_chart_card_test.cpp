// The chart screen of a front end started by the loader, with the real
// drawing task, on a card of written charts and without a fix: ENTER on the
// warning and PAGE on the satellites page give the plan status with the
// cursor at the settings' start position, the picture is drawn to its end and shown, and the zoom keys go
// down into the card's own maps, which show the card's land, on to the zoom
// limit with its alarm and the map outlines, and back out. The pictures go
// to the test pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/slots/cdt_context.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/alarms/fe_message_window.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/tests/fe_png.h"
#include "frontend/task/tests/fe_running.h"
#include "frontend/task/tests/fe_running_card.h"
#include "shell/controller/tests/fe_running_start.h"
#include "gui/toolkit/wtk_core.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

using namespace fe_running;

void Save(const std::vector<uint16_t> &px, const char *name)
{
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  fe_test_SavePng(px.data(), W, H, std::string(PLOTTER_TEST_PICTURES "/") + name);
}

// The picture of the present view drawn to its end and shown after `shows`.
bool Shown(uint32_t shows)
{
  return WaitFor([&] { return REDRAW_IsLandDrawn() == 1 && !REDRAW_IsPending() && fe_GetLayoutRefreshCount() > shows; },
                 3000);
}

// The count of pictures shown, sampled from the running front end.
uint32_t Refreshes()
{
  uint32_t n = 0;
  Sample([&] {
    n = fe_GetLayoutRefreshCount();
    return true;
  });
  return n;
}

// The day palette's land colour.
constexpr uint16_t kLand = 0xF784;
// The colour of the map outlines.
constexpr uint16_t kOutline = 0x8010;

// Land pixels above and below the cursor's row (the middle of the chart
// area): the card's coast comes down to the start position, so its
// land lies above the cursor only.
struct LandSides {
  long above = 0, below = 0;
};

LandSides CountLand(const std::vector<uint16_t> &px)
{
  LandSides n;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      if (px[static_cast<size_t>(y * W + x)] == kLand) {
        if (y < H / 2 - 4)
          ++n.above;
        else if (y > H / 2 + 4)
          ++n.below;
      }
  return n;
}

int32_t ChosenChart()
{
  MapContext *map = nullptr;
  return fe_GetMapContext(&map, 0) == QMX_SUCCESS && map ? Peek(map->header.chart) : -1;
}

// The index of the shown map in its chart.
int32_t ChosenMap()
{
  MapContext *map = nullptr;
  return fe_GetMapContext(&map, 0) == QMX_SUCCESS && map ? Peek(map->header.index) : -1;
}

// A key pressed and kept down, and its release later: the front end reads
// the key table, so a held zoom key keeps "No More Zoom Levels" up.
void KeyDown(uint8_t code)
{
  FeKbdMsg key = {1, code, 0, {0, 0}};
  ASSERT_EQ(Frontend_Queues_Send(QMX_QUEUE_KBD, &key), QMX_SUCCESS);
}

void KeyUp(uint8_t code) { KeyDown(static_cast<uint8_t>(code | KC_RELEASED)); }

bool ZoomAlarmRaised() { return fe_GetAlarmRow(2)->state != FE_ALARM_IDLE; }

bool MessageWindowOnScreen()
{
  const int32_t state = MsgWinWD.core.state;
  return state == WidgetState::DrawnOnScreen || state == WidgetState::ShownOwnGC;
}

// No alarm raised and the message window off the screen.
bool NoAlarm() { return AlarmDescr.pending == 0 && AlarmDescr.shown == FE_ALARM_NONE && !MessageWindowOnScreen(); }

// Presses `key` until a press cannot change the range, each step that does
// change it drawn, shown and released. The press at the limit raises the
// zoom alarm and has the map outlines drawn; it is left held (the alarm
// itself may already be over: its display time runs while the key is down).
bool ZoomToTheLimit(uint8_t key, FrontEndDB *fe)
{
  for (int i = 0; i < 20; ++i) {
    if (!WaitFor(NoAlarm, 6000)) return false;
    const double before = Peek(fe->nav.range);
    const uint32_t shows = Refreshes();
    KeyDown(key);
    const bool taken = WaitFor(
        [&] { return fe->nav.range != before || ZoomAlarmRaised() || (fe->outlinesDrawn == 1 && !REDRAW_IsPending()); },
        6000);
    if (!taken) return false;
    if (Peek(fe->nav.range) == before) return true;
    KeyUp(key);
    if (!Shown(shows)) return false;
  }
  return false;
}

// The screen with "No More Zoom Levels" over the finished picture at the
// limit, `key` held. The alarm goes once its display time is over even with
// the key down; when that happened before the picture was taken, the key is
// released and pressed again, as a user would.
bool ZoomAlarmPicture(uint8_t key, FrontEndDB *fe, const std::string &root, std::vector<uint16_t> *px)
{
  const auto up = [&] {
    return AlarmDescr.shown == 2 && MessageWindowOnScreen() && fe->outlinesDrawn == 1 && !REDRAW_IsPending();
  };
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (WaitFor(up, 3000)) {
      *px = Screen(root);
      if (Sample(up)) return true;
    }
    KeyUp(key);
    if (!WaitFor(NoAlarm, 6000)) return false;
    KeyDown(key);
  }
  return false;
}

// The alarm table as seen from outside: the alarm on screen and every
// raised row, for the failure messages.
std::string Alarms()
{
  std::string s;
  Sample([&] {
    s = "shown " + std::to_string(AlarmDescr.shown) + ", pending " + std::to_string(AlarmDescr.pending) + ":";
    for (const AlarmDescrRow &row : AlarmDescr.row)
      if (row.state != FE_ALARM_IDLE && row.id != 0)
        s += " " + std::to_string(row.id) + "/" + std::to_string(row.state);
    return true;
  });
  return s;
}

}  // namespace

TEST(RunningFrontEnd, ChartScreenOnACardOfWrittenCharts)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = startup_NewTree("fe-card");
  ASSERT_FALSE(root.empty());
  // No simulator: the serial inputs give no fix.
  std::filesystem::remove(root + "/mnt/CF/log/simul.flg");
  // Two charts around the settings' start position, the second one a
  // harbour plan within the first, alone on the card: the coast charts of
  // the default tree (round the start position too) are taken off.
  std::vector<std::filesystem::path> defaults;
  for (const auto &e : std::filesystem::directory_iterator(root + "/mnt/CF/OSTRANDI/CHARTS"))
    if (e.path().extension() == ".kt2") defaults.push_back(e.path());
  for (const auto &f : defaults) std::filesystem::remove(f);
  const int32_t x = 1141227, y = 5416633;
  ASSERT_TRUE(WriteCoastChart(root, "TIRRENO.kt2", x, y, {400000, 100000, 25000}, "Tyrrhenian Sea", "Coast"));
  ASSERT_TRUE(WriteCoastChart(root, "PORTO.kt2", x, y, {6000}, "Harbour", "Plan"));
  FrontEndDB *fe = StartToTheWarning(root);
  ASSERT_NE(nullptr, fe);

  // ENTER leaves the warning for the satellites page; without a fix PAGE
  // takes the cursor to the start position in the plan status.
  Key(KC_ENTER);
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_STARTUP; }, 2000)) << fe->status;
  ASSERT_TRUE(WaitFor([&] { return fe->fixState == 6; }, 3000)) << "no fix: " << fe->fixState;
  uint32_t shows = Refreshes();
  Key(KC_PAGE);
  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_PLAN; }, 2000)) << fe->status;
  ASSERT_TRUE(Shown(shows)) << "the plan picture";
  const MeterPos start = fe_PCONST_GetStartPos(fe->constDB);
  EXPECT_EQ(start.x, Peek(fe->cursor.x));
  EXPECT_EQ(start.y, Peek(fe->cursor.y));
  Qmx_Sleep(200);
  const std::vector<uint16_t> plan = Screen(root);
  Save(plan, "chart-plan.png");

  // ZOOM+ until a map of the card is chosen, each step drawn and shown.
  const double planRange = Peek(fe->nav.range);
  for (int i = 0; i < 12 && ChosenChart() <= 0; ++i) {
    const double before = Peek(fe->nav.range);
    shows = Refreshes();
    Key(KC_ZOOM_IN);
    ASSERT_TRUE(WaitFor([&] { return fe->nav.range < before; }, 2000)) << "zoom in from " << before;
    ASSERT_TRUE(Shown(shows)) << "zoomed in to " << fe->nav.range;
  }
  EXPECT_GT(ChosenChart(), 0) << "a map of the card is shown";
  Qmx_Sleep(200);
  const std::vector<uint16_t> in = Screen(root);
  Save(in, "zoom-in.png");
  EXPECT_NE(plan, in);
  // The card's land is drawn, there and on every closer view, as the zoom
  // goes down into the card's smaller maps.
  const int32_t firstMap = ChosenMap();
  for (int step = 0; step < 5; ++step) {
    const std::vector<uint16_t> px = step == 0 ? in : Screen(root);
    const LandSides land = CountLand(px);
    EXPECT_GT(land.above, 5000) << "land at " << Peek(fe->nav.range) << " NM, chart " << ChosenChart();
    EXPECT_EQ(0, land.below) << "sea at " << Peek(fe->nav.range) << " NM, chart " << ChosenChart();
    if (step == 4) {
      Save(px, "zoom-in-close.png");
      EXPECT_GT(ChosenMap(), firstMap) << "a smaller map of the card at " << Peek(fe->nav.range) << " NM";
      break;
    }
    const double before = Peek(fe->nav.range);
    shows = Refreshes();
    Key(KC_ZOOM_IN);
    ASSERT_TRUE(WaitFor([&] { return fe->nav.range < before; }, 2000)) << "zoom in from " << before;
    ASSERT_TRUE(Shown(shows)) << "zoomed in to " << fe->nav.range;
    Qmx_Sleep(200);
  }

  // ZOOM+ held on to the closest range the card offers: the press that
  // cannot go closer keeps the range and raises "No More Zoom Levels",
  // which the release of the key takes down.
  ASSERT_TRUE(ZoomToTheLimit(KC_ZOOM_IN, fe))
      << "no zoom limit down to " << Peek(fe->nav.range) << " NM; alarms " << Alarms();
  const double limitRange = Peek(fe->nav.range);
  std::vector<uint16_t> limit;
  ASSERT_TRUE(ZoomAlarmPicture(KC_ZOOM_IN, fe, root, &limit)) << "alarms " << Alarms();
  Save(limit, "zoom-limit.png");
  KeyUp(KC_ZOOM_IN);
  ASSERT_TRUE(WaitFor(NoAlarm, 6000)) << "the zoom alarm stays; alarms " << Alarms();
  EXPECT_EQ(limitRange, Peek(fe->nav.range));

  shows = Refreshes();
  const double inRange = Peek(fe->nav.range);
  Key(KC_ZOOM_OUT);
  ASSERT_TRUE(WaitFor([&] { return fe->nav.range > inRange; }, 2000));
  ASSERT_TRUE(Shown(shows));
  EXPECT_LE(Peek(fe->nav.range), planRange);
  Qmx_Sleep(200);
  Save(Screen(root), "zoom-out.png");
  EXPECT_EQ(FE_ST_PLAN, Peek(fe->status));

  // ZOOM- out beyond the charts to the widest range: the limit has the
  // outlines of the maps drawn, and they stay once the alarm is gone.
  ASSERT_TRUE(ZoomToTheLimit(KC_ZOOM_OUT, fe))
      << "no zoom limit up to " << Peek(fe->nav.range) << " NM; alarms " << Alarms();
  KeyUp(KC_ZOOM_OUT);
  ASSERT_TRUE(WaitFor([&] { return NoAlarm() && fe->outlinesDrawn == 1 && !REDRAW_IsPending(); }, 6000))
      << "alarms " << Alarms();
  const std::vector<uint16_t> outlined = Screen(root);
  Save(outlined, "outlines.png");
  EXPECT_GT(std::count(outlined.begin(), outlined.end(), kOutline), 100)
      << "outline pixels at " << Peek(fe->nav.range) << " NM";

  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}
