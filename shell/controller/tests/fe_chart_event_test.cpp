// The range window group and the new-chart event.
#include <gtest/gtest.h>

#include "chartdraw/objinfo/xp_infowin.h"
#include "chartdraw/presentation/pl_collect.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "menus/datawindows/mm_range_group.h"
#include "frontend/status/fe_status_services.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/mm_status_services.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "shell/controller/fe_chart_event.h"
#include "userdata/nearest/gn_services.h"
#include "gui/graphics/gr_figure.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_range_windows.h"
#include "menus/menubar/mm_display_setup.h"
#include "menus/datawindows/mm_overzoom.h"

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
  for (auto [size, x] : {std::pair{1u, 15}, {2u, 15 + MM_EV_WIN_W}}) {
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

// The range window (the scale bar) and the over-zoom label beside it stay
// whole on the screen: the label at the screen's left edge leaves the bar's
// first columns free, and whatever the chart's overlays draw where the two
// sit (route legs, waypoint icons, marks, the cursor, the ship) stays under
// them when the chart is shown again.
TEST(ChartEvent, TheScaleBarAndItsLabelStayWholeOverTheOverlays)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->nav.range = 1.0;
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRangeOVZ(nullptr, 1));
  int32_t x = 0, y = 0, width = 0, height = 0;
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(&RangeDataWD.win, &x, &y, &scrfull));
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetDimension(&RangeDataWD.win, &width, &height, &scrfull));
  ASSERT_EQ(15, x);
  // The screen's rows run downward, the toolkit's y upward.
  const int32_t top = 234 - y - height;
  auto pixels = [&](int32_t left, int32_t w0) {
    std::vector<uint16_t> v;
    for (int32_t r = top; r < top + height; ++r)
      for (int32_t c = left; c < left + w0; ++c) v.push_back(w.Fb(c, r));
    return v;
  };
  const std::vector<uint16_t> bar = pixels(x, width);
  ASSERT_NE(bar, std::vector<uint16_t>(bar.size(), bar.front())) << "the bar is drawn";

  ASSERT_EQ(QMX_SUCCESS, mm_ChangeOvzLabel(172));
  ASSERT_EQ(1, OvzmDataWD.open);
  EXPECT_LE(OvzmDataWD.x + OvzmDataWD.w, x) << "the label ends where the bar begins";
  EXPECT_EQ(bar, pixels(x, width)) << "\"OVZ\" covers none of the bar";
  const std::vector<uint16_t> label = pixels(0, x);

  // An overlay across the whole chart, the bar's place included.
  constexpr uint16_t kOverlay = 0x001F;
  ASSERT_EQ(QMX_SUCCESS, gr_SetColor(&ChartAreaGC, kOverlay));
  ASSERT_EQ(QMX_SUCCESS, gr_DrawRectWithPttrn(&ChartAreaGC, 0, 0, 480, 234));
  ASSERT_EQ(QMX_SUCCESS, fe_RefreshChartLayoutWin(1));
  w.Save("scale-bar-over-overlays.png");
  EXPECT_EQ(kOverlay, w.Fb(x + width + 2, top + height / 2)) << "the overlay is shown beside the bar";
  EXPECT_EQ(bar, pixels(x, width));
  EXPECT_EQ(label, pixels(0, x));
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
    bool closed;      // a track window the event closes
    int32_t afterId;  // the dialog left open
  } cases[] = {
      {45, 0, true, 0},     // track-info menu
      {46, 45, true, 0},    // track data
      {47, 45, true, 0},    // name editor
      {24, 45, true, 0},    // palette of the track-info menu
      {24, 98, false, 24},  // palette of the track sub-menu: not a track window
      {41, 4, false, 4},    // other services: back to the menu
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
  for (int32_t dialog : {static_cast<int32_t>(FE_DLG_MENU_BAR), 4}) {
    SCOPED_TRACE(dialog);
    ctx->portDbPresent = 2;
    GN_ServicesList.shown = 1;
    fe_SelectMenuItem(ctx, MM_ITEM_NEAR);
    ctx->dialog.id = FE_DLG_MENU_BAR;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenDialogMenu(ctx, 1));
    ctx->prevStatus = FE_ST_PLAN;
    ctx->status = FE_ST_DIALOG;
    ASSERT_EQ(MM_ITEM_SHOWN, ctx->dialog.mode);
    ctx->dialog.id = dialog;
    ctx->dialog.subState = dialog == 4 ? FE_DLG_MENU_BAR : 0;
    ctx->portDbPresent = 0;
    ASSERT_EQ(QMX_SUCCESS, fe_ProcessNewChartEvent(ctx));
    EXPECT_EQ(MM_ITEM_MESSAGE, ctx->dialog.mode) << "made again for charts without ports";
    EXPECT_EQ(dialog, ctx->dialog.id);
    EXPECT_EQ(FE_ST_DIALOG, ctx->status);
    if (dialog == 4) {
      EXPECT_EQ(FE_DLG_MENU_BAR, ctx->dialog.subState);
    }
    ASSERT_EQ(QMX_SUCCESS, fe_CloseDialogMenu(ctx, 1));
  }
  ipc_EndRun();
}

}  // namespace
