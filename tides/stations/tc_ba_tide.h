// Admiralty-type tide front ends: standard ports through the height engine,
// secondary ports by time and height differences from their standard port,
// the day's high waters for the tidal streams, and day arithmetic.
//
// Inside these functions an event's time is an HHMMSS offset from the
// requested day's midnight (negative before it, 240000 and above after);
// only final results are limited to the day.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "tides/prediction/tc_ba_core.h"
#include "tides/stations/tc_ba_station.h"

enum : QMX_Status {
  TC_NO_PLACE = 0x10018u,  // a standard time outside the tabulated times
};

// Standard-port values; `reference` set predicts a secondary port's
// standard port. Each computes the parameters of its date first.
QMX_Status tc_BATide(TcBATideRecord *st, int reference, int32_t date, int32_t time, TideValue *out);
QMX_Status tc_BATides(TcBATideRecord *st, int reference, int32_t date, int32_t time, int32_t span_hours, uint32_t step,
                      TideValue *out);
QMX_Status tc_BADailyTides(TcBATideRecord *st, int reference, int32_t date, TideValue out[5]);
// The first one to three high waters of the standard port on the date, as
// UTC seconds.
QMX_Status tc_GetHWTides(TcBATideRecord *st, int32_t date, int *count, int32_t instants[3]);
// The standard port's last extreme before the instant and first at or after.
QMX_Status tc_GetBABigEvents(TcBATideRecord *st, int32_t date, int32_t time, TideValue *previous, TideValue *next);

QMX_Status tc_SetBASecHeight(TcBATideRecord *st, TideValue *event);
QMX_Status tc_GetBASecWaterTime(const TcBATideRecord *st, TideValue *event, int high);
QMX_Status tc_GetBABigSec(const TcBATideRecord *st, int32_t date, TideValue *event);
QMX_Status tc_BASecondaryDailyTides(TcBATideRecord *st, int32_t date, TideValue events[5]);
QMX_Status tc_BASecondaryTide(TcBATideRecord *st, int32_t date, int32_t time, TideValue *out);
QMX_Status tc_BASecondaryTides(TcBATideRecord *st, int32_t date, int32_t time, int32_t span_hours, uint32_t step,
                               TideValue *out);

// Moves the date and time back by whole days (forward for a negative count).
QMX_Status subtract_days(int32_t offset, int32_t *date, int32_t *time, int32_t days);

// HHMMSS offsets and seconds.
int32_t tc_OffsetSeconds(int32_t hhmmss);
int32_t tc_SecondsOffset(int32_t seconds);
