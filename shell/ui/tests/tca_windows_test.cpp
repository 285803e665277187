// The tide, current and Set Date windows and the general-information page
// on the front end's context, with a port database of one tide station,
// one current station and one station without data, and a display in
// memory; pictures under build/test-pictures/tides/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/ports/sx_services.h"
#include "chart/tests/sx_fixture.h"
#include "chartdraw/task/tests/drch_tides_world.h"
#include "frontend/bedata/fe_bedata.h"
#include "frontend/task/tests/fe_png.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "kernel/utilities/smartcpy.h"
#include "kernel/startup/tests/test_pictures.h"
#include "shell/ui/fe_fixbar.h"
#include "tides/tides.h"
#include "tides/tca_status_services.h"
#include "tides/windows/tca_windows.h"
#include "tides/windows/wm_general_info.h"

namespace {

// Station codes follow the order of the three site() calls in Db, so moving or inserting a call
// there changes which station these numbers select.
constexpr int32_t kHarbour = 1, kNarrows = 2, kDry = 3;

// Sites: 1 HARBOUR (tide), 2 NARROWS (current), 3 DRY (tide, no data).
struct Db {
  SerrindexContext ctx;
  Db()
  {
    sxwriter::Database db = Catalogue();
    db.extra.push_back(sxwriter::ItemCodes({{13, 4}, {14, 1}}));
    db.extra.push_back(sxwriter::RecordTable(13, {{0x00, 0, 0, tcworld::TideRecord()}}));
    db.extra.push_back(sxwriter::RecordTable(14, {{0x00, 0, 0, tcworld::CurrentRecord()}}));
    db.extra.push_back(sxwriter::CommonData({{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}}));
    // An offset of 0 attaches no service to the site, which is how DRY becomes a station without
    // data. The first coordinate grows by 1000 with each site already in the list, so no two of
    // these sites share a position.
    auto site = [&](const char *name, uint32_t kind, uint16_t item, uint32_t offset) {
      sxwriter::Site s = PortSite(name, 1000 * (int32_t)db.sites.size(), 0, kind);
      if (offset != 0) s.services.push_back({item, offset});
      db.sites.push_back(s);
    };
    site("HARBOUR", 17, 4, 12);
    site("NARROWS", 25, 1, 12);
    site("DRY", 17, 4, 0);
    // EXPECT is needed here because a fatal ASSERT expands to a return statement with a value,
    // which a constructor may not contain.
    EXPECT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
  }
};

// Fixture for the window tests. A test calls Start() once, then OpenStation(), then drives the
// windows through the tca_ calls and reads back the global window and graph records, the context
// or the pixels in fb.
class TideWindows : public StatusFixture {
 protected:
  Db *db = nullptr;
  // The screen, one 16-bit value per pixel, 480 wide and 234 high, with row 0 at the top. The
  // drawing code holds its data pointer after Start(), so the vector must not be resized during a
  // test.
  std::vector<uint16_t> fb;

