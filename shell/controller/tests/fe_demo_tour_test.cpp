// The demo tour's state machine on a chart world with a card, driven event
// by event on the test clock (the test plays the drawing task): a card
// change during a tour and the tours after it, the pace of the services
// grid walk, and the view the tour leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chart/slots/cdt_context.h"
#include "frontend/chartscreen/fe_portdb.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "shell/controller/fe_demo.h"
#include "frontend/status/fe_status.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/pages/fe_warning_window.h"
#include "frontend/task/tests/fe_running_card.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "portguide/gotoport/tests/pg_port_card.h"
#include "portguide/grid/pg_services_grid.h"
#include "shell/controller/fe_status_machines.h"

namespace {

enum class Card { Charts, Ports };

// The card on the world's tree: a coast chart of five nested maps off
// Genoa, or the same with the port database of the port tour.
void WriteCard(const ChartWorld &w, Card card)
{
  if (card == Card::Ports) {
    ASSERT_TRUE(pgports::WritePortCard(w.root));
  } else {
    ASSERT_TRUE(fe_running::WriteCoastChart(w.root, "LIGURIA.kt2", 993000, 5500000,
                                            {400000, 200000, 100000, 50000, 25000}, "Ligurian Sea", "Genoa"));
  }
}

std::string CardDevice(const ChartWorld &w) { return w.root + "/dev/hda"; }
void CardIn(const ChartWorld &w) { std::ofstream(CardDevice(w)).close(); }
void CardOut(const ChartWorld &w) { std::filesystem::remove(CardDevice(w)); }

// The card seen at the front end's first pass: charts and port index loaded.
void FirstCardPoll(ChartWorld &w)
{
  cfa_Init();
  int32_t state = 0, changed = 0;
  const QMX_Status card = cfa_CheckStatus(0, &state);
  ASSERT_EQ(CFA_CARD_INSERTED, card);
  ASSERT_EQ(QMX_SUCCESS, fe_TakeCardChange(w.ctx, card, state, &changed));
  ASSERT_EQ(1, changed);
  ASSERT_GT(fe_GetNumLoadedCharts(), 0);
}

// The event handed to the machine of the current status, and the events
// it leaves for itself after it; the drawing requests taken away.
void Handle(FrontEndDB *ctx, int32_t event)
{
  ctx->event = event;
  for (int32_t i = 0; i < 8 && ctx->event != ME_NONE; ++i) {
    const QMX_Status st = PLMOD_ProcessEvent(ctx);
    ASSERT_FALSE(qmx_IsFatal(st)) << std::hex << st << " on event " << std::dec << event;
  }
  ChartWorld::Requests();
}

// The last step's chart drawn and on the screen long enough: the next step
// is due.
void Shown()
{
  REDRAW_SetLandDrawn(1);
  REDRAW_SetFinished();
  fe_SetMergeRequired(0);
  fe_DemoStepDue(Qmx_Retrieve_Clock());
  qmx_TestClockAdvance(160);
  ASSERT_TRUE(fe_DemoStepDue(Qmx_Retrieve_Clock()));
}

// Steps until the services grid is up (port tour), at most `steps`.
bool StepToTheGrid(FrontEndDB *ctx, int32_t steps)
{
  for (int32_t i = 0; i < steps && !OpenPortServFlag; ++i) {
    Shown();
    Handle(ctx, ME_DEMO_NEXT);
  }
  return OpenPortServFlag == 1 && PgGrid.gridShown == 1;
}

struct DemoWorld {
  explicit DemoWorld(Card card)
  {
    WriteCard(w, card);
    CardIn(w);
    FirstCardPoll(w);
    qmx_TestClockEnable(1000);
    w.ctx->status = FE_ST_ENTRY;
    w.ctx->prevStatus = FE_ST_WELCOME;
    // The warning window up, the chart window closed under it.
    EXPECT_EQ(QMX_SUCCESS, fe_CloseChartLayoutWin(&scrfull));
    EXPECT_EQ(QMX_SUCCESS, fe_CreateWarningWindow());
    EXPECT_FALSE(qmx_IsFatal(fe_OpenMainWarningWindow(w.ctx)));
  }
  ~DemoWorld() { qmx_TestClockDisable(); }
  ChartWorld w;
};

// A tour ended by pulling the card drops the card's charts; with the card
// back the next ZOOM+ starts a tour over its places, whose charts are read
// again (in the port tour, the ports found in the database again).
TEST(Demo, ACardChangeEndsTheTourAndTheNextTourGoesOverTheCardThatIsIn)
{
  for (Card card : {Card::Charts, Card::Ports}) {
    SCOPED_TRACE(card == Card::Ports ? "port tour" : "chart tour");
    RUN_IN_OWN_IPC_NAMESPACE();
    DemoWorld dw(card);
    FrontEndDB *ctx = dw.w.ctx;
    const int32_t mode = card == Card::Ports ? 2 : 1;

    Handle(ctx, ME_DEMO_NEXT);  // ZOOM+ on the warning window
    ASSERT_EQ(FE_ST_DEMO, ctx->status);
    ASSERT_EQ(mode, fe_GetDemo()->mode);

    CardOut(dw.w);
    Shown();
    Handle(ctx, ME_DEMO_NEXT);
    EXPECT_EQ(FE_ST_ENTRY, ctx->status) << "the card pulled ends the tour";
    EXPECT_EQ(0, fe_GetNumLoadedCharts()) << "the pulled card's charts are dropped";
    EXPECT_EQ(0, IndxBuff.count);

    CardIn(dw.w);
    Handle(ctx, ME_DEMO_NEXT);
    ASSERT_EQ(FE_ST_DEMO, ctx->status) << "ZOOM+ with the card back starts a tour";
    EXPECT_EQ(mode, fe_GetDemo()->mode);
    EXPECT_GT(fe_GetNumLoadedCharts(), 0);
    if (card == Card::Ports) {
      EXPECT_GT(fe_GetDemo()->current, 0) << "a port of the database";
      EXPECT_TRUE(StepToTheGrid(ctx, 12)) << "the port's services grid";
    } else {
      // The tour zooms in onto a chart of the card that is read again.
      int32_t chart = 0;
      for (int32_t i = 0; i < 12 && chart <= 0; ++i) {
        Shown();
        Handle(ctx, ME_DEMO_NEXT);
        ASSERT_EQ(FE_ST_DEMO, ctx->status);
        chart = KT2MapContext.header.chart;
      }
      EXPECT_GT(chart, 0) << "a chart of the card";
      EXPECT_EQ(1, cha_IsChartLoaded(chart));
    }
    Handle(ctx, ME_LEAVE);
    EXPECT_EQ(FE_ST_ENTRY, ctx->status);
    ipc_EndRun();
  }
}

// The grid shows each service for 51 ticks, however often the steps come;
// a late step moves on by one service, and the one it selects is shown its
// full time. The front end's loop wakes when the next service is due.
TEST(Demo, TheServicesGridShowsEachServiceFor51Ticks)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  DemoWorld dw(Card::Ports);
  FrontEndDB *ctx = dw.w.ctx;
  Handle(ctx, ME_DEMO_NEXT);
  ASSERT_EQ(FE_ST_DEMO, ctx->status);
  ASSERT_TRUE(StepToTheGrid(ctx, 12));
  ASSERT_GE(PgGrid.count, 7);
  const int32_t port = fe_GetDemo()->current;

