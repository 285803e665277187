// A display page beside the chart: the depth graph page takes the right 225
// pixels of the screen and the chart is drawn again in the rest.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_main.h"
#include "shell/ui/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/chartscreen/fe_screen.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

TEST(PageBesideTheChart, TheDepthGraphNarrowsTheChart)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w(true);
  FrontEndDB *ctx = w.ctx;
  auto drawn = [&] { return w.DrawnAndShown(); };
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 512.0));
  ASSERT_TRUE(drawn());

  ctx->status = FE_ST_NAVIGATION;
  ctx->route.secondDataPage = 1;
  ctx->splitWinId[0] = ctx->splitWinId[1] = 1;
  ASSERT_EQ(fe_OpenNavPage(ctx, FE_PAGE_DEPTH_GRAPH), QMX_SUCCESS);
  EXPECT_EQ(ctx->navWinId, FE_PAGE_DEPTH_GRAPH);
  int32_t x = 0, y = 0, width = 0, height = 0;
  fe_GetMergedChartArea(&x, &y, &width, &height);
  EXPECT_EQ(width, 480 - 225) << "the chart keeps the left of the screen";
  fe_ZoomUpDownRequest(ctx, 4, 256.0);
  ASSERT_TRUE(drawn());
  std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
  w.Save("page.png");
  // The page's white paper on the right, the chart's colours on the left.
  int32_t paper = 0;
  for (int32_t r = 40; r < 200; ++r)
    for (int32_t c = 260; c < 475; ++c) paper += w.Fb(c, r) == 0xFFFF;
  EXPECT_GT(paper, 150 * 200);

  ASSERT_EQ(fe_CloseNavPage(ctx, 1), QMX_SUCCESS);
  fe_GetMergedChartArea(&x, &y, &width, &height);
  EXPECT_EQ(width, 480) << "the whole width again";
  ipc_EndRun();
}
