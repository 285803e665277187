#include "kernel/utilities/ut_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

struct Case {
  const char *format;
  double value;
  const char *want;
};

void check(const Case &c)
{
  char buf[96];
  std::memset(buf, '#', sizeof buf);
  const int n = ut_sprintf(buf, c.format, c.value);
  EXPECT_STREQ(c.want, buf) << c.format << " " << c.value;
  EXPECT_EQ(static_cast<int>(std::strlen(c.want)), n) << c.format << " " << c.value;
}

}  // namespace

TEST(UtSprintf, FormatsInUse)
{
  const Case cases[] = {
      {"% 3.1f", 2.25, "2.3"},  // already fills the width
      {"% 6.3f", 1.5, " 1.500"},
      {"%03.0f", 7.0, "007"},
      {":% 2.0f", 5.0, ": 5"},
      {"%02.0f", 9.5, "10"},
      {"%06.0", 123456.0, "123456"},
      {"%06.2", 12.345, "012.35"},  // scaling rounds 1234.4999... to 1234.5
      {"%07.2", 4807.038, "4807.04"},
      {"%08.3", 1131.5, "1131.500"},
      {"%09.3", 12.0, "00012.000"},
      {"%09.2", -3.14159, "0000-3.14"},
      {"%07.3", 0.0, "000.000"},
      {"% 4.1f", 35.0, "35.0"},
      {"% 4.2f", 1.0, "1.00"},
      {"%10.2f", 1.25, "1.25"},                // fill "1", width 0: no padding
      {"Depth % 4.1f m", 3.96, "Depth  4.0"},  // text after the precision ignored
  };
  for (const Case &c : cases) check(c);
}

TEST(UtSprintf, RoundsHalvesAwayFromZeroAndCarriesThroughEveryDigit)
{
  const Case cases[] = {
      {"%01.0", 9999.5, "10000"},
      {"%01.2", 99.995, "100.00"},
      {"%01.1", 999.95, "1000.0"},
      {"%01.0", 0.5, "1"},
      {"%01.0", 0.49999999999999994, "0"},
      {"%01.0", -0.5, "-1"},
      {"%01.0", 2.5, "3"},
      {"%01.0", 12345.5, "12346"},  // halves above one group of digits
      {"%01.0", 123456789012.5, "123456789013"},
      {"%01.0", 99999999.5, "100000000"},
      {"%01.4", 0.00005, "0.0001"},
      {"%01.0", 4503599627370495.5, "4503599627370496"},  // last double with halves
  };
  for (const Case &c : cases) check(c);
}

TEST(UtSprintf, NegativeValuesKeepTheirSignAndTakeFillInFront)
{
  const Case cases[] = {
      {"%06.2", -0.004, "0-0.00"},                                                   // sign kept though it rounds to 0
      {"%06.1", -1.5, "00-1.5"},   {"% 6.1", -1.5, "  -1.5"}, {"%01.0", -0.0, "0"},  // negative zero is not negative
      {"%02.0", -123.0, "-123"},
  };
  for (const Case &c : cases) check(c);
}

TEST(UtSprintf, DigitsAreExactForLargeValues)
{
  // Compare with the C library, which prints doubles exactly.
  const double values[] = {1e15, 123456789012345678.0, 1e20, 1.5e25, 9.999999999999999e38, 2.0 * 1e38, 1e39};
  for (double v : values) {
    char want[64];
    std::snprintf(want, sizeof want, "%.0f", v);
    check({"%01.0", v, want});
  }
}

TEST(UtSprintf, MatchesTheCLibraryAwayFromHalves)
{
  // Pseudo-random values whose dropped fraction is never close to a half:
  // there the rounding rule cannot differ from the C library's.
  uint32_t x = 1;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1664525u + 1013904223u;
    const int precision = static_cast<int>(x % 7u);
    x = x * 1664525u + 1013904223u;
    const double v = (static_cast<int32_t>(x) / 1000.0) * (i % 2 ? 1.0 : 0.001);
    const double scaled = std::fabs(v) * std::pow(10.0, precision);
    const double frac = scaled - std::floor(scaled);
    if (std::fabs(frac - 0.5) < 0.01) continue;
    char format[8] = {'%', '0', '1', '.', static_cast<char>('0' + precision), 'f', 0};
    char want[64];
    std::snprintf(want, sizeof want, "%.*f", precision, v);
    char buf[64];
    const int n = ut_sprintf(buf, format, v);
    ASSERT_STREQ(want, buf) << format << " " << v;
    ASSERT_EQ(static_cast<int>(std::strlen(want)), n);
  }
}

TEST(UtSprintf, MalformedFormatReturnsZeroWithTheLiteralTextTerminated)
{
  struct Bad {
    const char *format;
    const char *left;
  };
  const Bad cases[] = {
      {"%4.2", ""},  // third character after "%" is not "."
      {"no conversion", "no conversion"},
      {"ab%", "ab"},
      {"ab%0", "ab"},
      {"ab%06", "ab"},
      {"ab%06.", "ab"},
      {"%0x.2", ""},  // width is not a digit
      {"%06.x", ""},  // precision is not a digit
      {"", ""},
  };
  for (const Bad &c : cases) {
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(0, ut_sprintf(buf, c.format, 1.25)) << c.format;
    EXPECT_STREQ(c.left, buf) << c.format;
  }
}

TEST(UtSprintf, RefusesValuesOutsideItsRange)
{
  for (double v : {1e40, -1e40, 1e300, std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    char buf[64];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(0, ut_sprintf(buf, "v=%01.0", v)) << v;
    EXPECT_STREQ("v=", buf);
  }
  char buf[64];
  EXPECT_EQ(0, ut_sprintf(buf, "%01.2", 1e38));  // 1e40 once scaled
  EXPECT_STREQ("", buf);
}
