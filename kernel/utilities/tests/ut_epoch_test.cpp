// Seconds since 1970 against the C library's gmtime_r and timegm, which
// serve as the independent reference over the whole 32-bit range.
#include "kernel/utilities/ut_calendar.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

namespace {

// A small deterministic generator so that failures repeat.
struct Lcg {
  uint64_t state;
  uint32_t next()
  {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The shift keeps the top 31 bits, which are better mixed than the low ones and fit a
    // non-negative int32_t.
    return static_cast<uint32_t>(state >> 33);
  }
  // Gives a value from 0 to n - 1; n must be positive, since it is the divisor.
  int32_t below(int32_t n) { return static_cast<int32_t>(next() % static_cast<uint32_t>(n)); }
};

::testing::AssertionResult SameAsLibrary(int32_t seconds)
{
  struct tm ours;
  struct tm lib;
  const time_t t = seconds;
  if (ut_gmtime(seconds, &ours) != 0) return ::testing::AssertionFailure() << "status";
  gmtime_r(&t, &lib);
  // Fields are compared one by one because struct tm can hold padding and platform fields that a
  // byte comparison would trip over. The daylight flag must be 0, as the result is UTC.
  if (ours.tm_year != lib.tm_year || ours.tm_mon != lib.tm_mon || ours.tm_mday != lib.tm_mday ||
      ours.tm_hour != lib.tm_hour || ours.tm_min != lib.tm_min || ours.tm_sec != lib.tm_sec ||
      ours.tm_yday != lib.tm_yday || ours.tm_wday != lib.tm_wday || ours.tm_isdst != 0) {
    return ::testing::AssertionFailure() << seconds << ": " << ours.tm_year << "-" << ours.tm_mon << "-" << ours.tm_mday
                                         << " " << ours.tm_hour << ":" << ours.tm_min << ":" << ours.tm_sec << " yday "
                                         << ours.tm_yday << ", library " << lib.tm_year << "-" << lib.tm_mon << "-"
                                         << lib.tm_mday << " " << lib.tm_hour << ":" << lib.tm_min << ":" << lib.tm_sec
                                         << " yday " << lib.tm_yday;
  }
  return ::testing::AssertionSuccess();
}

// Takes the calendar year and a month from 1, and shifts them to the bases struct tm uses. Nothing
// is range-checked or normalized, so 31 April or minute 60 reaches the tested routine as given;
// weekday and day of year stay 0.
struct tm Record(int year, int month, int day, int hour, int minute, int second)
{
  struct tm r = {};
  r.tm_year = year - 1900;
  r.tm_mon = month - 1;
  r.tm_mday = day;
  r.tm_hour = hour;
  r.tm_min = minute;
  r.tm_sec = second;
  return r;
}

}  // namespace

TEST(UtEpoch, GmtimeMatchesTheLibraryOverTheWholeRange)
{
  // Every day from 1970 to 2038 at a random second, plus random seconds.
  Lcg rng{1};
  for (int64_t day = 0; day * 86400 <= INT32_MAX; ++day) {
    const int64_t s = day * 86400 + rng.below(86400);
    // The last day, number 24855, starts at 2147472000 and has only 11648 seconds within range, so
    // a random second in it can pass INT32_MAX. The 64-bit sum makes that visible before the cast.
    if (s > INT32_MAX) break;
    ASSERT_TRUE(SameAsLibrary(static_cast<int32_t>(s)));
  }
  for (int i = 0; i < 100000; ++i) {
    ASSERT_TRUE(SameAsLibrary(static_cast<int32_t>(rng.next() & 0x7FFFFFFFu)));
  }
  // Both ends of the first day, of 29 February 2000 and of the whole range, plus the last second
  // of 2000, which is day 366 of a leap year.
  for (int32_t s : {0, 1, 86399, 86400, 951782400, 951868799, 978307199, INT32_MAX}) {
    ASSERT_TRUE(SameAsLibrary(s));
  }
}

