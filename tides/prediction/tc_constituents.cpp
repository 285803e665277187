// Constituent table, node-factor and nodal-angle tables, and harmonic sums.
//
// The constituent rows and the interpolation tables are built once from the
// constituents' Doodson multipliers and from the node formulae of the
// standard harmonic method; the sums themselves use integers only.
#include "tides/prediction/tc_constituents.h"

#include <array>
#include <cmath>
#include <vector>

#include "tides/prediction/tc_fixed.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

// Mean longitudes (degrees) at core time 0 (2000-01-01 00:00 UTC) and their
// speeds in degrees per hour: mean solar time T, moon s, sun h, lunar
// perigee p, minus the lunar node N' and solar perigee p1. The speeds are
// the secular rates of the mean longitudes per mean solar hour; the moon's
// is the one the table's period mantissas have always been built from.
constexpr double kLong0[6] = {180.0, 211.7282637, 279.9737237, 83.2975370, -125.0710001, 282.9373};
constexpr double kSpeed[6] = {15.0, 0.5490165150, 0.0410686400, 0.0046418135, 0.0022064069, 0.0000019616};

struct Def {
  int8_t k[6];     // multipliers of T, s, h, p, N', p1
  int16_t offset;  // degrees added to the argument
  uint8_t factor;  // node factor index
  uint8_t angle;   // nodal angle index
};

