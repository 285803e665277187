// The goto-mark list: rows of the pages and the texts of a row.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "userdata/marks/mk_list.h"

namespace {

// Checks how the goto-mark list maps a page and row to an entry, and how it writes depth,
// temperature and date. The functions work on plain arguments and a caller's buffer, so no fixture
// is needed. The number formats are compared with the output of a Python script, which needs
// python3 on the machine running the test.
TEST(MarkList, PagesStartWithHomeAndTheNewestGotoMarkers)
{
  // HOME, two newest-goto markers and ten others: 13 rows on 2 pages.
  const int32_t total = gm_MARK_TotalRows(11, 2);
  EXPECT_EQ(13, total);
  EXPECT_EQ(2, gm_MARK_PageCount(total));
  std::string rows;
  for (int page = 0; page < 2; ++page)
    for (int row = 0; row < MK_LIST_ROWS; ++row) {
      const MkListRow r = gm_MARK_Row(page, row, 1, 2, total);
      // The kind indexes the letters, so its values must run 0 to 3 as empty, HOME, newest,
      // sorted. Entry numbers restart at 0 in each group, and the 13 rows leave three empty ones
      // on the second page.
      rows += "-HNS"[r.kind] + std::to_string(r.entry) + " ";
    }
  EXPECT_EQ("H0 N0 N1 S0 S1 S2 S3 S4 S5 S6 S7 S8 S9 -0 -0 -0 ", rows);
  // Without HOME the newest-goto markers open the list.
  EXPECT_EQ(MK_ROW_NEWEST, gm_MARK_Row(0, 0, 0, 1, 5).kind);
  EXPECT_EQ(MK_ROW_SORTED, gm_MARK_Row(0, 1, 0, 1, 5).kind);
  EXPECT_EQ(0, gm_MARK_PageCount(0));
  // Eight rows fill one page exactly and must not open a second.
  EXPECT_EQ(1, gm_MARK_PageCount(8));
}

TEST(MarkList, RowTextsAgreeWithPythonFormatting)
{
  // Depths are in hundredths: 999 and 1000 stand on either side of 10.00, 9999 and 10000 on either
  // side of 100.00, where the padding loses a blank.
  const int32_t depths[] = {505, 0, 999, 1000, 9999, 10000, 123456};
  const int32_t temperatures[] = {-50, 0, 1234, -1999, 3000};
  std::string script = "import sys\n";
  for (int32_t d : depths)
    script += "m=" + std::to_string(d) +
              "/100.0\n"
              "for v in (m, m*3.280839895, m*0.54701999):\n"
              "  print(('    ' if v<10 else '   ' if v<100 else '  ') + '%.2f' % v)\n";
  // Fahrenheit comes first, as in the unit loop below: -50 is -0.50 C and gives +31.10, then
  // -0.50.
  for (int32_t t : temperatures)
    script += "c=" + std::to_string(t) + "/100.0\nprint('%+.2f' % (c*9/5+32))\nprint('%+.2f' % c)\n";
  const std::string path = ::testing::TempDir() + "/rowtexts.py";
  FILE *f = std::fopen(path.c_str(), "w");
  ASSERT_NE(nullptr, f);
  std::fputs(script.c_str(), f);
  std::fclose(f);
  FILE *pipe = popen(("python3 " + path).c_str(), "r");
  ASSERT_NE(nullptr, pipe);
  std::string expected;
  char buf[256];
  while (fgets(buf, sizeof buf, pipe)) expected += buf;
  // A script that failed would leave its output short, so its exit status is checked before the
  // texts are compared.
  ASSERT_EQ(0, pclose(pipe));

  std::string got;
  char text[32];
  for (int32_t d : depths)
    for (uint32_t unit : {1u, 2u, 3u}) {
      ASSERT_EQ(QMX_SUCCESS, gm_MARK_DepthText(d, unit, text));
      got += std::string(text) + "\n";
    }
  for (int32_t t : temperatures)
    for (uint32_t unit : {1u, 2u}) {
      ASSERT_EQ(QMX_SUCCESS, gm_MARK_TempText(t, unit, text));
      std::string s = text;
      // A shorter text would make size() - 2 wrap around below.
      ASSERT_GE(s.size(), 2u);
      EXPECT_EQ(unit == 1 ? 'F' : 'C', s.back());
      got += s.substr(0, s.size() - 2) + "\n";  // without the degree sign and letter
    }
  EXPECT_EQ(expected, got);
}

TEST(MarkList, MissingValuesDatesAndBadUnits)
{
  char text[32];
  ASSERT_EQ(QMX_SUCCESS, gm_MARK_DepthText(RTM_NO_DEPTH, 1, text));
  EXPECT_STREQ(" ----", text);
  ASSERT_EQ(QMX_SUCCESS, gm_MARK_TempText(RTM_NO_TEMPERATURE, 2, text));
  EXPECT_STREQ(" --- ", text);
  EXPECT_EQ(0x04000012u, gm_MARK_DepthText(100, 4, text));
  EXPECT_EQ(0x04000012u, gm_MARK_TempText(100, 3, text));

  struct Case {
    RTMDate date;
    RTMTime time;
    const char *want;
  } cases[] = {
      {{5, 3, 24}, {9, 7, 0}, "5Mar24  9:07"},
      {{31, 12, 99}, {23, 59, 59}, "31Dec99 23:59"},
      {{1, 1, 0}, {RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN}, "1Jan00 --:--"},
      {{RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN}, {RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN}, "------- --:--"},
  };
  // The day has no padding, the hour is padded with a blank and the minute with a zero; an unknown
  // time leaves a known date readable.
  for (const Case &c : cases) {
    gm_MARK_DateText(c.date, c.time, text);
    EXPECT_STREQ(c.want, text);
  }
}

}  // namespace
