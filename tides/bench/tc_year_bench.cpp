// A year of hourly heights of a real station (Seattle, from the published
// harmonic data set when libtcd and its data are installed; otherwise a
// semidiurnal port of the same kind), by the fixed-point core and by a
// plain double-precision harmonic sum of the same constants (node factors
// and nodal angles taken once for the year, one cosine per term and hour).
// Both are printed in one run; the core should stay within 1.1 times the
// plain sum. BM_YearOfHourlyHeightsOwnProcesses runs each in a process of
// its own, in turn, and prints both CPU times and their ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "tides/tides.h"
#include "tools/common/bench_own_process.h"

#ifdef PLOTTER_HAVE_TCD
#include <tcd.h>
#endif

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kYear2026 = 820454400u;  // 2026-01-01 00:00, core time
constexpr int kHours = 8760;

struct Station {
  std::vector<TcTerm> terms;
  TcHarmonic h{};
  const char *name = "semidiurnal port (built in)";
};

Station Load()
{
  Station s;
#ifdef PLOTTER_HAVE_TCD
  static const char kData[] = "/usr/share/xtide/harmonics-dwf-20191229-free.tcd";
  static const char kName[] = "Seattle, Puget Sound, Washington";
  if (open_tide_db(const_cast<char *>(kData))) {
    int n = find_station(const_cast<char *>(kName));
    TIDE_RECORD r;
    if (n >= 0 && read_tide_record(n, &r) >= 0) {
      double unit = std::strstr(get_level_units(r.level_units), "feet") ? 304.8 : 1000.0;
      DB_HEADER_PUBLIC hd = get_tide_db_header();
      for (uint32_t c = 0; c < hd.constituents; ++c) {
        if (r.amplitude[c] == 0) continue;
        for (int k = 0; k < TC_CONSTITUENTS; ++k) {
          if (std::fabs(tc_constituent_speed(k) - get_speed(c)) < 2e-6) {
            double phase = std::fmod(r.epoch[c], 360.0) / 360.0 * 65536.0;
            s.terms.push_back({(int32_t)std::lround(phase), (uint16_t)std::lround(r.amplitude[c] * unit), (uint16_t)k});
            break;
          }
        }
      }
      s.h = {(int32_t)std::lround(r.datum_offset * unit), (int32_t)s.terms.size(), nullptr, 0};
      s.name = kName;
    }
  }
#endif
  if (s.terms.empty()) {
    s.terms = {{0x2A00, 2050, 0}, {0x3100, 750, 1}, {0x1F00, 420, 5}, {0x3000, 210, 7},
               {0x9A00, 1275, 2}, {0x8800, 765, 3}, {0x9500, 325, 8}, {0x8000, 118, 12},
               {0x4100, 40, 19},  {0x5200, 25, 20}, {0x0100, 60, 4},  {0x7700, 30, 6}};
    s.h = {2200, (int32_t)s.terms.size(), nullptr, 0};
  }
  s.h.terms = s.terms.data();
  return s;
}

void BM_YearOfHourlyHeights(benchmark::State &state)
{
  Station s = Load();
  std::vector<int32_t> values(kHours);
  for (auto _ : state) {
    compute_primary_tide_array(&s.h, kYear2026, 3600, kHours, values.data());
    benchmark::DoNotOptimize(values.data());
  }
  state.SetLabel(s.name);
  state.counters["terms"] = s.h.count;
  state.SetItemsProcessed(state.iterations() * kHours);
}
BENCHMARK(BM_YearOfHourlyHeights)->Unit(benchmark::kMicrosecond);

// The plain sum: amplitude x f and V0 + u - epoch taken at mid-year, then
// mean + sum of a cos(w t + p) at every hour.
struct PlainSum {
  std::vector<double> amp, speed, phase;
  double mean = 0;
  explicit PlainSum(const Station &s)
  {
    int32_t v[TC_CORRECTIONS];
    compute_global_tide_data(v, kYear2026 + 182 * 86400);
    for (const TcTerm &t : s.terms) {
      const TcConstituent &row = constituent_table[t.constituent];
      amp.push_back(t.amplitude * (v[row.factor_index] / 65536.0));
      double w = 2 * kPi * std::ldexp(1.0, (int)row.shift) / row.mantissa;  // radians a second
      double turns = (row.v0 + v[TC_ANGLE_BASE + row.angle_index] - t.phase) / 65536.0;
      speed.push_back(w);
      phase.push_back(2 * kPi * turns + std::fmod(w * kYear2026, 2 * kPi));
    }
    mean = s.h.mean;
  }
  void Year(double *values) const
  {
    const size_t n = amp.size();
    for (int i = 0; i < kHours; ++i) {
      double t = 3600.0 * i, h = mean;
      for (size_t k = 0; k < n; ++k) h += amp[k] * std::cos(speed[k] * t + phase[k]);
      values[i] = h;
    }
  }
};

void BM_YearOfHourlyHeightsPlainDouble(benchmark::State &state)
{
  Station s = Load();
  PlainSum plain(s);
  std::vector<double> values(kHours);
  for (auto _ : state) {
    plain.Year(values.data());
    benchmark::DoNotOptimize(values.data());
  }
  state.SetLabel(s.name);
  state.counters["terms"] = (double)plain.amp.size();
  state.SetItemsProcessed(state.iterations() * kHours);
}
BENCHMARK(BM_YearOfHourlyHeightsPlainDouble)->Unit(benchmark::kMicrosecond);

// The two sides for a process of their own.
struct Sides {
  Station station;
  std::vector<int32_t> heights = std::vector<int32_t>(kHours);
  std::vector<double> plainHeights = std::vector<double>(kHours);
  std::unique_ptr<PlainSum> plain;
};
Sides &TheSides()
{
  static Sides sides;
  return sides;
}
[[maybe_unused]] const bool kSides = [] {
  auto setUp = [] {
    Sides &s = TheSides();
    s.station = Load();
    s.plain = std::make_unique<PlainSum>(s.station);
    return true;
  };
  bench_AddSide({"tides/plotter", setUp,
                 [] {
                   Sides &s = TheSides();
                   compute_primary_tide_array(&s.station.h, kYear2026, 3600, kHours, s.heights.data());
                   benchmark::DoNotOptimize(s.heights.data());
                   return true;
                 },
                 nullptr});
  bench_AddSide({"tides/plain", setUp,
                 [] {
                   Sides &s = TheSides();
                   s.plain->Year(s.plainHeights.data());
                   benchmark::DoNotOptimize(s.plainHeights.data());
                   return true;
                 },
                 nullptr});
  return true;
}();

// Each side in a process of its own, three times in turn: the least CPU
// time of each, in microseconds a year, and the core's over the plain sum's.
void BM_YearOfHourlyHeightsOwnProcesses(benchmark::State &state)
{
  constexpr int kRounds = 100;
  std::vector<BenchSideFigures> best;
  for (auto _ : state) {
    if (!bench_BestInOwnProcesses({"tides/plotter", "tides/plain"}, kRounds, 3, false, &best)) {
      state.SkipWithError("a side in a process of its own failed");
      return;
    }
  }
  state.counters["plotter_us_a_year"] = best[0].cpuSeconds * 1e6 / kRounds;
  state.counters["plain_us_a_year"] = best[1].cpuSeconds * 1e6 / kRounds;
  state.counters["ratio"] = best[1].cpuSeconds > 0 ? best[0].cpuSeconds / best[1].cpuSeconds : 0;
}
BENCHMARK(BM_YearOfHourlyHeightsOwnProcesses)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
