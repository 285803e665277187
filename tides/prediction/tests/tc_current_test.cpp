// Harmonic currents and rotary currents against double computations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tides/tides.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(TcCurrent, SquareRootRule)
{
  TcTerm plus[1] = {{0, 100, 65}}, minus[1] = {{0x8000, 100, 65}};
  TcCurrent c{{0, 1, plus, 0}, 0, 10800, 1};
  // With square_root set, a sum of 100 comes out as 1000, a hundred times its root 10. The root is
  // taken of the magnitude and the sign put back, hence -1000 for the opposite phase.
  EXPECT_EQ(compute_primary_current(&c, 123456), 1000);
  c.h.terms = minus;
  EXPECT_EQ(compute_primary_current(&c, 123456), -1000);
  c.square_root = 0;
  EXPECT_EQ(compute_primary_current(&c, 123456), -100);
}

struct Stream {
  TcTerm terms[3] = {{0x2000, 1800, 0}, {0x3000, 400, 1}, {0x5000, 150, 19}};
  TcCurrent c{{250, 3, terms, -3600}, 900, 11700, 0};
  // Sums the terms in floating point, with corrections computed afresh on each call, as the
  // reference for the integer routines.
  double value(double t) const
  {
    int32_t v[TC_CORRECTIONS];
    compute_global_tide_data(v, (uint32_t)t - (uint32_t)c.h.meridian);
    double sum = c.h.mean;
    for (const TcTerm &term : terms) {
      const TcConstituent &k = constituent_table[term.constituent];
      // The argument is in turns: table angles and phases are 65536ths of a turn, and the speed
      // times seconds is divided by 1296000, the arc seconds in a circle.
      double arg = k.v0 / 65536.0 + v[TC_ANGLE_BASE + k.angle_index] / 65536.0 - term.phase / 65536.0 +
                   tc_constituent_speed(term.constituent) * t / 1296000.0;
      sum += v[k.factor_index] / 65536.0 * term.amplitude * std::cos(2 * kPi * arg);
    }
    return sum;
  }
};

TEST(TcCurrent, ValuesAndEventsAgainstDenseSearch)
{
  Stream st;
  uint32_t t0 = 86400u * 6000;
  std::vector<int32_t> values(300);
  compute_primary_current_array(&st.c, t0, 600, 300, values.data());
  for (int i = 0; i < 300; ++i) ASSERT_NEAR(values[i], st.value(t0 + 600.0 * i), 2.5) << i;

  // Dense search over three days: zero crossings are slacks, turning
  // points of the signed value are maxima of flood or ebb.
  std::vector<std::pair<int, double>> dense;
  double prev_v = st.value(t0), prev_d = st.value(t0) - st.value(t0 - 30.0);
  for (double t = t0 + 30; t < t0 + 3 * 86400.0; t += 30) {
    double v = st.value(t), d = v - st.value(t - 30);
    // A change of sign lies within the last 30 seconds, so the slack is put at the middle of the
    // step, t - 15.
    if ((v > 0) != (prev_v > 0)) dense.push_back({prev_v > 0 ? TC_SLACK_BEFORE_EBB : TC_SLACK_BEFORE_FLOOD, t - 15});
    if ((d > 0) != (prev_d > 0)) dense.push_back({prev_d > 0 ? TC_MAX_FLOOD : TC_MAX_EBB, t - 15});
    prev_v = v;
    prev_d = d;
  }
  // Guards against a search that finds next to nothing, which would let the loop below pass
  // without comparing much.
  ASSERT_GE(dense.size(), 20u);
  int32_t ratios[TC_MAX_TERMS];
  uint32_t t = t0;
  for (size_t i = 0; i + 1 < dense.size(); ++i) {
    TcExtreme e;
    next_primary_current(&e, &st.c, t, ratios);
    ASSERT_EQ(e.kind, dense[i].first) << i;
    EXPECT_NEAR((double)e.time, dense[i].second, 150.0) << i;
    // Starting a minute past the event keeps the next call from finding it again.
    t = e.time + 60;
  }
}

TEST(TcCurrent, RotaryCurrentTurnsWithItsComponents)
{
  // Equal amplitudes a quarter turn apart make the current sweep a circle: its speed stays near
  // 1000 times the factor while its direction keeps turning.
  TcTerm north[1] = {{0, 1000, 0}}, east[1] = {{0x4000, 1000, 0}};
  TcCurrent a{{0, 1, north, 0}, 0, 0, 0}, b{{0, 1, east, 0}, 0, 0, 0};
  TcRotary r{&a, &b, 0, 0, 10800};
  uint32_t t0 = 86400u * 3000;
  std::vector<TcRotaryValue> v(100);
  compute_primary_rotary_array(&r, t0, 900, 100, v.data());
  int32_t corr[TC_CORRECTIONS];
  compute_global_tide_data(corr, t0);
  // Entry 6 must be the factor that constituent 0 uses, or the expected speed is wrong.
  double f = corr[6] / 65536.0;
  for (int i = 0; i < 100; ++i) {
    double x = 0, y = 0;
    {
      TcReadyTerm ta[1], tb[1];
      compute_ready_terms(&a.h, t0 + 900 * i, ta);
      compute_ready_terms(&b.h, t0 + 900 * i, tb);
      double aa = (compute_angle(0, ta[0].phase, t0 + 900 * i) & 0xFFFF) / 65536.0 * 2 * kPi;
      double ab = (compute_angle(0, tb[0].phase, t0 + 900 * i) & 0xFFFF) / 65536.0 * 2 * kPi;
      x = ta[0].amplitude / 65536.0 * std::cos(aa);
      y = tb[0].amplitude / 65536.0 * std::cos(ab);
    }
    // With north as x and east as y, atan2 gives the bearing clockwise from north, here in minutes
    // of arc: due east is 90 * 60 = 5400.
    double dir = std::atan2(y, x) * 180 / kPi * 60;
    if (dir < 0) dir += 21600;
    EXPECT_NEAR(v[i].speed, 1000 * f, 3.0) << i;
    double dd = std::fabs(v[i].direction - dir);
    // Directions wrap at 21600, so 21597 and 4 differ by 7, not by 21593.
    EXPECT_LT(std::min(dd, 21600 - dd), 10.0) << i;  // ten minutes of arc
    EXPECT_LT(v[i].direction, 21600u);
  }
  // A station with no terms and a null pointer is valid input; without any flow the direction must
  // be 0, even though the rotary's third member is 5400.
  TcCurrent zero{{0, 0, nullptr, 0}, 0, 0, 0};
  TcRotary still{&zero, &zero, 5400, 0, 0};
  TcRotaryValue z;
  compute_primary_rotary(&still, t0, &z);
  EXPECT_EQ(z.direction, 0u);
  EXPECT_EQ(z.speed, 0u);
}

}  // namespace
