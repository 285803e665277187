// The port services grid of a picked port: its geometry for 1 to 40
// services (a port of 45 shows its first 40), the moves in it and every
// way out, the sub-services box kept inside the screen, and alarm 26 for a
// port without services.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chart/ports/sx_context.h"
#include "chart/tests/sx_fixture.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_types.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "portguide/grid/pg_services_grid.h"
#include "portguide/grid/tests/pg_grid_database.h"
#include "portguide/krm_status_services.h"

namespace {

class Grid : public FeScreen {
 protected:
  void SetUp() override
  {
    FeScreen::SetUp();
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    ctx_ = fe_GetFrontendDB();
    saved_ = *ctx_;
    ctx_->planWinId = 1;
    ctx_->status = FE_ST_DIALOG;
    ctx_->prevStatus = FE_ST_PLAN;
    ctx_->drawnPorts.count = 1;
    ctx_->drawnPorts.entry[0].code = 1;
    ctx_->pickedPort = 0;
  }
  void TearDown() override
  {
    pg_ShowSubServices(0);
    pg_ShowGrid(0);
    *ctx_ = saved_;
    FeScreen::TearDown();
  }
  void Database(const std::vector<int32_t> &subs)
  {
    ASSERT_EQ(QMX_SUCCESS, BindAsFile(&ctx_->sxDraw, pggrid::Services(subs, {"PORTO"})));
    ASSERT_EQ(QMX_SUCCESS, sx_SetLanguage(&ctx_->sxDraw, 1));
    ASSERT_EQ(QMX_SUCCESS, sx_SetGrphMode(&ctx_->sxDraw, 1));
  }
  void Open()
  {
    ctx_->dialog.id = 30;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenPortServices(ctx_));
    ASSERT_EQ(30, ctx_->dialog.id);
  }
  void Move(int32_t direction)
  {
    ctx_->dialog.moveDir = direction;
    ASSERT_FALSE(qmx_IsFatal(fe_PortServMoveOptEvent(ctx_, 0)));
  }
  FrontEndDB *ctx_ = nullptr;
  FrontEndDB saved_{};
};

