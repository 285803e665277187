// Tidal constituents, node factors and nodal angles, and the harmonic sums
// of a station. Core time: seconds since 2000-01-01 00:00 on the station's
// clock; the corrections are taken at UTC (core time minus the meridian).
#pragma once

#include <cstdint>

#include "tides/prediction/tc_fixed.h"

constexpr int TC_CONSTITUENTS = 133;            // rows of the constituent table
constexpr int TC_MAX_TERMS = 150;               // constituent pairs a record may hold
constexpr int TC_CORRECTIONS = 85;              // entries of the correction vector
constexpr int TC_ANGLE_BASE = 43;               // first nodal angle of the vector
constexpr uint32_t TC_TABLE_END = 1610612736u;  // core time where the tables end
constexpr uint32_t TC_REFRESH = 1800;           // seconds before corrections are redone

struct TcConstituent {
  uint32_t mantissa;  // period in seconds is mantissa / 2^shift
  uint32_t shift;
  uint32_t factor_index;  // node factor f: vector[factor_index]
  uint32_t v0;            // equilibrium argument at core time 0, 1/65536 turn
  uint32_t angle_index;   // nodal angle u: vector[43 + angle_index]
};
extern const TcConstituent *const constituent_table;

// One constituent of a station: phase (16.16 turns, the epoch kappa),
// amplitude (millimetres or thousandths of a knot), constituent number.
struct TcTerm {
  int32_t phase;
  uint16_t amplitude;
  uint16_t constituent;
};
static_assert(sizeof(TcTerm) == 8);

// A term ready to sum: f x amplitude (16.16) and V0 + u - kappa (16.16 turns).
struct TcReadyTerm {
  int32_t amplitude;
  int32_t phase;
};

// The harmonic constants of one component of a station.
struct TcHarmonic {
  int32_t mean;   // mean level, millimetres (currents: knots x 1000)
  int32_t count;  // number of terms
  const TcTerm *terms;
  int32_t meridian;  // station's time meridian, seconds east of UTC
};

void compute_global_tide_data(int32_t vector[TC_CORRECTIONS], uint32_t t);
void set_tide_data(const TcHarmonic *station, const int32_t vector[TC_CORRECTIONS], TcReadyTerm *terms);
uint32_t compute_angle(int n, int32_t phase, uint32_t t);
int32_t sum_variable_components(const TcHarmonic *station, const TcReadyTerm *terms, uint32_t t);

// The angle of one constituent at t, t + step, t + 2 step, ... advanced by
// additions: t x 2^s mod c and its ratio to c (the quotient and remainder
// of d x 2^17 / c) carried from one instant to the next, so that
// tc_angle_fraction gives exactly fixed_long_ratio(d, c) of compute_angle.
struct TcAngleRun {
  uint32_t c;       // the row's mantissa
  uint32_t d;       // t x 2^shift mod c
  uint32_t inc;     // step x 2^shift mod c
  uint32_t q, r;    // d x 2^17 = q c + r
  uint32_t qi, ri;  // inc x 2^17 = qi c + ri
  bool exact;       // c <= 2^31: the carried quotient holds
};
void tc_angle_start(TcAngleRun *a, int n, uint32_t t, uint32_t step);
// The run's angle one step on.
inline void tc_angle_advance(TcAngleRun *a)
{
  uint64_t d = (uint64_t)a->d + a->inc;
  bool turned = d >= a->c;
  if (turned) d -= a->c;
  a->d = (uint32_t)d;
  if (!a->exact) return;
  // r + ri stays below 2c <= 2^32.
  uint32_t r = a->r + a->ri, q = a->q + a->qi;
  if (r >= a->c) {
    r -= a->c;
    q++;
  }
  if (turned) q -= 1u << 17;
  a->r = r;
  a->q = q;
}
// The angle's fraction of a turn, 1/65536 (compute_angle without the phase).
inline uint32_t tc_angle_fraction(const TcAngleRun *a)
{
  return a->exact ? (a->q >> 1) + (a->q & 1) : fixed_long_ratio(a->d, a->c);
}
// sum_variable_components with the angles of `runs` (one per term).
int32_t sum_variable_run(const TcHarmonic *station, const TcReadyTerm *terms, const TcAngleRun *runs);
int32_t compute_primary_derivative(const TcHarmonic *station, const int32_t *coefficients, uint32_t t);
int min_period_index(int first, int second);
int search_min_period(const TcHarmonic *station);
void compute_component_ratios(const TcHarmonic *station, int m, int32_t *ratios);
// coefficient_i := f x amplitude_i x ratio_i, from ready terms.
void compute_derivative_coefficients(const TcHarmonic *station, const TcReadyTerm *terms, const int32_t *ratios,
                                     int32_t *coefficients);
// Ready terms at time t: the corrections at t minus the meridian, then set_tide_data.
void compute_ready_terms(const TcHarmonic *station, uint32_t t, TcReadyTerm *terms);

// Speed of a constituent in degrees per hour (for tests and tools).
double tc_constituent_speed(int n);
