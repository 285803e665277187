// The data windows on the front end's context, fed with back-end bodies as
// the intake keeps them, and a display in memory: the navigation set in
// every unit, the time-to-go labels, the trip log, the plan-status windows,
// the range window and the ship-information page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/settings/fe_colours.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/defaults/fe_colour_config.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/tests/fe_png.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "shell/ui/tests/wm_pages_fixture.h"
#include "kernel/tasks/qmx_page.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_range_windows.h"
#include "shell/ui/fe_page_open.h"
#include "menus/mm_status_services.h"
#include "shell/controller/fe_status_machines.h"
#include "userdata/memory/rtm_page.h"

namespace {

constexpr int32_t W = 480, H = 234;

class DataWin : public PageFixture {
 protected:
  // A route point at degrees.
  RTMShapePoint *Point(double lat, double lon, const char *name = nullptr)
  {
    const DegrPos d{lat, lon};
    MeterPos m{};
    EXPECT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
    RTMShapePoint *p = nullptr;
    EXPECT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(&route, m.x, m.y, nullptr, nullptr, nullptr, nullptr, name, &p));
    return p;
  }
  // The fix body and the ship, as the intake keeps them.
  void Fix(double lat, double lon, double cog, double sog, bool valid = true)
  {
    FixBody &f = ctx.nav.last[BE_KIND_FIX].fix;
    f.latitude = lat;
    f.longitude = lon;
    f.cog = cog;
    f.sog = sog;
    f.magVar = 5.0;
    f.latFlag = f.lonFlag = f.cogFlag = f.sogFlag = f.magVarFlag = valid ? 1 : 0;
    ctx.nav.lastValid[BE_KIND_FIX] = 1;
    ctx.ship.latitude = lat;
    ctx.ship.longitude = lon;
    ctx.fixState = valid ? 4 : 6;
  }
  void Time(uint32_t h, uint8_t m, uint8_t s)
  {
    TimeBody &t = ctx.nav.last[BE_KIND_TIME].time;
    t.utcTime = NmeaTime{h, m, s};
    t.date = NmeaDate{14, 12, 26};
    t.utcTimeFlag = t.dateFlag = 1;
    ctx.nav.lastValid[BE_KIND_TIME] = 1;
  }
  void EngineTarget(double rng, double brg, int32_t h, int8_t m, int8_t s, double wcv)
  {
    UsualNavBody &u = ctx.nav.last[BE_KIND_USUAL_NAV].usualNav;
    u.rng = rng;
    u.brg = brg;
    u.ttg = NavTime{h, m, s};
    u.rngFlag = u.brgFlag = u.ttgFlag = 1;
    ctx.nav.lastValid[BE_KIND_USUAL_NAV] = 1;
    SpecialNavBody &n = ctx.nav.last[BE_KIND_SPECIAL_NAV].specialNav;
    n.wcv = wcv;
    n.wcvFlag = 1;
    ctx.nav.lastValid[BE_KIND_SPECIAL_NAV] = 1;
  }
  void Units(uint32_t dist, uint32_t speed, uint32_t angle = 2)
  {
    fe_PCONST_SetMDistUnit(ctx.constDB, dist);
    fe_PCONST_SetSpeedUnit(ctx.constDB, speed);
    fe_PCONST_SetAngleMode(ctx.constDB, angle);
  }

  static std::string Field(const MmDataWin &w, int32_t i)
  {
    std::string s = w.fieldO[i].badValue ? "bad" : w.fieldO[i].text;
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  }
  static int32_t Text(const MmDataWin &w, int32_t i) { return w.textO[i].id; }
  static int32_t Lang(const MmDataWin &w, int32_t i) { return w.langO[i].id; }

  // Leftmost dark pixel of a screen rectangle (top-left origin), -1 none.
  int32_t LeftmostInk(int32_t x0, int32_t top, int32_t width, int32_t height) const
  {
    for (int32_t x = x0; x < x0 + width; ++x)
      for (int32_t y = top; y < top + height; ++y)
        if (fb[y * W + x] != 0xFFFF) return x;
    return -1;
  }
  int32_t RightmostInk(int32_t x0, int32_t top, int32_t width, int32_t height) const
  {
    for (int32_t x = x0 + width - 1; x >= x0; --x)
      for (int32_t y = top; y < top + height; ++y)
        if (fb[y * W + x] != 0xFFFF) return x;
    return -1;
  }
};

