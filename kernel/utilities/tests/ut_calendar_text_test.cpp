/*
 * Runs tables of cases against routines that check date and time texts and routines that turn
 * packed DDMMYY and HHMMSS integers into display text. Each row gives an input, a kind number that
 * selects the layout, and the expected result. The checks return 1 or 0; the formatters add -1 for
 * an unknown kind and must leave the buffer alone unless they return 1.
 */
#include "kernel/utilities/ut_calendar.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(UtCalendarText, ValidDate)
{
  struct Case {
    const char *text;
    int kind;
    int want;
  };
  // Kinds 1 and 2 read the day first, 3 and 4 the month first, and even kinds want a four-digit
  // year. So 251208 fails as kind 3, where 25 would be the month.
  const Case cases[] = {
      {"251208", 1, 1},   {"310299", 1, 1},  // day not checked against month
      {"320199", 1, 0},   {"001299", 1, 0},   {"311399", 1, 0},   {"310099", 1, 0},   {"3102990", 1, 0},
      {"31029", 1, 0},    {"", 1, 0},         {"31-299", 1, 0},   {"310299", 5, 0},   {"310299", 0, 0},
      {"25122008", 2, 1}, {"251208", 2, 0},   {"2512200", 2, 0},  {"122508", 3, 1},   {"251208", 3, 0},
      {"12252008", 4, 1}, {"13252008", 4, 0}, {"01012000", 4, 1}, {"09310000", 4, 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.want, ut_ValidDate(c.text, c.kind)) << '"' << c.text << "\" kind " << c.kind;
  }
}

TEST(UtCalendarText, ValidTime)
{
  struct Case {
    const char *text;
    int kind;
    int want;
  };
  const Case cases[] = {
      {"235959", 1, 1},  {"000000", 1, 1},    {"240000", 1, 0},  {"236000", 1, 0},
      {"235960", 1, 0},  {"115959.25", 2, 1}, {"120000", 2, 0},  {"1200", 1, 0},
      {"123456.", 1, 1}, {"123456.1.", 1, 0}, {"123456 ", 1, 0}, {"1234567", 1, 0},
      {"", 1, 0},        {"123456", 3, 0},    {"123456", 0, 0},  {"12:345", 1, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.want, ut_ValidTime(c.text, c.kind)) << '"' << c.text << "\" kind " << c.kind;
  }
}

TEST(UtCalendarText, DateTexts)
{
  struct Case {
    int32_t date;
    int kind;
    int result;
    const char *want;
  };
  // The integers lose leading zeros, so 10169 means 01 01 69. An unknown kind outranks an
  // impossible date: 290201 gives 0 for kind 1 but -1 for kind 5.
  const Case cases[] = {
      {251208, 1, 1, "25 12 08"},   {251208, 2, 1, "12 25 08"},
      {251208, 3, 1, "25 12 2008"}, {251208, 4, 1, "12 25 2008"},
      {251285, 3, 1, "25 12 1985"}, {251275, 3, 1, "25 12 1975"},  // one pivot for every two-digit year
      {10169, 4, 1, "01 01 2069"},  {10170, 3, 1, "01 01 1970"},
      {290201, 1, 0, nullptr},      {290201, 5, -1, nullptr},
      {251208, 0, -1, nullptr},
  };
  for (const Case &c : cases) {
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(c.result, ut_dateasc(c.date, buf, c.kind)) << c.date << " kind " << c.kind;
    if (c.want != nullptr) {
      EXPECT_STREQ(c.want, buf);
    } else {
      EXPECT_EQ('#', buf[0]);
    }
  }
}

TEST(UtCalendarText, TimeTexts)
{
  struct Case {
    int32_t time;
    int kind;
    int result;
    const char *want;
  };
  // Kinds 0 and 1 leave out the seconds unless the hour shown would be 0; then minutes and seconds
  // appear, as for 3005 (00:30:05).
  const Case cases[] = {
      {143005, 0, 1, "14h30'"},        {3005, 0, 1, "30'05\""},      {143005, 1, 1, "02h30' PM"},
      {3005, 1, 1, "30'05\" AM"},      {123005, 1, 1, "30'05\" PM"},  // noon reduces to hour 0
      {93005, 1, 1, "09h30' AM"},      {143005, 2, 1, "14h30'05\""}, {0, 2, 1, "00h00'00\""},
      {120000, 3, 1, "00h00'00\" PM"}, {0, 3, 1, "00h00'00\" AM"},   {235959, 3, 1, "11h59'59\" PM"},
      {240000, 9, 0, nullptr},  // the time is checked first
      {143005, 4, -1, nullptr},        {143005, -1, -1, nullptr},
  };
  for (const Case &c : cases) {
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(c.result, ut_timeasc(c.time, buf, c.kind)) << c.time << " kind " << c.kind;
    if (c.want != nullptr) {
      EXPECT_STREQ(c.want, buf);
      // Twelve characters is the longest form, as in the 235959 row, so a caller needs 13 bytes.
      EXPECT_LE(std::strlen(buf), 12u);
    } else {
      EXPECT_EQ('#', buf[0]);
    }
  }
}
