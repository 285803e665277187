// Harmonic tides of reference stations: heights, series, high and low waters.
#pragma once

#include <cstdint>

#include "tides/prediction/tc_constituents.h"

// Extreme kinds of tides.
enum : int32_t { TC_HIGH_WATER = 0, TC_LOW_WATER = 1, TC_NO_EXTREME = 6 };

struct TcExtreme {
  int32_t kind;
  uint32_t time;  // core time
};

// Work state of a search: the station, its ready terms and derivative
// coefficients, and the time at which they were last computed.
struct TcSearch {
  const TcHarmonic *station;
  int32_t *ratios;  // one 16.16 ratio per term (the context's ratio array)
  TcReadyTerm terms[TC_MAX_TERMS];
  int32_t coefficients[2 * TC_MAX_TERMS];
  uint32_t refreshed;
};

int32_t compute_primary_tide(const TcHarmonic *station, uint32_t t);
void compute_primary_tide_array(const TcHarmonic *station, uint32_t t0, uint32_t step, int count, int32_t *values);
void next_primary_tide(TcExtreme *out, const TcHarmonic *station, uint32_t t, int32_t *ratios);
void previous_primary_tide(TcExtreme *out, const TcHarmonic *station, uint32_t t, int32_t *ratios);

// Root of f between low and high, f(low) = d and f(high) = e of opposite signs.
typedef void (*TcSetup)(TcSearch *search, uint32_t t);
typedef int32_t (*TcEvaluate)(TcSearch *search, uint32_t t);
uint32_t search_zero(TcSearch *search, uint32_t low, uint32_t high, int32_t d, int32_t e, TcSetup setup,
                     TcEvaluate evaluate);
void setup_derivative(TcSearch *search, uint32_t t);
int32_t evaluate_tide_derivative(TcSearch *search, uint32_t t);

// Rounds a 16.16 value to an integer, halves away from zero.
int32_t tc_round_fixed(int32_t s);
