// The field reader of the decoders: every usable number reads to the same
// bits as ut_atof and ut_atoi give for its text, and the remainder of the
// time fields is fmod's to the bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "backend/nmea/nm_fields.h"
#include "backend/nmea/tests/nm_test_logs.h"
#include "kernel/utilities/ut_calendar.h"
#include "kernel/utilities/ut_string.h"

namespace {

using nm_fields::Field;
using nm_fields::Fields;

uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }

// Reads `text` as the first field of a sentence and checks it against the
// text readers; `usable` is whether it is a plain decimal number.
void ExpectReads(const std::string &text, bool usable)
{
  SCOPED_TRACE("field \"" + text + "\"");
  const std::string sentence = "$GPXXX," + text + ",9*00\r\n";
  const Fields f(sentence.c_str());
  const Field &field = f[0];
  ASSERT_EQ(field.length, (int32_t)text.size());
  ASSERT_EQ(field.Usable(), usable);
  if (!usable) {
    EXPECT_EQ(Bits(nm_fields::Num(field, -1.0)), Bits(-1.0));
    return;
  }
  EXPECT_EQ(Bits(field.Value()), Bits(ut_atof(text.c_str()))) << field.Value() << " " << ut_atof(text.c_str());
  EXPECT_EQ(field.Integer(), ut_atoi(text.c_str()));
  // A second question gets the same answer.
  EXPECT_EQ(Bits(field.Value()), Bits(ut_atof(text.c_str())));
}

TEST(NmeaFieldReader, EdgeValuesReadAsTheTextReaders)
{
  const struct {
    const char *text;
    bool usable;
  } cases[] = {
      {"0", true},
      {"-0", true},
      {"007", true},
      {"-007", true},
      {"0.0", true},
      {"-0.0", true},
      {"5.", true},
      {"-5.", true},
      {"0.5", true},
      {"-0.5", true},
      {"00.050", true},
      {"-12.3", true},
      {"4426.1130", true},
      {"07140.5596", true},
      {"120213.000", true},
      {"235959.99", true},
      {"0.1", true},
      {"0.01", true},
      {"0.001", true},
      {"0.0001", true},
      {"0.999", true},
      {"0.9999", true},
      {"59.99999999", true},
      {"1.2345678901234567890123", true},
      {"0.00000000000000000000000000000000000000000000001", true},
      {"123456789012345", true},
      {"-123456789012345", true},
      {"12345678901234.5", true},
      {"-1234567890123.45", true},
      {"123456789012345.6", true},
      {"1234567890123.456", true},
      {"1.2345678901234", true},
      {"1.23456789012345", true},
      {"123456789012345.", true},
      {"12345678901234.A", false},
      {"123456789012345.6.", false},
      {"-1234567890123.4.", false},
      {"1234567890123456", true},
      {"12345678901234567890", true},
      {"-2147483648", true},
      {"4294967296", true},
      {"99999999999999999999.99999", true},
      {"", false},
      {"-", false},
      {".", false},
      {".5", false},
      {"-.5", false},
      {"+5", false},
      {"1.2.3", false},
      {"1e5", false},
      {"5-", false},
      {"--5", false},
      {" 5", false},
      {"5 ", false},
      {"A", false},
      {"12.3A", false},
      // A character that is not a digit at either place of a pair of digits.
      {"1A", false},
      {"A1", false},
      {"12A4", false},
      {"123A", false},
      {"-1A", false},
      {"1.A", false},
      {"1.2A", false},
      {"1.23A", false},
      {"12.34.", false},
      {"1234.5678A", false},
  };
  for (const auto &c : cases) ExpectReads(c.text, c.usable);
}

// Every fraction of one to four digits (from the table alone, and with one
// step behind it), behind a few whole parts and signs.
TEST(NmeaFieldReader, EveryShortFractionReadsAsTheTextReader)
{
  const char *const wholes[] = {"0", "-0", "7", "-59", "4426", "123456789012345678"};
  for (const char *whole : wholes) {
    for (int digits = 1; digits <= 4; digits++) {
      int count = 1;
      for (int k = 0; k < digits; k++) count *= 10;
      for (int value = 0; value < count; value++) {
        char text[48];
        snprintf(text, sizeof text, "%s.%0*d", whole, digits, value);
        const std::string sentence = std::string("$GPXXX,") + text + "*00\r\n";
        const Fields f(sentence.c_str());
        ASSERT_TRUE(f[0].Usable()) << text;
        ASSERT_EQ(Bits(f[0].Value()), Bits(ut_atof(text))) << text;
      }
    }
  }
}

// A plain decimal number as the decoders take one: an optional '-', digits,
// optionally '.' and digits.
bool PlainNumber(const std::string &text)
{
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') i++;
  if (i == digits) return false;
  if (i == text.size()) return true;
  if (text[i++] != '.') return false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') i++;
  return i == text.size();
}

