// The go-to-port dialog over a merged port index of about 30 names: the
// keys enabled for a text (also against an independent scan of the names),
// typing and CLEAR, the newest ports, paging and the focus moves between
// the menu bar, the keyboard and the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/mm_upcalls.h"
#include "portguide/gotoport/pg_gotoport.h"
#include "portguide/gotoport/pg_window.h"
#include "portguide/gotoport/tests/pg_ports.h"
#include "portguide/krm_menu_services.h"
#include "portguide/krm_status_services.h"

namespace {

// The menu bar reaches the dialog through the menus' table of calls up.
MmUpcalls PortDialog()
{
  MmUpcalls h{};
  h.openPort = fe_PORT_Open;
  h.closePort = fe_PORT_Close;
  h.focusPort = fe_PORT_SetFocus;
  return h;
}
const MmUpcalls kPortDialog = PortDialog();

class GotoPort : public FeScreen {
 protected:
  void SetUp() override
  {
    FeScreen::SetUp();
    mm_SetUpcalls(&kPortDialog);
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    ASSERT_EQ(QMX_SUCCESS, mm_CreateMenuBar());
    fe_ResetBuffer(&ctx_);
    NewestGPList = NewestGPListRec{};
    Index(std::vector<std::string>(pgports::kNames.begin(), pgports::kNames.end()));
    ctx_.status = 9;
    ctx_.prevStatus = 9;  // no data window to bring back when the menu closes
    ctx_.portDbPresent = 2;
    ctx_.dialog.id = FE_DLG_MENU_BAR;
  }
  void TearDown() override
  {
    fe_PORT_Close(&ctx_);
    mm_SetUpcalls(nullptr);
    FeScreen::TearDown();
  }
  void Index(const std::vector<std::string> &names)
  {
    fe_ResetBuffer(&ctx_);
    // A chart's names come in its name order.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> codes;
    std::vector<char[FE_PORT_NAME_BYTES]> texts(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      codes.push_back(static_cast<int32_t>(i) + 1);
      std::snprintf(texts[i], FE_PORT_NAME_BYTES, "%s", sorted[i].c_str());
    }
    ASSERT_EQ(1, fe_SUB_StorePortBatch(1, codes.data(), texts.data(), static_cast<int32_t>(names.size())));
    ASSERT_EQ(QMX_SUCCESS, fe_MergeSort(&ctx_));
  }
  void Open()
  {
    ASSERT_EQ(QMX_SUCCESS, fe_PORT_Open(&ctx_));
    ASSERT_EQ(MM_ITEM_SHOWN, ctx_.dialog.mode);
  }
  void Focus()
  {
    Open();
    ctx_.dialog.id = 3;
    ASSERT_EQ(QMX_SUCCESS, fe_PORT_SetFocus(&ctx_));
    ASSERT_EQ(1, fe_GetPortKeyBoard_Status());
  }
  void Move(int32_t direction)
  {
    ctx_.dialog.moveDir = direction;
    ASSERT_FALSE(qmx_IsFatal(fe_PORT_MoveList(&ctx_, 0)));
  }
  // Walks the highlight to a key and types it.
  void Type(const std::string &text)
  {
    for (char c : text) {
      const PgGotoPort &g = PgGoto;
      int32_t at = -1;
      for (int32_t e = 0; e < g.enabledCount; ++e)
        if (g.enabled[e] == c) at = e;
      ASSERT_GE(at, 0) << "key " << c << " not enabled";
      PgGoto.highlight = at;
      ASSERT_EQ(QMX_SUCCESS, fe_GOTOPORT_EnterKeyEvent(&ctx_));
    }
  }
  static std::string Enabled() { return std::string(PgGoto.enabled, PgGoto.enabledCount); }
  static std::vector<std::string> Rows()
  {
    std::vector<std::string> rows;
    for (int32_t r = 0; r < PgGoto.page.rows; ++r) rows.push_back(PgGoto.page.name[r]);
    return rows;
  }
  // Chooses a port as ENTER on its row does (the row found by its name).
  void Choose(const char *name)
  {
    std::string upper = name;
    for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::snprintf(PgGoto.text, sizeof PgGoto.text, "%s", upper.c_str());
    ASSERT_EQ(QMX_SUCCESS, fe_PORT_Print(&ctx_, 0));
    PgGoto.selected = -1;
    for (int32_t r = PgGoto.page.rows - 1; r >= 0; --r)
      if (std::strcmp(PgGoto.page.name[r], name) == 0 && PgGoto.page.code[r] != 0) PgGoto.selected = r;
    ASSERT_GE(PgGoto.selected, 0) << name << " not found";
    GotoTargetPoint target{};
    ASSERT_EQ(QMX_SUCCESS, fe_PORT_AddNewest(&ctx_, &target));
    EXPECT_EQ(0, std::strncmp(target.name, name, 8));
    PgGoto.text[0] = '\0';
    PgGoto.selected = -1;
    ASSERT_EQ(QMX_SUCCESS, fe_PORT_Print(&ctx_, 0));
  }
  static std::vector<std::string> Newest()
  {
    std::vector<std::string> out;
    for (int32_t k = 0; k < NewestGPList.count; ++k) out.push_back(NewestGPList.entry[k].name);
    return out;
  }
  FrontEndDB ctx_{};
};

TEST_F(GotoPort, EnabledKeysAreTheCharactersThatContinueANameAsAScanOfTheNamesFindsThem)
{
  const char *texts[] = {"", "P", "PORT", "PORTO", "SAN", "SA", "MARINA", "GENOVA", "CALA", "ST", "L", "PORTO E"};
  // The independent scan (a Python program over the same names).
  const std::string dir = PLOTTER_TEST_PICTURES;
  const std::string file = dir + "/port-names.txt";
  {
    std::ofstream out(file);
    for (const char *n : pgports::kNames) out << n << "\n";
  }
  std::string command = "python3 " PLOTTER_SOURCE_DIR "/portguide/gotoport/tests/keys_scan.py " + file;
  for (const char *t : texts) {
    std::string arg = t;
    for (char &c : arg)
      if (c == ' ') c = '_';
    command += " '" + arg + "'";
  }
  FILE *scan = popen(command.c_str(), "r");
  ASSERT_NE(nullptr, scan);
  std::vector<std::pair<int32_t, std::string>> expected;
  char line[256];
  while (std::fgets(line, sizeof line, scan) != nullptr) {
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    const size_t tab = s.find('\t');
    expected.push_back({std::stoi(s.substr(0, tab)), s.substr(tab + 1)});
  }
  if (pclose(scan) != 0 || expected.size() != std::size(texts)) GTEST_SKIP() << "no python3 for the scan";
  for (size_t i = 0; i < std::size(texts); ++i) {
    ASSERT_EQ(QMX_SUCCESS, fe_PORT_GetKeysTobeEnable(&ctx_, texts[i]));
    EXPECT_EQ(expected[i].first, PgGoto.foundCount) << "'" << texts[i] << "'";
    EXPECT_EQ(expected[i].second, Enabled()) << "'" << texts[i] << "'";
  }
  // And a few by hand: the first letters; a full stop and a comma continue
  // names; a name that ends with the text adds nothing.
  const struct {
    const char *text, *keys;
  } cases[] = {{"", "ABCGILMPS"}, {"ST", "E."}, {"CALA", ","}, {"GENOVA", " "}, {"GENOVA PRA", ""}, {"PORT", "IO- "}};
  for (const auto &c : cases) {
    ASSERT_EQ(QMX_SUCCESS, fe_PORT_GetKeysTobeEnable(&ctx_, c.text));
    EXPECT_EQ(c.keys, Enabled()) << "'" << c.text << "'";
  }
}

TEST_F(GotoPort, OpeningShowsTheFirstPortsAndTheFocusEntersOnTheKeyboard)
{
  Open();
  EXPECT_EQ(8, PgGoto.page.rows);
  EXPECT_EQ(Rows()[0], "Alassio");
  EXPECT_EQ(0, PgGoto.enabledCount) << "every key drawn disabled until the focus enters";
  Save(PLOTTER_TEST_PICTURES "/goto-port.png");
  ctx_.dialog.id = 3;
  ASSERT_EQ(QMX_SUCCESS, fe_PORT_SetFocus(&ctx_));
  EXPECT_EQ("ABCGILMPS", Enabled());
  EXPECT_EQ(0, PgGoto.highlight);
  // Up from the upper row: back to the menu bar on item 2.
  Move(1);
  EXPECT_EQ(FE_DLG_MENU_BAR, ctx_.dialog.id);
  EXPECT_EQ(0, fe_GetPortKeyBoard_Status());
  EXPECT_EQ(-1, PgGoto.selected);
}

TEST_F(GotoPort, TheScrollBarHasAnArrowAtEachEnd)
{
  Open();
  // The width of the ink in each row of the bar's inside (x 463-472), the
  // screen's rows from the bar's top (row 101) to its bottom (row 230).
  constexpr uint16_t kInk = 0x000E;
  auto width = [&](int32_t y) { return Count(463, y, 10, 1, kInk); };
  // Up arrow: four rows widening downwards from its point, at the top of
  // the bar; down arrow: the mirror at its bottom.
  const std::vector<int32_t> up = {width(105), width(106), width(107), width(108)};
  const std::vector<int32_t> down = {width(223), width(224), width(225), width(226)};
  EXPECT_EQ(up, (std::vector<int32_t>{2, 4, 6, 8}));
  EXPECT_EQ(down, (std::vector<int32_t>{8, 6, 4, 2}));
  // The thumb of the first page sits just below the up arrow's box, the
  // arrows stay apart from it.
  EXPECT_EQ(width(112), 0);
  EXPECT_EQ(width(113), 8);
}

TEST_F(GotoPort, TheDialogLeavesTheMenuBarInViewAndShowsWholeNamesAndTheSpaceKeyState)
{
  // The dialog stands on the bottom of the screen: the 19 rows of the menu
  // bar above it stay as they were, with the bar's focus and with the
  // keyboard's.
  const std::vector<uint16_t> bar(fb.begin(), fb.begin() + 19 * W);
  Open();
  EXPECT_TRUE(std::equal(bar.begin(), bar.end(), fb.begin())) << "the menu bar is covered";
  EXPECT_EQ(0xC618, Fb(0, 19));
  EXPECT_EQ(0xC618, Fb(0, H - 1));
  Save(PLOTTER_TEST_PICTURES "/goto-port-menubar.png");
  ctx_.dialog.id = 3;
  ASSERT_EQ(QMX_SUCCESS, fe_PORT_SetFocus(&ctx_));
  EXPECT_TRUE(std::equal(bar.begin(), bar.end(), fb.begin()));

  // The space key (its square at screen x 191, rows 79-95) shows its state
  // as the letters do: grey disabled, dark enabled, white on dark highlighted.
  auto space = [&](uint16_t colour) { return Count(191, 79, 49, 17, colour); };
  EXPECT_GT(space(0x8412), 0) << "disabled";
  Type("PORT");
  ASSERT_EQ("IO- ", Enabled());
  EXPECT_EQ(0, space(0x8412));
  EXPECT_GT(space(0x000E), 0) << "enabled";
  PgGoto.highlight = 3;
  ASSERT_EQ(QMX_SUCCESS, pg_DrawKeyboard());
  EXPECT_GT(space(0xFFFF), 0) << "highlighted";
  EXPECT_GT(space(0x000E), 49 * 17 / 2);

  // A name typed whole: the text area (screen x 195-284, rows 33-52) shows
  // it from its first letter, whole in the row font or a narrower one; one
  // too long for every font loses its end, never its start.
  const struct {
    const char *name;
    bool whole;
  } names[] = {{"Marina Di Pisa", true}, {"Port Grimaud", true}, {"Porto Santo Stefano", false}};
  for (const auto &n : names) {
    SCOPED_TRACE(n.name);
    ASSERT_EQ(QMX_SUCCESS, fe_PORT_Close(&ctx_));
    Focus();
    std::string upper = n.name;
    for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Type(upper);
    ASSERT_EQ(0, fe_GetPortKeyBoard_Status());
    ASSERT_EQ(Rows()[0], n.name);
    int32_t left = W, right = -1;
    for (int32_t y = 33; y < 53; ++y)
      for (int32_t x = 195; x < 285; ++x)
        if (Fb(x, y) == 0x0000) left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, left);
    EXPECT_LE(left, 198);
    EXPECT_LE(right, 283);
    // The first letter's left stroke: the start is shown, not cut.
    int32_t stroke = 0;
    for (int32_t y = 33; y < 53; ++y) stroke += Fb(left, y) == 0x0000;
    EXPECT_GE(stroke, 5);
    bool whole = false;
    for (int32_t font : {13, 12, 11}) {
      const int32_t width = pg_TextWidth(font, n.name);
      if (width > 0 && std::abs(right - left + 1 - width) <= 2) whole = true;
    }
    EXPECT_EQ(n.whole, whole) << "ink " << left << "-" << right;
    if (n.name[0] == 'M') Save(PLOTTER_TEST_PICTURES "/goto-port-name.png");
  }
}

