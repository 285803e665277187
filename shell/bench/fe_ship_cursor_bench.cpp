// The front end's delay from a fix message to the moved ship in the frame
// buffer (navigation status, the view following without a new chart), and
// from a cursor key to the moved cursor (plan status): coding, status
// machine, XOR erase and draw, merge and copy to the display. Targets 10 ms
// and 20 ms. Runs on the base map of a host tree of its own, in an IPC
// namespace of its own.
#include <benchmark/benchmark.h>

#include "frontend/bench/fe_bench_world.h"
#include "shell/ui/fe_event_coding.h"
#include "shell/controller/fe_status_machines.h"

namespace {

using febench::Check;
using febench::Drain;
using febench::World;

BackEndDataMsg Fix(double lat, double lon)
{
  BackEndDataMsg m{1, BE_KIND_FIX, {}};
  m.body.fix.latitude = lat;
  m.body.fix.longitude = lon;
  m.body.fix.cog = 215.0;
  m.body.fix.sog = 6.0;
  m.body.fix.latFlag = m.body.fix.lonFlag = m.body.fix.cogFlag = m.body.fix.sogFlag = 1;
  return m;
}

void BM_FixToShipOnScreen(benchmark::State &state)
{
  FrontEndDB *ctx = World();
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_PLAN;
  BackEndDataMsg first = Fix(44.3667, 8.8667);
  MOTOR_ProcessOnNavStatus(fe_EventCoding(FE_QUEUE_ANSWER, &first, ctx), ctx);
  Check(fe_ZoomUpDownRequest(ctx, 4, 8.0), "view");
  Drain();
  // Ten metres a step along 215 degrees, back and forth, so that the view
  // stays on the drawn chart.
  int64_t n = 0;
  for (auto _ : state) {
    const double k = (double)(n++ % 200 < 100 ? n % 100 : 100 - n % 100);
    BackEndDataMsg m = Fix(44.3667 - k * 0.0000736, 8.8667 - k * 0.0000715);
    const int32_t event = fe_EventCoding(FE_QUEUE_ANSWER, &m, ctx);
    Check(MOTOR_ProcessOnNavStatus(event, ctx), "ship");
    Check(fe_RefreshChartLayoutWin(1), "show");
    state.PauseTiming();
    Drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FixToShipOnScreen)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_CursorKeyToCursorOnScreen(benchmark::State &state)
{
  FrontEndDB *ctx = World();
  ctx->status = FE_ST_PLAN;
  ctx->prevStatus = FE_ST_NAVIGATION;
  ctx->cursor.x = ctx->ship.x;
  ctx->cursor.y = ctx->ship.y;
  Check(fe_ZoomUpDownRequest(ctx, 4, 8.0), "view");
  Drain();
  int64_t n = 0;
  for (auto _ : state) {
    ctx->cursorDir = (n++ / 20) % 2 == 0 ? 5 : 4;  // right, then back left
    ctx->cursorStep = 3;
    Check(fe_ProcessCursorMovEvent(ctx), "cursor");
    Check(fe_RefreshChartLayoutWin(1), "show");
    state.PauseTiming();
    Drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CursorKeyToCursorOnScreen)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
