// Dates DDMMYY and times HHMMSS: checks, parts, conversions between their
// integer, double and byte forms, and the offset arithmetic on them.
#include "kernel/utilities/ut_calendar.h"

#include "kernel/utilities/ut_calendar_internal.h"

namespace {

// Checks, splits and moves dates and times packed as decimal integers, two digits to a field. The
// offset arithmetic unpacks to a linear count of seconds or days, adds there and packs the result
// again, so carries between fields need no code of their own. Time that runs past midnight leaves
// ut_calctime as a day carry, which ut_localtimeanddate hands to move_date. Return conventions
// differ: the validity checks and ut_mkdatetime give 0 for good input, while the double and byte
// conversions give 1.
const int32_t kMaxTimeOffset = 99995959;
// 9999 * 3600 + 59 * 60 + 59, the second count of the largest packed time offset.
const int32_t kMaxTimeOffsetSeconds = 35999999;
const int32_t kMaxDateOffset = 311299;
const int32_t kMaxDateOffsetDays = 36495;
const int32_t kMaxLocalOffset = 120000;
const int32_t kSecondsPerDay = 86400;

// Days in one century of two-digit years (every YY % 4 == 0 a leap year).
const int32_t kDaysPerCentury = 36525;

int64_t floor_div(int64_t a, int64_t b)
{
  int64_t q = a / b;
  // C++ division truncates toward zero, so an inexact quotient of operands with unlike signs is
  // one too high: -1800 / 86400 gives 0 and becomes -1.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Also works on negative offsets, since each quotient and remainder takes the sign of the input:
// -13000 gives -3600 - 1800 = -5400.
int32_t time_to_seconds(int32_t time) { return time / 10000 * 3600 + time / 100 % 100 * 60 + time % 100; }

// Hours are not wrapped at 24, so 90000 seconds pack as 250000; a caller wanting a time of day
// must reduce the count first.
int32_t seconds_to_time(int32_t seconds) { return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60; }

// Day number of a valid date within its century of two-digit years.
int32_t day_of_century(int32_t date)
{
  const int day = date / 10000;
  const int month = date / 100 % 100;
  const int yy = date % 100;
  // (yy + 3) / 4 counts the leap years before yy: 0 for year 00, 1 for 01 to 04, 2 for 05.
  int32_t n = yy * 365 + (yy + 3) / 4;
  for (int m = 1; m < month; ++m) n += ut_MonthLength(m, yy % 4 == 0);
  // Day numbers start at zero, so 010100 is day 0.
  return n + day - 1;
}

// Inverse of day_of_century; n must lie in 0..kDaysPerCentury - 1.
int32_t date_of_century_day(int32_t n)
{
  const int32_t block = n / 1461;  // four years, the first a leap year
  int32_t rest = n % 1461;
  int32_t yy = block * 4;
  // The leap year's 366 days come off first so that the other three years divide evenly by 365.
  // Day 3288 is block 2 with rest 366, which gives yy 9 and rest 0: 010109.
  if (rest >= 366) {
    rest -= 366;
    yy += 1 + rest / 365;
    rest %= 365;
  }
  int month = 1;
  // Ends by December because rest is below the length of the year; past month 12 ut_MonthLength
  // gives 0 and the loop would never stop.
  while (rest >= ut_MonthLength(month, yy % 4 == 0)) {
    rest -= ut_MonthLength(month, yy % 4 == 0);
    ++month;
  }
  return (rest + 1) * 10000 + month * 100 + yy;
}

// A valid date moved by any number of days; years wrap from 99 to 00.
int32_t move_date(int32_t date, int64_t days)
{
  int64_t n = (day_of_century(date) + days) % kDaysPerCentury;
  // The remainder keeps the sign of a backward move: 010100 moved by -1 gives -1, then 36524,
  // which is 311299.
  if (n < 0) n += kDaysPerCentury;
  return date_of_century_day(static_cast<int32_t>(n));
}

}  // namespace

int ut_MonthLength(int month, bool leap)
{
  static const int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return (month == 2 && leap) ? 29 : kLength[month - 1];
}

// ---- Checks and parts --------------------------------------------------------

int ut_dateisvalid(int32_t date)
{
  if (date < 0 || date > 311299) return 1;
  const int day = date / 10000;
  const int month = date / 100 % 100;
  const int yy = date % 100;
  if (month < 1 || month > 12) return 1;
  if (day < 1 || day > ut_MonthLength(month, yy % 4 == 0)) return 1;
  return 0;
}

int ut_timeisvalid(int32_t time)
{
  if (time < 0 || time > 235959) return 1;
  if (time / 100 % 100 > 59 || time % 100 > 59) return 1;
  return 0;
}

int ut_mkdatetime(ut_DateTime *pair, int32_t date, int32_t time)
{
  if (ut_timeisvalid(time) != 0 || ut_dateisvalid(date) != 0) return 1;
  pair->date = date;
  pair->time = time;
  return 0;
}

int ut_getdate(ut_DateTime pair, int32_t *date)
{
  *date = pair.date;
  return 0;
}

int ut_gettime(ut_DateTime pair, int32_t *time)
{
  *time = pair.time;
  return 0;
}

// The part getters only cut out digits and do not check the value, so validate the date or time
// beforehand where that matters.
int ut_getday(int32_t date, int32_t *day)
{
  *day = date / 10000;
  return 0;
}

int ut_getmonth(int32_t date, int32_t *month)
{
  *month = date / 100 % 100;
  return 0;
}

int ut_getyear(int32_t date, int32_t *year)
{
  *year = date % 100;
  return 0;
}

int ut_gethour(int32_t time, int32_t *hour)
{
  *hour = time / 10000;
  return 0;
}

int ut_getmin(int32_t time, int32_t *minute)
{
  *minute = time / 100 % 100;
  return 0;
}

int ut_getsec(int32_t time, int32_t *second)
{
  *second = time % 100;
  return 0;
}

int ut_getcompleteyear(int32_t date, int32_t *year)
{
  *year = ut_WidenYear(date % 100);
  return 0;
}

int ut_WidenYear(int yy) { return yy < 70 ? 2000 + yy : 1900 + yy; }

// ---- Conversions between forms ---------------------------------------------

namespace {

// The integer part of a double that may hold a date or a time; false for
// anything that cannot (NaN, negative, beyond 32 bits).
bool truncate(double value, int32_t *out)
{
  // The negated range also catches NaN, which fails both comparisons, and keeps the cast within 32
  // bits, outside which it is undefined. Values between -1 and 0 pass and truncate to 0.
  if (!(value > -1.0 && value < 2147483648.0)) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

int ut_ftodate(double value, int32_t *date)
{
  int32_t d;
  if (!truncate(value, &d) || ut_dateisvalid(d) != 0) return 0;
  *date = d;
  return 1;
}

int ut_ftotime(double value, int32_t *time)
{
  int32_t t;
  if (!truncate(value, &t) || ut_timeisvalid(t) != 0) return 0;
  *time = t;
  return 1;
}

int ut_datetof(int32_t date, double *value)
{
  if (ut_dateisvalid(date) != 0) return 0;
  *value = date / 10000 * 10000.0 + date / 100 % 100 * 100.0 + date % 100;
  return 1;
}

int ut_timetof(int32_t time, double *value)
{
  if (ut_timeisvalid(time) != 0) return 0;
  *value = time / 10000 * 10000.0 + time / 100 % 100 * 100.0 + time % 100;
  return 1;
}

int ut_gpdatetodate(const ut_DateBytes *bytes, int32_t *date)
{
  const int day = bytes->day;
  const int month = bytes->month;
  const int yy = bytes->year;
  // The year comes from an unsigned byte, so only its upper limit needs a test.
  if (yy > 99 || month < 1 || month > 12) return 0;
  if (day < 1 || day > ut_MonthLength(month, yy % 4 == 0)) return 0;
  *date = day * 10000 + month * 100 + yy;
  return 1;
}

int ut_gptimetotime(const ut_TimeRecord *record, int32_t *time)
{
  if (record->second > 59 || record->minute < 0 || record->minute > 59 || record->hour < 0 || record->hour > 23) {
    return 0;
  }
  *time = record->hour * 10000 + record->minute * 100 + record->second;
  return 1;
}

// ---- Offset arithmetic -------------------------------------------------------

int32_t ut_timeofstosecs(int32_t offset)
{
  // The limit applies to the whole number, not to its fields: 99 is accepted and counts as 99
  // seconds.
  if (offset < -kMaxTimeOffset || offset > kMaxTimeOffset) return 0;
  return time_to_seconds(offset);  // truncating division keeps every sign
}

int32_t ut_secstotimeofs(int32_t seconds)
{
  if (seconds < -kMaxTimeOffsetSeconds || seconds > kMaxTimeOffsetSeconds) return 0;
  return seconds_to_time(seconds);
}

int32_t ut_addtimeofs(int32_t a, int32_t b)
{
  if (a < -kMaxTimeOffset || a > kMaxTimeOffset) return 0;
  if (b < -kMaxTimeOffset || b > kMaxTimeOffset) return 0;
  // Each operand is at most 35999999 seconds in size, so the sum fits in 32 bits. 13000 + 4500 is
  // 5400 + 2700 = 8100 seconds, packed as 21500.
  const int32_t sum = ut_timeofstosecs(a) + ut_timeofstosecs(b);
  return ut_secstotimeofs(sum);
}

int32_t ut_difftime(int32_t a, int32_t b)
{
  if (a < 0 || a > 235959 || b < 0 || b > 235959) return 0;
  return time_to_seconds(a) - time_to_seconds(b);
}

int ut_calctime(int32_t time, int32_t offset, int32_t *new_time, int32_t *days)
{
  if (offset < -kMaxTimeOffset || offset > kMaxTimeOffset) return 0;
  if (ut_timeisvalid(time) != 0) return 0;
  const int64_t total = static_cast<int64_t>(time_to_seconds(time)) + ut_timeofstosecs(offset);
  // Rounding down keeps the time of day non-negative. 003000 moved by -10000 totals -1800, so the
  // carry is -1 and the remaining 84600 seconds are 233000.
  const int64_t carry = floor_div(total, kSecondsPerDay);
  *new_time = seconds_to_time(static_cast<int32_t>(total - carry * kSecondsPerDay));
  *days = static_cast<int32_t>(carry);
  return 1;
}

int ut_calclocaltime(int32_t time, int32_t offset, int32_t *new_time, int32_t *days)
{
  // Tested before the time, so an offset beyond the limit gives -1 even when the time is invalid
  // too.
  if (offset < -kMaxLocalOffset || offset > kMaxLocalOffset) return -1;
  return ut_calctime(time, offset, new_time, days);
}

int32_t ut_dateofstodays(int32_t offset)
{
  if (offset < -kMaxDateOffset || offset > kMaxDateOffset) return 0;
  return offset / 10000 + offset / 100 % 100 * 30 + offset % 100 * 365;
}

int32_t ut_daystodateofs(int32_t days)
{
  if (days < -kMaxDateOffsetDays || days > kMaxDateOffsetDays) return 0;
  const int32_t years = days / 365;
  // Days left after whole 365-day years, split next into 30-day months: 400 is 1 year and 35 days,
  // so 1 month and 5 days, packed as 50101. Negative counts give negative fields throughout.
  const int32_t rest = days % 365;
  return rest % 30 * 10000 + rest / 30 * 100 + years;
}

int ut_calcdate(int32_t date, int32_t offset, int32_t *new_date)
{
  // Only the date can make this fail; an offset out of range counts as zero days and leaves the
  // date unchanged.
  if (ut_dateisvalid(date) != 0) return 0;
  *new_date = move_date(date, ut_dateofstodays(offset));
  return 1;
}

int ut_localtimeanddate(int32_t time, int32_t date, int32_t offset, int32_t *new_time, int32_t *new_date)
{
  if (ut_dateisvalid(date) != 0) return 0;
  if (offset < -kMaxLocalOffset || offset > kMaxLocalOffset) return -1;
  int32_t t;
  int32_t carry;
  // Results go to locals first, so a bad time leaves both outputs untouched. With at most 12 hours
  // of offset the carry is -1, 0 or 1.
  if (ut_calctime(time, offset, &t, &carry) != 1) return 0;
  *new_time = t;
  *new_date = move_date(date, carry);
  return 1;
}
