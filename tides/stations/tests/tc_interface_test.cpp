// The interface: settings, date limits, method choice, sun, moon and phases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tides/tides.h"

namespace {

// Runs the record-based interface on hand-made harmonic records and checks its answers and
// statuses. tide_bytes and current_bytes build the records, a TcServiceRecord points at the bytes
// together with the format and an optional reference station, and a TcContext carries the local
// offset and magnetic variation. The service record only borrows the bytes, so the vectors have to
// outlive it. The last tests need no record: they check sunrise, moonrise and moon phases against
// known local times.
std::vector<uint8_t> tide_bytes()
{
  std::vector<uint8_t> r(36 + 8 * 3, 0);
  float mean = 1.5f, amp = 1.0f, ph = 45.0f, amp2 = 0.3f, ph2 = 90.0f;
  // The mean is at 32, followed by amplitude and phase pairs 8 bytes apart. The second pair, at
  // 44, stays zero, so the constituents in use are not adjacent.
  std::memcpy(&r[32], &mean, 4);
  std::memcpy(&r[36], &amp, 4);
  std::memcpy(&r[40], &ph, 4);
  std::memcpy(&r[52], &amp2, 4);
  std::memcpy(&r[56], &ph2, 4);
  return r;
}

std::vector<uint8_t> current_bytes()
{
  std::vector<uint8_t> r(44 + 8 * 1, 0);
  float flood = 80.0f, ebb = 260.0f, amp = 2.0f, ph = 10.0f;
  // The flood direction is at 20 and the ebb direction at 36. The single amplitude and phase pair
  // starts at 44.
  std::memcpy(&r[20], &flood, 4);
  std::memcpy(&r[36], &ebb, 4);
  std::memcpy(&r[44], &amp, 4);
  std::memcpy(&r[48], &ph, 4);
  return r;
}

TEST(TcInterface, SettingsAndMagneticVariation)
{
  TcContext ctx{};
  // Offsets are packed as signed hhmmss, not seconds: -13000 is -(3600 + 1800) = -5400.
  tc_SetLocalTimeOffset(&ctx, -13000);  // -1:30:00
  EXPECT_EQ(ctx.local_offset, -5400);
  tc_SetMagneticVariation(&ctx, -5.0);
  // 2 - 5 = -3, brought back into the circle as 357.
  EXPECT_DOUBLE_EQ(tc_MagneticVariation(&ctx, 2.0), 357.0);
  // Zero and negative directions pass through unchanged. They mark a current too weak to have a
  // direction, or an event without one.
  EXPECT_DOUBLE_EQ(tc_MagneticVariation(&ctx, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(tc_MagneticVariation(&ctx, -1.0), -1.0);
  tc_SetMagneticVariation(&ctx, 0.0);
  EXPECT_DOUBLE_EQ(tc_MagneticVariation(&ctx, 200.0), 200.0);
}

TEST(TcInterface, DateLimitsStepsAndFormats)
{
  TcContext ctx{};
  auto rec = tide_bytes();
  TcServiceRecord sv{0x00, rec.data(), (uint32_t)rec.size(), 0, nullptr, 0};
  ut_DateTime when;
  TideValue v[100];
  ut_mkdatetime(&when, 310100, 120000);
  EXPECT_EQ(tc_GetTideByRecord(&ctx, &sv, when, v), TC_DATE_TOO_EARLY);
  ut_mkdatetime(&when, 10200, 0);
  EXPECT_EQ(tc_GetTideByRecord(&ctx, &sv, when, v), TC_OK);
  ut_mkdatetime(&when, 150137, 0);
  EXPECT_EQ(tc_GetTideByRecord(&ctx, &sv, when, v), TC_OK);
  ut_mkdatetime(&when, 180138, 0);  // 32-bit seconds end on 19 January 2038
  EXPECT_EQ(tc_GetTideByRecord(&ctx, &sv, when, v), TC_DATE_TOO_LATE);
  // The date is still too late here, yet the step is what gets reported: it is checked before the
  // date.
  EXPECT_EQ(tc_GetTidesByRecord(&ctx, &sv, when, 24, 0, v), TC_STEP_ZERO);
  ut_mkdatetime(&when, 10620, 0);
  ASSERT_EQ(tc_GetTidesByRecord(&ctx, &sv, when, 24, 5, v), TC_OK);
  // A step is 3 minutes, so step 5 is 15 minutes and 24 hours give 96 values. The last is at 95 *
  // 15 minutes, 23:45.
  EXPECT_EQ(v[95].time, 234500);
  TideValue day[5];
  EXPECT_EQ(tc_DailyTidesByRecord(&ctx, &sv, 10620, day), TC_OK);
  sv.format = 0x90;  // admiralty-type stations are refused here
  EXPECT_EQ(tc_GetTideByRecord(&ctx, &sv, when, v), TC_BAD_FORMAT);
  TcServiceRecord none{0, nullptr, 0, 0, nullptr, 0};
  EXPECT_EQ(tc_GetTideByRecord(&ctx, &none, when, v), TC_NO_DATA);
  CurrentValue cd[11];
  EXPECT_EQ(tc_DailyCurrentsByRecord(&ctx, &none, 10620, cd), TC_NO_CURRENT_ITEM);
  // Kind 8 marks a slot without a result. It is set even though the call fails.
  EXPECT_EQ(cd[0].kind, 8);
}

TEST(TcInterface, CurrentsCarryVariationAndPositiveSpeeds)
{
  TcContext ctx{};
  tc_SetMagneticVariation(&ctx, 10.0);
  auto rec = current_bytes();
  TcServiceRecord sv{0x00, rec.data(), (uint32_t)rec.size(), 0, nullptr, 0};
  ut_DateTime when;
  ut_mkdatetime(&when, 120521, 0);
  // At step 1 a day has 24 * 60 / 3 = 480 values, and the caller must provide room for them.
  std::vector<CurrentValue> v(480);
  ASSERT_EQ(tc_GetCurrentsByRecord(&ctx, &sv, when, 24, 1, v.data()), TC_OK);
  int floods = 0, ebbs = 0;
  for (int i = 0; i < 480; ++i) {
    EXPECT_GE(v[i].speed, 0.0);
    // Kinds 4 and 5 are running flood and ebb. Below 0.1 the direction is given as 0, so weak
    // values are left out of the direction check.
    if (v[i].kind == 4 && v[i].speed >= 0.1) {
      EXPECT_DOUBLE_EQ(v[i].direction, 90.0);
      ++floods;
    }
    if (v[i].kind == 5 && v[i].speed >= 0.1) {
      EXPECT_DOUBLE_EQ(v[i].direction, 270.0);
      ++ebbs;
    }
  }
  EXPECT_GT(floods, 100);
  EXPECT_GT(ebbs, 100);
  CurrentValue day[11];
  ASSERT_EQ(tc_DailyCurrentsByRecord(&ctx, &sv, 120521, day), TC_OK);
  int maxima = 0, slacks = 0;
  for (const CurrentValue &c : day) {
    // Kinds 0 and 1 are the flood and ebb maxima, 2 and 3 the slacks. Unused slots have another
    // kind and are not counted.
    if (c.kind == 0 || c.kind == 1) {
      ++maxima;
      EXPECT_NEAR(c.speed, 2.0, 0.1);
    }
    if (c.kind == 2 || c.kind == 3) ++slacks;
  }
  EXPECT_GE(maxima, 3);
  EXPECT_GE(slacks, 3);
  sv.format = 0x04;
  CurrentValue one;
  EXPECT_EQ(tc_GetCurrentByRecord(&ctx, &sv, when, &one), TC_BAD_FORMAT);
  EXPECT_EQ(one.kind, 8);
}

TEST(TcInterface, RotaryAndSubordinateCurrents)
{
  TcContext ctx{};
  tc_SetMagneticVariation(&ctx, 10.0);
  std::vector<uint8_t> rot(48 + 16, 0);
  // With one pair for each component, the second component starts at 52 with its mean, left at
  // zero here, then its amplitude at 56 and phase at 60.
  const std::pair<size_t, float> at[] = {{20, 80.0f}, {36, 260.0f}, {44, 2.0f}, {48, 10.0f}, {56, 1.0f}, {60, 100.0f}};
  for (auto [offset, v] : at) std::memcpy(&rot[offset], &v, 4);
  TcServiceRecord sv{0x08, rot.data(), (uint32_t)rot.size(), 0, nullptr, 0};
  ut_DateTime when;
  ut_mkdatetime(&when, 120521, 103000);
  CurrentValue one;
  ASSERT_EQ(tc_GetCurrentByRecord(&ctx, &sv, when, &one), TC_OK);
  EXPECT_TRUE(one.kind == 4 || one.kind == 5);
  EXPECT_EQ(one.time, 103000);
  TcStationRecord st;
  tc_InitGlobalsStruct(&st, 0);
  ASSERT_EQ(tc_NOAACurrentRecordLoad(&st, rot.data(), (uint32_t)rot.size(), 0x08, nullptr, 0), TC_OK);
  TcRotaryValue pair;
  int32_t local;
  ASSERT_EQ(tc_LocalSeconds(&st, 120521, 103000, &local), TC_OK);
  // Computes the same instant directly from the loaded station, to give a reference for the
  // interface's answer.
  compute_primary_rotary(&st.rotary.r, tc_core_time(local, st.rotary.shift), &pair);
  EXPECT_NEAR(one.speed, pair.speed * 0.001, 1e-9);
  // The core gives directions in minutes of arc. The interface divides by 60, adds the variation
  // of 10 and wraps at 360.
  EXPECT_NEAR(one.direction, std::fmod(pair.direction / 60.0 + 10.0, 360.0), 1e-9);
  std::vector<CurrentValue> v(96);
  ASSERT_EQ(tc_GetCurrentsByRecord(&ctx, &sv, when, 24, 5, v.data()), TC_OK);
  for (const CurrentValue &c : v) EXPECT_TRUE(c.kind == 4 || c.kind == 5);
  CurrentValue day[11];
  ASSERT_EQ(tc_DailyCurrentsByRecord(&ctx, &sv, 120521, day), TC_OK);
  int events = 0;
  for (const CurrentValue &c : day) events += c.kind <= 3;
  EXPECT_GE(events, 6);

  // A subordinate station of the reversing station: complete, it has its
  // own values; without its ebb ratio, only corrected daily events.
  auto ref = current_bytes();
  std::vector<uint8_t> sub(64, 0);
  // The ratios at 20 and 24 scale the flood and ebb of the reference. The directions at 44 and 60
  // are the station's own: 100 and 280 become 110 and 290 with the variation.
  const std::pair<size_t, float> diffs[] = {{4, 10.0f}, {8, 20.0f}, {12, 30.0f},  {16, 40.0f},
                                            {20, 1.5f}, {24, 0.5f}, {44, 100.0f}, {60, 280.0f}};
  for (auto [offset, x] : diffs) std::memcpy(&sub[offset], &x, 4);
  TcServiceRecord subordinate{0x00, sub.data(), 64, 0x00, ref.data(), (uint32_t)ref.size()};
  ASSERT_EQ(tc_GetCurrentByRecord(&ctx, &subordinate, when, &one), TC_OK);
  ASSERT_EQ(tc_GetCurrentsByRecord(&ctx, &subordinate, when, 24, 5, v.data()), TC_OK);
  ASSERT_EQ(tc_DailyCurrentsByRecord(&ctx, &subordinate, 120521, day), TC_OK);
  for (const CurrentValue &c : day) {
    if (c.kind == 0) {
      EXPECT_DOUBLE_EQ(c.direction, 110.0);
    }
    if (c.kind == 1) {
      EXPECT_DOUBLE_EQ(c.direction, 290.0);
    }
  }
  // Overwrites the ebb ratio with the missing-value pattern. The service record points at these
  // same bytes, so the next calls see the change.
  std::memset(&sub[24], 0xFF, 4);
  EXPECT_EQ(tc_GetCurrentByRecord(&ctx, &subordinate, when, &one), TC_NO_DATA);
  EXPECT_EQ(tc_GetCurrentsByRecord(&ctx, &subordinate, when, 24, 5, v.data()), TC_NO_DATA);
  ASSERT_EQ(tc_DailyCurrentsByRecord(&ctx, &subordinate, 120521, day), TC_OK);
  int floods = 0;
  for (const CurrentValue &c : day) {
    EXPECT_NE(c.kind, 1);  // no ebb ratio: no ebb maxima
    if (c.kind == 0) {
      EXPECT_DOUBLE_EQ(c.direction, 110.0);
      // The reference maximum of 2.0 times the flood ratio of 1.5.
      EXPECT_NEAR(c.speed, 3.0, 0.15);
      ++floods;
    }
    if (c.kind == 2 || c.kind == 3) {
      // Corrected slacks have no direction. The -1 also shows that the variation was not added to
      // it.
      EXPECT_EQ(c.direction, -1.0);
    }
  }
  EXPECT_GE(floods, 1);
}

TEST(TcInterface, SunAndMoonOfALocalDay)
{
  int32_t rise = 0, set = 0;
  // Greenwich, 21 June 2020, local time UTC+1: sunrise 04:43, sunset 21:21.
  ASSERT_EQ(tc_GetSunriseSunset(3600, 210620, 51.48, 0.0, &rise, &set), TC_OK);
  // Turns packed hhmmss into minutes of the day, dropping the seconds: 44300 gives 4 * 60 + 43 =
  // 283.
  EXPECT_NEAR(rise / 10000 * 60 + rise / 100 % 100, 4 * 60 + 43, 3);
  EXPECT_NEAR(set / 10000 * 60 + set / 100 % 100, 21 * 60 + 21, 3);
  // Tromso at midsummer: the sun neither rises nor sets.
  EXPECT_EQ(tc_GetSunriseSunset(7200, 210620, 69.65, 18.96, &rise, &set), TC_NO_SUN_EVENT);
  // Sydney, 1 January 2020, UTC+11: sunrise 05:47, sunset 20:10.
  ASSERT_EQ(tc_GetSunriseSunset(11 * 3600, 10120, -33.87, 151.21, &rise, &set), TC_OK);
  EXPECT_NEAR(rise / 10000 * 60 + rise / 100 % 100, 5 * 60 + 47, 4);
  EXPECT_NEAR(set / 10000 * 60 + set / 100 % 100, 20 * 60 + 10, 4);
  // Moon: within a lunation some day has its rise or set on another day.
  int other = 0, ok = 0;
  // The dates run from 1 to 30 November 2019, a little longer than one lunation. The moon rises
  // and sets later from day to day, so now and then a day lacks one of the two.
  for (int d = 1; d <= 30; ++d) {
    QMX_Status s = tc_GetMoonriseMoonset(0, d * 10000 + 1119, 45.0, 0.0, &rise, &set);
    if (s == TC_OK)
      ++ok;
    else if (s == TC_MOONRISE_OTHER_DAY || s == TC_MOONSET_OTHER_DAY)
      ++other;
    else
      ADD_FAILURE() << s;
  }
  EXPECT_GE(ok, 25);
  EXPECT_GE(other, 1);
}

TEST(TcInterface, MoonPhasesInLocalTime)
{
  // Full moon 21 January 2019 05:16 UTC, seen at UTC+1.
  ut_DateTime when;
  ut_mkdatetime(&when, 200119, 120000);
  int kind = -1;
  // The time is both input and output: the phase found replaces it, and the next call starts from
  // there.
  ASSERT_EQ(tc_GetNextMoonPhase(3600, &when, &kind), TC_OK);
  EXPECT_EQ(kind, 2);
  int32_t date, time;
  ut_getdate(when, &date);
  ut_gettime(when, &time);
  EXPECT_EQ(date, 210119);
  EXPECT_NEAR(time / 10000 * 60 + time / 100 % 100, 6 * 60 + 16, 3);
  // Starting at the full moon itself, the search returns the phase before it, not the same one.
  ASSERT_EQ(tc_GetPrevMoonPhase(3600, &when, &kind), TC_OK);
  EXPECT_EQ(kind, 1);  // first quarter of 14 January
  ut_getdate(when, &date);
  EXPECT_EQ(date, 140119);
  ut_mkdatetime(&when, 220119, 0);
  ASSERT_EQ(tc_GetMoonPhase(3600, when, &kind), TC_OK);
  // The phase last reached still holds: the full moon of the 21st is the answer at the start of
  // the 22nd.
  EXPECT_EQ(kind, 2);
  ut_mkdatetime(&when, 150100, 0);
  EXPECT_EQ(tc_GetMoonPhase(0, when, &kind), TC_DATE_TOO_EARLY);
}

}  // namespace
