// Seconds since 1 January 1970 (UTC) to broken-down times and back, and to
// and from the DDMMYY / HHMMSS forms.
#include "kernel/utilities/ut_calendar.h"

#include <climits>

#include "kernel/utilities/ut_calendar_internal.h"

namespace {

// Converts between a 32-bit second count and struct tm, and between that count and packed dates
// and times. Going forward, seconds split into days and a remainder, and the days are walked down
// to year, month and day. Going back, ut_tm2gmt does no calendar arithmetic but searches for the
// second whose forward conversion matches, so it relies on ut_gmtime rising steadily with its
// input. The packed forms are built on these two.
const int32_t kSecondsPerDay = 86400;

int year_length(int year) { return ut_yearisleap(year) ? 366 : 365; }

int clamp_to_int(long long v)
{
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

bool same_time(const struct tm *a, const struct tm *b)
{
  return a->tm_year == b->tm_year && a->tm_mon == b->tm_mon && a->tm_mday == b->tm_mday && a->tm_hour == b->tm_hour &&
         a->tm_min == b->tm_min && a->tm_sec == b->tm_sec;
}

}  // namespace

int ut_yearisleap(int year)
{
  // The order of the tests matters: 2000 must be accepted here before the century rule refuses
  // years such as 1900.
  if (year % 400 == 0) return 1;
  if (year % 100 == 0) return 0;
  return year % 4 == 0 ? 1 : 0;
}

int ut_calcsdate(int years_since_1900, int day_of_year, struct tm *record)
{
  const int year = years_since_1900 + 1900;
  // This bound also makes the month loop end by December. Day 59 is 29 February in 2008 but 1
  // March in 2009.
  if (day_of_year < 0 || day_of_year >= year_length(year)) return UT_TIME_NEGATIVE;
  const bool leap = ut_yearisleap(year) != 0;
  int rest = day_of_year;
  int month = 1;
  while (rest >= ut_MonthLength(month, leap)) {
    rest -= ut_MonthLength(month, leap);
    ++month;
  }
  record->tm_year = years_since_1900;
  record->tm_mon = month - 1;
  record->tm_mday = rest + 1;
  record->tm_yday = day_of_year;
  return UT_TIME_OK;
}

int ut_calcsUTCdate(int32_t days, struct tm *record)
{
  if (days < 0) return UT_TIME_NEGATIVE;
  int year = 1970;
  // Steps one year at a time; the largest day count ut_gmtime passes, 24855, takes 68 steps to
  // reach 2038.
  while (days >= year_length(year)) {
    days -= year_length(year);
    ++year;
  }
  return ut_calcsdate(year - 1900, days, record);
}

int ut_calcstime(int32_t seconds, struct tm *record)
{
  if (seconds < 0 || seconds >= kSecondsPerDay) return UT_TIME_NEGATIVE;
  record->tm_hour = seconds / 3600;
  record->tm_min = seconds / 60 % 60;
  record->tm_sec = seconds % 60;
  return UT_TIME_OK;
}

int ut_gmtime(int32_t seconds, struct tm *record)
{
  if (seconds < 0) return UT_TIME_NEGATIVE;
  // Filled locally, so the caller's record changes only as a whole and fields not set below are
  // zero.
  struct tm t = {};
  const int32_t days = seconds / kSecondsPerDay;
  ut_calcsUTCdate(days, &t);
  ut_calcstime(seconds % kSecondsPerDay, &t);
  // Weekdays count from Sunday as 0, so day 0 must give 4.
  t.tm_wday = (days + 4) % 7;  // 1 January 1970 was a Thursday
  t.tm_isdst = 0;
  *record = t;
  return UT_TIME_OK;
}

int ut_compare_tm(const struct tm *a, const struct tm *b)
{
  // Most significant field first, since ut_tm2gmt uses the sign of the result as a time order. The
  // wider type keeps differences of extreme fields from overflowing.
  const long long diffs[6] = {
      static_cast<long long>(a->tm_year) - b->tm_year, static_cast<long long>(a->tm_mon) - b->tm_mon,
      static_cast<long long>(a->tm_mday) - b->tm_mday, static_cast<long long>(a->tm_hour) - b->tm_hour,
      static_cast<long long>(a->tm_min) - b->tm_min,   static_cast<long long>(a->tm_sec) - b->tm_sec,
  };
  for (long long d : diffs) {
    if (d != 0) return clamp_to_int(d);
  }
  return 0;
}

int ut_tm2gmt(int32_t *seconds, const struct tm *record)
{
  // The latest second whose time is not later than the wanted one, found
  // bit by bit from bit 30 down.
  int32_t result = 0;
  struct tm t;
  for (int bit = 30; bit >= 0; --bit) {
    // Bits 30 to 0 cover every non-negative 32-bit value, so a candidate is never negative and
    // ut_gmtime cannot refuse it.
    const int32_t candidate = result | (int32_t{1} << bit);
    ut_gmtime(candidate, &t);
    if (ut_compare_tm(&t, record) <= 0) result = candidate;
  }
  *seconds = result;
  // Converted again because t still holds the last candidate, which may have been rejected. For 31
  // April 00:00:00 the search stops at 30 April 23:59:59, and the comparison below reports the
  // mismatch.
  ut_gmtime(result, &t);
  return same_time(&t, record) ? UT_TIME_OK : UT_TIME_NOT_REPRESENTABLE;
}

int ut_yearofuttimet(int32_t seconds, int32_t *year)
{
  struct tm t;
  const int status = ut_gmtime(seconds, &t);
  if (status != UT_TIME_OK) return status;
  *year = t.tm_year + 1900;
  return UT_TIME_OK;
}

int ut_date2time(int32_t offset, int32_t date, int32_t time, int32_t *seconds)
{
  struct tm t = {};
  t.tm_mday = date / 10000;
  t.tm_mon = date / 100 % 100 - 1;
  t.tm_year = ut_WidenYear(date % 100) - 1900;
  // Hours stay out of the search, which would find no match for 24 or more, and are added
  // afterwards as plain seconds.
  t.tm_hour = 0;
  t.tm_min = time / 100 % 100;
  t.tm_sec = time % 100;
  const int status = ut_tm2gmt(seconds, &t);
  if (status != UT_TIME_OK) return status;

  // 010170 at 013000 with offset 3600 finds 1800, then adds 3600 and subtracts 3600, giving 1800.
  const long long result = static_cast<long long>(*seconds) + static_cast<long long>(time / 10000) * 3600 - offset;
  if (result > INT32_MAX || result < INT32_MIN) return UT_TIME_NOT_REPRESENTABLE;
  *seconds = static_cast<int32_t>(result);
  return result < 0 ? UT_TIME_NOT_REPRESENTABLE : UT_TIME_OK;
}

int ut_time2date(int32_t seconds, int32_t *date, int32_t *time, int32_t offset)
{
  const long long sum = static_cast<long long>(seconds) + offset;
  if (sum < 0 || sum > INT32_MAX) return UT_TIME_NEGATIVE;
  struct tm t;
  ut_gmtime(static_cast<int32_t>(sum), &t);
  int yy = t.tm_year;
  // tm_year counts from 1900 and reaches at most 138 here, so one subtraction is enough: 108
  // becomes 8.
  if (yy > 99) yy -= 100;
  *date = t.tm_mday * 10000 + (t.tm_mon + 1) * 100 + yy;
  *time = t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
  return UT_TIME_OK;
}