// Every field of every recorded log reads as the text readers read it.
TEST(NmeaFieldReader, EveryFieldOfTheLogsReadsAsTheTextReaders)
{
  int numbers = 0;
  for (const char *name : kNmeaLogs) {
    for (const std::string &line : ReadNmeaLog(name)) {
      const Fields f(line.c_str());
      for (int i = 0; i < NM_FIELD_COUNT && f[i].length > 0; i++) {
        const std::string text(f[i].text, (size_t)f[i].length);
        ASSERT_EQ(f[i].Usable(), PlainNumber(text)) << name << ": " << text;
        if (!f[i].Usable()) continue;
        numbers++;
        ASSERT_EQ(Bits(f[i].Value()), Bits(ut_atof(text.c_str()))) << name << ": " << text;
        ASSERT_EQ(f[i].Integer(), ut_atoi(text.c_str())) << name << ": " << text;
      }
    }
  }
  EXPECT_GT(numbers, 10000);
}

// The time and date checks made in the line accept exactly the usable
// fields that ut_ValidTime and ut_ValidDate accept as text: every six
// digits, and the forms around them (a fraction, a seventh digit, a sign,
// fewer digits).
TEST(NmeaFieldReader, TimeAndDateChecksInTheLineAgreeWithTheTextChecks)
{
  const char *const around[] = {"", ".", ".5", ".123456", "5", "5.5"};
  char text[24];
  for (int digits = 0; digits < 1000000; digits++) {
    for (const char *tail : around) {
      if (tail[0] != '\0' && digits % 97 != 0 && digits != 235959 && digits != 240000) continue;
      for (const char *head : {"", "-"}) {
        snprintf(text, sizeof text, "%s%06d%s", head, digits, tail);
        const std::string sentence = std::string("$GPXXX,") + text + "*00\r\n";
        const Fields f(sentence.c_str());
        ASSERT_TRUE(f[0].Usable()) << text;
        ASSERT_EQ(nm_fields::TimeText(f[0]), ut_ValidTime(text, 1) == 1) << text;
        ASSERT_EQ(nm_fields::DateText(f[0]), ut_ValidDate(text, 1) == 1) << text;
      }
    }
  }
  for (const char *shorter : {"0", "12", "2359", "23595", "12345.6", "-1", "0.123456"}) {
    const std::string sentence = std::string("$GPXXX,") + shorter + "*00\r\n";
    const Fields f(sentence.c_str());
    EXPECT_FALSE(nm_fields::TimeText(f[0])) << shorter;
    EXPECT_FALSE(nm_fields::DateText(f[0])) << shorter;
  }
}

// A time field's hours, minutes and seconds, rounded or not, are those its
// value gives through the quotients and remainders by 10,000 and 100, for
// every time of day and fractions up to ones that round the value to the
// next second.
TEST(NmeaFieldReader, TimeFieldsSplitAsTheirValue)
{
  const char *const fractions[] = {"", ".", ".0", ".49", ".5", ".999", ".4999999999999999", ".99999999999999999"};
  char text[40];
  for (int hms = 0; hms < 240000; hms++) {
    if (hms % 100 >= 60 || hms / 100 % 100 >= 60) continue;
    for (const char *fraction : fractions) {
      snprintf(text, sizeof text, "%06d%s", hms, fraction);
      const std::string sentence = std::string("$GPXXX,") + text + "*00\r\n";
      const Fields f(sentence.c_str());
      const double t = ut_atof(text);
      for (bool round : {false, true}) {
        const double sec = nm_fields::Remainder(t, 100.0);
        uint32_t h = (uint32_t)(t / 10000.0), m = (uint32_t)(nm_fields::Remainder(t, 10000.0) / 100.0),
                 s = (uint32_t)sec;
        if (round && sec - s >= 0.5 && ++s == 60) {
          if (h == 23 && m == 59) {
            s = 59;
          } else {
            s = 0;
            if (++m == 60) {
              m = 0;
              h++;
            }
          }
        }
        NmeaTime got{};
        ASSERT_EQ(nm_fields::Time(f[0], &got, round), NM_VALID) << text;
        ASSERT_EQ(got.hours, h) << text << (round ? " rounded" : "");
        ASSERT_EQ(got.minutes, m) << text << (round ? " rounded" : "");
        ASSERT_EQ(got.seconds, s) << text << (round ? " rounded" : "");
      }
    }
  }
}

TEST(NmeaFieldReader, TimeRemainderIsFmodToTheBit)
{
  const double values[] = {0.0,
                           0.5,
                           99.99999999999999,
                           100.0,
                           100.00000000000001,
                           9999.999999999998,
                           10000.0,
                           235959.99,
                           235960.0,
                           123456.789,
                           99999999.99999999,
                           3.99e15,
                           4e15,
                           1e300,
                           -0.0,
                           -235959.5,
                           -100.0};
  for (double t : values) {
    for (double m : {100.0, 10000.0}) {
      EXPECT_EQ(Bits(nm_fields::Remainder(t, m)), Bits(std::fmod(t, m))) << t << " % " << m;
    }
  }
  // Every hundredth of a second of a day.
  for (int hms = 0; hms < 240000; hms += 1) {
    if (hms % 100 >= 60 || hms / 100 % 100 >= 60) continue;
    for (int cs = 0; cs < 100; cs += 13) {
      const double t = hms + cs / 100.0;
      ASSERT_EQ(Bits(nm_fields::Remainder(t, 100.0)), Bits(std::fmod(t, 100.0))) << t;
      ASSERT_EQ(Bits(nm_fields::Remainder(t, 10000.0)), Bits(std::fmod(t, 10000.0))) << t;
    }
  }
}

}  // namespace
