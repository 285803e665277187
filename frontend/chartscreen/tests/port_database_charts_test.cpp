// The port database followed while the card's charts load: a chart without
// a database loaded after one with a database leaves that database in use
// (its ports in the merged index, its sites in the drawing context); only
// a card without any database, or the unloading, marks it absent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/ports/sx_sites.h"
#include "chart/tests/card_fixture.h"
#include "frontend/chartscreen/tests/fe_chart_slots.h"
#include "chart/tests/sx_fixture.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/task/fe_context.h"

namespace {

class PortDatabaseCharts : public CardTest {
 protected:
  void TearDown() override
  {
    fe_ResetBuffer(&ctx_);
    CardTest::TearDown();
  }
  void WriteWithPorts(const std::string &name, const std::vector<std::string> &ports)
  {
    WriteChart(name + ".kt2", Chart(name, name));
    sxwriter::Database db = Catalogue();
    int32_t x = 120000;
    for (const std::string &p : ports) db.sites.push_back(PortSite(p, x += 1000, 150000));
    WriteBytes(name + ".sx2", sxwriter::StoreAsCompanion(db));
  }
  std::vector<std::string> Merged()
  {
    std::vector<std::string> out;
    char name[FE_PORT_NAME_BYTES];
    for (int32_t n = 0; n < IndxBuff.count; ++n) {
      fe_GetPortName(n, name);
      out.push_back(name);
    }
    return out;
  }
  FrontEndDB ctx_{};

 private:
  FeChartSlots slots_;  // the front end answers the chart and the card
};

TEST_F(PortDatabaseCharts, AChartWithoutDatabaseLeavesAnotherChartsDatabaseInUse)
{
  struct Case {
    const char *name;
    bool alfaPorts, bravoPorts;
    int32_t present;
    std::vector<std::string> merged;
  };
  const std::vector<Case> cases = {
      {"the first chart's database, the second without", true, false, 2, {"ANZIO", "ARENELLA"}},
      {"the first without, the second's database", false, true, 2, {"BARI", "BOCCA"}},
      {"neither chart with a database", false, false, 1, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(ChartPath(""));
    std::filesystem::create_directories(ChartPath(""));
    if (c.alfaPorts)
      WriteWithPorts("ALFA", {"ARENELLA", "ANZIO"});
    else
      WriteChart("ALFA.kt2", Chart("ALFA", "ALFA"));
    if (c.bravoPorts)
      WriteWithPorts("BRAVO", {"BOCCA", "BARI"});
    else
      WriteChart("BRAVO.kt2", Chart("BRAVO", "BRAVO"));
    cha_CloseChartFile();
    fe_ResetBuffer(&ctx_);
    ctx_.sxDraw.chart = -1;
    ASSERT_FALSE(qmx_IsFatal(fe_LoadAllCharts(&ctx_)));
    ASSERT_EQ(QMX_SUCCESS, fe_MergeSort(&ctx_));
    EXPECT_EQ(c.present, ctx_.portDbPresent);
    EXPECT_EQ(c.merged, Merged());
    if (c.present != 2) continue;
    // The drawing context answers for the database's sites.
    EXPECT_EQ(ctx_.serrindexChart, ctx_.sxDraw.chart);
    int32_t sites = 0;
    ASSERT_EQ(QMX_SUCCESS, sx_SetSiteFilters(&ctx_.sxDraw, SX_QUALIFIER_PORTS, SX_SITE_ALL, nullptr));
    ASSERT_EQ(QMX_SUCCESS, sx_GetPortsNumber(&ctx_.sxDraw, &sites));
    EXPECT_EQ(2, sites);
    EXPECT_EQ(2, ctx_.gotoPorts[0].count);

    // Unloading the card marks it absent.
    ASSERT_EQ(QMX_SUCCESS, fe_UnLoadAllCharts(&ctx_));
    EXPECT_EQ(1, ctx_.portDbPresent);
  }
}

}  // namespace
