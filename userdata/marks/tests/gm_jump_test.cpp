// The range-and-bearing and latitude/longitude jumps: the point they give
// and the field moves of the range-and-bearing dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/format/fe_format.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "menus/menubar/mm_dialog.h"
#include "userdata/marks/gm_jump.h"
#include "userdata/ud_menu_services.h"

namespace {

MeterPos At(double latitude, double longitude)
{
  const DegrPos d = {latitude, longitude};
  MeterPos m{};
  EXPECT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
  return m;
}

TEST(RangeBearingJump, TheTypedRangeIsTakenInTheShownUnit)
{
  const MeterPos ship = At(43.5, 7.25);
  const struct {
    const char *range, *bearing;
    uint32_t unit;
    double miles, bearingOut;
  } cases[] = {
      {"2.00", "090", 1, 2.0, 90.0},
      {"2.00", "180", 4, 2.0 / 1.852, 180.0},  // 2 km: 1.08 NM
      {"1.15", "045", 3, 1.15 / 1.150779448, 45.0},
  };
  for (const auto &c : cases) {
    MeterPos p{};
    ASSERT_EQ(QMX_SUCCESS, gm_RandB_Target(&ship, c.range, c.bearing, c.unit, &p));
    RangeBearing rb{};
    ASSERT_EQ(QMX_SUCCESS, nv_CalcRngBrg(&ship, &p, 0.0, &rb));
    EXPECT_NEAR(c.miles, rb.range, 0.002) << c.range << " unit " << c.unit;
    EXPECT_NEAR(c.bearingOut, rb.bearing, 0.2) << c.bearing;
  }
  EXPECT_NEAR(1.08, 2.0 / 1.852, 0.001);
  MeterPos same{};
  ASSERT_EQ(QMX_SUCCESS, gm_RandB_Target(&ship, "0.00", "123", 1, &same));
  EXPECT_EQ(ship.x, same.x);
  EXPECT_EQ(ship.y, same.y);
}

TEST(LatLonJump, LatitudesAreHeldWithin75NorthAnd60South)
{
  const struct {
    double latitude, expected;
  } cases[] = {{80.0, 75.0}, {-70.0, -60.0}, {44.25, 44.25}};
  for (const auto &c : cases) {
    char lat[32], lon[32];
    ASSERT_EQ(QMX_SUCCESS, fe_FormatLatitude(lat, c.latitude));
    ASSERT_EQ(QMX_SUCCESS, fe_FormatLongitude(lon, 8.5));
    MeterPos p{};
    ASSERT_EQ(QMX_SUCCESS, gm_LATLON_Target(lat, lon, &p)) << lat;
    DegrPos d{};
    ASSERT_EQ(QMX_SUCCESS, nv_MeterToDegr(&p, &d));
    EXPECT_NEAR(c.expected, d.latitude, 1e-3) << lat;
    EXPECT_NEAR(8.5, d.longitude, 1e-3);
  }
}

class RangeBearingDialog : public FeScreen {
 protected:
  void SetUp() override
  {
    FeScreen::SetUp();
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    fe_PCONST_SetMDistUnit(&db_, 4);
    ctx_.constDB = &db_;
    ctx_.status = 9;
    ctx_.prevStatus = 8;
    ctx_.fixState = 4;
  }
  void TearDown() override
  {
    gm_RandB_Close(&ctx_);
    FeScreen::TearDown();
  }
  void Move(int32_t move)
  {
    ctx_.dialog.moveDir = move;
    ASSERT_FALSE(qmx_IsFatal(gm_RandB_Move(&ctx_)));
  }
  ConstDB db_{};
  FrontEndDB ctx_{};
};

TEST_F(RangeBearingDialog, RightFromTheLastRangeDigitClearsTheBearing)
{
  ASSERT_EQ(QMX_SUCCESS, gm_RandB_Open(&ctx_));
  EXPECT_EQ(MM_ITEM_SHOWN, ctx_.dialog.mode);
  ASSERT_EQ(QMX_SUCCESS, gm_RandB_SetFocus(&ctx_));
  Move(4);  // "0.00": the dot is no edit position
  Move(4);
  Move(4);  // from the last range digit into the bearing
  Move(1);  // its first digit up
  char range[16], bearing[16];
  gm_RandB_GetTexts(range, bearing);
  EXPECT_STRNE("000", bearing);
  Save(PLOTTER_TEST_PICTURES "/range-bearing.png");
  Move(3);  // back to the last range digit
  Move(4);  // and into the bearing again
  gm_RandB_GetTexts(range, bearing);
  EXPECT_STREQ("000", bearing);
  ctx_.dialog.moveDir = 7;
  EXPECT_EQ(0x04000012u, gm_RandB_Move(&ctx_));
}

TEST_F(RangeBearingDialog, WithoutAFixTheMessageStandsInItsPlace)
{
  ctx_.fixState = 6;
  ASSERT_EQ(QMX_SUCCESS, gm_RandB_Open(&ctx_));
  EXPECT_EQ(MM_ITEM_MESSAGE, ctx_.dialog.mode);
  Save(PLOTTER_TEST_PICTURES "/range-bearing-no-fix.png");
}

TEST_F(RangeBearingDialog, LatLonFieldsShowTheirHemisphereLetters)
{
  ctx_.prevStatus = FE_ST_PLAN;
  ctx_.cursor.x = At(-44.5, -9.25).x;
  ctx_.cursor.y = At(-44.5, -9.25).y;
  ASSERT_EQ(QMX_SUCCESS, gm_LATLON_Open(&ctx_));
  Save(PLOTTER_TEST_PICTURES "/latlon-jump.png");
  // The window is white paper on the black screen, the texts black ink; the
  // field puts a character every font width + 3 pixels. On each field's rows
  // the last character, the hemisphere letter, is drawn whole: its ink
  // reaches past the middle of its cell and stays off the window's edge.
  int32_t top = -1, right = -1;
  for (int32_t y = 0; y < H && top < 0; ++y)
    if (Fb(0, y) == 0xFFFF) top = y;
  ASSERT_GE(top, 0);
  while (right + 1 < W && Fb(right + 1, top + 4) == 0xFFFF) ++right;
  const int32_t cell = gr_GetFontWidth(4) + 3;
  const struct {
    const char *what;
    int32_t from, to, cells;
  } rows[] = {{"latitude", top + 2, top + 20, 11}, {"longitude", top + 22, top + 42, 12}};
  // On the top row only the label column is paper; the fields start
  // 2 pixels past it and their first cell 2 pixels in.
  int32_t first = 0;
  while (first <= right && Fb(first, top) == 0xFFFF) ++first;
  first += 2 + 2;
  for (const auto &r : rows) {
    int32_t last = -1;
    for (int32_t y = r.from; y < r.to; ++y)
      for (int32_t x = first; x <= right; ++x)
        if (Fb(x, y) == 0x0000) last = std::max(last, x);
    const int32_t lastCell = first + (r.cells - 1) * cell;
    EXPECT_GE(last, lastCell + cell / 2) << r.what << ": the hemisphere letter is cut";
    EXPECT_LE(last, right - 2) << r.what;
    // The field's text and its label stand on one line in one font: the
    // field's ink reaches as high as the label's (its top rows not cut).
    int32_t labelTop = -1, fieldTop = -1;
    for (int32_t y = r.from; y < r.to; ++y)
      for (int32_t x = 0; x <= right; ++x)
        if (Fb(x, y) == 0x0000) {
          int32_t &t = x < first - 4 ? labelTop : fieldTop;
          if (t < 0) t = y;
        }
    EXPECT_GE(labelTop, 0) << r.what;
    EXPECT_EQ(labelTop, fieldTop) << r.what << ": the field's top rows are cut";
  }
  gm_LATLON_Close(&ctx_);
}

}  // namespace