TEST(UtEpoch, KnownInstantsAndNegativeTimes)
{
  struct tm r;
  ASSERT_EQ(0, ut_gmtime(0, &r));
  EXPECT_EQ(70, r.tm_year);
  EXPECT_EQ(0, r.tm_mon);
  EXPECT_EQ(1, r.tm_mday);
  EXPECT_EQ(0, r.tm_hour + r.tm_min + r.tm_sec);
  ASSERT_EQ(0, ut_gmtime(951782400, &r));  // 29 February 2000
  EXPECT_EQ(100, r.tm_year);
  EXPECT_EQ(1, r.tm_mon);
  EXPECT_EQ(29, r.tm_mday);

  // An otherwise unused year acts as a marker: a refused call must return 4 without writing to the
  // record.
  r.tm_year = 55;
  EXPECT_EQ(4, ut_gmtime(-1, &r));
  EXPECT_EQ(4, ut_gmtime(INT32_MIN, &r));
  EXPECT_EQ(55, r.tm_year);  // untouched

  int32_t year = 0;
  EXPECT_EQ(0, ut_yearofuttimet(951782400, &year));
  EXPECT_EQ(2000, year);
  EXPECT_EQ(0, ut_yearofuttimet(INT32_MAX, &year));
  EXPECT_EQ(2038, year);
  EXPECT_EQ(4, ut_yearofuttimet(-1, &year));
  EXPECT_EQ(2038, year);
}

TEST(UtEpoch, Tm2gmtMatchesTimegmOnSampledRecords)
{
  Lcg rng{7};
  for (int i = 0; i < 20000; ++i) {
    const int32_t s = static_cast<int32_t>(rng.next() & 0x7FFFFFFFu);
    const time_t t = s;
    struct tm r;
    gmtime_r(&t, &r);
    // timegm may normalize the record it is given, so it works on a copy taken before either
    // conversion runs.
    struct tm copy = r;
    int32_t out = -1;
    ASSERT_EQ(0, ut_tm2gmt(&out, &r)) << s;
    ASSERT_EQ(timegm(&copy), static_cast<time_t>(out)) << s;
  }
  int32_t out = -1;
  // This is the instant at which a signed 32-bit count reaches its maximum.
  struct tm last = Record(2038, 1, 19, 3, 14, 7);
  EXPECT_EQ(0, ut_tm2gmt(&out, &last));
  EXPECT_EQ(INT32_MAX, out);
  struct tm first = Record(1970, 1, 1, 0, 0, 0);
  EXPECT_EQ(0, ut_tm2gmt(&out, &first));
  EXPECT_EQ(0, out);
}

TEST(UtEpoch, Tm2gmtRefusesTimesWithNoMatchingSecond)
{
  struct Case {
    struct tm record;
    // What the output must hold although the status is 3: the last real second before the
    // impossible time, or the nearer end of the range when the time lies outside it. Minute 60 of
    // hour 10 thus gives 10:59:59.
    int32_t latest;
  };
  const Case cases[] = {
      {Record(2001, 4, 31, 0, 0, 0), 988675199},    // 31 April: 30 April 23:59:59
      {Record(2001, 2, 29, 12, 0, 0), 983404799},   // 28 February 2001 23:59:59
      {Record(2010, 6, 1, 10, 60, 0), 1275389999},  // minute 60
      {Record(2038, 1, 19, 3, 14, 8), INT32_MAX},   // one second too late
      {Record(2100, 1, 1, 0, 0, 0), INT32_MAX},    {Record(1969, 12, 31, 23, 59, 59), 0},  // before 1970
  };
  for (const Case &c : cases) {
    int32_t out = -1;
    EXPECT_EQ(3, ut_tm2gmt(&out, &c.record)) << c.record.tm_year << " " << c.record.tm_mday;
    EXPECT_EQ(c.latest, out);
  }
}

