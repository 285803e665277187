// The items of the Navigation, Units&Lang., 3D Display, Other and AIS setup
// pages driven through the dialog-status machine on the front end's context
// and a display in memory: what each step, ENTER and CLEAR store, the depth
// unit's conversions, the time reference, the GPS trim, calibration, the
// depth source, AIS, the language and the welcome text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/task/tests/fe_png.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "gui/graphics/gr_context.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/utilities/ut_double.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_display_setup.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/menubar/mm_setup_items.h"
#include "menus/mm_status_services.h"
#include "shell/controller/fe_status_machines.h"
#include "tides/windows/tca_windows.h"
#include "tides/windows/wm_general_info.h"

namespace {

constexpr int32_t W = 480, H = 234;
constexpr int32_t kNavigation = 2, kUnits = 3, kThreeD = 1, kOther = 4, kAis = 5;

class SetupItems : public StatusFixture {
 protected:
  static inline std::vector<uint16_t> fb;

  void Start()
  {
    Begin();
    fb.assign(W * H, 0x0000);
    Smartcpy_SetFrameBuffer(fb.data(), W, H, 16);
    for (int g : {GPS_SRC, DEPTHSOURCE_EVT, TEMPSOURCE_EVT}) ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(g, "G"));
    ASSERT_EQ(QMX_SUCCESS, mm_CreateSetupWindows(&ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_OpenBackgroundWindow(&ctx));
    ctx.status = FE_ST_PLAN;
    ctx.prevStatus = FE_ST_STARTUP;
    ctx.fixState = 4;
    Commands();
  }
  QMX_Status Event(int32_t event, int32_t move = 0)
  {
    if (move) ctx.dialog.moveDir = move;
    return MOTOR_ProcessOnDialogStatus(event, &ctx);
  }
  QMX_Status Move(int32_t move) { return Event(move == 1 || move == 3 ? ME_OPTION_UP : ME_OPTION_DOWN, move); }
  // The focus in the value window of row `row` of page `page`, reached with
  // the keys from the menu bar.
  void Item(int32_t page, int32_t row, bool focus = true)
  {
    fe_SelectMenuItem(&ctx, MM_ITEM_SETUP);
    ctx.dialog.id = FE_DLG_MENU_BAR;
    ASSERT_EQ(QMX_SUCCESS, fe_OpenDialogMenu(&ctx, 1));
    ctx.prevStatus = ctx.status;
    ctx.status = FE_ST_DIALOG;
    Move(2);
    for (int32_t p = 0; p < page; ++p) Move(2);
    Event(ME_SELECT);
    for (int32_t r = 0; r < row; ++r) Move(2);
    if (focus) Move(4);
  }
  // The screen rows holding the box of a value window's current value.
  static std::pair<int32_t, int32_t> CurrentValueRows()
  {
    int32_t top = -1, bottom = -1;
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x)
        if (fb[static_cast<size_t>(y * W + x)] == MM_CURRENT_VALUE_COLOUR) {
          if (top < 0) top = y;
          bottom = y;
        }
    return {top, bottom};
  }
  int32_t Elem(MmSetupWin *w)
  {
    int32_t e = -1;
    EXPECT_EQ(QMX_SUCCESS, mm_GetListElem(w, &e));
    return e;
  }
  ConstDB *Db() { return ctx.constDB; }
  // The time in GMT, the ship at 10 E (the zone of +1 h) at 10:15 GMT,
  // the setup pages made.
  void GmtAtTenEast()
  {
    fe_PCONST_SetTimeMode(Db(), 1);
    cdb_SetDouble(Db(), CDB_LOCAL_TIME_OFFSET, 0.0);
    ctx.ship.longitude = 10.0;
    ctx.utcTime = 101500.0;
    ASSERT_EQ(QMX_SUCCESS, mm_InitSubWindows(&ctx));
  }
  double FfDouble(uint32_t field) { return cdb_GetDouble(Db(), CDB_FISHFINDER + field); }
  uint32_t FfU32(uint32_t field) { return cdb_GetU32(Db(), CDB_FISHFINDER + field); }
  static uint32_t Flags(int group) { return QMX_Event_Groups_Table[group].flags; }
  // The GPS-trim commands waiting on COMMAND.
  static std::vector<BackEndCommandMsg> Trims()
  {
    std::vector<BackEndCommandMsg> v;
    BackEndCommandMsg m;
    while (Receive_From_Queue(QMX_QUEUE_COMMAND, &m, 0) == QMX_SUCCESS)
      if (m.id == BE_CMD_GPS_TRIM) v.push_back(m);
    return v;
  }
  static double DoubleAt(const uint32_t *p) { return ut_DoubleFromWords(p[0], p[1]); }
  static void Save(const std::string &name)
  {
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    fe_test_SavePng(fb.data(), W, H, std::string(PLOTTER_TEST_PICTURES) + "/" + name);
  }
};

#define START()               \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  Start()

