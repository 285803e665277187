// Harmonic currents: signed speeds of reversing currents (flood positive),
// their maxima and slacks, and the speed and direction of rotary currents.
#pragma once

#include <cstdint>

#include "tides/tc_tide.h"

// Current event kinds of the cores.
enum : int32_t {
  TC_MAX_FLOOD = 0,
  TC_MAX_EBB = 1,
  TC_SLACK_BEFORE_FLOOD = 2,
  TC_SLACK_BEFORE_EBB = 3,
  TC_NO_CURRENT_EVENT = 8
};

struct TcCurrent {
  TcHarmonic h;          // mean and terms in thousandths of a knot
  uint16_t flood_direction;  // minutes of arc
  uint16_t ebb_direction;
  int32_t square_root;   // non-zero: the harmonic sum is the square root of the speed
};

struct TcRotary {
  const TcCurrent *major;  // first component (north, or along the flood direction)
  const TcCurrent *minor;  // second component (east, or across)
  uint32_t direction_offset;  // minutes of arc added to the components' angle
  uint16_t flood_direction, ebb_direction;
};

struct TcRotaryValue {
  uint32_t direction;  // minutes of arc, 0-21599
  uint32_t speed;      // thousandths of a knot
};

int32_t compute_primary_current(const TcCurrent *station, uint32_t t);
void compute_primary_current_array(const TcCurrent *station, uint32_t t0, uint32_t step,
                                   int count, int32_t *values);
void next_primary_current(TcExtreme *out, const TcCurrent *station, uint32_t t, int32_t *ratios);

void compute_primary_rotary(const TcRotary *rotary, uint32_t t, TcRotaryValue *out);
void compute_primary_rotary_array(const TcRotary *rotary, uint32_t t0, uint32_t step, int count,
                                  TcRotaryValue *values);
