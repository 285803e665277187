// The AIS windows on the front end's context and a display in memory: the
// target texts, the list's paging, the details, the danger test, the
// targets placed on the chart and the CPA and TCPA limit dialogs. The
// pictures go to the build folder's test pictures (ais-*.png,
// cpa-dialog.png, tcpa-dialog.png).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/bedata/fe_bedata.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "frontend/task/tests/fe_png.h"
#include "gui/graphics/gr_text.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "menus/ais/mm_ais.h"
#include "menus/ais/mm_ais_windows.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_setup.h"

namespace {

constexpr int32_t W = 480, H = 234;

// A target in use: MMSI, name, position, speed and course, CPA and TCPA
// (a negative CPA: never computed).
aisTargetINFO Target(uint32_t mmsi, const char *name = "", double lat = 44.3, double lon = 8.9, double sog = -1.0,
                     double cog = 360.0, double cpa = -1.0, double tcpa = 0.0)
{
  aisTargetINFO t{};
  t.inUse = 1;
  t.mmsi = mmsi;
  t.mmsiValid = 1;
  std::strncpy(t.name, name, sizeof t.name - 1);
  t.latitude = lat;
  t.longitude = lon;
  t.positionValid = 1;
  t.sog = sog;
  t.cog = cog;
  t.navStatus = AIS_NAVSTATUS_NOT_DEFINED;
  if (cpa >= 0.0) {
    t.cpa = cpa;
    t.tcpa = tcpa;
    t.cpaValid = 1;
  }
  return t;
}

class Ais : public StatusFixture {
 protected:
  static inline std::vector<uint16_t> fb;

  void Start()
  {
    Begin();
    fb.assign(W * H, 0x0000);
    Smartcpy_SetFrameBuffer(fb.data(), W, H, 16);
    ASSERT_EQ(QMX_SUCCESS, mm_CreateSetupWindows(&ctx));
    ASSERT_EQ(QMX_SUCCESS, fe_OpenBackgroundWindow(&ctx));
    ctx.status = FE_ST_DIALOG;
    ctx.prevStatus = FE_ST_PLAN;
    ctx.fixState = 4;
    ctx.utcDate = 141226;
    ctx.utcTime = 93015;
    fe_PCONST_AisActivateOn(ctx.constDB);
    int32_t event = 0;
    fe_AISAlarmManagement(&ctx, 0, &event);
    Clear();
  }
  void Clear()
  {
    for (FeAisTarget &t : ctx.live.ais) t = FeAisTarget{};
  }
  void Put(int32_t i, const aisTargetINFO &t)
  {
    ctx.live.ais[i].info = t;
    ctx.live.ais[i].receivedDate = ctx.utcDate;
    ctx.live.ais[i].receivedTime = ctx.utcTime;
  }
  // n targets with MMSIs counting down, so that loading sorts them.
  void Fill(int32_t n)
  {
    Clear();
    for (int32_t i = 0; i < n; ++i) Put(i, Target(247000000u + static_cast<uint32_t>(n - i)));
  }
  void Move(int32_t code)
  {
    ctx.dialog.moveDir = code;
    ASSERT_EQ(QMX_SUCCESS, fe_moveListTar(&ctx));
  }
  std::pair<int32_t, int32_t> Where() const { return {target_info.page, target_info.selectedRow}; }
  void Picture(const char *name)
  {
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    fe_test_SavePng(fb.data(), W, H, std::string(PLOTTER_TEST_PICTURES) + "/" + name);
  }
  static bool Raised(int32_t id) { return fe_GetAlarmRow(id)->state != FE_ALARM_IDLE; }
};

#define START()               \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  Start()

}  // namespace

// ---- Texts ----------------------------------------------------------------------------------------