  // The order matters: the frame buffer and the port database have to be in place before the graph
  // and window objects are initialised. A failing ASSERT in here leaves only this function, not
  // the test that called it.
  void Start()
  {
    Begin();
    fb.assign(480 * 234, 0);
    Smartcpy_SetFrameBuffer(fb.data(), 480, 234, 16);
    // Built by the first Start() in the process and kept until it ends, because the context
    // receives only a copy of its bytes.
    static Db shared;
    db = &shared;
    // A bytewise copy: whatever the structure points at still belongs to the static Db, which is
    // why that object must outlive each fixture.
    std::memcpy(&ctx.sxDraw, &db->ctx, sizeof ctx.sxDraw);
    ASSERT_EQ(QMX_SUCCESS, tca_InitGraph());
    ASSERT_EQ(QMX_SUCCESS, tca_InitAllObjects());
    // State 4 stands for a usable fix in these tests; state 6 is the one that brings up the fix
    // status bar.
    ctx.fixState = 4;
    ctx.live.dateValid = ctx.live.timeValid = 1;
    Fix(150619, 133700);
  }
  // Dates are DDMMYY and times HHMMSS held as plain integers, so leading zeros vanish: 10104 is 1
  // January 2004 and 1000 is 00:10:00. Only the context changes; a window follows when the test
  // calls tca_NewData() or another event.
  void Fix(int32_t date, int32_t time)
  {
    ctx.utcDate = date;
    ctx.utcTime = time;
  }
  // The picture is for looking at; no test compares it with a stored one.
  void Save(const char *name) { fe_test_SavePng(fb.data(), 480, 234, test_PicturePath(name)); }
  // Opens the station's window from the plan status.
  void OpenStation(int32_t qual, int32_t code)
  {
    // Quality 5 selects a tide station and 6 a current station; the code is one of the constants
    // at the top.
    tca_STATION_SetSiteQual(qual);
    tca_STATION_SetSiteCode(code);
    ctx.status = FE_ST_PLAN;
    ASSERT_EQ(QMX_SUCCESS, tca_OpenStation(&ctx, 0));
    // The statuses are set by hand once the window is open. Leaving the window reads prevStatus to
    // decide where to return, so a test that wants another origin overwrites it after this call.
    ctx.prevStatus = FE_ST_PLAN;
    ctx.status = FE_ST_DIALOG;
  }
  // In a tide window direction 1 is the next day, 2 the previous day, 3 one quarter hour back and
  // 4 one quarter hour on.
  QMX_Status Move(int32_t dir)
  {
    ctx.dialog.moveDir = dir;
    return tca_MoveOptEvent(&ctx, ME_OPTION_UP);
  }
  // The pixels of the tide graph area, to compare before and after.
  std::vector<uint16_t> GraphPixels()
  {
    std::vector<uint16_t> out;
    // Rows 34 to 148 and columns 278 to 470, that is the inside of the graph without its frame,
    // which lies on rows 33 and 149 and columns 277 and 471.
    for (int32_t y = 234 - 200; y < 234 - 85; ++y)
      for (int32_t x = 278; x < 471; ++x) out.push_back(fb[y * 480 + x]);
    return out;
  }
  bool Bad(TcaWindow &w, int32_t field) { return w.fieldO[field].badValue == 1; }
  std::string Text(TcaWindow &w, int32_t field) { return w.fieldO[field].text; }
};

// ---- The graph record -----------------------------------------------------------------------------

TEST(TideGraph, RangeMarginsAndScaleLabels)
{
  tca_InitGraph();
  // The expected limits are the extremes widened by 5 % of the range. For 0.2 to 4.2 the margin is
  // 4.0 * 0.05 = 0.2, giving 0.0 to 4.4; in feet the same curve gives 0 to about 14.44. A flat
  // curve has no range and so no margin.
  struct Case {
    double low, high;
    int32_t unit;
    double min, max;
  } cases[] = {{1.5, 1.5, TCA_UNIT_METRES, 1.5, 1.5},
               {0.2, 4.2, TCA_UNIT_METRES, 0.0, 4.4},
               {0.2, 4.2, TCA_UNIT_FEET, 0.2 / 0.3048 - 0.2 / 0.3048 * 0 - 4.0 / 0.3048 * 0.05,
                4.2 / 0.3048 + 4.0 / 0.3048 * 0.05}};
  for (const Case &c : cases) {
    // Works on a copy, so the samples and the unit set here do not stay behind in the global graph
    // record.
    GraphImage g = TideGraph;
    tca_ResetValGraph(&g);
    // A single high sample among 95 low ones is enough to show that the extremes are tracked over
    // all the values added, not taken from the first or last.
    for (int32_t i = 0; i < 96; ++i) tca_AddValGraph(nullptr, i == 10 ? c.high : (i == 20 ? c.low : c.low), &g);
    g.displayUnit = c.unit;
    // The extremes are collected in the base unit and converted afterwards, so displayUnit has to
    // be set before these two calls.
    g.maximum = tca_SUB_ConvertValue(&g, g.maximum);
    g.minimum = tca_SUB_ConvertValue(&g, g.minimum);
    const double m = (g.maximum - g.minimum) * 0.05;
    EXPECT_NEAR(g.minimum - m, c.min, 1e-6) << c.high;
    EXPECT_NEAR(g.maximum + m, c.max, 1e-6) << c.high;
    // A day has 96 quarter hours but 97 points; the last point, 24:00, repeats the value of 23:45.
    EXPECT_EQ(g.sample[96], g.sample[95]);
  }
  // The label is split into a whole part padded to four characters and two digits of hundredths.
  // -0.3 must give "-0" and "30": an integer zero has no sign, so the minus has to be handled
  // separately.
  struct Label {
    double v;
    const char *whole, *cents;
  } labels[] = {
      {1.5, "   1", "50"}, {2.5, "   2", "50"}, {-1.25, "  -1", "25"}, {-0.3, "  -0", "30"}, {0.0, "   0", "00"}};
  for (const Label &l : labels) {
    char a[8], b[8];
    tca_SUB_ScaleLabel(l.v, a, b);
    EXPECT_STREQ(a, l.whole) << l.v;
    EXPECT_STREQ(b, l.cents) << l.v;
  }
}

TEST(TideGraph, GeneralInformationCurveIsInterpolatedBetweenBaseSamples)
{
  tca_InitGraph();
  GraphImage &g = GInfoGphImage;
  tca_ResetValGraph(&g);
  // Each base sample covers eight fine steps, so 48 samples fill indexes 0 to 384. Index 8 * 3 + 4
  // lies halfway between samples 3 and 4 and reads 3.5. Sample 47 has no successor, so from index
  // 376 to the end the curve stays at 47.
  for (int32_t i = 0; i < 48; ++i) tca_AddValGraph(nullptr, i, &g);
  tca_AddInterValGraph(&g);
  EXPECT_EQ(g.sample[384], 47.0);
  EXPECT_DOUBLE_EQ(g.sample[8 * 3 + 4], 3.5);
  EXPECT_DOUBLE_EQ(g.sample[376 + 7], 47.0);
}

TEST(TideFields, PureChoices)
{
  // Values outside the range take the end levels, 0 below and 3 above, and the top of the range
  // already counts as 3. With low equal to high there is nothing to divide by, and the level is 1.
  struct Level {
    double v, low, high;
    int32_t want;
  } levels[] = {{1.0, 0.0, 4.0, 1}, {4.0, 0.0, 4.0, 3}, {5.0, 0.0, 4.0, 3}, {-1.0, 0.0, 4.0, 0}, {2.0, 2.0, 2.0, 1}};
  for (const Level &l : levels) EXPECT_EQ(tca_TrendLevel(l.v, l.low, l.high), l.want) << l.v;

  // A day whose first event is a maximum flood: the slack before the next
  // flood stands in the third row, not the first.
  CurrentValue day[11] = {};
  // Seven events followed by kind 8 in the unused places. Kind 0 occurs at indexes 0 and 4, which
  // gives the two floods expected below.
  const uint8_t kinds[11] = {0, 3, 1, 2, 0, 3, 1, 8, 8, 8, 8};
  for (int32_t i = 0; i < 11; ++i) day[i].kind = kinds[i];
  TcaCurrentRows r{};
  tca_CurrentRows(day, 11, &r);
  // Only the seven real events are compared. The event of kind 2 at index 3 shares row 3 with the
  // flood at index 4 instead of filling the free place in row 1.
  EXPECT_EQ((std::vector<int32_t>(r.row, r.row + 7)), (std::vector<int32_t>{1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(r.slackCol[3], 1);
  EXPECT_EQ(r.floods, 2);

  double t = 0.0;
  // Times past midnight wrap into the next day: 24:30:00 comes back as 00:30:00, written 3000.
  EXPECT_EQ(QMX_SUCCESS, tca_ConversionTime(243000, &t));
  EXPECT_EQ(t, 3000.0);
}

TEST(TideFields, MoonPhaseNamesTheNextQuarter)
{
  // This test runs without the fixture, so it has to create the tables itself before it asks for
  // any text.
  cl_Reset();
  ASSERT_EQ(QMX_SUCCESS, fe_CreateAllTables(0));
  // Three wordings depend on the day count: 0 gives "TODAY", 1 the singular "DAY" and larger
  // counts the plural. The trailing space is part of the text.
  struct Case {
    int32_t kind, days;
    const char *text;
    int32_t picture;
  } cases[] = {{0, 0, "TODAY NEW ", 3}, {2, 5, "FULL IN 5 DAYS ", 2}, {1, 1, "FIRST QRT IN 1 DAY ", 5}};
  for (const Case &c : cases) {
    char text[64];
    int32_t picture = -1;
    tca_MoonPhaseText(c.kind, c.days, text, sizeof text, &picture);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(picture, c.picture);
  }
}

// ---- Opening, day keys, cursor, fix and new data ----------------------------------------------------

TEST_F(TideWindows, PresenceTestAsksTheStationsOwnKind)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  // Asking a station for the other kind of data is no error: HARBOUR as a current station succeeds
  // with 0, just like DRY. A year outside the tables and a quality that is neither 5 nor 6 are
  // errors.
  struct Case {
    int32_t qual, code, date;
    QMX_Status status;
    int32_t present;
  } cases[] = {{5, kHarbour, 150619, QMX_SUCCESS, 1},       {6, kNarrows, 150619, QMX_SUCCESS, 1},
               {5, kDry, 150619, QMX_SUCCESS, 0},           {6, kHarbour, 150619, QMX_SUCCESS, 0},
               {5, kHarbour, 150640, TCA_YEAR_OUTSIDE, -1}, {7, kHarbour, 150619, TCA_BAD_WINDOW, -1}};
  for (const Case &c : cases) {
    tca_STATION_SetSiteQual(c.qual);
    tca_STATION_SetSiteCode(c.code);
    Fix(c.date, 120000);
    // Starts at -1 so that the failing cases can show the output is left untouched on an error.
    int32_t present = -1;
    EXPECT_EQ(tca_SUB_CheckDataPresent(&ctx, &present), c.status) << c.code << " " << c.qual;
    EXPECT_EQ(present, c.present) << c.code << " " << c.qual;
  }
}

TEST_F(TideWindows, TideWindowDayKeysCursorAndNowLine)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  OpenStation(5, kHarbour);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_TIDE);
  EXPECT_EQ(tca_STATION_GetDate(), 150619);
  // 13:37 local (UTC here): the 'now' line on slot 54, its time 13:30.
  EXPECT_EQ(TideGraph.nowShown, 1);
  // Slots are quarter hours counted from midnight and rounded down: 13:37 gives 13 * 4 + 2 = 54,
  // which is 13:30.
  EXPECT_EQ(TideGraph.nowSlot, 54);
  EXPECT_EQ(Text(TideWD, 14), "13:30");
  EXPECT_FALSE(Bad(TideWD, 1));
  EXPECT_FALSE(Bad(TideWD, 0));
  // The graph's frame, one pixel wide on each side (y 84-200, x 277-471).
  int32_t frame = 0;
  // The heights named above count from the bottom of the screen, hence 233 - y. The frame has two
  // sides of 117 rows and two of 195 columns; each corner is counted in both sums, so the total is
  // 624 and not 620.
  for (int32_t row = 233 - 200; row <= 233 - 84; ++row)
    frame += (fb[row * 480 + 277] == 0) + (fb[row * 480 + 471] == 0);
  for (int32_t x = 277; x <= 471; ++x) frame += (fb[(233 - 200) * 480 + x] == 0) + (fb[(233 - 84) * 480 + x] == 0);
  EXPECT_EQ(frame, 2 * 117 + 2 * 195);
  Save("tide-window.png");

  // Taken before the cursor first moves. Once the cursor has gone two steps on and two back and is
  // hidden, the graph must match this pixel for pixel, which proves that each cursor line restored
  // what it covered.
  const std::vector<uint16_t> before = GraphPixels();
  ASSERT_EQ(QMX_SUCCESS, Move(4));
  ASSERT_EQ(QMX_SUCCESS, Move(4));
  EXPECT_EQ(TideGraph.cursorIndex, 56);
  EXPECT_EQ(Text(TideWD, 14), "14:00");
  Save("tide-cursor.png");
  ASSERT_EQ(QMX_SUCCESS, Move(3));
  ASSERT_EQ(QMX_SUCCESS, Move(3));
  // Called here because it takes the cursor off the graph; without that the comparison below would
  // find the cursor line.
  ASSERT_EQ(QMX_SUCCESS, tca_HelpEvent(&ctx));
  EXPECT_EQ(TideGraph.cursorShown, 0);
  EXPECT_EQ(GraphPixels(), before) << "a stray cursor line";

  ASSERT_EQ(QMX_SUCCESS, Move(1));
  EXPECT_EQ(tca_STATION_GetDate(), 160619);
  EXPECT_EQ(TideGraph.nowShown, 0);  // another day: the cursor at noon
  EXPECT_EQ(TideGraph.cursorShown, 1);
  EXPECT_EQ(Text(TideWD, 14), "12:00");
  Save("tide-nextday.png");

  // The first and last days of the tables stay where they are.
  struct Edge {
    // The third case steps back from 2 January 2002 and shows that the first day itself can still
    // be reached, so the limit is not one day too tight.
    int32_t date, dir, want;
  } edges[] = {{10102, 2, 10102}, {311237, 1, 311237}, {20102, 2, 10102}};
  for (const Edge &e : edges) {
    tca_STATION_SetDate(e.date);
    ASSERT_EQ(QMX_SUCCESS, Move(e.dir));
    EXPECT_EQ(tca_STATION_GetDate(), e.want) << e.date;
  }
}

// The table lists the day's high and low waters top row first in time
// order, each row labelled with its kind, on days that begin with a high
// water and on days that begin with a low one.
TEST_F(TideWindows, TideTableRowsAreInTimeOrderWithTheirKinds)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  OpenStation(5, kHarbour);
  int32_t startsHigh = 0, startsLow = 0;
  // Tides shift from day to day, and eight days are enough for this station to give days of both
  // kinds. The two counts checked at the end keep the test from passing if one kind stops
  // occurring.
  for (int32_t day = 0; day < 8; ++day) {
    if (day > 0) {
      ASSERT_EQ(QMX_SUCCESS, Move(1));
    }
    const int32_t date = tca_STATION_GetDate();
    TideValue ev[5];
    ASSERT_EQ(TC_OK, tc_DailyTidesByPortCode(&TCSerrindexContext, kHarbour, date, ev));
    std::vector<TideValue> want;
    for (const TideValue &e : ev)
      if (e.kind == 0 || e.kind == 1) want.push_back(e);
    // Sorting here makes the expected order independent of the order in which the tide calculation
    // returns its events.
    std::sort(want.begin(), want.end(), [](const TideValue &a, const TideValue &b) { return a.time < b.time; });
    // At least three events are needed, also because the check of an empty row looks at the label
    // of the row before it.
    ASSERT_GE(want.size(), 3u) << date;
    (want[0].kind == 0 ? startsHigh : startsLow)++;
    int32_t previous = -1;
    for (int32_t r = 0; r < TCA_TIDE_ROWS; ++r) {
      SCOPED_TRACE(testing::Message() << date << " row " << r);
      const int32_t field = tca_TideRowField(r);
      const int32_t label = TideWD.langO[tca_TideRowLabel(r)].id;
      // A row beyond the day's last event shows no value, yet its label still alternates, so a day
      // ending on a low water labels the next row as high water.
      if (r >= (int32_t)want.size()) {
        EXPECT_TRUE(Bad(TideWD, field));
        EXPECT_NE(label, TideWD.langO[tca_TideRowLabel(r - 1)].id) << "the kind that would come next";
        continue;
      }
      EXPECT_EQ(label, want[r].kind == 0 ? TCA_TXT_HIGH_WATER : TCA_TXT_LOW_WATER);
      const std::string text = Text(TideWD, field);
      ASSERT_GE(text.size(), 5u) << text;
      const int32_t minutes = std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
      // HHMMSS to minutes with the seconds dropped: 134500 gives 13 * 60 + 45 = 825.
      EXPECT_EQ(minutes, want[r].time / 10000 * 60 + want[r].time / 100 % 100);
      EXPECT_GT(minutes, previous) << "rows out of time order";
      previous = minutes;
      // The height stands in the field after the time. Two decimals can be off by 0.005 through
      // rounding, so 0.006 allows just that.
      EXPECT_NEAR(std::stod(Text(TideWD, field + 1)), want[r].height, 0.006);
    }
    if (day == 0) Save("tide-table-order.png");
  }
  EXPECT_GT(startsHigh, 0);
  EXPECT_GT(startsLow, 0);
}

