// Station records read from bytes built here, and the harmonic front ends
// in local dates and times against a plain double-precision sum.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "kernel/utilities/ut_calendar.h"
#include "tides/tides.h"

namespace {

// Builds station records byte by byte, loads them with tc_NOAATideRecordLoad and compares the
// single values, series and daily high and low waters with Harbour, which sums the same
// constituents in double precision at UTC instants. Each station record first gets the user's
// offset from tc_InitGlobalsStruct, then its data from the load, and only then is asked for
// predictions. Dates are written as DDMMYY and times as HHMMSS, and utc_of turns them into the
// instants Harbour needs.
constexpr double kPi = 3.14159265358979323846;

struct Bytes {
  std::vector<uint8_t> b;
  explicit Bytes(size_t n) : b(n, 0) {}
  void u16(size_t at, uint16_t v)
  {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
  }
  void f32(size_t at, float v) { std::memcpy(&b[at], &v, 4); }
  // Four 0xFF bytes read back as a NaN, which is how a record marks a value it does not have.
  void missing(size_t at) { std::memset(&b[at], 0xFF, 4); }
};

struct Pair {
  int n;
  float amp, phase;
};

// A record is 36 fixed bytes followed by eight per constituent, amplitude then phase, placed by
// constituent number. In a record of 4, constituent 3 has its amplitude at byte 60 and its phase
// at 64. Each p.n must be below count; those not listed stay zero.
Bytes tide_record(int meridian_minutes, float mean, std::initializer_list<Pair> pairs, int count)
{
  Bytes r(36 + 8 * count);
  r.u16(2, (uint16_t)(int16_t)meridian_minutes);
  r.f32(32, mean);
  for (const Pair &p : pairs) {
    r.f32(36 + 8 * p.n, p.amp);
    r.f32(40 + 8 * p.n, p.phase);
  }
  return r;
}

TEST(TcStationRecords, ReadingAndRefusals)
{
  TcStationRecord st;
  tc_InitGlobalsStruct(&st, 0);
  // Flag 0x01 marks feet, stored as whole millimetres: 1.0 ft is 304.8 and is cut to 304, 3.0 ft
  // becomes 914. Constituents of zero amplitude are dropped, which leaves 0 and 3.
  Bytes feet = tide_record(0, 3.0f, {{0, 1.0f, 180.0f}, {2, 0.0f, 10.0f}, {3, 0.5f, -90.0f}}, 4);
  ASSERT_EQ(tc_NOAATideRecordLoad(&st, feet.b.data(), feet.b.size(), 0x01, nullptr, 0), TC_OK);
  ASSERT_EQ(st.tide.h.count, 2);
  EXPECT_EQ(st.terms[0].amplitude, 304);
  EXPECT_EQ(st.terms[0].phase, 0x8000);
  EXPECT_EQ(st.terms[1].constituent, 3);
  EXPECT_EQ(st.terms[1].phase, -0x4000);
  EXPECT_EQ(st.tide.h.mean, 914);
  // No constituents: the mean level is the prediction.
  Bytes flat = tide_record(0, 1.25f, {}, 0);
  tc_InitGlobalsStruct(&st, 0);
  ASSERT_EQ(tc_NOAATideRecordLoad(&st, flat.b.data(), 36, 0, nullptr, 0), TC_OK);
  EXPECT_EQ(compute_primary_tide(&st.tide.h, 123456), 1250);
  Bytes big = tide_record(0, 1.0f, {}, 151);
  EXPECT_EQ(tc_NOAATideRecordLoad(&st, big.b.data(), big.b.size(), 0, nullptr, 0), TC_TOO_MANY_CONSTITUENTS);
  EXPECT_EQ(tc_NOAATideRecordLoad(&st, big.b.data(), 30, 0, nullptr, 0), TC_BAD_FORMAT);
  // 150 slots are still accepted as a size, but a non-zero amplitude at 140 lies beyond the
  // constituent table, so the error differs from the one for 151 slots.
  Bytes beyond = tide_record(0, 1.0f, {{140, 0.2f, 0.0f}}, 150);
  EXPECT_EQ(tc_NOAATideRecordLoad(&st, beyond.b.data(), beyond.b.size(), 0, nullptr, 0), TC_BAD_FORMAT);
  Bytes sub(28);
  EXPECT_EQ(tc_NOAATideRecordLoad(&st, flat.b.data(), 36, 0x40, sub.b.data(), 28), TC_WRONG_REFERENCE);
  uint8_t ff[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_TRUE(IsNaF(tc_ReadFloat(ff)));
  EXPECT_EQ(tc_ToFixed(0.5), 0x8000);
  EXPECT_EQ(tc_ToFixed(-0.25), -0x4000);
}

// A reference station and the same computed plainly at UTC instants.
struct Harbour {
  Bytes rec;
  int meridian;  // seconds
  Harbour(int meridian_minutes)
      : rec(tide_record(meridian_minutes, 2.0f,
                        {{0, 1.2f, 100.0f}, {1, 0.4f, 130.0f}, {2, 0.3f, 200.0f}, {3, 0.2f, 180.0f}}, 4)),
        meridian(meridian_minutes * 60)
  {}
  double metres_at_utc(int64_t utc) const
  {
    // 946684800 is the Unix time of 1 January 2000, so core is station time in seconds from then.
    // The corrections need UTC, hence the meridian is taken off again on the call below.
    uint32_t core = (uint32_t)(utc + meridian - 946684800);
    int32_t v[TC_CORRECTIONS];
    compute_global_tide_data(v, core - (uint32_t)meridian);
    // Repeats the amplitudes and phases given to the constructor; the two lists have to change
    // together.
    const struct {
      int n;
      double a, g;
    } k[4] = {{0, 1.2, 100}, {1, 0.4, 130}, {2, 0.3, 200}, {3, 0.2, 180}};
    double h = 2.0;
    for (const auto &c : k) {
      const TcConstituent &row = constituent_table[c.n];
      double arg = row.v0 / 65536.0 + v[TC_ANGLE_BASE + row.angle_index] / 65536.0 - c.g / 360 +
                   tc_constituent_speed(c.n) * core / 1296000.0;
      h += v[row.factor_index] / 65536.0 * c.a * std::cos(2 * kPi * arg);
    }
    return h;
  }
};

int64_t utc_of(int32_t date, int32_t time, int32_t offset)
{
  int32_t s;
  // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function that
  // returns void.
  EXPECT_EQ(ut_date2time(offset, date, time, &s), UT_TIME_OK);
  return s;
}

TEST(TcNoaa, SingleValuesAcrossTimeZonesAndTheDateLine)
{
  TcScratch scratch;
  // Stations east and west of the date line, users in other zones.
  struct Case {
    int meridian_min;
    int32_t user_offset;
  } cases[] = {{-300, -5 * 3600}, {-300, 10 * 3600}, {720, 12 * 3600}, {-660, -11 * 3600}, {0, 13 * 3600}};
  // The second case has the user 15 hours ahead of the station, so the user's midnight is 09:00 on
  // the day before at the station and the date has to step back as well.
  for (const auto &c : cases) {
    Harbour hb(c.meridian_min);
    TcStationRecord st;
    tc_InitGlobalsStruct(&st, c.user_offset);
    ASSERT_EQ(tc_NOAATideRecordLoad(&st, hb.rec.b.data(), hb.rec.b.size(), 0, nullptr, 0), TC_OK);
    for (int32_t time : {0, 61500, 123000, 235959}) {
      TideValue v;
      ASSERT_EQ(tc_NOAATide(&st, 1, 150315, time, &v, &scratch), TC_OK);
      EXPECT_EQ(v.time, time);
      EXPECT_EQ(v.kind, v.height < 0 ? 3 : 2);
      EXPECT_NEAR(v.height, hb.metres_at_utc(utc_of(150315, time, c.user_offset)), 0.003)
          << c.meridian_min << " " << c.user_offset << " " << time;
    }
  }
}

TEST(TcNoaa, SeriesTimesAndCounts)
{
  Harbour hb(60);
  TcStationRecord st;
  tc_InitGlobalsStruct(&st, 3600);
  ASSERT_EQ(tc_NOAATideRecordLoad(&st, hb.rec.b.data(), hb.rec.b.size(), 0, nullptr, 0), TC_OK);
  TcScratch scratch;
  TideValue v[100];
  ASSERT_EQ(tc_NOAATides(&st, 1, 10620, 230000, 3, 20, v, &scratch), TC_OK);
  // Times count on past midnight, 24:00 and 25:00, and do not wrap to the next date.
  EXPECT_EQ(v[0].time, 230000);
  EXPECT_EQ(v[1].time, 240000);
  EXPECT_EQ(v[2].time, 250000);
  // The step is in units of three minutes: 5 means 15 minutes, hence 96 values in 24 hours, and 20
  // means one hour.
  EXPECT_EQ(tc_SeriesCount(24, 5), 96);
  EXPECT_EQ(tc_SeriesCount(0, 5), 0);
  EXPECT_EQ(tc_NOAATides(&st, 1, 10620, 0, 24, 0, v, &scratch), TC_STEP_ZERO);
  // 65536, whose low sixteen bits are zero, gets the same answer as a step of 0.
  EXPECT_EQ(tc_NOAATides(&st, 1, 10620, 0, 24, 65536, v, &scratch), TC_STEP_ZERO);
  ASSERT_EQ(tc_NOAATides(&st, 1, 10620, 0, 24, 5, v, &scratch), TC_OK);
  EXPECT_EQ(v[95].time, 234500);
  EXPECT_NEAR(v[95].height, hb.metres_at_utc(utc_of(10620, 234500, 3600)), 0.003);
  EXPECT_EQ(tc_NOAATide(&st, 1, 320299, 0, v, &scratch), TC_BAD_DATE);
}

TEST(TcNoaa, DailyHighAndLowWatersMatchDenseSearch)
{
  for (int32_t offset : {0, 9 * 3600, -8 * 3600}) {
    Harbour hb(-120);
    TcStationRecord st;
    tc_InitGlobalsStruct(&st, offset);
    ASSERT_EQ(tc_NOAATideRecordLoad(&st, hb.rec.b.data(), hb.rec.b.size(), 0, nullptr, 0), TC_OK);
    TcScratch scratch;
    TideValue day[5];
    int32_t date = 220718;
    ASSERT_EQ(tc_NOAADailyTides(&st, 1, date, day, &scratch), TC_OK);
    int64_t t0 = utc_of(date, 0, offset);
    std::vector<std::pair<int, int>> dense;  // kind, local minute of day
    double prev = hb.metres_at_utc(t0) - hb.metres_at_utc(t0 - 20);
    for (int64_t t = t0 + 20; t < t0 + 86400; t += 20) {
      double d = hb.metres_at_utc(t) - hb.metres_at_utc(t - 20);
      if ((d > 0) != (prev > 0)) dense.push_back({prev > 0 ? 0 : 1, (int)((t - 10 - t0) / 60)});
      prev = d;
    }
    std::vector<std::pair<int, int>> got;
    for (const TideValue &v : day)
      if (v.kind != 6) got.push_back({v.kind, v.time / 10000 * 60 + v.time / 100 % 100});
    // Unused slots have kind 6 and were left out above. Equal counts show that no extreme of the
    // day is lost and none of a neighbouring day is let in.
    ASSERT_EQ(got.size(), dense.size()) << offset;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, dense[i].first);
      EXPECT_NEAR(got[i].second, dense[i].second, 2) << offset << " " << i;
    }
  }
}

