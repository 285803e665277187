// The bridge between the cores and the result records.
#include <gtest/gtest.h>

#include <vector>

#include "tides/tides.h"

namespace {

// The tide member points at this object's own terms array, so a copied Station would go on reading
// the terms of the one it was copied from.
struct Station {
  TcTerm terms[3] = {{0x1000, 1300, 0}, {0x2800, 420, 1}, {0x6000, 230, 2}};
  TcPrimaryTide tide{{1500, 3, terms, 0}, 3600};
};

TEST(TcBridge, ChunkedTideArraysKeepTimesAndValues)
{
  Station st;
  int32_t scratch[TC_CHUNK];
  std::vector<TideValue> v(300);
  int32_t start = 1262304000;  // 2010-01-01 local
  ASSERT_EQ(TC_compute_primary_tide_array(&st.tide, start, 600, 300, v.data(), scratch), QMX_SUCCESS);
  EXPECT_EQ(v[256].time, start + 256 * 600);
  // Both ends of the array and the neighbours of 256 are sampled, since a value written at the
  // wrong offset between chunks would show there.
  for (int i : {0, 1, 255, 256, 257, 299}) {
    // Local Unix seconds become core seconds by taking off the station's shift of 3600 and the
    // 946684800 seconds from 1970 to 2000: sample 0 gives 1262304000 - 3600 - 946684800 =
    // 315615600.
    uint32_t core = (uint32_t)(start + i * 600 - 3600 - 946684800);
    EXPECT_DOUBLE_EQ(v[i].height, compute_primary_tide(&st.tide.h, core) * 0.001) << i;
  }
  TideValue one;
  TC_compute_primary_tide_array(&st.tide, start, 0, 1, &one, scratch);
  EXPECT_EQ(one.time, start);
  EXPECT_DOUBLE_EQ(one.height, v[0].height);
}

TEST(TcBridge, EventsCarryLocalSecondsOfTheShift)
{
  Station st;
  int32_t ratios[TC_MAX_TERMS];
  TideValue ev[6];
  int32_t start = 1262304000;
  TC_next_primary_tides(&st.tide, start, ev, 6, ratios);
  TcExtreme x;
  // The core runs on the same start moved into its own time scale; its answer must match the
  // bridge's first event once shift and epoch are added back.
  next_primary_tide(&x, &st.tide.h, (uint32_t)(start - 3600 - 946684800), ratios);
  EXPECT_EQ(ev[0].time, (int32_t)(x.time + 3600 + 946684800));
  EXPECT_EQ(ev[0].kind, x.kind);
  for (int i = 1; i < 6; ++i) {
    EXPECT_GE(ev[i].time - ev[i - 1].time, 10800);
    EXPECT_NE(ev[i].kind, ev[i - 1].kind);
  }
  EXPECT_EQ(tc_local_seconds(0, 3600), 946688400);
  // Subordinate events in batches of 50: 120 events stay in order.
  TcSecondaryTide sec{{&st.tide.h, 600, 50, TC_ONE, -900, 0, TC_ONE, 0, 0, 0, nullptr, nullptr, 0, 0}, 3600};
  std::vector<TideValue> many(120);
  TC_next_secondary_tides(&sec, start, many.data(), 120, ratios);
  for (int i = 1; i < 120; ++i) {
    // Strictly rising times catch an event repeated at a seam between batches, and the alternating
    // kinds catch a single lost one, which would leave two alike side by side.
    ASSERT_GT(many[i].time, many[i - 1].time) << i;
    ASSERT_NE(many[i].kind, many[i - 1].kind) << i;
  }
}

TEST(TcBridge, CurrentUnitsAndDirections)
{
  // Phase 0x8000 is half a turn and flips the cosine, so the first two terms give -99 and -100,
  // one on each side of the limit for reporting a direction; phase 0 gives +2500.
  TcTerm ebb99[1] = {{0x8000, 99, 65}}, ebb100[1] = {{0x8000, 100, 65}}, flood[1] = {{0, 2500, 65}};
  TcPrimaryCurrent c{{{0, 1, ebb99, 0}, 1200, 12000, 0}, 0};
  int32_t scratch[TC_CHUNK];
  CurrentValue v;
  TC_compute_primary_current_array(&c, 1262304000, 0, 1, &v, scratch);
  EXPECT_EQ(v.kind, 5);
  EXPECT_DOUBLE_EQ(v.speed, -0.099);
  // At 99 thousandths the current still counts as ebb but gets direction 0; at exactly 100 the ebb
  // direction 12000 appears, so the limit itself is included.
  EXPECT_EQ(v.direction, 0.0);
  c.c.h.terms = ebb100;
  TC_compute_primary_current_array(&c, 1262304000, 0, 1, &v, scratch);
  EXPECT_EQ(v.kind, 5);
  EXPECT_DOUBLE_EQ(v.speed, -0.1);
  EXPECT_EQ(v.direction, 12000.0);
  c.c.h.terms = flood;
  TC_compute_primary_current_array(&c, 1262304000, 0, 1, &v, scratch);
  EXPECT_EQ(v.kind, 4);
  EXPECT_DOUBLE_EQ(v.speed, 2.5);
  EXPECT_EQ(v.direction, 1200.0);
}

TEST(TcBridge, SubordinateCurrentEventsInBatches)
{
  TcTerm terms[3] = {{0x2000, 1800, 0}, {0x3000, 400, 1}, {0x5000, 150, 19}};
  TcCurrent ref{{0, 3, terms, 0}, 900, 11700, 0};
  TcSecondaryCurrent sec{};
  sec.s.primary = &ref.h;
  // Both pointers lead into the same reference station, which must outlive sec.
  sec.s.current = &ref;
  sec.s.high_time = sec.s.low_time = 1200;
  sec.s.slack_flood_time = sec.s.slack_ebb_time = 600;
  sec.s.high_ratio = sec.s.low_ratio = TC_ONE;
  // These directions differ from the reference's 900 and 11700, so the checks below prove that
  // events carry the subordinate station's own.
  sec.s.flood_direction = 600;
  sec.s.ebb_direction = 11400;
  sec.shift = 3600;
  int32_t ratios[2 * TC_MAX_TERMS];
  int32_t start = 1262304000;
  // 120 events come in batches of 50, 50 and 20; across the seams the
  // slacks and maxima keep their order, with none lost or repeated.
  std::vector<CurrentValue> many(120);
  TC_next_secondary_currents(&sec, start, many.data(), 120, ratios);
  const int order[4] = {TC_SLACK_BEFORE_FLOOD, TC_MAX_FLOOD, TC_SLACK_BEFORE_EBB, TC_MAX_EBB};
  // The start may fall anywhere in the cycle, so k finds the place of the first event. If that is
  // TC_MAX_EBB, k is 3 and the next event must be order[4 % 4], the slack before flood.
  int k = 0;
  while (order[k] != many[0].kind) ++k;
  for (int i = 0; i < 120; ++i) {
    ASSERT_EQ(many[i].kind, order[(k + i) % 4]) << i;
    if (i > 0) {
      ASSERT_GT(many[i].time, many[i - 1].time + 3600) << i;
    }
    if (many[i].kind == TC_MAX_FLOOD) {
      EXPECT_EQ(many[i].direction, 600.0) << i;
    }
    if (many[i].kind == TC_MAX_EBB) {
      EXPECT_EQ(many[i].direction, 11400.0) << i;
    }
    if (many[i].kind >= TC_SLACK_BEFORE_FLOOD) {
      EXPECT_EQ(many[i].speed, 0.0) << i;
    }
  }
  // A request for 11 events must give the same times as the head of the long run, whatever the
  // batch size.
  CurrentValue first[11];
  TC_next_secondary_currents(&sec, start, first, 11, ratios);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(first[i].time, many[i].time) << i;
}

TEST(TcBridge, RotarySamplesTakeTheKindOfTheNextEvent)
{
  // The second phase, 0x0800, is 1/32 of a turn or 11.25 degrees, so the two components rise and
  // fall nearly together.
  TcTerm north[1] = {{0, 1500, 0}}, east[1] = {{0x0800, 900, 0}};
  TcPrimaryRotary rot{};
  TcCurrent a{{100, 1, north, 0}, 0, 0, 0}, b{{0, 1, east, 0}, 0, 0, 0};
  rot.r = {&a, &b, 0, 2700, 13500};
  rot.shift = 0;
  int32_t ratios[2 * TC_MAX_TERMS];
  TcRotaryValue pairs[TC_CHUNK];
  int32_t start = 1262304000;
  std::vector<CurrentValue> v(300);
  TC_compute_primary_rotary_array(&rot, start, 600, 300, v.data(), pairs, ratios);
  EXPECT_EQ(v[256].time, start + 256 * 600);
  CurrentValue ev[12];
  TC_next_primary_rotaries(&rot, start, ev, 12, ratios);
  int e = 0;
  for (int i = 0; i < 300; ++i) {
    while (e < 11 && ev[e].time < v[i].time) ++e;
    // Samples later than the eleventh event are left unchecked.
    if (e == 11) break;
    // Water on its way to a maximum flood, or from it to the slack before ebb, is flooding; ahead
    // of the other two kinds it is ebbing.
    int want = ev[e].kind == TC_MAX_FLOOD || ev[e].kind == TC_SLACK_BEFORE_EBB ? TC_FLOOD : TC_EBB;
    ASSERT_EQ(v[i].kind, want) << i;
    if (v[i].speed < 0.1) {
      EXPECT_EQ(v[i].direction, 0.0);
    }
  }
}

TEST(TcBridge, MoonQuartersInUnixTime)
{
  int64_t instant;
  int kind;
  // Searching forward from a day before the full moon and backward from a day after must both find
  // kind 2.
  ASSERT_EQ(TC_next_moon_phase(1548047760 - 86400, &instant, &kind), QMX_SUCCESS);
  EXPECT_EQ(kind, 2);
  EXPECT_NEAR((double)instant, 1548047760.0, 180.0);
  ASSERT_EQ(TC_previous_moon_phase(1548047760 + 86400, &instant, &kind), QMX_SUCCESS);
  EXPECT_EQ(kind, 2);
  EXPECT_NE(TC_next_moon_phase(2600000000LL, &instant, &kind), QMX_SUCCESS);
  int32_t f = TC_moon_phase_fraction(1548047760);
  // The low 16 bits hold the fraction of the cycle, so a full moon reads close to 0x8000, or 0.5.
  EXPECT_NEAR((f & 0xFFFF) / 65536.0, 0.5, 0.001);
}

}  // namespace
