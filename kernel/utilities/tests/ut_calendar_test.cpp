/*
 * Exercises calendar functions that work on integers whose decimal digits are packed in pairs:
 * dates as DDMMYY, times as HHMMSS, and signed offsets in the same layouts. The meaning of a
 * result differs by function: the validity checks, ut_mkdatetime and the tested getters answer 0
 * when all is well, while the conversions and the moving functions answer 1 for success and 0 for
 * a refusal. The local-time functions add -1 for an offset beyond their limit. Many cases preset
 * the outputs to an impossible value, to show that a refusal leaves them alone.
 */
#include "kernel/utilities/ut_calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(UtCalendar, DateAndTimeChecks)
{
  struct Case {
    int32_t date;
    int invalid;
  };
  // Leading zeros vanish in an integer, so 10100 is 1 January 00, and 100 is day 0 of January 00,
  // which is invalid.
  const Case dates[] = {
      {251208, 0}, {10100, 0},  {311299, 0}, {290200, 0},  // 2000 leaps (YY % 4)
      {290201, 1}, {290204, 0}, {300200, 1}, {310401, 1}, {300401, 0}, {0, 1},       {100, 1},    {1300, 1},
      {10001, 1},  {320101, 1}, {311300, 1}, {311300, 1}, {-10101, 1}, {2510208, 1}, {311200, 0},
  };
  for (const Case &c : dates) EXPECT_EQ(c.invalid, ut_dateisvalid(c.date)) << c.date;

  // The same struct serves for times, with the time held in its date member.
  const Case times[] = {
      {0, 0},      {235959, 0}, {143005, 0}, {240000, 1}, {236000, 1},
      {235960, 1}, {6000, 1},   {60, 1},     {-1, 1},     {1000000, 1},
  };
  for (const Case &c : times) EXPECT_EQ(c.invalid, ut_timeisvalid(c.date)) << c.date;

  // Full years follow the Gregorian century rule, unlike the YY % 4 test for dates. The two agree
  // for 1970 to 2069, the span of two-digit years, because 2000 is a leap year.
  EXPECT_EQ(0, ut_yearisleap(1900));
  EXPECT_EQ(1, ut_yearisleap(2000));
  EXPECT_EQ(1, ut_yearisleap(2008));
  EXPECT_EQ(0, ut_yearisleap(2100));
  EXPECT_EQ(0, ut_yearisleap(2001));
}

TEST(UtCalendar, PairsAndParts)
{
  ut_DateTime pair = {1, 2};
  // The first call has a bad time and the second a bad date; either one is enough to refuse the
  // whole pair.
  EXPECT_EQ(1, ut_mkdatetime(&pair, 251208, 240000));
  EXPECT_EQ(1, ut_mkdatetime(&pair, 320108, 120000));
  EXPECT_EQ(1, pair.date);  // untouched after a refusal
  EXPECT_EQ(2, pair.time);
  ASSERT_EQ(0, ut_mkdatetime(&pair, 251208, 143005));
  int32_t v = 0;
  EXPECT_EQ(0, ut_getdate(pair, &v));
  EXPECT_EQ(251208, v);
  EXPECT_EQ(0, ut_gettime(pair, &v));
  EXPECT_EQ(143005, v);

  ut_getday(251208, &v);
  EXPECT_EQ(25, v);
  ut_getmonth(251208, &v);
  EXPECT_EQ(12, v);
  ut_getyear(251208, &v);
  EXPECT_EQ(8, v);
  ut_gethour(143005, &v);
  EXPECT_EQ(14, v);
  ut_getmin(143005, &v);
  EXPECT_EQ(30, v);
  ut_getsec(143005, &v);
  EXPECT_EQ(5, v);

  struct Year {
    int32_t date;
    int32_t year;
  };
  // Two-digit years 70 to 99 belong to 19YY and 00 to 69 to 20YY, so 10170 is in 1970 but 10169 in
  // 2069.
  for (const Year &y : {Year{251208, 2008}, Year{10170, 1970}, Year{10169, 2069}, Year{311299, 1999}, Year{10100, 2000},
                        Year{251275, 1975}}) {
    EXPECT_EQ(0, ut_getcompleteyear(y.date, &v));
    EXPECT_EQ(y.year, v) << y.date;
  }
}

