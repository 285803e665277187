// The delay from a zoom key to the merged picture on the display, with the
// real drawing task: the key message is taken by the front end's own loop
// pass (coding, status machine, view choice, DRAWCH request, overlay walk),
// the drawing task draws the new chart area, and the time ends when the
// merged picture of the new range has been copied to the frame buffer.
// Plan status at the settings' start position, with a card of two written
// charts around it: zooming in from several ranges and back out, on the
// base map's ranges and into the card's maps (`chart`: the chart of the
// map shown after the zoom in, 0 the base map). The same with the default
// card's coast charts alone, from the simulator's start off Genoa, every
// level from 1 to 256 NM. Target: under 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/slots/cdt_context.h"
#include "chart/card/cfa_card.h"
#include "chartdraw/task/drch_chartarea.h"
#include "chartdraw/task/drch_tasks.h"
#include "frontend/bench/fe_bench_world.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/task/tests/fe_running_card.h"
#include "kernel/navmaths/nv_position.h"
#include "shell/controller/fe_loop.h"
#include "shell/ui/fe_event_coding.h"

namespace {

using febench::Check;

enum class Card { None, Written, Coast };

// The card's charts: the two written ones alone, or the default card's
// coast charts alone (the others are renamed out of the chart search), all
// loaded again as the front end's first pass does when the set changes.
void UseCard(FrontEndDB *ctx, Card card)
{
  static Card current = Card::None;
  if (card == current) return;
  current = card;
  namespace fs = std::filesystem;
  const std::string root = std::getenv("PLOTTER_ROOT");
  const fs::path dir = fs::path(root) / "mnt/CF/OSTRANDI/CHARTS";
  std::vector<fs::path> files;
  for (const auto &e : fs::directory_iterator(dir)) files.push_back(e.path());
  for (const fs::path &f : files) {
    const bool coast = f.filename().string().rfind("LIG", 0) == 0;
    if (coast && f.extension() == (card == Card::Coast ? ".off" : ".kt2"))
      fs::rename(f, fs::path(f).replace_extension(card == Card::Coast ? ".kt2" : ".off"));
    if (!coast && card == Card::Coast && f.extension() == ".kt2") fs::remove(f);
  }
  if (card == Card::Written) {
    const MeterPos at = fe_PCONST_GetStartPos(ctx->constDB);
    if (!fe_running::WriteCoastChart(root, "TIRRENO.kt2", at.x, at.y, {400000, 100000, 25000}, "Tyrrhenian Sea",
                                     "Coast") ||
        !fe_running::WriteCoastChart(root, "PORTO.kt2", at.x, at.y, {6000}, "Harbour", "Plan")) {
      std::fprintf(stderr, "set-up failed: the card's charts\n");
      std::exit(1);
    }
  }
  cha_CloseChartFile();
  Check(fe_LoadChartData(ctx), "card charts");
  febench::Drain();
}

// The world with the drawing task and its controller running, in plan
// status with the cursor at `at` (the settings' start position when null).
FrontEndDB *ZoomWorld(Card card, const MeterPos *at = nullptr)
{
  FrontEndDB *ctx = febench::World();
  static bool started = false;
  if (!started) {
    started = true;
    Check(cfa_Init(), "card");
    int32_t state = 0;
    if (cfa_CheckStatus(0, &state) != CFA_CARD_INSERTED || state != CFA_MOUNTED) {
      std::fprintf(stderr, "set-up failed: the card is not mounted\n");
      std::exit(1);
    }
    Check(Create_QMX_Task(DRAWCH, "DRAWCH", Task_DrawChart, DRAWCH, nullptr, 16384, 45, DRC_INT), "drawing task");
    Check(Create_QMX_Task(CNTDRCH, "CNTDRCH", Task_ControlDrawChart, CNTDRCH, nullptr, 4096, 60, CDR_INT),
          "drawing controller");
  }
  UseCard(ctx, card);
  ctx->status = FE_ST_PLAN;
  ctx->prevStatus = FE_ST_STARTUP;
  const MeterPos start = at ? *at : fe_PCONST_GetStartPos(ctx->constDB);
  ctx->cursor.x = start.x;
  ctx->cursor.y = start.y;
  return ctx;
}

bool Published()
{
  Obtain_Semaphore(PCAS_FL, -1);
  const bool fresh = drch_GetPublicChartAreaStatus() == DRCH_PUBLIC_FRESH;
  Release_Semaphore(PCAS_FL);
  return fresh;
}

// Passes of the front end's loop (receive with its wait, code, process the
// event or do the periodic jobs; the start-up's card look of the first pass
// is left out) until the picture of the present range is drawn and shown (a
// refresh after `shows`, with the drawing task's whole picture published,
// not a partial one); false after 5 s.
bool RunUntilShown(FrontEndDB *ctx, uint32_t shows)
{
  static uint8_t message[QMX_MESSAGE_MAX];
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    int queue = 0;
    const QMX_Status st = Frontend_Queues_Receive(&queue, message, FE_RECEIVE_WAIT);
    Check(qmx_IsFatal(st) ? st : QMX_SUCCESS, "receive");
    const int32_t event = st == QMX_SUCCESS ? fe_EventCoding(queue, message, ctx) : ME_NONE;
    Check(event != ME_NONE ? fe_SUB_EventProcessing(event, ctx) : fe_SUB_CommonProcessing(ctx), "pass");
    if (REDRAW_IsLandDrawn() == 1 && !REDRAW_IsPending() && fe_GetLayoutRefreshCount() > shows && Published())
      return true;
  }
  return false;
}

