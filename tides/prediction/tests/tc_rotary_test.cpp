// Subordinate currents and rotary currents of made-up stations: the events
// against a dense search of the same sums, and the edges of the searches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tides/tides.h"

namespace {

// Compares the current predictions of made-up stations with dense searches or with shifted
// reference events. A reference station is either one harmonic sum along an axis or a north and an
// east sum joined in a TcRotary, and a TcSecondary points at it and adds time differences, ratios
// and directions. The searches all work in this one array, which has room for the terms of two
// components, so its contents mean nothing between calls. Directions count 21600 to a full circle.
int32_t ratios[2 * TC_MAX_TERMS];

TcSecondary Subordinate(int32_t flood_time, int32_t ebb_time, int32_t slack_flood, int32_t slack_ebb,
                        int32_t flood_ratio, int32_t ebb_ratio)
{
  // Fields not set here start as zero or null. The caller has to attach primary and current, and
  // rotary for a rotary station, before any prediction.
  TcSecondary s{};
  s.high_time = flood_time;
  s.low_time = ebb_time;
  s.slack_flood_time = slack_flood;
  s.slack_ebb_time = slack_ebb;
  s.high_ratio = flood_ratio;
  s.low_ratio = ebb_ratio;
  return s;
}

TEST(TcCurrentSearch, SlackOnAStepAndMaximumBeyondTheReportWindow)
{
  // S2 alone, its zero placed exactly one 3600 s step after the start.
  TcTerm s2[1] = {{-10923, 1000, 1}};
  // The phase of -10923 is a sixth of a turn ahead, and 3600 s of a 43200 s period add a twelfth.
  // Together they make a quarter turn, where the cosine falls through zero: a slack before ebb.
  TcCurrent c{{0, 1, s2, 0}, 0, 10800, 0};
  uint32_t t0 = 43200u * 5000;
  ASSERT_EQ(compute_primary_current(&c, t0 + 3600), 0);
  TcExtreme e;
  next_primary_current(&e, &c, t0, ratios);
  EXPECT_EQ(e.kind, TC_SLACK_BEFORE_EBB);
  EXPECT_EQ(e.time, t0 + 3600);

  // A strong mean with a slow Mm term whose maximum lies 120000 s ahead:
  // the tide search sees it, the current search reports nothing.
  uint32_t peak = t0 + 120000;
  double turns = std::fmod((double)peak / 2380713.0, 1.0);
  // 23380 is the v0 of constituent 6. A phase of v0 plus the turns made by peak brings the
  // cosine's argument to zero there, apart from the nodal angle. The mean of 2000 outweighs the
  // amplitude, so the stream never turns and has no slack.
  TcTerm mm[1] = {{(int32_t)std::lround(23380 + turns * 65536) & 0xFFFF, 500, 6}};
  TcCurrent slow{{2000, 1, mm, 0}, 0, 10800, 0};
  next_primary_tide(&e, &slow.h, t0, ratios);
  ASSERT_EQ(e.kind, TC_HIGH_WATER);
  ASSERT_NEAR((double)e.time, (double)peak, 600.0);
  // The maximum 120000 s ahead lies inside the 144000 s of the tide search but beyond the 108000 s
  // within which a current event is reported.
  next_primary_current(&e, &slow, t0, ratios);
  EXPECT_EQ(e.kind, TC_NO_CURRENT_EVENT);
  EXPECT_GE(e.time, t0 + 108000);
}

struct Stream {
  TcTerm terms[3] = {{0x2000, 1800, 0}, {0x3000, 400, 1}, {0x5000, 150, 19}};
  TcCurrent c{{0, 3, terms, 0}, 900, 11700, 0};
};

TEST(TcSecondaryCurrent, ConstantDifferencesShiftTheReferenceEvents)
{
  Stream ref;
  TcSecondary s = Subordinate(1800, 1800, 1800, 1800, TC_ONE, TC_ONE);
  s.primary = &ref.c.h;
  s.current = &ref.c;
  uint32_t t0 = 86400u * 6000;
  TcCurrentEvent ev[16];
  next_secondary_currents(&s, t0, ev, 16, ratios);
  // With every difference at 1800 s, an event after t0 at the subordinate is one after t0 - 1800
  // at the reference.
  uint32_t u = t0 - 1800;
  for (int i = 0; i < 16; ++i) {
    TcExtreme x;
    next_primary_current(&x, &ref.c, u, ratios);
    ASSERT_EQ(ev[i].kind, x.kind) << i;
    EXPECT_NEAR((double)ev[i].time, x.time + 1800.0, 90.0) << i;
    // Relies on the two maxima being numbered below the two slacks, whose speed is zero by
    // definition.
    if (x.kind <= TC_MAX_EBB) {
      EXPECT_NEAR(ev[i].speed, compute_primary_current(&ref.c, x.time), 2) << i;
    } else {
      EXPECT_EQ(ev[i].speed, 0);
    }
    u = x.time + 60;
  }
  std::vector<int32_t> values(200);
  compute_secondary_current_array(&s, t0, 1200, 200, values.data(), ratios);
  for (int i = 0; i < 200; i += 3)
    EXPECT_NEAR(values[i], compute_primary_current(&ref.c, t0 + 1200 * i - 1800), 3) << i;
}

TEST(TcSecondaryCurrent, FloodAndEbbTakeTheirOwnDifferences)
{
  Stream ref;
  // Ratios are 16.16: 0x13333 is 1.2 for the flood and 0xCCCD is 0.8 for the ebb. Floods come an
  // hour later and ebbs 20 minutes earlier, which squeezes the events unevenly, yet their order
  // has to hold.
  TcSecondary s = Subordinate(3600, -1200, 600, -600, 0x13333, 0xCCCD);
  s.primary = &ref.c.h;
  s.current = &ref.c;
  uint32_t t0 = 86400u * 6100;
  TcCurrentEvent ev[40];
  next_secondary_currents(&s, t0, ev, 40, ratios);
  const int32_t order[4] = {TC_SLACK_BEFORE_FLOOD, TC_MAX_FLOOD, TC_SLACK_BEFORE_EBB, TC_MAX_EBB};
  // Finds where in the cycle the first event falls. If that is a maximum flood, k is 1 and event 3
  // has to be order[(1 + 3) % 4], a slack before flood.
  int k = 0;
  while (order[k] != ev[0].kind) ++k;
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(ev[i].kind, order[(k + i) % 4]) << i;
    if (i > 0) {
      EXPECT_GT(ev[i].time, ev[i - 1].time) << i;
    }
    if (ev[i].kind == TC_MAX_FLOOD) {
      EXPECT_GT(ev[i].speed, 0) << i;
    }
    if (ev[i].kind == TC_MAX_EBB) {
      EXPECT_LT(ev[i].speed, 0) << i;
    }
  }
  // The series crosses zero at the slacks the events give.
  std::vector<int32_t> values(2);
  for (int i = 0; i < 40; ++i) {
    if (ev[i].kind != TC_SLACK_BEFORE_FLOOD && ev[i].kind != TC_SLACK_BEFORE_EBB) continue;
    // Two values 600 s apart, one 300 s before the slack and one 300 s after it.
    compute_secondary_current_array(&s, ev[i].time - 300, 600, 2, values.data(), ratios);
    if (ev[i].kind == TC_SLACK_BEFORE_FLOOD) {
      EXPECT_LE(values[0], 0) << i;
      EXPECT_GE(values[1], 0) << i;
    } else {
      EXPECT_GE(values[0], 0) << i;
      EXPECT_LE(values[1], 0) << i;
    }
  }
}