TEST_F(Ais, TargetTextsInTheUsersUnits)
{
  START();
  char text[64];
  // Whole hours and whole minutes print "00", not dashes.
  for (auto [minutes, want] : {std::tuple{75.5, "1H15'"},
                               {7.5, "7'30\""},
                               {120.0, "2H00'"},
                               {60.0, "1H00'"},
                               {7.0, "7'00\""},
                               {0.25, "0'15\""}}) {
    FormatTCPA(minutes, text);
    EXPECT_STREQ(want, text) << minutes;
  }
  ComposeDateTimeString(93015, 10107, text);
  EXPECT_STREQ("01/01 09:30:15", text);

  for (auto [mmsi, country] : {std::tuple{208123456u, "Vatican"},
                               {209000001u, "Cyprus"},
                               {210999999u, "Cyprus"},
                               {247123456u, "Italy"},
                               {999000000u, "Unknown"},
                               {12u, "Unknown"},
                               {775000000u, "Venezuela"}}) {
    EXPECT_STREQ(country, GetRegInfoFromMMSI(mmsi)) << mmsi;
  }
  for (auto [type, want] : {std::tuple{30, "Fishing"},
                            {37, "Passenger, use undef."},
                            {65, "Passenger, use undef."},
                            {51, "Unknown, not avail."},
                            {0, "Unknown, not avail."},
                            {36, "Sailing"}}) {
    GetShipType(type, text);
    EXPECT_STREQ(want, text) << type;
  }
  EXPECT_STREQ("not defined", GetStatus(15));
  EXPECT_STREQ("for future use", GetStatus(11));
  EXPECT_STREQ("at anchor", GetStatus(1));

  fe_PCONST_SetAngleMode(ctx.constDB, 2);
  FormatCog(&ctx, 360.0, text);
  EXPECT_STREQ("---.-\x7FT", text);
  FormatCog(&ctx, 123.4, text);
  EXPECT_STREQ("123.4\x7FT", text);
  FormatSog(&ctx, -1.0, text);
  EXPECT_STREQ("---.-", text);

  // Kilometres and metres, then statute miles and feet.
  fe_PCONST_SetMDistUnit(ctx.constDB, 4);
  FormatCPA(&ctx, 1.0, text);
  EXPECT_STREQ("1.85 Km", text);
  FormatShipDimension(&ctx, 100, 20, 10, 8, text);
  EXPECT_STREQ("120x18", text);
  GetUnitsStringLiteral(&ctx, 2, text);
  EXPECT_STREQ(" Km/h", text);
  fe_PCONST_SetMDistUnit(ctx.constDB, 3);
  FormatShipDimension(&ctx, 100, 20, 10, 8, text);
  EXPECT_STREQ("393x59", text);
  GetUnitsStringLiteral(&ctx, 3, text);
  EXPECT_STREQ(" ft", text);
  ipc_EndRun();
}

// ---- The list -------------------------------------------------------------------------------------

TEST_F(Ais, ListPagesAndWraps)
{
  START();
  struct Case {
    int32_t targets;
    std::vector<int32_t> moves;
    std::pair<int32_t, int32_t> where;
  };
  const Case cases[] = {
      {0, {2, 1, 5, 6}, {0, 0}},
      {9, {2, 2, 2, 2, 2, 2, 2, 2}, {0, 8}},
      {9, {2, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 0}},  // down on the last row wraps to row 0
      {9, {1}, {0, 8}},                          // up on row 0 wraps to the last row
      {10, {6}, {1, 0}},                         // previous page from page 0: its only row
      {10, {5}, {1, 0}},
      {10, {5, 5}, {0, 0}},
      {10, {5, 2}, {0, 0}},
      {18, {6}, {1, 0}},  // previous page: the last page's first row
      {18, {1}, {1, 8}},  // up from row 0: the last row
      {18, {5, 1}, {0, 8}},
      {150, {6}, {16, 5}},
      {150, {5, 5, 6}, {1, 8}},
      {150, {2, 2, 2, 2, 2, 2, 2, 2, 2}, {1, 0}},
      {150, {3, 4, 7}, {0, 0}},
  };
  for (const Case &c : cases) {
    Fill(c.targets);
    ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 1));
    EXPECT_EQ(c.targets, target_info.count);
    for (int32_t m : c.moves) Move(m);
    EXPECT_EQ(c.where, Where()) << c.targets << " targets, " << c.moves.size() << " moves";
    ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 0));
  }
  // Sorted by MMSI.
  Fill(150);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 1));
  for (int32_t i = 0; i + 1 < target_info.count; ++i)
    EXPECT_LT(target_info.targets[i].info.mmsi, target_info.targets[i + 1].info.mmsi);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 0));
  ipc_EndRun();
}

