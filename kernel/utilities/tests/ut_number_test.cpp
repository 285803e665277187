/*
 * Checks the conversions between numbers and text: integer and floating-point parsing, integer
 * formatting, and the stricter test for plain decimal numbers. The parsers have no error status;
 * malformed text simply gives zero, so a caller cannot tell it from a real 0. The formatter
 * returns the caller's buffer, or null for an unsupported base, which lets a successful result be
 * passed straight to a parser as the round-trip test does.
 */
#include "kernel/utilities/ut_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

TEST(UtNumber, AtoiNeedsAWhollyNumericText)
{
  struct Case {
    const char *text;
    int32_t want;
  };
  // Values wrap modulo 2 to the 32nd: 4294967297 is that power plus 1 and reads as 1.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"+42", 42},
      {"007", 7},
      {"-+7", -7},  // "-" then "+"
      {"+-5", 0},   // but not the other way round
      {"12a", 0},
      {"7.0", 0},
      {" 7", 0},
      {"7 ", 0},
      {"", 0},
      {"-", 0},
      {"+", 0},
      {"-+", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MIN},  // wraps around
      {"4294967297", 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.want, ut_atoi(c.text)) << '"' << c.text << '"';
    EXPECT_EQ(c.want, ut_atol(c.text)) << '"' << c.text << '"';
  }
}

TEST(UtNumber, AtofReadsDecimalNumbersWithAnOptionalExponent)
{
  struct Case {
    const char *text;
    double want;
  };
  const Case cases[] = {
      {"12.5", 12.5},
      {".25", 0.25},
      {"-.25", -0.25},
      {"12.", 12.0},
      {"-3", -3.0},
      {"+3", 3.0},
      {"-+3", -3.0},
      {"0", 0.0},
      {"1e-5", 0.00001},
      {"1E5", 1e5},
      {"1e+05", 1e5},
      {"2.5e3", 2500.0},
      {"-1.5e-2", -0.015},
      {"1e0", 1.0},
      {"1e123", 1e123},
      {"7e-300", 7e-300},
      {"1e400", std::numeric_limits<double>::infinity()},
      {"1e-400", 0.0},
      {"3.14159265358979", 3.14159265358979},
      {"4807.038", 4807.038},
      {"-01131.000", -1131.0},
  };
  for (const Case &c : cases) {
    // The comparison allows a few units in the last place, so parsing need not be correctly
    // rounded. Overflow must give infinity and underflow zero.
    EXPECT_DOUBLE_EQ(c.want, ut_atof(c.text)) << '"' << c.text << '"';
  }
}

TEST(UtNumber, AtofGivesZeroForMalformedText)
{
  // Only "e"/"E" marks an exponent, which needs digits and must end the text.
  for (const char *text : {"", "-", ".", "abc", "1e5x", "2.5x3", "12a", "5e", "1e-", "1e+", "1.2.3", " 1", "1 ", "+-5",
                           "1e5.5", "--1", "0x10"}) {
    EXPECT_EQ(0.0, ut_atof(text)) << '"' << text << '"';
  }
}

TEST(UtNumber, ItoaWritesBases2To16WithoutPrefixOrPadding)
{
  struct Case {
    int32_t value;
    int base;
    const char *want;
  };
  // Only base 10 writes a minus sign. Bases 2 and 16 show the two's complement bits, so -255
  // becomes ffffff01.
  const Case cases[] = {
      {0, 10, "0"},
      {0, 2, "0"},
      {0, 16, "0"},
      {1234, 10, "1234"},
      {-1234, 10, "-1234"},
      {INT32_MAX, 10, "2147483647"},
      {INT32_MIN, 10, "-2147483648"},
      {255, 16, "ff"},
      {-255, 16, "ffffff01"},
      {INT32_MIN, 16, "80000000"},
      {5, 2, "101"},
      {-1, 2, "11111111111111111111111111111111"},
  };
  for (const Case &c : cases) {
    // Base 2 can need 32 digits and a terminator.
    char buf[40];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(buf, ut_itoa(c.value, buf, c.base));
    EXPECT_STREQ(c.want, buf) << c.value << " base " << c.base;
    // The byte after the terminator must still hold the marker.
    EXPECT_EQ('#', buf[std::strlen(c.want) + 1]);
    EXPECT_EQ(buf, ut_ltoa(c.value, buf, c.base));
    EXPECT_STREQ(c.want, buf);
  }
}

TEST(UtNumber, ItoaRefusesOtherBasesAndWritesNothing)
{
  for (int base : {0, 1, 8, 17, -10}) {
    char buf[8] = "keep";
    EXPECT_EQ(nullptr, ut_itoa(99, buf, base)) << base;
    EXPECT_EQ(nullptr, ut_ltoa(99, buf, base)) << base;
    EXPECT_STREQ("keep", buf);
  }
}

TEST(UtNumber, ItoaAndAtoiRoundTrip)
{
  uint32_t x = 12345;
  for (int i = 0; i < 2000; ++i) {
    // Unsigned arithmetic wraps by definition, and the cast then yields negative values as well as
    // positive ones.
    x = x * 1664525u + 1013904223u;
    const int32_t v = static_cast<int32_t>(x);
    char buf[16];
    ASSERT_EQ(v, ut_atoi(ut_itoa(v, buf, 10))) << buf;
  }
}

TEST(UtNumber, NmeaValidNumAcceptsOnlyPlainDecimalNumbers)
{
  // A digit must come before the point but need not follow it. This is narrower than ut_atof,
  // which also takes a leading point, a plus sign and an exponent.
  for (const char *ok : {"12.", "-0.5", "7", "0", "123.456", "-12", "00.00"}) {
    EXPECT_EQ(1, ut_NMEAValidNum(ok)) << '"' << ok << '"';
  }
  for (const char *bad : {"", "-", ".5", "-.5", "+1", "1e3", " 1", "1 ", "1.2.3", "--1", "1-", "."}) {
    EXPECT_EQ(0, ut_NMEAValidNum(bad)) << '"' << bad << '"';
  }
}
