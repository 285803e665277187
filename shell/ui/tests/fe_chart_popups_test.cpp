// The chart pop-ups on the shown chart: a point of the chart's picture is
// placed against the part of the picture the screen shows, so a pop-up
// stays beside its point after the view has slid.
#include <gtest/gtest.h>

#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/chartscreen/fe_screen.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "gui/api/wn_api.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

TEST(ChartPopUps, StayBesideTheirPointAfterTheViewSlid)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 4.0));
  ChartWorld::Requests();
  ASSERT_FALSE(qmx_IsFatal(AbbrvStingWin_Init()));
  int32_t sx = 0, sy = 0, sw = 0, sh = 0, x0 = 0, y0 = 0, aw = 0, ah = 0;
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  fe_GetMergedChartAreaRect(&x0, &y0, &aw, &ah);
  ASSERT_FALSE(qmx_IsFatal(fe_ShuttleCentering(ctx, sx + sw / 2, sy + sh / 2 + 60)));
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  // A point in the middle of the shown part: the window, wider than high,
  // goes 40 pixels off it, centred on it.
  const XP_Point point = {sx + sw / 2, sy + sh / 2};
  ASSERT_FALSE(qmx_IsFatal(AbbrvStingWin_Open(point, "Fl R 5s")));
  int32_t pos[2] = {0, 0};
  wfr_ProcessEvent(&AbbrvStingWin.frame, ToolkitEvent::GetPosition, nullptr, pos, &scrfull);
  EXPECT_EQ(x0 + sw / 2 - 110, pos[0]);
  EXPECT_EQ(y0 + sh / 2 + 40, pos[1]);
  EXPECT_EQ(QMX_SUCCESS, AbbrvStingWin_Close());
  ipc_EndRun();
}
