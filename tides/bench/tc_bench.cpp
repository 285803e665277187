// Speed of the prediction core: a day of quarter-hour heights, the day's
// high and low waters, and the fixed-point primitives.
#include <benchmark/benchmark.h>

#include "tides/tides.h"

namespace {

struct Station {
  TcTerm terms[37];
  TcHarmonic h;
  Station() {
    for (int i = 0; i < 37; ++i)
      terms[i] = {(int32_t)(i * 1777 % 65536), (uint16_t)(1200 / (i + 1)), (uint16_t)i};
    h = {1800, 37, terms, 3600};
  }
};

void BM_DayOfHeights(benchmark::State &state) {
  Station st;
  int32_t values[96];
  uint32_t t = 86400u * 5000;
  for (auto _ : state) {
    compute_primary_tide_array(&st.h, t, 900, 96, values);
    benchmark::DoNotOptimize(values[95]);
  }
}
BENCHMARK(BM_DayOfHeights);

void BM_DailyExtremes(benchmark::State &state) {
  Station st;
  int32_t ratios[TC_MAX_TERMS];
  uint32_t t = 86400u * 5000;
  for (auto _ : state) {
    uint32_t u = t;
    for (int i = 0; i < 5; ++i) {
      TcExtreme e;
      next_primary_tide(&e, &st.h, u, ratios);
      u = e.time + 10800;
    }
    benchmark::DoNotOptimize(u);
  }
}
BENCHMARK(BM_DailyExtremes);

void BM_MultiplyCos(benchmark::State &state) {
  uint32_t a = 12345;
  int32_t acc = 0;
  for (auto _ : state) {
    acc += fixed_multiply(fixed_positive_cos(a), 0x123456);
    a += 4099;
  }
  benchmark::DoNotOptimize(acc);
}
BENCHMARK(BM_MultiplyCos);

}  // namespace