#define START()               \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  Start()

// The navigation set towards the engine's target: distances and speeds in
// every unit with their labels, the time to go and the bearing as the
// engine gives them.
TEST_F(DataWin, NavigationSetShowsTheEngineValuesInEveryUnit)
{
  START();
  Point(44.30, 8.80);
  ctx.route.RouteTarget = Point(44.20, 8.70);
  Point(44.10, 8.60);
  Fix(44.35, 8.85, 213.0, 12.0);
  Time(8, 30, 0);
  EngineTarget(2.5, 45.0, 0, 12, 30, 6.0);
  ctx.followMode = 2;
  struct Case {
    uint32_t dist, speed;
    const char *range;
    int32_t rangeLabel;
    const char *sog;
    int32_t sogLabel;
  } cases[] = {
      {1, 1, "2.5", 16, "12.0", 19},
      {2, 2, "2.5", 16, "13.8", 21},
      {3, 3, "2.9", 18, "22.2", 20},
      {4, 1, "4.6", 17, "12.0", 19},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.range);
    Units(c.dist, c.speed);
    ctx.navWinId = 21;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
    EXPECT_EQ(1, NavWptWinFlag) << "a route and a target: the waypoint form";
    ASSERT_EQ(QMX_SUCCESS, MOTOR_ProcessOnNavStatus(ME_NEW_DATA, &ctx));
    EXPECT_EQ(c.range, Field(WindWptWD, 0));
    EXPECT_EQ(c.rangeLabel, Text(WindWptWD, 0));
    EXPECT_EQ(c.sog, Field(VmgSogWD, 0));
    EXPECT_EQ(c.sogLabel, Text(VmgSogWD, 0));
    EXPECT_EQ("12 30", Field(WindWptWD, 1));
    EXPECT_EQ(std::string("45") + char(127), Field(WindWptWD, 2));
    EXPECT_EQ(712, Lang(WindWptWD, 0));
    if (c.dist == 1 && c.speed == 1) Picture("nav-waypoint.png");
    ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentNavWindow(&ctx));
  }
}

// Without a route, or with a target state 3, the generic form; its course
// in the user's angle mode.
TEST_F(DataWin, NavigationSetWithoutRouteIsGeneric)
{
  START();
  Fix(44.35, 8.85, 2.0, 6.0);
  Time(23, 30, 0);
  Units(1, 1, 1);
  EXPECT_EQ(0, wm_GetNavWptWinOpenStatus(&ctx));
  ctx.navWinId = 21;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
  EXPECT_EQ(0, NavWptWinFlag);
  EXPECT_EQ(std::string("357") + char(127), Field(WindcorsWD, 0)) << "2 true, variation 5 east";
  EXPECT_EQ(711, Lang(WindcorsWD, 1));
  EXPECT_EQ(110, Lang(WindtimeWD, 0)) << "UTC time mode: GMT";
  Picture("nav-generic.png");

  // The variation: the fix's, else the front end's own (the magnetic
  // model's); with none known the course is shown true and labelled "T",
  // never a true value under the magnetic mark.
  FixBody &f = ctx.nav.last[BE_KIND_FIX].fix;
  f.magVarFlag = 0;
  ctx.live.magVar = 3.0;
  ctx.live.magVarValid = 1;
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateNavGenericData(&ctx, 1));
  EXPECT_EQ(std::string("359") + char(127), Field(WindcorsWD, 0)) << "2 true, the model's 3 east";
  EXPECT_EQ(711, Lang(WindcorsWD, 1));
  ctx.live.magVarValid = 0;
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateNavGenericData(&ctx, 1));
  EXPECT_EQ(712, Lang(WindcorsWD, 1)) << "no variation known: true";
  EXPECT_EQ(std::string("2") + char(127), Field(WindcorsWD, 0));
  Picture("nav-generic-no-variation.png");
  f.magVarFlag = 1;

  // Local time with an offset of one hour carries into the next day.
  fe_PCONST_SetTimeMode(ctx.constDB, 2);
  cdb_SetDouble(ctx.constDB, CDB_LOCAL_TIME_OFFSET, 10000);
  char time[9], date[12];
  ASSERT_EQ(QMX_SUCCESS, fe_CalcLocalTimeAndDate(&ctx, time, date));
  EXPECT_STREQ("00:30:00", time);
  EXPECT_STREQ("12 15 26", date);
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateNavGenericData(&ctx, 1));
  EXPECT_EQ(MDW_TXT_TIME, Lang(WindtimeWD, 0));
  ctx.inputStatus = 3;
  ASSERT_EQ(QMX_SUCCESS, fe_CalcLocalTimeAndDate(&ctx, time, date));
  EXPECT_STREQ("--:--:--", time);
  EXPECT_STREQ("-- -- --", date);
}