TEST_F(GotoPort, TypingNarrowsTheListAndAWholeNameLeavesNoKeyAndGivesTheFocusToTheList)
{
  Focus();
  Type("PORT");
  EXPECT_STREQ("PORT", PgGoto.text);
  EXPECT_EQ("IO- ", Enabled());
  EXPECT_EQ(7, PgGoto.foundCount);
  Save(PLOTTER_TEST_PICTURES "/goto-port-typed.png");
  Type("O");
  EXPECT_EQ("F ", Enabled());
  Type(" ");
  Type("E");
  EXPECT_EQ("R", Enabled());
  Type("RCOLE");
  EXPECT_EQ(0, PgGoto.enabledCount);
  EXPECT_EQ(0, fe_GetPortKeyBoard_Status()) << "the list takes the focus";
  EXPECT_EQ(0, PgGoto.selected);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Porto Ercole"}));
}

TEST_F(GotoPort, ClearDeletesTheLastCharacterAndEnablesTheFirstLettersAgain)
{
  Focus();
  Type("S");
  EXPECT_EQ("APT", Enabled());
  ASSERT_EQ(QMX_SUCCESS, fe_GotoPortClear(&ctx_));
  EXPECT_STREQ("", PgGoto.text);
  EXPECT_EQ("ABCGILMPS", Enabled()) << "the first letters again";
  EXPECT_EQ(1, fe_GetPortKeyBoard_Status());
  // On the empty text the menu closes (the settings backup that follows
  // needs the running plotter: the key script shows it).
}

