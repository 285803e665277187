// Goto nearest: the order of the services menu, the shown names, the menu's
// moves, the merging of the nearest sites of several charts and the split
// of a result name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/slots/cha_files.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "userdata/nearest/gn_services.h"

namespace {

// Each service gets a single record on chart 1. A failed ASSERT here returns from this helper
// only, so the calling test runs on and shows the fault again in its own checks.
void Add(int32_t key, const char *name)
{
  const GNServiceRecord record = {1, key, 1};
  ASSERT_EQ(QMX_SUCCESS, GN_AddServiceToList(&GN_ServicesList, key, name, &record));
}

// Reads just the first `count` entries, in list order, so a comparison checks both the order and
// that nothing extra was added.
std::vector<int32_t> Keys()
{
  std::vector<int32_t> keys;
  for (int32_t i = 0; i < GN_ServicesList.count; ++i) keys.push_back(GN_ServicesList.entry[i].key);
  return keys;
}

// The services list and ChartDetails are globals shared by the tests. SetUp resets the list, and
// TearDown empties the edition so that the premium layout does not leak into a later test.
class ServicesList : public ::testing::Test {
 protected:
  void SetUp() override { GN_InitServicesList(); }
  void TearDown() override { ChartDetails[1].edition[0] = '\0'; }
};

// Fuel, which has no fixed end here, lands between port and the closing pair. All four entries
// count as shown, so there is no extra row.
TEST_F(ServicesList, WithoutPremiumChartsPortLeadsAndTideAndCurrentClose)
{
  Add(GN_KEY_TIDE, "Tide");
  Add(GN_KEY_FUEL, "FUEL");
  Add(GN_KEY_CURRENT, "Current");
  Add(GN_KEY_PORT, "Port");
  ASSERT_EQ(QMX_SUCCESS, GN_AlignServiceList());
  EXPECT_EQ(Keys(), (std::vector<int32_t>{GN_KEY_PORT, GN_KEY_FUEL, GN_KEY_TIDE, GN_KEY_CURRENT}));
  EXPECT_EQ(4, GN_ServicesList.shown);
}

TEST_F(ServicesList, PremiumChartsShowFixedRowsThenOneOtherRowOverTheRestByName)
{
  // Must be set before the align call, since the edition is what switches the layout.
  std::strcpy(ChartDetails[1].edition, "Z");
  for (auto [key, name] : std::vector<std::pair<int32_t, const char *>>{{9, "C"},
                                                                        {GN_KEY_CURRENT, "Current"},
                                                                        {GN_KEY_FIRST_AID, "Aid"},
                                                                        {10, "A"},
                                                                        {GN_KEY_PORT, "Port"},
                                                                        {GN_KEY_FUEL, "Fuel"},
                                                                        {11, "B"},
                                                                        {GN_KEY_TIDE, "Tide"}})
    Add(key, name);
  ASSERT_EQ(QMX_SUCCESS, GN_AlignServiceList());
  // The five fixed keys come first whatever order they were added in. The rest follow by name, not
  // by key: 10 is "A", 11 is "B" and 9 is "C".
  EXPECT_EQ(Keys(),
            (std::vector<int32_t>{GN_KEY_PORT, GN_KEY_FUEL, GN_KEY_FIRST_AID, GN_KEY_TIDE, GN_KEY_CURRENT, 10, 11, 9}));
  EXPECT_EQ(6, GN_ServicesList.shown);  // five rows and "Other..."
  // The second argument changes the answer for the same key: fuel gives 500 with 0 but nothing
  // with 1.
  EXPECT_EQ(732, GN_BuiltInName(10, 1));
  EXPECT_EQ(0, GN_BuiltInName(GN_KEY_FUEL, 1));
  EXPECT_EQ(500, GN_BuiltInName(GN_KEY_FUEL, 0));
}

TEST_F(ServicesList, AServiceOfSeveralChartsIsOneEntryWithOneRecordAChart)
{
  // The third add repeats chart 1, so it leaves the entry at two records.
  for (int16_t chart : {1, 2, 1}) {
    const GNServiceRecord record = {0, GN_KIND_PORT, chart};
    GN_AddServiceToList(&GN_ServicesList, GN_KEY_PORT, "Port", &record);
  }
  ASSERT_EQ(1, GN_ServicesList.count);
  EXPECT_EQ(2, GN_ServicesList.entry[0].records);
}

TEST(ServiceNames, ShownInTitleCase)
{
  // A lone letter at the end is dropped, and the letter after a hyphen is a capital too.
  const struct {
    const char *in, *out;
  } cases[] = {{"PORT", "Port"}, {"OTHER UTILITIES O", "Other Utilities"}, {"FIRST-AID", "First-Aid"}};
  for (const auto &c : cases) {
    char out[32];
    fe_PrintServiceName(1, c.in, out, sizeof out);
    EXPECT_STREQ(c.out, out) << c.in;
  }
}

// With x left at 0 the place follows from the range (2.5 gives 2500), so sites of different ranges
// never merge by accident. Pass x to set the place apart from the range.
GNResult Site(const char *name, double range, int32_t x = 0)
{
  GNResult r{};
  std::snprintf(r.name, sizeof r.name, "%s", name);
  r.range = range;
  r.position = {x == 0 ? static_cast<int32_t>(range * 1000) : x, 0};
  return r;
}

std::vector<std::string> Names(const GNSearchCtx &s)
{
  std::vector<std::string> out;
  for (int32_t k = 0; k < s.count; ++k) out.push_back(s.result[k].name);
  return out;
}

TEST(NearestResults, TheThreeNearestOfAllChartsAreKeptOnce)
{
  GNSearchCtx s{};
  for (const GNResult &r : {Site("A1", 1), Site("A3", 3), Site("A4", 4)}) GN_KeepResult(&s, &r);
  // The second chart's sites arrive after the list is full: B2 pushes out A4, B2.5 pushes out A3,
  // and B5 is too far to enter.
  for (const GNResult &r : {Site("B2", 2), Site("B2.5", 2.5), Site("B5", 5)}) GN_KeepResult(&s, &r);
  EXPECT_EQ(Names(s), (std::vector<std::string>{"A1", "B2", "B2.5"}));

  // A port both charts list (same name, any case, same place) counts once;
  // the same name elsewhere is another port.
  GNSearchCtx d{};
  // The return value tells whether the result was kept: 1 for a new port, 0 for a duplicate.
  const GNResult first = Site("Porto", 1.0, 5000), again = Site("PORTO", 1.0, 5000), other = Site("Porto", 1.5, 9000);
  EXPECT_EQ(1, GN_KeepResult(&d, &first));
  EXPECT_EQ(0, GN_KeepResult(&d, &again));
  EXPECT_EQ(1, GN_KeepResult(&d, &other));
  EXPECT_EQ(2, d.count);
  // An equal range goes before the result already kept.
  const GNResult tie = Site("Tie", 1.0, 7000);
  // The range equals Porto's 1.0, but name and place differ, so this is an insertion and not a
  // merge.
  GN_KeepResult(&d, &tie);
  EXPECT_EQ(Names(d), (std::vector<std::string>{"Tie", "Porto", "Porto"}));
}

// The break falls at a space if the first line then fits in eight characters, and that space is
// dropped. "PORTO SANTO" is too long, so "PORTO" stands alone and the rest is cut to "SANTO ST". A
// word without a space is cut after eight.
TEST(NearestResults, NamesSplitOnTwoLinesOfEight)
{
  const struct {
    const char *name, *first, *second;
  } cases[] = {{"PORT", "PORT", ""},
               {"SAN REMO HARBOUR", "SAN REMO", "HARBOUR"},
               {"PORTO SANTO STEFANO", "PORTO", "SANTO ST"},
               {"MARINADIPORTO", "MARINADI", "PORTO"}};
  for (const auto &c : cases) {
    char first[16], second[16];
    GN_SplitName(c.name, first, second);
    EXPECT_STREQ(c.first, first) << c.name;
    EXPECT_STREQ(c.second, second) << c.name;
  }
}

class NearestMenu : public FeScreen {
 protected:
  void SetUp() override
  {
    FeScreen::SetUp();
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    ASSERT_EQ(QMX_SUCCESS, mm_CreateMenuBar());
    GN_InitServicesList();
    Add(GN_KEY_PORT, "Port");
    Add(GN_KEY_FUEL, "Fuel");
    Add(GN_KEY_TIDE, "Tide");
    GN_AlignServiceList();
    ctx_.status = 9;
    ctx_.prevStatus = 8;
    // With 2 the menu itself opens; the message test overrides this before it opens the window.
    ctx_.portDbPresent = 2;
  }
  void TearDown() override
  {
    // The window closes before the base fixture is torn down, also when a test stopped at a failed
    // ASSERT.
    fe_CloseGotoNearestWindow(&ctx_);
    FeScreen::TearDown();
  }
  // 1 moves up and 2 moves down; the handler reads the direction from the dialog.
  void Move(int32_t move)
  {
    ctx_.dialog.moveDir = move;
    ASSERT_FALSE(qmx_IsFatal(fd_GotoNearestMoveOptEvent(&ctx_)));
  }
  FrontEndDB ctx_{};
};

// A selection of -1 means that no entry has the focus. Two moves down go from -1 over 0 to 1, and
// two up lead back to -1, where the dialog id becomes the menu bar's.
TEST_F(NearestMenu, UpFromTheFirstEntryGivesTheFocusBackToTheMenuBar)
{
  ASSERT_EQ(QMX_SUCCESS, fe_OpenGotoNearestWindow(&ctx_));
  EXPECT_EQ(MM_ITEM_SHOWN, ctx_.dialog.mode);
  EXPECT_EQ(-1, GN_ServicesList.selected);
  Move(2);
  Move(2);
  EXPECT_EQ(1, GN_ServicesList.selected);
  EXPECT_EQ(4, ctx_.dialog.id);
  Save(PLOTTER_TEST_PICTURES "/nearest-menu.png");
  Move(1);
  Move(1);
  EXPECT_EQ(-1, GN_ServicesList.selected);
  EXPECT_EQ(FE_DLG_MENU_BAR, ctx_.dialog.id);
  Move(1);  // up from the bar: the last entry
  EXPECT_EQ(2, GN_ServicesList.selected);
  Move(2);  // down from the last: the bar again
  EXPECT_EQ(-1, GN_ServicesList.selected);
}

TEST_F(NearestMenu, WithoutAPortDatabaseTheMessageStandsInItsPlace)
{
  ctx_.portDbPresent = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenGotoNearestWindow(&ctx_));
  EXPECT_EQ(MM_ITEM_MESSAGE, ctx_.dialog.mode);
  Save(PLOTTER_TEST_PICTURES "/nearest-no-database.png");
}

}  // namespace
