// The chart-display settings on the front end's context and a display in
// memory: the display page's value windows, the chart-detail user page, the
// rotation range, the ship icons, the XTD dialog, the filters, the
// over-zoom label and the load-chart list over a card of written charts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/tests/chart_writer.h"
#include "chart/tests/chart_writer_content.h"
#include "fishfinder/ff_colours.h"
#include "frontend/alarms/fe_alarms.h"
#include "menus/datawindows/mm_range_group.h"
#include "frontend/chartscreen/fe_chart_services.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/tests/fe_png.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "kernel/startup/startup.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/mm_services.h"
#include "menus/menubar/mm_display_setup.h"
#include "menus/datawindows/mm_filter.h"
#include "frontend/bedata/fe_filter.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/mm_status_services.h"
#include "menus/datawindows/mm_overzoom.h"
#include "userdata/routes/rt_route.h"
#include "frontend/chartscreen/fe_screen.h"

namespace {

// The tests here drive the settings menus as a user would, with moves, ENTER and CLEAR put into
// the shared `ctx`, then check what was stored in the settings, which dialog is current and what
// was drawn. The screen is a 480 by 234 block of 16-bit pixels in memory, so colours can be
// counted and pictures saved. Most tests preset a dialog id and a list element instead of walking
// the whole menu, and the handler then acts on that id. `LoadChart` adds a card of generated chart
// files on top of the same setup. The smoothing filter and the text splitting are plain functions
// and are tested without any of this.
constexpr int32_t W = 480, H = 234;

// Holds what the display page tests share: the screen memory, the walk into a row and the readers
// for lists, pixels and the backup queue. State passes between the helpers through `ctx` and the
// global setup windows, so each step builds on the one before.
class DisplaySetup : public StatusFixture {
 protected:
  // One pixel is `fb[r * W + c]`, with row 0 at the top. The display code gets the raw pointer
  // from `data()`, so the vector must not be resized after `Start`. It is static because `Save`
  // and `Count` are.
  static inline std::vector<uint16_t> fb;