TEST_F(GotoPort, KeyWalkAlongAndBetweenTheRows)
{
  Focus();
  ASSERT_EQ("ABCGILMPS", Enabled());
  // Left before the first key: the list, row 0.
  Move(3);
  EXPECT_EQ(0, fe_GetPortKeyBoard_Status());
  EXPECT_EQ(0, PgGoto.selected);
  // Up from the first row of the first page: the keyboard again, the
  // highlight on the first enabled key of the lower row (none: the first).
  Move(1);
  EXPECT_EQ(1, fe_GetPortKeyBoard_Status());
  EXPECT_EQ(-1, PgGoto.selected);
  Type("MARINA");
  EXPECT_EQ(" ", Enabled());
  // Down from the space key: no lower-row key after it, the list.
  Move(2);
  EXPECT_EQ(0, fe_GetPortKeyBoard_Status());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Marina 2000", "Marina Di Pisa", "Marina Grande"}));
}

TEST_F(GotoPort, NewestPortsMoveUpWhenChosenAgainAndAFifthDropsTheOldest)
{
  Open();
  Choose("Alassio");
  Choose("Andora");
  Choose("Alassio");
  EXPECT_EQ(Newest(), (std::vector<std::string>{"Alassio", "Andora"})) << "moved up, not added";
  Choose("Camogli");
  Choose("Capraia");
  EXPECT_EQ(4, NewestGPList.count);
  Choose("Imperia");
  EXPECT_EQ(Newest(), (std::vector<std::string>{"Imperia", "Capraia", "Camogli", "Alassio"}));
  // The first page: the four newest on grey rows, then four found ports.
  ASSERT_EQ(QMX_SUCCESS, fe_PORT_Print(&ctx_, 0));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Imperia", "Capraia", "Camogli", "Alassio", "Alassio", "Andora",
                                              "Arenzano", "Bordighera"}));
  EXPECT_EQ(0, PgGoto.page.code[3]);
  EXPECT_NE(0, PgGoto.page.code[4]);
  Save(PLOTTER_TEST_PICTURES "/goto-port-newest.png");
}

