// The AIS targets on the chart window: 150 targets erased and placed again
// (symbols, labels and vectors in XOR), as every AIS update does. Prints
// microseconds per pass; target under 2 ms. Runs in an IPC namespace of its
// own, on the base map's view without a drawing task. The tables of calls
// up stay empty: placing the targets calls nothing above the menus.
#include <benchmark/benchmark.h>

#include "frontend/bench/fe_bench_world.h"
#include "frontend/chartscreen/fe_cursor.h"
#include "menus/ais/mm_ais.h"

namespace {

using febench::Check;

// The benchmarks' front end on the base map's first view, AIS on with its
// alarms, 150 moving targets spread over the view.
FrontEndDB *World()
{
  static FrontEndDB *ctx = nullptr;
  if (ctx != nullptr) return ctx;
  ctx = febench::World();
  ctx->nav.range = 4.0;
  ctx->status = FE_ST_PLAN;
  fe_PCONST_AisActivateOn(ctx->constDB);
  fe_PCONST_AisSetCpaOn(ctx->constDB);
  fe_PCONST_AisSetCPAVal(ctx->constDB, 0.5);
  for (int32_t i = 0; i < FE_AIS_TARGETS; ++i) {
    aisTargetINFO &t = ctx->live.ais[i].info;
    MeterPos m{};
    DegrPos d{};
    Check(fe_ViewPixelToGeoCoord(20 + (i * 37) % 440, 20 + (i * 53) % 190, &m, &d), "target position");
    t.inUse = 1;
    t.mmsi = 247000000u + static_cast<uint32_t>(i);
    t.latitude = d.latitude;
    t.longitude = d.longitude;
    t.sog = 5.0 + i % 20;
    t.cog = (i * 23) % 360;
    t.shipType = static_cast<enShipType>(i % 100);
    t.cpa = 0.1 * (i % 30);
    t.cpaValid = 1;
  }
  return ctx;
}

void BM_EraseAndPlace150Targets(benchmark::State &state)
{
  FrontEndDB *ctx = World();
  Check(AIS_PlaceCursor(ctx), "first placing");
  for (auto _ : state) Check(AIS_Update(ctx), "update");
  int32_t drawn = 0;
  for (const AisPosSlot &s : AisPos) drawn += s.drawn;
  state.counters["drawn"] = drawn;
}
BENCHMARK(BM_EraseAndPlace150Targets)->Unit(benchmark::kMicrosecond);

}  // namespace