  // An ASSERT that fails in here ends only this helper; the test body goes on with the failure
  // recorded.
  void Start()
  {
    Begin();
    // Filled before its address is handed over, since `assign` may move the storage. It also wipes
    // the picture of the test before.
    fb.assign(W * H, 0x0000);
    Smartcpy_SetFrameBuffer(fb.data(), W, H, 16);
    ASSERT_EQ(QMX_SUCCESS, mm_CreateSetupWindows(&ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_OpenBackgroundWindow(&ctx));
    // The tests begin in plan status; those that need an open dialog or navigation set
    // `ctx.status` themselves afterwards.
    ctx.status = FE_ST_PLAN;
    ctx.prevStatus = FE_ST_STARTUP;
  }

  // The setup menu, the display page with `row` highlighted, and the focus
  // in the row's value window.
  void IntoRow(int32_t row)
  {
    ctx.status = FE_ST_DIALOG;
    ASSERT_EQ(QMX_SUCCESS, mm_ShowSetupMenu(-1, 1));
    ASSERT_EQ(QMX_SUCCESS, mm_OpenSetupSubWin(&ctx, 0, 0, 1));
    ASSERT_EQ(QMX_SUCCESS, mm_SetupSubMenuSetFocus(&ctx, 0));
    // The walk starts on row 0, so the row number is the number of downs; `IntoRow(10)` makes ten,
    // then one move to the right, and ends in dialog 112. The check after it catches a walk that
    // stopped on another row.
    for (int32_t r = 0; r < row; ++r) Move(2);
    Move(4);
    ASSERT_EQ(ctx.dialog.id, mm_PageItems(0)[row].dialogId);
  }
  // Move codes are 1 up, 2 down, 3 left and 4 right. The handler reads the direction from
  // `ctx.dialog.moveDir`, so that is set first; the event sent along only tells up and left from
  // down and right. Many callers drop the returned status and check the effect instead.
  QMX_Status Move(int32_t move)
  {
    ctx.dialog.moveDir = move;
    return fe_MenuProcessMoveOptEvent(&ctx, move == 1 || move == 3 ? ME_OPTION_UP : ME_OPTION_DOWN);
  }
  int32_t Element(MmSetupWin *w)
  {
    // Starts at -1, so a read that fails cannot pass for element 0. The check is an EXPECT because
    // an ASSERT does not compile in a function that returns a value.
    int32_t e = -1;
    EXPECT_EQ(QMX_SUCCESS, mm_GetListElem(w, &e));
    return e;
  }
  static std::string Text(int32_t id)
  {
    const uint8_t *s = cl_GetLangString(id);
    return s ? std::string(reinterpret_cast<const char *>(s + 1), s[0]) : std::string();
  }
  // List texts carry their length in the first byte and the characters after it: "20m" is 3, '2',
  // '0', 'm'. An element without a text reads as an empty string.
  static std::string ItemText(MmSetupWin *w, int32_t i)
  {
    const uint8_t *s = w->choiceListObject.itemStrings[i];
    return s ? std::string(reinterpret_cast<const char *>(s + 1), s[0]) : std::string();
  }
  // Writes the screen as it is now to a PNG for looking at; no test compares the picture, so a
  // drawing rule needs its own check with `Count`.
  static void Save(const std::string &name)
  {
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    fe_test_SavePng(fb.data(), W, H, std::string(PLOTTER_TEST_PICTURES) + "/" + name);
  }
  // Counts the pixels of exactly this colour. `top` is measured from the upper edge, and the
  // rectangle must lie within the screen because the index is not checked.
  static int32_t Count(int32_t x, int32_t top, int32_t w, int32_t h, uint16_t colour)
  {
    int32_t n = 0;
    for (int32_t r = top; r < top + h; ++r)
      for (int32_t c = x; c < x + w; ++c) n += fb[r * W + c] == colour;
    return n;
  }
  // Counts by emptying the queue without waiting, so a second call in a row gives 0. Call it once
  // before the step under test to discard older requests.
  int32_t Backups()
  {
    int32_t n = 0;
    uint32_t m[2];
    while (Receive_From_Queue(QMX_QUEUE_BACKUP, m, 0) == QMX_SUCCESS) ++n;
    return n;
  }
};

// Must be the first statement of a test, with the namespace ahead of everything that `Start` sets
// up.
#define START()               \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  Start()

// Every value window of the page: a step stores the setting at once, the
// choice wraps at both ends, and the shown choice follows the settings.
TEST_F(DisplaySetup, StepsStoreTheSettingsAndWrap)
{
  START();
  ConstDB *db = ctx.constDB;
  fe_PCONST_SetDepthUnit(db, 1);

  IntoRow(0);  // colour mode
  // Puts the list on a known element whatever the stored mode is. From element 0 three downs store
  // 1, 2 and 3, the last one back on element 0, so the list order is not the order of the stored
  // numbers.
  ASSERT_EQ(QMX_SUCCESS, mm_SetListElem(&SetupDisplaymodeWD, 0));
  // Cleared so that bit 0x10 further down can only come from the colour step. The mask leaves
  // other redraw bits free to be set as well.
  ctx.redrawRequest = 0;
  Move(2);
  EXPECT_EQ(fe_PCONST_GetDispMode(db), 1u) << "Day";
  EXPECT_EQ(FFI_GetBackgroundColor(), 0x000E);
  EXPECT_EQ(FFI_GetForegroundColor(), 0xFFFF);
  EXPECT_EQ(ctx.redrawRequest & 0x10, 0x10);
  Save("display-day.png");
  Move(2);
  EXPECT_EQ(fe_PCONST_GetDispMode(db), 2u) << "Night";
  EXPECT_EQ(FFI_GetBackgroundColor(), 0x0000);
  Save("display-night.png");
  Move(2);
  EXPECT_EQ(fe_PCONST_GetDispMode(db), 3u) << "wraps to Bright";
  ctx.dialog.moveDir = 3;  // left: back to the page as ENTER
  ASSERT_EQ(QMX_SUCCESS, fe_DisplaySubWinMoveOptEvent(&ctx));
  EXPECT_EQ(ctx.dialog.id, FE_DLG_DISPLAY_PAGE);
  EXPECT_EQ(ctx.dialog.subState, 102);

  // Safety depth: down from "Off" wraps to the deepest; depth contour: up
  // from "All" wraps to the shallowest.
  const struct {
    // The safety list has five elements and the contour list four: down from 4 gives 0 in the
    // first, up from 0 gives 3 in the second. "Off" is stored as 0 and "All" as 255.
    int32_t row, from, move, element;
    uint32_t stored;
  } cases[] = {{1, 4, 2, 0, 20}, {1, 0, 2, 1, 10}, {1, 0, 1, 4, 0}, {2, 0, 1, 3, 5}, {2, 3, 2, 0, 255}};
  for (const auto &c : cases) {
    // The handler picks its window by the dialog id, so the id and the preset list must come from
    // the same row of the page.
    ctx.dialog.id = mm_PageItems(0)[c.row].dialogId;
    MmSetupWin *w = mm_PageItems(0)[c.row].window;
    ASSERT_EQ(QMX_SUCCESS, mm_SetListElem(w, c.from));
    ctx.dialog.moveDir = c.move;
    ASSERT_EQ(QMX_SUCCESS, fe_DisplaySubWinMoveOptEvent(&ctx));
    EXPECT_EQ(Element(w), c.element) << c.row << " from " << c.from;
    const uint32_t stored = c.row == 1 ? fe_PCONST_GetSafetyContour(db) : fe_PCONST_GetDepthContour(db);
    EXPECT_EQ(stored, c.stored) << c.row << " from " << c.from;
  }
  // Holds because the last case of the table stores 255; a case for row 2 added after it changes
  // the expected value.
  EXPECT_EQ(ctx.depthContour, 255) << "the front end's copy follows";

  // Easy view stepped twice flips the front end's word twice.
  ctx.dialog.id = 109;
  // Given a known start so that the two flips read 1, 2, 1. The second step is sent without a new
  // preset and so starts from the result of the first.
  ctx.displaySizeChange = 1;
  ASSERT_EQ(QMX_SUCCESS, mm_SetListElem(&SetupDisplayeasyviewWD, 1));
  ctx.dialog.moveDir = 2;
  ASSERT_EQ(QMX_SUCCESS, fe_DisplaySubWinMoveOptEvent(&ctx));
  EXPECT_EQ(fe_PCONST_GetOldEyes(db), 2u);
  EXPECT_EQ(ctx.displaySizeChange, 2);
  ASSERT_EQ(QMX_SUCCESS, fe_DisplaySubWinMoveOptEvent(&ctx));
  EXPECT_EQ(fe_PCONST_GetOldEyes(db), 1u);
  EXPECT_EQ(ctx.displaySizeChange, 1);

  // Over-zoom, presentation, fishing bathymetry, photos: one step down each.
  const struct {
    // `id` chooses the handler's branch and `row` the window that is preset, so both must name the
    // same setting. Bathymetry, for example, steps down from element 4 and stores 5.
    int32_t id, row, from;
  } more[] = {{110, 8, 1}, {111, 9, 0}, {169, 3, 4}, {105, 4, 0}};
  for (const auto &m : more) {
    ctx.dialog.id = m.id;
    ASSERT_EQ(QMX_SUCCESS, mm_SetListElem(mm_PageItems(0)[m.row].window, m.from));
    ctx.dialog.moveDir = 2;
    ASSERT_EQ(QMX_SUCCESS, fe_DisplaySubWinMoveOptEvent(&ctx));
  }
  EXPECT_EQ(fe_PCONST_GetOverzoomOn(db), 2u);
  // The over-zoom choice also goes into this global, which has to agree with the stored setting.
  EXPECT_EQ(OverZoomStatus, 2);
  EXPECT_EQ(fe_PCONST_GetPresentationINT(db), 1u) << "U.S.";
  EXPECT_EQ(fe_PCONST_GetDepthContOnFly(db), 5u);
  EXPECT_EQ(fe_PCONST_GetAerialPhotos(db), 1u);

  // A value window id the page does not know is a warning, not an error.
  ctx.dialog.id = 75;
  ctx.dialog.moveDir = 2;
  EXPECT_FALSE(qmx_IsFatal(fe_DisplaySubWinMoveOptEvent(&ctx)));
}

// The depth lists follow the depth unit, and the first photo choice reads
// as the safety contour's shallow depth.
TEST_F(DisplaySetup, ListsFollowTheDepthUnit)
{
  START();
  ConstDB *db = ctx.constDB;
  // The texts are round figures in each unit, not exact conversions: 20 m is 65.6 ft but the list
  // says 60ft, and 50 m is 164 ft but it says 165ft.
  const struct {
    uint32_t unit;
    const char *safety0, *bathy5;
  } units[] = {{1, "20m", "50m"}, {2, "60ft", "165ft"}, {3, "10fa", "27fa"}};
  for (const auto &u : units) {
    fe_PCONST_SetDepthUnit(db, u.unit);
    // The last argument opens the window with 1 and closes it with 0. Only the safety window is
    // opened, yet the bathymetry and depth contour lists are checked too, since they have to
    // follow the unit at the same time.
    ASSERT_EQ(QMX_SUCCESS, mm_OpenDisplaySubWin(&ctx, 1, 1));
    EXPECT_EQ(ItemText(&SetupDisplaysafetyWD, 0), u.safety0);
    EXPECT_EQ(ItemText(&SetupDisplayContoursOnFlyWD, 5), u.bathy5);
    EXPECT_EQ(ItemText(&SetupDisplaydepthWD, 0), "All");
    ASSERT_EQ(QMX_SUCCESS, mm_OpenDisplaySubWin(&ctx, 1, 0));
  }
  fe_PCONST_SetDepthUnit(db, 1);
  // The way back from the step test: a stored 10 must select element 1 when the window opens.
  fe_PCONST_SetSafetyContour(db, 10);
  ASSERT_EQ(QMX_SUCCESS, mm_OpenDisplaySubWin(&ctx, 1, 1));
  EXPECT_EQ(Element(&SetupDisplaysafetyWD), 1) << "10 m";
  Save("safety-depth.png");
  ASSERT_EQ(QMX_SUCCESS, mm_OpenDisplaySubWin(&ctx, 1, 0));
  // The text is not simply the contour: 2 gives "2m" but 10 gives "5m", and with the contour off
  // it reads "Land". The window is closed and opened for each value because the text is read after
  // opening.
  const struct {
    int32_t safety;
    const char *land;
  } photos[] = {{0, "Land"}, {2, "2m"}, {10, "5m"}};
  for (const auto &p : photos) {
    fe_PCONST_SetSafetyContour(db, static_cast<uint8_t>(p.safety));
    ASSERT_EQ(QMX_SUCCESS, mm_OpenDisplaySubWin(&ctx, 4, 1));
    EXPECT_EQ(ItemText(&SetupDisplayphotoWD, 0), p.land) << p.safety;
    ASSERT_EQ(QMX_SUCCESS, mm_OpenDisplaySubWin(&ctx, 4, 0));
  }
}

// Rotation and detail choices left with CLEAR are undone; the rotation
// range stops at 1/8 and 64 and exit switches rotation on like ENTER, only
// without the backup.
TEST_F(DisplaySetup, RotationRangeAndUnconfirmedChoices)
{
  START();
  ConstDB *db = ctx.constDB;
  // Points into the settings themselves, so what the handlers store through `ctx` is seen here
  // without fetching it again.
  CDBRotMode *rot = fe_PCONST_GetRotModePtr(db);
  fe_PROTMODE_SetRotationOFF(rot);
  IntoRow(5);
  Move(1);
  EXPECT_EQ(Element(&SetupDisplaychartrotWD), 0) << "the choice shows On...";
  // A move changes only the choice on the screen, and leaving sets it back from the stored mode.
  // In that mode 1 is off and 2 is on.
  ASSERT_EQ(QMX_SUCCESS, fe_DisplaySubWinLeaveOptEvent(&ctx));
  EXPECT_EQ(Element(&SetupDisplaychartrotWD), 1) << "not confirmed: Off again";
  EXPECT_EQ(fe_PROTMODE_GetRotationOn(rot), 1u);

  fe_PCONST_ChartDtStd(db);
  // Leaving also goes by the dialog id. The stored detail is the standard one, so the list must
  // return from element 2 to element 0.
  ctx.dialog.id = 108;
  ASSERT_EQ(QMX_SUCCESS, mm_SetListElem(&SetupDisplaychartdetailWD, 2));
  ASSERT_EQ(QMX_SUCCESS, fe_DisplaySubWinLeaveOptEvent(&ctx));
  EXPECT_EQ(Element(&SetupDisplaychartdetailWD), 0);
  EXPECT_EQ(fe_PCONST_GetChartDetail(db), 1u);

  // ENTER on "On..." opens the range window.
  fe_PROTMODE_SetUserRange(rot, 1.0);
  ctx.dialog.id = 107;
  ASSERT_EQ(QMX_SUCCESS, mm_SetListElem(&SetupDisplaychartrotWD, 0));
  ASSERT_EQ(QMX_SUCCESS, fe_MenuProcessSelectEvent(&ctx));
  EXPECT_EQ(ctx.dialog.id, 20);
  Save("rotation-range.png");
  // More moves than needed if a step halves or doubles the range: 1.0 to 1/8 takes three and 1/8
  // to 64 takes nine. The moves left over press against the end and must not go past it.
  for (int i = 0; i < 6; ++i) Move(2);
  EXPECT_DOUBLE_EQ(fe_PROTMODE_GetUserRange(rot), 0.125);
  for (int i = 0; i < 12; ++i) Move(1);
  EXPECT_DOUBLE_EQ(fe_PROTMODE_GetUserRange(rot), 64.0);
  // Empties the queue, so the zero expected after the exit speaks for the exit alone.
  Backups();
  ASSERT_EQ(QMX_SUCCESS, fe_MenuProcessLeaveEvent(&ctx));
  EXPECT_EQ(fe_PROTMODE_GetRotationOn(rot), 2u) << "exit switches rotation on";
  EXPECT_DOUBLE_EQ(fe_PROTMODE_GetMaxRange(rot), 64.0);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_DISPLAY_PAGE);
  EXPECT_EQ(Backups(), 0);
  // Switched off again so that the 2 read at the end comes from ENTER and not from the exit
  // before. The queue is already empty from the last count, so exactly one request may arrive.
  fe_PROTMODE_SetRotationOFF(rot);
  ASSERT_EQ(QMX_SUCCESS, mm_RotationModeSet(&ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_MenuProcessSelectEvent(&ctx));
  EXPECT_EQ(fe_PROTMODE_GetRotationOn(rot), 2u);
  EXPECT_EQ(Backups(), 1) << "ENTER asks for a backup";
}

TEST_F(DisplaySetup, ShipIconsWrap)
{
  START();
  ConstDB *db = ctx.constDB;
  fe_PCONST_SetShipIcon(db, 3);
  IntoRow(10);
  EXPECT_EQ(ctx.dialog.id, 112);
  Save("ship-icon-3.png");
  // The window is placed from the bottom edge: 234 - 4 - 98 gives row 132 as its top, and the area
  // ends at row 229. 0xF800 is pure red in 5-6-5 colour.
  EXPECT_GT(Count(352, H - 4 - 98, 26, 98, 0xF800), 40) << "the red frame around the icon";
  const struct {
    // Up adds one and down takes one away among the four icons, 0 to 3, so 3 goes to 0 and 0 to 3.
    // Right leaves the icon alone.
    int32_t move, from, to;
  } cases[] = {{1, 3, 0}, {2, 0, 3}, {1, 1, 2}, {2, 2, 1}, {4, 1, 1}};
  for (const auto &c : cases) {
    fe_PCONST_SetShipIcon(db, static_cast<uint8_t>(c.from));
    Move(c.move);
    EXPECT_EQ(fe_PCONST_GetShipIcon(db), c.to) << c.move << " from " << c.from;
  }
  Move(3);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_DISPLAY_PAGE);
}

// The user page: 13 rows mapped onto their categories, the light sectors
// cycling in both directions, ENTER storing only with "User...".
TEST_F(DisplaySetup, ChartDetailUserPage)
{
  START();
  ConstDB *db = ctx.constDB;
  mm_InitUserDetails(db);
  mm_InitStdDetails(db);
  mm_InitAllDetails(db);
  EXPECT_EQ(fe_PCONST_GetCDUserTick(db, 8), 2);
  EXPECT_EQ(fe_PCONST_GetCDStdTick(db, 23), 1);
  EXPECT_EQ(fe_PCONST_GetCDAllTick(db, 24), 1);
  // The tick tables are indexed by category, not by row. Row 5 is category 8, the light sectors,
  // which has three modes instead of a tick and is therefore left out of the loops below.
  const int32_t categories[13] = {13, 23, 12, 18, 20, 8, 19, 24, 6, 10, 22, 21, 0};
  for (int32_t r = 0; r < 13; ++r) EXPECT_EQ(mm_UserRowCategory(r), categories[r]);

  fe_PCONST_SetUserLightSecOption(db, 2);
  fe_PCONST_LightSectorsON(db);
  // Element 2 is "User...", and ENTER on the page stores the ticks only while this is the choice.
  ASSERT_EQ(QMX_SUCCESS, mm_SetListElem(&SetupDisplaychartdetailWD, 2));
  ASSERT_EQ(QMX_SUCCESS, mm_ShowChartDetails(&ctx));
  EXPECT_EQ(ctx.dialog.id, MM_DLG_CHART_DETAILS);
  Save("chart-detail-user.png");
  Move(1);
  EXPECT_EQ(mm_UserPageRow(), 0) << "up on the first row";
  // Every row but the light sectors toggled.
  std::vector<int32_t> before(13);
  for (int32_t r = 0; r < 13; ++r) {
    // Read before the toggle, for the comparison after ENTER. The last row gets no down in the
    // loop; the extra one after it tests the lower end.
    before[r] = mm_UserPageTick(r);
    if (r != 5) Move(4);
    if (r < 12) Move(2);
  }
  Move(2);
  EXPECT_EQ(mm_UserPageRow(), 12) << "down on the last row";
  // Seven ups lead from row 12 to row 5.
  for (int32_t i = 0; i < 7; ++i) Move(1);
  ASSERT_EQ(mm_UserPageRow(), 5);
  // right: on -> off -> auto -> on; left the other way.
  const struct {
    int32_t move;
    uint32_t mode;
  } cycle[] = {{4, 1}, {4, 3}, {4, 2}, {3, 3}, {3, 1}, {3, 2}, {4, 1}, {4, 3}};
  for (const auto &c : cycle) {
    Move(c.move);
    EXPECT_EQ(fe_PCONST_GetLightSectors(db), c.mode);
    EXPECT_EQ(fe_PCONST_GetUserLightSecOption(db), c.mode);
  }
  Save("light-sectors-auto.png");
  ASSERT_EQ(QMX_SUCCESS, fe_MenuProcessSelectEvent(&ctx));
  EXPECT_EQ(ctx.dialog.id, 108);
  EXPECT_EQ(fe_PCONST_GetChartDetail(db), 3u);
  EXPECT_EQ(ctx.chartDetail, 3);
  for (int32_t r = 0; r < 13; ++r) {
    if (r == 5) continue;
    // Ticks are 0 or 1, so a toggled one reads as 1 minus its old value.
    EXPECT_EQ(fe_PCONST_GetCDUserTick(db, categories[r]), 1 - before[r]) << r;
  }
  EXPECT_EQ(fe_PCONST_GetCDUserTick(db, 8), 2) << "the light-sector category is written back unchanged";
  EXPECT_EQ(fe_PCONST_GetLightSectors(db), 3u);
  EXPECT_EQ(ctx.chartBoundary, 1) << "chart boundaries were switched off";

  // "Std": the user table stays.
  const int32_t kept = fe_PCONST_GetCDUserTick(db, 13);
  ASSERT_EQ(QMX_SUCCESS, mm_SetListElem(&SetupDisplaychartdetailWD, 2));
  ASSERT_EQ(QMX_SUCCESS, mm_ShowChartDetails(&ctx));
  // Toggles a tick on the page only. With the choice moved to element 0 before ENTER, category 13
  // must keep its value while detail and light sectors both become 1.
  Move(4);
  ASSERT_EQ(QMX_SUCCESS, mm_SetListElem(&SetupDisplaychartdetailWD, 0));
  ASSERT_EQ(QMX_SUCCESS, fe_MenuProcessSelectEvent(&ctx));
  EXPECT_EQ(fe_PCONST_GetCDUserTick(db, 13), kept);
  EXPECT_EQ(fe_PCONST_GetLightSectors(db), 1u);
  EXPECT_EQ(ctx.chartDetail, 1);
}

// The answers to the warnings that aerial photos raise against chart
// rotation and the safety contour.
TEST_F(DisplaySetup, AnswersToTheAerialPhotoWarnings)
{
  START();
  ConstDB *db = ctx.constDB;
  CDBRotMode *rot = fe_PCONST_GetRotModePtr(db);
  // The second field is the key state, 1 for pressed and 2 for released. The handlers must react
  // to the press alone, or one keystroke would be answered twice.
  const FeKeyEvent yes = {KI_ENTER, 1, 0, 0}, yesRelease = {KI_ENTER, 2, 0, 0}, no = {KI_CLR, 1, 0, 0};

  fe_PCONST_AerialPhotosFULL(db);
  fe_PROTMODE_SetRotationOFF(rot);
  ASSERT_EQ(QMX_SUCCESS, mm_HandleChartRotOn(&yes, &ctx));
  EXPECT_EQ(fe_PCONST_GetAerialPhotos(db), 2u) << "photos off";
  EXPECT_EQ(fe_PCONST_GetSelectedSatelliteOverlayTag(db), 2);
  EXPECT_EQ(ctx.dialog.id, 20) << "the rotation range window opens";
  // Set to "On..." so that both outcomes can be told apart: the release must leave element 0, and
  // the CLR press must move it to 1.
  ASSERT_EQ(QMX_SUCCESS, mm_SetListElem(&SetupDisplaychartrotWD, 0));
  ASSERT_EQ(QMX_SUCCESS, mm_HandleChartRotOn(&yesRelease, &ctx));
  EXPECT_EQ(Element(&SetupDisplaychartrotWD), 0) << "a yes key's release does nothing";
  ASSERT_EQ(QMX_SUCCESS, mm_HandleChartRotOn(&no, &ctx));
  EXPECT_EQ(Element(&SetupDisplaychartrotWD), 1);

  // The opposite answer: here yes keeps the photos and gives up the contour. In the photo setting
  // 1 is full and 2 is off.
  fe_PCONST_SetSafetyContour(db, 10);
  fe_PCONST_AerialPhotosOFF(db);
  ASSERT_EQ(QMX_SUCCESS, mm_HandleAPOnSafetyContOn(&yes, &ctx));
  EXPECT_EQ(fe_PCONST_GetSafetyContour(db), 0) << "contour off";
  EXPECT_EQ(fe_PCONST_GetAerialPhotos(db), 1u) << "photos full";

  // Every answer but yes puts the photo tags back as the setting has them.
  for (const FeKeyEvent &k : {no, yesRelease}) {
    fe_PCONST_AerialPhotosOFF(db);
    // Zeroed on each pass so that a write shows. The CLR press brings the tag to 2, as the photos
    // are off, while the release of ENTER leaves the 0.
    fe_PCONST_SetSelectedSatelliteOverlayTag(db, 0);
    fe_PCONST_SetFstSatelliteOverlayTag(db, 0);
    ASSERT_EQ(QMX_SUCCESS, mm_HandleAPOnBothOn(&k, &ctx));
    EXPECT_EQ(fe_PCONST_GetSelectedSatelliteOverlayTag(db), k.state == 1 ? 2 : 0);
  }
}

// The XTD limit: in plan status only switched off; in the metric unit the
// field's limits are 0.1 and 0.9 NM in kilometres and the value is stored
// back in NM with the alarm sent to the back end; from the runway page it
// returns to the page's dialog in navigation status.
TEST_F(DisplaySetup, XtdLimitInTheDistanceUnit)
{
  START();
  ConstDB *db = ctx.constDB;
  CDBXTDLimit *xtd = fe_PCONST_GetXTDLimPtr(db);
  fe_PXTDLIM_SetXTDLimON(xtd);
  ctx.status = FE_ST_PLAN;
  ASSERT_EQ(QMX_SUCCESS, mm_XTDLimitSet(nullptr, &ctx, nullptr));
  EXPECT_EQ(fe_PXTDLMT_GetXTDLimOnOff(xtd), 1u);
  EXPECT_NE(ctx.dialog.id, 78);

  // Unit 4 is kilometres, while the limit stays stored in nautical miles: 0.5 NM is 0.926 km and
  // shows as "0.93".
  fe_PCONST_SetMDistUnit(db, 4);
  fe_PXTDLIM_SetXTDLimValue(xtd, 0.5);
  ctx.status = FE_ST_NAVIGATION;
  // Three values unlike each other, to be found again after ENTER; they show that the dialog saves
  // and restores its caller's state.
  ctx.dialog.id = 26;
  ctx.dialog.mode = 5;
  ctx.dialog.word4 = 3;
  Commands();
  ASSERT_EQ(QMX_SUCCESS, mm_XTDLimitSet(nullptr, &ctx, nullptr));
  EXPECT_EQ(ctx.dialog.id, 78);
  EXPECT_EQ(ctx.status, FE_ST_DIALOG);
  double low = 0, high = 0;
  mm_XTDFieldLimits(&low, &high);
  EXPECT_NEAR(low, 0.1852, 1e-3);
  EXPECT_NEAR(high, 1.667, 1e-3);
  EXPECT_STREQ(mm_XTDFieldText(), "0.93");
  Save("xtd-limit.png");
  // Readable: black digits on white beside the inverted one under the
  // cursor, the title white on its bar (no black glyph cells).
  EXPECT_LT(Count(231, 120, 10, 18, 0x0000), 60) << "the digit 9";
  EXPECT_EQ(0, Count(170, 89, 139, 16, 0x0000)) << "the title bar";
  // The first up would make 1.93, above the limit of 1.667, so the field stops at 1.67 and the
  // further ups change nothing. The move to the right then takes the cursor to the first decimal,
  // where one down gives 1.57.
  for (int i = 0; i < 3; ++i) Move(1);  // the whole digit: stops at the limit
  EXPECT_STREQ(mm_XTDFieldText(), "1.67");
  Move(4);
  Move(2);  // first decimal down
  EXPECT_STREQ(mm_XTDFieldText(), "1.57");
  ASSERT_EQ(QMX_SUCCESS, fe_MenuProcessSelectEvent(&ctx));
  // Taken from the digits shown: 1.57 km divided by the kilometres in a nautical mile is about
  // 0.848 NM.
  EXPECT_NEAR(fe_PXTDLMT_GetXTDLimValue(xtd), 1.57 / 1.8522700032, 1e-6);
  EXPECT_EQ(fe_PXTDLMT_GetXTDLimOnOff(xtd), 2u);
  EXPECT_FALSE(Commands().empty()) << "the alarm limits went to the back end";
  EXPECT_EQ(ctx.status, FE_ST_NAVIGATION);
  EXPECT_EQ(ctx.dialog.id, 26);
  EXPECT_EQ(ctx.dialog.mode, 5);
  EXPECT_EQ(ctx.dialog.word4, 3);
}

TEST(Filters, HeadingAndSpeedSmoothing)
{
  // Type 2 is a heading and type 3 a speed; type 1 passes unchanged. Factor 0 takes the new value,
  // 1 adds the difference divided by 1.5 and 2 adds a third of it. Headings go the short way
  // round: from 350 to 10 is +20, so 350 + 13.3 - 360 gives 3.3. The 370 case shows the result
  // brought below 360.
  const struct {
    double newValue, oldValue;
    int32_t factor, type;
    double result;
  } cases[] = {
      {10, 350, 1, 2, 350 + 20 / 1.5 - 360},
      {10, 350, 0, 2, 10},
      {370, 0, 0, 2, 10},
      {350, 20, 2, 2, 20 - 30 / 3.0},
      {12, 6, 2, 3, 8},
      {12, 6, 0, 3, 12},
      {12, 6, 2, 1, 12},
  };
  for (const auto &c : cases)
    EXPECT_NEAR(fe_FilterValue(c.newValue, c.oldValue, c.factor, c.type), c.result, 1e-9)
        << c.newValue << " " << c.oldValue << " f " << c.factor << " type " << c.type;
}

// The label: "OVZ" on the first pass after the chart became overzoomed,
// " Z+" while a closer range is available, blank otherwise; shown beside
// the range window only while that is open.
TEST_F(DisplaySetup, OverZoomLabel)
{
  START();
  // Opened first, because the label has no place of its own and appears only beside the open range
  // window.
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRangeOVZ(nullptr, 1));
  // Label 28 is " Z+", 172 is "OVZ" and 83 is blank. With both flags set, over-zoom wins. The
  // blank pass must also close the label window, and the last pass opens it again for the picture.
  const struct {
    int32_t on, next, label;
  } passes[] = {{0, 1, 28}, {1, 0, 172}, {1, 1, 172}, {0, 0, 83}, {1, 0, 172}};
  for (const auto &p : passes) {
    mm_SetOverZoomFlags(p.on, p.next);
    ASSERT_EQ(QMX_SUCCESS, mm_OverZoomBlinking(&ctx));
    EXPECT_EQ(mm_OverZoomLabel(), p.label) << p.on << p.next;
    EXPECT_EQ(OvzmDataWD.open, p.label != 83 ? 1 : 0);
  }
  Save("overzoom-ovz.png");
  // " Z+" left from the last pass: the route-planning window opened takes
  // the label of the chart shown now.
  mm_SetOverZoomFlags(0, 1);
  ASSERT_EQ(QMX_SUCCESS, mm_OverZoomBlinking(&ctx));
  ASSERT_EQ(28, mm_OverZoomLabel());
  // The right label depends on the chart being shown, so it is asked for here. It is 172 or 83,
  // never the 28 left from before, so either answer shows that opening the plan window refreshed
  // the label.
  int32_t overzoomed = 0;
  ASSERT_EQ(QMX_SUCCESS, IsNextOvzAvailable(&overzoomed));
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCurrentPlanWindow(&ctx, FE_PAGE_PLANNING));
  EXPECT_EQ(overzoomed == 1 ? 172 : 83, mm_OverZoomLabel());
  ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentPlanWindow(&ctx, 1));
  // The cursor under the range window, in screen coordinates.
  const int32_t edge = RangeDataWD.w + 15;
  EXPECT_EQ(Is_CurosrUnderRangeZWin(&ctx, edge, 234, 0), 1);
  EXPECT_EQ(Is_CurosrUnderRangeZWin(&ctx, edge + 1, 234, 0), 0);
  EXPECT_EQ(Is_CurosrUnderRangeZWin(&ctx, 2, 0, 0), 0) << "far below the window";
  ASSERT_EQ(QMX_SUCCESS, fe_DisplayRangeOVZ(nullptr, 0));
  EXPECT_EQ(OvzmDataWD.open, 0);
}