TEST(UtCalendar, DoubleAndRecordForms)
{
  int32_t v = -1;
  EXPECT_EQ(1, ut_ftodate(251208.0, &v));
  EXPECT_EQ(251208, v);
  EXPECT_EQ(1, ut_ftodate(251208.99, &v));  // truncated
  EXPECT_EQ(251208, v);
  v = -1;
  // Besides impossible dates, the list has values that do not fit an int32_t and values that are
  // not finite numbers.
  for (double bad : {290201.0, 0.0, -251208.0, 1e12, -1.5, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(0, ut_ftodate(bad, &v)) << bad;
    // 0.0 is no date but is a valid time, midnight, so 240000 takes its place for the time check.
    EXPECT_EQ(0, ut_ftotime(bad == 0.0 ? 240000.0 : bad, &v)) << bad;
  }
  EXPECT_EQ(-1, v);
  EXPECT_EQ(1, ut_ftotime(143005.75, &v));
  EXPECT_EQ(143005, v);
  EXPECT_EQ(1, ut_ftotime(0.0, &v));
  EXPECT_EQ(0, v);

  double d = -1.0;
  EXPECT_EQ(1, ut_datetof(251208, &d));
  EXPECT_EQ(251208.0, d);
  EXPECT_EQ(1, ut_timetof(143005, &d));
  EXPECT_EQ(143005.0, d);
  d = -1.0;
  EXPECT_EQ(0, ut_datetof(290201, &d));
  EXPECT_EQ(0, ut_timetof(236000, &d));
  EXPECT_EQ(-1.0, d);

  struct DateCase {
    ut_DateBytes bytes;
    int ok;
    int32_t want;
  };
  // Year 0 stands for 2000, which has a 29 February, while year 1 has none. The year byte may run
  // to 99; 100 is refused.
  const DateCase date_cases[] = {
      {{25, 12, 8}, 1, 251208}, {{29, 2, 0}, 1, 290200}, {{29, 2, 1}, 0, 0},
      {{0, 1, 10}, 0, 0},       {{31, 4, 10}, 0, 0},     {{1, 13, 10}, 0, 0},
      {{1, 0, 10}, 0, 0},       {{1, 1, 100}, 0, 0},     {{1, 1, 99}, 1, 10199},
  };
  for (const DateCase &c : date_cases) {
    v = -1;
    EXPECT_EQ(c.ok, ut_gpdatetodate(&c.bytes, &v));
    EXPECT_EQ(c.ok ? c.want : -1, v);
  }

  struct TimeCase {
    ut_TimeRecord rec;
    int ok;
    int32_t want;
  };
  const TimeCase time_cases[] = {
      {{14, 30, 5}, 1, 143005}, {{0, 0, 0}, 1, 0},   {{23, 59, 59}, 1, 235959},
      {{24, 0, 0}, 0, 0},       {{-1, 0, 0}, 0, 0},  {{12, 60, 0}, 0, 0},
      {{12, -1, 0}, 0, 0},      {{12, 0, 60}, 0, 0}, {{12, 0, 255}, 0, 0},
  };
  for (const TimeCase &c : time_cases) {
    v = -1;
    EXPECT_EQ(c.ok, ut_gptimetotime(&c.rec, &v));
    EXPECT_EQ(c.ok ? c.want : -1, v);
  }
}

TEST(UtCalendar, TimeOffsets)
{
  // -13000 is minus 1 h 30 min, so -(3600 + 1800) = -5400 seconds; the sign applies to the whole
  // offset.
  EXPECT_EQ(-5400, ut_timeofstosecs(-13000));
  EXPECT_EQ(-13000, ut_secstotimeofs(-5400));
  // The largest offset: 9999 * 3600 + 59 * 60 + 59 = 35999999 seconds.
  EXPECT_EQ(35999999, ut_timeofstosecs(99995959));
  EXPECT_EQ(-35999999, ut_timeofstosecs(-99995959));
  // An offset out of range gives 0, the same answer as a real offset of zero, so the result alone
  // does not tell them apart.
  EXPECT_EQ(0, ut_timeofstosecs(99995960));
  EXPECT_EQ(0, ut_timeofstosecs(-99995960));
  EXPECT_EQ(99995959, ut_secstotimeofs(35999999));
  EXPECT_EQ(0, ut_secstotimeofs(36000000));
  EXPECT_EQ(0, ut_secstotimeofs(-36000000));
  EXPECT_EQ(1000000, ut_secstotimeofs(360000));  // hours beyond 23 are kept
  EXPECT_EQ(-1, ut_timeofstosecs(-1));

  EXPECT_EQ(13000, ut_addtimeofs(10000, 3000));
  // Offsets do not wrap at midnight: 23:59:30 plus 1:30 is 24:01:00.
  EXPECT_EQ(240100, ut_addtimeofs(235930, 130));
  EXPECT_EQ(-3000, ut_addtimeofs(10000, -13000));
  EXPECT_EQ(0, ut_addtimeofs(99995959, 1));       // sum out of range
  EXPECT_EQ(0, ut_addtimeofs(99995960, -10000));  // operand out of range
  EXPECT_EQ(99995959, ut_addtimeofs(99995958, 1));

  EXPECT_EQ(3600, ut_difftime(20000, 10000));
  // The result is the first time minus the second, in seconds, and is negative when the first is
  // earlier. An invalid time of day gives 0.
  EXPECT_EQ(-86399, ut_difftime(0, 235959));
  EXPECT_EQ(0, ut_difftime(240000, 0));
  EXPECT_EQ(0, ut_difftime(0, -1));
}

TEST(UtCalendar, CalctimeMovesTheTimeAndCountsDays)
{
  struct Case {
    int32_t time, offset;
    int result;
    int32_t want, days;
  };
  // Days are rounded down so that the time stays within 0 to 235959. The largest offset is 416 *
  // 86400 + 57599 seconds, hence 15:59:59 and 416 days; its negative is -417 * 86400 + 28801,
  // hence 08:00:01 and -417 days.
  const Case cases[] = {
      {233000, 10000, 1, 3000, 1},
      {233000, -240000, 1, 233000, -1},
      {233000, -10000, 1, 223000, 0},
      {0, -1, 1, 235959, -1},
      {0, 0, 1, 0, 0},
      {120000, 480000, 1, 120000, 2},
      {120000, -480000, 1, 120000, -2},
      {120000, -480001, 1, 115959, -2},
      {0, 99995959, 1, 155959, 416},  // 9999 h 59' 59"
      {0, -99995959, 1, 80001, -417},
      {233000, 99995960, 0, 0, 0},  // offset out of range
      {240000, 10000, 0, 0, 0},     // not a time of day
  };
  for (const Case &c : cases) {
    int32_t t = -7, days = -7;
    EXPECT_EQ(c.result, ut_calctime(c.time, c.offset, &t, &days)) << c.time << " " << c.offset;
    EXPECT_EQ(c.result ? c.want : -7, t) << c.time << " " << c.offset;
    EXPECT_EQ(c.result ? c.days : -7, days) << c.time << " " << c.offset;
  }

  int32_t t = 0, days = 0;
  // The local offset may be 12 hours either way, inclusive; one second more gives -1 instead of 0.
  EXPECT_EQ(-1, ut_calclocaltime(0, 120001, &t, &days));
  EXPECT_EQ(-1, ut_calclocaltime(0, -120001, &t, &days));
  EXPECT_EQ(1, ut_calclocaltime(0, -120000, &t, &days));
  EXPECT_EQ(120000, t);
  EXPECT_EQ(-1, days);
  EXPECT_EQ(0, ut_calclocaltime(246000, 0, &t, &days));
}

TEST(UtCalendar, LocalTimeAndDateCarryTheDay)
{
  struct Case {
    int32_t time, date, offset;
    int result;
    int32_t want_time, want_date;
  };
  const Case cases[] = {
      {230000, 311208, 20000, 1, 10000, 10109},   // into the new year
      {10000, 10100, -20000, 1, 230000, 311299},  // year 00 back to 99
      {230000, 280200, 20000, 1, 10000, 290200},  // YY % 4 == 0 has 29 February
      {230000, 280201, 20000, 1, 10000, 10301},
      {10000, 10301, -20000, 1, 230000, 280201},
      {10000, 10300, -20000, 1, 230000, 290200},
      {230000, 300401, 20000, 1, 10000, 10501},
      {120000, 150601, 0, 1, 120000, 150601},
      {230000, 311299, 20000, 1, 10000, 10100},  // year 99 on to 00
      {0, 290201, 0, 0, 0, 0},                   // invalid date
      {0, 290201, 130000, 0, 0, 0},              // the date is checked first
      {240000, 10101, 0, 0, 0, 0},               // invalid time
      {0, 10101, 120001, -1, 0, 0},
  };
  // Both outputs must keep their preset -7 for result 0 as well as -1.
  for (const Case &c : cases) {
    int32_t t = -7, d = -7;
    EXPECT_EQ(c.result, ut_localtimeanddate(c.time, c.date, c.offset, &t, &d))
        << c.date << " " << c.time << " " << c.offset;
    if (c.result == 1) {
      EXPECT_EQ(c.want_time, t) << c.date << " " << c.time;
      EXPECT_EQ(c.want_date, d) << c.date << " " << c.time;
    } else {
      EXPECT_EQ(-7, t);
      EXPECT_EQ(-7, d);
    }
  }
}

TEST(UtCalendar, DateOffsets)
{
  // An offset counts 365 days a year and 30 a month: 400 = 365 + 30 + 5, written as 5 days, 1
  // month, 1 year.
  EXPECT_EQ(50101, ut_daystodateofs(400));
  EXPECT_EQ(400, ut_dateofstodays(50101));
  EXPECT_EQ(-50101, ut_daystodateofs(-400));
  EXPECT_EQ(-400, ut_dateofstodays(-50101));
  EXPECT_EQ(0, ut_daystodateofs(36496));
  EXPECT_EQ(0, ut_daystodateofs(-36496));
  // The largest count that converts: 99 * 365 + 12 * 30 = 36495, which is 0 days, 12 months, 99
  // years.
  EXPECT_EQ(1299, ut_daystodateofs(36495));
  EXPECT_EQ(0, ut_dateofstodays(311300));
  // The reverse direction accepts up to 31 days, so it reaches 36526, more than ut_daystodateofs
  // can produce.
  EXPECT_EQ(31 + 12 * 30 + 99 * 365, ut_dateofstodays(311299));
  // The round trip starts from days because the other way is not unique: 30 days and one month
  // both mean 30.
  for (int32_t n = -36495; n <= 36495; n += 7) {
    ASSERT_EQ(n, ut_dateofstodays(ut_daystodateofs(n))) << n;
  }
}

TEST(UtCalendar, CalcdateMovesByAnyNumberOfDays)
{
  struct Case {
    int32_t date, offset;
    int32_t want;
  };
  const Case cases[] = {
      {311208, 10000, 10109},  // one day
      {10109, -10000, 311208},  {10100, -10000, 311299}, {251208, 0, 251208},
      {10108, 100, 310108},                                                      // a "month" is 30 days
      {10108, 1, 311208},                                                        // a "year" is 365 days (2008 has 366)
      {10101, 1, 10102},        {280200, 20000, 10300},  {10170, 50101, 50271},  // 400 days
      {10108, -311299, 311207},                                                  // 36526 days: a century and one day
      {311299, 311299, 10100},
  };
  // Years wrap within the century: moving 31 December 99 by 36526 days, one century and a day,
  // lands on 1 January 00.
  for (const Case &c : cases) {
    int32_t d = -7;
    EXPECT_EQ(1, ut_calcdate(c.date, c.offset, &d)) << c.date << " " << c.offset;
    EXPECT_EQ(c.want, d) << c.date << " " << c.offset;
  }
  int32_t d = -7;
  EXPECT_EQ(0, ut_calcdate(300201, 10000, &d));
  EXPECT_EQ(-7, d);
}

TEST(UtCalendar, CalcdateAgreesWithStepsOfOneDay)
{
  // Moving by n days equals n moves of one day, across the whole century.
  int32_t stepped = 10100;
  for (int n = 1; n <= 36525 + 400; ++n) {
    int32_t t, next;
    // 23:00 plus 2 hours crosses midnight once, so each call moves the date by one day.
    ASSERT_EQ(1, ut_localtimeanddate(230000, stepped, 20000, &t, &next));
    stepped = next;
    ASSERT_EQ(0, ut_dateisvalid(stepped)) << n;
    // Beyond 36495 days ut_daystodateofs gives 0, so the jump is compared only up to there, at
    // every 97th day.
    if (n % 97 == 0 && n <= 36495) {
      int32_t jumped;
      ASSERT_EQ(1, ut_calcdate(10100, ut_daystodateofs(n), &jumped));
      ASSERT_EQ(stepped, jumped) << n;
    }
  }
  // After the century the date is back at 1 January 00. The other 400 steps use up the 366 days of
  // year 00 and 34 more, reaching 4 February 01.
  EXPECT_EQ(40201, stepped);  // 36525 days is one century of two-digit years
}