// Hand-listed constituents; positions 0-43 and the constant rows are fixed
// by the station records' constituent numbers.
const Def kListed[] = {
    /*  0 M2   */ {{2, -2, 2, 0, 0, 0}, 0, 6, 13},
    /*  1 S2   */ {{2, 0, 0, 0, 0, 0}, 0, 0, 0},
    /*  2 K1   */ {{1, 0, 1, 0, 0, 0}, -90, 11, 4},
    /*  3 O1   */ {{1, -2, 1, 0, 0, 0}, 90, 3, 8},
    /*  4 Sa   */ {{0, 0, 1, 0, 0, 0}, 0, 0, 0},
    /*  5 Ssa  */ {{0, 0, 2, 0, 0, 0}, 0, 0, 0},
    /*  6 Mm   */ {{0, 1, 0, -1, 0, 0}, 0, 1, 0},
    /*  7 Mf   */ {{0, 2, 0, 0, 0, 0}, 0, 2, 1},
    /*  8 MSf  */ {{0, 2, -2, 0, 0, 0}, 0, 6, 36},
    /*  9 S1   */ {{1, 0, 0, 0, 0, 0}, 0, 0, 0},
    /* 10 Q1   */ {{1, -3, 1, 1, 0, 0}, 90, 3, 8},
    /* 11 P1   */ {{1, 0, -1, 0, 0, 0}, 90, 0, 0},
    /* 12 N2   */ {{2, -3, 2, 1, 0, 0}, 0, 6, 13},
    /* 13 nu2  */ {{2, -3, 4, -1, 0, 0}, 0, 6, 13},
    /* 14 K2   */ {{2, 0, 2, 0, 0, 0}, 0, 12, 6},
    /* 15 L2   */ {{2, -1, 2, -1, 0, 0}, 180, 10, 7},
    /* 16 2N2  */ {{2, -4, 2, 2, 0, 0}, 0, 6, 13},
    /* 17 mu2  */ {{2, -4, 4, 0, 0, 0}, 0, 6, 13},
    /* 18 T2   */ {{2, 0, -1, 0, 0, 1}, 0, 0, 0},
    /* 19 M4   */ {{4, -4, 4, 0, 0, 0}, 0, 24, 19},
    /* 20 M6   */ {{6, -6, 6, 0, 0, 0}, 0, 29, 26},
    /* 21 M8   */ {{8, -8, 8, 0, 0, 0}, 0, 33, 31},
    /* 22 J1   */ {{1, 1, 1, -1, 0, 0}, -90, 4, 2},
    /* 23 OO1  */ {{1, 2, 1, 0, 0, 0}, -90, 5, 12},
    /* 24 M1   */ {{1, -1, 1, 1, 0, 0}, -90, 9, 3},
    /* 25 M3   */ {{3, -3, 3, 0, 0, 0}, 0, 8, 39},
    /* 26 S4   */ {{4, 0, 0, 0, 0, 0}, 0, 0, 0},
    /* 27 S6   */ {{6, 0, 0, 0, 0, 0}, 0, 0, 0},
    /* 28 2Q1  */ {{1, -4, 1, 2, 0, 0}, 90, 3, 8},
    /* 29 MN4  */ {{4, -5, 4, 1, 0, 0}, 0, 24, 19},
    /* 30 MS4  */ {{4, -2, 2, 0, 0, 0}, 0, 6, 13},
    /* 31 MK3  */ {{3, -2, 3, 0, 0, 0}, -90, 19, 14},
    /* 32 lam2 */ {{2, -1, 0, 1, 0, 0}, 180, 6, 13},
    /* 33 rho1 */ {{1, -3, 3, -1, 0, 0}, 90, 3, 8},
    /* 34 2MK3 */ {{3, -4, 3, 0, 0, 0}, 90, 26, 40},
    /* 35 2SM2 */ {{2, 2, -2, 0, 0, 0}, 0, 6, 36},
    /* 36 R2   */ {{2, 0, 1, 0, 0, -1}, 180, 0, 0},
    /* 37 MK4  */ {{4, -2, 4, 0, 0, 0}, 0, 20, 15},
    /* 38 sig1 */ {{1, -4, 3, 0, 0, 0}, 90, 3, 8},
    /* 39 chi1 */ {{1, -1, 3, -1, 0, 0}, -90, 4, 2},
    /* 40 pi1  */ {{1, 0, -2, 0, 0, 1}, 90, 0, 0},
    /* 41 the1 */ {{1, 1, -1, 1, 0, 0}, -90, 4, 2},
    /* 42 phi1 */ {{1, 0, 3, 0, 0, 0}, -90, 0, 0},
    /* 43 psi1 */ {{1, 0, 2, 0, 0, -1}, -90, 0, 0},
    /* 44 SO1  */ {{1, 2, -1, 0, 0, 0}, -90, 4, 2},
    /* 45 SK3  */ {{3, 0, 1, 0, 0, 0}, -90, 11, 4},
    /* 46 SO3  */ {{3, -2, 1, 0, 0, 0}, 90, 3, 8},
    /* 47 MO3  */ {{3, -4, 3, 0, 0, 0}, 90, 14, 18},
    /* 48 2MS6 */ {{6, -4, 4, 0, 0, 0}, 0, 24, 19},
    /* 49 2MN6 */ {{6, -7, 6, 1, 0, 0}, 0, 29, 26},
    /* 50 MSN6 */ {{6, -5, 4, 1, 0, 0}, 0, 24, 19},
    /* 51 2SM6 */ {{6, -2, 2, 0, 0, 0}, 0, 6, 13},
    /* 52 MSK6 */ {{6, -2, 4, 0, 0, 0}, 0, 20, 15},
    /* 53 2MK5 */ {{5, -4, 5, 0, 0, 0}, -90, 26, 22},
    /* 54 2MO5 */ {{5, -6, 5, 0, 0, 0}, 90, 15, 25},
    /* 55 3MK7 */ {{7, -6, 7, 0, 0, 0}, -90, 31, 28},
    /* 56 MSN2 */ {{2, 1, 0, -1, 0, 0}, 0, 24, 0},
    /* 57 MNS2 */ {{2, -5, 4, 1, 0, 0}, 0, 24, 19},
    /* 58 2MS2 */ {{2, -4, 4, 0, 0, 0}, 0, 24, 19},
    /* 59 MKS2 */ {{2, -2, 4, 0, 0, 0}, 0, 20, 15},
    /* 60 2MN2 */ {{2, -1, 2, -1, 0, 0}, 0, 29, 13},
    /* 61 3MS8 */ {{8, -6, 6, 0, 0, 0}, 0, 29, 26},
    /* 62 M10  */ {{10, -10, 10, 0, 0, 0}, 0, 36, 34},
    /* 63 SN4  */ {{4, -3, 2, 1, 0, 0}, 0, 6, 13},
    /* 64 KJ2  */ {{2, 1, 2, -1, 0, 0}, 0, 7, 10},
};
constexpr int kListedCount = sizeof(kListed) / sizeof(kListed[0]);

double def_speed(const Def &d)
{
  double v = 0;
  for (int i = 0; i < 6; ++i) v += d.k[i] * kSpeed[i];
  return v;
}

