// The crossing between the integer cores and the callers' doubles: time
// scales (local seconds and core time), units, chunked value arrays and
// event lists, and the moon quarter searches in Unix time.
#pragma once

#include <cstdint>

#include "chart/ports/sx_tide_values.h"
#include "kernel/utilities/qmx_status.h"
#include "tides/prediction/tc_current.h"
#include "tides/prediction/tc_secondary.h"

// Stations as the bridge takes them: the core record plus the shift, the
// user's local time offset minus the station's meridian in seconds.
struct TcPrimaryTide {
  TcHarmonic h;
  int32_t shift;
};
struct TcSecondaryTide {
  TcSecondary s;
  int32_t shift;
};
struct TcPrimaryCurrent {
  TcCurrent c;
  int32_t shift;
};
// Subordinate current station: reversing when s.rotary is null, else rotary.
struct TcSecondaryCurrent {
  TcSecondary s;
  int32_t shift;
};
struct TcPrimaryRotary {
  TcRotary r;
  int32_t shift;
};

constexpr int TC_CHUNK = 256;  // samples per core call (the context's scratch array)
constexpr int TC_BATCH = 50;   // subordinate events per core call

// Core time of local seconds for a station with the given shift, and back.
uint32_t tc_core_time(int32_t local_seconds, int32_t shift);
int32_t tc_local_seconds(uint32_t core, int32_t shift);

QMX_Status TC_compute_primary_tide_array(const TcPrimaryTide *st, int32_t start, int32_t step, int count,
                                         TideValue *out, int32_t *scratch);
QMX_Status TC_compute_secondary_tide_array(const TcSecondaryTide *st, int32_t start, int32_t step, int count,
                                           TideValue *out, int32_t *scratch, int32_t *ratios);
QMX_Status TC_compute_primary_current_array(const TcPrimaryCurrent *st, int32_t start, int32_t step, int count,
                                            CurrentValue *out, int32_t *scratch);
QMX_Status TC_compute_secondary_current_array(const TcSecondaryCurrent *st, int32_t start, int32_t step, int count,
                                              CurrentValue *out, int32_t *scratch, int32_t *ratios);
// Rotary arrays: `pairs` is the scratch of 256 {direction, speed} pairs,
// `kinds` (subordinate stations) 256 words; `ratios` 2 x 150 words.
QMX_Status TC_compute_primary_rotary_array(const TcPrimaryRotary *st, int32_t start, int32_t step, int count,
                                           CurrentValue *out, TcRotaryValue *pairs, int32_t *ratios);
QMX_Status TC_compute_secondary_rotary_array(const TcSecondaryCurrent *st, int32_t start, int32_t step, int count,
                                             CurrentValue *out, TcRotaryValue *pairs, int32_t *kinds, int32_t *ratios);
QMX_Status TC_next_primary_tides(const TcPrimaryTide *st, int32_t start, TideValue *out, int count, int32_t *ratios);
QMX_Status TC_next_secondary_tides(const TcSecondaryTide *st, int32_t start, TideValue *out, int count,
                                   int32_t *ratios);
QMX_Status TC_next_primary_currents(const TcPrimaryCurrent *st, int32_t start, CurrentValue *out, int count,
                                    int32_t *ratios);
QMX_Status TC_next_secondary_currents(const TcSecondaryCurrent *st, int32_t start, CurrentValue *out, int count,
                                      int32_t *ratios);
QMX_Status TC_next_primary_rotaries(const TcPrimaryRotary *st, int32_t start, CurrentValue *out, int count,
                                    int32_t *ratios);
QMX_Status TC_next_secondary_rotaries(const TcSecondaryCurrent *st, int32_t start, CurrentValue *out, int count,
                                      int32_t *ratios);

// Moon quarters in Unix seconds (UTC). 0x1001D when the instant lies beyond
// the tabulated quarters.
QMX_Status TC_next_moon_phase(int64_t t, int64_t *instant, int *kind);
QMX_Status TC_previous_moon_phase(int64_t t, int64_t *instant, int *kind);
int32_t TC_moon_phase_fraction(int64_t t);
