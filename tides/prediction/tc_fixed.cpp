// Fixed-point arithmetic, table trigonometry and moon quarter phases.
#include "tides/prediction/tc_fixed.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Supplies 16.16 division, squares, roots and polar conversion, and the instants of the moon's
// quarters. The polar conversion folds a vector into one eighth of a turn, divides, and reads the
// arctangent and distance tables. Quarter instants are a closed formula plus a correction that
// MoonTable solves by Newton steps on moon_elongation; the phase queries start near the mean
// quarter index and walk through these instants. Both sets of tables are function-local statics
// built on first use, so a caller in another static initialiser still finds them filled.
constexpr double kPi = 3.14159265358979323846;

struct Tables {
  // 130 entries, not 129: a ratio of exactly 1.0 gives index 128, and the interpolation then also
  // reads entry 129.
  std::array<uint16_t, 130> atan_tab;
  std::array<uint32_t, 130> distance_tab;
  // Entry i is the 16.16 root of i * 1024, so entry 64 (1.0) holds 8192 * 8 = 65536.
  std::array<uint32_t, 257> sqrt_tab;
  Tables()
  {
    for (int i = 0; i < 130; ++i) {
      atan_tab[i] = (uint16_t)std::lround(65536.0 * std::atan(i / 128.0) / (2.0 * kPi));
      distance_tab[i] = (uint32_t)std::lround(65536.0 * std::sqrt(1.0 + (i / 128.0) * (i / 128.0)));
    }
    for (int i = 0; i <= 256; ++i) sqrt_tab[i] = (uint32_t)std::lround(8192.0 * std::sqrt((double)i));
  }
};

const Tables &tables()
{
  static const Tables t;
  return t;
}

constexpr uint32_t sqrt_scale[9] = {1, 2, 4, 8, 16, 32, 64, 128, 256};

}  // namespace

const int32_t *const sin_array = tc_sin_table;

// With |a| = 256h + l, the square over 65536 is h*h + 2hl/256 + l*l/65536; the last term is below
// one unit and is dropped. The result fits while |a| is below 181.0.
int32_t fixed_square(int32_t a)
{
  uint32_t A = a < 0 ? 0u - (uint32_t)a : (uint32_t)a;
  uint32_t h = A >> 8, l = A - 256 * h;
  return (int32_t)(((h * l + 64) >> 7) + h * h);
}

uint32_t fixed_long_ratio(uint32_t a, uint32_t b)
{
  // 17 quotient bits of a * 65536 / b, the last rounds. While a < b and
  // b <= 2^31 the bit-by-bit division below never overflows its remainder
  // and gives exactly the integer quotient of a * 2^17 / b.
  if (a < b && b <= 0x80000000u) {
    uint32_t q = (uint32_t)(((uint64_t)a << 17) / b);
    return (q >> 1) + (q & 1);
  }
  // Otherwise the 32-bit remainder of the original division loses its top
  // bits; its result is kept as it was.
  uint32_t rem = a, q = 0;
  // With a == b, and 2b within 32 bits, every step sets its bit, so q is 0x1FFFF and rounds to
  // exactly 65536. moon_phase_fraction relies on this when t falls on a quarter.
  for (int i = 0; i < 17; ++i) {
    rem <<= 1;
    q <<= 1;
    if (rem >= b) {
      rem -= b;
      q |= 1;
    }
  }
  return (q >> 1) + (q & 1);
}

// The whole part comes from integer division and the fraction from fixed_long_ratio on the
// remainder: 5 / 2 gives 2 * 65536 + 32768 = 163840, which is 2.5. Working on magnitudes makes the
// rounding symmetric about zero. b must not be zero.
int32_t fixed_divide(int32_t a, int32_t b)
{
  uint32_t A = a < 0 ? 0u - (uint32_t)a : (uint32_t)a;
  uint32_t B = b < 0 ? 0u - (uint32_t)b : (uint32_t)b;
  uint32_t q = A / B;
  uint32_t r = q * 65536u + fixed_long_ratio(A - q * B, B);
  if (((a < 0) != (b < 0)) && r != 0) return -(int32_t)r;
  return (int32_t)r;
}

// r must lie in 0 to 65536; the result runs from 0 to 0x2000, an eighth of a turn.
uint32_t fixed_reduced_atan(int32_t r)
{
  const auto &t = tables().atan_tab;
  uint32_t i = (uint32_t)r >> 9, f = (uint32_t)r & 511;
  return t[i] + (((uint32_t)(t[i + 1] - t[i]) * f + 256) >> 9);
}

int32_t fixed_distance(int32_t r)
{
  const auto &t = tables().distance_tab;
  uint32_t i = (uint32_t)r >> 9, f = (uint32_t)r & 511;
  return (int32_t)(t[i] + (((t[i + 1] - t[i]) * f + 256) >> 9));
}