TEST_F(Ais, ListReloadKeepsAFullPageAndEmptiesToTheStart)
{
  START();
  Fill(30);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 1));
  Move(5);
  Move(5);
  Move(2);
  EXPECT_EQ(std::make_pair(2, 1), Where());
  uint32_t now = 1000;
  auto reload = [&](int32_t n) {
    Fill(n);
    clock.now(now += 1030);
    ASSERT_EQ(QMX_SUCCESS, UpdateListTarWin(&ctx));
  };
  reload(28);  // page 2 still full: kept with its row
  EXPECT_EQ(std::make_pair(2, 1), Where());
  reload(20);  // page 2 no longer full: the last target
  EXPECT_EQ(std::make_pair(2, 1), Where());
  reload(13);
  EXPECT_EQ(std::make_pair(1, 3), Where());
  reload(0);  // no target: page 0, row 0, never a negative page
  EXPECT_EQ(std::make_pair(0, 0), Where());
  reload(12);
  EXPECT_EQ(std::make_pair(0, 0), Where());
  // Less than 10 s after a reload nothing changes.
  Fill(3);
  clock.now(now += 1000);
  ASSERT_EQ(QMX_SUCCESS, UpdateListTarWin(&ctx));
  EXPECT_EQ(12, target_info.count);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 0));
  ipc_EndRun();
}

TEST_F(Ais, ListPicturesAndTheJumpToATarget)
{
  START();
  const char *names[] = {"AURORA",   "BALENA", "CORSARO", "DELFINO",   "ETNA",    "FENICE",
                         "GABBIANO", "ISOLA",  "LEVANTE", "MAESTRALE", "NETTUNO", "ORSA"};
  const uint32_t mmsi[] = {247100001, 226000123, 211234567, 538001234, 636012345, 256000777,
                           235098765, 209111222, 366999001, 431000555, 244650321, 351000042};
  for (int32_t i = 0; i < 12; ++i) {
    aisTargetINFO t = Target(mmsi[i], names[i], 44.0 + i * 0.01, 8.8);
    t.imo = 9000000u + static_cast<uint32_t>(i) * 1111u;
    Put(i, t);
  }
  // ETNA has no position.
  ctx.live.ais[4].info.latitude = 91.0;
  ctx.live.ais[4].info.longitude = 181.0;
  ctx.dialog.id = FE_DLG_AIS_LIST;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 1));
  Move(2);
  Picture("ais-list-page1.png");
  Move(5);
  Picture("ais-list-page2.png");
  // Page 2: 431..., 538..., 636... (ETNA).
  Move(2);
  Move(2);
  EXPECT_EQ(std::make_pair(1, 2), Where());
  ASSERT_EQ(QMX_SUCCESS, fe_ListTarSelectOptEvent(&ctx));
  EXPECT_TRUE(Raised(101));
  EXPECT_EQ(1, fe_IsListTarWinOpen());
  // DELFINO: the list closes and the cursor goes onto the target.
  Move(1);
  ASSERT_EQ(QMX_SUCCESS, fe_ListTarSelectOptEvent(&ctx));
  EXPECT_EQ(0, fe_IsListTarWinOpen());
  EXPECT_NEAR(44.03, ctx.cursor.latitude, 1e-4);
  EXPECT_NEAR(8.8, ctx.cursor.longitude, 1e-4);
  ipc_EndRun();
}

