// Times of day, dates and time offsets as the front end holds them: doubles
// in decimal digit form, and their calendar arithmetic.
//
//   time of day / offset   HHMMSS = h * 10000 + m * 100 + s; an offset may be
//                          negative, every field then carries the sign
//                          (-053000 is minus 5 h 30 min)
//   date                   DDMMYY = d * 10000 + m * 100 + two-digit year
//   minutes form           whole minutes since midnight
//
// Fields are read from the whole part of the double, truncating. A month
// outside 1-12 reads as 1, a day below 1 or past the end of its month as 1.
// A two-digit year y is a leap year when y % 4 == 0 (00 included).
//
//   double t; int32_t carry;
//   TD_AddTimeOffsetToTime(235930, 45, &t, &carry);   // t 15, carry +1
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

double TD_BuildTime(int32_t hours, int32_t minutes, int32_t seconds);
double TD_BuildDate(int32_t day, int32_t month, int32_t year);

// Nominal time zone of a longitude: x is longitude + 180 (0-360). The zone
// is whole hours, -12 to +12, as an offset double; a longitude on a zone
// border belongs to the zone west of it (x 187.5, 7.5 E, gives 0).
double TD_GetTimeZoneOffset(double x);

// Sum of two offsets, as an offset (fields keep the sign of the sum).
double TD_AddTimeOffsets(double a, double b);

// time + offset wrapped into one day; *days is the day carry (-1, 0, +1
// for offsets of less than a day).
QMX_Status TD_AddTimeOffsetToTime(double time, double offset, double *outTime, int32_t *days);

// TD_AddTimeOffsetToTime(time, TD_AddTimeOffsets(offset1, offset2)).
QMX_Status TD_ClockCounter(double time, double offset1, double offset2, double *outTime, int32_t *days);

// Local date and time of a UTC date and time under the offset.
QMX_Status TD_CalcLocalTimeAndDate(double date, double time, double offset, double *outDate, double *outTime);

// Moves the date by n days (n may be negative); years wrap 99 <-> 00.
void fe_ApplyDaysToDate(double *date, int32_t n);

// The ship's UTC date and time (the context's) in the user's time mode:
// with time mode 2 turned into local time with the settings' offset. 1 when
// the offset moved the date off a known UTC date (the context's
// date-changed flag is then set), else 0.
int32_t fe_LocalDateTime(FrontEndDB *frontEnd, double *date, double *time);

// Minutes since midnight of a time double, and back (HHMM00).
int32_t fe_FETimeMins(double time);
double fe_MinsFETime(int32_t minutes);

// Last day of a month (1-12) in a two-digit year.
int32_t td_LastDayOfMonth(int32_t month, int32_t year);