// ---- Units ----------------------------------------------------------------------------------

TEST(SetupDepthValues, ConversionsRoundLimitOrKeepTheFraction)
{
  // The rounded form of the alarm depths: to feet, to metres, fathoms.
  const struct {
    double value;
    int32_t from, to;
    double rounded, kept;
  } cases[] = {
      {20.0, MM_DEPTH_METRES, MM_DEPTH_FEET, 66.0, 65.6167979},
      {1.2, MM_DEPTH_METRES, MM_DEPTH_FEET, 4.0, 3.9370079},
      {500.0, MM_DEPTH_METRES, MM_DEPTH_FEET, 1000.0, 1000.0},  // limited
      {1000.0, MM_DEPTH_FEET, MM_DEPTH_METRES, 300.0, 300.0},   // 304.8 limited
      {3.9370079, MM_DEPTH_FEET, MM_DEPTH_METRES, 1.0, 1.2},    // the fraction comes back
      {100.0, MM_DEPTH_FATHOMS, MM_DEPTH_FEET, 600.0, 599.7659967},
      {400.0, MM_DEPTH_FEET, MM_DEPTH_FATHOMS, 67.0, 66.6926772},
      {500.0, MM_DEPTH_FATHOMS, MM_DEPTH_FATHOMS, 160.0, 160.0},  // same unit: limited
  };
  FrontEndDB ctx{};
  ConstDB db{};
  ctx.constDB = &db;
  for (const auto &c : cases) {
    fe_PCONST_SetDepthUnit(&db, static_cast<uint32_t>(c.to));
    EXPECT_NEAR(mm_UpdateDepthValues(&ctx, c.value, c.from), c.rounded, 1e-6) << c.value << " " << c.from;
    EXPECT_NEAR(mm_ConvertDepth(c.value, c.from, c.to), c.kept, 1e-6) << c.value << " " << c.from;
  }
  // Metres to fathoms is neither rounded nor limited.
  fe_PCONST_SetDepthUnit(&db, MM_DEPTH_FATHOMS);
  EXPECT_DOUBLE_EQ(mm_UpdateDepthValues(&ctx, 10.0, MM_DEPTH_METRES), nv_FathomsMeters(10.0, 0));
  EXPECT_NE(std::floor(mm_UpdateDepthValues(&ctx, 10.0, MM_DEPTH_METRES)),
            mm_UpdateDepthValues(&ctx, 10.0, MM_DEPTH_METRES));
  fe_PCONST_SetDepthUnit(&db, 7);
  EXPECT_EQ(mm_UpdateDepthValues(&ctx, 12.34, MM_DEPTH_METRES), 12.34) << "an unknown unit keeps the value";

  const struct {
    double offset;
    int32_t unit, mm;
  } keel[] = {{4.0, MM_DEPTH_FEET, 1219},
              {3.9370079, MM_DEPTH_FEET, 1200},
              {1.2, MM_DEPTH_METRES, 1200},
              {1.0, MM_DEPTH_FATHOMS, 1828}};
  for (const auto &k : keel) EXPECT_EQ(mm_KeelOffsetMillimetres(k.offset, k.unit), k.mm) << k.offset;
}

