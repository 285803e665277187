// The goto-track list: rows of the pages, the newest-goto list and the
// texts of a row; the track density fields; the palette's pad steps.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gui/gui.h"
#include "kernel/navmaths/nv_units.h"
#include "userdata/windows/palette_pads.h"
#include "userdata/tracks/tk_density.h"
#include "userdata/tracks/tk_list.h"

namespace {

// English texts and the code strings, as the front end registers them.
void English()
{
  cl_Reset();
  cl_AddLanguage(EnglishTable, WTK_LANG_STRINGS);
  cl_SetLanguage(0);
  cl_SetCodePointer(CodeTable, WTK_CODE_STRINGS);
}

std::string Entries(const TkNewest &n)
{
  std::string s;
  for (int32_t i = 0; i < n.count; ++i) s += std::to_string(n.entry[i]) + " ";
  return s;
}

TEST(TrackList, PagesStartWithTheNewestGotoTracks)
{
  // 13 tracks and 2 newest entries: 15 rows on 2 pages.
  const int32_t rows = gm_TRACK_TotalRows(13, 2);
  EXPECT_EQ(15, rows);
  EXPECT_EQ(2, gm_TRACK_PageCount(rows));
  EXPECT_EQ(8, gm_TRACK_RowsOnPage(0, rows));
  EXPECT_EQ(7, gm_TRACK_RowsOnPage(1, rows));
  std::string shown;
  for (int page = 0; page < 2; ++page)
    for (int row = 0; row < TK_LIST_ROWS; ++row) {
      const TkListRow r = gm_TRACK_Row(page, row, 2, rows);
      shown += "-NS"[r.kind] + std::to_string(r.entry) + " ";
    }
  // Page 1 continues the display order at 6 and ends with entry 12.
  EXPECT_EQ("N0 N1 S0 S1 S2 S3 S4 S5 S6 S7 S8 S9 S10 S11 S12 --1 ", shown);
  EXPECT_EQ(1, gm_TRACK_PageCount(0));
}

TEST(TrackList, NewestGotoList)
{
  TkNewest n;
  gm_TRACK_NewestClear(&n);
  for (int16_t k : {1, 3, 5}) gm_TRACK_NewestPush(&n, k);
  EXPECT_EQ("5 3 1 ", Entries(n));
  gm_TRACK_NewestPush(&n, 1);  // third moves to the front, the count stays
  EXPECT_EQ("1 5 3 ", Entries(n));
  gm_TRACK_NewestPush(&n, 7);
  gm_TRACK_NewestPush(&n, 9);  // a fifth distinct track drops the oldest
  EXPECT_EQ("9 7 1 5 ", Entries(n));

  // Deleting track 3 with 5, 3, 1 leaves 4, 1.
  gm_TRACK_NewestClear(&n);
  for (int16_t k : {1, 3, 5}) gm_TRACK_NewestPush(&n, k);
  gm_TRACK_NewestRemove(&n, 3);
  gm_TRACK_NewestRenumber(&n, 3);
  EXPECT_EQ("4 1 ", Entries(n));
  EXPECT_EQ(-1, n.entry[2]);
}

TEST(TrackList, StoredNewestListTakesOnlyExistingTracks)
{
  // A stored list out of range: too long a count, entries past the last
  // track, negative and repeated ones.
  const struct {
    int16_t stored[8];
    int32_t count, tracks;
    const char *kept;
  } cases[] = {
      {{2, 0, 1, 3}, 4, 4, "2 0 1 3 "},
      {{2, 0, 1, 3, 1, 1, 1, 1}, 8, 4, "2 0 1 3 "},
      {{7, -1, 2, 2}, 4, 3, "2 "},
      {{0, 1}, -5, 3, ""},
      {{3, 4}, 2, 3, ""},
  };
  for (const auto &c : cases) {
    TkNewest n;
    gm_TRACK_NewestRestore(&n, c.stored, c.count, c.tracks);
    EXPECT_EQ(c.kept, Entries(n)) << c.count << " stored, " << c.tracks << " tracks";
    EXPECT_LE(n.count, TK_NEWEST_MAX);
  }
}

// Runs a Python script and returns what it prints.
std::string Python(const std::string &script)
{
  const std::string path = ::testing::TempDir() + "/tracktexts.py";
  FILE *f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return "no file";
  std::fputs(script.c_str(), f);
  std::fclose(f);
  FILE *pipe = popen(("python3 " + path).c_str(), "r");
  if (pipe == nullptr) return "no python";
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, pipe)) out += buf;
  pclose(pipe);
  return out;
}

