// Position, duration and number texts and the packed forms: edge cases as
// tables, and random values against Python's % operator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "frontend/format/fe_format.h"
#include "frontend/task/tests/fe_python_oracle.h"

namespace {

// Checks the texts of positions, durations and numbers and the packed byte forms of dates and
// times. The three small helpers run a formatter on a buffer of its own size constant and return
// the whole text, so padding counts in each comparison. Two tests hold chosen edge cases; the last
// has Python print random values with the texts it expects, turns its placeholders back and
// compares. Positions are also read back from their text, to within the rounding of the printed
// minutes.
std::string Lat(double v)
{
  char b[FE_LAT_TEXT_SIZE];
  // With no zero byte left in the buffer, the formatter has to write the terminator itself, or the
  // marks show up in the returned text.
  std::memset(b, '#', sizeof b);
  fe_FormatLatitude(b, v);
  return b;
}

std::string Lon(double v)
{
  char b[FE_LON_TEXT_SIZE];
  fe_FormatLongitude(b, v);
  return b;
}

std::string Dur(double v)
{
  char b[FE_TIME_TEXT_SIZE];
  fe_FormatTime(b, v);
  return b;
}

TEST(FormatTexts, PositionsAndDurations)
{
  // The literal is split after the degree mark because a hex escape takes in every hex digit that
  // follows: the 30 would become part of it.
  EXPECT_EQ(
      " 0\x7F"
      "30.000 N",
      Lat(0.5));
  EXPECT_EQ(
      " 0\x7F"
      "30.000 S",
      Lat(-0.5));
  EXPECT_EQ(
      "44\x7F"
      "24.000 N",
      Lat(44.4));
  EXPECT_EQ(
      " 5\x7F"
      " 7.380 S",
      Lat(-5.123));
  EXPECT_EQ(
      "90\x7F"
      " 0.000 N",
      Lat(123.0));  // out of range: limited, never longer
  EXPECT_EQ(
      "90\x7F"
      " 0.000 S",
      Lat(-123.0));
  EXPECT_EQ(
      "  8\x7F"
      "55.200 E",
      Lon(8.92));
  EXPECT_EQ(
      "179\x7F"
      "59.940 W",
      Lon(-179.999));
  // Three places of degrees, the mark, six of minutes, a space and the letter make 12, even for a
  // value far out of range.
  EXPECT_EQ(12u, Lon(1234.0).size());

  // Fields above 59 carry: 6000 has 60 minutes and becomes 1 h 00, and 995960 carries twice to 100
  // h, which is held at 99h59'. Below an hour the text gives minutes and seconds, from an hour on
  // the seconds are dropped, and a negative value shows as zero.
  struct Case {
    double value;
    const char *text;
  } durations[] = {
      {1000000, "99h59'"}, {5959, "59'59\""}, {6000, " 1h00'"},   {10500, " 1h05'"},
      {0, " 0'00\""},      {75, " 1'15\""},   {995960, "99h59'"}, {-5959, " 0'00\""},
  };
  for (const Case &c : durations) EXPECT_EQ(c.text, Dur(c.value)) << c.value;

  double v = 0;
  fe_UnformatLatitude(" 5\x7F 7.380 S", &v);
  EXPECT_NEAR(-5.123, v, 1e-9);
  fe_UnformatLongitude(
      "  8\x7F"
      "55.200 E",
      &v);
  EXPECT_NEAR(8.92, v, 1e-9);
  fe_UnformatLongitude(
      "179\x7F"
      "59.940 W",
      &v);
  EXPECT_NEAR(-179.999, v, 1e-9);
}

TEST(FormatTexts, NumbersStringsAndPackedForms)
{
  char b[32];
  // With rounding 1 a half goes away from zero (-0.25 to -0.3, 12.5 to 13); with 0 the rest is cut
  // off (12.5 to 12). A zero fraction leaves no decimal point.
  struct Case {
    double value;
    int32_t decimals, rounding;
    const char *text;
  } numbers[] = {
      {-0.25, 1, 1, "-0.3"}, {1.05, 2, 1, "1.05"}, {2.0, 1, 1, "2"},     {12.34, 0, 1, "12"},
      {12.5, 0, 1, "13"},    {12.5, 0, 0, "12"},   {-3.7, 1, 0, "-3.7"}, {0.0, 1, 1, "0"},
  };
  for (const Case &c : numbers) {
    fe_ConvFloatToString(c.value, c.decimals, b, c.rounding);
    EXPECT_STREQ(c.text, b) << c.value;
  }
  int32_t i, f;
  fe_ExtractIntDecVals(12.345, 2, &i, &f, 1);
  EXPECT_EQ(12, i);
  EXPECT_EQ(35, f);

  // The first byte is the length: seven characters and the terminator need a buffer of 8, so a
  // size of 7 is refused.
  const uint8_t seven[] = {7, 'A', 'B', 'C', 'D', 'E', 'F', 'G'};
  EXPECT_EQ(0x0400000Fu, fe_NullEndedString(seven, b, 7));
  EXPECT_EQ(QMX_SUCCESS, fe_NullEndedString(seven, b, 8));
  EXPECT_STREQ("ABCDEFG", b);

  uint8_t bytes[3];
  fe_FloatToDate(251208, bytes);
  EXPECT_EQ((std::vector<int>{25, 12, 8}), (std::vector<int>{bytes[0], bytes[1], bytes[2]}));
  fe_FloatToTime(235975, bytes);  // 75 s carry into the minutes, not past 24 h
  EXPECT_EQ((std::vector<int>{24, 0, 15}), (std::vector<int>{bytes[0], bytes[1], bytes[2]}));
  double d;
  const uint8_t date69[] = {1, 2, 69}, date70[] = {1, 2, 70}, time[] = {23, 59, 58};
  // The year turns at 70: 69 compares as 2069 and 70 as 1970.
  fe_DateToCompareFloat(date69, &d);
  EXPECT_EQ(20690201, d);
  fe_DateToCompareFloat(date70, &d);
  EXPECT_EQ(19700201, d);
  fe_DateToFloat(date70, &d);
  EXPECT_EQ(10270, d);
  fe_TimeToFloat(time, &d);
  EXPECT_EQ(235958, d);
  const uint8_t negative[] = {0xFF, 0xF6, 0};  // -1 h -10 min
  fe_TimeToFloat(negative, &d);
  EXPECT_EQ(-11000, d);

  EXPECT_EQ(13545, fe_ConvertSecsInTimeFormat(3600 + 35 * 60 + 45.9));
  // The difference comes out in signed seconds, not as a time double: 1:01:30 less 1:00:00 is 90.
  EXPECT_EQ(90, fe_SubtractTime(10130, 10000));
  EXPECT_EQ(-3600, fe_SubtractTime(0, 10000));
  EXPECT_DOUBLE_EQ(212.0, fe_CelsiusFahrenheit(100.0, 1));
  EXPECT_DOUBLE_EQ(-40.0, fe_CelsiusFahrenheit(-40.0, 0));
}

TEST(FormatTexts, AgreeWithPythonPercentFormatting)
{
  // The formats' space is the fill character of ut_sprintf, not a sign
  // column: Python's "%2.0f" pads with spaces the same way.
  auto lines = fe_PythonLines(R"PY(
import math, random
random.seed(28)
def pos(v, wfmt, n, pos, neg):
    frac, whole = math.modf(v)
    m = 60.0 * frac
    h = neg if (whole < 0 or m < 0) else pos
    t = (wfmt % abs(whole)) + "|" + ("%6.3f" % abs(m))
    return t.ljust(n, "0") + " " + h
for _ in range(300):
    v = random.uniform(-90, 90)
    print("A", repr(v), pos(v, "%2.0f", 9, "N", "S").replace(" ", "_"))
for _ in range(300):
    v = random.uniform(-180, 180)
    print("O", repr(v), pos(v, "%3.0f", 10, "E", "W").replace(" ", "_"))
for _ in range(300):
    n = random.randrange(0, 1200000)
    s = n % 100
    m = (n % 10000) // 100 + (1 if s > 59 else 0)
    h = n // 10000 + (1 if m > 59 else 0)
    if h == 0: t = ("%2.0f" % (m % 60)) + "'" + ("%02.0f" % (s % 60)) + '"'
    elif h < 100: t = ("%2.0f" % h) + "h" + ("%02.0f" % (m % 60)) + "'"
    else: t = "99h59'"
    print("T", n, t.replace(" ", "_"))
)PY");
  if (lines.empty()) GTEST_SKIP() << "python3 not available";
  int checked = 0;
  for (const std::string &line : lines) {
    std::istringstream in(line);
    std::string kind, want;
    double v;
    in >> kind >> v >> want;
    // The stream splits at blanks, so the script sends a space as an underscore and the degree
    // mark as a bar.
    for (char &c : want) {
      if (c == '_') c = ' ';
      if (c == '|') c = '\x7F';
    }
    double back = 0;
    if (kind == "A") {
      EXPECT_EQ(want, Lat(v)) << v;
      fe_UnformatLatitude(Lat(v).c_str(), &back);
      // Half of the last printed digit, 0.0005 minutes, turned into degrees.
      EXPECT_NEAR(v, back, 0.0005 / 60 + 1e-12) << v;
    } else if (kind == "O") {
      EXPECT_EQ(want, Lon(v)) << v;
      fe_UnformatLongitude(Lon(v).c_str(), &back);
      EXPECT_NEAR(v, back, 0.0005 / 60 + 1e-12) << v;
    } else {
      EXPECT_EQ(want, Dur(v)) << v;
    }
    ++checked;
  }
  // Three kinds of 300 lines; a script that stops early would otherwise pass.
  EXPECT_EQ(900, checked);
}

}  // namespace