// A pass draws a window of the generic form only when a text it shows
// changes: a mark on the screen inside each window stays through passes
// whose values print the same, and goes when its window is drawn again.
TEST_F(DataWin, NavigationWindowsAreDrawnOnlyWhenTheirTextChanges)
{
  START();
  Fix(44.35, 8.85, 2.0, 6.0);
  Time(23, 30, 0);
  Units(1, 1, 1);
  ctx.navWinId = 21;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
  MmDataWin *const windows[3] = {&VmgSogWD, &WindcorsWD, &WindtimeWD};
  FixBody &f = ctx.nav.last[BE_KIND_FIX].fix;
  struct Case {
    const char *what;
    std::function<void()> change;
    bool speed, course, time;
  } cases[] = {
      {"nothing", [] {}, false, false, false},
      {"a speed that prints the same", [&] { f.sog = 6.001; }, false, false, false},
      {"seconds", [&] { Time(23, 30, 40); }, false, false, false},
      {"the speed", [&] { f.sog = 7.5; }, true, false, false},
      {"the course", [&] { f.cog = 40.0; }, false, true, false},
      {"the minute", [&] { Time(23, 31, 0); }, false, false, true},
      {"the speed unit", [&] { fe_PCONST_SetSpeedUnit(ctx.constDB, 3); }, true, false, false},
      {"the lost fix", [&] { f.sogFlag = f.cogFlag = 0; }, true, true, false},
  };
  // The screen pixel at a window's centre (its place counts up from the
  // screen's foot).
  auto centre = [&](const MmDataWin *w) -> uint16_t & {
    const WindowCore &c = w->win.core;
    return fb[(H - 1 - (c.y + c.height / 2)) * W + c.x + c.width / 2];
  };
  for (const Case &c : cases) {
    for (MmDataWin *w : windows) centre(w) = 0x1234;
    c.change();
    ASSERT_EQ(QMX_SUCCESS, wm_UpdateNavGenericData(&ctx, 1)) << c.what;
    const bool expected[3] = {c.speed, c.course, c.time};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(expected[i], centre(windows[i]) != 0x1234) << c.what << ": " << windows[i]->name;
  }
  EXPECT_EQ("bad", Field(VmgSogWD, 0));
  EXPECT_EQ("bad", Field(WindcorsWD, 0));
  // Built anew in night colours, the windows show their values again at the
  // next pass, though the values are the same.
  ASSERT_EQ(QMX_SUCCESS, wm_SetDataWindowsPalette(2));
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateNavGenericData(&ctx, 1));
  EXPECT_EQ("bad", Field(VmgSogWD, 0));
  EXPECT_EQ("bad", Field(WindcorsWD, 0));
}

