// Time and date arithmetic on the decimal digit forms.
#include "frontend/format/fe_time.h"

#include <cmath>

namespace {

// Does clock and calendar arithmetic on doubles whose decimal digits are hours, minutes, seconds
// or day, month, year: it splits them into integers, carries, and packs them again. For local
// time, the offset is added to the time first, and the day carry from that moves the date. Years
// have two digits and wrap between 99 and 0. Entry 0 of the table is a filler, so months 1 to 12
// index it directly.
const int32_t DaysTable[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct Hms {
  int32_t h, m, s;
};
struct Dmy {
  int32_t d, m, y;
};

int32_t WholePart(double v) { return static_cast<int32_t>(std::trunc(v)); }

Hms TimeParts(double v)
{
  // Integer division truncates towards zero, so a negative offset gives parts that are negative or
  // zero: -13000 becomes -1, -30 and 0.
  int32_t n = WholePart(v);
  return {n / 10000, (n % 10000) / 100, n % 100};
}

Dmy DateParts(double v)
{
  int32_t n = WholePart(v);
  Dmy p = {n / 10000, (n % 10000) / 100, n % 100};
  // The month is put right first, because the day's upper limit depends on it.
  if (p.m < 1 || p.m > 12) p.m = 1;
  if (p.d < 1 || p.d > td_LastDayOfMonth(p.m, p.y)) p.d = 1;
  return p;
}

// a + b wrapped into 0..n-1; *carry is floor((a + b) / n).
int32_t BoundedAdd(int32_t a, int32_t b, int32_t n, int32_t *carry)
{
  int32_t sum = a + b;
  // The negative branch rounds the quotient down: -30 with n 60 gives carry -1 and result 30.
  int32_t c = sum >= 0 ? sum / n : -((-sum + n - 1) / n);
  *carry = c;
  return sum - n * c;
}

}  // namespace

int32_t td_LastDayOfMonth(int32_t month, int32_t year)
{
  if (month < 1 || month > 12) month = 1;
  // A two-digit year 0 counts as leap through the 400 rule, as 2000 does.
  bool leap = (year % 100 != 0 && year % 4 == 0) || year % 400 == 0;
  return DaysTable[month] + (month == 2 && leap ? 1 : 0);
}

double TD_BuildTime(int32_t hours, int32_t minutes, int32_t seconds)
{
  return hours * 10000.0 + minutes * 100.0 + seconds;
}

double TD_BuildDate(int32_t day, int32_t month, int32_t year) { return day * 10000.0 + month * 100.0 + year; }

double TD_GetTimeZoneOffset(double x)
{
  // Row k has offset k - 12 and upper bound 7.5 + 15 k degrees of x.
  if (x <= 7.5) return -12 * 10000.0;
  // The first row whose upper bound reaches x wins: 180 stops at k = 12, offset 0, and 22.5 still
  // belongs to k = 1, offset -11 hours.
  for (int32_t k = 1; k <= 24; ++k)
    if (7.5 + 15.0 * k >= x) return (k - 12) * 10000.0;
  return 12 * 10000.0;  // past the last row: the easternmost zone
}

double TD_AddTimeOffsets(double a, double b)
{
  Hms pa = TimeParts(a), pb = TimeParts(b);
  // Summed in seconds so that mixed signs work out: 13000 and -4500 give 2700 seconds, packed as
  // 4500. The sum is not wrapped at 24 hours.
  int32_t s = pa.h * 3600 + pa.m * 60 + pa.s + pb.h * 3600 + pb.m * 60 + pb.s;
  return TD_BuildTime(s / 3600, (s % 3600) / 60, (s % 3600) % 60);
}

QMX_Status TD_AddTimeOffsetToTime(double time, double offset, double *outTime, int32_t *days)
{
  Hms t = TimeParts(time), o = TimeParts(offset);
  int32_t carry = 0;
  // Seconds, minutes, then hours, as each step needs the carry of the one before. 10000 with
  // offset -23000 gives 223000 and -1 day.
  int32_t s = BoundedAdd(t.s, o.s, 60, &carry);
  int32_t m = BoundedAdd(t.m, o.m + carry, 60, &carry);
  int32_t h = BoundedAdd(t.h, o.h + carry, 24, &carry);
  *outTime = TD_BuildTime(h, m, s);
  *days = carry;
  return QMX_SUCCESS;
}

QMX_Status TD_ClockCounter(double time, double offset1, double offset2, double *outTime, int32_t *days)
{
  return TD_AddTimeOffsetToTime(time, TD_AddTimeOffsets(offset1, offset2), outTime, days);
}

QMX_Status TD_CalcLocalTimeAndDate(double date, double time, double offset, double *outDate, double *outTime)
{
  int32_t days = 0;
  TD_AddTimeOffsetToTime(time, offset, outTime, &days);
  // The fraction is dropped here, since fe_ApplyDaysToDate leaves the date as it is for 0 days.
  double d = WholePart(date);
  fe_ApplyDaysToDate(&d, days);
  *outDate = d;
  return QMX_SUCCESS;
}

void fe_ApplyDaysToDate(double *date, int32_t n)
{
  if (n == 0) return;
  Dmy p = DateParts(*date);
  if (n > 0) {
    while (p.d + n > td_LastDayOfMonth(p.m, p.y)) {
      // Uses up the rest of the month plus the step to the 1st: 30 January plus 3 leaves 1 day
      // from 1 February, so 2 February.
      n -= td_LastDayOfMonth(p.m, p.y) - p.d + 1;
      p.d = 1;
      if (++p.m > 12) {
        p.m = 1;
        p.y = (p.y + 1) % 100;
      }
    }
    p.d += n;
  } else {
    int32_t m = -n;
    // Equality enters the loop too, as there is no day 0. 2 March 23 minus 3 leaves 1 to take from
    // 28 February, giving the 27th.
    while (m >= p.d) {
      m -= p.d;
      if (--p.m < 1) {
        p.m = 12;
        p.y = p.y == 0 ? 99 : p.y - 1;
      }
      p.d = td_LastDayOfMonth(p.m, p.y);
    }
    p.d -= m;
  }
  *date = TD_BuildDate(p.d, p.m, p.y);
}

int32_t fe_FETimeMins(double time)
{
  int32_t v = WholePart(time);
  // Seconds are ignored: 13045 gives 90 minutes, which fe_MinsFETime turns back into 13000.
  return (v % 10000) / 100 + (v / 10000) * 60;
}

double fe_MinsFETime(int32_t minutes) { return (minutes / 60) * 10000.0 + (minutes % 60) * 100.0; }