void cartesian_to_polar(int32_t x, int32_t y, uint32_t *angle, int32_t *radius)
{
  int32_t X = std::abs(x), Y = std::abs(y);
  int32_t c, m;
  uint32_t a;
  // Dividing the smaller magnitude by the larger keeps c within 0 to 1.0, the range the two tables
  // cover.
  if (Y < X) {
    c = fixed_divide(Y, X);
    a = fixed_reduced_atan(c);
    m = X;
  } else {
    if (Y == 0) {
      *angle = 0;
      *radius = 0;
      return;
    }
    c = fixed_divide(X, Y);
    a = 0x4000 - fixed_reduced_atan(c);
    m = Y;
  }
  if (x < 0) a = 0x8000 - a;
  // Angle 0 is left alone, since 0x10000 - 0 would leave the 16-bit range. For x = -1.0, y = 1.0
  // the steps give 0x2000, then 0x8000 - 0x2000 = 0x6000, or 135 degrees.
  if (y < 0 && a != 0) a = 0x10000 - a;
  *angle = a;
  *radius = fixed_multiply(m, fixed_distance(c));
}

namespace {

uint32_t sqrt_lookup(uint32_t a)
{  // 0x10000 <= a < 0x40000
  const auto &t = tables().sqrt_tab;
  uint32_t i = a >> 10, f = a & 1023;
  return t[i] + (((t[i + 1] - t[i]) * f + 512) >> 10);
}

}  // namespace

int32_t fixed_square_root(int32_t value)
{
  if (value <= 0) return 0;
  uint32_t a = (uint32_t)value;
  if (a <= 0x3FFFF) {
    int s = 0;
    // Each factor of 16 multiplies the root by 4, hence s += 2, and the result is divided by 2^s
    // at the end. For 0x4000 (0.25) only the factor 4 below applies: the root 65536 is halved to
    // 32768, or 0.5.
    while (a < 0x4000) {
      a *= 16;
      s += 2;
    }
    if (a < 0x10000) {
      a *= 4;
      s += 1;
    }
    uint32_t r = sqrt_lookup(a);
    if (s == 0) return (int32_t)r;
    return (int32_t)((r + sqrt_scale[s] / 2) / sqrt_scale[s]);
  }
  int s = 0;
  uint32_t c = a;
  while (c > 0xFFFFF) {
    c = (c + 8) >> 4;
    s += 2;
  }
  // A loop and not a single test: 0xFFFFF rounds up to 0x40000, which is still one past the
  // lookup's range and needs a second step.
  while (c >= 0x40000) {
    c = (c + 2) >> 2;
    s += 1;
  }
  int32_t d = (int32_t)(sqrt_lookup(c) * sqrt_scale[s]);
  // One Newton step, the mean of d and a / d, recovers the precision lost when c was rounded down
  // to the table's range.
  d = d + fixed_divide((int32_t)a, d);
  return (d + 1) >> 1;
}

// ---------------------------------------------------------------------------
// Moon quarters. The closed formula gives each quarter to within a few hours;
// the correction table, computed once from a longer series of the moon's and
// the sun's longitudes, brings it to about a minute.