// The labels of a time to go follow its digit groups; a closing speed at
// or below 0.0005 kn shows the bad value, never a zero time.
TEST_F(DataWin, TimeToGoLabelsAndClosingSpeed)
{
  START();
  ASSERT_EQ(QMX_SUCCESS, mdw_Create(&WindWptWD));
  ToolkitWindow *w = &WindWptWD.win;
  struct Case {
    double ttg, closing;
    const char *text;
    int32_t first, second;
  } cases[] = {
      {10530, 1.0, " 1 05", 13, 14},
      {530, 1.0, " 5 30", 14, 36},
      {530, 0.0005, "bad", 14, 36},
      {530, 0.0006, " 5 30", 14, 36},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(QMX_SUCCESS, wu_UpdateTimeToGo(c.ttg, c.closing, w, 1, 1, 2));
    EXPECT_EQ(std::string(c.text).substr(c.text[0] == ' ' ? 1 : 0), Field(WindWptWD, 1)) << c.ttg;
    EXPECT_EQ(c.first, Text(WindWptWD, 1));
    EXPECT_EQ(c.second, Text(WindWptWD, 2));
  }
  // A bad value blanks a language label in the wu_ set and keeps it in the
  // fe_ set; an unknown unit or mode is a warning that changes nothing.
  WuAngleDescr a{w, 2.0, 5.0, 1, 2, 711, 712, 0, WU_LABEL_LANG};
  ASSERT_EQ(QMX_SUCCESS, wu_UpdateAngle(&a, 0));
  EXPECT_EQ(std::string("357") + char(127), Field(WindWptWD, 2));
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateAngle(&a, 1));
  EXPECT_EQ(711, Lang(WindWptWD, 0));
  ASSERT_EQ(QMX_SUCCESS, wu_UpdateAngle(&a, 1));
  EXPECT_EQ(15, Lang(WindWptWD, 0));
  a.angleMode = 3;
  EXPECT_EQ(WU_UNKNOWN_UNIT, wu_UpdateAngle(&a, 0));
  EXPECT_EQ(QMX_SUCCESS, wu_UpdateDistance(1.0, 5, 0, w, 0, 0, WU_LABEL_TEXT, 0)) << "not valid: nothing";
  EXPECT_EQ(WU_UNKNOWN_UNIT, wu_UpdateDistance(1.0, 5, 1, w, 0, 0, WU_LABEL_TEXT, 0));
  const WuSpeedDescr s{w, 3.0, 4, 0, 19, 21, 20, 0, WU_LABEL_TEXT};
  EXPECT_EQ(WU_UNKNOWN_UNIT, wu_UpdateSpeed(&s, 0));
  EXPECT_EQ(WU_UNKNOWN_UNIT, wm_UpdateTripData(&ctx, 2));
}

// The trip log across midnight, its restart and its 9999 NM wrap.
TEST_F(DataWin, TripLogAcrossMidnightAndItsNextRun)
{
  START();
  ConstDB *db = ctx.constDB;
  Fix(44.35, 8.85, 213.0, 6.0);
  Time(23, 59, 0);
  ASSERT_EQ(QMX_SUCCESS, fe_CalcsTripData(&ctx));
  EXPECT_EQ(1, cdb_GetI32(db, CDB_TRIP_RUNNING));
  EXPECT_EQ(235900, cdb_GetI32(db, CDB_TRIP_LAST_SAMPLE));
  Time(0, 1, 0);
  ASSERT_EQ(QMX_SUCCESS, fe_CalcsTripData(&ctx));
  EXPECT_EQ(200, cdb_GetI32(db, CDB_TRIP_LEG_TIME)) << "2 minutes";
  EXPECT_EQ(1, cdb_GetI32(db, CDB_TRIP_ROLLBACKS));
  Time(0, 2, 0);
  ASSERT_EQ(QMX_SUCCESS, fe_CalcsTripData(&ctx));
  EXPECT_EQ(300, cdb_GetI32(db, CDB_TRIP_LEG_TIME)) << "midnight counted once";

  // 0.9 kn stops the timing; the next fix at speed starts a new run, whose
  // day count starts again, and keeps the distances.
  Fix(44.35, 8.85, 213.0, 0.9);
  ASSERT_EQ(QMX_SUCCESS, fe_CalcsTripData(&ctx));
  EXPECT_EQ(0, cdb_GetI32(db, CDB_TRIP_RUNNING));
  const double distance = cdb_GetDouble(db, CDB_TRIP_DISTANCE);
  EXPECT_GT(distance, 0.0);
  Fix(44.35, 8.85, 213.0, 6.0);
  Time(1, 0, 0);
  ASSERT_EQ(QMX_SUCCESS, fe_CalcsTripData(&ctx));
  EXPECT_EQ(1, cdb_GetI32(db, CDB_TRIP_RUNNING));
  EXPECT_EQ(0, cdb_GetI32(db, CDB_TRIP_ROLLBACKS));
  EXPECT_EQ(0, cdb_GetI32(db, CDB_TRIP_ROLLBACK_SEEN));
  EXPECT_EQ(300, cdb_GetI32(db, CDB_TRIP_TIME)) << "the first run's time";
  EXPECT_GE(cdb_GetDouble(db, CDB_TRIP_DISTANCE), distance);
  Time(1, 1, 0);
  ASSERT_EQ(QMX_SUCCESS, fe_CalcsTripData(&ctx));
  EXPECT_EQ(100, cdb_GetI32(db, CDB_TRIP_LEG_TIME)) << "no day added to the new run";

  // 999 h 56 min of earlier runs and one minute at 10 kn: 9999.5 NM.
  cdb_SetI32(db, CDB_TRIP_TIME, 9995600);
  cdb_SetI32(db, CDB_TRIP_LAST_SAMPLE, 120000);
  cdb_SetI32(db, CDB_TRIP_SAMPLES, 1);
  cdb_SetDouble(db, CDB_TRIP_DISTANCE, 0.0);
  cdb_SetDouble(db, CDB_TRIP_TOTAL, 0.0);
  Fix(44.35, 8.85, 213.0, 10.0);
  Time(12, 1, 0);
  ASSERT_EQ(QMX_SUCCESS, fe_CalcsTripData(&ctx));
  EXPECT_NEAR(0.5, cdb_GetDouble(db, CDB_TRIP_DISTANCE), 1e-6);
  EXPECT_NEAR(0.5, cdb_GetDouble(db, CDB_TRIP_TOTAL), 1e-6);
  EXPECT_DOUBLE_EQ(10.0, cdb_GetDouble(db, CDB_TRIP_MAX_SPEED));

  cdb_SetI32(db, CDB_TRIP_TIME, 10000);
  ctx.navWinId = 22;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateNavWindows(&ctx, 1));
  EXPECT_EQ("0.50", Field(TripWD, 2));
  EXPECT_EQ("1 01", Field(TripWD, 1)) << "1 h of earlier runs and 1 min of this one";
  EXPECT_EQ(13, Text(TripWD, 0));
  EXPECT_EQ("10.0", Field(TripWD, 4));
  Picture("trip.png");
}