  // Steps every `gap` ticks, the first after `first` ticks: the clock of
  // each change from the row's start (each row starts on a service just
  // selected, due 51 ticks later).
  struct Pace {
    uint32_t gap, first;
    std::vector<uint32_t> changes;
  } paces[] = {
      {1, 1, {51, 102}},
      {1, 300, {300, 351}},
      {20, 20, {60, 120}},
  };
  // The loop's receive wait ends when the next service is due.
  const uint32_t start = Qmx_Retrieve_Clock();
  EXPECT_EQ(51u, fe_DemoReceiveWait(start, 103));
  EXPECT_EQ(1u, fe_DemoReceiveWait(start + 50, 103));
  EXPECT_EQ(1u, fe_DemoReceiveWait(start + 90, 103));
  for (const Pace &p : paces) {
    SCOPED_TRACE(p.first);
    ASSERT_EQ(1, OpenPortServFlag);
    const uint32_t from = Qmx_Retrieve_Clock();
    std::vector<uint32_t> changes;
    int32_t selected = PgGrid.selected;
    for (uint32_t advance = p.first; changes.size() < p.changes.size(); advance = p.gap) {
      qmx_TestClockAdvance(advance);
      if (!fe_DemoStepDue(Qmx_Retrieve_Clock())) continue;
      Handle(ctx, ME_DEMO_NEXT);
      ASSERT_EQ(FE_ST_DEMO, ctx->status);
      if (PgGrid.selected != selected) {
        EXPECT_EQ(selected + 1, PgGrid.selected) << "one service a step";
        selected = PgGrid.selected;
        changes.push_back(Qmx_Retrieve_Clock() - from);
      }
      ASSERT_LT(Qmx_Retrieve_Clock() - from, 1000u) << "the walk stands still";
    }
    EXPECT_EQ(p.changes, changes);
  }