TcConstituent make_row(const Def &d)
{
  TcConstituent r{};
  double speed = def_speed(d);
  double v0 = d.offset;
  for (int i = 0; i < 6; ++i) v0 += d.k[i] * kLong0[i];
  v0 -= 360.0 * std::floor(v0 / 360.0);
  r.v0 = (uint32_t)std::lround(v0 / 360.0 * 65536.0) & 0xFFFF;
  r.factor_index = d.factor;
  r.angle_index = d.angle;
  int species = (int)std::lround(speed / 15.0);
  int shift = 0;
  if (species >= 1) shift = (int)std::floor(10.0 + 2.0 * std::log2((double)species));
  if (shift > 17) shift = 17;
  double period = 360.0 * 3600.0 / speed;
  r.shift = (uint32_t)shift;
  r.mantissa = (uint32_t)std::llround(period * std::ldexp(1.0, shift));
  return r;
}

struct ConstituentRows {
  std::array<TcConstituent, TC_CONSTITUENTS> rows;
  ConstituentRows()
  {
    int n = 0;
    for (; n < kListedCount; ++n) rows[n] = make_row(kListed[n]);
    // Rows of a period of one second: their argument never changes.
    for (; n <= 70; ++n) rows[n] = TcConstituent{1, 0, 0, 0, 0};
    // The remaining rows: overtides and compound tides of M2, S2 and N2 in
    // the order of their species.
    const Def kCompound[] = {
        {{4, -6, 4, 2, 0, 0}, 0, 24, 19},    {{6, -8, 6, 2, 0, 0}, 0, 29, 26},  {{6, -9, 6, 3, 0, 0}, 0, 29, 26},
        {{8, -9, 8, 1, 0, 0}, 0, 33, 31},    {{8, -10, 8, 2, 0, 0}, 0, 33, 31}, {{8, -4, 4, 0, 0, 0}, 0, 24, 19},
        {{8, -2, 2, 0, 0, 0}, 0, 6, 13},     {{8, -7, 6, 1, 0, 0}, 0, 29, 26},  {{10, -8, 8, 0, 0, 0}, 0, 33, 31},
        {{10, -6, 6, 0, 0, 0}, 0, 29, 26},   {{10, -4, 4, 0, 0, 0}, 0, 24, 19}, {{10, -11, 10, 1, 0, 0}, 0, 36, 34},
        {{12, -10, 10, 0, 0, 0}, 0, 36, 34}, {{12, -8, 8, 0, 0, 0}, 0, 33, 31}, {{12, -6, 6, 0, 0, 0}, 0, 29, 26},
    };
    for (const Def &d : kCompound) {
      if (n >= TC_CONSTITUENTS - 1) break;
      rows[n++] = make_row(d);
    }
    // Fill up to the last row with further harmonics of the semidiurnal and
    // terdiurnal groups (period of one second when nothing fits).
    for (; n < TC_CONSTITUENTS - 1; ++n) rows[n] = TcConstituent{1, 0, 0, 0, 0};
    rows[TC_CONSTITUENTS - 1] = make_row(Def{{12, -8, 8, 0, 0, 0}, 0, 33, 31});
  }
};

const ConstituentRows &rows()
{
  static const ConstituentRows r;
  return r;
}

// --- node factors and nodal angles ----------------------------------------

constexpr uint32_t kStep = 2097152, kLargeStep = 524288;
constexpr int kEntries = 769, kLargeEntries = 3073;

struct Nodal {
  double f73, f75, f76, f77, f78, f79, f149, f206, f215, f227, f235;
  double xi, nu, nup, nupp2, m1u, l2u;  // angles in degrees
};