void Key(uint8_t code)
{
  FeKbdMsg press = {1, code, 0, {0, 0}}, release = {1, (uint8_t)(code + 128), 0, {0, 0}};
  Check(Frontend_Queues_Send(QMX_QUEUE_KBD, &press), "key");
  Check(Frontend_Queues_Send(QMX_QUEUE_KBD, &release), "key");
}

// From `from` nautical miles: ZOOM+ then ZOOM-, each timed to its picture.
void ZoomInAndOut(benchmark::State &state, FrontEndDB *ctx, double from)
{
  // The zoom keys are coded into a range change only once a picture is on
  // the screen (before that the land is not drawn and the key is ignored),
  // so the first view is drawn and shown before the timing starts.
  const uint32_t before = fe_GetLayoutRefreshCount();
  Check(fe_ZoomUpDownRequest(ctx, 4, from), "first view");
  if (!RunUntilShown(ctx, before)) {
    state.SkipWithError("the first picture was never shown");
    return;
  }
  double worst = 0.0, total = 0.0;
  int64_t steps = 0;
  int32_t chart = -1;  // the chart of the map shown after the zoom in (0 the base map)
  for (auto _ : state) {
    for (uint8_t code : {KC_ZOOM_IN, KC_ZOOM_OUT}) {
      const double before = ctx->nav.range;
      const uint32_t shows = fe_GetLayoutRefreshCount();
      const auto t0 = std::chrono::steady_clock::now();
      Key(code);
      const bool shown = RunUntilShown(ctx, shows);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (!shown || ctx->nav.range == before) {
        state.SkipWithError("the zoom key did not change the range to a shown picture");
        return;
      }
      if (code == KC_ZOOM_IN) {
        MapContext *map = nullptr;
        chart = fe_GetMapContext(&map, 0) == QMX_SUCCESS && map ? map->header.chart : -1;
      }
      worst = std::max(worst, ms);
      total += ms;
      ++steps;
    }
  }
  state.counters["range_nm"] = from;
  state.counters["mean_ms"] = total / static_cast<double>(steps);
  state.counters["worst_ms"] = worst;
  state.counters["chart"] = chart;
}
void BM_ZoomKeyToMergedPicture(benchmark::State &state)
{
  ZoomInAndOut(state, ZoomWorld(Card::Written), static_cast<double>(state.range(0)));
}
BENCHMARK(BM_ZoomKeyToMergedPicture)
    ->Arg(2048)
    ->Arg(512)
    ->Arg(256)
    ->Arg(128)
    ->Arg(32)
    ->Arg(4)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The coast charts: from range(0) NM at the simulator's start off Genoa
// (44 23.3' N, 8 56' E), ZOOM+ then ZOOM-.
void BM_ZoomKeyOnTheCoastCharts(benchmark::State &state)
{
  DegrPos start{44.0 + 23.3 / 60.0, 8.0 + 56.0 / 60.0};
  MeterPos at{};
  nv_DegrToMeter(&start, &at);
  ZoomInAndOut(state, ZoomWorld(Card::Coast, &at), static_cast<double>(state.range(0)));
}
BENCHMARK(BM_ZoomKeyOnTheCoastCharts)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(256)
    ->Arg(512)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
