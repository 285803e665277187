// Tide and current stations of the drawn view: listed from the port
// database inside the level-0 chart, kept by range class, evaluated at the
// request's quarter hour with their trend, interrupted and resumed by new
// requests on DRAWCH, and published without the stations not placed.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/ports/sx_services.h"
#include "chart/tests/sx_fixture.h"
#include "chartdraw/chartdraw.h"
#include "chartdraw/task/drch_state.h"
#include "chartdraw/task/drch_tides.h"
#include "chartdraw/task/tests/drch_task_world.h"
#include "chartdraw/task/tests/drch_tides_world.h"
#include "tides/tides.h"

// The view: 512 x 512 pixels of 4 metres from (0, 0); a row of tide
// stations (the first of range class 0, one more outside the view) and a
// row of 3 current stations.
namespace {

constexpr int32_t kDate = 150619, kTime = 123456;

void Start(int tides)
{
  drchtest::CreateKernelObjects();
  tcworld::MakeChart(tides, 3, true, &CurrentMapContext2[0]);
  drch_InitTCDataAvailableStructure();
  timeOffs = 0;
  pDrwData->command = DRCH_CMD_NONE;
}

TEST(DrchTides, StationsOfTheViewEvaluatedAndPublished)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start(130);
  ASSERT_EQ(drch_ReadNewTCInformation(1.0, kDate, kTime, 0, 1), QMX_SUCCESS);
  // The first 100 of the 130 in the view; the one of class 0 is not shown.
  EXPECT_EQ(PrivateTideStations.count, 100);
  EXPECT_EQ(PrivateTideStations.entry[0].status, DRCH_TC_NOT_EVALUATED);
  ASSERT_EQ(PublicTideStations.count, 99);
  EXPECT_EQ(PublicCurrStations.count, 3);
  EXPECT_EQ(TcDataAvailable[0], 1);
  EXPECT_EQ(drch_dtcinerrupt[0], 1);

  // 12:34:56 takes the value of 12:30, the day's extremes bracket it, and
  // the trend follows the day's events.
  SerrindexContext own;
  ASSERT_EQ(BindInMemory(&own, std::vector<uint8_t>(PlaniMem, PlaniMem + cha_GetFileSize(0)), SX_FORM_CHART,
                         serrindexCtx.givenBase),
            QMX_SUCCESS);
  TideValue day[96];
  ut_DateTime midnight;
  ut_mkdatetime(&midnight, kDate, 0);
  ASSERT_EQ(tc_GetTidesByPortCode(&own, PublicTideStations.entry[0].siteCode, midnight, 24, 5, day), TC_OK);
  const TideStationInfo &t = PublicTideStations.entry[0];
  EXPECT_DOUBLE_EQ(drch_GetDouble(t.heightNow), day[50].height);
  EXPECT_GE(drch_GetDouble(t.highest), drch_GetDouble(t.heightNow));
  EXPECT_LE(drch_GetDouble(t.lowest), drch_GetDouble(t.heightNow));
  EXPECT_NEAR(drch_GetDouble(t.highest), 4.0, 0.05);
  const int32_t expected = day[51].height > day[50].height ? DRCH_TC_RISING : DRCH_TC_FALLING;
  EXPECT_EQ(t.status, expected);
  // Station 1 (code 2) lies at (48, 400) metres: pixel (12, 100) of the view.
  EXPECT_EQ(t.siteCode, 2);
  EXPECT_EQ(t.x, 12);
  EXPECT_EQ(t.y, 100);
  for (int i = 0; i < PublicCurrStations.count; ++i) {
    const CurrStationInfo &c = PublicCurrStations.entry[i];
    EXPECT_TRUE(c.status == DRCH_TC_RISING || c.status == DRCH_TC_FALLING);
    EXPECT_LE(drch_GetDouble(c.speed), 2.05);
    const double d = drch_GetDouble(c.direction);
    EXPECT_TRUE(d == 45.0 || d == 225.0 || drch_GetDouble(c.speed) < 0.1) << d;
  }