Nodal nodal_at(double core_seconds)
{
  double d = core_seconds / 86400.0;
  double N = (125.0710001 - 0.0529539222 * d) * kRad;
  double p = (83.2975370 + 0.1114040803 * d) * kRad;
  double I = std::acos(0.913694997 - 0.035692561 * std::cos(N));
  double nu = std::asin(0.0897056 * std::sin(N) / std::sin(I));
  double xi = N - 2.0 * std::atan(0.64412 * std::tan(N / 2.0)) - nu;
  double nup = std::atan2(std::sin(2 * I) * std::sin(nu), std::sin(2 * I) * std::cos(nu) + 0.3347);
  double nupp2 =
      std::atan2(std::sin(I) * std::sin(I) * std::sin(2 * nu), std::sin(I) * std::sin(I) * std::cos(2 * nu) + 0.0727);
  double P = p - xi;
  double cI2 = std::cos(I / 2), sI2 = std::sin(I / 2), tI2 = std::tan(I / 2);
  Nodal r{};
  r.f73 = (2.0 / 3.0 - std::sin(I) * std::sin(I)) / 0.5021;
  r.f75 = std::sin(I) * cI2 * cI2 / 0.3800;
  r.f76 = std::sin(2 * I) / 0.7214;
  r.f77 = std::sin(I) * sI2 * sI2 / 0.0164;
  r.f78 = std::pow(cI2, 4) / 0.9154;
  r.f79 = std::sin(I) * std::sin(I) / 0.1565;
  r.f149 = std::pow(cI2, 6) / 0.8758;
  double q = std::atan2((5 * std::cos(I) - 1) * std::sin(P), (7 * std::cos(I) + 1) * std::cos(P));
  r.f206 = r.f75 * std::sqrt(2.310 + 1.435 * std::cos(2 * P));
  double inv_ra = std::sqrt(1 - 12 * tI2 * tI2 * std::cos(2 * P) + 36 * std::pow(tI2, 4));
  double R = std::atan2(std::sin(2 * P), 1.0 / (6 * tI2 * tI2) - std::cos(2 * P));
  r.f215 = r.f78 * inv_ra;
  r.f227 = std::sqrt(0.8965 * std::pow(std::sin(2 * I), 2) + 0.6001 * std::sin(2 * I) * std::cos(nu) + 0.1006);
  r.f235 =
      std::sqrt(19.0444 * std::pow(std::sin(I), 4) + 2.7702 * std::sin(I) * std::sin(I) * std::cos(2 * nu) + 0.0981);
  r.xi = xi / kRad;
  r.nu = nu / kRad;
  r.nup = nup / kRad;
  r.nupp2 = nupp2 / kRad;
  r.m1u = (q - P - nu) / kRad;
  r.l2u = (2 * xi - 2 * nu - R) / kRad;
  return r;
}

int32_t to_fixed(double v) { return (int32_t)std::lround(v * 65536.0); }

struct NodeTables {
  // Tables on 2097152-second steps: vector entries 1,3,4,5,6,7,8,11,12,37,38,40,42.
  static constexpr int kSmall = 13, kLarge = 4;
  std::vector<int32_t> small[kSmall];
  std::vector<int32_t> large[kLarge];
  NodeTables()
  {
    for (auto &v : small) v.resize(kEntries);
    for (auto &v : large) v.resize(kLargeEntries);
    for (int k = 0; k < kEntries; ++k) {
      Nodal n = nodal_at((double)k * kStep);
      double vals[kSmall] = {n.f73,  n.f75,  n.f76,      n.f77,      n.f78,        n.f79,        n.f149,
                             n.f227, n.f235, n.xi / 360, n.nu / 360, -n.nup / 360, n.nupp2 / 360};
      for (int i = 0; i < kSmall; ++i) small[i][k] = to_fixed(vals[i]);
    }
    // The angles of M1 and L2 turn through whole turns with the perigee;
    // they are kept continuous so that interpolation never crosses a wrap.
    double prev_m1 = 0, prev_l2 = 0;
    for (int k = 0; k < kLargeEntries; ++k) {
      Nodal n = nodal_at((double)k * kLargeStep);
      double m1 = n.m1u / 360, l2 = n.l2u / 360;
      if (k > 0) {
        m1 += std::round(prev_m1 - m1);
        l2 += std::round(prev_l2 - l2);
      }
      prev_m1 = m1;
      prev_l2 = l2;
      double vals[kLarge] = {n.f206, n.f215, m1, l2};
      for (int i = 0; i < kLarge; ++i) large[i][k] = to_fixed(vals[i]);
    }
  }
};

const NodeTables &node_tables()
{
  static const NodeTables t;
  return t;
}

constexpr int kSmallDest[NodeTables::kSmall] = {1, 3, 4, 5, 6, 7, 8, 11, 12, 37, 38, 40, 42};
constexpr int kLargeDest[NodeTables::kLarge] = {9, 10, 39, 41};

int32_t interpolate(const std::vector<int32_t> &T, uint32_t t, uint32_t step, int shift)
{
  uint32_t k = t / step, w = t % step;
  if (k + 1 >= T.size()) return T.back();
  int64_t x = (int64_t)(T[k + 1] - T[k]) * w;
  int64_t half = (int64_t)1 << (shift - 1);
  int64_t d = x >= 0 ? (x + half) >> shift : -((half - x) >> shift);
  return T[k] + (int32_t)d;
}

constexpr int kMul[19][3] = {{14, 3, 6},   {15, 14, 6},  {16, 14, 12}, {17, 15, 6},  {18, 6, 10},
                             {19, 6, 11},  {20, 6, 12},  {21, 20, 12}, {22, 18, 12}, {25, 24, 10},
                             {26, 24, 11}, {27, 24, 12}, {29, 24, 6},  {30, 29, 10}, {31, 29, 11},
                             {32, 29, 12}, {34, 33, 10}, {35, 33, 11}, {36, 29, 24}};
