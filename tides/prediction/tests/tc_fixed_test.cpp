// Fixed-point primitives against double arithmetic, and the moon quarters.
#include <gtest/gtest.h>

#include <cmath>

#include "tides/tides.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(TcFixed, MultiplyDivideAndRatioCases)
{
  EXPECT_EQ(fixed_multiply(0x10000, 123456), 123456);
  EXPECT_EQ(fixed_multiply(0x10000, -0xFFFFFF), -0xFFFFFF);
  EXPECT_EQ(fixed_multiply(-0x10000, 0x10000), -0x10000);
  EXPECT_EQ(fixed_multiply(1, 1), 0);
  EXPECT_EQ(fixed_long_ratio(1, 2), 0x8000u);
  EXPECT_EQ(fixed_long_ratio(1, 3), 0x5555u);
  EXPECT_EQ(fixed_long_ratio(2, 3), 0xAAABu);
  EXPECT_EQ(fixed_divide(-3, 2), -0x18000);
  EXPECT_EQ(fixed_divide(-3, -2), 0x18000);
  EXPECT_EQ(fixed_square(0x20000), 0x40000);
}

TEST(TcFixed, ArithmeticAgreesWithDoubles)
{
  unsigned seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (int32_t)(seed >> 1) % 0x800000 - 0x400000;  // about +-64.0
  };
  for (int i = 0; i < 2000; ++i) {
    int32_t a = next(), b = next();
    double da = a / 65536.0, db = b / 65536.0;
    EXPECT_NEAR(fixed_multiply(a, b) / 65536.0, da * db, 64.0 * 2 / 65536.0 + 1e-9);
    EXPECT_NEAR(fixed_square(a) / 65536.0, da * da, 64.0 * 2 / 65536.0 + 1e-9);
    if (std::abs(b) > 0x1000) {
      EXPECT_NEAR(fixed_divide(a, b) / 65536.0, da / db, 1.0 / 65536.0);
    }
  }
}

TEST(TcFixed, TrigonometryAndPolar)
{
  EXPECT_EQ(fixed_positive_sin(0x4000), 65536);
  EXPECT_EQ(fixed_positive_sin(0xC000), -65536);
  EXPECT_EQ(fixed_positive_cos(0), 65536);
  // The written-out sine table is the rounded sine it stands for.
  for (int i = 0; i <= 512; ++i) ASSERT_EQ(sin_array[i], std::lround(65536.0 * std::sin(2.0 * kPi * i / 512.0))) << i;
  for (uint32_t a = 0; a < 0x10000; a += 37) {
    double rad = a * 2 * kPi / 65536.0;
    ASSERT_NEAR(fixed_positive_sin(a) / 65536.0, std::sin(rad), 4e-5) << a;
    ASSERT_NEAR(fixed_positive_cos(a) / 65536.0, std::cos(rad), 4e-5) << a;
  }
  uint32_t angle;
  int32_t radius;
  cartesian_to_polar(0, 65536, &angle, &radius);
  EXPECT_EQ(angle, 0x4000u);
  EXPECT_EQ(radius, 65536);
  cartesian_to_polar(-65536, 0, &angle, &radius);
  EXPECT_EQ(angle, 0x8000u);
  cartesian_to_polar(0, 0, &angle, &radius);
  EXPECT_EQ(angle, 0u);
  EXPECT_EQ(radius, 0);
  for (double deg = 1; deg < 360; deg += 7.3) {
    double r = 3.5;
    int32_t x = (int32_t)std::lround(65536 * r * std::cos(deg * kPi / 180));
    int32_t y = (int32_t)std::lround(65536 * r * std::sin(deg * kPi / 180));
    cartesian_to_polar(x, y, &angle, &radius);
    EXPECT_NEAR(angle * 360.0 / 65536.0, deg, 0.01) << deg;
    EXPECT_NEAR(radius / 65536.0, r, 1e-3) << deg;
  }
}

TEST(TcFixed, SquareRootBothPaths)
{
  EXPECT_EQ(fixed_square_root(0), 0);
  EXPECT_EQ(fixed_square_root(0x40000), 0x20000);
  EXPECT_EQ(fixed_square_root(0x10000), 0x10000);
  for (double v : {0.001, 0.02, 0.3, 1.7, 3.99, 4.0, 17.0, 250.0, 9999.0, 30000.0}) {
    int32_t a = (int32_t)std::lround(v * 65536);
    double want = std::sqrt(a / 65536.0);
    EXPECT_NEAR(fixed_square_root(a) / 65536.0, want, std::max(2e-4, want * 2e-5)) << v;
  }
}

// Published new and full moons (UTC), checked to within three minutes.
TEST(TcMoon, QuartersMatchPublishedInstants)
{
  // Quarter 0: new moon of 6 January 2000, 18:14 UTC.
  EXPECT_NEAR((double)tc_moon_quarter_instant(0), 497648.0, 180.0);
  // The first rows of the product's correction table, to within five minutes.
  const int first[5] = {-2430, 11090, 10792, -2047, 3049};
  for (int n = 0; n < 5; ++n) EXPECT_NEAR(moon_phase_correction[n], first[n], 300) << n;
  EXPECT_NEAR(moon_phase_correction[TC_MOON_QUARTERS - 1], 1470, 300);

  // New moon 2017-08-21 18:30 UTC (total solar eclipse), full moon
  // 2019-01-21 05:16 UTC (total lunar eclipse), new moon 2024-04-08 18:21 UTC.
  struct Known {
    uint32_t unix_time;
    int kind;
  } known[] = {{1503340200u, 0}, {1548047760u, 2}, {1712600460u, 0}};
  for (const auto &k : known) {
    uint32_t core = k.unix_time - TC_EPOCH_2000;
    uint32_t instant;
    int kind;
    ASSERT_EQ(next_moon_phase(core - 9 * 86400, &instant, &kind), 0);
    EXPECT_EQ(kind, (k.kind + 3) % 4);  // the quarter before comes first
    ASSERT_EQ(next_moon_phase(core - 3600, &instant, &kind), 0);
    EXPECT_EQ(kind, k.kind);
    EXPECT_NEAR((double)instant, (double)core, 180.0);
    ASSERT_EQ(previous_moon_phase(core + 3600, &instant, &kind), 0);
    EXPECT_EQ(kind, k.kind);
    EXPECT_NEAR((double)instant, (double)core, 180.0);
  }
}

TEST(TcMoon, EdgesAndFraction)
{
  uint32_t instant;
  int kind;
  ASSERT_EQ(next_moon_phase(0, &instant, &kind), 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(instant, tc_moon_quarter_instant(0));
  EXPECT_NE(previous_moon_phase(0, &instant, &kind), 0);
  // Beyond the table: the last quarter stays the answer, the next is refused.
  uint32_t last = tc_moon_quarter_instant(TC_MOON_QUARTERS - 1);
  ASSERT_EQ(previous_moon_phase(last + 5000000, &instant, &kind), 0);
  EXPECT_EQ(instant, last);
  EXPECT_NE(next_moon_phase(last + 10, &instant, &kind), 0);
  // Fraction: the full moon of quarter 2 gives 0x8000 in its low bits.
  uint32_t full = tc_moon_quarter_instant(2);
  EXPECT_EQ(moon_phase_fraction(full) & 0xFFFF, 0x8000);
  uint32_t q41 = tc_moon_quarter_instant(41);
  EXPECT_EQ(moon_phase_fraction(q41), 41 * 0x4000);
}

}  // namespace
