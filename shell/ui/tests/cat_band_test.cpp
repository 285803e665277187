// The planning band on the chart while the route goes to the card and comes
// back: after the store the band hangs on the ship (the page is empty),
// after the recall on the recalled route's last point, and nothing of the
// old band or route is left on the chart layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "chart/card/cfa_card.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "frontend/status/fe_status.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "userdata/backup/bk_task.h"
#include "kernel/devices/sys_flash.h"
#include "userdata/menu/cat_catalogue.h"
#include "userdata/memory/tests/ud_test_pages.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_chart_overlays.h"
#include "userdata/ud_menu_services.h"

namespace {

std::vector<uint16_t> Layer()
{
  const GrContext &gc = ChartAreaGC;
  const uint16_t *p = reinterpret_cast<const uint16_t *>(gc.pixels);
  return std::vector<uint16_t>(p, p + (size_t)gc.pitch * 2 * gc.height);
}

void SetLayer(const std::vector<uint16_t> &v)
{
  std::copy(v.begin(), v.end(), reinterpret_cast<uint16_t *>(ChartAreaGC.pixels));
}

MeterPos Metres(double lat, double lon)
{
  DegrPos d = {lat, lon};
  MeterPos m{};
  EXPECT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
  return m;
}

std::vector<MeterPos> Points()
{
  std::vector<MeterPos> v;
  for (int32_t i = 0; i < rt_PointCount(); ++i) v.push_back(rt_Point(i)->position);
  return v;
}

// The band as the overlay stage draws it; drawing it again takes it away.
int32_t Band(FrontEndDB *ctx)
{
  int32_t from = 0;
  EXPECT_EQ(QMX_SUCCESS, fe_DisplayRubberBand(ctx, 0, &from));
  return from;
}

}  // namespace

TEST(CardCatalogue, ThePlanningBandFollowsTheRouteThroughAStoreAndARecall)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  // The flash, the card and a backup task serving the store.
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(SHUT_MGT, "SHUT_MGT"));
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(BKP_SEM, "BKP_SEM", 1));
  sys_FlashCutAfter(-1, 0);
  ASSERT_EQ(QMX_SUCCESS, sys_FlashInit());
  std::ofstream(w.root + "/dev/hda").put('\n');
  ASSERT_EQ(QMX_SUCCESS, cfa_Init());
  CF_Status = CFA_MOUNTED;
  std::atomic<bool> stop{false};
  std::thread backup([&stop] {
    BackupCyclic cyclic = {0, 0, 0};
    int32_t leave = 0;
    while (!stop) bk_TaskPass(&cyclic, 5, &leave);
  });

  // Planning at 32 NM: a route of three points, the band from its last
  // point to the cursor, the ship away from both.
  FormatPages();
  rt_InitRouteFields(ctx);
  const MeterPos centre = Metres(44.0, 9.0), ship = Metres(43.9, 8.8), cursor = Metres(44.1, 9.3);
  ctx->cursor.x = ctx->ship.x = centre.x;
  ctx->cursor.y = ctx->ship.y = centre.y;
  ASSERT_EQ(FE_VIEW_CHANGED, fe_ZoomUpDownRequest(ctx, 4, 32.0));
  ChartWorld::Requests();
  ASSERT_EQ(18, REDRAW_GetStatus());
  ctx->ship.x = ship.x;
  ctx->ship.y = ship.y;
  ctx->cursor.x = cursor.x;
  ctx->cursor.y = cursor.y;
  ctx->status = FE_ST_PLAN;
  ctx->fixState = 4;
  ctx->routeEditState = 2;
  ctx->spotState = 1;
  const std::vector<uint16_t> bare = Layer();
  for (const MeterPos &p : {Metres(43.95, 8.85), Metres(44.05, 8.95), Metres(44.0, 9.15)})
    ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Route(), p.x, p.y, nullptr, nullptr, nullptr, nullptr, "WP", nullptr));
  const std::vector<MeterPos> planned = Points();
  ASSERT_EQ(QMX_SUCCESS, fe_DrawRoute(ctx, 0));
  ASSERT_EQ(2, Band(ctx));

  // Store: the route leaves the page and the chart; the band starts at the
  // ship now, and only it is left on the chart.
  ctx->status = FE_ST_DIALOG;
  ctx->prevStatus = FE_ST_PLAN;
  ASSERT_EQ(QMX_SUCCESS, fd_OpenStoreCatalogue(ctx, 5));
  ASSERT_EQ(12, ctx->dialog.id);
  ASSERT_EQ(QMX_SUCCESS, fd_StoreCatSelOptEvent(ctx));
  ASSERT_EQ(0, rt_PointCount());
  EXPECT_EQ(2, ctx->routeEditState);
  EXPECT_NE(bare, Layer());
  EXPECT_EQ(1, Band(ctx));
  EXPECT_EQ(bare, Layer()) << "the old band or route left on the chart";

  // The recall starts from the bare chart with the band from the ship,
  // whatever the store left.
  SetLayer(bare);
  ASSERT_EQ(1, Band(ctx));

  // Recall: the band goes back to the recalled route's last point.
  ctx->status = FE_ST_DIALOG;
  ctx->prevStatus = FE_ST_PLAN;
  ASSERT_EQ(QMX_SUCCESS, fd_OpenRecallCatalogue(ctx, 5));
  ASSERT_EQ(13, ctx->dialog.id);
  const CatalogueView v = fd_GetCatalogueView();
  ASSERT_EQ(1, v.count);
  // Without a fix no go-to-waypoint dialog follows the recall (its narrower
  // chart would be drawn anew, which this world does not do).
  ctx->fixState = 6;
  ASSERT_EQ(QMX_SUCCESS, fd_RecallCatSelOptEvent(ctx));
  ASSERT_NE(29, ctx->dialog.id);
  ASSERT_EQ(planned.size(), Points().size());
  for (size_t i = 0; i < planned.size(); ++i) EXPECT_EQ(planned[i].x, Points()[i].x) << i;
  EXPECT_EQ(2, ctx->routeEditState);
  // The recalled route is followed (its first leg drawn active), so the
  // chart holds that route and the band from its last point: taking both
  // away leaves the bare chart.
  EXPECT_NE(bare, Layer());
  EXPECT_EQ(2, Band(ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_DrawRoute(ctx, 0));
  EXPECT_EQ(bare, Layer()) << "the band of the empty page left on the chart";

  stop = true;
  backup.join();
  ipc_EndRun();
}
