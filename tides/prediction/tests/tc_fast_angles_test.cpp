// The division and the angles computed fast give the heights of the
// bit-by-bit division and of the angle recomputed at every instant, value
// for value: a year of hourly heights of several stations, the single
// heights, the derivative, and the division itself over its whole range.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tides/tides.h"

namespace {

// ---- The former routines, kept here as the reference ------------------------

uint32_t OldLongRatio(uint32_t a, uint32_t b)
{
  uint32_t rem = a, q = 0;
  for (int i = 0; i < 17; ++i) {
    rem <<= 1;
    q <<= 1;
    if (rem >= b) {
      rem -= b;
      q |= 1;
    }
  }
  return (q >> 1) + (q & 1);
}

uint32_t OldAngle(int n, int32_t phase, uint32_t t)
{
  const TcConstituent &row = constituent_table[n];
  uint32_t c = row.mantissa;
  uint32_t d = t % c;
  uint32_t s = row.shift;
  while (s >= 4 && d < (1u << 28)) {
    d = (uint32_t)(((uint64_t)d << 4) % c);
    s -= 4;
  }
  for (; s > 0; --s) {
    uint64_t dd = (uint64_t)d * 2;
    if (dd >= c) dd -= c;
    d = (uint32_t)dd;
  }
  return (uint32_t)phase + OldLongRatio(d, c);
}

int32_t OldSum(const TcHarmonic *station, const TcReadyTerm *terms, uint32_t t)
{
  int32_t sum = 0;
  for (int i = 0; i < station->count; ++i) {
    uint32_t a = OldAngle(station->terms[i].constituent, terms[i].phase, t);
    sum += fixed_multiply(fixed_positive_cos(a), terms[i].amplitude);
  }
  return sum;
}

std::vector<int32_t> OldHeights(const TcHarmonic *station, uint32_t t0, uint32_t step, int count)
{
  std::vector<int32_t> values(count);
  TcReadyTerm terms[TC_MAX_TERMS];
  compute_ready_terms(station, t0, terms);
  uint32_t last = t0, t = t0;
  for (int i = 0; i < count; ++i, t += step) {
    if (t - last > TC_REFRESH) {
      compute_ready_terms(station, t, terms);
      last = t;
    }
    values[i] = tc_round_fixed(OldSum(station, terms, t) + station->mean * TC_ONE);
  }
  return values;
}

// ---- Stations ---------------------------------------------------------------

struct Station {
  std::vector<TcTerm> terms;
  TcHarmonic h;
  Station(int32_t mean, int32_t meridian, std::vector<TcTerm> t) : terms(std::move(t))
  {
    h = {mean, (int32_t)terms.size(), terms.data(), meridian};
  }
};

std::vector<Station> Stations()
{
  std::vector<Station> s;
  // Every row of the table, small amplitudes, scattered epochs.
  std::vector<TcTerm> all;
  for (int n = 0; n < TC_CONSTITUENTS; ++n)
    all.push_back({(int32_t)((n * 40503u) & 0xFFFF), (uint16_t)(20 + n % 150), (uint16_t)n});
  s.emplace_back(2500, 0, all);
  // A semidiurnal port of large range, five hours west: M2 S2 N2 K2 K1 O1
  // P1 Q1 M4 MS4 and the long-period rows.
  s.emplace_back(4200, -18000,
                 std::vector<TcTerm>{{0x2A00, 2050, 0},
                                     {0x3100, 750, 1},
                                     {0x1F00, 420, 5},
                                     {0x3000, 210, 7},
                                     {0x9A00, 75, 2},
                                     {0x8800, 65, 3},
                                     {0x9500, 25, 8},
                                     {0x8000, 18, 12},
                                     {0x4100, 40, 19},
                                     {0x5200, 25, 20},
                                     {0x0100, 60, 4},
                                     {0x7700, 30, 6}});
  // The benchmark's station: 37 rows, phases i x 1777.
  std::vector<TcTerm> b;
  for (int i = 0; i < 37; ++i) b.push_back({(int32_t)(i * 1777 % 65536), (uint16_t)(1200 / (i + 1)), (uint16_t)i});
  s.emplace_back(1800, 3600, b);
  return s;
}

TEST(TcFastAngles, DivisionEqualsTheBitByBitDivision)
{
  std::mt19937 rng(72);
  struct Pair {
    uint32_t a, b;
  } edges[] = {{0, 1},
               {1, 2},
               {1, 3},
               {2, 3},
               {0x7FFFFFFF, 0x80000000u},
               {0x7FFFFFFE, 0x7FFFFFFF},
               {5, 5},
               {7, 3},
               {0xFFFFFFFF, 0xFFFFFFFE},
               {0x80000000u, 0x80000001u},
               {0x90000000u, 0xF0000000u},
               {123, 0xFFFFFFFF},
               {0, 0xFFFFFFFF},
               {40000, 1}};
  for (const Pair &p : edges) EXPECT_EQ(OldLongRatio(p.a, p.b), fixed_long_ratio(p.a, p.b)) << p.a << "/" << p.b;
  for (int i = 0; i < 300000; ++i) {
    uint32_t b = rng() >> (rng() % 32);
    if (b == 0) b = 1;
    uint32_t a = i % 4 == 0 ? rng() >> (rng() % 32) : rng() % b;
    ASSERT_EQ(OldLongRatio(a, b), fixed_long_ratio(a, b)) << a << "/" << b;
  }
}

TEST(TcFastAngles, AYearOfHourlyHeightsValueForValue)
{
  const uint32_t year2026 = 820454400u;  // 2026-01-01 00:00, core time
  for (const Station &s : Stations()) {
    std::vector<int32_t> want = OldHeights(&s.h, year2026, 3600, 8760);
    std::vector<int32_t> got(8760);
    compute_primary_tide_array(&s.h, year2026, 3600, 8760, got.data());
    for (int i = 0; i < 8760; ++i) ASSERT_EQ(want[i], got[i]) << s.h.count << " terms, hour " << i;
    // Quarter-hours, and one-minute steps that refresh only now and then.
    for (uint32_t step : {900u, 60u, 7u}) {
      want = OldHeights(&s.h, year2026 + 12345, step, 2000);
      compute_primary_tide_array(&s.h, year2026 + 12345, step, 2000, got.data());
      for (int i = 0; i < 2000; ++i) ASSERT_EQ(want[i], got[i]) << "step " << step << " #" << i;
    }
    // A series across the wrap of the 32-bit time.
    want = OldHeights(&s.h, 0xFFFFFFFFu - 5 * 900 + 1, 900, 12);
    compute_primary_tide_array(&s.h, 0xFFFFFFFFu - 5 * 900 + 1, 900, 12, got.data());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(want[i], got[i]) << "wrap #" << i;
  }
}

TEST(TcFastAngles, SingleHeightsAnglesAndDerivativeAsBefore)
{
  std::mt19937 rng(7);
  for (const Station &s : Stations()) {
    TcReadyTerm terms[TC_MAX_TERMS];
    for (int i = 0; i < 500; ++i) {
      uint32_t t = rng();
      compute_ready_terms(&s.h, t, terms);
      ASSERT_EQ(tc_round_fixed(OldSum(&s.h, terms, t) + s.h.mean * TC_ONE), compute_primary_tide(&s.h, t)) << t;
      for (int k = 0; k < s.h.count; ++k)
        ASSERT_EQ(OldAngle(s.terms[k].constituent, terms[k].phase, t),
                  compute_angle(s.terms[k].constituent, terms[k].phase, t));
    }
    // The derivative through the same angles: its zero search finds the
    // same high and low waters.
    int32_t ratios[TC_MAX_TERMS], coefficients[2 * TC_MAX_TERMS];
    compute_component_ratios(&s.h, search_min_period(&s.h), ratios);
    uint32_t t = 820454400u;
    compute_ready_terms(&s.h, t, terms);
    compute_derivative_coefficients(&s.h, terms, ratios, coefficients);
    for (int i = 0; i < 200; ++i, t += 613) {
      int32_t want = 0;
      for (int k = 0; k < s.h.count; ++k)
        want += fixed_multiply(fixed_positive_sin(OldAngle(s.terms[k].constituent, coefficients[TC_MAX_TERMS + k], t)),
                               coefficients[k]);
      ASSERT_EQ(want, compute_primary_derivative(&s.h, coefficients, t));
    }
  }
}

}  // namespace