// ---- Load chart -------------------------------------------------------------------------------

class LoadChart : public DisplaySetup {
 protected:
  // The path as the program sees it; `tree_.path` turns it into the place inside the test's own
  // directory tree.
  static constexpr const char *kChartDir = "/mnt/CF/OSTRANDI/CHARTS";

  // Builds a card with `charts` files and loads them. `sources[i]` is the number of source records
  // in chart i; charts beyond the end of the list get none.
  void Card(int32_t charts, const std::vector<int32_t> &sources)
  {
    tree_.write("/dev/hda", "");
    std::filesystem::create_directories(tree_.path(kChartDir));
    Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0);
    SetFEthreadID(pthread_self());
    cfa_Init();
    // Set by hand after `cfa_Init`, which lets the tests play a mounted card or, with another
    // value, a removed one.
    CF_Status = CFA_MOUNTED;
    cha_CloseChartFile();
    cha_InitChartFile();
    // The background chart covers the whole area and must be on disk before the view is
    // initialised.
    chartwriter::ChartSpec base;
    base.maps.push_back({-20000000, -15000000, 20000000, 15000000, 100, 100});
    chartwriter::WriteFile(tree_.path("/mnt/NAND/plani.kt2"), chartwriter::BuildChart(base));
    double range = 0;
    ASSERT_EQ(cha_InitView(480, 234, &range), QMX_SUCCESS);
    for (int32_t i = 0; i < charts; ++i) {
      chartwriter::ContentChart c;
      // Only chart 10 gets datum 7, which the list shows as dashes; the others have 2, shown as
      // WGS84.
      c.info.horizontalDatum = static_cast<uint8_t>(i == 10 ? 7 : 2);
      c.maps.push_back({{100000 + i, 100000, 200000, 200000, 4, 4}, {}});
      std::vector<chartwriter::TextEntry> texts = {{10, i == 0 ? "ADRIATIC SEA NORTH" : "CHART " + std::to_string(i)},
                                                   {11, "Second text"}};
      const int32_t n = i < static_cast<int32_t>(sources.size()) ? sources[i] : 0;
      c.withSources = n > 0;
      for (int32_t s = 0; s < n; ++s) {
        chartwriter::SourceSpec src;
        src.id = static_cast<uint16_t>(s + 1);
        // Each source takes three text numbers in a row: source 0 has 100 to 102, source 7 has 121
        // to 123. They stay clear of the chart's own texts 10 and 11.
        src.identText = static_cast<uint16_t>(100 + 3 * s);
        src.authorityText = static_cast<uint16_t>(101 + 3 * s);
        src.editionText = static_cast<uint16_t>(102 + 3 * s);
        texts.push_back({src.identText, "PAPER CHART " + std::to_string(s + 1)});
        texts.push_back({src.authorityText, "HYDROGRAPHIC-OFFICE OF TESTING"});
        texts.push_back({src.editionText, "2011 ED. " + std::to_string(s + 1)});
        c.sources.push_back(src);
      }
      chartwriter::LanguageBlocks l;
      l.code = "EN";
      l.blocks.push_back(texts);
      c.languages.push_back(l);
      char name[32];
      std::snprintf(name, sizeof name, "CH%02d.kt2", i);
      chartwriter::WriteFile(tree_.path(std::string(kChartDir) + "/" + name), chartwriter::BuildContentChart(c));
    }
    // Only after all files are written, since this reads the card into `CartInfoArray`. The alarm
    // table is then reset so that the test starts without alarms from loading.
    fe_LoadAllCharts(&ctx);
    fe_ResetAlarmTable();
  }
  void TearDown() override
  {
    cha_CloseChartFile();
    // The chart list is global and outlives the test, so it is emptied for the next one.
    CartInfoArray.count = 0;
  }
  void Position(int32_t *page, int32_t *row)
  {
    int32_t pages = 0;
    wm_LDCHA_Position(page, &pages, row);
  }
  std::vector<int32_t> At()
  {
    int32_t page = 0, row = 0;
    Position(&page, &row);
    return {page, row};
  }

  TestTree tree_;
};

