// The satellites page: where a satellite goes on the sky plot, the texts of
// its row, the fix line, and the page on a display in memory with and
// without a fix.
#include <gtest/gtest.h>

#include <string>

#include "shell/ui/tests/wm_pages_fixture.h"
#include "menus/pages/wm_satellites.h"
#include "shell/ui/fe_page_open.h"
#include "tides/windows/tca_window_desc.h"

// Checks the satellites page from its helpers up to the drawn window. The two plain tests call the
// helpers for the sky position, the row texts and the fix line directly. The fixture test fills
// the context with a fix, a time and a satellite list, opens the page as navigation window 23 and
// reads the result back from the global SatellitesWD and from the picture. It then changes the
// list and the fix state and calls the update again, so each step builds on the one before.
extern TcaWindow SatellitesWD;

namespace {

TEST(SatellitesPlot, PlacesBySkyPositionAndWritesTheRowTexts)
{
  int32_t x = 0, y = 0;
  fe_SUB_SkyPosition(90, 0, &x, &y);
  EXPECT_EQ(147, x);
  EXPECT_EQ(84, y) << "overhead: 8 pixels on the side opposite its azimuth";
  fe_SUB_SkyPosition(0, 90, &x, &y);
  EXPECT_EQ(209, x) << "on the horizon: 62 pixels along its azimuth";
  EXPECT_EQ(92, y);
  // Halfway up lies halfway between 62 and -8 pixels, that is 27 from the centre (147, 92); at 225
  // degrees each axis gets 27 * 0.707 = 19, both negative.
  fe_SUB_SkyPosition(45, 225, &x, &y);
  EXPECT_EQ(147 - 19, x);
  EXPECT_EQ(92 - 19, y);

  char text[8];
  const struct {
    int32_t value;
    bool snr;
    const char *text;
  } cases[] = {{-1, true, "  "}, {7, true, "07"},  {42, true, "42"},
               {5, false, "05"}, {0, false, "--"}, {23, false, "23"}};
  for (const auto &c : cases) {
    if (c.snr)
      fe_SUB_SnrText(c.value, text);
    else
      fe_SUB_SatelliteNumberText(c.value, text);
    EXPECT_STREQ(c.text, text) << c.value;
  }
}

TEST(SatellitesFixLine, FollowsTheFixStateAndTheSentencesThatArrived)
{
  struct Case {
    int32_t fix;
    char mode, quality;
    int32_t gsa, gga;
    int32_t line, gsaAfter, ggaAfter;
  } cases[] = {
      {5, '3', '1', 1, 1, 364, 1, 1}, {6, '3', '1', 1, 1, 363, 1, 1}, {2, 0, 0, 0, 0, 363, 0, 0},
      {4, '2', '1', 1, 1, 768, 0, 0}, {4, '2', '2', 1, 1, 769, 0, 0}, {4, '3', '1', 1, 1, 770, 0, 0},
      {4, '3', '2', 1, 1, 771, 0, 0}, {4, '3', '3', 1, 1, 766, 0, 0}, {4, '3', '5', 1, 1, 1, 0, 0},
      {4, '3', 0, 1, 0, 770, 0, 0},   {4, '3', '1', 1, 0, 1, 1, 0},   {4, 0, '2', 0, 1, 772, 0, 0},
      {4, 0, '1', 0, 1, 766, 0, 0},   {4, '3', '2', 0, 1, 1, 0, 1},   {4, 0, 0, 0, 0, 766, 0, 0},
      {4, '3', '1', 0, 0, 1, 0, 0},   {7, '3', '1', 0, 0, 1, 0, 0},
  };
  for (const Case &c : cases) {
    // Copies, because the call changes the arrival flags through the pointers. In state 4 two
    // arrived sentences are used up and both flags cleared, while {4, '3', '1', 1, 0} still waits
    // for the second one: text 1, and the first flag stays set.
    int32_t gsa = c.gsa, gga = c.gga;
    EXPECT_EQ(c.line, fe_SUB_FixLineText(c.fix, c.mode, c.quality, &gsa, &gga, 1))
        << c.fix << " " << c.mode << " " << c.quality << " " << c.gsa << c.gga;
    EXPECT_EQ(c.gsaAfter, gsa);
    EXPECT_EQ(c.ggaAfter, gga);
  }
}

class Satellites : public PageFixture {
 protected:
  // Leading blanks are stripped so that the expected texts do not depend on the field's width; a
  // field flagged badValue gives "bad" whatever its text holds.
  static std::string Field(int32_t i)
  {
    const UpdFieldObject &f = SatellitesWD.fieldO[i];
    std::string s = f.badValue ? "bad" : f.text;
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  }
  void Sky(int32_t count)
  {
    FeSatelliteList &l = ctx.satellites[1];
    l.count = count;
    // Tells whether the page took the list: drawing sets it to 0, and a closed page leaves it at
    // 1.
    l.second = 1;
    for (int32_t k = 0; k < count; ++k) {
      // The fourth value is the one the bars show: entry 1 gives 22, and the -1 of entry 2 has to
      // appear as 0.
      const int32_t e[5] = {k + 1, 10 + 5 * k, 25 * k, k == 2 ? -1 : 20 + 2 * k, k % 3 != 0};
      for (int32_t j = 0; j < 5; ++j) l.entry[k][j] = e[j];
    }
  }
};

TEST_F(Satellites, ShowsTwelveOfMoreSatellitesAndTheFix)
{
  PAGE_START();
  Fix(44.35, 8.85, 213.0, 6.5);
  ctx.live.fixMode = '3';
  ctx.live.fixModeValid = 1;
  ctx.live.gpsQuality = '1';
  ctx.live.gpsQualityValid = 1;
  ctx.live.gsaArrived = ctx.live.ggaArrived = 1;
  ctx.live.altitude = 31.6;
  ctx.live.altitudeValid = 1;
  TimeBody &t = ctx.nav.last[BE_KIND_TIME].time;
  t.utcTime = NmeaTime{8, 5, 9};
  t.date = NmeaDate{5, 1, 7};
  t.utcTimeFlag = t.dateFlag = 1;
  ctx.nav.lastValid[BE_KIND_TIME] = 1;
  fe_PCONST_SetTimeMode(ctx.constDB, 1);
  Sky(14);
  // The result is dropped on purpose, so that the call after the opening is judged by what the
  // opening sent.
  Commands();
  ctx.navWinId = 23;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
  const auto asked = Commands();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(2, asked.back()[0]) << "satellite data are asked for";
  EXPECT_EQ(0, ctx.satellites[1].second);
  for (int32_t k = 0; k < 12; ++k) EXPECT_EQ(k == 2 ? 0 : 20 + 2 * k, SatellitesWD.barO[k].value) << k;
  EXPECT_EQ(770, SatellitesWD.langO[0].id) << "GPS FIX OK - 3D";
  // 31.6 is cut to the whole number, not rounded to 32.
  EXPECT_EQ("31", Field(3));
  EXPECT_EQ(std::string("44") + char(127) + "21.000'N", Field(0));
  EXPECT_EQ(110, SatellitesWD.langO[5].id) << "UTC: the GMT heading";
  Picture("satellites.png");
  // The groups' frames: whole black rows across the right half, and the
  // column between course and speed.
  for (int32_t row : {97, 151, 191, 233}) EXPECT_EQ(230, Count(247, row, 230, 1, 0x0000)) << "row " << row;
  EXPECT_EQ(90, Count(364, 100, 1, 90, 0x0000));
  char date[16];
  // The number reads as day, month, year in two digits each: 50107 is 05 01 07 with its leading
  // zero lost. Month 13 is refused further down.
  ASSERT_TRUE(fe_SUB_DateText(50107, date));
  EXPECT_STREQ("5  Jan 07", date);
  ASSERT_TRUE(fe_SUB_DateText(131207, date));
  EXPECT_STREQ("13 Dec 07", date);
  EXPECT_FALSE(fe_SUB_DateText(131307, date));

  // Fewer satellites: the rows below are emptied.
  Sky(3);
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateSatellitesWindow(&ctx));
  EXPECT_EQ(22, SatellitesWD.barO[1].value);
  EXPECT_EQ(0, SatellitesWD.barO[3].value);

  // The fix lost.
  ctx.fixState = 6;
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateSatellitesWindow(&ctx));
  EXPECT_EQ(363, SatellitesWD.langO[0].id) << "Searching satellites";
  for (int32_t f : {0, 1, 3, 4, 5}) EXPECT_EQ("bad", Field(f)) << f;
  EXPECT_EQ(83, SatellitesWD.langO[1].id);
  Picture("satellites-nofix.png");

  ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
  const auto cancelled = Commands();
  ASSERT_FALSE(cancelled.empty());
  EXPECT_EQ(2, cancelled.back()[0]) << "the request is cancelled";
  ctx.satellites[1].second = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateSatellitesWindow(&ctx));
  EXPECT_EQ(1, ctx.satellites[1].second) << "nothing drawn while closed";
}

}  // namespace