// The item map: the check list of a row is its value window's own where
// that window is a choice list; text lists, draw areas, rows out of range
// and other dialogs have none.
TEST(SetupItemMap, CheckListOfEachItem)
{
  const struct {
    int32_t item, dialog, checkList;
  } cases[] = {{0, 54, 0}, {10, 54, MM_NO_CHECK_LIST}, {11, 54, MM_NO_CHECK_LIST}, {0, 74, 0},
               {0, 76, 0}, {1, 76, MM_NO_CHECK_LIST},  {-1, 76, MM_NO_CHECK_LIST}, {0, 81, MM_NO_CHECK_LIST},
               {0, 170, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(mm_GetCLIndexFromSetupItem(c.item, c.dialog), c.checkList) << c.item << " of " << c.dialog;
}

TEST_F(SetupItems, TheDepthUnitConvertsEveryStoredDepthAndBack)
{
  START();
  ConstDB *db = Db();
  fe_PCONST_SetDepthUnit(db, MM_DEPTH_METRES);
  fe_PCONST_SetSafetyContour(db, 20);
  fe_PCONST_SetDepthContour(db, 5);
  cdb_SetDouble(db, CDB_FISHFINDER + FFDB_KEEL_OFFSET, 1.2);
  cdb_SetU32(db, CDB_FISHFINDER + FFDB_KEEL_MODE, 0);
  cdb_SetDouble(db, CDB_FISHFINDER + FFDB_RANGE_START, 500.0);
  cdb_SetDouble(db, CDB_FISHFINDER + FFDB_RANGE_END, 100.0);
  cdb_SetU32(db, CDB_FISHFINDER + FFDB_SHALLOW_LIMIT, 3);
  cdb_SetU32(db, CDB_FISHFINDER + FFDB_DEEP_LIMIT, 200);
  ASSERT_EQ(QMX_SUCCESS, mm_InitSubWindows(&ctx));

  Item(kUnits, 2);
  ASSERT_EQ(ctx.dialog.id, 122);
  ctx.redrawRequest = 0;
  Move(2);  // "ft"
  EXPECT_EQ(fe_PCONST_GetDepthUnit(db), 2u);
  EXPECT_EQ(PrevUnits, MM_DEPTH_METRES);
  EXPECT_EQ(fe_PCONST_GetSafetyContour(db), 60) << "20 m";
  EXPECT_EQ(fe_PCONST_GetDepthContour(db), 18) << "5 m";
  EXPECT_NEAR(FfDouble(FFDB_KEEL_OFFSET), 3.9370079, 1e-6);
  EXPECT_EQ(mm_ValueRounding(FfDouble(FFDB_KEEL_OFFSET)), 4.0) << "shown as 4 ft";
  EXPECT_EQ(FfDouble(FFDB_RANGE_START), 1000.0) << "500 m is past the feet limit";
  EXPECT_EQ(FfDouble(FFDB_RANGE_END), 400.0) << "328.08 ft taken up to the fishfinder's next depth";
  EXPECT_EQ(FfU32(FFDB_SHALLOW_LIMIT), 10u);
  EXPECT_EQ(FfU32(FFDB_DEEP_LIMIT), 656u);
  EXPECT_TRUE(ctx.redrawRequest & 0x08);
  EXPECT_EQ(redrawFlag, 1);

  Move(1);  // back to "m"
  EXPECT_EQ(fe_PCONST_GetDepthUnit(db), 1u);
  EXPECT_EQ(fe_PCONST_GetSafetyContour(db), 20);
  EXPECT_EQ(fe_PCONST_GetDepthContour(db), 5);
  EXPECT_NEAR(FfDouble(FFDB_KEEL_OFFSET), 1.2, 1e-9) << "the keel offset keeps its fraction";
  EXPECT_EQ(FfDouble(FFDB_RANGE_START), 300.0) << "1000 ft is past the metres limit";
  EXPECT_EQ(FfDouble(FFDB_RANGE_END), 150.0) << "121.92 m taken up to the fishfinder's next depth";
  EXPECT_EQ(FfU32(FFDB_SHALLOW_LIMIT), 3u);
  EXPECT_EQ(FfU32(FFDB_DEEP_LIMIT), 200u);

  Move(1);  // wraps to "fa"
  EXPECT_EQ(fe_PCONST_GetDepthUnit(db), 3u);
  EXPECT_EQ(FfDouble(FFDB_RANGE_END), 100.0) << "82.02 fa taken up to the fishfinder's next depth";
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_GENERAL_PAGE);
  EXPECT_EQ(fe_PCONST_GetDepthUnit(db), 3u) << "CLEAR keeps the stepped unit";
  EXPECT_EQ(Elem(&setupgenwindowDepthUnitWD), 2);
}

TEST_F(SetupItems, UnitsTemperatureBearingAndThe3DPage)
{
  START();
  ConstDB *db = Db();
  fe_PCONST_SetMDistUnit(db, 1);
  fe_PCONST_SetTempUnit(db, 2);
  fe_PCONST_SetAngleMode(db, 2);
  ASSERT_EQ(QMX_SUCCESS, mm_InitSubWindows(&ctx));
  Item(kUnits, 1);
  ASSERT_EQ(ctx.dialog.id, 80);
  const struct {
    int32_t move;
    uint32_t dist, speed;
  } units[] = {{1, 1, 1}, {2, 2, 1}, {2, 4, 3}, {2, 3, 2}, {2, 3, 2}, {1, 4, 3}};
  for (const auto &u : units) {
    Move(u.move);
    EXPECT_EQ(fe_PCONST_GetMDistUnit(db), u.dist) << u.move;
    EXPECT_EQ(fe_PCONST_GetSpeedUnit(db), u.speed) << u.move;
  }
  ctx.redrawRequest = 0;
  Event(ME_SELECT);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_GENERAL_PAGE);
  EXPECT_TRUE(ctx.redrawRequest & 0x10) << "the chart is drawn again in the new unit";
  Save("units-metric.png");

  Move(2);  // page row 2, then 3
  Move(2);
  Move(4);
  ASSERT_EQ(ctx.dialog.id, 123);
  Move(2);
  EXPECT_EQ(fe_PCONST_GetTempUnit(db), 1u) << "degrees F";
  Event(ME_LEAVE);
  Move(2);
  Move(4);
  ASSERT_EQ(ctx.dialog.id, 124);
  Move(2);
  EXPECT_EQ(fe_PCONST_GetAngleMode(db), 1u) << "magnetic";
  EXPECT_EQ(cdb_GetU32(db, CDB_ANGLE_SUBMODE), 1u);
  Event(ME_LEAVE);
  Move(3);
  Move(1);  // the setup menu, up to "3D Display"
  Move(1);
  Event(ME_SELECT);
  ASSERT_EQ(ctx.dialog.id, FE_DLG_3D_PAGE);
  const struct {
    int32_t row;
    uint32_t off, on;
  } rows[] = {{0, 1, 2}, {1, 1, 2}, {2, 1, 3}};
  for (const auto &r : rows) {
    Move(4);
    ASSERT_EQ(ctx.dialog.id, 126 + r.row);
    Move(2);
    const uint32_t v = r.row == 2 ? fe_PCONST_Get3DTextureMode(db) : fe_PCONST_Get3DDisplayStatus(db, r.row);
    EXPECT_EQ(v, r.off) << r.row;
    if (r.row == 2) Save("setup-3d-items.png");
    Move(2);
    const uint32_t back = r.row == 2 ? fe_PCONST_Get3DTextureMode(db) : fe_PCONST_Get3DDisplayStatus(db, r.row);
    EXPECT_EQ(back, r.on) << r.row;
    Event(ME_LEAVE);
    EXPECT_EQ(ctx.dialog.id, FE_DLG_3D_PAGE);
    Move(2);
  }
}

