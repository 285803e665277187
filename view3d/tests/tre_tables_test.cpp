// The rasteriser's tables and its division by table.
#include <cmath>

#include "view3d/tests/tre_fixture.h"

// Compares table entries with values worked out afresh, then a division with the exact quotient.
// The sine, cosine, bit-length and reciprocal tests check a few named entries exactly and then
// sweep the index range against a bound. The angle test has just spot values around its rounding
// points.
TEST_F(TreLib, SineAndCosineAreQ9WithTheQuarterTurnsAsSet)
{
  struct Entry {
    const int32_t *table;
    int32_t index, value;
  } entries[] = {
      {gSin, 0, 0},      {gSin, 128, 362}, {gSin, 256, 511}, {gSin, 512, 0},
      {gSin, 768, -512}, {gCos, 0, 511},   {gCos, 256, 0},   {gCos, 512, -512},
  };
  for (const Entry &e : entries) EXPECT_EQ(e.value, e.table[e.index]) << (e.table == gSin ? "sin " : "cos ") << e.index;
  // One unit of tolerance covers the peak: 512 * sin at index 256 rounds to 512, while the table
  // holds 511. The strict bound is on the positive side alone, as -512 is a valid entry.
  for (int32_t i = 0; i < 1024; i++) {
    const long double a = 2.0L * M_PIl * i / 1024.0L;
    EXPECT_LE(std::fabs(gSin[i] - std::round(512.0L * std::sin(a))), 1.0L) << i;
    EXPECT_LE(std::fabs(gCos[i] - std::round(512.0L * std::cos(a))), 1.0L) << i;
    EXPECT_LT(gSin[i], 512) << i;
    EXPECT_LT(gCos[i], 512) << i;
  }
}

TEST(TreAngle, IndexIsTheAngleRoundedToAThousandTwentyFourthOfATurn)
{
  // A turn is 8192 angle units, so an index spans 8: 11 / 8 = 1.375 gives 1, 12 / 8 = 1.5 gives 2.
  // From 8188 on the rounding reaches 1024, which wraps to 0.
  const int32_t cases[][2] = {{0, 0},      {3, 0},       {4, 1},    {11, 1},  {12, 2},
                              {4096, 512}, {8187, 1023}, {8188, 0}, {8191, 0}};
  for (const auto &c : cases) EXPECT_EQ(c[1], Tre_AngleIndex(c[0])) << c[0];
}

TEST_F(TreLib, BitLengthOfEverySixteenBitNumber)
{
  EXPECT_EQ(0, gLog2[0]);
  EXPECT_EQ(1, gLog2[1]);
  EXPECT_EQ(2, gLog2[3]);
  EXPECT_EQ(16, gLog2[65535]);
  // Starts at 1 because the length 0 of zero would make the first shift negative.
  for (uint32_t n = 1; n < 65536; n++) {
    ASSERT_LE(1u << (gLog2[n] - 1), n) << n;
    ASSERT_GT(1u << gLog2[n], n) << n;
  }
}

TEST_F(TreLib, ReciprocalsAreNormalisedSixteenBitMantissas)
{
  const struct {
    uint32_t n, mantissa;
    int32_t exponent;
  } named[] = {{0, 0, 0}, {1, 32768, -15}, {2, 32768, -16}, {3, 43690, -17}, {100, 41943, -22}};
  for (const auto &c : named) {
    EXPECT_EQ(c.mantissa, gInv16[c.n].mantissa) << c.n;
    EXPECT_EQ(c.exponent, gInv16[c.n].exponent) << c.n;
  }
  for (uint32_t n = 1; n < 65536; n++) {
    const Float16 r = gInv16[n];
    ASSERT_GE(r.mantissa, 0x8000u) << n;
    ASSERT_LE(r.mantissa, 0xFFFFu) << n;
    // The worth of the mantissa's last bit: 1/3 is about 43690.67 * 2^-17 and is stored as 43690,
    // less than one unit off.
    const double unit = std::ldexp(1.0, r.exponent);
    ASSERT_LT(std::fabs(r.mantissa * unit - 1.0 / n), unit) << n;
  }
}

TEST_F(TreLib, DivisionByTableTruncatesTowardsZeroAndNeverOvershoots)
{
  const struct {
    int32_t x;
    uint32_t d;
    int32_t extraBits;
  } cases[] = {
      {100, 7, 0},
      {-100, 7, 0},
      {6, 7, 0},
      {7, 7, 0},
      {0x7FFFFFFF, 3, 0},
      {-2000000000, 999, 0},
      {1000000000, 100000, 0},
      {123456789, 4000000000u, 0},
      {1, 3, 12},
      {-5000, 321, 12},
      {5, 0, 0},
  };
  for (const auto &c : cases) {
    const int32_t q = Float16_Divide(c.x, c.d, c.extraBits);
    if (c.d == 0) {
      EXPECT_EQ(0, q);
      continue;
    }
    const long double exact = std::ldexp(static_cast<long double>(c.x), c.extraBits) / c.d;
    // Sixteen significant bits of the reciprocal and of the dividend.
    const long double slack = std::fabs(exact) / 16384.0L + 1.0L;
    // For 0x7FFFFFFF / 3 the quotient may fall about 43692 short of 715827882, but may not exceed
    // it.
    EXPECT_LE(std::fabs(static_cast<long double>(q)), std::fabs(exact)) << c.x << " / " << c.d;
    EXPECT_GE(std::fabs(static_cast<long double>(q)), std::fabs(exact) - slack) << c.x << " / " << c.d;
    if (q != 0) {
      EXPECT_EQ(c.x < 0, q < 0) << c.x << " / " << c.d;
    }
  }
  EXPECT_EQ(14, Float16_Divide(100, 7, 0));
  EXPECT_EQ(1365, Float16_Divide(1, 3, 12));
}