// A tidal ellipse: flood to the north-east, ebb to the south-west.
struct Ellipse {
  TcTerm north[2] = {{0, 1500, 0}, {0x1000, 200, 1}};
  TcTerm east[2] = {{0x0800, 1100, 0}, {0x1800, 150, 1}};
  TcCurrent a{{100, 2, north, 0}, 0, 0, 0}, b{{50, 2, east, 0}, 0, 0, 0};
  // Flood sets towards 2700, which is 45 degrees, and ebb towards 13500, or 225 degrees. r refers
  // to a and b, and they to the arrays above, so the object must not be moved.
  TcRotary r{&a, &b, 0, 2700, 13500};
};

TEST(TcRotary, EventsMatchTheSpeedsTurningPoints)
{
  Ellipse e;
  uint32_t t0 = 86400u * 7000;
  // Dense search of the speed's turning points.
  std::vector<std::pair<int, double>> dense;
  TcRotaryValue v0, v1;
  compute_primary_rotary(&e.r, t0, &v0);
  double prev_d = 0;
  for (uint32_t t = t0 + 60; t < t0 + 3 * 86400; t += 60) {
    compute_primary_rotary(&e.r, t, &v1);
    double d = (double)v1.speed - v0.speed;
    // Speeds are whole numbers and can repeat near a turning point. Steps without change are
    // skipped and prev_d keeps the last real slope, so a flat top still counts once.
    if (d != 0 && prev_d != 0 && (d > 0) != (prev_d > 0))
      dense.push_back({prev_d > 0 ? TC_SPEED_MAXIMUM : TC_SPEED_MINIMUM, t - 60.0});
    if (d != 0) prev_d = d;
    v0 = v1;
  }
  ASSERT_GE(dense.size(), 10u);
  // Starts 20 minutes early so that the first event found is dense[0].
  uint32_t t = (uint32_t)dense[0].second - 1200;
  for (size_t i = 0; i + 1 < dense.size(); ++i) {
    TcRotaryEvent ev;
    next_primary_rotary(&ev, &e.r, t, ratios);
    bool maximum = ev.kind == TC_MAX_FLOOD || ev.kind == TC_MAX_EBB;
    ASSERT_EQ(maximum, dense[i].first == TC_SPEED_MAXIMUM) << i;
    EXPECT_NEAR((double)ev.time, dense[i].second, 240.0) << i;
    TcRotaryValue v;
    compute_primary_rotary(&e.r, ev.time, &v);
    EXPECT_EQ(ev.speed, v.speed);
    EXPECT_EQ(ev.direction, v.direction);
    if (maximum) {
      // North-east is flood, south-west ebb.
      bool north_east = v.direction < 5400 || v.direction > 18900;
      EXPECT_EQ(ev.kind, north_east ? TC_MAX_FLOOD : TC_MAX_EBB) << v.direction;
    } else {
      // A slack takes the kind of the maximum that follows it.
      TcRotaryEvent next;
      next_primary_rotary(&next, &e.r, ev.time + 600, ratios);
      EXPECT_EQ(ev.kind, next.kind == TC_MAX_FLOOD ? TC_SLACK_BEFORE_FLOOD : TC_SLACK_BEFORE_EBB);
    }
    TcRotaryEvent back;
    search_previous_rotary_extreme(&back, &e.r, ev.time + 600, ratios);
    EXPECT_EQ(back.kind, ev.kind);
    EXPECT_NEAR((double)back.time, (double)ev.time, 60.0);
    t = ev.time + 600;
  }
  // A slack belongs to the stream that is ending: the one before ebb still counts as flood. No
  // event at all is passed through unchanged.
  EXPECT_EQ(identify_rotary(TC_MAX_FLOOD), TC_FLOOD);
  EXPECT_EQ(identify_rotary(TC_SLACK_BEFORE_EBB), TC_FLOOD);
  EXPECT_EQ(identify_rotary(TC_MAX_EBB), TC_EBB);
  EXPECT_EQ(identify_rotary(TC_SLACK_BEFORE_FLOOD), TC_EBB);
  EXPECT_EQ(identify_rotary(TC_NO_CURRENT_EVENT), TC_NO_CURRENT_EVENT);

  TcCurrent zero{{0, 0, nullptr, 0}, 0, 0, 0};
  TcRotary still{&zero, &zero, 0, 0, 10800};
  TcRotaryEvent none;
  // Two components without terms give a speed that never changes, so the search has to end with no
  // event.
  next_primary_rotary(&none, &still, t0, ratios);
  EXPECT_EQ(none.kind, TC_NO_CURRENT_EVENT);
}

