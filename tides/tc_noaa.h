// Harmonic-method front ends: one value, a series or the day's events of a
// loaded station, in the caller's local date and time.
#pragma once

#include <cstdint>

#include "tides/tc_station.h"

// Scratch arrays of one call (the large arrays of the caller's context).
struct TcScratch {
  int32_t ratios[2 * TC_MAX_TERMS];
  int32_t values[TC_CHUNK];
};

// Local seconds of a local date and time counted on the station's own
// meridian; TC_BAD_DATE when they cannot be formed.
QMX_Status tc_LocalSeconds(const TcStationRecord *st, int32_t date, int32_t time,
                           int32_t *seconds);

QMX_Status tc_NOAATide(TcStationRecord *st, int reference, int32_t date, int32_t time,
                       TideValue *out, TcScratch *scratch);
QMX_Status tc_NOAATides(TcStationRecord *st, int reference, int32_t date, int32_t time,
                        int32_t span_hours, uint32_t step, TideValue *out, TcScratch *scratch);
QMX_Status tc_NOAADailyTides(TcStationRecord *st, int reference, int32_t date, TideValue out[5],
                             TcScratch *scratch);

// Reversing currents of reference stations; subordinate stations are served
// by correcting the reference station's daily events.
QMX_Status tc_NOAACurrent(TcStationRecord *st, int reference, int32_t date, int32_t time,
                          CurrentValue *out, TcScratch *scratch);
QMX_Status tc_NOAACurrents(TcStationRecord *st, int reference, int32_t date, int32_t time,
                           int32_t span_hours, uint32_t step, CurrentValue *out,
                           TcScratch *scratch);
QMX_Status tc_NOAADailyCurrents(TcStationRecord *st, int reference, int32_t date,
                                CurrentValue out[11], TcScratch *scratch);
QMX_Status tc_NOAADailySecondaryCurrents(const TcStationRecord *st, int32_t date,
                                         CurrentValue out[11]);

// Number of records of a series: span x 20 / step, step in 3-minute units.
int tc_SeriesCount(int32_t span_hours, uint32_t step);