TEST(UtEpoch, CompareTmTakesTheFirstDifference)
{
  struct tm a = Record(2008, 12, 25, 14, 30, 5);
  struct tm b = a;
  EXPECT_EQ(0, ut_compare_tm(&a, &b));
  b.tm_sec = 9;
  EXPECT_EQ(-4, ut_compare_tm(&a, &b));
  // The month outranks the seconds: the result is now 11 - 10 = 1, and the -4 from the seconds no
  // longer counts.
  b.tm_mon = 10;
  EXPECT_EQ(1, ut_compare_tm(&a, &b));
  b.tm_year = 200;
  EXPECT_EQ(108 - 200, ut_compare_tm(&a, &b));
  b.tm_year = INT_MIN;
  // Only the sign is checked, because 108 - INT_MIN does not fit an int.
  EXPECT_GT(ut_compare_tm(&a, &b), 0);  // no overflow
}

TEST(UtEpoch, PartialConversions)
{
  struct tm r = {};
  r.tm_hour = 7;
  // The argument counts days from 1 January 1970: 11016 * 86400 is 951782400, the leap day used
  // above.
  EXPECT_EQ(0, ut_calcsUTCdate(11016, &r));  // 29 February 2000
  EXPECT_EQ(100, r.tm_year);
  EXPECT_EQ(1, r.tm_mon);
  EXPECT_EQ(29, r.tm_mday);
  EXPECT_EQ(59, r.tm_yday);
  EXPECT_EQ(7, r.tm_hour);  // other fields untouched

  // The year counts from 1900 and the day of year from 0, so 365 is valid only in a leap year.
  EXPECT_EQ(0, ut_calcsdate(100, 365, &r));  // 2000 has 366 days
  EXPECT_EQ(11, r.tm_mon);
  EXPECT_EQ(31, r.tm_mday);
  EXPECT_EQ(0, ut_calcsdate(0, 59, &r));  // 1900 is no leap year: 1 March
  EXPECT_EQ(2, r.tm_mon);
  EXPECT_EQ(1, r.tm_mday);
  EXPECT_EQ(0, r.tm_year);
  EXPECT_EQ(4, ut_calcsdate(101, 365, &r));  // past the end of 2001
  EXPECT_EQ(4, ut_calcsdate(101, -1, &r));
  EXPECT_EQ(4, ut_calcsUTCdate(-1, &r));
  // Still the year 1900 set by the last successful call; the three refusals wrote nothing.
  EXPECT_EQ(0, r.tm_year);

  // 52205 = 14 * 3600 + 30 * 60 + 5. Valid seconds of the day run from 0 to 86399.
  EXPECT_EQ(0, ut_calcstime(52205, &r));
  EXPECT_EQ(14, r.tm_hour);
  EXPECT_EQ(30, r.tm_min);
  EXPECT_EQ(5, r.tm_sec);
  EXPECT_EQ(4, ut_calcstime(86400, &r));
  EXPECT_EQ(4, ut_calcstime(-1, &r));
  EXPECT_EQ(14, r.tm_hour);
}