// The route end with one point and no target: range and time to go from
// the ship, no arrival time; a waypoint form with no target handle
// measures to the route's last point.
TEST_F(DataWin, RouteEndAndLastPointTargets)
{
  START();
  Units(1, 1);
  Fix(44.0, 8.0, 180.0, 6.0);
  Time(8, 0, 0);
  Point(43.9, 8.0);
  ASSERT_EQ(QMX_SUCCESS, wm_OpenNavWptData(&ctx));
  EXPECT_EQ("bad", Field(WindendWD, 0)) << "no arrival time without a target";
  EXPECT_EQ("6.0", Field(WindendWD, 1));
  EXPECT_EQ(" 1 00", std::string(" ") + Field(WindendWD, 2)) << "6 NM at 6 kn";
  EXPECT_EQ(13, Text(WindendWD, 1));
  EXPECT_EQ("bad", Field(WindWptWD, 0)) << "the only point, at index 0, is no target";
  EXPECT_EQ("bad", Field(WindWptWD, 2));

  Point(43.8, 8.0);
  Point(43.7, 8.0);
  ctx.followMode = 3;
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateNavWptData(&ctx, 0));
  EXPECT_EQ("18", Field(WindWptWD, 0)) << "18 NM to the last point";
  EXPECT_EQ(std::string("180") + char(127), Field(WindWptWD, 2));
  Picture("route-end.png");
  ASSERT_EQ(QMX_SUCCESS, wm_CloseNavWptData(&ctx));
}

// The ship-to-cursor window: from the ship with a fix; dashes and a zero
// stored range without one outside route drawing; a closing speed too low
// for a time to go shows the bad value.
TEST_F(DataWin, ShipToCursor)
{
  START();
  Units(1, 1);
  Fix(44.0, 8.0, 90.0, 5.0);
  const DegrPos c{44.0, 8.1};
  MeterPos m{};
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&c, &m));
  ctx.cursor.x = m.x;
  ctx.cursor.y = m.y;
  ctx.status = FE_ST_PLAN;
  ctx.planWinId = 2;
  ASSERT_EQ(QMX_SUCCESS, wm_OpenPlanGenericWindow(&ctx));
  EXPECT_EQ("4.3", Field(ManShipCurWD, 0));
  EXPECT_NEAR(4.3, ctx.shipCursorRange, 0.05);
  EXPECT_EQ("5.0", Field(ManShipCurWD, 3));
  EXPECT_NE("bad", Field(ManShipCurWD, 1));
  Picture("ship-to-cursor.png");

  Fix(44.0, 8.0, 90.0, 0.05);
  ASSERT_EQ(QMX_SUCCESS, fe_UpdatePlanGenericWindow(&ctx));
  EXPECT_EQ("bad", Field(ManShipCurWD, 1)) << "0.05 kn: no time to go, not 0'00\"";

  Fix(44.0, 8.0, 90.0, 5.0, false);
  ASSERT_EQ(QMX_SUCCESS, fe_UpdatePlanGenericWindow(&ctx));
  for (int32_t f = 0; f < 4; ++f) EXPECT_EQ("bad", Field(ManShipCurWD, f)) << f;
  EXPECT_EQ(0.0, ctx.shipCursorRange);
}

