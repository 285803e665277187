// Calendar and time utilities on the date and time forms the plotter passes
// around:
//
//   date          DDMMYY as an integer (25 December 2008 is 251208) or the
//                 same number in a double; February has 29 days when
//                 YY % 4 == 0 (exact for 2000-2099)
//   time of day   HHMMSS, 0 to 235959 (14:30:05 is 143005)
//   time offset   signed HHMMSS with up to 9999 hours: -99995959..99995959,
//                 in seconds -35999999..35999999
//   date offset   signed DDMMYY counting months as 30 and years as 365 days:
//                 -311299..311299, as a day count -36495..36495
//   seconds       signed 32-bit seconds since 1 January 1970 00:00:00 UTC;
//                 negative values are refused
//
// Two-digit years are widened with one pivot everywhere: 70-99 are
// 1970-1999 and 00-69 are 2000-2069. Conversions to and from seconds use
// the Gregorian leap rule of ut_yearisleap.
//
// The routines keep no state, allocate nothing and may be called from any
// task. Results are small integers (not status words): "1/0" means 1 for
// success or a valid value and 0 otherwise, "0/1" means 0 valid, 1 invalid.
// Outputs are written only on success unless a routine says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

// A date and a time of day passed together by value.
struct ut_DateTime {
  int32_t date;  // DDMMYY
  int32_t time;  // HHMMSS
};
static_assert(sizeof(ut_DateTime) == 8);

// A date as three bytes: day, month, two-digit year.
struct ut_DateBytes {
  uint8_t day;
  uint8_t month;
  uint8_t year;
};
static_assert(sizeof(ut_DateBytes) == 3);

// A time as a 32-bit hour, a signed 8-bit minute and an unsigned 8-bit second.
struct ut_TimeRecord {
  int32_t hour;
  int8_t minute;
  uint8_t second;
};
static_assert(offsetof(ut_TimeRecord, minute) == 4);
static_assert(offsetof(ut_TimeRecord, second) == 5);

// Status of the seconds conversions.
enum {
  UT_TIME_OK = 0,
  UT_TIME_NOT_REPRESENTABLE = 3,  // no second since 1970 names that time
  UT_TIME_NEGATIVE = 4,           // negative (or out of range) input
};

// ---- Checks and parts --------------------------------------------------------

// 1 for a Gregorian leap year (four-digit year), else 0.
int ut_yearisleap(int year);

// 0/1: 0 for a calendar date (two-digit leap rule) not above 311299.
int ut_dateisvalid(int32_t date);

// 0/1: 0 for a time of day.
int ut_timeisvalid(int32_t time);

// 0/1: checks the time, then the date, and only then stores both.
int ut_mkdatetime(ut_DateTime *pair, int32_t date, int32_t time);

// The halves of a pair; result 0.
int ut_getdate(ut_DateTime pair, int32_t *date);
int ut_gettime(ut_DateTime pair, int32_t *time);

// DD, MM and YY of a date; HH, MM and SS of a time; result 0.
int ut_getday(int32_t date, int32_t *day);
int ut_getmonth(int32_t date, int32_t *month);
int ut_getyear(int32_t date, int32_t *year);
int ut_gethour(int32_t time, int32_t *hour);
int ut_getmin(int32_t time, int32_t *minute);
int ut_getsec(int32_t time, int32_t *second);

// Four-digit year of a date (pivot 70); result 0.
int ut_getcompleteyear(int32_t date, int32_t *year);

// ---- Conversions between forms ---------------------------------------------

// 1/0: truncate the double, check it and store the integer date or time.
int ut_ftodate(double value, int32_t *date);
int ut_ftotime(double value, int32_t *time);

// 1/0: check the integer date or time and store it as a double.
int ut_datetof(int32_t date, double *value);
int ut_timetof(int32_t time, double *value);

// 1/0: check the bytes or the record and store the integer date or time.
int ut_gpdatetodate(const ut_DateBytes *bytes, int32_t *date);
int ut_gptimetotime(const ut_TimeRecord *record, int32_t *time);

// ---- Offset arithmetic -------------------------------------------------------

// Time offset to seconds and back; 0 when out of range (which callers cannot
// tell from a zero offset: check the range first where it matters).
int32_t ut_timeofstosecs(int32_t offset);
int32_t ut_secstotimeofs(int32_t seconds);

// Sum of two time offsets; 0 when an operand or the sum is out of range.
int32_t ut_addtimeofs(int32_t a, int32_t b);

// a minus b in seconds; 0 when either is negative or above 235959.
int32_t ut_difftime(int32_t a, int32_t b);