TEST_F(Ais, ListOpensEmptyWithoutAisOrFix)
{
  START();
  Fill(5);
  // The empty list says why on its first row, below the column labels.
  auto bodyInk = [] {
    int32_t n = 0;
    for (int32_t y = 50; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) n += fb[static_cast<size_t>(y * W + x)] == 0x0000;
    return n;
  };
  fe_PCONST_AisActivateOff(ctx.constDB);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 1));
  EXPECT_EQ(0, target_info.count);
  EXPECT_FALSE(Raised(103)) << "no alarm window over the list's header";
  EXPECT_GT(bodyInk(), 0) << "AIS off is not said on the list";
  Picture("ais-list-off.png");
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 0));
  fe_PCONST_AisActivateOn(ctx.constDB);
  ctx.fixState = 6;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 1));
  EXPECT_EQ(0, target_info.count);
  EXPECT_FALSE(Raised(104)) << "no alarm window over the list's header";
  EXPECT_GT(bodyInk(), 0) << "no fix is not said on the list";
  Picture("ais-list-nofix.png");
  ipc_EndRun();
}

TEST_F(Ais, DetailsOfThePickedTarget)
{
  START();
  aisTargetINFO t = Target(247123456, "STELLA MARIS", 44.3912, 8.9151, 12.4, 215.0, 0.8, 75.5);
  t.imo = 9321483;
  std::strcpy(t.callSign, "IBCD");
  std::strcpy(t.destination, "GENOVA PRA VOLTRI NW");  // the longest, 20 characters
  t.shipType = static_cast<enShipType>(60);
  t.navStatus = static_cast<enNavStatus>(0);
  t.dimA = 100, t.dimB = 20, t.dimC = 10, t.dimD = 8;
  t.draught = 6.4;
  t.etaDate = 241200;
  t.etaTime = 183000;
  t.trueHeading = 214;
  t.utcSec = 42;
  t.rot = 20.0;
  Put(0, Target(538000001, "OTHER"));
  Put(1, t);
  ArpaIdx = 247123456;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseTargetWin(&ctx, 1));
  Picture("ais-details.png");
  // The destination's column holds its 20 characters inside the screen,
  // the last one drawn ("W", font 11, from 173 up in the right column).
  const AiswItem &column = TargetWinWD.areas[1];
  const int32_t fontW = gr_GetFontWidth(11), last = column.x + 2 + 19 * fontW;
  EXPECT_GE(column.w, 2 + 20 * fontW);
  ASSERT_LE(column.x + column.w, W);
  ASSERT_LE(last + fontW, W) << "the destination runs off the screen";
  const int32_t top = H - (column.y + 173 + gr_GetFontHeight(11));
  int32_t ink = 0;
  for (int32_t y = top; y < top + gr_GetFontHeight(11); ++y)
    for (int32_t x = last; x < last + fontW; ++x) ink += fb[y * W + x] == 0x0000;
  EXPECT_GT(ink, 3) << "the destination's last letter";
  // The header shows the MMSI; the exit goes back to plan status.
  ctx.dialog.id = FE_DLG_AIS_TARGET;
  ASSERT_EQ(QMX_SUCCESS, fe_TargetWinLeaveOptEvent(&ctx));
  EXPECT_EQ(FE_ST_PLAN, ctx.status);
  EXPECT_EQ(0, ctx.dialog.id);
  EXPECT_EQ(0, TargetWinWD.open);
  ipc_EndRun();
}