// ---- Time reference and GPS trim ---------------------------------------------------------------

TEST(SetupTimeReference, TheLocalOffsetStepsHalfHoursWithinTwelveHours)
{
  const struct {
    double from;
    int32_t move;
    double to;
  } cases[] = {{113000, 1, 120000}, {120000, 1, 120000}, {-113000, 2, -120000}, {-120000, 2, -120000}, {0, 2, -3000},
               {3000, 2, 0},        {-3000, 1, 0},       {53000, 1, 60000},     {10000, 3, 10000}};
  for (const auto &c : cases) EXPECT_EQ(mm_StepLocalOffset(c.from, c.move), c.to) << c.from << " " << c.move;
}

TEST_F(SetupItems, LocalTimeTakesTheZoneOfTheShipThenKeepsItsOffset)
{
  START();
  ConstDB *db = Db();
  ASSERT_NO_FATAL_FAILURE(GmtAtTenEast());
  Item(kUnits, 0);
  ASSERT_EQ(ctx.dialog.id, 120);
  Move(1);  // "Local..."
  Event(ME_SELECT);
  EXPECT_EQ(ctx.dialog.id, 25);
  EXPECT_EQ(fe_PCONST_GetTimeMode(db), 2u);
  EXPECT_EQ(cdb_GetDouble(db, CDB_LOCAL_TIME_OFFSET), 10000.0) << "10 E lies in the zone of +1 h";
  EXPECT_EQ(ctx.sxSearch.tide.localOffset, 3600) << "handed to the predictions";
  Save("local-time.png");
  for (int i = 0; i < 3; ++i) Move(1);
  EXPECT_EQ(cdb_GetDouble(db, CDB_LOCAL_TIME_OFFSET), 23000.0);
  EXPECT_EQ(ctx.sxSearch.tide.localOffset, 9000);
  Event(ME_LEAVE);  // exit confirms too
  EXPECT_EQ(ctx.dialog.id, MM_DLG_GENERAL_PAGE);
  Move(4);
  Event(ME_SELECT);
  EXPECT_EQ(cdb_GetDouble(db, CDB_LOCAL_TIME_OFFSET), 23000.0) << "a local offset already chosen stays";
  Event(ME_SELECT);
  Move(4);
  Move(2);  // "GMT"
  Event(ME_SELECT);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_GENERAL_PAGE);
  EXPECT_EQ(fe_PCONST_GetTimeMode(db), 1u);
  EXPECT_EQ(cdb_GetDouble(db, CDB_LOCAL_TIME_OFFSET), 0.0);
  EXPECT_EQ(ctx.sxSearch.tide.localOffset, 0);
}

