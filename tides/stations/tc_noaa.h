// Harmonic-method front ends: one value, a series or the day's events of a
// loaded station, in the caller's local date and time.
#pragma once

#include <cstdint>

#include "tides/stations/tc_station.h"

// Scratch arrays of one call (the large arrays of the caller's context).
struct TcScratch {
  int32_t ratios[2 * TC_MAX_TERMS];
  int32_t values[TC_CHUNK];
  TcRotaryValue pairs[TC_CHUNK];  // rotary values
  int32_t kinds[TC_CHUNK];        // kinds of subordinate rotary samples
};

// Local seconds of a local date and time counted on the station's own
// meridian; TC_BAD_DATE when they cannot be formed.
QMX_Status tc_LocalSeconds(const TcStationRecord *st, int32_t date, int32_t time, int32_t *seconds);

QMX_Status tc_NOAATide(TcStationRecord *st, int reference, int32_t date, int32_t time, TideValue *out,
                       TcScratch *scratch);
QMX_Status tc_NOAATides(TcStationRecord *st, int reference, int32_t date, int32_t time, int32_t span_hours,
                        uint32_t step, TideValue *out, TcScratch *scratch);
QMX_Status tc_NOAADailyTides(TcStationRecord *st, int reference, int32_t date, TideValue out[5], TcScratch *scratch);

// Currents. The station's format (its reference's, for a subordinate
// station) tells reversing from rotary currents. A subordinate station with
// all four time differences and both speed ratios is predicted as such;
// one that lacks any of them has no single values or series
// (0x10010017), and its daily events are the reference station's events
// corrected by the values it has.
QMX_Status tc_NOAACurrent(TcStationRecord *st, int reference, int32_t date, int32_t time, CurrentValue *out,
                          TcScratch *scratch);
QMX_Status tc_NOAACurrents(TcStationRecord *st, int reference, int32_t date, int32_t time, int32_t span_hours,
                           uint32_t step, CurrentValue *out, TcScratch *scratch);
QMX_Status tc_NOAADailyCurrents(TcStationRecord *st, int reference, int32_t date, CurrentValue out[11],
                                TcScratch *scratch);
// Corrects the records when the station is an incomplete subordinate
// station, else leaves them.
QMX_Status tc_NOAADailySimpleCurrents(const TcStationRecord *st, int reference, int32_t date, CurrentValue out[11]);
QMX_Status tc_NOAADailySecondaryCurrents(const TcStationRecord *st, int32_t date, CurrentValue out[11]);

// Number of records of a series: span x 20 / step, step in 3-minute units.
int tc_SeriesCount(int32_t span_hours, uint32_t step);