TEST_F(TideWindows, CursorStopsAtTheEndsOfTheDay)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  OpenStation(5, kHarbour);
  // The cursor starts on slot 54, so 42 steps reach the end and the remaining 18 must have no
  // effect. The 120 steps back likewise pass the 96 needed, showing that the cursor stops and does
  // not wrap.
  for (int32_t i = 0; i < 60; ++i) ASSERT_EQ(QMX_SUCCESS, Move(4));
  EXPECT_EQ(TideGraph.cursorIndex, 96);
  for (int32_t i = 0; i < 120; ++i) ASSERT_EQ(QMX_SUCCESS, Move(3));
  EXPECT_EQ(TideGraph.cursorIndex, 0);
}

TEST_F(TideWindows, NewDataMovesTheNowLineAQuarterHourLaterAndDropsItAfterMidnight)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Fix(150619, 100000);
  OpenStation(5, kHarbour);
  ASSERT_EQ(TideGraph.nowSlot, 40);
  // One minute short of the next quarter hour, so the line must stay on slot 40; 10:15 then moves
  // it to 41.
  Fix(150619, 101400);
  ASSERT_EQ(QMX_SUCCESS, tca_NewData(&ctx));
  EXPECT_EQ(TideGraph.nowSlot, 40);
  Fix(150619, 101500);
  ASSERT_EQ(QMX_SUCCESS, tca_NewData(&ctx));
  EXPECT_EQ(TideGraph.nowSlot, 41);
  // Ten past midnight on the next day while the window still shows the 15th. The line disappears,
  // and the update at 00:30 must not bring it back on the old day.
  Fix(160619, 1000);
  ASSERT_EQ(QMX_SUCCESS, tca_NewData(&ctx));
  EXPECT_EQ(TideGraph.nowShown, 0);
  Fix(160619, 3000);
  ASSERT_EQ(QMX_SUCCESS, tca_NewData(&ctx));
  EXPECT_EQ(TideGraph.nowShown, 0);

  // Losing the fix removes the line; the cursor stays where it was.
  Fix(150619, 101500);
  // With the fix back on the displayed day, a full update shows the line again, which the check of
  // losing the fix needs as its starting point.
  ASSERT_EQ(QMX_SUCCESS, tca_UpdateTideOrCurrent(&ctx));
  ASSERT_EQ(TideGraph.nowShown, 1);
  ASSERT_EQ(QMX_SUCCESS, tca_ManageNoFix(&ctx));
  EXPECT_EQ(TideGraph.nowShown, 0);
  EXPECT_EQ(TideGraph.cursorShown, 1);
}

