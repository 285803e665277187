// Speed of the prediction core: a day of quarter-hour heights, the day's
// high and low waters, a rotary station's and a subordinate current
// station's day, and the fixed-point primitives.
#include <benchmark/benchmark.h>

#include "tides/tides.h"

namespace {

struct Station {
  TcTerm terms[37];
  TcHarmonic h;
  Station()
  {
    for (int i = 0; i < 37; ++i) terms[i] = {(int32_t)(i * 1777 % 65536), (uint16_t)(1200 / (i + 1)), (uint16_t)i};
    h = {1800, 37, terms, 3600};
  }
};

void BM_DayOfHeights(benchmark::State &state)
{
  Station st;
  int32_t values[96];
  uint32_t t = 86400u * 5000;
  for (auto _ : state) {
    compute_primary_tide_array(&st.h, t, 900, 96, values);
    benchmark::DoNotOptimize(values[95]);
  }
}
BENCHMARK(BM_DayOfHeights);

void BM_DailyExtremes(benchmark::State &state)
{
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

// A rotary current of two components: a day of values and its events.
void BM_RotaryDay(benchmark::State &state)
{
  Station north, east;
  for (TcTerm &t : east.terms) t.phase += 0x3000;
  TcCurrent a{north.h, 0, 10800, 0}, b{east.h, 0, 10800, 0};
  TcRotary r{&a, &b, 0, 0, 10800};
  int32_t ratios[2 * TC_MAX_TERMS];
  TcRotaryValue values[96];
  uint32_t t = 86400u * 5000;
  for (auto _ : state) {
    compute_primary_rotary_array(&r, t, 900, 96, values);
    uint32_t u = t;
    for (int i = 0; i < 8; ++i) {
      TcRotaryEvent e;
      next_primary_rotary(&e, &r, u, ratios);
      u = e.time + 3600;
    }
    benchmark::DoNotOptimize(u);
  }
}
BENCHMARK(BM_RotaryDay);

// A subordinate current station: a day of values and its events.
void BM_SubordinateCurrentDay(benchmark::State &state)
{
  Station st;
  TcCurrent c{st.h, 0, 10800, 0};
  TcSecondary s{};
  s.primary = &c.h;
  s.current = &c;
  s.high_time = 1800;
  s.low_time = -1200;
  s.slack_flood_time = 600;
  s.slack_ebb_time = -600;
  s.high_ratio = s.low_ratio = TC_ONE;
  int32_t ratios[TC_MAX_TERMS], values[96];
  TcCurrentEvent events[11];
  uint32_t t = 86400u * 5000;
  for (auto _ : state) {
    compute_secondary_current_array(&s, t, 900, 96, values, ratios);
    next_secondary_currents(&s, t, events, 11, ratios);
    benchmark::DoNotOptimize(events[10].time);
  }
}
BENCHMARK(BM_SubordinateCurrentDay);

void BM_MultiplyCos(benchmark::State &state)
{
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
