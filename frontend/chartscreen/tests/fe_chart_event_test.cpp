// The range window group and the new-chart event.
#include <gtest/gtest.h>

#include "chartdraw/objinfo/xp_infowin.h"
#include "chartdraw/presentation/pl_collect.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_chart_event.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/chartscreen/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/mm_status_services.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/setup/mm_setup.h"
#include "userdata/nearest/gn_services.h"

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

namespace {

// A new chart takes down the pop-ups and the "operation in progress"
// window, and empties the label lists the pop-ups are found in.
TEST(ChartEvent, ANewChartClosesThePopUpsAndEmptiesTheLabelLists)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  // The notice the event shows while the charts change (progress-window.png).
  ASSERT_EQ(QMX_SUCCESS, fe_OpenProgressWindow(ctx));
  ASSERT_EQ(1, IsOperWinOpen);
  w.Save("progress-window.png");
  ASSERT_EQ(QMX_SUCCESS, fe_CloseProgressWindow(ctx));
  ASSERT_EQ(QMX_SUCCESS, AbbrvStingWin_Open(XP_Point{100, 100}, "Fl.R.4s"));
  ASSERT_EQ(QMX_SUCCESS, Ports_PopUPWin_Open(XP_Point{200, 100}, "HARBOUR"));
  ASSERT_EQ(1, IsAbbrWinOpen);
  ASSERT_EQ(1, IsPortWinOpen);
  presentDrawingIndex = 3;
  ASSERT_EQ(QMX_SUCCESS, pl_AddNavaidAbbrv(50, 60, "Q.G"));
  int32_t found = 0;
  char text[21];
  ASSERT_EQ(QMX_SUCCESS, pl_SearchNavaidAbbrvString(50, 60, &found, text, 3));
  ASSERT_EQ(1, found);

  ASSERT_EQ(QMX_SUCCESS, fe_ProcessNewChartEvent(ctx));
  EXPECT_EQ(0, IsAbbrWinOpen);
  EXPECT_EQ(0, IsPortWinOpen);
  EXPECT_EQ(0, IsOperWinOpen);
  ASSERT_EQ(QMX_SUCCESS, pl_SearchNavaidAbbrvString(50, 60, &found, text, 3));
  EXPECT_EQ(0, found);
  ipc_EndRun();
}

}  // namespace

namespace {

// Without a card, a new chart closes the track window the open dialog
// names and goes back to the status before it; the other-services list
// goes back to the goto-nearest menu.
TEST(ChartEvent, TheCardPulledClosesTrackWindowsAndTheOtherServicesList)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  const struct {
    int32_t dialog, parent;
    bool closed;       // a track window the event closes
    int32_t afterId;   // the dialog left open
  } cases[] = {
      {45, 0, true, 0},    // track-info menu
      {46, 45, true, 0},   // track data
      {47, 45, true, 0},   // name editor
      {24, 45, true, 0},   // palette of the track-info menu
      {24, 98, false, 24}, // palette of the track sub-menu: not a track window
      {41, 4, false, 4},   // other services: back to the menu
  };
  for (const auto &c : cases) {
    ctx->status = FE_ST_DIALOG;
    ctx->prevStatus = FE_ST_PLAN;
    ctx->dialog.id = c.dialog;
    ctx->dialog.subState = c.parent;
    ctx->selectedTrack = 2;
    ctx->spotState = 8;
    ASSERT_EQ(QMX_SUCCESS, fe_ProcessNewChartEvent(ctx)) << c.dialog;
    EXPECT_EQ(c.afterId, ctx->dialog.id) << c.dialog << "/" << c.parent;
    EXPECT_EQ(c.closed ? -1 : 2, ctx->selectedTrack) << c.dialog << "/" << c.parent;
    EXPECT_EQ(c.closed ? FE_ST_PLAN : FE_ST_DIALOG, ctx->status) << c.dialog << "/" << c.parent;
  }
  ipc_EndRun();
}

}  // namespace

namespace {

// The goto-nearest item shows what the loaded charts hold: over the bar
// (81) or in its menu (4), a new chart makes its window again, here from
// charts without a port database (the message in place of the menu); the
// dialog stays where it was.
TEST(ChartEvent, TheNearItemIsMadeAgainForTheNewCharts)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(QMX_SUCCESS, mm_CreateSetupWindows(ctx));
  for (int32_t dialog : {static_cast<int32_t>(MM_DLG_MENU_BAR), 4}) {
    SCOPED_TRACE(dialog);
    ctx->portDbPresent = 2;
    GN_ServicesList.shown = 1;
    fe_SelectMenuItem(ctx, MM_ITEM_NEAR);
    ctx->dialog.id = MM_DLG_MENU_BAR;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenDialogMenu(ctx, 1));
    ctx->prevStatus = FE_ST_PLAN;
    ctx->status = FE_ST_DIALOG;
    ASSERT_EQ(MM_ITEM_SHOWN, ctx->dialog.mode);
    ctx->dialog.id = dialog;
    ctx->dialog.subState = dialog == 4 ? MM_DLG_MENU_BAR : 0;
    ctx->portDbPresent = 0;
    ASSERT_EQ(QMX_SUCCESS, fe_ProcessNewChartEvent(ctx));
    EXPECT_EQ(MM_ITEM_MESSAGE, ctx->dialog.mode) << "made again for charts without ports";
    EXPECT_EQ(dialog, ctx->dialog.id);
    EXPECT_EQ(FE_ST_DIALOG, ctx->status);
    if (dialog == 4) {
      EXPECT_EQ(MM_DLG_MENU_BAR, ctx->dialog.subState);
    }
    ASSERT_EQ(QMX_SUCCESS, fe_CloseDialogMenu(ctx, 1));
  }
  ipc_EndRun();
}

}  // namespace
