// The range window group and the new-chart event.
#include <gtest/gtest.h>

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_chart_event.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/chartscreen/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

TEST(ChartEvent, RangeGroupAndTheCardPulledUnderAWarning)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  // Only the base map: no chart file, so no datum-unknown window.
  EXPECT_EQ(0, IsHorDatumKnown());
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRangeOVZ(nullptr, 1));
  EXPECT_EQ(1, fe_GetRangeWinFlag());
  EXPECT_EQ(0, IsDatumUnknownWindowOpened());
  for (auto [size, x] : {std::pair{1u, 15}, {2u, 26}}) {
    fe_PCONST_SetOldEyes(w.db, size);
    EXPECT_EQ(x, fe_RangeWindowX(ctx));
  }
  fe_PCONST_SetOldEyes(w.db, 1);
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRangeOVZ(nullptr, 0));
  EXPECT_EQ(0, fe_GetRangeWinFlag());
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRangeOVZ(nullptr, 0));

  // The card is gone while warning 44 is shown: the warning goes, then the
  // view is chosen again (a chart request), and the base map's datum is
  // the plotter's, so no alarm 55.
  ASSERT_EQ(QMX_SUCCESS, fe_SetAlarmToShow(44));
  fe_GetAlarmRow(44)->state = FE_ALARM_SHOWN;  // as the alarm manager shows it
  AlarmDescr.shown = 44;
  ASSERT_EQ(44, fe_GetShownModalWarning());
  ChartWorld::Requests();
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessNewChartEvent(ctx));
  EXPECT_FALSE(fe_IsAlarmRaised(44));
  EXPECT_FALSE(fe_IsAlarmRaised(55));
  EXPECT_FALSE(ChartWorld::Requests().empty());
  ipc_EndRun();
}

}  // namespace