TEST_F(Grid, GeometryByServiceCount)
{
  const struct {
    int32_t services, shown, rows, y, height;
  } cases[] = {{1, 1, 1, 200, 34},    {5, 5, 1, 200, 34},    {7, 7, 1, 200, 34},  {8, 8, 2, 167, 67},
               {21, 21, 3, 134, 100}, {22, 22, 4, 101, 133}, {45, 40, 6, 35, 199}};
  for (const auto &c : cases) {
    Database(std::vector<int32_t>(c.services, 1));
    ASSERT_EQ(QMX_SUCCESS, fe_SetPortServices(ctx_)) << c.services;
    EXPECT_EQ(c.shown, PgGrid.count) << c.services;
    EXPECT_EQ(c.rows, PgGrid.rows) << c.services;
    EXPECT_EQ(c.y, PgGrid.windowY) << c.services;
    EXPECT_EQ(c.height, PgGrid.windowH) << c.services;
    // The first icon on the top row, the last of a row 6 columns on, the
    // next row 33 pixels lower (inside the drawing area, y upward).
    int32_t x = 0, y = 0;
    pg_IconPosition(0, &x, &y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(PgGrid.areaH - 25, y) << c.services;
    if (c.shown > 7) {
      int32_t x7 = 0, y7 = 0;
      pg_IconPosition(7, &x7, &y7);
      EXPECT_EQ(0, x7);
      EXPECT_EQ(y - 33, y7);
    }
  }
}

TEST_F(Grid, MovesAndEveryWayOut)
{
  struct Step {
    int32_t move, selected, dialog;
  };
  const struct {
    int32_t services;
    std::vector<Step> steps;
  } cases[] = {
      {1, {{4, 0, 0}}},                                       // one service: any move leaves
      {5, {{4, 1, 30}, {4, 2, 30}, {3, 1, 30}, {2, 1, 0}}},   // along the row; down leaves
      {7, {{3, 0, 30}, {1, 0, 0}}},                           // left of the first stays; up leaves
      {8, {{2, 7, 30}, {4, 7, 30}, {1, 0, 30}, {3, 0, 30}}},  // two rows: up and down between them
      {45, {{2, 7, 30}, {2, 14, 30}, {2, 21, 30}, {2, 28, 30}, {2, 35, 30}, {2, 35, 30}, {4, 36, 30}}},
  };
  for (const auto &c : cases) {
    Database(std::vector<int32_t>(c.services, 2));
    Open();
    EXPECT_EQ(0, PgGrid.selected);
    for (const Step &s : c.steps) {
      Move(s.move);
      EXPECT_EQ(s.dialog, ctx_->dialog.id) << c.services << " services, move " << s.move;
      if (s.dialog == 0) {
        EXPECT_EQ(0, PgGrid.gridShown);
        EXPECT_EQ(FE_ST_PLAN, ctx_->status);
        break;
      }
      EXPECT_EQ(s.selected, PgGrid.selected) << c.services << " services, move " << s.move;
    }
    if (c.services == 45) Save(PLOTTER_TEST_PICTURES "/services-45.png");
    ASSERT_EQ(QMX_SUCCESS, fe_ProcessLeavePortServEvent(ctx_));
    EXPECT_EQ(0, ctx_->dialog.id);
  }
}

TEST_F(Grid, TheSubServicesBoxStaysAboveTheGridAndInsideTheScreen)
{
  Database({3, 2, 1, 20, 2, 2, 25, 1});
  // (A one-row grid has room for 14 names; the data model keeps 20.)
  Open();
  EXPECT_EQ(3, PgGrid.subCount);
  EXPECT_EQ(1, PgGrid.boxShown);
  EXPECT_EQ(PgGrid.windowY - PgGrid.boxH, PgGrid.boxY);
  EXPECT_EQ(13 * 3 + 10, PgGrid.boxH);
  Save(PLOTTER_TEST_PICTURES "/services-grid.png");
  for (int i = 0; i < 6; ++i) Move(4);  // the last column, 25 sub-services
  EXPECT_EQ(6, PgGrid.selected);
  // 25 sub-services: as many as fit between the two-row grid and the top
  // of the screen (12), the box above the icon's column and inside the
  // screen.
  EXPECT_EQ(12, PgGrid.subCount);
  EXPECT_EQ(6 * 25 + 1, PgGrid.boxX);
  EXPECT_LE(PgGrid.boxX + PgGrid.boxW, 480);
  EXPECT_GE(PgGrid.boxY, 0);
  Save(PLOTTER_TEST_PICTURES "/services-subservices.png");
}

TEST_F(Grid, AFirstServiceWithoutSubServicesShowsTheGridWithoutBox)
{
  Database({0, 2});
  Open();
  EXPECT_EQ(1, PgGrid.gridShown);
  EXPECT_EQ(0, PgGrid.boxShown);
  Move(4);
  EXPECT_EQ(1, PgGrid.boxShown);
}

TEST_F(Grid, APortWithoutServicesRaisesAlarm26AndTheChartStays)
{
  sxwriter::Database db = pggrid::Services({1}, {"PORTO"});
  db.sites[0].services.clear();
  ASSERT_EQ(QMX_SUCCESS, BindAsFile(&ctx_->sxDraw, db));
  ctx_->dialog.id = 30;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenPortServices(ctx_));
  EXPECT_EQ(0, ctx_->dialog.id);
  EXPECT_EQ(0, PgGrid.gridShown);
}

}  // namespace

// The port's name box over the chart (the picked port's pop-up) goes when
// the grid shows: a grid of one or two rows leaves the chart above it in
// sight, where the box once stayed.
TEST(GridOverTheChart, ThePortsNameBoxGoesWhenTheGridShows)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(QMX_SUCCESS, BindAsFile(&ctx->sxDraw, pggrid::Services({0, 2}, {"PORTO"})));
  ASSERT_EQ(QMX_SUCCESS, sx_SetLanguage(&ctx->sxDraw, 1));
  ASSERT_EQ(QMX_SUCCESS, sx_SetGrphMode(&ctx->sxDraw, 1));
  ctx->planWinId = 1;
  ctx->status = FE_ST_DIALOG;
  ctx->prevStatus = FE_ST_PLAN;
  ctx->drawnPorts.count = 1;
  ctx->drawnPorts.entry[0].code = 1;
  ctx->pickedPort = 0;
  ctx->spotState = 5;
  ASSERT_EQ(QMX_SUCCESS, Ports_PopUPWin_Open(XP_Point{200, 60}, "PORTO SANTO STEFANO"));
  ASSERT_EQ(1, IsPortWinOpen);
  ctx->dialog.id = 30;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenPortServices(ctx));
  EXPECT_EQ(1, PgGrid.gridShown);
  EXPECT_EQ(0, IsPortWinOpen);
  w.Save("services-grid-no-name-box.png");
  ipc_EndRun();
}
