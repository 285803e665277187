// The general-information page over charts loaded from a card: the two
// nearest tide stations of all charts found and their curve drawn, weighted
// by the inverse of their distances; the picture general-info.png.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/tests/card_fixture.h"
#include "chart/tests/chart_writer_portdb.h"
#include "chart/tests/sx_fixture.h"
#include "chart/files/cha_upcalls.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/task/tests/drch_tides_world.h"
#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/task/fe_context.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "frontend/fe_services.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/task/tests/fe_png.h"
#include "gui/gui.h"
#include "kernel/kernel.h"
#include "kernel/utilities/smartcpy.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/startup/tests/test_pictures.h"
#include "tides/stations/tc_portcode.h"
#include "tides/windows/tca_graph.h"
#include "tides/windows/tca_window_desc.h"
#include "tides/windows/tca_windows.h"
#include "tides/windows/wm_general_info.h"
#include "tides/tides.h"

namespace {

// The chart drawing reaches the tide engine's predictions through its table
// of calls up, and the chart loader the front end's port databases through
// its own.
DrchUpcalls TidePredictions()
{
  DrchUpcalls h{};
  h.setTimeOffset = tc_SetLocalTimeOffset;
  h.tidesByPortCode = tc_GetTidesByPortCode;
  h.dailyTidesByPortCode = tc_DailyTidesByPortCode;
  h.currentsByPortCode = tc_GetCurrentsByPortCode;
  h.dailyCurrentsByPortCode = tc_DailyCurrentsByPortCode;
  return h;
}
const DrchUpcalls kTidePredictions = TidePredictions();
ChaUpcalls PortDatabases()
{
  ChaUpcalls h{};
  h.initPortDatabase = fe_InitSerrindex;
  return h;
}
const ChaUpcalls kPortDatabases = PortDatabases();

class GeneralInfoOnCard : public CardTest {
 protected:
  // A chart whose companion database holds one tide station at `at`.
  void WriteStationChart(const std::string &name, const MeterPos &at)
  {
    WriteChart(name + ".kt2", Chart(name, name));
    sxwriter::Database db = Catalogue();
    db.extra.push_back(sxwriter::ItemCodes({{13, 4}}));
    db.extra.push_back(sxwriter::RecordTable(13, {{0x00, 0, 0, tcworld::TideRecord()}}));
    db.extra.push_back(sxwriter::CommonData({{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}}));
    sxwriter::Site s = PortSite(name, at.x, at.y, 17);
    s.services.push_back({4, 12});
    db.sites.push_back(s);
    WriteBytes(name + ".sx2", sxwriter::StoreAsCompanion(db));
  }
};

TEST_F(GeneralInfoOnCard, TheCurveOfTheTwoNearestStationsOfAllCharts)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  drch_SetUpcalls(&kTidePredictions);
  cha_SetUpcalls(&kPortDatabases);
  for (int s : {PCAS_FL, FZ_STR, TCL_SEM}) ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(s, "S", 1));
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Create());
  ASSERT_EQ(QMX_SUCCESS, fd_Alloc_Frontend_Heap());
  std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);
  FrontEndDB *ctx = &FrontEndDBase;
  *ctx = FrontEndDB{};
  ASSERT_EQ(QMX_SUCCESS, fd_InitConstantMemory(ctx));
  ctx->constDB = fe_GetConstDB();
  wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
  cl_Reset();
  ASSERT_EQ(QMX_SUCCESS, fe_CreateAllTables(0));
  std::vector<uint16_t> fb(480 * 234);
  Smartcpy_SetFrameBuffer(fb.data(), 480, 234, 16);
  VideoModeRecord mode = {480, 234, nullptr};
  ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scrfull));

  // The ship off Genoa; stations 1, 3 and 6 miles away on three charts.
  const DegrPos here = {44.3, 8.8};
  MeterPos ship{};
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&here, &ship));
  auto away = [&](double miles, double bearing) {
    MeterPos p{};
    EXPECT_EQ(QMX_SUCCESS, nv_PolarToGeographic(&ship, miles, bearing, &p));
    return p;
  };
  WriteStationChart("NEAR", away(1, 30));
  WriteStationChart("MIDDLE", away(3, 200));
  WriteStationChart("FAR", away(6, 300));
  ASSERT_EQ(QMX_SUCCESS, fe_ResetBuffer(ctx));
  ASSERT_FALSE(qmx_IsFatal(fe_LoadAllCharts(ctx)));
  ASSERT_EQ(3, fe_GetNumLoadedCharts());

  ctx->ship.x = ship.x;
  ctx->ship.y = ship.y;
  ctx->ship.latitude = here.latitude;
  ctx->ship.longitude = here.longitude;
  ctx->fixState = 4;
  ctx->inputStatus = 2;
  ctx->navWinId = 25;
  ctx->live.dateValid = ctx->live.timeValid = 1;
  ctx->utcDate = 150626;
  ctx->utcTime = 141000;
  ASSERT_EQ(QMX_SUCCESS, tca_InitGraph());
  ASSERT_EQ(QMX_SUCCESS, tca_InitAllObjects());
  ASSERT_EQ(QMX_SUCCESS, wm_OpenGeneralInfo(ctx));
  fe_test_SavePng(fb.data(), 480, 234, test_PicturePath("general-info.png"));

  EXPECT_EQ(TCA_TXT_NOW, GInfoWD.langO[5].id) << "the curve is drawn";
  // Both stations predict the same tide (3 m mean, 1 m of M2): whatever the
  // weights, the curve stays within it and swings through most of it.
  double low = 100.0, high = -100.0;
  for (int32_t i = 0; i <= 384; ++i) {
    const double v = GInfoGphImage.sample[i];
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_GE(low, 1.99);
  EXPECT_LE(high, 4.01);
  EXPECT_GT(high - low, 1.5);
  ASSERT_EQ(QMX_SUCCESS, wm_CloseGeneralInfo(ctx));
  cha_SetUpcalls(nullptr);
  drch_SetUpcalls(nullptr);
}

}  // namespace