TEST_F(GotoPort, PagesWrapAndPreviousFromTheSecondPageBringsTheNewestBackOneAtATime)
{
  Open();
  Choose("Lerici");
  Choose("Imperia");
  Choose("Genova");  // 3 newest + 30 ports: pages of 5, 8, 8, 8 and 1 found rows
  struct Step {
    int32_t mode, rows;
    const char *first;
    int32_t firstPage;
  };
  const Step steps[] = {{3, 1, "St. Jean", 0},  // previous from the first page: the last page
                        {2, 8, "Genova", 1},    // next from the last: the first page with the newest
                        {2, 8, "Camogli", 0},   // the second page
                        {3, 5, "Alassio", 1}};  // previous from the second: its found ports only
  for (const Step &s : steps) {
    ASSERT_EQ(QMX_SUCCESS, fe_PORT_Print(&ctx_, s.mode));
    EXPECT_EQ(s.rows, PgGoto.page.rows) << s.first;
    EXPECT_EQ(s.first, Rows()[0]);
    EXPECT_EQ(s.firstPage, PgGoto.firstPage) << s.first;
  }
  // Up from row 0: the oldest newest port comes in first, then the next;
  // the rows move down; the keyboard takes the focus after the newest.
  PgGoto.selected = 0;
  ctx_.dialog.id = 3;
  const char *expected[][2] = {{"Lerici", "Alassio"}, {"Imperia", "Lerici"}, {"Genova", "Imperia"}};
  for (const auto &e : expected) {
    Move(1);
    EXPECT_EQ(Rows()[0], e[0]);
    EXPECT_EQ(Rows()[1], e[1]);
    EXPECT_EQ(8, PgGoto.page.rows);
    EXPECT_EQ(1, PgGoto.shifted);
    EXPECT_EQ(0, fe_GetPortKeyBoard_Status());
  }
  Move(1);
  EXPECT_EQ(1, fe_GetPortKeyBoard_Status());
}