TEST_F(TideWindows, CurrentWindowAndStationsWithoutData)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  OpenStation(6, kNarrows);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_CURRENT);
  EXPECT_EQ(CurrentGraph.nowSlot, 54);
  EXPECT_FALSE(Bad(CurrentWD, 0));
  // Starts at zero, so only a negative sample can make the check below pass.
  double lowest = 0.0;
  for (int32_t i = 0; i < 96; ++i) lowest = std::min(lowest, CurrentGraph.sample[i]);
  EXPECT_LT(lowest, 0.0) << "ebb drawn below zero";
  Save("current-window.png");

  // No data: alarm 32, nothing opens and the caller's dialog stays.
  fe_ResetAlarmTable();
  tca_STATION_SetSiteQual(5);
  tca_STATION_SetSiteCode(kDry);
  // Cleared by hand because the current window opened above left its own id here. The call below
  // reports success although no window opens, so the id is what shows the difference.
  ctx.dialog.id = 0;
  ASSERT_EQ(QMX_SUCCESS, tca_OpenStation(&ctx, 0));
  EXPECT_EQ(ctx.dialog.id, 0);
}

// ---- Set Date -------------------------------------------------------------------------------------

TEST(SetDate, YearStepsStayWithin2002To2037)
{
  // Years have two digits, and elements are character positions in a text such as "01 Jan 02": 7
  // is the tens and 8 the units of the year. Units wrap within their decade, 29 up to 20 and 20
  // down to 29. A step that would leave 02 to 37, or an element outside the year, gives -1.
  struct Case {
    int32_t year, element, up, want;
  } cases[] = {{37, 7, 1, -1}, {29, 7, 1, -1}, {29, 8, 1, 20}, {2, 8, 0, -1}, {2, 7, 0, -1},
               {12, 7, 0, 2},  {20, 8, 0, 29}, {27, 7, 1, 37}, {5, 3, 1, -1}};
  for (const Case &c : cases)
    EXPECT_EQ(tca_SetDateYearStep(c.year, c.element, c.up), c.want) << c.year << " " << c.element;
}