// The tide information page shows sunrise and sunset in the time the
// user chose: its next update after the time reference changed computes
// them again, though neither the ship nor the date moved.
TEST_F(SetupItems, ChangingTheTimeReferenceShowsTheSunInTheNewTime)
{
  START();
  ConstDB *db = Db();
  ctx.ship.latitude = 44.0;
  ctx.utcDate = 150619;
  ctx.live.dateValid = ctx.live.timeValid = 1;
  ctx.inputStatus = 2;
  ctx.navWinId = 25;
  ASSERT_NO_FATAL_FAILURE(GmtAtTenEast());
  ASSERT_EQ(QMX_SUCCESS, wm_OpenGeneralInfo(&ctx));
  auto minutes = [](const char *t) { return ((t[0] - '0') * 10 + t[1] - '0') * 60 + (t[3] - '0') * 10 + t[4] - '0'; };
  const int32_t gmtRise = minutes(GInfoWD.fieldO[4].text), gmtSet = minutes(GInfoWD.fieldO[5].text);

  Item(kUnits, 0);
  Move(1);  // "Local...": 10 E lies in the zone of +1 h
  Event(ME_SELECT);
  Event(ME_SELECT);  // the local time confirmed
  ASSERT_EQ(cdb_GetDouble(db, CDB_LOCAL_TIME_OFFSET), 10000.0);
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateGeneralInfo(&ctx));
  EXPECT_EQ(minutes(GInfoWD.fieldO[4].text), gmtRise + 60) << GInfoWD.fieldO[4].text;
  EXPECT_EQ(minutes(GInfoWD.fieldO[5].text), gmtSet + 60) << GInfoWD.fieldO[5].text;

  Move(4);
  Move(2);  // "GMT"
  Event(ME_SELECT);
  ASSERT_EQ(fe_PCONST_GetTimeMode(db), 1u);
  ASSERT_EQ(QMX_SUCCESS, wm_UpdateGeneralInfo(&ctx));
  EXPECT_EQ(minutes(GInfoWD.fieldO[4].text), gmtRise) << GInfoWD.fieldO[4].text;
  EXPECT_EQ(minutes(GInfoWD.fieldO[5].text), gmtSet) << GInfoWD.fieldO[5].text;
  ASSERT_EQ(QMX_SUCCESS, wm_CloseGeneralInfo(&ctx));
}

TEST_F(SetupItems, TheGpsTrimSignsEveryPartOfTheTimeOffset)
{
  START();
  fe_PCONST_SetMagVar(Db(), -2.5);
  const struct {
    double offset;
    int32_t hours;
    int8_t minutes, seconds;
  } cases[] = {{53000, 5, 30, 0},    {-33000, -3, -30, 0}, {0, 0, 0, 0},
               {-13000, -1, -30, 0}, {-120000, -12, 0, 0}, {12345, 1, 23, 45}};
  for (const auto &c : cases) {
    cdb_SetDouble(Db(), CDB_LOCAL_TIME_OFFSET, c.offset);
    ASSERT_EQ(QMX_SUCCESS, mm_SetCalibrationOff(&ctx));
    const std::vector<BackEndCommandMsg> t = Trims();
    ASSERT_EQ(t.size(), 1u) << c.offset;
    EXPECT_EQ(static_cast<int32_t>(t[0].p[6]), c.hours) << c.offset;
    EXPECT_EQ(static_cast<int8_t>(t[0].p[7] & 0xFF), c.minutes) << c.offset;
    EXPECT_EQ(static_cast<int8_t>((t[0].p[7] >> 8) & 0xFF), c.seconds) << c.offset;
    // "Off" sends zero offsets with the variation.
    EXPECT_EQ(DoubleAt(&t[0].p[0]), 0.0);
    EXPECT_EQ(DoubleAt(&t[0].p[2]), 0.0);
    EXPECT_EQ(DoubleAt(&t[0].p[4]), -2.5);
  }
}

// ---- Calibration -----------------------------------------------------------------------------

TEST_F(SetupItems, CalibrationTakesTheOffsetsUpToTwoMiles)
{
  START();
  ConstDB *db = Db();
  CDBCalib *calib = fe_PCONST_GetCalibDataPtr(db);
  // Without a fix calibration does not start.
  ctx.fixState = 6;
  Item(kNavigation, 0);
  ASSERT_EQ(ctx.dialog.id, 129);
  Move(1);  // "On..."
  Event(ME_SELECT);
  EXPECT_EQ(ctx.status, FE_ST_PLAN);
  EXPECT_TRUE(fe_IsAlarmRaised(30));
  EXPECT_EQ(SetupCalibrationWD.choiceListObject.currentItem, 1) << "the item back on Off";
  fe_ResetAlarmTable();

  // With a fix: status 11, the window at the right edge, the cursor on the ship.
  ctx.fixState = 4;
  ctx.ship.latitude = 45.0;
  ctx.ship.longitude = 10.0;
  const DegrPos shipDeg{45.0, 10.0};
  MeterPos shipM{};
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&shipDeg, &shipM));
  ctx.ship.x = shipM.x;
  ctx.ship.y = shipM.y;
  Item(kNavigation, 0);
  Move(1);
  Event(ME_SELECT);
  ASSERT_EQ(ctx.status, FE_ST_CALIBRATION);
  EXPECT_TRUE(CalibWD.open);
  EXPECT_EQ(ctx.navWinId, 34);
  EXPECT_EQ(ctx.cursor.latitude, 45.0);
  Trims();

  // The cursor a mile north of the ship.
  const DegrPos cursorDeg{45.0 + 1.0 / 60.0, 10.0};
  MeterPos cursorM{};
  ASSERT_EQ(QMX_SUCCESS, nv_DegrToMeter(&cursorDeg, &cursorM));
  ctx.cursor.latitude = cursorDeg.latitude;
  ctx.cursor.longitude = cursorDeg.longitude;
  ctx.cursor.x = cursorM.x;
  ctx.cursor.y = cursorM.y;
  mm_UpdateCalibWindow(&ctx);
  EXPECT_NEAR(mmCalibDistance, 1.0, 0.02);
  Save("calibration.png");

  // Exactly 2.0 NM is taken, 2.0001 NM refused.
  mmCalibDistance = 2.0001;
  EXPECT_EQ(mm_SetCalibrationOn(&ctx), MM_CALIB_REFUSED);
  EXPECT_TRUE(fe_IsAlarmRaised(28));
  EXPECT_EQ(fe_PCALIB_GetCalibOnOff(calib), 1u);
  EXPECT_TRUE(Trims().empty());
  mmCalibDistance = 2.0;
  EXPECT_EQ(MOTOR_ProcessOnCalibStatus(ME_SELECT, &ctx), QMX_SUCCESS);
  EXPECT_EQ(fe_PCALIB_GetCalibOnOff(calib), 2u);
  EXPECT_NEAR(fe_PCALIB_GetCalibLatOfs(calib), 1.0 / 60.0, 1e-12);
  EXPECT_EQ(fe_PCALIB_GetCalibLonOfs(calib), 0.0);
  const std::vector<BackEndCommandMsg> t = Trims();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(DoubleAt(&t[0].p[0]), 1.0 / 60.0, 1e-12);
  EXPECT_FALSE(CalibWD.open);
  EXPECT_EQ(ctx.status, FE_ST_PLAN) << "entered from plan status";
}