// Eleven charts: pages of 5, 5 and 1 rows, wrapping both ways, opened on
// the page and row of the chart in use.
TEST_F(LoadChart, PagesOfFiveWrapBothWays)
{
  START();
  Card(11, {});
  ASSERT_EQ(CartInfoArray.count, 11);
  // Has to be set before the list opens. Chart 8 is on page 8 / 5 = 1, row 8 % 5 = 3.
  fe_PCONST_SetChartName(ctx.constDB, "CH08");
  ctx.status = FE_ST_DIALOG;
  ctx.prevStatus = FE_ST_PLAN;
  ASSERT_EQ(QMX_SUCCESS, mm_LodiChartSet(&ctx));
  EXPECT_EQ(ctx.dialog.id, 48);
  EXPECT_EQ(At(), (std::vector<int32_t>{1, 3})) << "the chart in use";
  char text[96];
  // The index counts through all charts, not within a page. Column 0 holds the mark of the chart
  // in use, the title follows, the file name starts at column 24 and the datum at 56.
  wm_LDCHA_RowText(8, text);
  EXPECT_EQ(text[0], '*');
  EXPECT_EQ(std::string(text).substr(24, 4), "CH08");
  wm_LDCHA_RowText(0, text);
  EXPECT_EQ(std::string(text).substr(0, 24), " Adriatic Sea North     ");
  EXPECT_EQ(std::string(text).substr(56), "WGS84");
  wm_LDCHA_RowText(10, text);
  EXPECT_EQ(std::string(text).substr(56), "-----") << "unknown datum";
  Save("load-chart-page2.png");

  // Move 5 goes to the first row of the next page and 6 to the last row of the previous one: from
  // {2, 0} it gives {1, 4}, and from {0, 0} it wraps to {2, 0}, the single row there. Left changes
  // nothing. Each step starts where the one before ended, so the order matters.
  const struct {
    int32_t move;
    std::vector<int32_t> at;
  } steps[] = {
      {2, {1, 4}}, {2, {2, 0}}, {2, {0, 0}}, {1, {2, 0}}, {1, {1, 4}}, {5, {2, 0}},
      {5, {0, 0}}, {6, {2, 0}}, {6, {1, 4}}, {3, {1, 4}}, {1, {1, 3}},
  };
  for (const auto &s : steps) {
    ctx.dialog.moveDir = s.move;
    ASSERT_EQ(QMX_SUCCESS, wm_LDCHA_MoveOptEvent(&ctx, ME_OPTION_DOWN)) << s.move;
    EXPECT_EQ(At(), s.at) << "move " << s.move;
  }
  ctx.dialog.moveDir = 9;
  const QMX_Status unknown = wm_LDCHA_MoveOptEvent(&ctx, ME_OPTION_DOWN);
  EXPECT_FALSE(qmx_IsFatal(unknown)) << "an unknown move is a warning";
  EXPECT_NE(unknown, QMX_SUCCESS);

  EXPECT_EQ(mm_LodiChartSet(&ctx), QMX_SUCCESS) << "a second ENTER only clears the status";
  EXPECT_EQ(wm_LDCHA_GetStatus(), 0);
  EXPECT_TRUE(wm_LDCHA_IsOpen());
  ASSERT_EQ(QMX_SUCCESS, fe_MenuProcessLeaveEvent(&ctx));
  EXPECT_FALSE(wm_LDCHA_IsOpen());
  EXPECT_EQ(ctx.dialog.id, FE_DLG_OTHER_PAGE);
}

