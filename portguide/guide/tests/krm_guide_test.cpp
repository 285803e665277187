// The guide in the front end: its opening, the menu bar and its layout,
// every way between its windows and out of it, the port list's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/tests/fe_world.h"
#include "gui/toolkit/wtk_lang.h"
#include "portguide/guide/krm_info.h"
#include "portguide/guide/tests/krm_guide_fixture.h"

namespace {

using krmcard::Guide;
using krmcard::Port;

// A main port with `secondaries` secondary ports; the main port sells fuel
// and has a telephone number.
Guide Ports(int32_t secondaries)
{
  Guide g;
  g.ports.push_back({"PORTO GRANDE", 0, 0, {{"FUEL", {"DIESEL"}}}, {{"Tel.", "+39 0565 123456"}}, {}});
  for (int32_t k = 0; k < secondaries; ++k)
    g.ports.push_back({"CALA " + std::string(1, static_cast<char>('A' + k)), 100 * (k + 1), 50, {}, {}, {}});
  return g;
}

class Guiding : public GuideTest {};

TEST_F(Guiding, OpensOnPortsWithHeaderAndMenu)
{
  Load(Ports(6));
  Open();
  EXPECT_EQ(krm_GuideIsOpen(), 1);
  EXPECT_EQ(krm_GetMenuLocation(), KRM_ITEM_PORTS);
  EXPECT_EQ(SubMenu, 1);
  EXPECT_EQ(KrmSubPorts.count, 7);
  KrmPortInfo port{};
  krm_GetPortInfo(&port);
  EXPECT_EQ(port.code, 1);
  EXPECT_STREQ(port.name, "PORTO GRANDE");
  EXPECT_EQ(ctx_->spotState, 1);
  // Header white above the dark menu bar; the list window white below.
  EXPECT_GT(Count(0, 0, 480, 20, 0xFFFF), 480 * 10);
  EXPECT_GT(Count(0, 20, 480, 20, 0x000E), 480 * 10);
  EXPECT_GT(Count(4, 40, 230, 100, 0xFFFF), 230 * 60);
  Picture("guide-ports.png");
  Move(2);
  EXPECT_EQ(ctx_->dialog.id, 32);
  Move(5);  // next page: the sixth port selected
  EXPECT_EQ(KrmSubPorts.selected, 5);
  Picture("guide-ports-page2.png");
}

TEST_F(Guiding, MenuTransitionsAndEveryWayOut)
{
  // From the menu: left from item 0 to 3, right from 3 to 0; up and down do
  // nothing on an item without content.
  Load(Ports(0));
  Open();
  Move(3);
  EXPECT_EQ(krm_GetMenuLocation(), KRM_ITEM_INFO);
  Move(4);
  EXPECT_EQ(krm_GetMenuLocation(), KRM_ITEM_PORTS);
  Move(4);
  EXPECT_EQ(krm_GetMenuLocation(), KRM_ITEM_PHOTOS);
  EXPECT_EQ(SubMenu, 0);
  Move(2);
  EXPECT_EQ(ctx_->dialog.id, 31);
  Move(4);
  EXPECT_EQ(krm_GetMenuLocation(), KRM_ITEM_PILOTS);
  Move(1);
  EXPECT_EQ(ctx_->dialog.id, 31);
  Picture("guide-left.png");
  Leave(0);  // the pilot item's message closes with the guide

  // Every dialog of this guide and both ways out: leave (close 0) and the
  // standard window or a chart change (close 1).
  struct Case {
    std::vector<int32_t> moves;  // from the menu on Ports
    int32_t dialog;              // reached
    int32_t close;
  };
  const Case cases[] = {
      {{}, 31, 0},  {{}, 31, 1},     {{2}, 32, 0},          {{2}, 32, 1},
      {{3}, 35, 0}, {{3, 2}, 35, 1}, {{3, 2, 4, 2}, 39, 0}, {{3, 2, 4, 2}, 39, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << " close " << c.close);
    Load(Ports(2));
    Open();
    for (int32_t m : c.moves) Move(m);
    if (c.dialog == 35 && ctx_->dialog.id == 31) Move(2);
    ASSERT_EQ(ctx_->dialog.id, c.dialog);
    Leave(c.close);
    EXPECT_EQ(ctx_->dialog.id, 0);
    EXPECT_EQ(ctx_->status, FE_ST_PLAN);
    EXPECT_EQ(krm_GuideIsOpen(), 0);
    EXPECT_EQ(krm_GetMenuLocation(), KRM_ITEM_PORTS);
    EXPECT_EQ(SubMenu, 0);
  }
}

TEST_F(Guiding, MenuLayoutKeepsTheCurrentLabelWhole)
{
  Load(Ports(0));
  Open();
  int32_t x[4], minLen[4];
  krm_MenuLayout(x, minLen);
  // English: 5 + 6 + 6 + 4 = 21 characters, spare 5 x 9 - 4 = 41, gap 10.
  EXPECT_EQ(minLen[1], 6);
  EXPECT_EQ(x[0], 5);
  EXPECT_EQ(x[1], 5 + 45 + 31 / 3);
  // German labels are longer than their short lengths; the current one is
  // whole and the layout stays inside the bar.
  cl_SetLanguage(3);
  ASSERT_EQ(krm_UpdateKRMIIIMenu(ctx_, -1), QMX_SUCCESS);
  krm_MenuLayout(x, minLen);
  EXPECT_LT(x[3] + 9 * minLen[3], 480);
  cl_SetLanguage(0);
}

TEST_F(Guiding, PortListEdges)
{
  struct Step {
    int32_t move, dialog, selected, page;
  };
  struct Case {
    int32_t secondaries;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      // One row: up and down from it go back to the menu at once.
      {0, {{2, 32, 0, 1}, {2, 31, 0, 1}, {1, 32, 0, 1}, {1, 31, 0, 1}}},
      // Five rows: down from the last goes back to the menu.
      {4, {{2, 32, 0, 1}, {2, 32, 1, 1}, {2, 32, 2, 1}, {2, 32, 3, 1}, {2, 32, 4, 1}, {2, 31, 0, 1}}},
      // Ten rows: the second page, then back to the menu from its last row.
      {9, {{2, 32, 0, 1}, {5, 32, 5, 2}, {2, 32, 6, 2}, {2, 32, 7, 2}, {2, 32, 8, 2}, {2, 32, 9, 2}, {2, 31, 0, 1}}},
      // Entering with up selects the very last port on the last page.
      {11, {{1, 32, 11, 3}, {1, 32, 10, 3}, {1, 32, 9, 2}, {6, 32, 0, 1}, {6, 32, 10, 3}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.secondaries + 1 << " ports");
    Load(Ports(c.secondaries));
    Open();
    for (const Step &s : c.steps) {
      Move(s.move);
      EXPECT_EQ(ctx_->dialog.id, s.dialog) << "move " << s.move;
      EXPECT_EQ(KrmSubPorts.selected, s.selected) << "move " << s.move;
      EXPECT_EQ(KrmSubPorts.page, s.page) << "move " << s.move;
    }
    Leave(0);
  }
}

TEST_F(Guiding, EnterOnAPort)
{
  FrontEndWorld world;  // the route's lock and queues for the goto
  // The guide of the main port: ENTER on its own row gives alarm 61.
  Load(Ports(3));
  Open();
  Move(2);
  fe_RemAlarm(61);
  Enter();
  EXPECT_TRUE(fe_IsAlarmRaised(61));
  EXPECT_EQ(ctx_->dialog.id, 32);
  // A secondary port's guide: row 0 is its main port, ENTER goes there.
  fe_RemAlarm(61);
  Leave(0);
  Load(Ports(3), 2);
  Open();
  Move(2);
  // The goto itself goes on into the chart view, which this display lacks:
  // the guide is closed and the goto started (nothing picked any more).
  krm_SelectEvent(ctx_);
  EXPECT_FALSE(fe_IsAlarmRaised(61));
  EXPECT_EQ(krm_GuideIsOpen(), 0);
  EXPECT_EQ(ctx_->status, FE_ST_PLAN);  // the goto started from plan status
  EXPECT_EQ(ctx_->spotState, 1);
}

}  // namespace
