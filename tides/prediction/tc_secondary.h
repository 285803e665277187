// Subordinate stations: corrections of a reference station's extremes by
// time and height differences that vary with the height of the tide, kept
// in a ring of twelve extremes around the evaluated time.
#pragma once

#include <cstdint>

#include "tides/prediction/tc_tide.h"

struct TcCurrent;
struct TcRotary;

// A subordinate station. Tides: high and low water; currents: maximum flood
// and maximum ebb in the same fields, with the slack differences besides.
struct TcSecondary {
  const TcHarmonic *primary;
  int32_t high_time;    // seconds
  int32_t high_height;  // millimetres (currents: thousandths of a knot)
  int32_t high_ratio;   // 16.16
  int32_t low_time;
  int32_t low_height;
  int32_t low_ratio;
  int32_t slack_flood_time;  // currents only
  int32_t slack_ebb_time;
  int32_t meridian;
  // Currents: the reference station (reversing or rotary) and the
  // subordinate's own flood and ebb directions in minutes of arc.
  const TcCurrent *current;
  const TcRotary *rotary;
  uint16_t flood_direction;
  uint16_t ebb_direction;
};

struct TcRingEntry {
  uint32_t reference;  // core time at the reference station
  uint32_t adjusted;   // time of the event at the subordinate station
  int32_t kind;
  int32_t value;  // reference height (or speed) at the extreme
  int32_t extra;
};

struct TcRing;

// What a ring does by the kind of its station: search the reference's next
// and previous extreme, tell an extreme that is none, compute an entry's
// adjusted time, and place the slack between the previous and the current
// entry (reversing currents only; null for the others).
struct TcRingOps {
  void (*next)(TcRing *ring, TcRingEntry *entry, uint32_t t);
  void (*previous)(TcRing *ring, TcRingEntry *entry, uint32_t t);
  bool (*none)(const TcRingEntry *entry);
  uint32_t (*time)(const TcRing *ring, int i);
  void (*slack)(TcRing *ring);
};
extern const TcRingOps tc_tide_ring;

struct TcRing {
  TcRingEntry e[12];
  int current, previous;
  int32_t min, max;
  // Reversing currents: the slack between the previous and the current entry.
  uint32_t slack_reference, slack_adjusted;
  uint32_t step;
  const TcSecondary *secondary;
  int32_t *ratios;
  const TcRingOps *ops;  // null: tides
};

void load_extremes_array(TcRing *ring, uint32_t t);
void update_extremes_array(TcRing *ring, uint32_t t);
uint32_t compute_secondary_tide_time(const TcRing *ring, int i);
// Position of a reference value within the ring's range, 16.16 in [0, 1].
int32_t tc_height_fraction(const TcRing *ring, int32_t h);
int32_t tc_secondary_height(const TcSecondary *s, int32_t h, int32_t fraction);

struct TcTideEvent {
  int32_t kind;
  uint32_t time;   // core time at the subordinate station
  int32_t height;  // millimetres
};
// Reference time of a subordinate time t, by linear interpolation between
// the ring's previous and current entries (through the slack when the ring
// has one).
uint32_t tc_ring_reference_time(const TcRing *ring, uint32_t t);
// Rounds a 16.16 product held in 64 bits, halves away from zero.
int64_t tc_round_fixed64(int64_t v);

void next_secondary_tides(const TcSecondary *s, uint32_t t, TcTideEvent *events, int count, int32_t *ratios);
void compute_secondary_tide_array(const TcSecondary *s, uint32_t t0, uint32_t step, int count, int32_t *values,
                                  int32_t *ratios);
