// The moon pictures of the tide windows and of the general-information
// window against an independent ephemeris: over a lunation and a half, the
// picture each window chooses for the day is lit on the moon's lit side
// (right while waxing, seen from the north) and about as much as the moon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "kernel/utilities/ut_calendar.h"
#include "tides/windows/tca_windows.h"
#include "tides/windows/wm_general_info.h"

namespace {

struct MoonDay {
  int32_t date;  // DDMMYY, at 12:00 GMT
  int32_t lit;   // thousandths of the disc
  int32_t waxing;
};

const MoonDay kDays[] = {
#include "tides/tests/data/moon_phases.inc"
};

struct Lit {
  double fraction;  // lit share of the disc
  double side;      // mean column of the lit pixels from the disc's centre
};

// The lit (yellow, colour 11) and dark (colour 14) pixels of the disc of a
// 4-bit picture, its dark outline left out.
Lit MeasureMoon(int32_t table, int32_t picture)
{
  const FeBitmapSlot &slot = fe_BitmapSlots[table];
  const uint8_t *p = slot.data + picture * slot.bytes;
  auto colour = [&](int32_t x, int32_t y) {
    const uint8_t b = p[y * slot.bytesPerRow + x / 2];
    return x % 2 == 0 ? b >> 4 : b & 15;
  };
  double cx = 0.0, cy = 0.0, n = 0.0;
  for (int32_t y = 0; y < slot.height; ++y)
    for (int32_t x = 0; x < slot.width; ++x)
      if (colour(x, y) == 11 || colour(x, y) == 14) cx += x, cy += y, n += 1.0;
  if (n == 0.0) return {0.0, 0.0};
  cx /= n, cy /= n;
  const double inner = std::sqrt(n / M_PI) - 1.5;
  double lit = 0.0, dark = 0.0, sum = 0.0;
  for (int32_t y = 0; y < slot.height; ++y)
    for (int32_t x = 0; x < slot.width; ++x) {
      if (std::hypot(x - cx, y - cy) > inner) continue;
      if (colour(x, y) == 11)
        lit += 1.0, sum += x - cx;
      else
        dark += 1.0;
    }
  return {lit / (lit + dark), lit > 0.0 ? sum / lit : 0.0};
}

void ExpectLikeTheMoon(const MoonDay &day, int32_t table, int32_t picture)
{
  SCOPED_TRACE(::testing::Message() << "date " << day.date << " table " << table << " picture " << picture);
  const Lit m = MeasureMoon(table, picture);
  const double lit = day.lit / 1000.0;
  EXPECT_NEAR(m.fraction, lit, 0.25);
  // A moon lit from a tenth to nine tenths shows its lit side clearly.
  if (lit > 0.1 && lit < 0.9) {
    if (day.waxing)
      EXPECT_GT(m.side, 1.0);
    else
      EXPECT_LT(m.side, -1.0);
  }
}

TEST(MoonPictures, EveryWindowShowsTheMoonsPhase)
{
  ASSERT_EQ(fe_BitmapSlots[9].bits, 4);
  ASSERT_EQ(fe_BitmapSlots[27].bits, 4);
  for (const MoonDay &day : kDays) {
    ut_DateTime noon{};
    ASSERT_EQ(ut_mkdatetime(&noon, day.date, 120000), 0);
    int32_t kind = 0, days = 0, picture = -1;
    ASSERT_TRUE(tca_NextMoonQuarter(0, noon, &kind, &days));
    char text[64];
    tca_MoonPhaseText(kind, days, text, sizeof text, &picture);
    ExpectLikeTheMoon(day, 27, picture);
    ExpectLikeTheMoon(day, 9, wm_MoonIcon(0, day.date, 120000));
  }
}

// The general-information page and the tide window show one moon for one
// instant: the small picture of the page is the one of the same phase as
// the tide window's large picture (the page once rounded the days to the
// next quarter down where the tide window rounds them up, and showed the
// phase before on the days between).
TEST(MoonPictures, TheGeneralInformationPageShowsTheTideWindowsPhase)
{
  // Large picture (table 27) -> small picture (table 9) of the same phase.
  static const int32_t kSmall[9] = {24, 25, 26, 23, -1, 31, 32, 34, 33};
  for (const MoonDay &day : kDays)
    for (int32_t time : {10000, 120000, 223000}) {
      ut_DateTime instant{};
      ASSERT_EQ(ut_mkdatetime(&instant, day.date, time), 0);
      int32_t kind = 0, days = 0;
      ASSERT_TRUE(tca_NextMoonQuarter(0, instant, &kind, &days));
      EXPECT_EQ(kSmall[tca_MoonPicture(kind, days)], wm_MoonIcon(0, day.date, time))
          << "date " << day.date << " time " << time;
    }
}

}  // namespace
