// Admiralty-type predictions: the height engine, standard and secondary
// ports, and tidal streams, on invented but plausible stations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "kernel/utilities/ut_calendar.h"
#include "tides/tides.h"

namespace {

// A standard port: mean level 2.6 m, M2 1.5 m, S2 0.5 m, K1 and O1 small,
// a quarter-diurnal shallow-water term; levels MHWS 4.6, MHWN 3.6, MLWN
// 1.6, MLWS 0.6 m.
TcBATideRecord StandardPort(double f4 = 0.02)
{
  TcBATideRecord r;
  tc_BAInitTideRecord(&r, 0);
  r.format = 0x80;
  const double levels[4] = {4.6, 3.6, 1.6, 0.6};
  for (int i = 0; i < 4; ++i) r.levels[i] = levels[i];
  const double groups[TC_BA_GROUPS] = {2.6, 120, 1.5, 160, 0.5, 20, 0.1, 350, 0.08, 40, f4, 0, 0, 0.05};
  for (int g = 0; g < TC_BA_GROUPS; ++g) r.values[g][0] = groups[g];
  return r;
}

// Its secondary port, interpolated time differences: high and low water
// S1 = 0 h, S2 = 6 h with D1 = +20 min, D2 = +40 min.
TcBATideRecord SecondaryPort()
{
  TcBATideRecord r = StandardPort();
  r.secondary = 1;
  r.secondary_format = 0x88;
  const double times[4] = {0, 21600, 0, 21600}, diffs[4] = {1200, 2400, 1200, 2400};
  const double heights[4] = {0.3, 0.1, 0.0, -0.1};
  for (int i = 0; i < 4; ++i) {
    r.standard_times[i] = times[i];
    r.time_differences[i] = diffs[i];
    r.height_differences[i] = heights[i];
  }
  for (int m = 0; m < 12; ++m) r.correction[m] = 0.01 * (m + 1);
  return r;
}

TcBATideParams Params(const TcBATideRecord &r, int32_t date)
{
  TcBATideParams p;
  EXPECT_EQ(tc_GetTideParamByDate(&r, date, 0, &p), TC_OK);
  return p;
}

uint32_t Core(int32_t date, int32_t time)
{
  int32_t s;
  EXPECT_EQ(ut_date2time(0, date, time, &s), UT_TIME_OK);
  return (uint32_t)(s - TC_EPOCH_2000);
}

TEST(TcBACore, WidenedConstituentsAndRounding)
{
  TcBATideParams p{};
  p.constituents[0] = {0x1000, 1000};
  TcTerm t[BA_M2_ELEMENTS];
  build_single_table(&p, t, ba_m2_elements, BA_M2_ELEMENTS);
  const int amplitudes[BA_M2_ELEMENTS] = {1000, 25, 31, 191, 36, 7, 28};
  for (int i = 0; i < BA_M2_ELEMENTS; ++i) EXPECT_EQ(t[i].amplitude, amplitudes[i]) << i;
  EXPECT_EQ(t[3].constituent, 12);
  EXPECT_EQ(t[3].phase, 0x1000 + 62805);
  const int64_t h[] = {32768, -32768, 32767, -32767, 65536 * 3 + 32768, -(65536 * 3 + 32768)};
  const int32_t mm[] = {1, -1, 0, 0, 4, -4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ba_round_mm(h[i]), mm[i]) << h[i];
}

TEST(TcBACore, ConstantHeightHasNoExtreme)
{
  TcBATideParams p{};
  p.mean = 480;
  p.thirteenth = 20;
  uint32_t t0 = Core(150619, 0);
  EXPECT_EQ(ba_compute_primary_tide(&p, t0), 500);
  BaEvent ev;
  ba_next_primary_tide(&ev, &p, t0);
  EXPECT_EQ(ev.kind, 6);
  EXPECT_EQ(ev.time, t0 + 144000);
}

TEST(TcBACore, ArraysAndEventsThroughTheBridge)
{
  TcBATideRecord r = StandardPort();
  TcBATideParams p = Params(r, 150619);
  int32_t start;
  ASSERT_EQ(ut_date2time(0, 150619, 0, &start), UT_TIME_OK);
  std::vector<TideValue> v(300);
  int32_t scratch[TC_CHUNK];
  ASSERT_EQ(TC_ba_compute_primary_tide_array(&p, start, 600, 300, v.data(), scratch), QMX_SUCCESS);
  for (int i : {0, 255, 256, 299}) {
    EXPECT_EQ(v[i].time, start + i * 600);
    EXPECT_NEAR(v[i].height, ba_compute_primary_tide(&p, Core(150619, 0) + i * 600) * 0.001, 1e-9);
  }
  // Events alternate, lie about six hours apart and are extremes of the curve.
  TideValue ev[8];
  ASSERT_EQ(TC_ba_next_primary_tides(&p, start, ev, 8), QMX_SUCCESS);
  for (int i = 0; i < 8; ++i) {
    ASSERT_LE(ev[i].kind, 1);
    if (i > 0) {
      EXPECT_NE(ev[i].kind, ev[i - 1].kind);
      EXPECT_NEAR(ev[i].time - ev[i - 1].time, 22357, 3600);
    }
    TideValue side[2];
    TC_ba_compute_primary_tide_array(&p, ev[i].time - 900, 1800, 2, side, scratch);
    for (const TideValue &s : side)
      if (ev[i].kind == 0)
        EXPECT_LE(s.height, ev[i].height + 0.001);
      else
        EXPECT_GE(s.height, ev[i].height - 0.001);
  }
  // The quarter-diurnal term changes the curve, and it is gone at amplitude 0.
  TcBATideRecord flat = StandardPort(0.0);
  TcBATideParams q = Params(flat, 150619);
  int differ = 0;
  for (int i = 0; i < 48; ++i)
    differ += ba_compute_primary_tide(&p, Core(150619, 0) + i * 1800) !=
              ba_compute_primary_tide(&q, Core(150619, 0) + i * 1800);
  EXPECT_GT(differ, 24);
}

TEST(TcBASecondary, TimeDifferences)
{
  TcBATideRecord r = SecondaryPort();
  struct Case {
    int32_t in, out;
  } cases[] = {{30000, 33000}, {90000, 93000}, {-30000, -23000}, {150000, 153000}};
  for (const Case &c : cases) {
    TideValue ev{0, c.in, 4.0};
    ASSERT_EQ(tc_GetBASecWaterTime(&r, &ev, 1), TC_OK);
    EXPECT_EQ(ev.time, c.out) << c.in;
  }
  // Simple form: a high water at 23:50 with +20 minutes is past the day.
  r.secondary_format = 0x80;
  TideValue day[5] = {{0, 235000, 4.2}, {1, 60000, 0.9}, {6, 0, 0}, {6, 0, 0}, {6, 0, 0}};
  ASSERT_EQ(tc_BASecondaryDailyTides(&r, 150619, day), TC_OK);
  EXPECT_EQ(day[0].kind, 6);
  EXPECT_EQ(day[1].kind, 1);
  EXPECT_EQ(day[1].time, 62000);
  // A missing difference, an event of kind 6 and a zero range.
  TideValue none{6, 30000, 1.0}, high{0, 30000, 4.0};
  EXPECT_EQ(tc_GetBABigSec(&r, 150619, &none), TC_NO_DATA);
  TcBATideRecord flat = SecondaryPort();
  flat.levels[1] = flat.levels[0];
  EXPECT_EQ(tc_GetBABigSec(&flat, 150619, &high), TC_BAD_EVENT);
  r.secondary_format = 0x88;
  r.standard_times[1] = tc_MissingValue();
  high = {0, 30000, 4.0};
  ASSERT_EQ(tc_GetBABigSec(&r, 150619, &high), TC_OK);
  EXPECT_EQ(high.kind, 6);
}

TEST(TcBASecondary, TwoDifferencesCompleteTheStation)
{
  TcBATideRecord r = SecondaryPort();
  r.height_differences[1] = r.height_differences[2] = tc_MissingValue();
  TideValue ev{1, 60000, 0.6};
  ASSERT_EQ(tc_SetBASecHeight(&r, &ev), TC_OK);
  EXPECT_EQ(ev.kind, 1);
  EXPECT_EQ(r.height_differences[1], -0.1);
  EXPECT_EQ(r.height_differences[2], 0.3);
  EXPECT_EQ(r.levels[1], 0.6);
  EXPECT_EQ(r.levels[2], 4.6);
  // High water at MHWS and low water at MLWS take dHWS and dLWS.
  TideValue hw{0, 30000, 4.6}, lw{1, 90000, 0.6};
  ASSERT_EQ(tc_GetBABigSec(&r, 150619, &hw), TC_OK);
  ASSERT_EQ(tc_GetBABigSec(&r, 150619, &lw), TC_OK);
  EXPECT_NEAR(hw.height, 4.6 + 0.3 - 0.05 + 0.06, 1e-9);
  EXPECT_NEAR(lw.height, 0.6 - 0.1 - 0.05 + 0.06, 1e-9);
  // Without low-water differences a low water is dropped.
  TcBATideRecord h = SecondaryPort();
  h.height_differences[2] = h.height_differences[3] = tc_MissingValue();
  TideValue low{1, 60000, 0.6}, high{0, 30000, 4.0};
  tc_SetBASecHeight(&h, &low);
  tc_SetBASecHeight(&h, &high);
  EXPECT_EQ(low.kind, 6);
  EXPECT_EQ(high.kind, 0);
}

// The secondary event a standard event becomes, in doubles: the time
// difference interpolated between the tabulated times, the height
// difference between the spring and neap levels, and both seasonal
// corrections. Times in seconds from the requested midnight.
TideValue Model(const TcBATideRecord &r, int32_t date, int kind, double t, double h)
{
  int i = kind == 0 ? 0 : 2;
  double s1 = r.standard_times[i], s2 = r.standard_times[i + 1];
  double d1 = r.time_differences[i], d2 = r.time_differences[i + 1];
  double day = std::floor(t / 86400) * 86400, v = t - day;
  double knots[] = {s2 - 43200, s1, s2, s1 + 43200, s2 + 43200, s1 + 86400};
  double diffs[] = {d2, d1, d2, d1, d2, d1};
  int k = 0;
  while (k < 4 && v > knots[k + 1]) ++k;
  double d = diffs[k] + (diffs[k + 1] - diffs[k]) * (v - knots[k]) / (knots[k + 1] - knots[k]);
  const double *l = r.levels, *dh = r.height_differences;
  if (kind == 0)
    h += dh[1] + (dh[0] - dh[1]) * (h - l[1]) / (l[0] - l[1]);
  else
    h += dh[3] + (dh[2] - dh[3]) * (h - l[3]) / (l[2] - l[3]);
  int32_t midnight, ed, et;
  ut_date2time(0, date, 0, &midnight);
  int32_t when = (int32_t)std::floor(v + d + day);
  ut_time2date(midnight + when, &ed, &et, 0);
  h += -r.values[TC_BA_THIRTEENTH][0] + r.correction[(ed % 10000) / 100 - 1];
  return {(uint8_t)kind, when, h};
}

TEST(TcBASecondary, AMonthOfDailyWaters)
{
  const int kSlack = 180;
  TcBATideRecord standard = StandardPort(), secondary = SecondaryPort();
  int32_t scratch[TC_CHUNK];
  int32_t first;
  ut_date2time(0, 310519, 0, &first);
  for (int day = 1; day <= 30; ++day) {
    int32_t date, t, midnight = first + day * 86400;
    ut_time2date(midnight, &date, &t, 0);
    TideValue s[5], sec[5];
    ASSERT_EQ(tc_BADailyTides(&standard, 0, date, s), TC_OK);
    ASSERT_EQ(tc_BADailyTides(&secondary, 0, date, sec), TC_OK);
    // Standard port: three or four waters, alternating, each an extreme.
    int n = 0;
    TcBATideParams p = Params(standard, date);
    for (int i = 0; i < 5; ++i) {
      if (s[i].kind == 6) continue;
      ++n;
      if (i > 0 && s[i - 1].kind != 6) {
        EXPECT_NE(s[i].kind, s[i - 1].kind);
      }
      TideValue side[2];
      TC_ba_compute_primary_tide_array(&p, midnight + tc_OffsetSeconds(s[i].time) - 1200, 2400, 2, side, scratch);
      for (const TideValue &x : side)
        if (s[i].kind == 0)
          EXPECT_LE(x.height, s[i].height + 0.002) << date;
        else
          EXPECT_GE(x.height, s[i].height - 0.002) << date;
    }
    EXPECT_GE(n, 3) << date;
    // Secondary port: each event is the model's conversion of a standard
    // event of the day or a neighbouring day. The standard search's vertex
    // fit depends a little on where it starts, so the standard time may
    // differ by a few minutes near a flat extreme
    // (and its height by a millimetre or two).
    std::vector<TideValue> model;
    for (int k = -1; k <= 1; ++k) {
      int32_t d2, t2;
      ut_time2date(midnight + k * 86400, &d2, &t2, 0);
      TideValue o[5];
      ASSERT_EQ(tc_BADailyTides(&standard, 1, d2, o), TC_OK);
      for (const TideValue &e : o)
        if (e.kind != 6)
          model.push_back(Model(secondary, date, e.kind, tc_OffsetSeconds(e.time) + k * 86400, e.height));
    }
    int m = 0;
    for (const TideValue &e : sec) {
      if (e.kind == 6) continue;
      ++m;
      bool found = false;
      for (const TideValue &x : model)
        found |= x.kind == e.kind && std::abs(x.time - tc_OffsetSeconds(e.time)) <= kSlack &&
                 std::fabs(x.height - e.height) < 0.003;
      EXPECT_TRUE(found) << date << " " << e.time;
    }
    EXPECT_GE(m, 3) << date;
  }
}

TEST(TcBASecondary, HeightsBetweenTheExtremes)
{
  TcBATideRecord r = SecondaryPort();
  TideValue day[5];
  ASSERT_EQ(tc_BADailyTides(&r, 0, 150619, day), TC_OK);
  // At a secondary extreme the height is that extreme's.
  for (const TideValue &e : day) {
    if (e.kind == 6 || e.time < 30000 || e.time > 200000) continue;
    TideValue v;
    ASSERT_EQ(tc_BASecondaryTide(&r, 150619, e.time, &v), TC_OK);
    EXPECT_NEAR(v.height, e.height, 0.01) << e.time;
  }
  // A day at 15-minute steps: 96 samples between the extremes.
  std::vector<TideValue> s(96);
  ASSERT_EQ(tc_BATides(&r, 0, 150619, 0, 24, 5, s.data()), TC_OK);
  double lo = 1e9, hi = -1e9;
  for (const TideValue &e : day)
    if (e.kind != 6) lo = std::min(lo, e.height), hi = std::max(hi, e.height);
  for (int i = 0; i < 96; ++i) {
    EXPECT_EQ(s[i].time, tc_SecondsOffset(i * 900));
    EXPECT_GE(s[i].height, lo - 0.2);
    EXPECT_LE(s[i].height, hi + 0.2);
  }
  // Where a search could pass the end of 32-bit seconds the answer is a status.
  EXPECT_EQ(tc_BATide(&r, 1, 180138, 0, &s[0]), TC_DATE_TOO_LATE);
  EXPECT_EQ(tc_BADailyTides(&r, 0, 180138, day), TC_DATE_TOO_LATE);
  EXPECT_EQ(tc_BATide(&r, 1, 150151, 0, &s[0]), TC_BAD_DATE);
}

// ---- Tidal streams ---------------------------------------------------------------------------

// Rates rise to a flood at -3, slacken at 0, run to an ebb at +3.
TcBAStreamRecord Stream()
{
  TcBAStreamRecord st{};
  const double rates[13] = {0.1, 1, 2, 3, 2, 1, 0.1, 1, 2, 3, 2, 1, 0.2};
  for (int i = 0; i < 13; ++i) st.entries[i] = {(double)(i - 6), i < 6 ? 45.0 : 225.0, rates[i], 0.0, rates[i] / 2};
  return st;
}

TEST(TcBAStream, EventHoursChecksAndTypes)
{
  TcBAStreamRecord st = Stream();
  TcBAEventHours h;
  ASSERT_EQ(tc_FindBACurrentOffsets(&st, 0, 0.5, &h), TC_OK);
  EXPECT_EQ(h.p, -6);
  EXPECT_EQ(h.q, -3);
  EXPECT_EQ(h.r, 0);
  EXPECT_EQ(h.s, 3);
  EXPECT_EQ(tc_CheckBACurrent(&st), TC_OK);
  TcBAStreamRecord equal = st;
  for (auto &e : equal.entries) e.spring = 1.5;
  EXPECT_EQ(tc_CheckBACurrent(&equal), TC_EQUAL_RATES);
  TcBAStreamRecord negative = st;
  negative.entries[4].direction = -1;
  EXPECT_EQ(tc_CheckBACurrent(&negative), TC_NO_DATA);

  // Two maximum floods in a row (+6 of one tide, -6 of the next): the
  // stronger stays.
  TcBAEventHours e{-4, 6, 0, 3};
  for (bool stronger_first : {true, false}) {
    CurrentValue a{(uint8_t)6, 0, 0, stronger_first ? 2.0 : 1.0};
    CurrentValue b{(uint8_t)(int8_t)-6, 0, 0, stronger_first ? 1.0 : 2.0};
    tc_BACurrentType(&a, nullptr, &e);
    tc_BACurrentType(&b, &a, &e);
    EXPECT_EQ(stronger_first ? a.kind : b.kind, 0);
    EXPECT_EQ(stronger_first ? b.kind : a.kind, 6);
  }
  struct {
    double a, b, frac, out;
  } dirs[] = {{350, 10, 0.5, 0}, {10, 350, 0.5, 0}, {0, 90, 0.5, 45}, {300, 20, 0.25, 320}, {90, 90, 0.3, 90}};
  for (auto d : dirs) EXPECT_NEAR(tc_BAInterpolateDirection(d.a, d.b, d.frac), d.out, 1e-9);
}

TEST(TcBAStream, SpringNeapRatio)
{
  TcBAStreamRecord st = Stream();
  int64_t t = 1559347200, at;
  int kind;
  // A new moon (then a first quarter) whose next quarter is 7 to 8 days on.
  for (int phase : {0, 1}) {
    int64_t after;
    int k;
    do {
      ASSERT_EQ(TC_next_moon_phase(t, &at, &kind), QMX_SUCCESS);
      ASSERT_EQ(TC_next_moon_phase(at + 60, &after, &k), QMX_SUCCESS);
      t = at + 60;
    } while (kind != phase || after - at <= 7 * 86400 || after - at > 8 * 86400);
    int32_t date, time;
    ut_time2date((int32_t)(at + 86400), &date, &time, 0);
    int next;
    double ratio;
    ASSERT_EQ(tc_DaySpringNeapRatio(&st, date, time, &next, &ratio), TC_OK);
    EXPECT_EQ(next, phase + 1);
    EXPECT_DOUBLE_EQ(ratio, 7.0 / 8);
    CurrentValue v;
    tc_BADayCurrent(&st, -3, next, ratio, &v);
    EXPECT_DOUBLE_EQ(v.speed, phase == 0 ? 0.875 * 3 + 0.125 * 1.5 : 0.125 * 3 + 0.875 * 1.5);
    EXPECT_EQ((int8_t)v.kind, -3);
  }
}

TEST(TcBAStream, ValuesSeriesAndDailyEvents)
{
  TcBATideRecord port = StandardPort();
  TcBAStreamRecord st = Stream();
  // At a whole hour after high water the row's own rate and direction.
  int n;
  int32_t hw[3];
  ASSERT_EQ(tc_GetHWTides(&port, 150619, &n, hw), TC_OK);
  int32_t date, time;
  ut_time2date(hw[0] + 2 * 3600, &date, &time, 0);
  CurrentValue v;
  ASSERT_EQ(tc_BACurrent(&port, &st, date, time, &v), TC_OK);
  int kind;
  double ratio;
  tc_DaySpringNeapRatio(&st, date, time, &kind, &ratio);
  CurrentValue row;
  tc_BADayCurrent(&st, 2, kind, ratio, &row);
  EXPECT_EQ(v.kind, 6);
  EXPECT_EQ(v.time, time);
  EXPECT_NEAR(v.speed, row.speed, 1e-9);
  EXPECT_EQ(v.direction, 225.0);

  // A month of daily events: never two of one kind in a row.
  for (int32_t d : {10619, 50619, 90619, 130619, 170619, 210619, 250619, 290619}) {
    CurrentValue day[11];
    ASSERT_EQ(tc_BADailyCurrents(&port, &st, d, day), TC_OK) << d;
    int events = 0;
    for (int i = 0; i < 11; ++i) {
      if (day[i].kind == 8) continue;
      ++events;
      EXPECT_LE(day[i].kind, 3);
      if (i > 0) {
        EXPECT_NE(day[i].kind, day[i - 1].kind) << d;
        EXPECT_GT(day[i].time, day[i - 1].time) << d;
      }
    }
    EXPECT_GE(events, 6) << d;
  }

  // A day at 15-minute steps: flood or ebb everywhere, rates in the table's range.
  std::vector<CurrentValue> s(96);
  ASSERT_EQ(tc_BACurrents(&port, &st, 150619, 0, 24, 5, s.data()), TC_OK);
  for (int i = 0; i < 96; ++i) {
    EXPECT_TRUE(s[i].kind == 4 || s[i].kind == 5) << i;
    EXPECT_GE(s[i].speed, 0.0);
    EXPECT_LE(s[i].speed, 3.0);
  }
}

TEST(TcBAStream, BadTables)
{
  TcBATideRecord port = StandardPort();
  TcBAStreamRecord equal = Stream(), negative = Stream();
  for (auto &e : equal.entries) e.spring = 1.5;
  negative.entries[2].direction = -5;
  CurrentValue v, day[11];
  std::vector<CurrentValue> s(24);
  EXPECT_EQ(tc_BACurrent(&port, &equal, 150619, 120000, &v), TC_EQUAL_RATES);
  EXPECT_EQ(v.kind, 6);
  EXPECT_GT(v.speed, 0.0);
  EXPECT_EQ(tc_BACurrents(&port, &equal, 150619, 0, 6, 5, s.data()), TC_EQUAL_RATES);
  for (const CurrentValue &x : s) EXPECT_EQ(x.kind, 6);
  EXPECT_EQ(tc_BADailyCurrents(&port, &equal, 150619, day), TC_EQUAL_RATES);
  for (const CurrentValue &x : day) EXPECT_EQ(x.kind, 8);
  EXPECT_EQ(tc_BACurrent(&port, &negative, 150619, 120000, &v), TC_NO_DATA);
  EXPECT_EQ(tc_BACurrents(&port, &negative, 150619, 0, 6, 5, s.data()), TC_NO_DATA);
  EXPECT_EQ(tc_BADailyCurrents(&port, &negative, 150619, day), TC_NO_DATA);
}

// The days since and until the moon's quarters around each test date
// agree with an independent ephemeris (skipped without python3-ephem).
TEST(TcBAStream, QuartersAgreeWithAnEphemeris)
{
  const int32_t dates[] = {10619, 150619, 20120, 170721, 311222, 290224, 100825};
  std::string script =
      "import ephem,calendar\n"
      "for d in [";
  for (int32_t d : dates) {
    int32_t s;
    ut_date2time(0, d, 120000, &s);
    script += std::to_string(s) + ",";
  }
  script +=
      "]:\n"
      " t=ephem.Date(ephem.Date('1970/1/1')+d/86400.0)\n"
      " f=[ephem.previous_new_moon,ephem.previous_first_quarter_moon,ephem.previous_full_moon,"
      "ephem.previous_last_quarter_moon]\n"
      " g=[ephem.next_new_moon,ephem.next_first_quarter_moon,ephem.next_full_moon,"
      "ephem.next_last_quarter_moon]\n"
      " p=max(x(t) for x in f); n=min((x(t),k) for k,x in enumerate(g))\n"
      " u=lambda x: round((x-ephem.Date('1970/1/1'))*86400)\n"
      " print(u(p),u(n[0]),n[1])\n";
  std::string path = "/tmp/tc_ba_ephem_" + std::to_string(getpid()) + ".py";
  FILE *f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(script.c_str(), f);
  std::fclose(f);
  // Debian's interpreter, where the packaged ephemeris lives.
  FILE *out = popen(("/usr/bin/python3 " + path + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::vector<long long> values;
  long long x;
  while (std::fscanf(out, "%lld", &x) == 1) values.push_back(x);
  pclose(out);
  std::remove(path.c_str());
  if (values.size() != 3 * std::size(dates)) GTEST_SKIP() << "python3-ephem is not available";
  TcBAStreamRecord st = Stream();
  for (size_t i = 0; i < std::size(dates); ++i) {
    int32_t now, pd, pt, nd, nt, es, eu;
    ut_date2time(0, dates[i], 120000, &now);
    ut_time2date((int32_t)values[3 * i], &pd, &pt, 0);
    ut_time2date((int32_t)values[3 * i + 1], &nd, &nt, 0);
    ASSERT_EQ(ddays(0, dates[i], 120000, pd, pt, &es), TC_OK);
    ASSERT_EQ(ddays(0, nd, nt, dates[i], 120000, &eu), TC_OK);
    int kind;
    double ratio;
    ASSERT_EQ(tc_DaySpringNeapRatio(&st, dates[i], 120000, &kind, &ratio), TC_OK);
    EXPECT_EQ(kind, (int)values[3 * i + 2]) << dates[i];
    EXPECT_DOUBLE_EQ(ratio, (double)eu / (es + eu)) << dates[i];
  }
}

}  // namespace