TEST(UtEpoch, DateAndTimeToSecondsMatchTimegmOnSampledDates)
{
  // Random dates and times from 1970 to 2037 in the DDMMYY/HHMMSS forms,
  // with random offsets, against timegm.
  Lcg rng{42};
  for (int i = 0; i < 20000; ++i) {
    const int year = 1970 + rng.below(68);
    const int month = 1 + rng.below(12);
    // Dividing by 4 is enough to find leap years here, since 2000 is one and no other century year
    // falls between 1970 and 2037. Other months draw up to 31, and the next test drops day 31
    // where the month has 30.
    const int day = 1 + rng.below(28 + (month == 2 ? (year % 4 == 0) : 3));
    if (month != 2 && day == 31 && (month == 4 || month == 6 || month == 9 || month == 11)) {
      continue;
    }
    const int hour = rng.below(24), minute = rng.below(60), second = rng.below(60);
    // Offsets span 12 hours either way, both ends included.
    const int32_t offset = rng.below(2 * 43200 + 1) - 43200;
    const int32_t date = day * 10000 + month * 100 + year % 100;
    const int32_t time = hour * 10000 + minute * 100 + second;
    struct tm r = Record(year, month, day, hour, minute, second);
    // The offset is subtracted, so a local time early on 1 January 1970 with a positive offset
    // comes out negative.
    const int64_t want = static_cast<int64_t>(timegm(&r)) - offset;

    int32_t out = -1;
    const int status = ut_date2time(offset, date, time, &out);
    if (want < 0) {
      ASSERT_EQ(3, status) << date << " " << time;  // stored all the same
      ASSERT_EQ(want, out) << date << " " << time;
      continue;
    }
    if (want > INT32_MAX) {
      ASSERT_EQ(3, status) << date << " " << time;
      continue;
    }
    ASSERT_EQ(0, status) << date << " " << time << " " << offset;
    ASSERT_EQ(want, out) << date << " " << time << " " << offset;

    int32_t back_date = -1, back_time = -1;
    // The way back adds the same offset and must restore the packed integers exactly, including
    // the two-digit year.
    ASSERT_EQ(0, ut_time2date(out, &back_date, &back_time, offset));
    ASSERT_EQ(date, back_date) << out;
    ASSERT_EQ(time, back_time) << out;
  }
}

TEST(UtEpoch, DateToSecondsEdges)
{
  int32_t out = -1;
  EXPECT_EQ(0, ut_date2time(0, 10170, 0, &out));
  EXPECT_EQ(0, out);
  EXPECT_EQ(3, ut_date2time(0, 310401, 0, &out));    // 31 April
  EXPECT_EQ(3, ut_date2time(0, 10150, 0, &out));     // 2050: past 2038
  EXPECT_EQ(3, ut_date2time(0, 10101, 6000, &out));  // minute 60
  EXPECT_EQ(3, ut_date2time(0, 0, 0, &out));
  EXPECT_EQ(3, ut_date2time(0, -10170, 0, &out));
  EXPECT_EQ(0, ut_date2time(3600, 10170, 10000, &out));
  EXPECT_EQ(0, out);
  // 01:00:00 is 3600 seconds, and taking off 3601 leaves -1.
  EXPECT_EQ(3, ut_date2time(3601, 10170, 10000, &out));
  EXPECT_EQ(-1, out);                                  // negative, stored
  EXPECT_EQ(0, ut_date2time(0, 10170, 250000, &out));  // hours past 23 count on
  EXPECT_EQ(90000, out);
  out = 5;
  // 03:00:00 is 847 seconds before the limit, and the negative offset adds 7200.
  EXPECT_EQ(3, ut_date2time(-7200, 190138, 30000, &out));  // beyond 32 bits
  EXPECT_EQ(0, ut_date2time(0, 190138, 31407, &out));
  EXPECT_EQ(INT32_MAX, out);

  int32_t date = -1, time = -1;
  EXPECT_EQ(0, ut_time2date(951782400, &date, &time, 0));
  EXPECT_EQ(290200, date);
  EXPECT_EQ(0, time);
  EXPECT_EQ(0, ut_time2date(0, &date, &time, 3600));
  EXPECT_EQ(10170, date);
  EXPECT_EQ(10000, time);
  date = time = -1;
  EXPECT_EQ(4, ut_time2date(0, &date, &time, -1));
  EXPECT_EQ(4, ut_time2date(-5, &date, &time, 0));
  // The sum of seconds and offset must stay within 0 to INT32_MAX. One step beyond either end
  // gives 4 and leaves both outputs at their marker.
  EXPECT_EQ(4, ut_time2date(INT32_MAX, &date, &time, 1));
  EXPECT_EQ(-1, date);
  EXPECT_EQ(-1, time);
  EXPECT_EQ(0, ut_time2date(INT32_MAX, &date, &time, 0));
  EXPECT_EQ(190138, date);
  EXPECT_EQ(31407, time);
}
