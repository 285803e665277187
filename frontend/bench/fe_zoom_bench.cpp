// The delay from a zoom key to the merged picture on the display, with the
// real drawing task: the key message is taken by the front end's own loop
// pass (coding, status machine, view choice, DRAWCH request, overlay walk),
// the drawing task draws the new chart area, and the time ends when the
// merged picture of the new range has been copied to the frame buffer.
// Plan status at the settings' start position, with a card of two written
// charts around it: zooming in from several ranges and back out, on the
// base map's ranges and into the card's maps (`chart`: the chart of the
// map shown after the zoom in, 0 the base map). Target: under 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "chart/cdt_context.h"
#include "chart/cfa_card.h"
#include "chartdraw/presentation/drch_chartarea.h"
#include "chartdraw/task/drch_tasks.h"
#include "frontend/bench/fe_bench_world.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/task/fe_main.h"
#include "frontend/task/tests/fe_running_card.h"

namespace {

using febench::Check;

// The world with the drawing task and its controller running, in plan
// status at the start position.
FrontEndDB *ZoomWorld()
{
  FrontEndDB *ctx = febench::World();
  static bool started = false;
  if (!started) {
    started = true;
    // A card of two written charts around the start position, looked at
    // and loaded as the front end's first pass does.
    const MeterPos at = fe_PCONST_GetStartPos(ctx->constDB);
    const std::string root = std::getenv("PLOTTER_ROOT");
    if (!fe_running::WriteCoastChart(root, "TIRRENO.kt2", at.x, at.y, {400000, 100000, 25000}, "Tyrrhenian Sea",
                                     "Coast") ||
        !fe_running::WriteCoastChart(root, "PORTO.kt2", at.x, at.y, {6000}, "Harbour", "Plan")) {
      std::fprintf(stderr, "set-up failed: the card's charts\n");
      std::exit(1);
    }
    Check(cfa_Init(), "card");
    int32_t state = 0;
    if (cfa_CheckStatus(0, &state) != CFA_CARD_INSERTED || state != CFA_MOUNTED) {
      std::fprintf(stderr, "set-up failed: the card is not mounted\n");
      std::exit(1);
    }
    Check(fe_LoadChartData(ctx), "card charts");
    febench::Drain();
    Check(Create_QMX_Task(DRAWCH, "DRAWCH", Task_DrawChart, DRAWCH, nullptr, 16384, 45, DRC_INT), "drawing task");
    Check(Create_QMX_Task(CNTDRCH, "CNTDRCH", Task_ControlDrawChart, CNTDRCH, nullptr, 4096, 60, CDR_INT),
          "drawing controller");
  }
  ctx->status = FE_ST_PLAN;
  ctx->prevStatus = FE_ST_STARTUP;
  const MeterPos start = fe_PCONST_GetStartPos(ctx->constDB);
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
    if (REDRAW_IsLandDrawn() == 1 && !REDRAW_IsPending() && fe_GetLayoutRefreshCount() > shows &&
        Published())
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

// From range(0) nautical miles: ZOOM+ then ZOOM-, each timed to its picture.
void BM_ZoomKeyToMergedPicture(benchmark::State &state)
{
  FrontEndDB *ctx = ZoomWorld();
  const double from = static_cast<double>(state.range(0));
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
BENCHMARK(BM_ZoomKeyToMergedPicture)->Arg(2048)->Arg(512)->Arg(256)->Arg(128)->Arg(32)->Arg(4)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