  // Above 8.0 nothing is read; at 1.5 the class-5 stations stay, beyond
  // their limit of 2.0005 they go.
  drch_InitTCDataAvailableStructure();
  EXPECT_EQ(drch_ReadTideInformation(8.5, kDate, kTime), QMX_SUCCESS);
  EXPECT_EQ(PrivateTideStations.count, 0);
  drch_InitTCDataAvailableStructure();
  ASSERT_EQ(drch_ReadTideInformation(4.0, kDate, kTime), QMX_SUCCESS);
  EXPECT_EQ(PrivateTideStations.count, 100);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(PrivateTideStations.entry[i].status, DRCH_TC_NOT_EVALUATED);
  ipc_EndRun();
}

TEST(DrchTides, FastZoomKeepsTheListForResumption)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start(60);
  // A 'Z' waiting before the first station: the list is kept, nothing
  // evaluated, and the state asks for resumption.
  drchtest::Send(drchtest::Command(DRCH_CMD_FAST_ZOOM, 1.0));
  ASSERT_EQ(drch_ReadTideInformation(1.0, kDate, kTime), QMX_SUCCESS);
  EXPECT_EQ(pDrwData->command, DRCH_CMD_FAST_ZOOM);
  EXPECT_EQ(PrivateTideStations.count, 60);
  EXPECT_EQ(drch_dtcinerrupt[0], 0);
  EXPECT_EQ(TcDataAvailable[0], 0);

  // 30 of the 60 already evaluated: the resumed reading evaluates only the
  // other 30.
  pDrwData->command = DRCH_CMD_NONE;
  for (int i = 0; i < 30; ++i) {
    PrivateTideStations.entry[i].status = DRCH_TC_UNKNOWN;
    drch_PutDouble(&PrivateTideStations.entry[i].heightNow, -99.0);
  }
  ASSERT_EQ(drch_ReadTideInformation(1.0, kDate, kTime), QMX_SUCCESS);
  EXPECT_EQ(PrivateTideStations.count, 60);
  for (int i = 0; i < 60; ++i) {
    const double h = drch_GetDouble(PrivateTideStations.entry[i].heightNow);
    if (i < 30)
      EXPECT_EQ(h, -99.0) << i;
    else
      EXPECT_GT(h, 1.5) << i;
  }
  EXPECT_EQ(drch_dtcinerrupt[0], 1);

  // An 'R' or an 'A' ends the reading and the next one rebuilds the list.
  drchtest::Send(drchtest::Command(DRCH_CMD_REFRESH_TC, 1.0));
  drch_dtcinerrupt[0] = 2;
  ASSERT_EQ(drch_ReadNewTCInformation(1.0, kDate, kTime, 0, 1), QMX_SUCCESS);
  EXPECT_EQ(pDrwData->command, DRCH_CMD_REFRESH_TC);
  EXPECT_EQ(refresh_tc_data, 1);
  EXPECT_EQ(drch_dtcinerrupt[0], 2);
  ipc_EndRun();
}

TEST(DrchTides, ChartsWithoutStationsGiveEmptyLists)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  drchtest::CreateKernelObjects();
  // A chart without a port database, then one whose database is cut short.
  uint32_t base = 0;
  std::vector<uint8_t> chart = sxwriter::StoreInChart(sxwriter::Build(Catalogue()), &base);
  for (int cut : {0, 1}) {
    std::vector<uint8_t> bytes =
        cut ? std::vector<uint8_t>(chart.begin(), chart.begin() + base + 40) : chartwriter::BuildChart({});
    LoadAsBaseMap(bytes);
    MapHeader h{};
    h.x2 = h.y2 = 1 << 22;
    h.width = h.height = 1 << 20;
    chartview::SetView(&CurrentMapContext2[0], h, 0, 0, 0, 512, 512, 10);
    drch_InitTCDataAvailableStructure();
    pDrwData->command = DRCH_CMD_NONE;
    EXPECT_EQ(drch_ReadNewTCInformation(1.0, kDate, kTime, 0, 1), QMX_SUCCESS) << cut;
    EXPECT_EQ(PublicTideStations.count, 0);
    EXPECT_EQ(PublicCurrStations.count, 0);
  }
  // A null entry is refused.
  EXPECT_EQ(drch_FindTideHeightAndStatus(nullptr, kDate, kTime), 0x04000010u);
  EXPECT_EQ(drch_FETimeMins(123456), 754);
  ipc_EndRun();
}

}  // namespace
