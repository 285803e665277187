// The runway page: the road's geometry (marker, ship, direction lines,
// steering), and the page on a display in memory with and without a
// target, animated while the ship moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "kernel/navmaths/nv_position.h"
#include "shell/ui/tests/wm_pages_fixture.h"
#include "menus/pages/wm_runway.h"
#include "shell/ui/fe_page_open.h"
#include "tides/windows/tca_window_desc.h"
#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_colours.h"
#include "userdata/marks/mk_marks.h"

extern TcaWindow RnwayWD;

namespace {

TEST(RunwayGeometry, MarkerShipAndSteering)
{
  EXPECT_EQ(211, wm_RunwayMarkerY(10.0, 1)) << "beyond the scale: at its top";
  EXPECT_EQ(105, wm_RunwayMarkerY(2.0, 2));
  EXPECT_EQ(211, wm_RunwayMarkerY(5.0, 4)) << "9.26 km on an 8 km scale";
  const int32_t c = (229 - 24) / 2;
  EXPECT_EQ(c + 2 - 104, wm_RunwayShipX(0.3, 0.3, 24)) << "XTE = +L: 104 pixels left";
  EXPECT_EQ(c + 2 + 104, wm_RunwayShipX(-0.9, 0.3, 24)) << "limited to -L";
  EXPECT_EQ(c + 2 - 52, wm_RunwayShipX(0.15, 0.3, 24));
  EXPECT_EQ(c + 2, wm_RunwayShipX(0.0, 0.0, 24)) << "no limit, on the track: the centre";
  EXPECT_EQ(c - 102, wm_RunwayShipX(0.1, 0.0, 24));
  EXPECT_EQ(c + 106, wm_RunwayShipX(-0.1, 0.0, 24));

  int32_t arrow = 0;
  EXPECT_NEAR(0.4, wm_RunwaySteering(359.6, &arrow), 1e-9);
  EXPECT_EQ(3, arrow);
  EXPECT_EQ(170.0, wm_RunwaySteering(190.0, &arrow));
  EXPECT_EQ(3, arrow);
  EXPECT_EQ(20.0, wm_RunwaySteering(20.0, &arrow));
  EXPECT_EQ(4, arrow);
}

TEST(RunwayGeometry, CrossingAndDirectionLines)
{
  RunwayPoint p{-5, -5};
  const RunwayLine a{0, 0, 10, 10}, parallel{0, 5, 10, 15}, b{0, 10, 10, 0};
  EXPECT_EQ(0, wm_FindIntersectionPoint(&a, &parallel, &p));
  EXPECT_EQ(-5, p.x);
  EXPECT_EQ(-5, p.y) << "parallel: the point is left as it was";
  EXPECT_EQ(1, wm_FindIntersectionPoint(&a, &b, &p));
  EXPECT_EQ(5, p.x);
  EXPECT_EQ(5, p.y);
  const RunwayLine far{0, 0, 1, 2}, edge{227, 0, 99, 223};
  EXPECT_EQ(1, wm_FindIntersectionPoint(&far, &edge, &p)) << "the lines are unbounded";

  DrawLineRecord l[3];
  wm_RunwayDirectionLines(114, 0.0, l);
  const DrawLineRecord up[3] = {{113, 2, 0, 40}, {115, 2, 0, 40}, {114, 2, 0, 40}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(up[i].x, l[i].x) << i;
    EXPECT_EQ(up[i].y, l[i].y) << i;
    EXPECT_EQ(up[i].dx, l[i].dx) << i;
    EXPECT_EQ(up[i].dy, l[i].dy) << i;
  }
  // 30 degrees to starboard of the leg: up and to the right, one offset
  // for the three lines, about 40 pixels long.
  wm_RunwayDirectionLines(114, 30.0, l);
  EXPECT_GT(l[0].dx, 0);
  EXPECT_GT(l[0].dy, 0);
  EXPECT_EQ(l[0].dx, l[2].dx);
  EXPECT_EQ(l[1].dy, l[2].dy);
  EXPECT_NEAR(40.0, std::sqrt(double(l[0].dx * l[0].dx + l[0].dy * l[0].dy)), 1.5);
  // Behind the ship (q = 180): straight down.
  wm_RunwayDirectionLines(114, 180.0, l);
  EXPECT_EQ(0, l[2].dx);
  EXPECT_LT(l[2].dy, 0);
}

class Runway : public PageFixture {
 protected:
  static std::string Field(int32_t i)
  {
    const UpdFieldObject &f = RnwayWD.fieldO[i];
    std::string s = f.badValue ? "bad" : f.text;
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  }
  void Target(double rng, double brg, double xte)
  {
    ctx.live.rng = rng;
    ctx.live.brg = brg;
    ctx.live.hts = nv_RoundTo360(brg - 30.0);  // the turn from the fixtures' course of 30 degrees
    ctx.live.ttg = 1530;
    ctx.live.rngValid = ctx.live.brgValid = ctx.live.htsValid = ctx.live.ttgValid = 1;
    ctx.nav.xte = xte;
    ctx.nav.xteValid = 1;
  }
  int32_t RoadInk() const { return Count(1, 0, 230, 230, 0xF800); }
  // A leg to a target point, distances in nautical miles.
  void Leg()
  {
    Point(44.30, 8.80);
    ctx.route.RouteTarget = Point(44.40, 8.90);
    fe_PCONST_SetMDistUnit(ctx.constDB, 1);
  }
};

TEST_F(Runway, WarnsOnceWithoutATargetAndMovesTheRoadWithTheShip)
{
  PAGE_START();
  Fix(44.35, 8.85, 30.0, 0.0);
  fe_PCONST_SetMDistUnit(ctx.constDB, 1);
  ctx.navWinId = 26;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(57));
  EXPECT_EQ(1, wm_RunwayAlarmShown());
  EXPECT_EQ("bad", Field(0));
  EXPECT_EQ(83, RnwayWD.langO[1].id);
  Picture("runway-notarget.png");
  // The frames of the data groups: whole black rows across the right half.
  for (int32_t row : {17, 63, 174, 233}) EXPECT_EQ(236, Count(237, row, 236, 1, 0x0000)) << "row " << row;
  EXPECT_EQ(120, Count(237, 116, 120, 1, 0x0000)) << "above the time";
  fe_RemAlarm(57);
  fe_AlarmManager(&ctx);
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateRunway(&ctx));
  EXPECT_FALSE(fe_IsAlarmRaised(57)) << "once per opening";
  ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
  EXPECT_EQ(0, wm_RunwayAlarmShown());

  // A target 2.5 NM ahead, 0.1 NM right of the track with a 0.3 NM limit.
  Point(44.30, 8.80);
  ctx.route.RouteTarget = Point(44.40, 8.90);
  Point(44.50, 8.95);
  Target(2.5, 30.0, 0.1);
  CDBXTDLimit *limit = fe_PCONST_GetXTDLimPtr(ctx.constDB);
  fe_PXTDLIM_SetXTDLimON(limit);
  fe_PXTDLIM_SetXTDLimValue(limit, 0.3);
  Fix(44.35, 8.85, 30.0, 0.9);
  ctx.navWinId = 26;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
  EXPECT_EQ("2.5", Field(0));
  EXPECT_EQ("0.10", Field(3));
  EXPECT_EQ("0.3", Field(4));
  // The cross-track error to the hundredth: the ship stands 42 pixels off
  // the road's middle at 0.04 NM with a 0.1 NM limit, which a tenth showed
  // as "0.0"; from 10 NM on a tenth.
  for (const auto &[xte, shown] : {std::pair{0.04, "0.04"}, std::pair{-0.26, "0.26"}, std::pair{12.34, "12.3"}}) {
    Target(2.5, 30.0, xte);
    ASSERT_EQ(QMX_SUCCESS, wm_UpdateRunway(&ctx));
    EXPECT_EQ(shown, Field(3)) << xte;
  }
  Target(2.5, 30.0, 0.1);
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateRunway(&ctx));
  const int32_t frame = wm_RunwayFrame();
  // Below one knot only the numbers change.
  Target(2.4, 30.0, 0.1);
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateRunway(&ctx));
  EXPECT_EQ("2.4", Field(0));
  EXPECT_EQ(frame, wm_RunwayFrame()) << "0.9 kn: the road stands still";
  Picture("runway.png");
  // Moving: one frame every second drawing.
  Fix(44.35, 8.85, 30.0, 6.0);
  const char *names[3] = {"runway-1.png", "runway-2.png", "runway-3.png"};
  for (int32_t i = 0; i < 3; ++i) {
    Target(2.3 - 0.3 * i, 30.0 + 8 * i, 0.1 - 0.1 * i);
    ASSERT_EQ(QMX_SUCCESS, wm_UpdateRunway(&ctx));
    ASSERT_EQ(QMX_SUCCESS, wm_UpdateRunway(&ctx));
    EXPECT_EQ((frame + 2 * (i + 1)) % 12, wm_RunwayFrame()) << i;
    EXPECT_GT(RoadInk(), 0) << "the direction line";
    Picture(names[i]);
  }
  ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
}