  // After the last service the grid closes and the tour goes on to the
  // next port.
  for (int32_t i = 0; i < 400 && OpenPortServFlag; ++i) {
    qmx_TestClockAdvance(51);
    Handle(ctx, ME_DEMO_NEXT);
  }
  EXPECT_EQ(0, OpenPortServFlag);
  EXPECT_EQ(0, PgGrid.gridShown);
  EXPECT_NE(port, fe_GetDemo()->current);
  EXPECT_EQ(FE_ST_DEMO, ctx->status);
  EXPECT_EQ(103u, fe_DemoReceiveWait(Qmx_Retrieve_Clock(), 103)) << "no grid, the loop's own wait";
  Handle(ctx, ME_LEAVE);
  ipc_EndRun();
}

// The tour leaves the wide view (range 4096) chosen as every view is, on
// each chart level: the base map with its own texts (not the texts of the
// card's chart of the last place), a companion level only with the
// companion of the chart chosen there.
TEST(Demo, TheEndOfTheTourChoosesTheWideViewOnEveryChartLevel)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  // A chart of three maps with its companion (the same maps), alone on
  // the card.
  const std::string charts = w.root + "/mnt/CF/OSTRANDI/CHARTS/";
  std::filesystem::remove_all(charts);
  ASSERT_TRUE(
      fe_running::WriteCoastChart(w.root, "NEAR.kt2", 993000, 5500000, {400000, 100000, 25000}, "Near", "Genoa"));
  std::filesystem::copy_file(charts + "NEAR.kt2", charts + "NEAR.pp");
  CardIn(w);
  FirstCardPoll(w);
  qmx_TestClockEnable(1000);
  FrontEndDB *ctx = w.ctx;
  ctx->status = FE_ST_ENTRY;
  ASSERT_EQ(QMX_SUCCESS, fe_CloseChartLayoutWin(&scrfull));
  ASSERT_EQ(QMX_SUCCESS, fe_CreateWarningWindow());
  ASSERT_FALSE(qmx_IsFatal(fe_OpenMainWarningWindow(ctx)));
  Handle(ctx, ME_DEMO_NEXT);
  ASSERT_EQ(FE_ST_DEMO, ctx->status);
  // Zoomed in on the card's chart, its companion following.
  for (int32_t i = 0; i < 24 && !(KT2MapContext.header.chart == 1 && ctx->nav.range <= 1.0); ++i) {
    Shown();
    Handle(ctx, ME_DEMO_NEXT);
  }
  ASSERT_EQ(1, KT2MapContext.header.chart);
  ASSERT_EQ(1, KT2ResourceContext.chart);
  ASSERT_EQ(51, PPMapContext.header.chart);

  Handle(ctx, ME_LEAVE);
  ASSERT_EQ(FE_ST_ENTRY, ctx->status);
  EXPECT_DOUBLE_EQ(4096.0, ctx->nav.range);
  const int32_t chart = KT2MapContext.header.chart;
  EXPECT_EQ(0, chart) << "the base map at 4096";
  EXPECT_EQ(chart, KT2ResourceContext.chart) << "the texts of the chart shown";
  for (const MapContext *level : {&PPMapContext, &KRMMapContext}) {
    const int32_t companion = chart % 50 + (level == &PPMapContext ? 50 : 100);
    if (cha_IsChartLoaded(companion)) {
      EXPECT_EQ(companion, level->header.chart);
    }
  }
  qmx_TestClockDisable();
  ipc_EndRun();
}

}  // namespace
