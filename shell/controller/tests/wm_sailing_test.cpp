// The sailing page: the built-in polar against an independent spline, the
// next leg's sailing angle and heading, the wind-shift bar with its alarm,
// the steering arrow and the blank next-leg form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/bedata/fe_bedata.h"
#include "frontend/chartscreen/fe_wind.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "shell/ui/tests/wm_pages_fixture.h"
#include "menus/pages/wm_sailing.h"
#include "shell/ui/fe_page_open.h"
#include "shell/controller/fe_fix_status.h"

extern MmDataWin SailBrngWD;

namespace {

// Boat speeds of the built-in polar as a natural cubic spline over the angle
// and linear between wind speeds give them (tools/polar_reference.py).
struct PolarRow {
  double angle, wind, speed;
};
const PolarRow kPolar[] = {
    {30, 6, 2.795000000},    {37.5, 6, 3.472026333},  {42, 6, 3.849471496},    {52, 6, 4.527000000},
    {90, 6, 5.528000000},    {128, 6, 4.806618809},   {143, 6, 4.108000000},   {165, 6, 3.237042407},
    {180, 6, 2.788000000},   {30, 7, 3.105500000},    {37.5, 7, 3.845859697},  {42, 7, 4.256473884},
    {52, 7, 4.981500000},    {90, 7, 5.939000000},    {128, 7, 5.327924759},   {143, 7, 4.616075727},
    {165, 7, 3.684682857},   {180, 7, 3.216500000},   {30, 9.5, 3.826250000},  {37.5, 9.5, 4.658164131},
    {42, 9.5, 5.110688052},  {52, 9.5, 5.857500000},  {90, 9.5, 6.658250000},  {128, 9.5, 6.310509446},
    {143, 9.5, 5.745086853}, {165, 9.5, 4.785994060}, {180, 9.5, 4.296000000}, {30, 12, 4.387000000},
    {37.5, 12, 5.179957435}, {42, 12, 5.604501570},   {52, 12, 6.279000000},   {90, 12, 7.013000000},
    {128, 12, 6.883732197},  {143, 12, 6.480206382},  {165, 12, 5.806494006},  {180, 12, 5.369000000},
    {30, 15, 4.714000000},   {37.5, 15, 5.449428057}, {42, 15, 5.837880955},   {52, 15, 6.452500000},
    {90, 15, 7.217500000},   {128, 15, 7.409494747},  {143, 15, 7.045384231},  {165, 15, 6.571504585},
    {180, 15, 6.180500000},  {30, 20, 4.776000000},   {37.5, 20, 5.520759154}, {42, 20, 5.914000000},
    {52, 20, 6.543000000},   {90, 20, 7.569000000},   {128, 20, 8.147557351},  {143, 20, 7.865730743},
    {165, 20, 7.391454527},  {180, 20, 7.201000000},  {30, 24, 4.787000000},   {37.5, 24, 5.543184827},
    {42, 24, 5.944000000},   {52, 24, 6.594000000},   {90, 24, 7.867000000},   {128, 24, 8.721917731},
    {143, 24, 8.510388514},  {165, 24, 8.010078105},  {180, 24, 7.977000000},
};
struct BestRow {
  double wind, up, down;
};
const BestRow kBest[] = {{6, 45, 146},  {7, 45, 148},  {9.5, 44, 154}, {12, 42, 164},
                         {15, 40, 169}, {20, 40, 175}, {24, 41, 180}};

TEST(SailingPolar, MatchesTheNaturalSplineAndTheBestAngles)
{
  ASSERT_EQ(QMX_SUCCESS, wm_SLNXL_InitData(nullptr));
  EXPECT_EQ(7, SailPolarTable.curveCount);
  for (const PolarRow &r : kPolar) {
    double speed = 0;
    nv_CalcPolarSpeed(&SailPolarTable, r.angle, r.wind, &speed);
    EXPECT_NEAR(r.speed, speed, 1e-6) << r.angle << " at " << r.wind;
  }
  for (const BestRow &r : kBest) {
    NextLegPrediction p{};
    ASSERT_EQ(QMX_SUCCESS, wm_SLNXL_Predict(&SailPolarTable, 0.0, r.wind, 90.0, &p));
    EXPECT_EQ(r.up, p.bestUp) << r.wind;
    EXPECT_EQ(r.down, p.bestDown) << r.wind;
  }
}

TEST(SailingNextLeg, ClosesToTheBestAngleOrSailsTheLeg)
{
  ASSERT_EQ(QMX_SUCCESS, wm_SLNXL_InitData(nullptr));
  NextLegPrediction p{};
  // 12 kn from the north: best upwind 42 degrees. A leg of 035 lies 35
  // degrees off the wind: sailed at 42 on the tack nearer the leg, 042,
  // with the wind on the port bow.
  ASSERT_EQ(QMX_SUCCESS, wm_SLNXL_Predict(&SailPolarTable, 0.0, 12.0, 35.0, &p));
  EXPECT_EQ(42.0, p.bestUp);
  EXPECT_EQ(42.0, p.heading);
  EXPECT_EQ(318.0, p.sailAngle);
  double boat = 0;
  nv_CalcPolarSpeed(&SailPolarTable, 42.0, 12.0, &boat);
  EXPECT_DOUBLE_EQ(boat, p.boatSpeed);
  EXPECT_LT(p.appAngle, 0.0);
  EXPECT_GT(p.appAngle, -42.0) << "the apparent wind comes from further ahead";
  EXPECT_GT(p.appSpeed, 12.0);
  // A leg of 100: a reach, sailed on the leg's bearing.
  ASSERT_EQ(QMX_SUCCESS, wm_SLNXL_Predict(&SailPolarTable, 0.0, 12.0, 100.0, &p));
  EXPECT_EQ(100.0, p.heading);
  EXPECT_EQ(260.0, p.sailAngle);
  // Dead downwind beyond the best angle: gybing angles either side.
  ASSERT_EQ(QMX_SUCCESS, wm_SLNXL_Predict(&SailPolarTable, 0.0, 12.0, 180.0, &p));
  EXPECT_EQ(164.0, p.bestDown);
  EXPECT_TRUE(p.heading == 164.0 || p.heading == 196.0) << p.heading;
}

TEST(SailingShift, DeviationAgainstTheReference)
{
  EXPECT_EQ(-20.0, wm_SLDAB_Deviation(350.0, 10));
  EXPECT_EQ(20.0, wm_SLDAB_Deviation(10.0, 350));
  EXPECT_EQ(60.0, wm_SLDAB_Deviation(70.0, 10));
  EXPECT_EQ(0.0, wm_SLDAB_Deviation(123.0, -1)) << "no reference: the wind itself";
  EXPECT_EQ(180.0, wm_SLDAB_Deviation(180.0, 0));
}

class Sailing : public PageFixture {
 protected:
  void Wind(double speed, double direction, double angle = 40.0)
  {
    WindValues v{speed, direction, angle, 0};
    WindItems.wind = {-1.0, -1000.0, 0.0, 0};
    fe_AddWindData(&WindItems, &v);
    ctx.windStatus = 2;
  }
  void OpenPage()
  {
    ASSERT_EQ(QMX_SUCCESS, wm_SLNXL_InitData(&ctx));
    ctx.navWinId = 20;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
    ASSERT_EQ(1, wm_SLWIND_IsOpen());
  }
  // The bar's two halves on the screen: columns holding red or green.
  int32_t Columns(int32_t x0, uint16_t c) const
  {
    int32_t n = 0;
    for (int32_t x = x0; x < x0 + 45; ++x) n += Count(x, 100, 1, 15, c) > 0;
    return n;
  }
  int32_t Red() const { return Columns(5, 0xF800); }
  int32_t Green() const { return Columns(50, 0x07E0); }
};

TEST_F(Sailing, ShiftBarPaintsTheDeviationAndRaisesTheAlarmAfterThirtySeconds)
{
  PAGE_START();
  Fix(44.35, 8.85, 10.0, 6.0);
  fe_PCONST_SetTWD(ctx.constDB, 10);
  Wind(12.0, 350.0);
  clock.now(5000);
  OpenPage();
  // The range window opens with the page, right of the wind column.
  EXPECT_EQ(1, RangeDataWD.open);
  EXPECT_GE(RangeDataWD.x, 115);
  ASSERT_EQ(QMX_SUCCESS, wm_SLCFGWND_Update(&ctx));
  EXPECT_EQ(20, DabValue[0]);
  EXPECT_EQ(0, DabValue[1]);
  EXPECT_EQ(20, Red()) << "20 degrees to port: 20 red pixels";
  EXPECT_EQ(0, Green());
  Picture("sailing.png");

  Wind(12.0, 70.0);
  ASSERT_EQ(QMX_SUCCESS, wm_SLCFGWND_Update(&ctx));
  EXPECT_EQ(0, DabValue[0]);
  EXPECT_EQ(45, DabValue[1]) << "60 degrees: the full bar";
  EXPECT_EQ(0, Red()) << "the red part is painted out";
  EXPECT_EQ(44, Green()) << "45 green columns, the first under the centre line";
  EXPECT_FALSE(fe_IsAlarmRaised(38));
  Picture("sailing-shift.png");
  clock.now(5000 + 3090);
  ASSERT_EQ(QMX_SUCCESS, wm_SLDAB_Update(&ctx));
  EXPECT_FALSE(fe_IsAlarmRaised(38)) << "not before 30 seconds";
  clock.now(5000 + 3091);
  ASSERT_EQ(QMX_SUCCESS, wm_SLDAB_Update(&ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(38));
  fe_RemAlarm(38);
  fe_AlarmManager(&ctx);
  clock.now(5000 + 3092);
  ASSERT_EQ(QMX_SUCCESS, wm_SLDAB_Update(&ctx));
  clock.now(5000 + 3092 + 3000);
  ASSERT_EQ(QMX_SUCCESS, wm_SLDAB_Update(&ctx));
  EXPECT_FALSE(fe_IsAlarmRaised(38)) << "the timer started again";

  // No reference stored: the alarm on every update, an empty bar.
  fe_PCONST_SetTWD(ctx.constDB, -1);
  ASSERT_EQ(QMX_SUCCESS, wm_SLDAB_Update(&ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(38));
  EXPECT_EQ(0, Green());
  EXPECT_EQ(0, Red());
  ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
  EXPECT_EQ(0, wm_SLWIND_IsOpen());
  EXPECT_EQ(0, RangeDataWD.open);
}

// The wind column follows the wind input while the sailing page is shown:
// wind coming back after an absence opens it again; wind that stays
// present, or another page, leaves things as they are.
TEST_F(Sailing, WindComingBackOnThePageOpensTheWindColumn)
{
  PAGE_START();
  Fix(44.35, 8.85, 10.0, 6.0);
  Wind(12.0, 10.0);
  OpenPage();
  ASSERT_EQ(QMX_SUCCESS, wm_CloseWindWindows());
  struct Case {
    int32_t prev, now, page, open;
  };
  for (const Case &c : {Case{2, 2, 20, 0}, Case{3, 2, 21, 0}, Case{3, 2, 20, 1}, Case{1, 2, 20, 1}}) {
    if (wm_SLWIND_IsOpen()) {
      ASSERT_EQ(QMX_SUCCESS, wm_CloseWindWindows());
    }
    ctx.navWinId = c.page;
    ctx.prevWindStatus = c.prev;
    ctx.windStatus = c.now;
    ASSERT_EQ(QMX_SUCCESS, fe_WindStatusVarMgm(&ctx));
    EXPECT_EQ(c.open, wm_SLWIND_IsOpen()) << c.prev << " -> " << c.now << " on page " << c.page;
    EXPECT_EQ(c.now, ctx.prevWindStatus);
  }
  ctx.navWinId = 20;
  ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
}

TEST_F(Sailing, SteeringArrowAndNextLegForms)
{
  PAGE_START();
  Fix(44.35, 8.85, 10.0, 6.0);
  Wind(12.0, 0.0);
  Point(44.40, 8.80);
  ctx.route.RouteTarget = Point(44.45, 8.85);
  Point(44.50, 8.95);
  ctx.live.brg = 30.0;
  ctx.live.brgValid = 1;
  ctx.live.hts = 200.0;
  ctx.live.htsValid = 1;
  OpenPage();
  auto steer = [] {
    std::string t = SailBrngWD.fieldO[1].badValue ? "bad" : SailBrngWD.fieldO[1].text;
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    return t;
  };
  EXPECT_EQ(std::string("160") + char(127), steer());
  EXPECT_EQ(1, fe_IsOpenNextLeg()) << "the target has a point after it";
  EXPECT_GT(NextLegData.bearing, 0.0);
  EXPECT_NE(-1000.0, NextLegData.appAngle);
  // Steering: 200 is 160 to port, the port arrow (picture 2).
  const int32_t arrowTop = 234 - 8 - 24, arrowX = 404;
  const int32_t port = Count(arrowX, arrowTop, 24, 24, 0xF800);
  EXPECT_GT(port, 0);
  ctx.live.hts = 0.4;
  ASSERT_EQ(QMX_SUCCESS, wm_SLBRG_Update(&ctx, 1));
  EXPECT_EQ(port, Count(arrowX, arrowTop, 24, 24, 0xF800)) << "0.4 degrees leaves the arrow";
  EXPECT_EQ(std::string("0") + char(127), steer());
  Picture("sailing-nextleg.png");

  // The target becomes the last point: the blank form.
  ctx.route.RouteTarget = nullptr;
  RTMShapePoint *last = nullptr;
  ASSERT_EQ(QMX_SUCCESS, rtm_GetLastOfLine(&route, &last));
  ctx.route.RouteTarget = last;
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateNextLegWindow(&ctx));
  EXPECT_EQ(0, fe_IsOpenNextLeg());
  EXPECT_EQ(1, wm_SLWIND_IsOpen());
  EXPECT_EQ(-1000.0, NextLegData.appAngle);
  ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
}

}  // namespace