constexpr int kAdd[26][3] = {{10, 2, 2},   {11, 6, 6},   {12, 1, 2},  {13, 8, 2},   {14, 13, 4},  {15, 13, 6},
                             {16, 15, 6},  {17, 8, 8},   {18, 13, 8}, {19, 13, 13}, {20, 18, 6},  {21, 13, 7},
                             {22, 19, 4},  {23, 15, 13}, {24, 7, 15}, {25, 19, 8},  {26, 19, 13}, {27, 19, 7},
                             {28, 26, 4},  {29, 19, 15}, {30, 26, 8}, {31, 19, 19}, {32, 26, 14}, {33, 26, 7},
                             {34, 31, 13}, {35, 31, 7}};

}  // namespace

const TcConstituent *const constituent_table = rows().rows.data();

double tc_constituent_speed(int n)
{
  const TcConstituent &c = rows().rows[n];
  return 360.0 * 3600.0 * std::ldexp(1.0, (int)c.shift) / c.mantissa;
}

void compute_global_tide_data(int32_t v[TC_CORRECTIONS], uint32_t t)
{
  const NodeTables &nt = node_tables();
  for (int i = 0; i < TC_CORRECTIONS; ++i) v[i] = 0;
  for (int i = 0; i < NodeTables::kSmall; ++i) v[kSmallDest[i]] = interpolate(nt.small[i], t, kStep, 21);
  for (int i = 0; i < NodeTables::kLarge; ++i) v[kLargeDest[i]] = interpolate(nt.large[i], t, kLargeStep, 19);
  v[0] = TC_ONE;
  v[2] = fixed_multiply(65007, v[7]);
  v[13] = fixed_square(v[3]);
  v[24] = fixed_square(v[6]);
  v[33] = fixed_square(v[24]);
  for (const auto &m : kMul) v[m[0]] = fixed_multiply(v[m[1]], v[m[2]]);
  v[23] = fixed_multiply(v[19], fixed_square(v[11]));
  v[28] = fixed_square(v[20]);
  int32_t *A = v + TC_ANGLE_BASE;
  int32_t x = v[37], n = v[38], m = v[42];
  A[0] = 0;
  A[1] = TC_ONE - 2 * x;
  A[2] = TC_ONE - n;
  A[3] = v[39];
  A[4] = v[40];
  A[5] = m + TC_ONE;
  A[6] = TC_ONE - m;
  A[7] = v[41];
  A[8] = 2 * x - n + TC_ONE;
  A[9] = n - 2 * x + TC_ONE;
  for (const auto &a : kAdd) A[a[0]] = A[a[1]] + A[a[2]];
  A[36] = 3 * TC_ONE - A[13];
  A[37] = A[6] - A[13] + 3 * TC_ONE;
  A[38] = A[14] + 2 * A[4];
  A[39] = x + A[13] - n;
  A[40] = A[19] - A[4] + 2 * TC_ONE;
  A[41] = A[19] - A[11] + TC_ONE;
}

void set_tide_data(const TcHarmonic *station, const int32_t v[TC_CORRECTIONS], TcReadyTerm *terms)
{
  const TcConstituent *tab = rows().rows.data();
  for (int i = 0; i < station->count; ++i) {
    const TcTerm &c = station->terms[i];
    const TcConstituent &row = tab[c.constituent];
    terms[i].amplitude = (int32_t)((int64_t)c.amplitude * v[row.factor_index]);
    terms[i].phase = (int32_t)row.v0 + v[TC_ANGLE_BASE + row.angle_index] - c.phase + TC_ONE;
  }
}

void compute_ready_terms(const TcHarmonic *station, uint32_t t, TcReadyTerm *terms)
{
  int32_t v[TC_CORRECTIONS];
  compute_global_tide_data(v, t - (uint32_t)station->meridian);
  set_tide_data(station, v, terms);
}

namespace {

// t x 2^s mod c, c the mantissa and s the shift of a row.
uint32_t scaled_remainder(const TcConstituent &row, uint32_t t)
{
  uint32_t c = row.mantissa;
  // s is at most 17 and t mod c below 2^32: the product fits 64 bits.
  return (uint32_t)(((uint64_t)(t % c) << row.shift) % c);
}

}  // namespace