TEST_F(TideWindows, SetDateOverATideWindowChangesTheDayOnlyOnEnter)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  OpenStation(5, kHarbour);
  // The fix date lies in 2040 now: the window opens on 1 January 2002,
  // and leaving keeps the tide window's day.
  Fix(150640, 120000);
  // Over a tide or current window this event opens Set Date; the window below keeps its own day
  // until ENTER.
  ASSERT_EQ(QMX_SUCCESS, tca_ProcessDialogEvent(&ctx));
  EXPECT_EQ(ctx.dialog.id, FE_DLG_SET_DATE);
  EXPECT_STREQ(SetDateWD.textFieldO[0].text, "01 Jan 02");
  EXPECT_EQ(tca_STATION_GetDate(), 150619);
  Save("set-date.png");
  ASSERT_EQ(QMX_SUCCESS, tca_ProcessLeaveSetDateEvent(&ctx));
  EXPECT_EQ(ctx.dialog.id, FE_DLG_TIDE);
  EXPECT_EQ(tca_STATION_GetDate(), 150619);

  // Units of the year up twice, then ENTER: 1 January 2004 is shown.
  ASSERT_EQ(QMX_SUCCESS, tca_ProcessDialogEvent(&ctx));
  ctx.dialog.moveDir = 4;
  // Four steps to the right bring the selection to the units of the year. Direction 1 then raises
  // that digit, taking 02 through 03 to 04.
  for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(QMX_SUCCESS, tca_MoveOptEvent(&ctx, ME_OPTION_DOWN));
  ctx.dialog.moveDir = 1;
  ASSERT_EQ(QMX_SUCCESS, tca_MoveOptEvent(&ctx, ME_OPTION_UP));
  ASSERT_EQ(QMX_SUCCESS, tca_MoveOptEvent(&ctx, ME_OPTION_UP));
  EXPECT_STREQ(SetDateWD.textFieldO[0].text, "01 Jan 04");
  ASSERT_EQ(QMX_SUCCESS, tca_SelectEvent(&ctx));
  EXPECT_EQ(ctx.dialog.id, FE_DLG_TIDE);
  EXPECT_EQ(tca_STATION_GetDate(), 10104);
  EXPECT_EQ(Text(TideWD, 13), "01 Jan 04");
}