// Without an XTD limit a ship off the track stands at the edge of the road,
// partly beyond the road picture; back on the track nothing of it stays.
TEST_F(Runway, AShipAtTheRoadsEdgeLeavesNothingBehind)
{
  PAGE_START();
  Leg();
  Fix(44.35, 8.85, 30.0, 6.0);
  Target(2.0, 30.0, -0.2);
  ctx.navWinId = 26;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
  auto edge = [&]() { return 2 * 220 - Count(229, 10, 2, 220, 0x0000); };
  EXPECT_GT(edge(), 0) << "the ship reaches past the road picture";
  Target(1.9, 30.0, 0.0);
  for (int32_t i = 0; i < 2; ++i) ASSERT_EQ(QMX_SUCCESS, wm_UpdateRunway(&ctx));
  EXPECT_EQ(0, edge());
  ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
}

// The navigation engine's heading to steer is the turn from the course made
// good to the target; the page shows it as it is, to port above 180 degrees.
TEST_F(Runway, TheSteeringCorrectionIsTheEnginesTurnToTheTarget)
{
  PAGE_START();
  Leg();
  struct Case {
    double cog, brg, hts;
    int32_t htsValid;
    const char *shown;
  };
  const Case cases[] = {
      {180.0, 180.0, 0.0, 1, "0"},    // on course: no turn (not a half turn)
      {180.0, 200.0, 20.0, 1, "20"},  // to starboard
      {30.0, 10.0, 340.0, 1, "20"},   // to port
      {100.0, 100.3, 0.3, 1, "0"},    // under half a degree
      {180.0, 170.0, 0.0, 0, "10"},   // no heading to steer: from the bearing
  };
  for (const Case &c : cases) {
    Fix(44.35, 8.85, c.cog, 6.0);
    Target(2.0, c.brg, 0.0);
    ctx.live.hts = c.hts;
    ctx.live.htsValid = c.htsValid;
    ctx.navWinId = 26;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
    std::string shown = Field(6);
    shown = shown.substr(0, shown.find_first_not_of("0123456789"));
    EXPECT_EQ(c.shown, shown) << c.cog << " " << c.hts;
    ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
  }
}

}  // namespace

