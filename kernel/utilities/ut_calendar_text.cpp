// Dates and times as texts: checks of typed or received texts, and the
// fixed forms in which dates and times are shown.
#include "kernel/utilities/ut_calendar.h"

#include "kernel/utilities/ut_calendar_internal.h"

namespace {

// Recognises date and time texts, and writes dates and times into a caller's buffer. The
// validators refuse an unknown kind, then walk the digit positions in order and stop at the first
// bad character, so the field checks that follow can index freely. The writers pick fields and
// their order from the kind and move one output pointer along through put_two; no size is passed,
// so the buffer must hold the longest form.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Two characters forming a day 01-31 (not checked against any month).
bool valid_day(const char *p)
{
  if (p[0] < '0' || p[0] > '3' || !is_digit(p[1])) return false;
  if (p[0] == '0' && p[1] == '0') return false;
  // After a leading 3 only 30 and 31 remain possible.
  return p[0] != '3' || p[1] <= '1';
}

bool valid_month(const char *p)
{
  if (p[0] < '0' || p[0] > '1' || !is_digit(p[1])) return false;
  if (p[0] == '0' && p[1] == '0') return false;
  return p[0] != '1' || p[1] <= '2';
}

// Minutes or seconds 00-59.
bool valid_sixty(const char *p) { return p[0] >= '0' && p[0] <= '5' && is_digit(p[1]); }

// Writes the last two decimal digits of a non-negative value and returns the next free position,
// so calls can be chained.
char *put_two(char *out, int value)
{
  *out++ = static_cast<char>('0' + value / 10 % 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

}  // namespace

int ut_ValidDate(const char *text, int kind)
{
  if (kind < 1 || kind > 4) return 0;
  const bool day_first = kind == 1 || kind == 2;
  const int year_digits = (kind == 2 || kind == 4) ? 4 : 2;
  // Check the characters one by one so that a short text is never read past
  // its terminator.
  for (int i = 0; i < 4 + year_digits; ++i) {
    if (!is_digit(text[i])) return 0;
  }
  // Reached only when all earlier characters are digits, so this index is still inside the text;
  // it refuses anything longer.
  if (text[4 + year_digits] != '\0') return 0;
  const char *day = day_first ? text : text + 2;
  const char *month = day_first ? text + 2 : text;
  return (valid_day(day) && valid_month(month)) ? 1 : 0;
}

int ut_ValidTime(const char *text, int kind)
{
  if (kind != 1 && kind != 2) return 0;
  for (int i = 0; i < 6; ++i) {
    if (!is_digit(text[i])) return 0;
  }
  const int hour = (text[0] - '0') * 10 + (text[1] - '0');
  if (hour > (kind == 1 ? 23 : 11)) return 0;
  if (!valid_sixty(text + 2) || !valid_sixty(text + 4)) return 0;
  const char *p = text + 6;
  if (*p == '.') {
    ++p;
    while (is_digit(*p)) ++p;
  }
  return *p == '\0' ? 1 : 0;
}

int ut_dateasc(int32_t date, char *buffer, int kind)
{
  if (kind < 1 || kind > 4) return -1;
  if (ut_dateisvalid(date) != 0) return 0;
  const int day = date / 10000;
  const int month = date / 100 % 100;
  const int yy = date % 100;
  const bool day_first = kind == 1 || kind == 3;
  char *out = put_two(buffer, day_first ? day : month);
  *out++ = ' ';
  out = put_two(out, day_first ? month : day);
  *out++ = ' ';
  // The century goes out as its own pair: year 85 widens to 1985, giving 19 here and 85 from the
  // next call.
  if (kind >= 3) out = put_two(out, ut_WidenYear(yy) / 100);
  out = put_two(out, yy);
  *out = '\0';
  return 1;
}

int ut_timeasc(int32_t time, char *buffer, int kind)
{
  if (ut_timeisvalid(time) != 0) return 0;
  if (kind < 0 || kind > 3) return -1;
  int hour = time / 10000;
  const int minute = time / 100 % 100;
  const int second = time % 100;
  const bool twelve = kind == 1 || kind == 3;
  // Saved before the hour is reduced, because the AM/PM mark needs the 24-hour value.
  const bool pm = hour >= 12;
  if (twelve && pm) hour -= 12;

  char *out = buffer;
  const bool short_form = kind == 0 || kind == 1;
  // Tests the hour after the 12-hour reduction, so 123000 in kind 1 has hour 0 and is written as
  // 30'00" PM.
  if (!short_form || hour != 0) {
    out = put_two(out, hour);
    *out++ = 'h';
  }
  out = put_two(out, minute);
  *out++ = '\'';
  if (!short_form || hour == 0) {
    out = put_two(out, second);
    *out++ = '"';
  }
  if (twelve) {
    *out++ = ' ';
    *out++ = pm ? 'P' : 'A';
    *out++ = 'M';
  }
  *out = '\0';
  return 1;
}