// The fix status bar over the windows: over a tide window it covers the
// header line and gives it back when it goes; with Set Date over the
// window both are taken off and shown again after the bar, which stays
// under them.
TEST_F(TideWindows, TheStatusBarHidesAndShowsTheTideWindows)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  fe_StatusBarInit(&ctx);
  ctx.inputStatus = 2;
  ctx.navWinId = 1;
  ctx.route.secondDataPage = 1;
  const struct {
    const char *what;
    int32_t qual, code;
    bool setDate;
  } cases[] = {{"tide window", 5, kHarbour, false},
               {"current window", 6, kNarrows, false},
               {"set date over the tide window", 5, kHarbour, true},
               {"set date over the current window", 6, kNarrows, true}};
  // Where rows top-bottom of the screen differ from an earlier screen (""
  // when they do not).
  auto changed = [&](const std::vector<uint16_t> &was, int32_t top = 0, int32_t bottom = 234) {
    // The box starts inside out, so the first differing pixel sets all four edges. Returning the
    // count and the box as text lets a failed comparison print where the screen changed.
    int32_t n = 0, x0 = 480, y0 = 234, x1 = -1, y1 = -1;
    for (int32_t y = top; y < bottom; ++y)
      for (int32_t x = 0; x < 480; ++x)
        if (fb[y * 480 + x] != was[y * 480 + x]) {
          ++n, x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    return n == 0 ? std::string()
                  : std::to_string(n) + " pixels in x " + std::to_string(x0) + "-" + std::to_string(x1) + ", y " +
                        std::to_string(y0) + "-" + std::to_string(y1);
  };
  auto barPixels = [&] {
    int32_t n = 0;
    // Counts pure red, 0xF800 in 5-6-5 colour, in the top 20 rows. The check asks for more than
    // 2000 of these 9600 pixels, as text and symbols take up part of the bar.
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 480; ++x) n += fb[y * 480 + x] == 0xF800;
    return n;
  };
  for (const auto &c : cases) {
    // The fix has to be good before the window opens, so that the screen copied below holds the
    // window without the bar.
    ctx.fixState = 4;
    OpenStation(c.qual, c.code);
    TcaWindow &window = c.qual == 5 ? TideWD : CurrentWD;
    if (c.setDate) {
      ASSERT_EQ(QMX_SUCCESS, tca_ProcessDialogEvent(&ctx)) << c.what;
    }
    const std::vector<uint16_t> before = fb;
    ctx.fixState = 6;
    ASSERT_EQ(QMX_SUCCESS, fe_FixStatusBarUpdate(&ctx)) << c.what;
    ASSERT_EQ(ctx.fixBarShown, 1) << c.what;
    EXPECT_EQ(window.win.core.state >= WidgetState::DrawnOnScreen, true) << c.what;
    if (c.setDate) {
      // The header and the date window as they were (without a fix the
      // time label reads "CURSOR").
      EXPECT_EQ(changed(before, 0, 20), "") << c.what << ": the window back over the bar";
      EXPECT_EQ(changed(before, 234 - 155, 234 - 79), "") << c.what << ": the date window back over it";
      EXPECT_EQ(ctx.dialog.id, FE_DLG_SET_DATE) << c.what;
      EXPECT_EQ(tca_WindowUnderSetDate(&ctx), &window.win) << c.what;
      EXPECT_GE(SetDateWD.win.core.state, WidgetState::DrawnOnScreen) << c.what;
      if (c.qual == 5) Save("status-bar-set-date.png");
    } else {
      EXPECT_GT(barPixels(), 100 * 20) << c.what << ": the bar over the header";
      if (c.qual == 5) Save("status-bar-tide.png");
    }
    ctx.fixState = 4;
    ASSERT_EQ(QMX_SUCCESS, fe_FixStatusBarUpdate(&ctx)) << c.what;
    ASSERT_EQ(ctx.fixBarShown, 0) << c.what;
    // With Set Date open only the header rows are compared here and the date window's rows just
    // after; without it the whole screen must be as before.
    EXPECT_EQ(changed(before, 0, c.setDate ? 20 : 234), "") << c.what << ": the window as it was";
    EXPECT_EQ(changed(before, 234 - 155, 234 - 79), "") << c.what;
    if (c.setDate) {
      // The windows are left from the top down, Set Date first and then the tide or current
      // window, so that the next case opens from the plan status again.
      ASSERT_EQ(QMX_SUCCESS, tca_ProcessLeaveSetDateEvent(&ctx)) << c.what;
    }
    ASSERT_EQ(QMX_SUCCESS, tca_ProcessLeaveTideCurrentEvent(&ctx)) << c.what;
  }
}

TEST_F(TideWindows, SetDateParsesTheLanguagesMonthNames)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  // An unknown month is read as January, so "15 Xyz 07" becomes 150107, while a day the month does
  // not have, such as 31 June, gives 0.
  struct Case {
    int32_t language;
    const char *text;
    int32_t date;
  } cases[] = {{0, "15 Jun 07", 150607},
               {3, "15 Okt 07", 151007},
               {4, "03 Gen 12", 30112},
               {0, "15 Xyz 07", 150107},
               {0, "31 Jun 07", 0}};
  for (const Case &c : cases) {
    ASSERT_EQ(QMX_SUCCESS, cl_SetLanguage(c.language));
    int32_t date = -1;
    double value = 0.0;
    tca_SUB_UnformatDate(c.text, &date, &value);
    EXPECT_EQ(date, c.date) << c.text;
  }
  // Puts the first language back, since the setting is not part of the fixture's context.
  cl_SetLanguage(0);
}

// ---- General information --------------------------------------------------------------------------