TEST_F(LoadChart, RefusalsWithoutCardOrCharts)
{
  START();
  Card(0, {});
  ctx.status = FE_ST_DIALOG;
  EXPECT_EQ(wm_LDCHA_Open(&ctx), LDCHA_NO_CHARTS);
  // The list still has no charts, so this answer shows that the card is tested before the number
  // of charts.
  CF_Status = CFA_REMOVED;
  EXPECT_EQ(wm_LDCHA_Open(&ctx), LDCHA_NO_CARD);
  EXPECT_FALSE(wm_LDCHA_IsOpen());
  ASSERT_FALSE(qmx_IsFatal(mm_LodiChartSet(&ctx)));
  EXPECT_EQ(ctx.dialog.id, FE_DLG_OTHER_PAGE) << "the item's abort";
  EXPECT_EQ(wm_LDCHA_GetStatus(), 0);
}

// The source charts of a chart: three lines a record, as many records a
// page as the window shows (three); eight records give pages of 3, 3 and 2,
// and down past the last shows the first again.
TEST_F(LoadChart, SourceChartsPageAndWrap)
{
  START();
  // Eight source records in the first chart and none in the second, for the full and the empty
  // page.
  Card(2, {8, 0});
  ASSERT_EQ(CartInfoArray.count, 2);
  ctx.status = FE_ST_DIALOG;
  ASSERT_EQ(QMX_SUCCESS, mm_LodiChartSet(&ctx));
  ASSERT_EQ(QMX_SUCCESS, wm_LDCHA_GotoOptEvent(&ctx));
  EXPECT_EQ(fe_GetLoadChartInfoStatus(), 1);
  char lines[16][201];
  int32_t n = fe_LoadChartInfoLines(lines, 16);
  ASSERT_EQ(n, 9);
  EXPECT_STREQ(lines[0], "IDENTIFICATION : Paper Chart 1");
  EXPECT_STREQ(lines[1], "ISSUING AUTHORITY: Hydrographic-Office Of Testing");
  EXPECT_STREQ(lines[2], "EDITION DATE NUMBER : 2011 Ed. 1");
  Save("chart-source.png");
  // The first record of a page is 3 * page + 1, so page 2 starts with 7 and has two records, six
  // lines. Down wraps to page 0, but up on page 0 stays there, unlike in the chart list.
  const struct {
    int32_t move, page, lines;
    const char *first;
  } steps[] = {{2, 1, 9, "IDENTIFICATION : Paper Chart 4"}, {2, 2, 6, "IDENTIFICATION : Paper Chart 7"},
               {2, 0, 9, "IDENTIFICATION : Paper Chart 1"}, {1, 0, 9, "IDENTIFICATION : Paper Chart 1"},
               {2, 1, 9, "IDENTIFICATION : Paper Chart 4"}, {1, 0, 9, "IDENTIFICATION : Paper Chart 1"}};
  for (const auto &s : steps) {
    ctx.dialog.moveDir = s.move;
    // The same handler as for the list; while the source window is open the moves turn its pages
    // instead of moving the row.
    ASSERT_EQ(QMX_SUCCESS, wm_LDCHA_MoveOptEvent(&ctx, ME_OPTION_DOWN));
    EXPECT_EQ(fe_LoadChartInfoPage(), s.page);
    n = fe_LoadChartInfoLines(lines, 16);
    EXPECT_EQ(n, s.lines) << "page " << s.page;
    if (n > 0) {
      EXPECT_STREQ(lines[0], s.first);
    }
  }
  ASSERT_EQ(QMX_SUCCESS, wm_LDCHA_ProcessLeaveEvent(&ctx));
  EXPECT_EQ(fe_GetLoadChartInfoStatus(), 0);
  EXPECT_TRUE(wm_LDCHA_IsOpen()) << "back to the list";

  // A chart without source records shows an empty page.
  ctx.dialog.moveDir = 2;
  ASSERT_EQ(QMX_SUCCESS, wm_LDCHA_MoveOptEvent(&ctx, ME_OPTION_DOWN));
  ASSERT_EQ(QMX_SUCCESS, wm_LDCHA_GotoOptEvent(&ctx));
  EXPECT_EQ(fe_LoadChartInfoLines(lines, 16), 0);
}

