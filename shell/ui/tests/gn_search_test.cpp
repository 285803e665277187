// Goto nearest over the port databases of two charts on the card: the
// databases selected as the charts load, the merged port index, the services
// list and the three nearest ports of both charts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/tests/card_fixture.h"
#include "chart/tests/sx_fixture.h"
#include "frontend/task/fe_context.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "chart/slots/cdt_context.h"
#include "tides/windows/tca_windows.h"
#include "userdata/nearest/gn_services.h"

namespace {

// Each test writes its own charts and port databases to the card, then loads them into ctx_, which
// starts zeroed.
class NearestOnCard : public CardTest {
 protected:
  // The place `miles` away from the origin on the bearing.
  static MeterPos Away(const MeterPos &origin, double miles, double bearing)
  {
    MeterPos p{};
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this helper returns a
    // position.
    EXPECT_EQ(QMX_SUCCESS, nv_PolarToGeographic(&origin, miles, bearing, &p));
    return p;
  }
  // Chart and database share the base name and differ only in the extension. The ports given are
  // added to whatever sites Catalogue() already holds.
  void WriteCompanion(const std::string &name, const std::vector<std::pair<std::string, MeterPos>> &ports)
  {
    WriteChart(name + ".kt2", Chart(name, name));
    sxwriter::Database db = Catalogue();
    for (const auto &[port, at] : ports) db.sites.push_back(PortSite(port, at.x, at.y));
    WriteBytes(name + ".sx2", sxwriter::StoreAsCompanion(db));
  }
  // The context is reset first, before the base class takes down its own part.
  void TearDown() override
  {
    fe_ResetBuffer(&ctx_);
    CardTest::TearDown();
  }
  FrontEndDB ctx_{};
};

TEST_F(NearestOnCard, TheNearestPortsOfBothChartsAreMergedAndAPortOfBothCountsOnce)
{
  const DegrPos here = {43.5, 7.25};
  MeterPos origin{};
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&here, &origin));
  // Computed once, so both databases hold exactly the same position. At 3.5 miles it ranks fifth
  // from the origin, outside the first search's three results.
  const MeterPos shared = Away(origin, 3.5, 200);
  // The ranges interleave the two charts: 1, 3 and 4 miles here, 2, 2.5 and 5 in BRAVO. Neither
  // database alone can give the expected three.
  WriteCompanion("ALFA", {{"ONE", Away(origin, 1, 10)},
                          {"THREE", Away(origin, 3, 100)},
                          {"FOUR", Away(origin, 4, 250)},
                          {"BOTH", shared}});
  WriteCompanion("BRAVO", {{"TWO", Away(origin, 2, 50)},
                           {"TWOHALF", Away(origin, 2.5, 300)},
                           {"FIVE", Away(origin, 5, 180)},
                           {"BOTH", shared}});
  fe_ResetBuffer(&ctx_);
  ASSERT_FALSE(qmx_IsFatal(fe_LoadAllCharts(&ctx_)));
  ASSERT_EQ(QMX_SUCCESS, fe_MergeSort(&ctx_));
  EXPECT_EQ(2, ctx_.portDbPresent);

  std::vector<std::string> names;
  char name[FE_PORT_NAME_BYTES];
  for (int32_t n = 0; n < IndxBuff.count; ++n) {
    fe_GetPortName(n, name);
    names.push_back(name);
  }
  // Eight sites were written but seven names are expected, in alphabetical order: BOTH has one
  // entry.
  EXPECT_EQ(names, (std::vector<std::string>{"BOTH", "FIVE", "FOUR", "ONE", "THREE", "TWO", "TWOHALF"}));

  ASSERT_TRUE(GN_IsServicePresent(GN_KEY_PORT));
  const GNServiceEntry &port = GN_ServicesList.entry[0];
  ASSERT_EQ(GN_KEY_PORT, port.key);
  // Two databases hold eight ports between them, so this is not a count of ports.
  EXPECT_EQ(2, port.records);

  GNSearchCtx found{};
  ASSERT_EQ(QMX_SUCCESS, GN_SearchNearest(&ctx_, &port, &origin, &found));
  std::vector<std::string> nearest;
  for (int32_t k = 0; k < found.count; ++k) nearest.push_back(found.result[k].name);
  // THREE, at 3 miles, is the first one left out.
  EXPECT_EQ(nearest, (std::vector<std::string>{"ONE", "TWO", "TWOHALF"}));
  EXPECT_NEAR(1.0, found.result[0].range, 0.01);
  EXPECT_NEAR(2.5, found.result[2].range, 0.01);

  // From near the shared port, it is found once although both charts list it.
  const MeterPos nearShared = Away(shared, 0.1, 0);
  ASSERT_EQ(QMX_SUCCESS, GN_SearchNearest(&ctx_, &port, &nearShared, &found));
  // Guards the read of result[1] below. A port counted twice would fill both of the first places,
  // at equal range.
  ASSERT_GE(found.count, 2);
  EXPECT_STREQ("BOTH", found.result[0].name);
  EXPECT_STRNE("BOTH", found.result[1].name);
}

TEST_F(NearestOnCard, LeavingAStationWindowSelectsTheShownChartsDatabaseAgain)
{
  const DegrPos here = {43.5, 7.25};
  MeterPos origin{};
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&here, &origin));
  WriteCompanion("ALFA", {{"ONE", Away(origin, 1, 10)}});
  WriteCompanion("BRAVO", {{"TWO", Away(origin, 2, 50)}});
  fe_ResetBuffer(&ctx_);
  // No fe_MergeSort here: the test looks only at which database is selected.
  ASSERT_FALSE(qmx_IsFatal(fe_LoadAllCharts(&ctx_)));
  // The chart on display is the first; a goto-nearest choice selected the
  // second's database for its station.
  const int32_t shown = ctx_.sxDraw.chart >= 150 ? ctx_.sxDraw.chart - 150 : ctx_.sxDraw.chart;
  // A chart value of 151 gives shown = 1 and so other = 2.
  const int32_t other = shown == 1 ? 2 : 1;
  // KT2MapContext outlives the test's own context, so its chart number is put back at the end.
  const int32_t saved = KT2MapContext.header.chart;
  KT2MapContext.header.chart = shown;
  ASSERT_EQ(QMX_SUCCESS, fe_initDrawSXContext(&ctx_, other));
  // Proves the selection really moved away; otherwise the last check could pass with nothing
  // reselected.
  ASSERT_NE(shown, ctx_.sxDraw.chart % 150);
  ASSERT_EQ(QMX_SUCCESS, tca_SelectShownChartDatabase(&ctx_));
  EXPECT_EQ(shown, ctx_.sxDraw.chart % 150);
  KT2MapContext.header.chart = saved;
}

}  // namespace