TEST(GeneralInfo, PredictionStartAndWeights)
{
  // The start lies six hours before the given time, rounded to the nearest half hour: 14:20 gives
  // 08:20 and then 08:30. 03:10 falls back to 21:10 on the previous day, so the date must change
  // with it.
  struct Start {
    int32_t date, time, wantDate, wantTime;
  } starts[] = {{150619, 141000, 150619, 80000},
                {150619, 142000, 150619, 83000},
                {150619, 145000, 150619, 90000},
                {150619, 31000, 140619, 210000}};
  for (const Start &s : starts) {
    int32_t d = 0, t = 0;
    ASSERT_EQ(wm_PredictionStart(s.date, s.time, &d, &t), 1);
    EXPECT_EQ(d, s.wantDate) << s.time;
    EXPECT_EQ(t, s.wantTime) << s.time;
  }
  double w1 = 0.0, w2 = 0.0;
  // Each weight is the other station's share of the total distance, so the nearer one counts more:
  // distances 1 and 3 give 3/4 and 1/4. Two zero distances would divide zero by zero and are split
  // evenly instead.
  wm_TideWeights(1.0, 3.0, &w1, &w2);
  EXPECT_DOUBLE_EQ(w1, 0.75);
  EXPECT_DOUBLE_EQ(w2, 0.25);
  wm_TideWeights(0.0, 0.0, &w1, &w2);
  EXPECT_DOUBLE_EQ(w1, 0.5);
}

// The page's date is the fix's own date whenever the fix has one, also in
// a year outside the tide tables, where its predictions are for the day
// taken in Set Date; that day shows only without a fix date.
TEST_F(TideWindows, GeneralInfoShowsTheFixDateOverTheSetDateDay)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  struct Case {
    int32_t fixDate, fixTime, inputStatus;
    double offset;  // local time offset HHMMSS, 0 for GMT
    const char *want;
  } cases[] = {
      {141240, 80000, 2, 0, "14 Dec 40"},                                           // 2040: outside the tables
      {141226, 80000, 2, 0, "14 Dec 26"}, {141226, 230000, 2, 20000, "15 Dec 26"},  // local time past midnight
      {51207, 80000, 2, 0, "5  Dec 07"},  {0, 0, 2, 0, "11 Jan 02"},                // no fix date: the Set Date day
      {141240, 80000, 3, 0, "-- --- --"},                                           // the position input lost
  };
  for (const Case &c : cases) {
    Fix(c.fixDate, c.fixTime);
    ctx.inputStatus = c.inputStatus;
    // Mode 2 shows local time and mode 1 GMT. At 23:00 UTC an offset of 20000, two hours, makes it
    // 01:00 on the next day, so the date text moves from the 14th to the 15th.
    fe_PCONST_SetTimeMode(ctx.constDB, c.offset != 0 ? 2 : 1);
    cdb_SetDouble(ctx.constDB, CDB_LOCAL_TIME_OFFSET, c.offset);
    feDateValue = 110102;  // the day last taken in Set Date
    char text[24];
    wm_GeneralInfoDateText(&ctx, text, sizeof text);
    EXPECT_STREQ(text, c.want) << c.fixDate;
  }
  fe_PCONST_SetTimeMode(ctx.constDB, 1);
  cdb_SetDouble(ctx.constDB, CDB_LOCAL_TIME_OFFSET, 0.0);

  // On the page: a 2040 fix keeps the Set Date day for its predictions.
  Fix(141240, 80000);
  ctx.inputStatus = 2;
  ctx.ship.latitude = 44.2;
  ctx.ship.longitude = 8.9;
  ctx.navWinId = 25;
  ASSERT_EQ(QMX_SUCCESS, wm_OpenGeneralInfo(&ctx));
  // Opening the page must not overwrite the day taken in Set Date, even though the date shown is
  // the fix's own.
  EXPECT_EQ(feDateValue, 110102.0);
  Save("general-info-2040.png");
  ASSERT_EQ(QMX_SUCCESS, wm_CloseGeneralInfo(&ctx));
  // A global, so it is cleared here to keep this day out of whatever runs later in the process.
  feDateValue = 0.0;
}

TEST_F(TideWindows, GeneralInfoWithoutStationsAndPolarSun)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  ctx.inputStatus = 2;
  ctx.ship.latitude = 44.2;
  ctx.ship.longitude = 8.9;
  ctx.navWinId = 25;
  ASSERT_EQ(QMX_SUCCESS, wm_OpenGeneralInfo(&ctx));
  Save("general-info-nostation.png");
  ASSERT_EQ(QMX_SUCCESS, wm_CloseGeneralInfo(&ctx));

  // Midsummer at 80 N: the sun neither rises nor sets.
  ctx.ship.latitude = 80.0;
  // The page is closed and opened again so that it works out its values for the new latitude.
  ASSERT_EQ(QMX_SUCCESS, wm_OpenGeneralInfo(&ctx));
  EXPECT_FALSE(GInfoWD.fieldO[0].badValue);
  // Fields 4 and 5 are sunrise and sunset. They are marked bad and show dashes, while field 0 must
  // remain valid.
  EXPECT_TRUE(GInfoWD.fieldO[4].badValue);
  EXPECT_TRUE(GInfoWD.fieldO[5].badValue);
  EXPECT_STREQ(GInfoWD.fieldO[4].text, "--:--");
  ASSERT_EQ(QMX_SUCCESS, wm_CloseGeneralInfo(&ctx));
}