// The delete/move window centres the point's name, a marker's whole name
// after a goto to it included (11 pixels a character); the insert window
// names the two points of the leg with its length.
TEST_F(DataWin, HelpWindowsCentreTheNames)
{
  START();
  Units(1, 1);
  struct Case {
    const char *name;
    int32_t x;
  } cases[] = {{"ABCDEF", 17}, {"ABC", 33}, {"MARK0001", 6}};
  Point(43.9, 8.0, "FIRST");
  for (const Case &c : cases) {
    ctx.route.PickedRoutePoint = Point(44.0, 8.0, c.name);
    ASSERT_EQ(QMX_SUCCESS, wm_OpenDelMoveWPWindow(&ctx));
    // The draw area: window (167, 147), area (23, 6) 100 x 22, y upward.
    const int32_t left = 167 + 23, top = H - (147 + 6 + 22);
    const int32_t ink = LeftmostInk(left, top, 100, 22);
    EXPECT_GE(ink - left, c.x) << c.name;
    EXPECT_LE(ink - left, c.x + 2) << c.name;
    const int32_t last = c.x + 11 * (static_cast<int32_t>(std::strlen(c.name)) - 1);
    EXPECT_GE(RightmostInk(left, top, 100, 22) - left, last + 3) << c.name << ": the last character drawn";
    if (std::strlen(c.name) == 8) Picture("delete-move-wp-mark.png");
    ASSERT_EQ(QMX_SUCCESS, wm_CloseDelMoveWPWindow());
  }
  Point(44.1, 8.0);
  ASSERT_EQ(QMX_SUCCESS, wm_OpenInsertWPWindow(&ctx));
  EXPECT_EQ("6.0", Field(HelpInsWpWD, 0)) << "0.1 degree of latitude";
  EXPECT_EQ(16, Text(HelpInsWpWD, 0));
}

// The night display mode gives the data column white on black like the
// chart's names on its black sea; the day mode black on white again, also
// for the windows on the screen when the mode changes.
TEST_F(DataWin, TheNightModePaintsTheDataColumnWhiteOnBlack)
{
  START();
  Fix(44.35, 8.85, 2.0, 6.0);
  Time(23, 30, 0);
  ctx.navWinId = 21;
  // The column's colours: paper (its most frequent one) and ink pixels.
  auto column = [&](uint16_t *paper, int32_t *inked) {
    std::vector<int32_t> count(65536, 0);
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 401; x < W - 1; ++x) ++count[fb[y * W + x]];
    *paper = static_cast<uint16_t>(std::max_element(count.begin(), count.end()) - count.begin());
    *inked = count[*paper == 0 ? 0xFFFF : 0x0000];
  };
  const struct {
    uint32_t mode;
    bool openFirst;  // the mode changed while the column is on the screen
    uint16_t paper, ink;
  } cases[] = {
      {2, false, 0x0000, 0xFFFF}, {3, true, 0xFFFF, 0x0000}, {2, true, 0x0000, 0xFFFF}, {1, false, 0xFFFF, 0x0000}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mode);
    if (c.openFirst) {
      ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
    }
    fe_PCONST_SetDispMode(ctx.constDB, c.mode);
    ASSERT_EQ(QMX_SUCCESS, COL_SetObjectsColorConfig(ctx.constDB));
    EXPECT_EQ(c.paper, mdw_Paper());
    EXPECT_EQ(c.ink, mdw_Ink());
    ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
    ASSERT_EQ(QMX_SUCCESS, wm_UpdateNavGenericData(&ctx, 1));
    uint16_t paper = 1;
    int32_t inked = 0;
    column(&paper, &inked);
    EXPECT_EQ(c.paper, paper);
    EXPECT_GT(inked, 200) << "labels and values in the ink";
    if (c.mode == 2 && c.openFirst) Picture("night-mode-column.png");
    ASSERT_EQ(QMX_SUCCESS, wm_SLCFGWNDEND_Close(&ctx));
  }
}