TEST_F(SetupItems, CalibrationLeftFromNavigationWithoutAFixLandsInPlan)
{
  START();
  ctx.status = FE_ST_CALIBRATION;
  ctx.prevStatus = FE_ST_NAVIGATION;
  ctx.fixState = 6;
  ASSERT_EQ(QMX_SUCCESS, mm_ActivateCalibWindow(&ctx));
  EXPECT_EQ(MOTOR_ProcessOnCalibStatus(ME_LEAVE, &ctx), QMX_SUCCESS);
  EXPECT_EQ(ctx.status, FE_ST_PLAN);
  EXPECT_EQ(ctx.prevStatus, FE_ST_CALIBRATION);
  EXPECT_FALSE(CalibWD.open);
}

// ---- Navigation page ---------------------------------------------------------------------------

TEST_F(SetupItems, TheAnchorAlarmNeedsAThreeDimensionalFix)
{
  START();
  Item(kNavigation, 1);
  ASSERT_EQ(ctx.dialog.id, 130);
  Move(2);
  EXPECT_TRUE(fe_IsAlarmRaised(71));
  EXPECT_EQ(ctx.anchorRadius, 0);
  EXPECT_EQ(Elem(&SetupAnchorAlarmWD), 0);
  fe_ResetAlarmTable();
  ctx.nav.last[BE_KIND_SIGNAL_QUALITY].signalQuality.fixMode = '3';
  Move(2);
  EXPECT_EQ(ctx.anchorRadius, 15);
  EXPECT_EQ(Elem(&SetupAnchorAlarmWD), 1);
  // Feet units label the radii in feet and keep the radius.
  fe_PCONST_SetMDistUnit(Db(), 1);
  ASSERT_EQ(QMX_SUCCESS, mm_ChangeAnchorAlarmCL(&ctx));
  EXPECT_EQ(SetupAnchorAlarmWD.choiceListObject.itemIds[1], 691);
  EXPECT_EQ(ctx.anchorRadius, 15);
  Save("setup-navigation-items.png");
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_NAVIGATION_PAGE);
  EXPECT_EQ(Elem(&SetupAnchorAlarmWD), 1);
}

TEST_F(SetupItems, ValueWindowsMarkTheValueInEffect)
{
  START();
  // The page's anchor row highlighted, its value window beside it: "Off"
  // (the first row) marked before the list has the focus.
  Item(kNavigation, 1, false);
  const auto off = CurrentValueRows();
  ASSERT_GE(off.first, 0) << "no value is marked";
  EXPECT_LE(off.second - off.first, 18) << "one row is marked";
  // 15 m chosen and the list left: the mark stands on the second row.
  Move(4);
  ctx.nav.last[BE_KIND_SIGNAL_QUALITY].signalQuality.fixMode = '3';
  Move(2);
  Event(ME_LEAVE);
  ASSERT_EQ(ctx.dialog.id, FE_DLG_NAVIGATION_PAGE);
  const auto radius = CurrentValueRows();
  EXPECT_GE(radius.first, off.second) << "the mark stays on the first row";
  EXPECT_LE(radius.first, off.second + 3);
  Save("setup-value-marked.png");
}

// ---- Other and AIS pages -----------------------------------------------------------------------