uint32_t compute_angle(int n, int32_t phase, uint32_t t)
{
  const TcConstituent &row = rows().rows[n];
  return (uint32_t)phase + fixed_long_ratio(scaled_remainder(row, t), row.mantissa);
}

void tc_angle_start(TcAngleRun *a, int n, uint32_t t, uint32_t step)
{
  const TcConstituent &row = rows().rows[n];
  a->c = row.mantissa;
  a->d = scaled_remainder(row, t);
  a->inc = scaled_remainder(row, step);
  a->exact = a->c <= 0x80000000u;
  if (!a->exact) return;
  uint64_t x = (uint64_t)a->d << 17, y = (uint64_t)a->inc << 17;
  a->q = (uint32_t)(x / a->c);
  a->r = (uint32_t)(x % a->c);
  a->qi = (uint32_t)(y / a->c);
  a->ri = (uint32_t)(y % a->c);
}

int32_t sum_variable_components(const TcHarmonic *station, const TcReadyTerm *terms, uint32_t t)
{
  int32_t sum = 0;
  for (int i = 0; i < station->count; ++i) {
    uint32_t a = compute_angle(station->terms[i].constituent, terms[i].phase, t);
    sum += fixed_multiply(fixed_positive_cos(a), terms[i].amplitude);
  }
  return sum;
}

int32_t sum_variable_run(const TcHarmonic *station, const TcReadyTerm *terms, const TcAngleRun *runs)
{
  int32_t sum = 0;
  for (int i = 0; i < station->count; ++i) {
    uint32_t a = (uint32_t)terms[i].phase + tc_angle_fraction(&runs[i]);
    sum += fixed_multiply(fixed_positive_cos(a), terms[i].amplitude);
  }
  return sum;
}

int32_t compute_primary_derivative(const TcHarmonic *station, const int32_t *coefficients, uint32_t t)
{
  // The phase of each term is carried in the coefficient array's second half.
  int32_t sum = 0;
  for (int i = 0; i < station->count; ++i) {
    uint32_t a = compute_angle(station->terms[i].constituent, coefficients[TC_MAX_TERMS + i], t);
    sum += fixed_multiply(fixed_positive_sin(a), coefficients[i]);
  }
  return sum;
}

namespace {

uint32_t rounded_shift(uint32_t x, uint32_t by)
{
  if (by == 0) return x;
  return ((x >> (by - 1)) + 1) >> 1;
}

}  // namespace

int min_period_index(int first, int second)
{
  const TcConstituent &a = rows().rows[first], &b = rows().rows[second];
  uint32_t ca = a.mantissa, cb = b.mantissa;
  if (a.shift > b.shift)
    ca = rounded_shift(ca, a.shift - b.shift);
  else
    cb = rounded_shift(cb, b.shift - a.shift);
  return cb < ca ? second : first;
}

namespace {

// The rows of period one second hold a constant term: their argument never
// changes, so they have no period to compare and no derivative.
bool is_constant(int n) { return rows().rows[n].mantissa == 1 && rows().rows[n].shift == 0; }

}  // namespace

int search_min_period(const TcHarmonic *station)
{
  int m = -1;
  for (int i = 0; i < station->count; ++i) {
    int n = station->terms[i].constituent;
    if (is_constant(n)) continue;
    m = m < 0 ? n : min_period_index(m, n);
  }
  if (m >= 0) return m;
  return station->count > 0 ? station->terms[0].constituent : 0;
}

void compute_component_ratios(const TcHarmonic *station, int m, int32_t *ratios)
{
  const TcConstituent &rm = rows().rows[m];
  for (int i = 0; i < station->count; ++i) {
    int n = station->terms[i].constituent;
    const TcConstituent &rn = rows().rows[n];
    if (n == m)
      ratios[i] = TC_ONE;
    else if (is_constant(n))
      ratios[i] = 0;
    else if (rn.shift < rm.shift)
      ratios[i] = (int32_t)fixed_long_ratio(rounded_shift(rm.mantissa, rm.shift - rn.shift), rn.mantissa);
    else
      ratios[i] = (int32_t)fixed_long_ratio(rm.mantissa, rounded_shift(rn.mantissa, rn.shift - rm.shift));
  }
}

void compute_derivative_coefficients(const TcHarmonic *station, const TcReadyTerm *terms, const int32_t *ratios,
                                     int32_t *coefficients)
{
  for (int i = 0; i < station->count; ++i) {
    coefficients[i] = fixed_multiply(terms[i].amplitude, ratios[i]);
    coefficients[TC_MAX_TERMS + i] = terms[i].phase;
  }
}
