// Constituents, node factors and harmonic tides against double arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tides/tides.h"

namespace {

// Checks the harmonic code from the constituent table upwards: speeds and angles, the node
// corrections, then heights and extremes that use them all. TestStation repeats the harmonic sum
// in double precision, so fixed-point rounding shows up as a small bounded difference. Angles
// count 65536 to a turn. compute_global_tide_data has to fill the correction array before a factor
// or a nodal angle, found from TC_ANGLE_BASE on, is looked up through a constituent's indices.
constexpr double kPi = 3.14159265358979323846;

TEST(TcConstituents, TellingRowsAndSpeeds)
{
  // The period in seconds is mantissa / 2^shift, and the speed in degrees per hour follows from
  // it: row 0 gives 183149217 / 4096 = 44714.2 s, and 1296000 / 44714.2 = 28.984.
  struct Row {
    int n;
    uint32_t c, s, factor, v0, angle;
    double speed;
  } rows[] = {{0, 183149217, 12, 6, 24847, 13, 28.9841043},
              {1, 176947200, 12, 0, 0, 0, 30.0},
              {2, 88232029, 10, 11, 1816, 4, 15.0410686},
              {3, 95180421, 10, 3, 23032, 8, 13.9430356},
              {4, 31556925, 0, 0, 50968, 0, 0.0410686},
              {6, 2380713, 0, 1, 23380, 0, 0.5443747},
              {9, 88473600, 10, 0, 32768, 0, 15.0},
              {19, 366298434, 14, 24, 49695, 19, 57.9682085},
              {132, 965515354, 17, 33, 33854, 31, 175.9364171}};
  for (const auto &r : rows) {
    const TcConstituent &c = constituent_table[r.n];
    EXPECT_EQ(c.mantissa, r.c) << r.n;
    EXPECT_EQ(c.shift, r.s) << r.n;
    EXPECT_EQ(c.factor_index, r.factor) << r.n;
    EXPECT_EQ(c.angle_index, r.angle) << r.n;
    EXPECT_EQ(c.v0, r.v0) << r.n;
    EXPECT_NEAR(tc_constituent_speed(r.n), r.speed, 2e-6) << r.n;
  }
  // These rows have a period of one second, so any whole number of seconds is a whole number of
  // turns and the phase comes back unchanged.
  for (int n : {65, 68, 69, 70}) {
    EXPECT_EQ(constituent_table[n].mantissa, 1u);
    EXPECT_EQ(compute_angle(n, 0x1234, 987654), 0x1234u);
  }
  for (int n = 0; n < TC_CONSTITUENTS; ++n) {
    ASSERT_LE(constituent_table[n].factor_index, 36u);
    ASSERT_LE(constituent_table[n].angle_index, 41u);
  }
}

TEST(TcConstituents, AnglesAdvanceWithSpeed)
{
  // Half of 44714.16 s is 22357.08 s, so 22357 s gives 32767.9, which has to round up to 0x8000.
  // v0 is not part of this angle.
  EXPECT_EQ(compute_angle(0, 0, 22357) & 0xFFFF, 0x8000u);
  EXPECT_EQ(compute_angle(1, 0, 0) & 0xFFFF, 0u);
  EXPECT_EQ(compute_angle(1, 0, 43200) & 0xFFFF, 0u);
  EXPECT_EQ(compute_angle(1, 0, 10800) & 0xFFFF, 0x4000u);
  // Any constituent against its double speed, over decades.
  for (int n : {0, 2, 3, 12, 19, 6, 4}) {
    for (uint32_t t : {1000u, 86400u * 400, 86400u * 7000 + 12345, 1600000000u}) {
      double turns = tc_constituent_speed(n) * (t / 3600.0) / 360.0;
      double want = (turns - std::floor(turns)) * 65536.0;
      double got = compute_angle(n, 0, t) & 0xFFFF;
      // Angles wrap, so the shorter way round the circle is compared. The limit of 40 units is
      // about 0.22 degrees.
      double diff = std::fabs(got - want);
      EXPECT_LT(std::min(diff, 65536 - diff), 40.0) << n << " " << t;
    }
  }
  // Ratios of a constituent to itself and to slower ones.
  TcTerm terms[3] = {{0, 1, 0}, {0, 1, 2}, {0, 1, 19}};
  TcHarmonic st{0, 3, terms, 0};
  // The result is a constituent number, not a position in terms. The ratios are each term's speed
  // over that of this fastest one, whose own ratio is therefore exactly one.
  EXPECT_EQ(search_min_period(&st), 19);
  int32_t ratios[3];
  compute_component_ratios(&st, 19, ratios);
  EXPECT_EQ(ratios[2], TC_ONE);
  EXPECT_NEAR(ratios[0] / 65536.0, 28.9841043 / 57.9682085, 2e-5);
  EXPECT_NEAR(ratios[1] / 65536.0, 15.0410686 / 57.9682085, 2e-5);
}

// Node factors at the two turning points of the lunar node: the node at the
// vernal equinox (mid 2006) and at the autumnal equinox (late 2015).
TEST(TcConstituents, NodeFactorsAtNodeExtremes)
{
  int32_t v[TC_CORRECTIONS];
  uint32_t t2006 = 1150761600u - TC_EPOCH_2000;  // 2006-06-20
  // The positions read below are factor_index values from the table, such as 6 for row 0 and 11
  // for row 2.
  compute_global_tide_data(v, t2006);
  EXPECT_NEAR(v[6] / 65536.0, 0.963, 0.004);   // M2
  EXPECT_NEAR(v[11] / 65536.0, 1.113, 0.006);  // K1
  EXPECT_NEAR(v[3] / 65536.0, 1.183, 0.006);   // O1
  EXPECT_NEAR(v[12] / 65536.0, 1.317, 0.01);   // K2
  EXPECT_EQ(v[0], TC_ONE);
  uint32_t t2015 = 1443571200u - TC_EPOCH_2000;  // 2015-09-30
  compute_global_tide_data(v, t2015);
  EXPECT_NEAR(v[6] / 65536.0, 1.037, 0.004);
  EXPECT_NEAR(v[11] / 65536.0, 0.882, 0.006);
  EXPECT_NEAR(v[3] / 65536.0, 0.806, 0.006);
  EXPECT_NEAR(v[12] / 65536.0, 0.748, 0.01);
  // The nodal angles of M2 and K1 stay within their published range.
  compute_global_tide_data(v, 1230768000u - TC_EPOCH_2000);  // 2009-01-01
  // Drops whole turns and returns degrees between -180 and 180, so a stored 65000 counts as about
  // -2.9 and not as 357.
  auto turns = [](int32_t a) {
    double d = a / 65536.0;
    return (d - std::round(d)) * 360.0;
  };
  EXPECT_LT(std::fabs(turns(v[TC_ANGLE_BASE + 13])), 2.3);
  EXPECT_LT(std::fabs(turns(v[TC_ANGLE_BASE + 4])), 8.9);
  // A time exactly on a table step reads that entry unchanged (continuity).
  int32_t w[TC_CORRECTIONS];
  compute_global_tide_data(v, 2097152u * 10);
  compute_global_tide_data(w, 2097152u * 10 - 1);
  EXPECT_LE(std::abs(v[6] - w[6]), 1);
}

// A made-up station and its plain double-precision harmonic sum.
struct TestStation {
  // h.terms points at this array, so a station has to stay where it was built; a copy would still
  // refer to the original's terms.
  TcTerm terms[5];
  TcHarmonic h;
  TestStation(int32_t meridian)
  {
    const struct {
      int n;
      int amp;
      double phase;
    } k[5] = {{0, 1200, 100}, {1, 400, 130}, {2, 300, 200}, {3, 200, 180}, {19, 60, 40}};
    for (int i = 0; i < 5; ++i)
      terms[i] = {(int32_t)std::lround(k[i].phase / 360 * 65536), (uint16_t)k[i].amp, (uint16_t)k[i].n};
    h = {2000, 5, terms, meridian};
  }
  double height(double t) const
  {
    int32_t v[TC_CORRECTIONS];
    // Corrections are read at universal time, which is station time less the meridian, while the
    // speed term in arg runs on station time. A meridian of -18000 wraps as unsigned and so adds
    // five hours.
    compute_global_tide_data(v, (uint32_t)t - (uint32_t)h.meridian);
    double sum = h.mean;
    for (const TcTerm &term : terms) {
      const TcConstituent &c = constituent_table[term.constituent];
      double f = v[c.factor_index] / 65536.0;
      double u = v[TC_ANGLE_BASE + c.angle_index] / 65536.0;
      double arg =
          c.v0 / 65536.0 + u - term.phase / 65536.0 + tc_constituent_speed(term.constituent) * t / 3600.0 / 360.0;
      sum += f * term.amplitude * std::cos(2 * kPi * arg);
    }
    return sum;
  }
};

TEST(TcTide, HeightsAgreeWithDoubleSum)
{
  for (int32_t meridian : {0, -5 * 3600, 10 * 3600}) {
    TestStation st(meridian);
    uint32_t t0 = 86400u * 3650 + 1234;
    std::vector<int32_t> values(600);
    compute_primary_tide_array(&st.h, t0, 900, 600, values.data());
    for (int i = 0; i < 600; ++i) {
      double want = st.height(t0 + 900.0 * i);
      ASSERT_NEAR(values[i], want, 2.5) << i;
      if (i % 97 == 0) {
        EXPECT_EQ(compute_primary_tide(&st.h, t0 + 900 * i), values[i]);
      }
    }
  }
  TcHarmonic empty{-350, 0, nullptr, 0};
  EXPECT_EQ(compute_primary_tide(&empty, 5000), -350);
}

TEST(TcTide, ExtremesMatchDenseSearch)
{
  TestStation st(3600);
  int32_t ratios[TC_MAX_TERMS];
  uint32_t t0 = 86400u * 5000;
  // Dense search: sign changes of the double derivative every 30 s.
  std::vector<std::pair<int, double>> dense;
  double prev = st.height(t0) - st.height(t0 - 30.0);
  for (double t = t0 + 30; t < t0 + 4 * 86400.0; t += 30) {
    double d = st.height(t) - st.height(t - 30);
    if ((d > 0) != (prev > 0)) dense.push_back({prev > 0 ? TC_HIGH_WATER : TC_LOW_WATER, t - 15});
    prev = d;
  }
  ASSERT_GE(dense.size(), 12u);
  uint32_t t = t0;
  for (size_t i = 0; i + 1 < dense.size(); ++i) {
    TcExtreme e;
    next_primary_tide(&e, &st.h, t, ratios);
    ASSERT_EQ(e.kind, dense[i].first) << i;
    EXPECT_NEAR((double)e.time, dense[i].second, 150.0) << i;
    TcExtreme back;
    // Searching back from 600 s after the extreme has to return the same one. The forward search
    // then resumes 60 s past it, so that it is not found twice.
    previous_primary_tide(&back, &st.h, e.time + 600, ratios);
    EXPECT_EQ(back.kind, e.kind);
    EXPECT_NEAR((double)back.time, (double)e.time, 60.0);
    t = e.time + 60;
  }
}

TEST(TcTide, SearchEdges)
{
  int32_t ratios[TC_MAX_TERMS];
  TcHarmonic empty{0, 0, nullptr, 0};
  TcExtreme e;
  next_primary_tide(&e, &empty, 1000, ratios);
  EXPECT_EQ(e.kind, TC_NO_EXTREME);
  // With nothing to find, the search gives up 144000 s (40 hours) after its start and reports that
  // time.
  EXPECT_EQ(e.time, 1000u + 144000u);
  TestStation st(0);
  // One second short of 40 hours from time zero there is no room for a full backward window, and
  // the start time comes back unchanged.
  previous_primary_tide(&e, &st.h, 143999, ratios);
  EXPECT_EQ(e.kind, TC_NO_EXTREME);
  EXPECT_EQ(e.time, 143999u);
  next_primary_tide(&e, &st.h, 0xFFFFFFFFu - 1000, ratios);
  EXPECT_EQ(e.kind, TC_NO_EXTREME);
  // A constant term (a row of period one second) moves no extreme.
  TcTerm with[2] = {{0x1000, 1200, 0}, {0, 300, 65}}, without[1] = {{0x1000, 1200, 0}};
  TcHarmonic a{0, 2, with, 0}, b{0, 1, without, 0};
  // Row 65 has the shorter period, one second, but has to be passed over, so the answer is row 0.
  EXPECT_EQ(search_min_period(&a), 0);
  TcExtreme ea, eb;
  next_primary_tide(&ea, &a, 86400u * 3000, ratios);
  next_primary_tide(&eb, &b, 86400u * 3000, ratios);
  EXPECT_EQ(ea.kind, eb.kind);
  EXPECT_EQ(ea.time, eb.time);
}

}  // namespace