TEST(TcSecondaryRotary, ShiftedEventsTakeTheSubordinatesDirections)
{
  Ellipse e;
  TcSecondary s = Subordinate(1800, 1800, 1800, 1800, TC_ONE, TC_ONE);
  s.primary = &e.a.h;
  s.current = &e.a;
  s.rotary = &e.r;
  s.flood_direction = 600;
  s.ebb_direction = 11400;
  uint32_t t0 = 86400u * 7100;
  TcRotaryEvent ev[12];
  next_secondary_rotaries(&s, t0, ev, 12, ratios);
  uint32_t u = t0 - 1800;
  for (int i = 0; i < 12; ++i) {
    TcRotaryEvent x;
    next_primary_rotary(&x, &e.r, u, ratios);
    ASSERT_EQ(ev[i].kind, x.kind) << i;
    EXPECT_NEAR((double)ev[i].time, x.time + 1800.0, 60.0) << i;
    EXPECT_NEAR(ev[i].speed, x.speed, 1.0) << i;
    // A maximum takes the subordinate's own direction, 600 or 11400, whatever the reference shows
    // at that moment.
    if (x.kind == TC_MAX_FLOOD) {
      EXPECT_EQ(ev[i].direction, 600u) << i;
    }
    if (x.kind == TC_MAX_EBB) {
      EXPECT_EQ(ev[i].direction, 11400u) << i;
    }
    u = x.time + 600;
  }
  std::vector<TcRotaryValue> values(100);
  std::vector<int32_t> kinds(100);
  compute_secondary_rotary_array(&s, t0, 900, 100, values.data(), kinds.data(), ratios);
  for (int i = 0; i < 100; ++i) {
    TcRotaryValue v;
    compute_primary_rotary(&e.r, t0 + 900 * i - 1800, &v);
    EXPECT_NEAR(values[i].speed, v.speed, 2.0) << i;
    EXPECT_TRUE(kinds[i] == TC_FLOOD || kinds[i] == TC_EBB) << i;
  }
}