TEST_F(SetupItems, TheDepthSourceEventFollowsTheChoice)
{
  START();
  Item(kOther, 1);
  ASSERT_EQ(ctx.dialog.id, 114);
  EXPECT_TRUE(OthersDepthsourcewindowWD.win.core.state >= WidgetState::DrawnOnScreen);
  // Up and down both alternate the rows, the source window follows.
  for (int32_t move : {1, 2}) {
    Move(move);
    EXPECT_EQ(Elem(&OthersInpWD), 1) << move;
    EXPECT_TRUE(OthersTempsourcewindowWD.win.core.state >= WidgetState::DrawnOnScreen);
    EXPECT_FALSE(OthersDepthsourcewindowWD.win.core.state >= WidgetState::DrawnOnScreen);
    Move(move);
    EXPECT_EQ(Elem(&OthersInpWD), 0) << move;
  }
  Move(4);
  ASSERT_EQ(ctx.dialog.id, 132);
  Move(2);  // "FF"
  EXPECT_EQ(Flags(DEPTHSOURCE_EVT), 2u);
  EXPECT_EQ(FfU32(FFDB_DEPTH_SOURCE), 1u);
  Save("setup-other-items.png");
  Move(2);  // back to "NMEA"
  EXPECT_EQ(Flags(DEPTHSOURCE_EVT), 1u) << "only the NMEA bit";
  EXPECT_EQ(FfU32(FFDB_DEPTH_SOURCE), 0u);
  EXPECT_EQ(Flags(TEMPSOURCE_EVT), 0u) << "the temperature source untouched";
  Move(3);
  EXPECT_EQ(ctx.dialog.id, 114);
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_OTHER_PAGE);
  EXPECT_FALSE(OthersDepthsourcewindowWD.win.core.state >= WidgetState::DrawnOnScreen);

  // The GPS receiver sets the GPS-source event.
  Move(1);
  Move(4);
  ASSERT_EQ(ctx.dialog.id, 113);
  Move(2);
  EXPECT_EQ(fe_PCONST_GetOtherGpsMode(Db()), 3u);
  EXPECT_EQ(Flags(GPS_SRC), 1u);
  Move(2);
  EXPECT_EQ(fe_PCONST_GetOtherGpsMode(Db()), 1u);
  EXPECT_EQ(Flags(GPS_SRC), 2u);
}

TEST_F(SetupItems, EnterOnChartInfoOpensTheLoadChartDialog)
{
  START();
  Item(kOther, 0);
  Event(ME_LEAVE);
  ASSERT_EQ(ctx.dialog.id, FE_DLG_OTHER_PAGE);
  Event(ME_SELECT);  // on "GPS": nothing
  EXPECT_EQ(ctx.dialog.id, FE_DLG_OTHER_PAGE);
  EXPECT_FALSE(fe_IsAlarmRaised(34));
  Move(2);
  Move(2);
  // On "Chart Info ...": the load-chart dialog is asked for; with no card
  // in the slot it says so and the page stays.
  Event(ME_SELECT);
  EXPECT_TRUE(fe_IsAlarmRaised(34)) << "no card";
  EXPECT_EQ(ctx.dialog.id, FE_DLG_OTHER_PAGE);
  EXPECT_EQ(0, wm_LDCHA_GetStatus());
}

TEST_F(SetupItems, AisStepsAreTakenOnlyByEnter)
{
  START();
  ConstDB *db = Db();
  fe_PCONST_AisActivateOn(db);
  fe_PCONST_AisSetCpaOn(db);
  ASSERT_EQ(QMX_SUCCESS, mm_InitSubWindows(&ctx));
  Item(kAis, 0);
  ASSERT_EQ(ctx.dialog.id, 171);
  Move(2);
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_AIS_PAGE);
  EXPECT_EQ(fe_PCONST_GetAisActivateOn(db), 2u) << "CLEAR keeps AIS as it was";
  EXPECT_EQ(Elem(&AISActWinMenuWD), 0) << "and shows it again";
  const struct {
    int32_t row;
    MmSetupWin *window;
    uint32_t (*get)(const ConstDB *);
  } rows[] = {{0, &AISActWinMenuWD, fe_PCONST_GetAisActivateOn},
              {1, &AISSetCpaMenuWD, fe_PCONST_GetAisSetCpaOn},
              {2, &AISSetTCpaMenuWD, fe_PCONST_GetAisSetTcpaOn}};
  for (const auto &r : rows) {
    if (r.row > 0) Move(2);
    Move(4);
    ASSERT_EQ(ctx.dialog.id, 171 + r.row);
    if (Elem(r.window) == 0) Move(2);
    Event(ME_SELECT);
    EXPECT_EQ(ctx.dialog.id, MM_DLG_AIS_PAGE);
    EXPECT_EQ(r.get(db), 1u) << r.row;
    Move(4);
    Move(2);
    Event(ME_SELECT);
    EXPECT_EQ(r.get(db), 2u) << r.row;
  }
  Save("setup-ais-items.png");
}

// ---- Language and welcome text -----------------------------------------------------------------