TEST(SourceText, SplitAndRecase)
{
  char lines[2][201];
  std::string longText;
  // 225 characters with a blank after every fourth, the last one within the line at index 199. The
  // cut falls there and the blank is dropped, so the second line starts with a whole word.
  for (int i = 0; i < 45; ++i) longText += "word ";
  EXPECT_EQ(fe_SplitInWord(longText.c_str(), lines), 2);
  EXPECT_EQ(std::strlen(lines[0]), 199u) << "cut at the last blank before 200";
  EXPECT_EQ(std::string(lines[1]).substr(0, 4), "word");
  const std::string word(250, 'x');
  EXPECT_EQ(fe_SplitInWord(word.c_str(), lines), 2);
  EXPECT_EQ(std::strlen(lines[0]), 200u) << "a word longer than a line is cut hard";
  EXPECT_EQ(std::strlen(lines[1]), 50u);
  char out[64];
  // Capitals start after a hyphen as well as after a blank, and a small first letter is raised.
  fe_ConverttoLowerString("NORTH-EAST PASSAGE", out, sizeof out);
  EXPECT_STREQ(out, "North-East Passage");
  fe_ConverttoLowerString("uK HO", out, sizeof out);
  EXPECT_STREQ(out, "Uk Ho");
}

}  // namespace