TEST(TcSecondaryRotary, AnEntryOfNoKindHasDirection10800)
{
  TcSecondary s = Subordinate(0, 0, 0, 0, TC_ONE, TC_ONE);
  s.flood_direction = 100;
  s.ebb_direction = 10900;
  TcRing ring{};
  ring.secondary = &s;
  ring.current = 6;
  ring.previous = 5;
  ring.min = 100;
  ring.max = 2000;
  // The ring is filled by hand, with the reference value lying between entries 5 and 6. The last
  // two numbers of an entry are its speed and its direction.
  ring.e[5] = {1000, 1000, TC_MAX_EBB, 1500, 10000};
  ring.e[6] = {5000, 5000, TC_NO_CURRENT_EVENT, 0, 0};
  TcRotaryValue ref{300, 800}, out;
  tc_secondary_rotary_value(&ring, &ref, &out);
  EXPECT_EQ(out.direction, 10800u);
  EXPECT_EQ(out.speed, 800u);
  // Between an ebb and a flood maximum the direction moves from the
  // subordinate's ebb direction to its flood direction.
  ring.e[6] = {5000, 5000, TC_MAX_FLOOD, 1500, 20000};
  // A reference direction equal to an entry's own maps to the matching subordinate direction:
  // 10000 gives 10900 and 20000 gives 100.
  ref.direction = 10000;
  tc_secondary_rotary_value(&ring, &ref, &out);
  EXPECT_EQ(out.direction, 10900u);
  ref.direction = 20000;
  tc_secondary_rotary_value(&ring, &ref, &out);
  EXPECT_EQ(out.direction, 100u);
}

}  // namespace
