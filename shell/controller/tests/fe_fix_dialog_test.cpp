// The open dialog on a change of the sources: the range-and-bearing window
// follows the fix, the chart pop-ups go, and the page selection window is
// rebuilt when the depth or the wind comes or goes.
#include <gtest/gtest.h>

#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/bedata/fe_bedata.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "frontend/pages/fe_pages.h"
#include "shell/ui/fe_selection_window.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/mm_status_services.h"
#include "menus/menubar/mm_setup.h"
#include "shell/controller/fe_fix_status.h"
#include "shell/ui/fe_page_open.h"
#include "shell/ui/fe_plan_windows.h"
#include "frontend/pages/fe_page_windows.h"

namespace {

int32_t Offered(int32_t page)
{
  const FeSelectionInfo *info = fe_GetSelectionInfo();
  for (int32_t i = 0; i < info->count; ++i)
    if (info->item[i].page == page) return info->item[i].enabled;
  return -1;
}

TEST(FixChangeInADialog, RangeAndBearingFollowTheFixAndThePopUpsGo)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(QMX_SUCCESS, mm_CreateSetupWindows(ctx));
  struct Case {
    int32_t dialog, from, fixBefore, fixAfter;
    int32_t wantDialog, wantMode, wantFrom;
  };
  // The bar on "R&B" (81) or the focus in its fields (5), over navigation
  // or the plan: with a fix the fields, without it the message and the
  // focus on the bar; a dialog over navigation returns to the plan.
  const Case cases[] = {
      {FE_DLG_MENU_BAR, FE_ST_PLAN, 6, 4, FE_DLG_MENU_BAR, MM_ITEM_SHOWN, FE_ST_PLAN},
      {FE_DLG_MENU_BAR, FE_ST_NAVIGATION, 1, 5, FE_DLG_MENU_BAR, MM_ITEM_SHOWN, FE_ST_NAVIGATION},
      {FE_DLG_MENU_BAR, FE_ST_NAVIGATION, 4, 6, FE_DLG_MENU_BAR, MM_ITEM_MESSAGE, FE_ST_PLAN},
      {5, FE_ST_NAVIGATION, 4, 6, FE_DLG_MENU_BAR, MM_ITEM_MESSAGE, FE_ST_PLAN},
      {5, FE_ST_PLAN, 5, 1, FE_DLG_MENU_BAR, MM_ITEM_MESSAGE, FE_ST_PLAN},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.dialog << " " << c.fixBefore << "->" << c.fixAfter);
    ctx->fixState = ctx->prevFixState = c.fixBefore;
    ctx->inputStatus = ctx->prevInputStatus = 2;
    fe_SelectMenuItem(ctx, MM_ITEM_RANGE_BEARING);
    ctx->dialog.id = FE_DLG_MENU_BAR;
    ASSERT_FALSE(qmx_IsFatal(fe_OpenDialogMenu(ctx, 1)));
    ctx->status = FE_ST_DIALOG;
    ctx->prevStatus = c.from;
    ASSERT_EQ(c.fixBefore == 6 || c.fixBefore == 1 ? MM_ITEM_MESSAGE : MM_ITEM_SHOWN, ctx->dialog.mode);
    ctx->dialog.id = c.dialog;
    ASSERT_EQ(QMX_SUCCESS, AbbrvStingWin_Open(XP_Point{100, 100}, "Fl.R.4s"));
    ASSERT_EQ(QMX_SUCCESS, Ports_PopUPWin_Open(XP_Point{200, 100}, "HARBOUR"));

    // The cursor left away from the ship, the automatic zoom on.
    ctx->ship.x = ctx->cursor.x + 5000;
    ctx->ship.y = ctx->cursor.y - 3000;
    ctx->autoZoom = 1;
    const bool backToPlan = c.from == FE_ST_NAVIGATION && c.wantFrom == FE_ST_PLAN;

    ctx->fixState = c.fixAfter;
    ASSERT_FALSE(qmx_IsFatal(fe_GpsStatusVarMgm(ctx)));
    // Returning to the plan status: its cursor on the ship, no automatic
    // zoom.
    EXPECT_EQ(backToPlan, ctx->cursor.x == ctx->ship.x && ctx->cursor.y == ctx->ship.y);
    EXPECT_EQ(backToPlan ? 0 : 1, ctx->autoZoom);
    EXPECT_EQ(c.wantDialog, ctx->dialog.id);
    EXPECT_EQ(c.wantMode, ctx->dialog.mode);
    EXPECT_EQ(c.wantFrom, ctx->prevStatus);
    EXPECT_EQ(FE_ST_DIALOG, ctx->status);
    EXPECT_EQ(0, IsAbbrWinOpen);
    EXPECT_EQ(0, IsPortWinOpen);
    ASSERT_FALSE(qmx_IsFatal(fe_CloseDialogMenu(ctx, 0)));
    ctx->status = FE_ST_PLAN;
  }
  ipc_EndRun();
}

