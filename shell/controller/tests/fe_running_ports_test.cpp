// The ports of a card on a front end started by the loader: the go-to-port
// dialog driven by keys from the menu bar (typing on its keyboard, paging
// its list, ENTER on a port starting the goto), and the demo tour over the
// ports, which opens each port's services grid until a key ends it. The
// card holds the written coast chart off Genoa and its port database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>
#include <vector>

#include "frontend/alarms/fe_alarm_table.h"
#include "shell/controller/fe_demo.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/tests/fe_png.h"
#include "frontend/task/tests/fe_running.h"
#include "shell/controller/tests/fe_running_start.h"
#include "shell/ui/fe_fixbar.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/menubar/mm_menubar.h"
#include "portguide/gotoport/pg_gotoport.h"
#include "portguide/gotoport/pg_window.h"
#include "portguide/gotoport/tests/pg_port_card.h"
#include "portguide/grid/pg_services_grid.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/routes/rt_route.h"

namespace {

using namespace fe_running;

void Save(const std::vector<uint16_t> &px, const char *name)
{
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  fe_test_SavePng(px.data(), W, H, std::string(PLOTTER_TEST_PICTURES "/") + name);
}

// The card's port names sorted as the port index sorts them.
std::vector<std::string> SortedNames()
{
  std::vector<std::string> names(pgports::kNames.begin(), pgports::kNames.end());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Text(const char *chars)
{
  std::string t;
  Sample([&] {
    t = chars;
    return true;
  });
  return t;
}

std::string Row(int32_t r) { return Text(PgGoto.page.name[r]); }

int32_t MenuItem()
{
  int32_t item = -1;
  Sample([&] {
    item = fe_GetMenuItem();
    return true;
  });
  return item;
}

// The bound of every wait, in ticks: a minute, reached only when a step
// has failed (a checked build is many times slower than a plain one).
constexpr int kPatience = 6000;

// A key, and the wait until the front end has taken it whole: its release
// leaves the keyboard queue only after the press was handled, so all that
// the press changes is there when this returns.
bool KeyTaken(uint8_t code)
{
  Key(code);
  return WaitFor([] { return FEQ_GetNumberOfMessages(QMX_QUEUE_KBD) == 0; }, kPatience);
}

// A key taken whole, and the wait until `done`.
template <typename F>
bool KeyUntil(uint8_t code, F done)
{
  return KeyTaken(code) && WaitFor(done, kPatience);
}

// Walks the keyboard's highlight to `c` with LEFT and RIGHT and types it.
// Each key is taken whole before the next look: a typed character enables
// the keys anew and puts the highlight on the first, after the text grew.
bool TypeKey(char c)
{
  for (int step = 0; step < 45; ++step) {
    int32_t at = -1, now = -1;
    Sample([&] {
      now = PgGoto.highlight;
      for (int32_t e = 0; e < PgGoto.enabledCount; ++e)
        if (PgGoto.enabled[e] == c) at = e;
      return true;
    });
    if (at < 0) return false;
    if (now == at) {
      const size_t typed = Text(PgGoto.text).size();
      return KeyTaken(KC_ENTER) && Text(PgGoto.text).size() == typed + 1;
    }
    if (!KeyTaken(now < at ? KC_RIGHT : KC_LEFT) || Peek(PgGoto.highlight) == now) return false;
  }
  return false;
}

// GOTO opens the menu bar; LEFT moves to the "Port" item, which shows the
// dialog; DOWN gives the focus to its keyboard.
void OpenGotoPortKeyboard()
{
  ASSERT_TRUE(KeyUntil(KC_GOTO, [] { return mm_IsMenuBarOpen() == 1; }));
  for (int i = 0; i < MM_MENU_ITEMS && MenuItem() != MM_ITEM_PORT; ++i) {
    const int32_t item = MenuItem();
    ASSERT_TRUE(KeyUntil(KC_LEFT, [&] { return fe_GetMenuItem() != item; })) << "the bar stays on " << item;
  }
  ASSERT_TRUE(WaitFor([] { return PgGoto.open == 1; }, kPatience)) << "the dialog on item " << MenuItem();
  ASSERT_TRUE(KeyUntil(KC_DOWN, [] { return PgGoto.keyboardActive == 1; }));
}

TEST(RunningFrontEnd, GotoPortByKeysFromTheMenuBar)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = startup_NewTree("fe-goto-port");
  ASSERT_FALSE(root.empty());
  ASSERT_TRUE(pgports::WritePortCard(root));
  FrontEndDB *fe = StartToTheWarning(root);
  ASSERT_NE(nullptr, fe);
  // ENTER on the warning, PAGE on the satellites page: the chart, in the
  // navigation status once the simulator's fix came, else in plan.
  ASSERT_TRUE(KeyUntil(KC_ENTER, [&] { return fe->status == FE_ST_NAVIGATION || fe->status == FE_ST_STARTUP; }))
      << Peek(fe->status);
  if (Peek(fe->status) == FE_ST_STARTUP) {
    ASSERT_TRUE(KeyUntil(KC_PAGE, [&] { return fe->status == FE_ST_PLAN || fe->status == FE_ST_NAVIGATION; }))
        << Peek(fe->status);
  }
  ASSERT_EQ(2, Peek(fe->portDbPresent)) << "the card's ports";

  ASSERT_NO_FATAL_FAILURE(OpenGotoPortKeyboard());
  Qmx_Sleep(100);
  Save(Screen(root), "goto-port-running.png");

  // DOWN along the keyboard's lower row reaches the list, row 0 selected;
  // ZOOM+ and ZOOM- page through all 30 ports, wrapping at both ends.
  for (int i = 0; i < 40 && Peek(PgGoto.keyboardActive) == 1; ++i) {
    const int32_t now = Peek(PgGoto.highlight);
    ASSERT_TRUE(KeyUntil(KC_DOWN, [&] { return PgGoto.keyboardActive == 0 || PgGoto.highlight != now; }));
  }
  ASSERT_EQ(0, Peek(PgGoto.keyboardActive));
  ASSERT_TRUE(WaitFor([] { return PgGoto.selected == 0; }, kPatience));
  const std::vector<std::string> sorted = SortedNames();
  struct Step {
    uint8_t key;
    int32_t rows, first;  // rows on the page and the sorted index of its first
  };
  const Step steps[] = {{KC_ZOOM_IN, 8, 8},   {KC_ZOOM_IN, 8, 16},  {KC_ZOOM_IN, 6, 24}, {KC_ZOOM_IN, 8, 0},
                        {KC_ZOOM_OUT, 6, 24}, {KC_ZOOM_OUT, 8, 16}, {KC_ZOOM_OUT, 8, 8}, {KC_ZOOM_OUT, 8, 0}};
  for (const Step &s : steps) {
    const std::string before = Row(0);
    ASSERT_TRUE(KeyUntil(s.key, [&] { return std::string(PgGoto.page.name[0]) != before; })) << "page from " << before;
    EXPECT_EQ(s.rows, Peek(PgGoto.page.rows)) << sorted[static_cast<size_t>(s.first)];
    EXPECT_EQ(0, strcasecmp(sorted[static_cast<size_t>(s.first)].c_str(), Row(0).c_str()))
        << sorted[static_cast<size_t>(s.first)] << " / " << Row(0);
  }
  ASSERT_EQ(1, Peek(PgGoto.firstPage));
  // UP from the first row of the first page: the keyboard again; typing
  // "PORT" leaves the seven ports whose names begin so and enables the
  // characters that continue them.
  ASSERT_TRUE(KeyUntil(KC_UP, [] { return PgGoto.keyboardActive == 1; }));
  for (char c : std::string("PORT"))
    ASSERT_TRUE(TypeKey(c)) << "typing " << c << " after \"" << Text(PgGoto.text) << "\"";
  EXPECT_EQ("PORT", Text(PgGoto.text));
  EXPECT_EQ(7, Peek(PgGoto.foundCount));
  std::string enabled;
  Sample([&] {
    enabled.assign(PgGoto.enabled, static_cast<size_t>(PgGoto.enabledCount));
    return true;
  });
  EXPECT_EQ("IO- ", enabled);
  Qmx_Sleep(100);
  Save(Screen(root), "goto-port-running-typed.png");

  // Into the list, down to Portofino, and ENTER: the goto starts, the menus
  // close and the route's target is the port.
  for (int i = 0; i < 10 && Peek(PgGoto.keyboardActive) == 1; ++i) {
    const int32_t now = Peek(PgGoto.highlight);
    ASSERT_TRUE(KeyUntil(KC_DOWN, [&] { return PgGoto.keyboardActive == 0 || PgGoto.highlight != now; }));
  }
  ASSERT_TRUE(WaitFor([] { return PgGoto.keyboardActive == 0 && PgGoto.selected == 0; }, kPatience));
  for (int i = 0; i < 7 && Row(Peek(PgGoto.selected)) != "Portofino"; ++i) {
    const int32_t now = Peek(PgGoto.selected);
    ASSERT_TRUE(KeyUntil(KC_DOWN, [&] { return PgGoto.selected != now; }));
  }
  ASSERT_EQ("Portofino", Row(Peek(PgGoto.selected)));
  const auto [px, py] = pgports::PortPosition(2);
  ASSERT_STREQ("PORTOFINO", pgports::kNames[2]);
  ASSERT_TRUE(
      KeyUntil(KC_ENTER, [&] { return fe->status == FE_ST_PLAN && mm_IsMenuBarOpen() == 0 && PgGoto.open == 0; }))
      << "status " << Peek(fe->status);
  ASSERT_TRUE(WaitFor([] { return rt_PointCount() > 0; }, kPatience)) << "a goto route";
  MeterPos target{};
  Sample([&] {
    target = rt_Point(rt_PointCount() - 1)->position;
    return true;
  });
  EXPECT_EQ(px, target.x);
  EXPECT_EQ(py, target.y);
  EXPECT_TRUE(WaitFor([&] { return fe->cursor.x == px && fe->cursor.y == py; }, kPatience)) << "the cursor on the port";
  Qmx_Sleep(300);
  Save(Screen(root), "goto-port-running-started.png");

  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}

// The fix lost while the go-to-port dialog is up: the bar opens and the
// dialog's window, as tall as the chart, comes back on top of it with the
// focus and the typed text where they were.
TEST(RunningFrontEnd, TheGotoPortDialogStaysOverTheFixBar)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = startup_NewTree("fe-goto-port-nofix");
  ASSERT_FALSE(root.empty());
  ASSERT_TRUE(pgports::WritePortCard(root));
  FrontEndDB *fe = StartToTheWarning(root);
  ASSERT_NE(nullptr, fe);
  ASSERT_TRUE(KeyUntil(KC_ENTER, [&] { return fe->status == FE_ST_NAVIGATION || fe->status == FE_ST_STARTUP; }))
      << Peek(fe->status);
  if (Peek(fe->status) == FE_ST_STARTUP) {
    ASSERT_TRUE(KeyUntil(KC_PAGE, [&] { return fe->status == FE_ST_PLAN || fe->status == FE_ST_NAVIGATION; }))
        << Peek(fe->status);
  }
  ASSERT_TRUE(WaitFor([&] { return fe->fixState == 4 && fe->fixBarShown == 0; }, kPatience)) << "the simulator's fix";
  ASSERT_NO_FATAL_FAILURE(OpenGotoPortKeyboard());
  ASSERT_TRUE(TypeKey('P'));