TEST_F(Ais, TwoTargetsListTheirOwnLastMessageAndThePickedOneIsDetailed)
{
  START();
  // Two updates of the engine's table: at 21:39:54 both targets report; at
  // 21:41:10 only VOS DOROTHEA has moved, the other one is silent.
  FeAisTarget before[FE_AIS_TARGETS] = {};
  FeAisTarget now[FE_AIS_TARGETS] = {};
  aisTargetINFO quiet = Target(211129800, "HAPAG", 44.30, 8.90, 10.0, 90.0);
  aisTargetINFO dorothea = Target(235084466, "VOS DOROTHEA", 44.35, 8.95, 8.0, 180.0, 0.5, 12.0);
  dorothea.draught = 1.7;
  dorothea.trueHeading = 182;
  now[0].info = quiet, now[1].info = dorothea;
  for (FeAisTarget &t : now) fe_AisStampReception(before, &t, 213954, 141226);
  std::memcpy(before, now, sizeof before);
  now[1].info.latitude = 44.34;
  now[0].info.cpa = 1.2;  // the own ship moved: a new CPA is not a new message
  now[0].info.cpaValid = 1;
  for (FeAisTarget &t : now) fe_AisStampReception(before, &t, 214110, 141226);
  EXPECT_EQ(213954, now[0].receivedTime) << "211129800 last heard at 21:39:54";
  EXPECT_EQ(214110, now[1].receivedTime);
  // Heard before the fix gave a date: the first dated copy stamps it.
  FeAisTarget undated[FE_AIS_TARGETS] = {};
  undated[0].info = quiet;
  fe_AisStampReception(undated, &undated[0], 0.0, 0.0);
  FeAisTarget later = undated[0];
  fe_AisStampReception(undated, &later, 214110, 141226);
  EXPECT_EQ(141226, later.receivedDate);
  EXPECT_EQ(214110, later.receivedTime);

  Clear();
  ctx.live.ais[0] = now[1];  // the table is not sorted; the list is
  ctx.live.ais[1] = now[0];
  ctx.dialog.id = FE_DLG_AIS_LIST;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseListTarWin(&ctx, 1));
  ASSERT_EQ(2, target_info.count);
  EXPECT_EQ(211129800u, target_info.targets[0].info.mmsi);
  char text[64];
  ComposeDateTimeString(target_info.targets[0].receivedTime, target_info.targets[0].receivedDate, text);
  EXPECT_STREQ("14/12 21:39:54", text);
  ComposeDateTimeString(target_info.targets[1].receivedTime, target_info.targets[1].receivedDate, text);
  EXPECT_STREQ("14/12 21:41:10", text);
  Picture("ais-list-times.png");

  // The second row, VOS DOROTHEA, picked: its details, whatever lies near
  // the cursor.
  ArpaIdx = 211129800;
  Move(2);
  ASSERT_EQ(QMX_SUCCESS, fe_ListTarSelectOptEvent(&ctx));
  EXPECT_EQ(235084466, ArpaIdx);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseTargetWin(&ctx, 1));
  Picture("ais-info-picked.png");

  // Draught in tenths; heading and COG true while no variation is known.
  FormatDraught(&ctx, 1.7, text);
  EXPECT_STREQ("1.7", text);
  fe_PCONST_SetAngleMode(ctx.constDB, 1);
  FormatHeading(&ctx, 182, text);
  EXPECT_STREQ("182.0\x7FT", text);
  FormatCog(&ctx, 180.0, text);
  EXPECT_STREQ("180.0\x7FT", text);
  ipc_EndRun();
}

// ---- The danger test ------------------------------------------------------------------------------