TEST_F(GotoPort, DownFromTheLastRowOfAShortPageReturnsToTheMenuBar)
{
  Focus();
  Move(3);  // the list
  Move(6);  // the previous page of the first: the last page, 6 rows (30 % 8)
  ASSERT_EQ(6, PgGoto.page.rows);
  EXPECT_EQ(0, PgGoto.selected);
  Save(PLOTTER_TEST_PICTURES "/goto-port-page2.png");
  for (int i = 0; i < 5; ++i) Move(2);
  EXPECT_EQ(5, PgGoto.selected);
  EXPECT_EQ(3, ctx_.dialog.id);
  Move(2);
  EXPECT_EQ(FE_DLG_MENU_BAR, ctx_.dialog.id);
  EXPECT_EQ(-1, PgGoto.selected);
  EXPECT_EQ(1, PgGoto.firstPage) << "the first page again";
  // From row 7 down goes to the next page.
  ctx_.dialog.id = 3;
  PgGoto.selected = 7;
  Move(2);
  EXPECT_EQ(0, PgGoto.selected);
  EXPECT_EQ("Genova Pra", Rows()[0]);
}

TEST_F(GotoPort, WithoutPortsTheMessageStandsInItsPlace)
{
  ctx_.portDbPresent = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_PORT_Open(&ctx_));
  EXPECT_EQ(MM_ITEM_MESSAGE, ctx_.dialog.mode);
  EXPECT_EQ(1, PgGoto.message);
  Save(PLOTTER_TEST_PICTURES "/goto-port-no-ports.png");
  // Its white box right under the menu bar (screen rows 19-37), where
  // the port list would open, and nothing of it near the foot of the
  // screen.
  EXPECT_GT(Count(0, 234 - 196 - 19, 220, 19, 0xFFFF), 220 * 19 / 2);
  EXPECT_EQ(Count(0, 150, 220, 84, 0xFFFF), 0);
  // The menu bar moving on to the next item takes the message away.
  ASSERT_EQ(QMX_SUCCESS, fe_CloseSubMenuWindow(&ctx_, MM_ITEM_PORT));
  EXPECT_EQ(0, PgGoto.message);
}

}  // namespace
