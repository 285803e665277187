// Fixed-point arithmetic of the tide cores (16.16 numbers, angles as
// fractions of a turn) and the instants of the moon's quarter phases.
#pragma once

#include <cstdint>

// 16.16 fixed point: 65536 is 1.0.
constexpr int32_t TC_ONE = 0x10000;

// Seconds from 1970-01-01 to 2000-01-01 (the origin of core time).
constexpr uint32_t TC_EPOCH_2000 = 946684800u;

// Number of quarter phases held in the correction table; quarter n of the
// table is n quarters after the new moon of 6 January 2000.
constexpr int TC_MOON_QUARTERS = 2524;

// sin of i/512 turn x 65536, rounded, i = 0..512 (fixed at build time, so
// the inline functions below read it without a first-use check).
extern const int32_t tc_sin_table[513];

inline int32_t fixed_multiply(int32_t a, int32_t b)
{
  uint32_t A = a < 0 ? 0u - (uint32_t)a : (uint32_t)a;
  uint32_t B = b < 0 ? 0u - (uint32_t)b : (uint32_t)b;
  uint32_t ah = A >> 8, al = A & 0xFF, bh = B >> 8, bl = B & 0xFF;
  uint32_t r = ((al * bh + ah * bl + 128) >> 8) + ah * bh;
  if ((a < 0) != (b < 0)) r = 0u - r;
  return (int32_t)r;
}

// sin of angle (1/65536 turn), 16.16: the table interpolated over the 128
// steps between two entries, rounded half away from zero.
inline int32_t fixed_positive_sin(uint32_t angle)
{
  angle &= 0xFFFF;
  uint32_t i = angle >> 7, f = angle & 127;
  int32_t x = (tc_sin_table[i + 1] - tc_sin_table[i]) * (int32_t)f;
  return tc_sin_table[i] + (x >= 0 ? (x + 64) >> 7 : -((64 - x) >> 7));
}

inline int32_t fixed_positive_cos(uint32_t angle) { return fixed_positive_sin(angle + 0x4000); }

int32_t fixed_square(int32_t a);
uint32_t fixed_long_ratio(uint32_t a, uint32_t b);
int32_t fixed_divide(int32_t a, int32_t b);
uint32_t fixed_reduced_atan(int32_t r);
int32_t fixed_distance(int32_t r);
void cartesian_to_polar(int32_t x, int32_t y, uint32_t *angle, int32_t *radius);
int32_t fixed_square_root(int32_t a);

// Instant (core time, UTC) of quarter n, 0 <= n < TC_MOON_QUARTERS.
uint32_t tc_moon_quarter_instant(int n);

// First quarter phase after t and last one before t (core time, UTC);
// kind 0 new moon, 1 first quarter, 2 full moon, 3 last quarter. Return 0 on
// success, 1 when t lies beyond the tabulated quarters (no answer).
int next_moon_phase(uint32_t t, uint32_t *instant, int *kind);
int previous_moon_phase(uint32_t t, uint32_t *instant, int *kind);

// Lunations since the new moon of 6 January 2000, 16.16; the low 16 bits
// are the fraction of the current lunation.
int32_t moon_phase_fraction(uint32_t t);

// Read-only tables, exposed for the tests.
extern const int32_t *const sin_array;              // 513 entries
extern const int16_t *const moon_phase_correction;  // TC_MOON_QUARTERS entries