TEST(TcNoaa, SubordinateWithoutLowWaterRatio)
{
  Harbour hb(0);
  Bytes sub(28);
  sub.f32(4, 30.0f);  // high water 30 minutes later
  sub.f32(8, 1.1f);
  sub.f32(12, 0.2f);
  sub.f32(16, -20.0f);
  sub.missing(20);  // low-water ratio missing
  sub.f32(24, -0.1f);
  TcStationRecord st;
  tc_InitGlobalsStruct(&st, 0);
  ASSERT_EQ(tc_NOAATideRecordLoad(&st, hb.rec.b.data(), hb.rec.b.size(), 0, sub.b.data(), 28), TC_OK);
  TcScratch scratch;
  TideValue v[40];
  // Without a low-water ratio a height between the extremes cannot be formed, so single values and
  // series are refused while the daily high waters are still given.
  EXPECT_EQ(tc_NOAATide(&st, 0, 50521, 120000, v, &scratch), TC_NO_DATA);
  EXPECT_EQ(tc_NOAATides(&st, 0, 50521, 0, 24, 20, v, &scratch), TC_NO_DATA);
  TideValue day[5], ref[5];
  ASSERT_EQ(tc_NOAADailyTides(&st, 0, 50521, day, &scratch), TC_OK);
  TcStationRecord rs;
  tc_InitGlobalsStruct(&rs, 0);
  ASSERT_EQ(tc_NOAATideRecordLoad(&rs, hb.rec.b.data(), hb.rec.b.size(), 0, nullptr, 0), TC_OK);
  ASSERT_EQ(tc_NOAADailyTides(&rs, 1, 50521, ref, &scratch), TC_OK);
  int highs = 0;
  for (const TideValue &d : day) {
    EXPECT_NE(d.kind, 1);
    if (d.kind != 0) continue;
    ++highs;
    bool matched = false;
    for (const TideValue &r : ref) {
      if (r.kind != 0) continue;
      // 3000 is 00:30:00, the high-water difference of the subordinate record. A reference high of
      // 2.00 should then appear half an hour later as 2.00 * 1.1 + 0.2 = 2.40.
      int32_t moved = ut_addtimeofs(r.time, 3000);
      if (std::abs(ut_timeofstosecs(moved) - ut_timeofstosecs(d.time)) <= 60) {
        matched = true;
        EXPECT_NEAR(d.height, r.height * 1.1 + 0.2, 0.002);
      }
    }
    EXPECT_TRUE(matched);
  }
  // Without this the loop would also pass on a day that lists no high water.
  EXPECT_GE(highs, 1);
}

}  // namespace