TEST(FixChangeInADialog, DepthAndWindRebuildTheOpenSelectionWindow)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(QMX_SUCCESS, mm_CreateSetupWindows(ctx));
  cdb_SetU32(ctx->constDB, CDB_FISHFINDER + FFDB_DEPTH_SOURCE, 0);  // the depth from the instruments
  ctx->fixState = ctx->prevFixState = 4;
  ctx->depthStatus = ctx->prevDepthStatus = 3;
  ctx->windStatus = ctx->prevWindStatus = 1;
  fe_SelectMenuItem(ctx, MM_ITEM_WIN);
  ctx->dialog.id = FE_DLG_MENU_BAR;
  ASSERT_FALSE(qmx_IsFatal(fe_OpenDialogMenu(ctx, 1)));
  ctx->status = FE_ST_DIALOG;
  ctx->prevStatus = FE_ST_PLAN;
  ASSERT_FALSE(qmx_IsFatal(fe_ActivateSelectionWin(ctx, 2)));
  ASSERT_EQ(FE_DLG_SELECTION, ctx->dialog.id);
  ASSERT_EQ(0, Offered(FE_PAGE_DEPTH_GRAPH));
  ASSERT_EQ(0, Offered(FE_PAGE_SAILING));

  struct Step {
    int32_t depth, wind;
    int32_t wantDepthPage, wantSailingPage;
  };
  for (const Step &s : {Step{2, 1, 1, 0}, Step{2, 2, 1, 1}, Step{3, 2, 0, 1}, Step{3, 3, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "depth " << s.depth << " wind " << s.wind);
    ctx->depthStatus = s.depth;
    ctx->windStatus = s.wind;
    ASSERT_FALSE(qmx_IsFatal(fe_DepthStatusVarMgm(ctx)));
    ASSERT_FALSE(qmx_IsFatal(fe_WindStatusVarMgm(ctx)));
    EXPECT_EQ(s.wantDepthPage, Offered(FE_PAGE_DEPTH_GRAPH));
    EXPECT_EQ(s.wantSailingPage, Offered(FE_PAGE_SAILING));
    EXPECT_EQ(FE_DLG_SELECTION, ctx->dialog.id) << "the window stays active";
  }
  ipc_EndRun();
}

// The plan data window on screen when the fix goes shows no distance from
// the ship any more; the water temperature of the depth graph opens clear
// of the fix bar.
TEST(FixChangeOnAPage, PlanWindowRefreshedAndTemperatureClearOfTheBar)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->inputStatus = ctx->prevInputStatus = 2;
  ctx->fixState = ctx->prevFixState = 4;
  ctx->ship.x = ctx->cursor.x + 20000;
  ctx->ship.latitude = 43.0;
  ctx->ship.longitude = 9.0;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenPlanWindow(ctx, FE_PAGE_PLANNING_BASE));
  ASSERT_GT(ctx->shipCursorRange, 1.0) << "the distance from the ship shown";
  ctx->fixState = 6;
  ASSERT_FALSE(qmx_IsFatal(fe_GpsStatusVarMgm(ctx)));
  EXPECT_EQ(0.0, ctx->shipCursorRange);

  ctx->status = FE_ST_NAVIGATION;
  cdb_SetU32(ctx->constDB, CDB_FISHFINDER + FFDB_TEMP_SOURCE, 0);
  ctx->depthStatus = ctx->prevDepthStatus = 2;
  for (const auto &[bar, y] : {std::pair{1, 26}, {0, 6}}) {
    ctx->fixBarShown = bar;
    ctx->tempStatus = ctx->prevTempStatus = 3;
    ctx->navWinId = FE_PAGE_DEPTH_GRAPH;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenWinESGraph(ctx));
    ctx->tempStatus = 2;
    ASSERT_EQ(QMX_SUCCESS, fe_TemperStatusVarMgm(ctx));
    int32_t x = 0, at = 0;
    ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(&WaterTempWD, &x, &at, &scrfull));
    EXPECT_EQ(261, x);
    EXPECT_EQ(y, at) << "bar " << bar;
    ctx->tempStatus = 3;
    ASSERT_EQ(QMX_SUCCESS, fe_TemperStatusVarMgm(ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_CloseWinESGraph(ctx));
  }
  ipc_EndRun();
}

}  // namespace