TEST(TrackList, RowTextsAgreeWithPythonFormatting)
{
  English();
  const uint32_t times[] = {0, 429, 3600 + 5 * 60 + 3, 99 * 3600 + 59 * 60 + 59, 100 * 3600, 3599999};
  const uint32_t starts[] = {0, 1797000000, 1765706400, 1000000000};
  const uint32_t lengths[] = {0, 50, 1, 12345, 999800, 999900, 1234567};
  std::string script = "import time\nmon=['Jan','Feb','Mar','Apr','May','Jun','Jul','Aug','Sep','Oct','Nov','Dec']\n";
  for (uint32_t t : times)
    script +=
        "t=" + std::to_string(t) +
        "\nh,m,s=t//3600,t//60%60,t%60\n"
        "print('00:%02d:%02d' % (m,s) if h==0 else (' %02d:%02d:%02d' if h<100 else '%3d:%02d:%02d') % (h,m,s))\n";
  for (uint32_t s : starts)
    script += "g=time.gmtime(" + std::to_string(s) +
              ")\nprint('%2d%s%02d   %02d:%02d:%02d' % (g.tm_mday, mon[g.tm_mon-1], g.tm_year%100, g.tm_hour, "
              "g.tm_min, g.tm_sec))\n";
  for (uint32_t l : lengths)
    script += "for f,u in ((1,'NM'),(" + std::to_string(nv_NMilesTMiles(1.0, 0)) + ",'Mi'),(" +
              std::to_string(nv_NMilesKilometers(1.0, 0)) +
              ",'km')):\n"
              "  h=round(" +
              std::to_string(l) +
              "/100.0*f*100)\n"
              "  print('9999.00 '+u if h//100>9998 else '%4d.%02d %s' % (h//100, h%100, u))\n";
  std::string got;
  char text[40];
  for (uint32_t t : times) {
    int32_t shift = 0, overflow = 0;
    gm_TRACK_MovingTimeText(t, text, &shift, &overflow);
    EXPECT_EQ(t >= 3600 ? 11 : 0, shift) << t;
    got += std::string(text) + "\n";
  }
  for (uint32_t s : starts) {
    gm_TRACK_StartText(s, text);
    got += std::string(text) + "\n";
  }
  for (uint32_t l : lengths)
    for (uint32_t unit : {1u, 3u, 4u}) {
      ASSERT_EQ(QMX_SUCCESS, gm_TRACK_LengthText(l, unit, text));
      got += std::string(text) + "\n";
    }
  EXPECT_EQ(Python(script), got);
}

TEST(TrackList, MovingTimeLimitsLengthAndMissingStart)
{
  English();
  char text[40];
  int32_t shift = 0, overflow = 0;
  gm_TRACK_MovingTimeText(429, text, &shift, &overflow);
  EXPECT_STREQ("00:07:09", text);
  gm_TRACK_MovingTimeText(3600 + 5 * 60 + 3, text, &shift, &overflow);
  EXPECT_STREQ(" 01:05:03", text);
  EXPECT_EQ(11, shift);
  // 3600000 s is 1000 hours: "999", a small "H" and "99'" are drawn.
  gm_TRACK_MovingTimeText(3600000, text, &shift, &overflow);
  EXPECT_STREQ("999", text);
  EXPECT_EQ(1, overflow);
  for (uint32_t t : {3600001u, 0xFFFFFFFFu}) {
    gm_TRACK_MovingTimeText(t, text, &shift, &overflow);
    EXPECT_STREQ("--:--:--", text);
    EXPECT_EQ(0, overflow);
  }
  ASSERT_EQ(QMX_SUCCESS, gm_TRACK_LengthText(1234500, 1, text));
  EXPECT_STREQ("9999.00 NM", text);
  ASSERT_EQ(QMX_SUCCESS, gm_TRACK_LengthText(50, 2, text));
  EXPECT_STREQ("   0.50 NM", text);
  for (uint32_t unit : {0u, 5u}) EXPECT_EQ(0x04000012u, gm_TRACK_LengthText(50, unit, text));
  gm_TRACK_StartText(0xFFFFFFFFu, text);
  EXPECT_STREQ("-------   --:--:--", text);
}