TEST_F(Ais, DangerTruthTable)
{
  START();
  struct Case {
    uint32_t cpaOn, tcpaOn;
    double cpaLimit, tcpaLimit;  // NM; minutes x 100 + seconds
    double cpa, tcpa;            // a negative CPA: never computed
    int32_t dangerous;
  };
  const Case cases[] = {
      {1, 1, 0.25, 500, 0.0, 1.0, 0},                                 // both switches off
      {2, 1, 0.25, 0, 0.25, 0.0, 1},                                  // CPA alone: the TCPA does not count
      {2, 1, 0.25, 0, 0.26, 3.0, 0},  {2, 1, 0.25, 0, -1.0, 0.0, 0},  // CPA never computed: never dangerous
      {2, 2, 0.5, 500, 0.4, 4.9, 1},  {2, 2, 0.5, 500, 0.4, 5.1, 0},
      {2, 2, 0.5, 500, 0.4, 0.0, 0},                                  // not closing
      {2, 2, 0.5, 0, 0.1, 0.5, 0},                                    // a TCPA limit of 0'00"
      {1, 2, 9.0, 500, 0.25, 4.9, 1},                                 // TCPA alone: CPA within 0.25 NM
      {1, 2, 9.0, 500, 0.26, 4.9, 0}, {1, 2, 9.0, 130, 0.1, 1.5, 1},  // 1'30"
      {1, 2, 9.0, 130, 0.1, 1.6, 0},  {1, 2, 9.0, 500, -1.0, 4.9, 0},
      {3, 2, 9.0, 500, 0.1, 1.0, 0},  // a switch value other than 1 and 2
  };
  for (const Case &c : cases) {
    if (c.cpaOn == 2)
      fe_PCONST_AisSetCpaOn(ctx.constDB);
    else if (c.cpaOn == 1)
      fe_PCONST_AisSetCpaOff(ctx.constDB);
    else
      cdb_SetU32(ctx.constDB, CDB_AIS_CPA_ON, c.cpaOn);
    if (c.tcpaOn == 2)
      fe_PCONST_AisSetTcpaOn(ctx.constDB);
    else
      fe_PCONST_AisSetTcpaOff(ctx.constDB);
    fe_PCONST_AisSetCPAVal(ctx.constDB, c.cpaLimit);
    fe_PCONST_AisSetTCPAVal(ctx.constDB, c.tcpaLimit);
    const aisTargetINFO t = Target(1, "", 44.0, 8.0, 5.0, 90.0, c.cpa, c.tcpa);
    EXPECT_EQ(c.dangerous, AIS_IsDangerous(&ctx, t)) << c.cpaOn << c.tcpaOn << " " << c.cpa << " " << c.tcpa;
  }
  for (auto [course, index] : {std::tuple{22.4, 0}, {22.5, 1}, {359.9, 15}, {0.0, 0}, {360.0, 0}, {180.0, 8}})
    EXPECT_EQ(index, AIS_SymbolIndex(course)) << course;
  ipc_EndRun();
}

// ---- The limit dialogs ----------------------------------------------------------------------------

TEST_F(Ais, CpaDialogWrapsItsDigitsAndStoresInNauticalMiles)
{
  START();
  fe_PCONST_AisSetCPAVal(ctx.constDB, 9.50);
  ctx.dialog.id = AIS_DLG_CPA;
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseCpaWin(&ctx, 1));
  Picture("cpa-dialog.png");
  auto key = [&](int32_t m) {
    ctx.dialog.moveDir = m;
    ASSERT_EQ(QMX_SUCCESS, fe_moveSetCpa(&ctx));
  };
  EXPECT_EQ(950, fe_CpaDialogValue(nullptr));
  key(1);  // up on the units: 9.50 wraps to 0.50
  EXPECT_EQ(50, fe_CpaDialogValue(nullptr));
  key(2);  // and back down
  EXPECT_EQ(950, fe_CpaDialogValue(nullptr));
  key(4);
  key(1);  // tenths 5 -> 6
  EXPECT_EQ(960, fe_CpaDialogValue(nullptr));
  // At 9.99 every digit wraps to 0 going up.
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseCpaWin(&ctx, 0));
  fe_PCONST_AisSetCPAVal(ctx.constDB, 9.99);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseCpaWin(&ctx, 1));
  key(1);
  EXPECT_EQ(99, fe_CpaDialogValue(nullptr));
  key(4);
  key(1);
  EXPECT_EQ(9, fe_CpaDialogValue(nullptr));
  key(4);
  key(1);
  EXPECT_EQ(0, fe_CpaDialogValue(nullptr));
  key(2);  // hundredths 0 down: 9
  EXPECT_EQ(9, fe_CpaDialogValue(nullptr));

  // Exit stores nothing and leaves the alarm off.
  ASSERT_EQ(QMX_SUCCESS, fe_SetCpaLeaveOptEvent(&ctx));
  EXPECT_DOUBLE_EQ(9.99, fe_PCONST_AisGetCPAVal(ctx.constDB));
  EXPECT_EQ(1u, fe_PCONST_GetAisSetCpaOn(ctx.constDB));
  EXPECT_EQ(MM_DLG_AIS_PAGE, ctx.dialog.id);

  // In kilometres: 1.00 km shown, stored as 0.54 NM, the alarm on.
  fe_PCONST_SetMDistUnit(ctx.constDB, 4);
  fe_PCONST_AisSetCPAVal(ctx.constDB, 1.0);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseCpaWin(&ctx, 1));
  EXPECT_EQ(185, fe_CpaDialogValue(nullptr));
  EXPECT_EQ(17, AISCpaWinWD.textO[0].id);
  key(2);
  EXPECT_EQ(85, fe_CpaDialogValue(nullptr));
  ASSERT_EQ(QMX_SUCCESS, fe_SelectEventCpaWin(&ctx));
  EXPECT_NEAR(0.85 / 1.852, fe_PCONST_AisGetCPAVal(ctx.constDB), 1e-3);
  EXPECT_EQ(2u, fe_PCONST_GetAisSetCpaOn(ctx.constDB));
  EXPECT_EQ(MM_DLG_AIS_PAGE, ctx.dialog.id);
  EXPECT_EQ(AIS_DLG_CPA, ctx.dialog.subState);
  EXPECT_EQ(0, AISCpaWinWD.open);
  ipc_EndRun();
}