namespace {

TEST_F(Runway, ATargetThatIsAMarkShowsTheMarksSymbolInPlaceOfItsNumber)
{
  PAGE_START();
  RTMPage *marks = reinterpret_cast<RTMPage *>(QMXPage_RTMMarkerPageID);
  ASSERT_EQ(QMX_SUCCESS, rtm_InitPage(marks, FD_MARKER_PAGE_SIZE));
  ASSERT_EQ(QMX_SUCCESS, rtm_InitLine(marks, RTM_KIND_MARKERS));
  Point(44.30, 8.80);
  RTMShapePoint *target = Point(44.40, 8.90);
  ctx.route.RouteTarget = target;
  Target(1.0, 30.0, 0.0);
  Fix(44.35, 8.85, 30.0, 0.0);
  ctx.markerDisplay = 2;
  // The marker: shape 3 in green (colour 10) at the target's position.
  RTMShapePoint *mark = nullptr;
  ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(marks, target->position.x, target->position.y, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, &mark));
  mark->attribute = mk_Attribute(3, 10);
  fe_PCONST_SetMDistUnit(ctx.constDB, 1);
  // The road's left half: the mark's colour comes only with its symbol.
  int32_t green[2] = {0, 0};
  for (int32_t k = 0; k < 2; ++k) {
    target->properties = k == 0 ? 1 : 0;
    ctx.navWinId = 26;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
    green[k] = Count(1, 0, 230, 230, fe_GetColorvalue(10));
    if (k == 0) Picture("runway-mark.png");
    ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
  }
  EXPECT_GT(green[0], green[1] + 10) << "the mark's symbol in its colour";
  // A mark point while marks are hidden shows its number.
  ctx.markerDisplay = 1;
  target->properties = 1;
  ctx.navWinId = 26;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
  EXPECT_EQ(green[1], Count(1, 0, 230, 230, fe_GetColorvalue(10)));
  ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
}

}  // namespace