// The range text, the power of two nearest the range on a doubling scale,
// and the range window's place.
TEST_F(DataWin, RangeWindow)
{
  START();
  struct Case {
    double range;
    const char *text;
  } cases[] = {{0.5, "1/2"}, {0.49, "1/2"}, {0.35, "1/4"}, {5000, "4096"}, {0.01, "1/64"},  {1.0, "1"},
               {8.0, "8"},   {90.0, "64"},  {97.0, "128"}, {194.0, "256"}, {776.0, "1024"}, {3104, "4096"}};
  for (const Case &c : cases) {
    char text[8];
    int32_t unit = 0, width = 0;
    const int32_t font = fe_RngFieldConvertFromActToNMFT(c.range, text, &unit, &width);
    EXPECT_STREQ(c.text, text) << c.range;
    EXPECT_EQ(16, unit);
    EXPECT_EQ(font * static_cast<int32_t>(std::strlen(c.text) + 2), width);
  }
  ctx.nav.range = 0.5;
  ctx.navWinId = 21;
  ASSERT_EQ(QMX_SUCCESS, wm_ShowRangeWindows(&ctx, 1));
  int32_t x = 0, y = 0, width = 0, height = 0;
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(&RangeDataWD.win, &x, &y, &scrfull));
  EXPECT_EQ(15, x);
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetDimension(&RangeDataWD.win, &width, &height, &scrfull));
  EXPECT_EQ(gr_GetFontWidth(2) * 5 + 13 + 4, width) << "\"1/2NM\", the symbol and the gaps";
  Picture("range-window.png");
  // The symbol and the text do not touch: blank columns between the
  // symbol's last ink and the text's first (the rows inside the window's
  // top and bottom lines).
  const int32_t top = H - y - height + 1;
  std::vector<bool> inked;
  for (int32_t c = 0; c < width; ++c) inked.push_back(LeftmostInk(x + c, top, 1, height - 2) >= 0);
  // The symbol with its edge line ends at column 13, where the text's
  // draw area starts.
  int32_t symbolLast = -1, textFirst = -1;
  for (int32_t c = 0; c <= 13; ++c)
    if (inked[c]) symbolLast = c;
  for (int32_t c = 14; c < width && textFirst < 0; ++c)
    if (inked[c]) textFirst = c;
  EXPECT_GE(textFirst - symbolLast - 1, 2) << "blank columns between the symbol and \"1/2NM\"";
  EXPECT_FALSE(inked[width - 1]) << "the text ends inside the window";
  // The widest texts get their whole width too (the window once kept its
  // first width and cut "1024NM" to "1024NI").
  for (double range : {1024.0, 4096.0}) {
    ctx.nav.range = range;
    ASSERT_EQ(QMX_SUCCESS, wm_RefreshRange(&ctx, 1));
    ASSERT_EQ(QMX_SUCCESS, WN_WinGetDimension(&RangeDataWD.win, &width, &height, &scrfull));
    EXPECT_EQ(gr_GetFontWidth(2) * 6 + 13 + 4, width) << range;
  }
  Picture("range-window-4096.png");
  ctx.nav.range = 0.5;
  // Large font: half the range, past the "EV" marker; beside the wind
  // windows 100 pixels further.
  fe_PCONST_SetOldEyes(ctx.constDB, 2);
  ctx.navWinId = 20;
  ASSERT_EQ(QMX_SUCCESS, wm_RefreshRange(&ctx, 1));
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(&RangeDataWD.win, &x, &y, &scrfull));
  EXPECT_EQ(130, x);
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetDimension(&RangeDataWD.win, &width, &height, &scrfull));
  EXPECT_EQ(gr_GetFontWidth(2) * 5 + 13 + 4, width) << "\"1/4NM\"";
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(&EvWinWD.win, &x, &y, &scrfull));
  EXPECT_EQ(115, x);
  // "EV" reads whole before the range window (its "V" once lay half under
  // the range window's edge).
  ASSERT_EQ(1, EvWinWD.nLang);
  EXPECT_LE(2 * gr_GetFontWidth(EvWinWD.lang[0].font) + 1, EvWinWD.lang[0].w);
  EXPECT_EQ(EvWinWD.w, EvWinWD.lang[0].w);
  EXPECT_EQ(130, x + EvWinWD.w);
  EXPECT_EQ(0, ctx.rangeChanged);
  // The over-zoom label ends where the "EV" mark begins, placed alike when
  // it opens with the range group (15 pixels left of the mark) and when the
  // range is drawn again; the datum-unknown window would sit left of it.
  ASSERT_EQ(QMX_SUCCESS, wm_OpenOverZoomLabel(115 - 15, y));
  EXPECT_EQ(115 - MM_OVZ_WIN_W, OvzmDataWD.x);
  ASSERT_EQ(QMX_SUCCESS, mdw_Open(&OvzmDataWD));
  ASSERT_EQ(QMX_SUCCESS, wm_RefreshRange(&ctx, 1));
  ASSERT_EQ(QMX_SUCCESS, WN_WinGetPos(&OvzmDataWD.win, &x, &y, &scrfull));
  EXPECT_EQ(115 - MM_OVZ_WIN_W, x);
  EXPECT_EQ(MM_OVZ_WIN_W, OvzmDataWD.w);
  EXPECT_GE(115 - MM_OVZ_WIN_W - MM_DATUM_WIN_W, 0);
  // Its two texts, "OVZ" over the depth unit, each fit their half of the
  // window (a taller font had the unit's label cut the top off "OVZ").
  ASSERT_EQ(2, OvzmDataWD.nLang);
  for (int32_t i = 0; i < 2; ++i) {
    const MdwItem &l = OvzmDataWD.lang[i];
    EXPECT_LE(gr_GetFontHeight(l.font), l.h) << i;
    EXPECT_LE(3 * gr_GetFontWidth(l.font), l.w) << i;
  }
  EXPECT_EQ(OvzmDataWD.h, OvzmDataWD.lang[0].h + OvzmDataWD.lang[1].h);
  ASSERT_EQ(QMX_SUCCESS, wm_CloseOverZoomLabel());
}