namespace {

constexpr uint32_t kQuarter0 = 483638;
constexpr uint32_t kQuarterLen = 637861;

double deg_sin(double d) { return std::sin(d * kPi / 180.0); }

// Elongation of the moon from the sun in degrees (geocentric, apparent),
// t in seconds since 2000-01-01 00:00 UTC.
double moon_elongation(double t)
{
  double T = (t + 69.0 - 43200.0) / (86400.0 * 36525.0);  // TT centuries from J2000
  double Lm = 218.3164477 + 481267.88123421 * T;
  double D = 297.8501921 + 445267.1114034 * T;
  double M = 357.5291092 + 35999.0502909 * T;
  double Mp = 134.9633964 + 477198.8675055 * T;
  double F = 93.2720950 + 483202.0175233 * T;
  static const struct {
    int d, m, mp, f;
    double c;
  } terms[] = {
      {0, 0, 1, 0, 6288774}, {2, 0, -1, 0, 1274027}, {2, 0, 0, 0, 658314},  {0, 0, 2, 0, 213618}, {0, 1, 0, 0, -185116},
      {0, 0, 0, 2, -114332}, {2, 0, -2, 0, 58793},   {2, -1, -1, 0, 57066}, {2, 0, 1, 0, 53322},  {2, -1, 0, 0, 45758},
      {0, 1, -1, 0, -40923}, {1, 0, 0, 0, -34720},   {0, 1, 1, 0, -30383},  {2, 0, 0, -2, 15327}, {0, 0, 1, 2, -12528},
      {0, 0, 1, -2, 10980},  {4, 0, -1, 0, 10675},   {0, 0, 3, 0, 10034},   {4, 0, -2, 0, 8548},  {2, 1, -1, 0, -7888},
      {2, 1, 0, 0, -6766},   {1, 0, -1, 0, -5163},   {1, 1, 0, 0, 4987},    {2, -1, 1, 0, 4036},  {2, 0, 2, 0, 3994},
      {4, 0, 0, 0, 3861},    {2, 0, -3, 0, 3665},    {0, 1, -2, 0, -2689},
  };
  double E = 1.0 - 0.002516 * T;
  double sum = 0;
  for (const auto &k : terms) {
    double c = k.c;
    if (k.m != 0) c *= (k.m == 1 || k.m == -1) ? E : E * E;
    sum += c * deg_sin(k.d * D + k.m * M + k.mp * Mp + k.f * F);
  }
  double moon = Lm + sum * 1e-6;
  double L0 = 280.46646 + 36000.76983 * T;
  double C =
      (1.914602 - 0.004817 * T) * deg_sin(M) + (0.019993 - 0.000101 * T) * deg_sin(2 * M) + 0.000289 * deg_sin(3 * M);
  double sun = L0 + C - 0.00569;
  return moon - sun;
}

// Formula instant of quarter n without its correction.
int64_t formula_quarter(int n)
{
  // The phase wraps to one turn, and the sine term shifts the evenly spaced quarters by up to 1862
  // * 24 = 44688 seconds either way.
  uint32_t c = (36694u + 17559u * (uint32_t)n) & 0xFFFF;
  int32_t s = fixed_multiply(122055819, fixed_positive_sin(c));
  int32_t si = s >= 0 ? (s + 0x8000) >> 16 : -((0x8000 - s) >> 16);
  return (int64_t)kQuarter0 + (int64_t)kQuarterLen * n - 24 * (int64_t)si;
}

struct MoonTable {
  std::array<int16_t, TC_MOON_QUARTERS> corr;
  MoonTable()
  {
    for (int n = 0; n < TC_MOON_QUARTERS; ++n) {
      double t = (double)formula_quarter(n);
      double target = 90.0 * n;
      // Newton steps on the elongation; it grows about 12.19 degrees a day.
      for (int it = 0; it < 8; ++it) {
        double e = moon_elongation(t) - target;
        // The elongation is not reduced to one turn, so the error is brought into -180 to 180
        // degrees; otherwise the step would head for a quarter whole lunations away.
        e -= 360.0 * std::floor((e + 180.0) / 360.0);
        double rate = (moon_elongation(t + 60.0) - moon_elongation(t - 60.0)) / 120.0;
        t -= e / rate;
      }
      corr[n] = (int16_t)std::lround(t - (double)formula_quarter(n));
    }
  }
};

const MoonTable &moon_table()
{
  static const MoonTable t;
  return t;
}

}  // namespace

// This initialiser already calls moon_table(), so the corrections are solved when the pointer is
// set up and not at the first phase query.
const int16_t *const moon_phase_correction = moon_table().corr.data();

uint32_t tc_moon_quarter_instant(int n) { return (uint32_t)(formula_quarter(n) + moon_table().corr[n]); }

int next_moon_phase(uint32_t t, uint32_t *instant, int *kind)
{
  int n = 0;
  if (t >= kQuarter0) {
    uint32_t q = (t - kQuarter0) / kQuarterLen;
    // Starts one quarter early because the sine term and correction can put an instant after its
    // mean time. The zero case avoids a negative index.
    n = q == 0 ? 0 : (int)q - 1;
  }
  for (; n < TC_MOON_QUARTERS; ++n) {
    uint32_t tn = tc_moon_quarter_instant(n);
    if (tn > t) {
      *instant = tn;
      *kind = n % 4;
      return 0;
    }
  }
  return 1;
}

int previous_moon_phase(uint32_t t, uint32_t *instant, int *kind)
{
  // Starts ahead of t and walks back, since a quarter with a later mean time may already have
  // passed. An instant equal to t is not accepted.
  int n = 2;
  if (t >= kQuarter0) {
    uint32_t q = (t - kQuarter0) / kQuarterLen + 2;
    n = q > (uint32_t)(TC_MOON_QUARTERS - 1) ? TC_MOON_QUARTERS - 1 : (int)q;
  }
  for (; n >= 0; --n) {
    uint32_t tn = tc_moon_quarter_instant(n);
    if (tn < t) {
      *instant = tn;
      *kind = n % 4;
      return 0;
    }
  }
  return 1;
}

int32_t moon_phase_fraction(uint32_t t)
{
  int k = t < kQuarter0 ? -2 : (int)((t - kQuarter0) / kQuarterLen) - 2;
  if (k < 0) k = 0;
  uint32_t e = 0;
  int j = k;
  for (; j < TC_MOON_QUARTERS; ++j) {
    uint32_t tj = tc_moon_quarter_instant(j);
    if (tj >= t) break;
    e = tj;
  }
  if (j >= TC_MOON_QUARTERS) j = TC_MOON_QUARTERS - 1;
  uint32_t tj = tc_moon_quarter_instant(j);
  if (j == 0 || tj <= e) return 0;
  // Quarters since quarter 0 in 16.16, divided by four below. At the first full moon j is 2 and
  // the ratio 65536, so v = 131072 and the result is 32768, half a lunation.
  int32_t v = (int32_t)((j - 1) * 65536 + (int32_t)fixed_long_ratio(t - e, tj - e));
  return v >= 0 ? (v + 2) >> 2 : -((2 - v) >> 2);
}
