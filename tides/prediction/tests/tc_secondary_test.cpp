// Subordinate tide stations derived from a made-up reference station.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tides/tides.h"

namespace {

// Checks the tides of a subordinate station against the reference station they derive from, first
// with one set of corrections, then with separate ones for high and low water. Both tests walk the
// reference extremes themselves and compare them with the events returned. The harmonic record
// points into its own object's terms, so a Reference must stay in place while a TcSecondary uses
// it.
struct Reference {
  TcTerm terms[4] = {{0x1000, 1500, 0}, {0x2000, 500, 1}, {0x3000, 250, 2}, {0x4000, 180, 3}};
  TcHarmonic h{1800, 4, terms, 0};
};

TEST(TcSecondary, ConstantDifferencesShiftTheReference)
{
  Reference ref;
  TcSecondary s{&ref.h, 1800, 100, TC_ONE, 1800, 100, TC_ONE, 0, 0, 0, nullptr, nullptr, 0, 0};
  int32_t ratios[TC_MAX_TERMS];
  uint32_t t0 = 86400u * 4000;
  TcTideEvent ev[8];
  next_secondary_tides(&s, t0, ev, 8, ratios);
  // The constant shift is +1800 s, so an event at or after t0 comes from a reference extreme at or
  // after t0 - 1800.
  uint32_t u = t0 - 1800;
  for (int i = 0; i < 8; ++i) {
    TcExtreme x;
    next_primary_tide(&x, &ref.h, u, ratios);
    ASSERT_EQ(ev[i].kind, x.kind) << i;
    EXPECT_NEAR((double)ev[i].time, x.time + 1800.0, 2.0) << i;
    EXPECT_NEAR(ev[i].height, compute_primary_tide(&ref.h, x.time) + 100, 1) << i;
    EXPECT_GE(ev[i].time, t0);
    // Resuming a minute past the extreme keeps the search from finding it again.
    u = x.time + 60;
  }
  std::vector<int32_t> values(200);
  compute_secondary_tide_array(&s, t0, 1200, 200, values.data(), ratios);
  for (int i = 0; i < 200; i += 7)
    EXPECT_NEAR(values[i], compute_primary_tide(&ref.h, t0 + 1200 * i - 1800) + 100, 2) << i;
}

TEST(TcSecondary, HighAndLowWatersTakeTheirOwnDifferences)
{
  Reference ref;
  TcSecondary s{&ref.h, 3600, 200, 0x13333, -1200, -50, 0xCCCD, 0, 0, 0, nullptr, nullptr, 0, 0};
  int32_t ratios[TC_MAX_TERMS];
  uint32_t t0 = 86400u * 4100;
  TcTideEvent ev[20];
  next_secondary_tides(&s, t0, ev, 20, ratios);
  // Each event's time difference lies between the low- and the high-water
  // difference, and its height between the two corrections of its reference
  // height, near the blend given by the same place B in the ring's range.
  uint32_t u = t0 - 7200;
  int matched = 0;
  for (int i = 0; i < 20; ++i) {
    TcExtreme x;
    do {
      next_primary_tide(&x, &ref.h, u, ratios);
      u = x.time + 60;
    } while (x.time + 3600 + 2 < ev[i].time);
    ASSERT_EQ(x.kind, ev[i].kind) << i;
    // The differences span 3600 - (-1200) = 4800 s, so b is 0 at the low-water one and 1 at the
    // high-water one; a shift of 1200 s gives 0.5.
    double b = ((double)ev[i].time - x.time + 1200.0) / 4800.0;
    ASSERT_GE(b, -0.001) << i;
    ASSERT_LE(b, 1.001) << i;
    int32_t h = compute_primary_tide(&ref.h, x.time);
    double low = -50 + 0.8 * h, high = 200 + 1.2 * h;
    // For h below -625 the low-water correction gives the larger height, hence min and max.
    EXPECT_GE(ev[i].height, std::min(low, high) - 1) << i;
    EXPECT_LE(ev[i].height, std::max(low, high) + 1) << i;
    EXPECT_NEAR(ev[i].height, -50 + 250 * b + h * (0.8 + 0.4 * b), 0.03 * std::fabs(h) + 3) << i;
    if (i > 0) {
      EXPECT_NE(ev[i].kind, ev[i - 1].kind);
    }
    ++matched;
  }
  EXPECT_EQ(matched, 20);
}

}  // namespace