// The ship-information page: position, course in the angle mode, speed,
// variation and the calibration offsets.
TEST_F(DataWin, ShipInformation)
{
  START();
  Units(1, 1, 1);
  Fix(44.5, 8.75, 213.0, 12.0);
  CDBCalib *calib = fe_PCONST_GetCalibDataPtr(ctx.constDB);
  fe_PCALIB_SetCalibON(calib);
  fe_PCALIB_SetCalibLatOfs(calib, -0.5);
  fe_PCALIB_SetCalibLonOfs(calib, 0.25);
  ctx.navWinId = 24;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentNavWindow(&ctx));
  EXPECT_EQ(std::string("44") + char(127) + "30.000'N", Field(SInfoWD, 0));
  EXPECT_EQ(std::string("208") + char(127), Field(SInfoWD, 2)) << "magnetic: 213 - 5";
  EXPECT_EQ(37, Lang(SInfoWD, 10));
  EXPECT_EQ("12.0", Field(SInfoWD, 3));
  EXPECT_EQ(53, Lang(SInfoWD, 7));
  EXPECT_EQ("5.0E", Field(SInfoWD, 4));
  Picture("ship-info.png");
  char text[16];
  mdw_CalibOffsetText(-0.5, 1, 'N', 'S', text);
  EXPECT_EQ(std::string("0") + char(127) + "30.000'S", text);
  mdw_CalibOffsetText(0.25, 0, 'E', 'W', text);
  EXPECT_EQ(std::string("-") + char(127) + "--.---'-", text);
  ctx.fixState = 6;
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateNavWindows(&ctx, 0));
  EXPECT_EQ("bad", Field(SInfoWD, 0));
  EXPECT_EQ("bad", Field(SInfoWD, 1));
}

}  // namespace

namespace {

// Restored settings keep every unit the data windows know (4: kilometres)
// and take the factory unit for any other value.
TEST(DataWinSettings, RestoredUnitsAreChecked)
{
  static ConstDB db{};
  struct Case {
    uint32_t dist, speed, wantDist, wantSpeed;
  } cases[] = {{4, 3, 4, 3}, {5, 4, 1, 1}, {0, 0, 1, 1}};
  for (const Case &c : cases) {
    fe_PCONST_SetMDistUnit(&db, c.dist);
    fe_PCONST_SetSpeedUnit(&db, c.speed);
    fd_CheckRestoredConstDB(&db);
    EXPECT_EQ(c.wantDist, fe_PCONST_GetMDistUnit(&db)) << c.dist;
    EXPECT_EQ(c.wantSpeed, fe_PCONST_GetSpeedUnit(&db)) << c.speed;
  }
}

}  // namespace
