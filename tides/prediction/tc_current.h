// Harmonic currents: signed speeds of reversing currents (flood positive),
// their maxima and slacks, and the speed and direction of rotary currents.
#pragma once

#include <cstdint>

#include "tides/prediction/tc_secondary.h"
#include "tides/prediction/tc_tide.h"

// Current event kinds of the cores.
enum : int32_t {
  TC_MAX_FLOOD = 0,
  TC_MAX_EBB = 1,
  TC_SLACK_BEFORE_FLOOD = 2,
  TC_SLACK_BEFORE_EBB = 3,
  TC_NO_CURRENT_EVENT = 8
};
// Local events of a rotary current's speed.
enum : int32_t { TC_SPEED_MAXIMUM = 0, TC_SPEED_MINIMUM = 2 };
// Kinds of current samples.
enum : int32_t { TC_FLOOD = 4, TC_EBB = 5 };

struct TcCurrent {
  TcHarmonic h;              // mean and terms in thousandths of a knot
  uint16_t flood_direction;  // minutes of arc
  uint16_t ebb_direction;
  int32_t square_root;  // non-zero: the harmonic sum is the square root of the speed
};

struct TcRotary {
  const TcCurrent *major;     // first component (north, or along the flood direction)
  const TcCurrent *minor;     // second component (east, or across)
  uint32_t direction_offset;  // minutes of arc added to the components' angle
  uint16_t flood_direction, ebb_direction;
};

struct TcRotaryValue {
  uint32_t direction;  // minutes of arc, 0-21599
  uint32_t speed;      // thousandths of a knot
};

int32_t compute_primary_current(const TcCurrent *station, uint32_t t);
void compute_primary_current_array(const TcCurrent *station, uint32_t t0, uint32_t step, int count, int32_t *values);
void next_primary_current(TcExtreme *out, const TcCurrent *station, uint32_t t, int32_t *ratios);

void compute_primary_rotary(const TcRotary *rotary, uint32_t t, TcRotaryValue *out);
void compute_primary_rotary_array(const TcRotary *rotary, uint32_t t0, uint32_t step, int count, TcRotaryValue *values);

// Reversing currents: the current of a sum, and the search functions of the
// root search (the current itself is the function whose zeros are slacks).
int32_t evaluate_primary_current(TcSearch *search, uint32_t t);
void setup_primary_current(TcSearch *search, uint32_t t);

// Subordinate current stations: the ring of the reference's maxima with a
// slack between each two, times and speeds by the strength of the current.
struct TcCurrentEvent {
  int32_t kind;   // 0-3, 8 none
  uint32_t time;  // core time at the subordinate station
  int32_t speed;  // thousandths of a knot, negative for ebb
};
extern const TcRingOps tc_current_ring;
void search_current_slack(TcRing *ring);
uint32_t compute_secondary_current_time(const TcRing *ring, int i);
void next_secondary_currents(const TcSecondary *s, uint32_t t, TcCurrentEvent *events, int count, int32_t *ratios);
void compute_secondary_current_array(const TcSecondary *s, uint32_t t0, uint32_t step, int count, int32_t *values,
                                     int32_t *ratios);

// Rotary currents. `ratios` holds 2 x 150 words: the major component's
// ratios, then the minor's.
struct TcRotaryEvent {
  int32_t kind;        // 0-3 classified, 8 none
  uint32_t time;       // core time
  uint32_t direction;  // minutes of arc
  uint32_t speed;      // thousandths of a knot
};
// Local maximum (0) or minimum (2) of the speed after (before) t; 8 none.
void next_local_primary_rotary(TcExtreme *out, const TcRotary *rotary, uint32_t t, int32_t *ratios);
void previous_local_primary_rotary(TcExtreme *out, const TcRotary *rotary, uint32_t t, int32_t *ratios);
// The next (previous) merged and classified rotary event after (before) t.
void next_primary_rotary(TcRotaryEvent *out, const TcRotary *rotary, uint32_t t, int32_t *ratios);
void search_previous_rotary_extreme(TcRotaryEvent *out, const TcRotary *rotary, uint32_t t, int32_t *ratios);
// Flood (0) or ebb (1) of a maximum; slack before flood (2) or ebb (3) of a
// minimum, by the direction of the following local event.
int32_t identify_rotary_event(const TcRotary *rotary, int32_t local_kind, uint32_t time, uint32_t direction,
                              int32_t *ratios);
// Event kinds to sample kinds: 0 and 3 flood (4), 1 and 2 ebb (5), others 8.
int32_t identify_rotary(int32_t kind);

extern const TcRingOps tc_rotary_ring;
uint32_t compute_secondary_rotary_time(const TcRing *ring, int i);
// The subordinate's speed and direction for a reference value, with the
// ring placed at the sample.
void tc_secondary_rotary_value(const TcRing *ring, const TcRotaryValue *reference, TcRotaryValue *out);
void next_secondary_rotaries(const TcSecondary *s, uint32_t t, TcRotaryEvent *events, int count, int32_t *ratios);
void compute_secondary_rotary_array(const TcSecondary *s, uint32_t t0, uint32_t step, int count, TcRotaryValue *values,
                                    int32_t *kinds, int32_t *ratios);