TEST_F(Ais, TcpaDialogMinutesAndSeconds)
{
  START();
  fe_PCONST_AisSetTCPAVal(ctx.constDB, 130);
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseTCpaWin(&ctx, 1));
  Picture("tcpa-dialog.png");
  int32_t m = 0, s = 0;
  fe_TCpaDialogValue(&m, &s);
  EXPECT_EQ(std::make_pair(1, 30), std::make_pair(m, s));
  auto key = [&](int32_t code) {
    ctx.dialog.moveDir = code;
    ASSERT_EQ(QMX_SUCCESS, fe_moveSetTCpa(&ctx));
  };
  // Left from the minutes' first digit: the seconds' last digit.
  key(3);
  EXPECT_EQ(std::make_tuple(1, 1, 6), std::make_tuple(ctx.dialog.word4, ctx.dialog.word5, ctx.dialog.mode));
  key(1);  // 30 -> 31
  key(4);  // right from the last digit: back to the minutes' first
  EXPECT_EQ(std::make_pair(0, 0), std::make_pair(ctx.dialog.word4, ctx.dialog.word5));
  key(4);
  key(1);  // 01 -> 02
  fe_TCpaDialogValue(&m, &s);
  EXPECT_EQ(std::make_pair(2, 31), std::make_pair(m, s));
  // Exit stores nothing.
  ASSERT_EQ(QMX_SUCCESS, fe_SetTCpaLeaveOptEvent(&ctx));
  EXPECT_DOUBLE_EQ(130.0, fe_PCONST_AisGetTCPAVal(ctx.constDB));
  EXPECT_EQ(1u, fe_PCONST_GetAisSetTcpaOn(ctx.constDB));
  // ENTER stores minutes x 100 + seconds and switches the alarm on.
  ASSERT_EQ(QMX_SUCCESS, fe_OpenCloseTCpaWin(&ctx, 1));
  key(4);
  key(2);  // 01 -> 00 minutes
  ASSERT_EQ(QMX_SUCCESS, fe_SelectEventTCpaWin(&ctx));
  EXPECT_DOUBLE_EQ(30.0, fe_PCONST_AisGetTCPAVal(ctx.constDB));
  EXPECT_EQ(2u, fe_PCONST_GetAisSetTcpaOn(ctx.constDB));
  EXPECT_EQ(AIS_DLG_TCPA, ctx.dialog.subState);
  EXPECT_EQ(2, ctx.dialog.mode);
  ipc_EndRun();
}