  // The engine reports the fix lost.
  AlarmMsg alarm = {};
  alarm.code = 0x2001;
  ASSERT_EQ(Send_Alarm(alarm, 1), QMX_SUCCESS);
  ASSERT_TRUE(WaitFor([&] { return fe->fixBarShown == 1 && fe->fixState == 6; }, kPatience));
  int32_t under = -1, over = -1;
  ASSERT_TRUE(WaitFor(
      [&] {
        // The shown list read as it stands (bounded: the task may be
        // relinking it).
        int32_t at = 0;
        under = over = -1;
        for (WidgetHandle *h = scrfull.shown; h != nullptr && at < 256; h = h->next, ++at) {
          if (h == &FixStatusBarWD.handle) under = at;
          if (h == &PgGotoWindow.win.handle) over = at;
        }
        return under >= 0 && over >= 0;
      },
      kPatience));
  EXPECT_GT(over, under) << "the dialog under the bar";
  EXPECT_EQ(1, Peek(PgGoto.open));
  EXPECT_EQ(1, Peek(PgGoto.keyboardActive));
  EXPECT_EQ("P", Text(PgGoto.text));
  Qmx_Sleep(100);
  Save(Screen(root), "goto-port-no-fix.png");

  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}

TEST(RunningFrontEnd, PortTourOpensTheServicesGridsAndAKeyEndsIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = startup_NewTree("fe-port-tour");
  ASSERT_FALSE(root.empty());
  ASSERT_TRUE(pgports::WritePortCard(root));
  FrontEndDB *fe = StartToTheWarning(root);
  ASSERT_NE(nullptr, fe);

  ASSERT_TRUE(KeyUntil(KC_ZOOM_IN, [&] { return fe->status == FE_ST_DEMO; })) << "the tour starts";
  ASSERT_TRUE(WaitFor([] { return OpenPortServFlag == 1 && PgGrid.gridShown == 1; }, kPatience)) << "a port's grid";
  EXPECT_GT(Peek(PgGrid.count), 0);
  Qmx_Sleep(100);
  Save(Screen(root), "demo-port-grid-running.png");

  ASSERT_TRUE(KeyUntil(KC_CLR, [&] { return fe->status == FE_ST_ENTRY && fe->navWinId == 31; }))
      << "a key ends the tour";
  EXPECT_TRUE(WaitFor([] { return OpenPortServFlag == 0 && PgGrid.gridShown == 0; }, kPatience)) << "the grid closed";
  Qmx_Sleep(200);
  Save(Screen(root), "demo-port-end-running.png");

  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}

}  // namespace
