// The service information and the service details in the running guide:
// the category icons, the dockage page, the type list's pages, ENTER into
// the details and their pages, panel and distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portguide/guide/krm_details.h"
#include "portguide/guide/krm_info.h"
#include "portguide/guide/krm_service_table.h"
#include "portguide/guide/tests/krm_guide_fixture.h"

namespace {

using krmcard::Guide;
using krmcard::Port;
using krmcard::ServiceObject;

class Info : public GuideTest {
 protected:
  // The guide of a one-port card, on its Info item (dialog 31).
  void OpenInfo(const Port &port, int32_t x0 = krmcard::kPortX, int32_t y0 = krmcard::kPortY)
  {
    Guide g;
    g.ports = {port};
    g.x0 = x0;
    g.y0 = y0;
    Load(g);
    Open();
    Move(3);
    ASSERT_EQ(krm_GetMenuLocation(), KRM_ITEM_INFO);
  }
  std::vector<std::string> Dockage()
  {
    char lines[KRM_DOCKAGE_TOKENS][64];
    const int32_t n = krm_DockageLines(ctx_, lines, KRM_DOCKAGE_TOKENS);
    return std::vector<std::string>(lines, lines + n);
  }
};

TEST_F(Info, ALoneDockageIconLeadsBackToTheMenu)
{
  OpenInfo({"PORTO", 0, 0, {}, {{"Tel.", "+39 0565 1"}}, {}});
  EXPECT_EQ(krm_GetIconCount(), 0);
  EXPECT_EQ(KrmInfo.InfoBmp[0], 10);
  Move(2);
  EXPECT_EQ(ctx_->dialog.id, 35);
  Move(2);  // down on the dockage icon: back to the menu, like up
  EXPECT_EQ(ctx_->dialog.id, 31);
  // Without any category the message line shows and the focus stays.
  Leave(0);
  OpenInfo({"PORTO", 0, 0, {}, {}, {}});
  EXPECT_EQ(krm_GetIconCount(), -1);
  EXPECT_EQ(SubMenu, 0);
  Move(2);
  EXPECT_EQ(ctx_->dialog.id, 31);
}

TEST_F(Info, CategoryIconsArePictures)
{
  // A port with every category: dockage, fuel, repair, services, supplies
  // and the rest ashore, one icon each on the bar.
  Port port{"PORTO", 0, 0};
  port.facts = {{"Tel.", "+39 0565 1"}};
  port.services = {{"FUEL", {"DIESEL"}},
                   {"REPAIR", {"BOATYARD"}},
                   {"UTILITIES", {"SHOWERS"}},
                   {"SUPPLIES", {"ICE"}},
                   {"FIRST AID", {"FIRST AID"}}};
  OpenInfo(port);
  ASSERT_EQ(krm_GetIconCount(), 5);
  Picture("guide-service-icons.png");
  // Each icon's inside (16 x 16 within its frame, the bar on the screen's
  // rows 40-69): a picture of its own that fills the tile, not a letter.
  constexpr uint16_t kInk = 0x000E;
  std::vector<std::vector<uint16_t>> tiles;
  for (int32_t k = 0; k <= 5; ++k) {
    SCOPED_TRACE(k);
    const int32_t x = 1 + 25 * k + 4, y = 47;
    std::vector<uint16_t> tile;
    int32_t inkRows = 0;
    for (int32_t r = 0; r < 16; ++r) {
      int32_t n = 0;
      for (int32_t c = 0; c < 16; ++c) {
        tile.push_back(Fb(x + c, y + r));
        n += Fb(x + c, y + r) == kInk;
      }
      inkRows += n > 0;
    }
    EXPECT_GE(Count(x, y, 16, 16, kInk), 60);
    EXPECT_GE(inkRows, 14);
    for (const auto &other : tiles) EXPECT_NE(tile, other);
    tiles.push_back(tile);
  }
}

TEST_F(Info, DockagePage)
{
  struct Case {
    std::vector<std::pair<std::string, std::string>> facts;
    uint32_t depthUnit;
    std::vector<std::string> lines;
  };
  const std::string longStreet(60, 'x');
  const Case cases[] = {
      // Address lines only with "Yes"; state and zip code on one line.
      {{{"Tel.", "010 123"},
        {"Address", "Yes"},
        {"Street name", "  Calata Gadda"},
        {"City name", "Genova"},
        {"State", "GE"},
        {"Zipcode", "16126"}},
       2,
       {"Tel: 010 123", "Calata Gadda", "\tGenova", "\tGE ,16126"}},
      {{{"Tel.", "010 123"}, {"Address", "No"}, {"Street name", "Calata Gadda"}}, 2, {"Tel: 010 123"}},
      // MonitorVhf after vhf on its line, and ignored without vhf.
      {{{"vhf", "9"}, {"MonitorVhf", "16"}}, 2, {"vhf: 9-16"}},
      {{{"MonitorVhf", "16"}, {"Opening", "All year"}}, 2, {"All year"}},
      // Depths stored in feet, shown in the depth unit.
      {{{"Max Length", "100"}, {"Approach Depth", "6"}}, 2, {"Max Length: 100.0 ft", "Approach Depth: 6.0 ft"}},
      {{{"Max Length", "100"}}, 1, {"Max Length: 30.5 m"}},
      {{{"Max Length", "100"}}, 3, {"Max Length: 16.7 fa"}},
      // A long value is cut: label and value within 50 characters.
      {{{"Address", "Yes"}, {"Street name", longStreet}}, 2, {std::string(39, 'x')}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines[0]);
    fe_PCONST_SetDepthUnit(ctx_->constDB, c.depthUnit);
    OpenInfo({"PORTO", 0, 0, {}, c.facts, {}});
    EXPECT_EQ(Dockage(), c.lines);
    Leave(0);
  }
  fe_PCONST_SetDepthUnit(ctx_->constDB, 2);
  OpenInfo({"PORTO", 0, 0, {{"FUEL", {"DIESEL"}}}, cases[0].facts, {}});
  Move(2);
  Picture("guide-dockage.png");
  Leave(0);

  // Every entry: eleven lines, two more than the page's nine of 18 pixels;
  // all are drawn, each its own band of ink down to the window's foot.
  std::vector<std::pair<std::string, std::string>> all = cases[0].facts;
  for (const auto &e : std::vector<std::pair<std::string, std::string>>{{"vhf", "9"},
                                                                        {"MonitorVhf", "16"},
                                                                        {"Transient Berths", "40"},
                                                                        {"Transient Moorings", "12"},
                                                                        {"Opening", "All year"},
                                                                        {"Max Length", "120"},
                                                                        {"Approach Depth", "23"},
                                                                        {"Docksite Depth", "16"}})
    all.push_back(e);
  OpenInfo({"PORTO", 0, 0, {{"FUEL", {"DIESEL"}}}, all, {}});
  ASSERT_EQ(Dockage().size(), 11u);
  Move(2);
  int32_t bands = 0;
  bool inked = false;
  for (int32_t y = 75; y < 234; ++y) {
    const bool row = Count(0, y, 460, 1, 0x0000) > 0;
    if (row && !inked) ++bands;
    inked = row;
  }
  EXPECT_EQ(bands, 11);
  Picture("guide-dockage-11.png");
}

TEST_F(Info, TypeListPages)
{
  // The "other" category with 9 and 10 lines: no paging with 9; with 10,
  // down from the ninth line goes to the second page.
  const std::vector<std::string> other = {"FIRST AID", "TAXI",   "AIRPORT",     "BANKS",       "HOTELS",
                                          "MUSEUMS",   "POLICE", "POST OFFICE", "YACHT CLUBS", "TRAVEL AGENCIES"};
  for (size_t lines : {9u, 10u}) {
    SCOPED_TRACE(lines);
    Port port{"PORTO", 0, 0};
    for (size_t k = 0; k < lines; ++k) port.services.push_back({other[k], {other[k]}});
    OpenInfo(port);
    Move(2);
    ASSERT_EQ(ctx_->dialog.id, 35);
    EXPECT_EQ(KrmInfo.NumOfDisplayable, static_cast<int32_t>(lines));
    Move(2);
    ASSERT_EQ(ctx_->dialog.id, 39);
    for (int32_t k = 0; k < 8; ++k) Move(2);
    EXPECT_EQ(KrmInfo.LineNum, 8);
    EXPECT_EQ(KrmInfo.CurrentPage, 0);
    Move(2);
    if (lines == 9) {
      EXPECT_EQ(ctx_->dialog.id, 35);  // past the last line: back to the icons
    } else {
      EXPECT_EQ(KrmInfo.LineNum, 9);
      EXPECT_EQ(KrmInfo.CurrentPage, 1);
      Move(5);  // next page from the last: the first page
      EXPECT_EQ(KrmInfo.CurrentPage, 0);
      EXPECT_EQ(KrmInfo.LineNum, 0);
    }
    Leave(0);
  }
}

TEST_F(Info, SeparatorsCloseTheDetailLinesAndEachGroupOfTypes)
{
  // Services: laundry has objects near (a detail line), then telephone and
  // water (hookups), garbage and showers (utilities), dinghydock and ramp.
  // Supplies: ice, stores, marine shops, beauty shops; the beauty shops
  // close the group that ice opened.
  Port services{"PORTO",
                0,
                0,
                {{"HOOKUPS", {"TELEPHONE", "WATER"}},
                 {"UTILITIES", {"GARBAGE", "LAUNDRY", "SHOWERS"}},
                 {"RAMP", {"DINGHYDOCK", "RAMP"}}},
                {},
                {{33, 200, 100, "Laundry"}}};
  Port supplies{"PORTO",
                0,
                0,
                {{"SUPPLIES", {"ICE"}},
                 {"STORES", {"STORES"}},
                 {"MARINE SHOPS", {"MARINE SHOPS"}},
                 {"BEAUTY SHOPS", {"BEAUTY SHOPS"}}}};
  const struct {
    const Port *port;
    std::vector<int32_t> lines;
    std::vector<bool> after;  // a separator below each line
    const char *picture;
  } cases[] = {
      {&services,
       {21, 17, 19, 20, 25, 28, 29},
       {true, false, true, false, true, false, true},
       "guide-service-separators.png"},
      {&supplies, {36, 39, 40, 41}, {false, true, true, true}, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.lines.front());
    OpenInfo(*c.port);
    Move(2);
    ASSERT_EQ(ctx_->dialog.id, 35);
    ASSERT_EQ(KrmInfo.NumOfDisplayable, static_cast<int32_t>(c.lines.size()));
    EXPECT_EQ(std::vector<int32_t>(KrmInfo.lines, KrmInfo.lines + KrmInfo.NumOfDisplayable), c.lines);
    // The list's lines are 18 pixels apart from its top (the screen's row
    // 70); the separator lies in the gap below a line.
    auto check = [&] {
      for (size_t n = 0; n < c.after.size(); ++n) {
        const int32_t row = 70 + 18 * static_cast<int32_t>(n + 1) + 1;
        EXPECT_EQ(Count(2, row, 476, 1, 0x000E), c.after[n] ? 476 : 0) << "below line " << n + 1;
      }
    };
    check();
    if (c.picture != nullptr) Picture(c.picture);
    Move(2);  // into the list: the page is redrawn with the highlight
    ASSERT_EQ(ctx_->dialog.id, 39);
    check();
    Leave(0);
  }
}

TEST_F(Info, EnterOnATypeWithDetails)
{
  Port port{"PORTO", 0, 0, {{"FUEL", {"DIESEL", "GASOLINE"}}}, {}, {}};
  for (int32_t k = 0; k < 3; ++k) port.objects.push_back({21, 300 * k, 200, "Fuel dock " + std::to_string(k + 1)});
  OpenInfo(port);
  Move(2);
  ASSERT_EQ(KrmInfo.InfoBmp[0], 12);
  Picture("guide-info-fuel.png");
  Move(2);  // the first line: "Details..." with objects near
  ASSERT_EQ(ctx_->dialog.id, 39);
  ASSERT_EQ(KrmInfo.lines[0], 0);
  Enter();
  EXPECT_EQ(ctx_->dialog.id, 40);
  EXPECT_EQ(krm_GetTotalDetailServices(), 3);
  Picture("guide-details.png");
  Leave(0);  // back to the types
  EXPECT_EQ(ctx_->dialog.id, 39);
  // A line without details does nothing.
  Move(2);
  Enter();
  EXPECT_EQ(ctx_->dialog.id, 39);
}

TEST_F(Info, DetailsPagesPanelAndDistance)
{
  struct Step {
    int32_t move, object, row, page;
  };
  struct Case {
    int32_t objects;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      // Ten: no pages; range keys nothing; down on row 10 wraps to row 1.
      {10, {{5, 0, 1, 0}, {1, 9, 10, 0}, {2, 0, 1, 0}}},
      // Eleven: up on object 0 shows page 1 with object 10 on row 1.
      {11, {{1, 10, 1, 1}, {2, 0, 1, 0}}},
      // Twenty: page down from page 1 wraps to page 0; page up from 0 shows 1.
      {20, {{5, 10, 1, 1}, {5, 0, 1, 0}, {6, 10, 1, 1}, {2, 11, 2, 1}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.objects);
    Port port{"PORTO", 0, 0, {{"FUEL", {"DIESEL"}}}, {}, {}};
    for (int32_t k = 0; k < c.objects; ++k) port.objects.push_back({21, 40 * k, 100, "Dock " + std::to_string(k)});
    OpenInfo(port);
    Move(2);
    Move(2);
    Enter();
    ASSERT_EQ(ctx_->dialog.id, 40);
    ASSERT_EQ(KrmDetails.count, c.objects);
    for (const Step &s : c.steps) {
      Move(s.move);
      EXPECT_EQ(KrmDetails.BufferPos, s.object) << "move " << s.move;
      EXPECT_EQ(KrmDetails.HighlightPos, s.row) << "move " << s.move;
      EXPECT_EQ(KrmDetails.page, s.page) << "move " << s.move;
    }
    Leave(1);
    EXPECT_EQ(ctx_->dialog.id, 0);
    EXPECT_EQ(krm_GuideIsOpen(), 0);
  }

  // At the equator an object one minute of longitude east is 1 NM away:
  // 1.85 in kilometres; the panel's telephone and zip code. A second
  // ENTER on the same type (a laundry, category 33) keeps the list gathered.
  fe_PCONST_SetMDistUnit(ctx_->constDB, 4);
  Port port{"PORTO", 0, 0, {{"UTILITIES", {"LAUNDRY"}}}, {}, {}};
  port.objects.push_back(
      {33, 1855, 0, std::string("Lavanderia Self Service Marina"), "+39 010 1", "Molo 1", "Genova", "16126", "GE"});
  port.objects.push_back({33, 3000, 0, ""});  // no name
  OpenInfo(port, 0, 0);
  Move(2);
  Move(2);
  Enter();
  ASSERT_EQ(ctx_->dialog.id, 40);
  EXPECT_STREQ(KrmDetails.distance, "      1.85 Km");
  EXPECT_STREQ(KrmDetails.tel, "+39 010 1");
  EXPECT_STREQ(KrmDetails.zip, "16126");
  // The companion's own texts: the 30-character name cut to 24.
  EXPECT_STREQ(KrmDetails.name, "Lavanderia Self Service ");
  EXPECT_STREQ(KrmDetails.street, "Molo 1");
  EXPECT_STREQ(KrmDetails.city, "Genova");
  EXPECT_STREQ(KrmDetails.state, "GE");
  char name[50];
  krm_GiveServiceName(1, name, sizeof name);
  EXPECT_STREQ(name, "Unknown");
  Leave(0);
  KrmDetails.count = 1;  // a marker: gathering again would recount
  const int32_t code = PrivServCode;
  Enter();
  EXPECT_EQ(PrivServCode, code);
  EXPECT_EQ(ctx_->dialog.id, 40);
}

}  // namespace