// Sunrise, sunset, moonrise and moonset as the page shows them at the
// ship, in GMT or in local time, against PyEphem (data/ginfo_sunmoon.inc, written by
// tools/ginfo-sunmoon-table): the sun within 2 minutes, the moon within 5;
// no event that day shows "--:--".
TEST_F(TideWindows, GeneralInfoSunAndMoonAgreeWithAnIndependentEphemeris)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  struct Row {
    double lat, lon;
    // Offset and times are HHMMSS integers and the offset may be negative. A negative time means
    // that the event does not occur on that day.
    int32_t offset, date, sunrise, sunset, moonrise, moonset;
  } rows[] = {
#include "tides/tests/data/ginfo_sunmoon.inc"
  };
  // Needs a text of the form HH:MM; the loop calls it only after the dashes have been ruled out.
  auto minutes = [](const char *text) {
    return (text[0] - '0') * 600 + (text[1] - '0') * 60 + (text[3] - '0') * 10 + (text[4] - '0');
  };
  ctx.inputStatus = 2;
  ctx.navWinId = 25;
  int32_t worstSun = 0, worstMoon = 0;
  for (const Row &r : rows) {
    ctx.ship.latitude = r.lat;
    ctx.ship.longitude = r.lon;
    // Local noon of the row's day as the fix's UTC time.
    fe_PCONST_SetTimeMode(ctx.constDB, r.offset != 0 ? 2 : 1);
    cdb_SetDouble(ctx.constDB, CDB_LOCAL_TIME_OFFSET, r.offset);
    // Turns the signed offset into seconds: -33000 gives -(3 * 3600 + 30 * 60) = -12600. Local
    // noon is then 43200 + 12600 = 55800 seconds UTC, passed on as 153000. The UTC time stays on
    // the row's own day only for offsets above -12 hours and up to +12 hours.
    const int32_t a = std::abs(r.offset), off = (r.offset < 0 ? -1 : 1) * (a / 10000 * 3600 + a / 100 % 100 * 60);
    const int32_t utc = 12 * 3600 - off;
    Fix(r.date, utc / 3600 * 10000 + utc / 60 % 60 * 100);
    ASSERT_EQ(QMX_SUCCESS, wm_OpenGeneralInfo(&ctx));
    // Ordered like the page's fields 2 to 5, which is why the loop reads index f - 2.
    const int32_t want[4] = {r.moonrise, r.moonset, r.sunrise, r.sunset};
    for (int32_t f = 2; f <= 5; ++f) {
      const std::string text = GInfoWD.fieldO[f].text;
      if (want[f - 2] < 0) {
        EXPECT_EQ("--:--", text) << r.lat << " " << r.date << " field " << f;
        continue;
      }
      ASSERT_FALSE(GInfoWD.fieldO[f].badValue) << r.lat << " " << r.date << " field " << f;
      // The page shows whole minutes, so the expected time is rounded, with 30 seconds and more
      // going up: 53045 becomes 5 * 60 + 30 + 1 = 331.
      const int32_t expected = want[f - 2] / 10000 * 60 + want[f - 2] / 100 % 100 + (want[f - 2] % 100 >= 30);
      int32_t apart = std::abs(minutes(text.c_str()) - expected);
      // Measures the shorter way round the clock: 23:59 against 00:01 is 2 minutes apart, not
      // 1438.
      apart = std::min(apart, 1440 - apart);
      (f >= 4 ? worstSun : worstMoon) = std::max(f >= 4 ? worstSun : worstMoon, apart);
      EXPECT_LE(apart, f >= 4 ? 2 : 5) << r.lat << " " << r.lon << " " << r.date << " field " << f << ": " << text;
    }
    ASSERT_EQ(QMX_SUCCESS, wm_CloseGeneralInfo(&ctx));
  }
  fe_PCONST_SetTimeMode(ctx.constDB, 1);
  cdb_SetDouble(ctx.constDB, CDB_LOCAL_TIME_OFFSET, 0.0);
  std::printf("general information against PyEphem: %zu days, largest differences sun %d min, moon %d min\n",
              sizeof rows / sizeof rows[0], worstSun, worstMoon);
}

}  // namespace

namespace {

TEST_F(TideWindows, LeavingGoesBackToTheStatusItCameFrom)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  // A window opened from navigation does not return there when the fix is in state 6; it goes to
  // the plan status with plan window 2 instead of 3.
  struct Case {
    int32_t from, fix, status, planWin;
  } cases[] = {{FE_ST_PLAN, 4, FE_ST_PLAN, 3}, {FE_ST_NAVIGATION, 6, FE_ST_PLAN, 2}};
  for (const Case &c : cases) {
    OpenStation(5, kHarbour);
    // Replaces the plan status that OpenStation() has just stored as the origin.
    ctx.prevStatus = c.from;
    ctx.fixState = c.fix;
    ASSERT_EQ(QMX_SUCCESS, tca_ProcessLeaveTideCurrentEvent(&ctx));
    EXPECT_EQ(ctx.status, c.status) << c.from;
    EXPECT_EQ(ctx.dialog.id, 0);
    EXPECT_EQ(ctx.planWinId, c.planWin) << c.from;
    ctx.fixState = 4;
  }
}

}  // namespace

namespace {

// Feet are shown everywhere; a damaged unit setting shows metres instead
// of stopping the system.
TEST_F(TideWindows, HeightUnits)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  struct Case {
    uint32_t setting;
    int32_t label;
    double factor;
  } cases[] = {{2, TCA_TXT_FEET, 1 / 0.3048}, {9, TCA_TXT_METRES, 1.0}};
  for (const Case &c : cases) {
    fe_PCONST_SetDepthUnit(ctx.constDB, c.setting);
    OpenStation(5, kHarbour);
    EXPECT_EQ(TideWD.langO[11].id, c.label) << c.setting;
    const double shown = std::stod(Text(TideWD, 0));
    // The graph keeps metres. The height is rounded to centimetres first and converted afterwards:
    // 1.234 m becomes 1.23 m and then 4.04 ft, whereas converting directly would give 4.05,
    // outside the tolerance.
    EXPECT_NEAR(shown, std::round(TideGraph.cursorValue * 100) / 100 * c.factor, 0.006) << c.setting;
    ASSERT_EQ(QMX_SUCCESS, tca_ProcessLeaveTideCurrentEvent(&ctx));
  }
  // Restores the unit setting in the constants database after the damaged value 9.
  fe_PCONST_SetDepthUnit(ctx.constDB, 1);
}

}  // namespace
