// Chart files: the chart list of a card, companions, the base map, slot
// limits, bad chart files and the close/reopen cycle.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "chart/tests/card_fixture.h"
#include "frontend/chartscreen/tests/fe_chart_slots.h"
#include "chart/slots/cha_files.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "chart/tests/sx_fixture.h"
#include "frontend/task/fe_context.h"

using chartwriter::ChartSpec;

namespace chartfiles {

// The card's tests with the front end answering the chart and the card.
class CardTest : public ::CardTest {
 private:
  // As a member of the derived fixture this is constructed after the base fixture and before SetUp
  // runs, and destroyed after TearDown, so it exists for the whole of each test body.
  FeChartSlots slots_;
};

// The three files are written in the order MIDDLE, ZULU, ALPHA, so the alphabetical list checked
// below cannot come from the order of writing.
TEST_F(CardTest, ThreeChartsGiveTheSortedChartList)
{
  ChartSpec a = Chart("Gulf of Aden and the long coast", "Approaches to the port");
  // Dates are stored as year, month, day and listed as day/month/year with two-digit years:
  // 20120315 becomes 15/03/12. In the second date, 20130401, day and month could be mistaken for
  // each other, so the expected 01/04/13 settles their order.
  a.editionDate = "20120315";
  a.updateDate = "20130401";
  a.horizontalDatum = 2;
  WriteChart("MIDDLE.kt2", a);
  WriteChart("ZULU.kt2", Chart("Zulu", "Z"));
  ChartSpec c = Chart("Alpha", "A");
  c.horizontalDatum = 3;
  WriteChart("ALPHA.kt2", c);

  // The directory may already hold the base map's entries, so the test measures growth, one map
  // for each of the three charts, and not the total.
  int32_t mapsBefore = KT2MapDirectory.count;
  EXPECT_EQ(fe_LoadAllCharts(fe_GetFrontendDB()), QMX_SUCCESS);
  EXPECT_EQ(fe_GetNumLoadedCharts(), 3);
  EXPECT_STREQ(fe_GetChartCode(), "CHART");
  EXPECT_EQ(KT2MapDirectory.count, mapsBefore + 3);

  ASSERT_EQ(CartInfoArray.count, 3);
  EXPECT_STREQ(CartInfoArray.entry[0].fileName, "ALPHA");
  EXPECT_STREQ(CartInfoArray.entry[1].fileName, "MIDDLE");
  EXPECT_STREQ(CartInfoArray.entry[2].fileName, "ZULU");
  const ChartListEntry &m = CartInfoArray.entry[1];
  EXPECT_STREQ(m.title, "Gulf of Aden and the");       // 20 characters
  EXPECT_STREQ(m.subtitle, "Approaches to the port");  // whole, within 23
  EXPECT_STREQ(m.firstDate, "15/03/12");
  EXPECT_STREQ(m.secondDate, "01/04/13");
  EXPECT_EQ(m.datum, 2);
  EXPECT_EQ(CartInfoArray.entry[0].datum, 3);
  EXPECT_GT(m.fileSize, 130);

  // Card charts take the ids from 1 up and id 0 is the base map. An id out of range such as 250
  // simply counts as not loaded here, while asking for its file name gives an error.
  for (int32_t id = 1; id <= 3; ++id) EXPECT_EQ(cha_IsChartLoaded(id), 1);
  EXPECT_EQ(cha_IsChartLoaded(4), 0);
  EXPECT_EQ(cha_IsChartLoaded(0), 1);
  EXPECT_EQ(cha_IsChartLoaded(250), 0);
  char name[20];
  EXPECT_EQ(cha_GetChartFileName(250, name), CHA_ERR_CHART_ID);
  EXPECT_EQ(cha_IsZirconelChartLoaded(), 0);
}

TEST_F(CardTest, CompanionsOpenWhenUsable)
{
  WriteChart("HARBOUR.kt2", Chart("Harbour", "H"));
  ChartSpec pp;  // a companion with maps
  pp.maps.push_back({0, 0, 1000, 1000, 2, 2});
  WriteChart("HARBOUR.pp", pp);
  ChartSpec krm;  // a companion without maps
  krm.withMapDirectory = false;
  WriteChart("HARBOUR.krm", krm);
  sxwriter::Database db = Catalogue();  // a companion holding the port database
  db.sites.push_back(PortSite("HARBOUR", 1000, 1000));
  WriteBytes("HARBOUR.sx2", sxwriter::StoreAsCompanion(db));

  // One open call also tries the companions of the same name. Each kind has its own block of ids,
  // 50 apart: chart 1 has its .pp at 51, its .krm at 101 and its .sx2 at 151.
  ASSERT_EQ(cha_OpenChartFile("HARBOUR", 0), QMX_SUCCESS);
  EXPECT_EQ(cha_IsChartLoaded(1), 1);
  EXPECT_EQ(cha_IsChartLoaded(51), 1);
  EXPECT_EQ(PPMapDirectory.count, 1);
  EXPECT_EQ(cha_IsChartLoaded(101), 0);  // no maps: closed again
  EXPECT_EQ(KRMMapDirectory.count, 0);
  EXPECT_EQ(cha_IsChartLoaded(151), 1);
  EXPECT_EQ(cha_IsChartLoaded(201), 0);  // not on the card
  // The port database is then served from the .sx2 companion's id, not from that of the chart it
  // came with.
  fe_InitSerrindex(fe_GetFrontendDB(), 1);
  EXPECT_EQ(fe_GetSerrindexChart(fe_GetFrontendDB()), 151);

  // Closing the charts takes their companions along, and the chart code falls back to the base
  // map's.
  cha_CloseChartFile();
  for (int32_t id : {1, 51, 151}) EXPECT_EQ(cha_IsChartLoaded(id), 0) << id;
  EXPECT_STREQ(fe_GetChartCode(), "PLANI");
  EXPECT_EQ(fe_GetNumLoadedCharts(), 0);
  EXPECT_EQ(cha_IsChartLoaded(0), 1);  // the base map stays
}

TEST_F(CardTest, OpenRefusals)
{
  ChartSpec other = Chart("Other", "O");
  other.kind = 0x20;
  // This file exists and is well formed, but its kind is not accepted; the caller gets the same
  // code as for a missing file.
  WriteChart("OTHER.kt2", other);
  EXPECT_EQ(cha_OpenChartFile("", 0), CFA_EMPTY_NAME);
  EXPECT_EQ(cha_OpenChartFile("MISSING", 0), CFA_CHART_GONE);
  EXPECT_EQ(cha_OpenChartFile("../x", 0), CFA_CHART_GONE);
  EXPECT_EQ(cha_OpenChartFile("OTHER", 0), CFA_CHART_GONE);
  EXPECT_EQ(fe_GetNumLoadedCharts(), 0);
  EXPECT_EQ(cha_IsChartLoaded(1), 0);

  // With the only chart file gone the card holds none, which the call with 1 as its second
  // argument reports with its own code.
  std::filesystem::remove(ChartPath("OTHER.kt2"));
  EXPECT_EQ(cha_OpenChartFile("ANY", 1), CFA_NO_CHART_FILE);
}

TEST_F(CardTest, FiftiethChartIsRefused)
{
  // C0 to C49 are written, but only C0 to C48 fit: 49 charts. The id block above them belongs to
  // the companions, where 51 goes with chart 1.
  for (int i = 0; i < 50; ++i) WriteChart("C" + std::to_string(i) + ".kt2", Chart("T", "S"));
  for (int i = 0; i < 49; ++i) ASSERT_EQ(cha_OpenChartFile(("C" + std::to_string(i)).c_str(), 0), QMX_SUCCESS) << i;
  // A refused open must leave no maps behind, so the count is taken before the attempt and
  // compared after it.
  int32_t maps = KT2MapDirectory.count;
  EXPECT_EQ(cha_OpenChartFile("C49", 0), CFA_LIST_FULL);
  EXPECT_EQ(fe_GetNumLoadedCharts(), 49);
  EXPECT_EQ(KT2MapDirectory.count, maps);
}

TEST_F(CardTest, PremiumEditionMark)
{
  ChartSpec premium = Chart("P", "P");
  premium.product = 2;
  WriteChart("PREMIUM.kt2", premium);
  WriteChart("STANDARD.kt2", Chart("S", "S"));
  // The standard chart goes first to show that the mark does not depend on the first chart: one
  // premium chart among those open is enough.
  ASSERT_EQ(cha_OpenChartFile("STANDARD", 0), QMX_SUCCESS);
  EXPECT_EQ(cha_IsZirconelChartLoaded(), 0);
  ASSERT_EQ(cha_OpenChartFile("PREMIUM", 0), QMX_SUCCESS);
  EXPECT_EQ(cha_IsZirconelChartLoaded(), 1);
  cha_CloseChartFile();
  EXPECT_EQ(cha_IsZirconelChartLoaded(), 0);
}

// Truncated, looping and garbage chart files are skipped with the
// "Invalid chart" alarm; the good chart still loads and nothing halts.
TEST_F(CardTest, BadChartFilesAreSkippedWithAWarning)
{
  WriteChart("GOOD.kt2", Chart("Good", "G"));

  std::vector<uint8_t> truncated = chartwriter::BuildChart(Chart("Cut", "C"));
  truncated.resize(60);
  WriteBytes("CUT.kt2", truncated);

  chartwriter::RecordWriter loop;
  loop.record(16, chartwriter::ChartInfoData(ChartSpec()), 2);
  // The position is taken before the link is written, so it is the link's own start. Patching it
  // in as the target makes the link lead back to itself, and a reader without a bound on its steps
  // would never finish.
  uint32_t self = loop.here();
  loop.patch32(loop.link(0), self);
  WriteBytes("LOOP.kt2", loop.bytes);

  std::vector<uint8_t> garbage(5000);
  // The product is formed before the shift, and the cast keeps the low byte: i = 1 gives 7919 >> 3
  // = 989, stored as 221. The bytes look random but are the same on every run.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7919 >> 3);
  WriteBytes("GARBAGE.kt2", garbage);

  chartwriter::RecordWriter badMap;  // map directory pointing at a non-header record
  badMap.record(16, chartwriter::ChartInfoData(ChartSpec()), 2);
  badMap.record(4, chartwriter::Bytes().u32(0).b, 2);
  badMap.link(chartwriter::NONE);
  WriteBytes("BADMAP.kt2", badMap.bytes);

  WriteBytes("EMPTY.kt2", {});

  ChartSpec shortInfo = Chart("Short", "S");
  // Only the length of the info record sets this chart apart in build from the good one, so its
  // refusal comes from that length.
  shortInfo.infoLength = 129;
  WriteChart("SHORT.kt2", shortInfo);

  int32_t mapsBefore = KT2MapDirectory.count;
  fe_ResetAlarmTable();
  EXPECT_EQ(fe_LoadAllCharts(fe_GetFrontendDB()), QMX_SUCCESS);
  EXPECT_EQ(fe_GetNumLoadedCharts(), 1);
  ASSERT_EQ(CartInfoArray.count, 1);
  EXPECT_STREQ(CartInfoArray.entry[0].fileName, "GOOD");
  EXPECT_EQ(KT2MapDirectory.count, mapsBefore + 1);
  // No map may belong to an id above 1: the refused files leave neither maps nor used-up ids
  // behind.
  for (int32_t i = 0; i < KT2MapDirectory.count; ++i) EXPECT_LE(KT2MapDirectory.map[i].chart, 1);
  // Six bad files still give a single pending alarm; the table was reset before loading so that
  // nothing older is counted.
  EXPECT_EQ(AlarmDescr.pending, 1);
  EXPECT_TRUE(fe_IsAlarmRaised(42));
}

TEST_F(CardTest, NoChartsOnTheCard)
{
  // An empty card has its own alarm, 43, apart from the 42 raised for invalid files.
  fe_ResetAlarmTable();
  EXPECT_EQ(fe_LoadAllCharts(fe_GetFrontendDB()), CFA_NO_CHART_FILE);
  EXPECT_EQ(AlarmDescr.pending, 1);
  EXPECT_TRUE(fe_IsAlarmRaised(43));
  EXPECT_STREQ(fe_GetChartCode(), "PLANI");
}

TEST_F(CardTest, ReopeningGivesTheSameIds)
{
  for (const char *n : {"ONE", "TWO", "THREE"}) WriteChart(std::string(n) + ".kt2", Chart(n, n));
  ASSERT_EQ(fe_LoadAllCharts(fe_GetFrontendDB()), QMX_SUCCESS);
  // Indexed by chart id, so element 0 stays unused. The names are recorded and not assumed, since
  // the test asks only that both loads give the same ids.
  std::string first[4];
  char name[20];
  for (int32_t id = 1; id <= 3; ++id) {
    cha_GetChartFileName(id, name);
    first[id] = name;
  }
  cha_CloseChartFile();
  fe_UnLoadAllCharts(fe_GetFrontendDB());
  EXPECT_EQ(CartInfoArray.count, 0);
  EXPECT_EQ(fe_GetSerrindexChart(fe_GetFrontendDB()), -1);
  ASSERT_EQ(fe_LoadAllCharts(fe_GetFrontendDB()), QMX_SUCCESS);
  for (int32_t id = 1; id <= 3; ++id) {
    cha_GetChartFileName(id, name);
    EXPECT_EQ(first[id], name);
  }
}

TEST_F(CardTest, BaseMapSizeLimit)
{
  double range = 0;
  std::vector<uint8_t> image = chartwriter::BuildChart([] {
    ChartSpec s;
    // The square is 2000 m on a side, or 2000 / 1852 = 1.08 nautical miles; half of that is the
    // 0.54 named below.
    s.maps.push_back({-1000, -1000, 1000, 1000, 4, 4});
    return s;
  }());
  // Zero padding brings the small image to exactly the limit, which is still accepted; the padding
  // counts in the file size checked below.
  image.resize(CHA_PLANI_SIZE, 0);
  chartwriter::WriteFile(tree_.path("/mnt/NAND/plani.kt2"), image);
  EXPECT_EQ(cha_InitView(480, 234, &range), QMX_SUCCESS);
  // The 2 km base map cannot show 4096 miles: it is shown whole, at the
  // range of its coarsest zoom (about 0.54 miles, seen as 1/2).
  EXPECT_EQ(range, 0.5);
  EXPECT_EQ(cha_GetFileSize(0), static_cast<uint32_t>(CHA_PLANI_SIZE));

  // One byte over the limit is refused, with the same code as a missing file.
  image.push_back(0);
  chartwriter::WriteFile(tree_.path("/mnt/NAND/plani.kt2"), image);
  EXPECT_EQ(cha_InitView(480, 234, &range), CHA_ERR_BASE_MAP);

  tree_.remove("/mnt/NAND/plani.kt2");
  EXPECT_EQ(cha_InitView(480, 234, &range), CHA_ERR_BASE_MAP);
}

// The world base map cut short is refused with a notice, not a halt: the
// start goes on without it and the card's charts still load.
TEST_F(CardTest, ADamagedBaseMapIsRefusedAndTheChartsStillLoad)
{
  std::ifstream in(std::string(PLOTTER_SOURCE_DIR) + "/chart/data/plani.kt2", std::ios::binary);
  std::string base((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed read gives an empty string, and substr would return a shorter file whole. This check
  // ensures that the cut really removes something.
  ASSERT_GT(base.size(), 8280u);
  tree_.write("/mnt/NAND/plani.kt2", base.substr(0, 8280));
  WriteChart("HARBOUR.kt2", Chart("Harbour", "H"));
  fe_ResetAlarmTable();
  // The refused start must not touch the caller's range, so it begins with a value that can be
  // recognised afterwards.
  double range = 2.0;
  QMX_Status st = cha_InitView(480, 234, &range);
  EXPECT_EQ(st, CHA_BASE_MAP_REFUSED);
  EXPECT_FALSE(qmx_IsFatal(st));
  EXPECT_EQ(range, 2.0);
  EXPECT_EQ(cha_IsChartLoaded(0), 0);
  // The refused map leaves no entries, so the card's chart later brings the count to exactly 1.
  EXPECT_EQ(KT2MapDirectory.count, 0);
  EXPECT_TRUE(fe_IsAlarmRaised(FE_ALARM_BASE_MAP_REFUSED));
  EXPECT_EQ(fe_LoadAllCharts(fe_GetFrontendDB()), QMX_SUCCESS);
  EXPECT_EQ(fe_GetNumLoadedCharts(), 1);
  EXPECT_EQ(KT2MapDirectory.count, 1);
  EXPECT_EQ(fe_UnLoadAllCharts(fe_GetFrontendDB()), QMX_SUCCESS);
}

}  // namespace chartfiles