TEST_F(SetupItems, LanguageChangesReinstallFontsOnlyToOrFromCodeTen)
{
  START();
  ConstDB *db = Db();
  Item(kUnits, 5);
  ASSERT_EQ(ctx.dialog.id, 125);
  EXPECT_STREQ(FontsRack[2]->name, "Ostrandis06x11");
  // The tide and current windows' bad-value marks, written in the glyphs
  // of the old fonts, are dropped on a change to or from code 10.
  auto mark = [] {
    for (UpdFieldObject *f : {&TideWD.fieldO[13], &CurrentWD.fieldO[22]}) {
      f->badValue = 1;
      std::strcpy(f->text, "--.-");
    }
  };
  auto marked = [] { return TideWD.fieldO[13].badValue + CurrentWD.fieldO[22].badValue; };
  mark();
  Move(2);  // the previous tag wraps to "Gr"
  EXPECT_EQ(fe_PCONST_GetLanguage(db), 10u);
  EXPECT_STREQ(FontsRack[2]->name, "Ostrandis06x11_gr");
  EXPECT_EQ(0, marked());
  EXPECT_STREQ("", TideWD.fieldO[13].text);
  mark();
  EXPECT_EQ(cl_GetLanguage(), 10);
  Move(1);  // "En"
  EXPECT_EQ(fe_PCONST_GetLanguage(db), 0u);
  EXPECT_STREQ(FontsRack[2]->name, "Ostrandis06x11");
  EXPECT_EQ(0, marked());
  mark();
  Move(1);  // "Fr"
  EXPECT_EQ(fe_PCONST_GetLanguage(db), 1u);
  EXPECT_EQ(cl_GetLanguage(), 1);
  EXPECT_EQ(2, marked()) << "between two other languages they stay";
  Save("setup-language-fr.png");
  // Between two other languages the fonts stay as they are.
  ASSERT_EQ(QMX_SUCCESS, fe_InstallAllFonts(FE_LANGUAGE_ALT_GLYPHS));
  Move(1);  // "Es"
  EXPECT_EQ(fe_PCONST_GetLanguage(db), 2u);
  EXPECT_STREQ(FontsRack[2]->name, "Ostrandis06x11_gr");
  // The tag positions map to the codes; a position past the list is refused.
  const int32_t codes[11] = {0, 1, 2, 3, 4, 5, 9, 6, 8, 7, 10};
  for (int32_t p = 0; p < 11; ++p) {
    ASSERT_EQ(QMX_SUCCESS, mm_SetLanguage(db, p));
    EXPECT_EQ(fe_PCONST_GetLanguage(db), static_cast<uint32_t>(codes[p])) << p;
  }
  EXPECT_EQ(mm_SetLanguage(db, 11), 0x04000012u);
  EXPECT_EQ(fe_PCONST_GetLanguage(db), 10u);
  Event(ME_LEAVE);
  EXPECT_EQ(ctx.dialog.id, MM_DLG_GENERAL_PAGE);
}

TEST_F(SetupItems, TheWelcomeTextIsEditedAndStoredOnlyByEnter)
{
  START();
  ConstDB *db = Db();
  fe_PCONST_SetWelcomeMessage(db, "SEA BREEZE");
  Item(kOther, 3);
  ASSERT_EQ(ctx.dialog.id, 167);
  EXPECT_EQ(Elem(&WelcomeOnOffWD), 1) << "the choice opens on Off";
  Event(ME_SELECT);  // "Off": back to the page, nothing changed
  EXPECT_EQ(ctx.dialog.id, FE_DLG_OTHER_PAGE);
  Move(4);
  Move(1);  // "On..."
  Event(ME_SELECT);
  ASSERT_EQ(ctx.dialog.id, 53);
  ctx.dialog.moveDir = 9;
  EXPECT_EQ(fe_MenuProcessMoveOptEvent(&ctx, ME_OPTION_DOWN), QMX_SUCCESS) << "an unknown move is ignored";
  Move(4);  // moving first keeps the old text
  Event(ME_LEAVE);
  EXPECT_STREQ(fe_PCONST_GetWelcomeMessage(db), "SEA BREEZE") << "exit keeps the stored text";
  EXPECT_EQ(ctx.dialog.id, 167);
  EXPECT_EQ(Elem(&WelcomeOnOffWD), 1);

  Move(1);
  Event(ME_SELECT);
  ASSERT_EQ(ctx.dialog.id, 53);
  Move(1);  // the first up blanks the field, then changes the character
  Save("welcome-editor.png");
  Event(ME_SELECT);
  EXPECT_EQ(ctx.dialog.id, 167);
  const std::string stored = fe_PCONST_GetWelcomeMessage(db);
  ASSERT_FALSE(stored.empty());
  EXPECT_NE(stored[0], ' ') << "the new character";
  EXPECT_EQ(stored.find_first_not_of(' ', 1), std::string::npos) << "the old text is gone: " << stored;
  EXPECT_LE(stored.size(), 15u);
}

}  // namespace