TEST(TrackDensity, DistanceDigitsKeepTheMinimumOfTheUnit)
{
  // Nautical miles: 0.05 -> 0.04 -> 0.03, then the key is refused.
  int32_t v = 5;
  EXPECT_EQ(1, tk_DensityDistDown(&v, 4, 1));
  EXPECT_EQ(4, v);
  EXPECT_EQ(1, tk_DensityDistDown(&v, 4, 1));
  EXPECT_EQ(3, v);
  EXPECT_EQ(0, tk_DensityDistDown(&v, 4, 1));
  EXPECT_EQ(3, v);
  // Kilometres: 0.10 cannot lose a tenth (0.06 is the least).
  v = 10;
  EXPECT_EQ(0, tk_DensityDistDown(&v, 3, 4));
  EXPECT_EQ(10, v);
  const struct {
    int32_t value, pos;
    uint32_t unit;
    int32_t down, up;  // after down (or refused: unchanged) and after up
  } cases[] = {
      {1005, 0, 1, 5, 2005}, {1005, 0, 4, 1005, 2005}, {1003, 0, 1, 3, 2003},    {105, 1, 1, 5, 205},
      {106, 1, 4, 6, 206},   {13, 3, 1, 3, 23},        {9999, 4, 1, 9998, 9999},
  };
  for (const auto &c : cases) {
    int32_t d = c.value, u = c.value;
    tk_DensityDistDown(&d, c.pos, c.unit);
    tk_DensityDistUp(&u, c.pos, c.unit);
    EXPECT_EQ(c.down, d) << c.value << " at " << c.pos << " unit " << c.unit;
    EXPECT_EQ(c.up, u) << c.value << " at " << c.pos << " unit " << c.unit;
  }
  // A value below the minimum goes up to it.
  v = 1;
  tk_DensityDistUp(&v, 2, 4);
  EXPECT_EQ(6, v);
}

TEST(TrackDensity, TimeFieldAndUnitConversions)
{
  EXPECT_EQ(150, tk_DensityFieldToSeconds(230));  // 02:30
  EXPECT_EQ(230, tk_DensityTimeToField(150));
  int32_t v = 59;  // 00:59, one more second is 01:00
  tk_DensityTimeStep(&v, 4, 1);
  EXPECT_EQ(100, v);
  tk_DensityTimeStep(&v, 0, 0);  // ten minutes below zero: unchanged
  EXPECT_EQ(100, v);
  v = 9959;
  tk_DensityTimeStep(&v, 4, 1);
  EXPECT_EQ(9959, v);
  // 2.00 km are stored as 1.08 NM and shown as 2.00 km again.
  EXPECT_DOUBLE_EQ(1.08, tk_DensityFieldToMiles(200, 4));
  EXPECT_EQ(200, tk_DensityDistToField(1.08, 4));
  EXPECT_DOUBLE_EQ(2.0, tk_DensityFieldToMiles(200, 1));
  char text[8];
  tk_DensityDistText(3, text);
  EXPECT_STREQ("00.03", text);
  tk_DensityTimeText(230, text);
  EXPECT_STREQ("02:30", text);
}

TEST(PalettePads, StepsWrapOnlySideways)
{
  EXPECT_EQ(0, fd_PaletteHorizontalStep(9, 4));
  EXPECT_EQ(9, fd_PaletteHorizontalStep(0, 3));
  EXPECT_EQ(4, fd_PaletteHorizontalStep(4, 1));
  EXPECT_EQ(PALETTE_NOT_FOUND, fd_PaletteVerticalStep(0, 1));
  EXPECT_EQ(PALETTE_NOT_FOUND, fd_PaletteVerticalStep(9, 2));
  EXPECT_EQ(3, fd_PaletteVerticalStep(4, 1));
  EXPECT_EQ(0xDEDB, mm_NewPaletteColor(0xF800, -1));
  EXPECT_EQ(0xF800, mm_NewPaletteColor(0xDEDB, 1));
  EXPECT_EQ(0x1234, mm_NewPaletteColor(0x1234, 1)) << "not a pad's colour: unchanged";
}

}  // namespace