// 1/0: the time of day after adding a time offset, and the number of days
// it moved (negative, zero or positive).
int ut_calctime(int32_t time, int32_t offset, int32_t *new_time, int32_t *days);

// As ut_calctime, but -1 when the offset lies outside +-12 hours (+-120000).
int ut_calclocaltime(int32_t time, int32_t offset, int32_t *new_time, int32_t *days);

// Date offset to a day count and back; 0 when out of range.
int32_t ut_dateofstodays(int32_t offset);
int32_t ut_daystodateofs(int32_t days);

// 1/0: the date moved by the day count of a date offset, wrapping from year
// 99 to 00 and back.
int ut_calcdate(int32_t date, int32_t offset, int32_t *new_date);

// 1 after moving time and date by a time offset of at most 12 hours; 0 for
// an invalid date or time; -1 for an offset beyond 12 hours.
int ut_localtimeanddate(int32_t time, int32_t date, int32_t offset, int32_t *new_time, int32_t *new_date);

// ---- Seconds since 1970 ------------------------------------------------------

// Broken-down UTC time of `seconds`: UT_TIME_OK, or UT_TIME_NEGATIVE.
// Fills every field of the record (tm_isdst 0).
int ut_gmtime(int32_t seconds, struct tm *record);

// Year (since 1900), month, day of month and day of year of a day count
// since 1970; UT_TIME_OK, or UT_TIME_NEGATIVE for a negative count.
int ut_calcsUTCdate(int32_t days, struct tm *record);

// Month, day of month, year and day of year of a day of a year;
// UT_TIME_OK, or UT_TIME_NEGATIVE when the day lies outside that year.
int ut_calcsdate(int years_since_1900, int day_of_year, struct tm *record);

// Hour, minute and second of the seconds within a day; UT_TIME_OK, or
// UT_TIME_NEGATIVE outside 0..86399.
int ut_calcstime(int32_t seconds, struct tm *record);

// First non-zero difference (a minus b) of year, month, day of month, hour,
// minute and second; 0 when all six are equal.
int ut_compare_tm(const struct tm *a, const struct tm *b);

// Seconds since 1970 of a broken-down UTC time: UT_TIME_OK, or
// UT_TIME_NOT_REPRESENTABLE when no second has exactly those fields (before
// 1970, after 19 January 2038 03:14:07, 31 April, minute 60...); `seconds`
// then holds the latest second not later than the wanted time.
int ut_tm2gmt(int32_t *seconds, const struct tm *record);

// Four-digit year of `seconds`; result as ut_gmtime.
int ut_yearofuttimet(int32_t seconds, int32_t *year);

// Seconds since 1970 of a date and time minus `offset` seconds: UT_TIME_OK,
// or UT_TIME_NOT_REPRESENTABLE when the date, minutes or seconds name no
// representable time or the result is negative (a negative result is stored
// all the same) or beyond 32 bits (nothing stored). Hours are added as
// hours x 3600 and are not limited to 23.
int ut_date2time(int32_t offset, int32_t date, int32_t time, int32_t *seconds);

// Date and time of seconds + offset: UT_TIME_OK, or UT_TIME_NEGATIVE when
// that sum is negative or beyond 32 bits.
int ut_time2date(int32_t seconds, int32_t *date, int32_t *time, int32_t offset);

// ---- Texts -------------------------------------------------------------------

// 1 when `text` is exactly a date of the kind: 1 DDMMYY, 2 DDMMYYYY,
// 3 MMDDYY, 4 MMDDYYYY (day 01-31, month 01-12, not checked against each
// other); 0 otherwise and for any other kind.
int ut_ValidDate(const char *text, int kind);

// 1 when `text` is a time HHMMSS, optionally followed by "." and digits:
// kind 1 with hours 00-23, kind 2 with hours 00-11; 0 otherwise and for any
// other kind.
int ut_ValidTime(const char *text, int kind);

// Writes a date as two-digit fields separated by spaces: kind 1 "25 12 08",
// 2 "12 25 08", 3 "25 12 2008", 4 "12 25 2008" (11 bytes at most). Result
// -1 for another kind (checked first), 0 for an invalid date, else 1.
int ut_dateasc(int32_t date, char *buffer, int kind);

// Writes a time with unit marks h, ' and ": kind 0 14h30' (or 30'05" when
// the hour is 0), kind 1 the same in 12-hour form with " AM"/" PM", kind 2
// 14h30'05", kind 3 02h30'05" PM (13 bytes at most). The 12-hour forms show
// noon and midnight as 00. Result 0 for an invalid time (checked first), -1
// for a kind other than 0-3, else 1.
int ut_timeasc(int32_t time, char *buffer, int kind);
