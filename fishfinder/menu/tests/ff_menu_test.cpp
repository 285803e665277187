// The fishfinder menu driven by keys through the front end's key coder and
// status machines, over the fishfinder page: the bar and its tabs, every
// dialog of the Sonar and Settings tabs, the settings block they write and
// the engine calls they make.
#include "fishfinder/menu/tests/ff_menu_fixture.h"

#include "fishfinder/ff_page.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "shell/controller/fe_loop.h"
#include "shell/ui/fe_event_coding.h"

namespace {

TEST_F(FishfinderMenu, MenuKeyOpensTheBarOnWinAndTheTabsWrap)
{
  START();
  Keys("G");
  EXPECT_EQ(ctx.status, FE_ST_DIALOG);
  EXPECT_EQ(ctx.prevStatus, FE_ST_NAVIGATION);
  EXPECT_EQ(ctx.dialog.id, FE_DLG_MENU_BAR);
  EXPECT_EQ(ff_GetCurrentMenu(), FFM_TAB_WIN);
  EXPECT_TRUE(ff_IsMenuOpen());
  // The Win tab's box is white with a red frame (the bar's rows are the
  // screen's top 20).
  EXPECT_EQ(Pixel(157, 9), 0xFFFF);
  EXPECT_GT(Count(152, 0, 51, 18, 0xF800), 60);
  EXPECT_EQ(Count(5, 0, 69, 18, 0xF800), 0);
  Save("ff-menu-win.png");
  const struct {
    const char *keys;
    int32_t tab;
  } moves[] = {{"R", 3}, {"RR", 5}, {"R", 0}, {"L", 5}, {"L", 4}, {"U", 4}};
  for (const auto &m : moves) {
    Keys(m.keys);
    EXPECT_EQ(ff_GetCurrentMenu(), m.tab) << m.keys;
    EXPECT_EQ(ctx.dialog.word5, m.tab) << m.keys;
    EXPECT_EQ(ctx.dialog.id, FE_DLG_MENU_BAR);
  }
  // (2, 0, 1) draws as (2, 1, 1): the Win tab highlighted, frame red.
  ASSERT_EQ(QMX_SUCCESS, fe_UpdateFFMenuList(2, 0, 1));
  EXPECT_EQ(Pixel(157, 9), 0xFFFF);
  EXPECT_GT(Count(152, 0, 51, 18, 0xF800), 60);
  Keys("X");
  EXPECT_EQ(ctx.dialog.id, 0);
  EXPECT_EQ(ctx.status, FE_ST_NAVIGATION);
  EXPECT_EQ(ctx.prevStatus, FE_ST_DIALOG);
  EXPECT_FALSE(ff_IsMenuOpen());
  // Closing the menu for a dialog that is not the fishfinder's changes
  // nothing.
  ctx.status = FE_ST_DIALOG;
  ctx.dialog.id = 82;
  EXPECT_EQ(QMX_SUCCESS, ff_CloseFFDialogMenu(&ctx));
  EXPECT_EQ(ctx.dialog.id, 82);
  EXPECT_EQ(ctx.status, FE_ST_DIALOG);
}

TEST_F(FishfinderMenu, TheMenuBelongsToTheFishfinderWhereItsPageIsCurrent)
{
  START();
  const struct {
    int32_t page, left, right, active, view;
  } cases[] = {
      {FE_PAGE_FISHFINDER, 1, 1, 0, 1},   {FE_PAGE_2D, 1, 1, 0, 0},           {FE_PAGE_SPLIT_2DFF, 27, 29, 1, 1},
      {FE_PAGE_SPLIT_2DFF, 27, 29, 0, 0}, {FE_PAGE_SPLIT_3DFF, 29, 28, 0, 1}, {FE_PAGE_SPLIT_3DFF, 29, 28, 7, 0},
  };
  for (const auto &c : cases) {
    ctx.navWinId = c.page;
    ctx.splitWinId[0] = c.left;
    ctx.splitWinId[1] = c.right;
    ctx.activeHalf = c.active;
    EXPECT_EQ(ff_GetFishFinderView(), c.view) << c.page << " " << c.active;
  }
}

// Every dialog of the menu, reached by keys from the page, takes ENTER,
// exit and the four cursor keys through the dispatch; whatever the key,
// exits then lead back to the page.
TEST_F(FishfinderMenu, EveryDialogTakesEveryKeyAndExitsReachThePage)
{
  START();
  const struct {
    int32_t id;
    const char *path, *enter, *exit, *move;
  } rows[] = {
      {81, "G", "none", "ff_CloseFFDialogMenu", "ff_FFMenuMoveEvent"},
      {134, "GLLD", "none", "ff_SonarWinLeaveOptEvent", "ff_SonarWinMovOptEvent"},
      {139, "GLLDR", "ff_PingWinLeaveOptEvent", "ff_PingWinLeaveOptEvent", "ff_PingWinMovOptEvent"},
      {141, "GLLDRDR", "ff_SetPingrateWinLeaveOptEvent", "ff_SetPingrateWinLeaveOptEvent", "ff_movePing"},
      {140, "GLLDDR", "ff_TxPulseWinLeaveOptEvent", "ff_TxPulseWinLeaveOptEvent", "ff_TxpulseWinMovOptEvent"},
      {142, "GLLDDRDE", "ff_SettxpulseWinLeaveOptEvent", "ff_SettxpulseWinLeaveOptEvent", "ff_Txpulse_Move"},
      {135, "GLD", "ff_SettingWinSelectOptEvent", "ff_SettingWinLeaveOptEvent", "ff_SettingWinMovOptEvent"},
      {143, "GLDR", "ff_SettingModeWinLeaveOptEvent", "ff_SettingModeWinLeaveOptEvent", "ff_SetngManualWinMovOptEvent"},
      {144, "GLDRDE", "ff_SensitivityLeaveOptEvent", "ff_SensitivityLeaveOptEvent", "ff_moveSenstivity"},
      {147, "GLDDE", "ff_ColorLineLeaveOptEvent", "ff_ColorLineLeaveOptEvent", "ff_moveSenstivity"},
      {145, "GLDDDR", "ff_DepthRangeWinLeaveOptEvent", "ff_DepthRangeWinLeaveOptEvent", "ff_SetngDepthWinMovOptEvent"},
      {148, "GLDDDDE", "ff_SetClutterWinLeaveOptEvent", "ff_SetClutterWinLeaveOptEvent", "ff_ClutterMoveOptEvent"},
      {146, "GLDDDDDR", "ff_SetngNoiseWinMovOptEvent", "ff_SetNoiseLeaveOptEvent", "ff_SetngNoiseWinMovOptEvent"},
      {69, "GLDDDRDDE", "ff_UprLwrLimitWinSelectOptEvent", "ff_AbortUprLwrLimitWin", "ff_UpdateUprLwrLimitWin"},
      {136, "GRD", "none", "ff_DisplayWinLeaveOptEvent", "ff_DisplayWinMovOptEvent"},
      {153, "GRDDDDR", "ff_DisplaySubWinLeaveOptEvent", "ff_DisplaySubWinLeaveOptEvent", "ff_FishSymbolMoveOptEvent"},
      {137, "GRRD", "none", "ff_AlarmWinLeaveOptEvent", "ff_AlarmWinMovOptEvent"},
      {154, "GRRDR", "ff_AlarmSubWinSelectOptEvent", "ff_AlarmSubWinSelectOptEvent", "ff_FishAlamWinMovOptEvent"},
      {155, "GRRDDR", "ff_AlarmSubWinSelectOptEvent", "ff_AlarmSubWinSelectOptEvent", "ff_AlarmSubWinMovOptEvent"},
      {159, "GRRDDDDDDR", "ff_AlarmSubWinSelectOptEvent", "ff_AlarmSubWinSelectOptEvent", "ff_WaterTypeWinMovOptEvent"},
      {160, "GRRDDRUE", "ff_SetAlarmValueWinSelectOptEvent", "ff_SetAlarmValueWinSelectOptEvent",
       "ff_SetAlarmValueWinMoveOptEvent"},
      {161, "GRRDDDDDRUE", "ff_SetTempAlarmWinSelectOptEvent", "ff_SetTempAlarmWinSelectOptEvent",
       "ff_SetTempAlarmWinMoveOptEvent"},
      {162, "GRRDDDDRUE", "ff_SetKeelOffsetWinSelectOptEvent", "ff_SetKeelOffsetWinSelectOptEvent",
       "ff_SetKeelOffsetWinMoveOptEvent"},
      {138, "GRRRD", "ff_OtherWinSelectOptEvent", "ff_OtherWinLeaveOptEvent", "ff_OtherWinMovOptEvent"},
      {163, "GRRRDR", "ff_SimulationWinLeaveOptEvent", "ff_SimulationWinLeaveOptEvent", "ff_SimulationWinMovOptEvent"},
      // Any key closes the version window.
      {71, "GRRRDDDE", "ff_CloseVersionInfoWin", "ff_CloseVersionInfoWin", "ff_CloseVersionInfoWin"},
  };
  for (const auto &r : rows) {
    for (char key : std::string("EXUDLR")) {
      Page();
      Keys(r.path);
      ASSERT_EQ(ctx.dialog.id, r.id) << r.path;
      ASSERT_FALSE(qmx_IsFatal(Key1(Code(key)))) << r.id << " " << key;
      const char *expected = key == 'E' ? r.enter : key == 'X' ? r.exit : r.move;
      ASSERT_NE(mm_LastDialogHandler(), nullptr) << r.id << " " << key;
      EXPECT_STREQ(mm_LastDialogHandler(), expected) << r.id << " " << key;
      EXPECT_LE(ExitAll(), 5) << r.id << " " << key;
      EXPECT_EQ(ctx.dialog.id, 0) << r.id << " " << key;
      EXPECT_EQ(ctx.status, FE_ST_NAVIGATION) << r.id << " " << key;
      EXPECT_FALSE(ff_IsMenuOpen()) << r.id << " " << key;
    }
  }
}

// The setup windows that are created but never opened: keys change
// nothing and exits go one level up to the page.
TEST_F(FishfinderMenu, UnopenedSetupWindowsChangeNothing)
{
  START();
  const std::vector<uint8_t> factory = Block();
  for (int32_t id : {56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 68, 70, 149}) {
    for (char key : std::string("EUDLRX")) {
      Page();
      ctx.status = FE_ST_DIALOG;
      ctx.prevStatus = FE_ST_NAVIGATION;
      ctx.dialog.id = id;
      ASSERT_FALSE(qmx_IsFatal(Key1(Code(key)))) << id << " " << key;
      EXPECT_LE(ExitAll(), 1) << id << " " << key;
      EXPECT_EQ(ctx.dialog.id, 0) << id;
      EXPECT_EQ(ctx.status, FE_ST_NAVIGATION) << id;
      EXPECT_EQ(Block(), factory) << id << " " << key;
      EXPECT_EQ(Log(), "") << id << " " << key;
    }
  }
}

}  // namespace

namespace {

// The gain edit from the menu: every digit is sent at once; ENTER stores,
// EXIT gives the engine the stored gain and mode back.
TEST_F(FishfinderMenu, GainDigitsAreHeardAtOnceAndExitRestores)
{
  START();
  const struct {
    int32_t mode, gain;
    const char *keys, *log;
    int32_t afterMode, afterGain;
  } cases[] = {
      {1, 50, "UX", "FFI_SetGainMode(0) FFI_SetGain(150) FFI_SetGainMode(0) FFI_SetGain(50)", 1, 50},
      {0, 0, "UX", "FFI_SetGainMode(0) FFI_SetGain(100) FFI_SetGainMode(1)", 0, 0},
      {0, 0, "RUUE", "FFI_SetGainMode(0) FFI_SetGain(10) FFI_SetGain(20)", 1, 20},
  };
  for (const auto &c : cases) {
    Page();
    ffm_Set(&ctx, FFDB_GAIN_MODE, c.mode);
    ffm_Set(&ctx, FFDB_GAIN, c.gain);
    // The gain-mode choice starts on the stored mode.
    Keys(c.mode ? "GLDRE" : "GLDRDE");
    ASSERT_EQ(ctx.dialog.id, FFM_DLG_GAIN_EDIT);
    if (c.mode == 0) Save("ff-gain-edit.png");
    Keys(c.keys);
    EXPECT_EQ(Log(), c.log) << c.keys;
    EXPECT_EQ(Ff(FFDB_GAIN_MODE), c.afterMode) << c.keys;
    EXPECT_EQ(Ff(FFDB_GAIN), c.afterGain) << c.keys;
    // Back on the Settings tab's first item, the menu open.
    EXPECT_EQ(ctx.dialog.id, FFM_DLG_SETTINGS);
    EXPECT_TRUE(ff_IsMenuOpen());
    EXPECT_EQ(ff_GetCurrentMenu(), FFM_TAB_SETTINGS);
  }
}

// ENTER on the page (the page's key handling gives the status machine
// its ENTER event): alarm 82 with automatic gain; the gain edit opened from
// the page goes straight back to it.
TEST_F(FishfinderMenu, GainEditFromThePage)
{
  START();
  ASSERT_EQ(QMX_SUCCESS, fe_SUB_EventProcessing(ME_SELECT, &ctx));
  EXPECT_TRUE(fe_IsAlarmRaised(82));
  EXPECT_EQ(ctx.dialog.id, 0);
  EXPECT_EQ(ctx.status, FE_ST_NAVIGATION);
  for (char leave : std::string("EX")) {
    Page();
    ffm_Set(&ctx, FFDB_GAIN_MODE, 1);
    ffm_Set(&ctx, FFDB_GAIN, 7);
    ASSERT_EQ(QMX_SUCCESS, ff_OpenSensitivityWindow(&ctx));
    EXPECT_EQ(ctx.dialog.id, FFM_DLG_GAIN_EDIT);
    EXPECT_EQ(ctx.status, FE_ST_DIALOG);
    EXPECT_EQ(ctx.prevStatus, FE_ST_NAVIGATION);
    EXPECT_FALSE(ff_IsMenuOpen());
    Keys(std::string("RRU") + leave);
    EXPECT_EQ(ctx.dialog.id, 0) << leave;
    EXPECT_EQ(ctx.status, FE_ST_NAVIGATION) << leave;
    EXPECT_FALSE(ff_IsMenuOpen());
    EXPECT_EQ(Ff(FFDB_GAIN), leave == 'E' ? 8 : 7);
  }
}

TEST_F(FishfinderMenu, PingRateTypedAndAutomatic)
{
  START();
  // ENTER on "Manual" changes nothing: only right opens the edit.
  Keys("GLLDRDE");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_PING);
  EXPECT_EQ(Log(), "");
  Keys("R");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_PING_EDIT);
  Keys("RUUUUU");
  EXPECT_EQ(Log(), "") << "nothing is sent while typing";
  Save("ff-ping-edit.png");
  Keys("E");
  EXPECT_EQ(Ff(FFDB_PING_MODE), 1);
  EXPECT_EQ(Ff(FFDB_PING_RATE), 50);
  EXPECT_EQ(Log(), "FFI_SetPingMode(0) FFI_SetPingRate(50)");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_PING);
  // Back to automatic with ENTER (the engine's rate is kept only when the
  // engine reports a valid status).
  ffm_ClearEngineLog();
  Keys("UE");
  EXPECT_EQ(Ff(FFDB_PING_MODE), 0);
  EXPECT_EQ(Log(), "FFI_SetPingMode(1)");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_SONAR);
  Save("ff-menu-sonar.png");
}

TEST_F(FishfinderMenu, TransmitPulseEdit)
{
  START();
  // Untouched, ENTER keeps the stored width and cycle and makes them manual.
  ffm_Set(&ctx, FFDB_TX_PARAM0, 300);
  ffm_Set(&ctx, FFDB_TX_PARAM1, 5);
  Keys("GLLDDRDE");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_PULSE_EDIT);
  Keys("E");
  EXPECT_EQ(Ff(FFDB_TX_MODE), 1);
  EXPECT_EQ(Ff(FFDB_TX_PARAM0), 300);
  EXPECT_EQ(Ff(FFDB_TX_PARAM1), 5);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_SONAR);
  EXPECT_TRUE(ff_IsMenuOpen());
  // Right walks the four width digits, then the two cycle digits, then
  // back to the width.
  Page();
  Keys("GLLDDRDE");
  const struct {
    int32_t field, digit;
  } walk[] = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {0, 0}};
  for (const auto &w : walk) {
    Keys("R");
    EXPECT_EQ(ctx.dialog.word4, w.field);
    EXPECT_EQ(ctx.dialog.word5, w.digit);
  }
  // EXIT after digits: automatic stored, the engine goes back to automatic;
  // manual stored, the stored width and cycle are sent again.
  for (int32_t stored : {0, 1}) {
    Page();
    ffm_Set(&ctx, FFDB_TX_MODE, stored);
    ffm_Set(&ctx, FFDB_TX_PARAM0, 300);
    ffm_Set(&ctx, FFDB_TX_PARAM1, 5);
    Keys(stored ? "GLLDDRE" : "GLLDDRDE");
    ASSERT_EQ(ctx.dialog.id, FFM_DLG_PULSE_EDIT) << stored;
    Keys("RRRUX");
    EXPECT_EQ(Log(), stored
                         ? "FFI_SetTransmitMode(0) FFI_SetTransmitParameter(0, 301) FFI_SetTransmitParameter(0, 300) "
                           "FFI_SetTransmitParameter(1, 5)"
                         : "FFI_SetTransmitMode(0) FFI_SetTransmitParameter(0, 301) FFI_SetTransmitMode(1)");
    EXPECT_EQ(Ff(FFDB_TX_MODE), stored);
    EXPECT_EQ(Ff(FFDB_TX_PARAM0), 300);
  }
}

TEST_F(FishfinderMenu, NoiseTogglesAndApplies)
{
  START();
  Keys("GLDDDDDR");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_NOISE);
  const struct {
    char key;
    int32_t stored;
    const char *sent;
  } steps[] = {{'D', 0, "FFI_SetNoiseFilter(4)"},
               {'D', 1, "FFI_SetNoiseFilter(0)"},
               {'U', 0, "FFI_SetNoiseFilter(4)"},
               {'U', 1, "FFI_SetNoiseFilter(0)"}};
  for (const auto &s : steps) {
    ffm_ClearEngineLog();
    Keys(std::string(1, s.key));
    EXPECT_EQ(Ff(FFDB_NOISE_FILTER), s.stored);
    EXPECT_EQ(Log(), s.sent);
  }
  Keys("D");
  Keys("E");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_SETTINGS);
  EXPECT_EQ(Ff(FFDB_NOISE_FILTER), 0) << "the applied choice stays";
}

TEST_F(FishfinderMenu, ClutterEditAndItsEdges)
{
  START();
  ffm_Set(&ctx, FFDB_CLUTTER, 4);
  ffm_Set(&ctx, FFDB_DEPTH_CLUTTER, 20);
  Keys("GLDDDDE");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_CLUTTER_EDIT);
  Save("ff-clutter-edit.png");
  Keys("E");
  EXPECT_EQ(Ff(FFDB_CLUTTER), 4);
  EXPECT_EQ(Ff(FFDB_DEPTH_CLUTTER), 20);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_SETTINGS);
  // Left on the first clutter digit and right on the last depth-clutter
  // digit stay; the four digits are one line.
  Page();
  Keys("GLDDDDE");
  const struct {
    char key;
    int32_t field, digit;
  } walk[] = {{'L', 0, 0}, {'R', 0, 1}, {'R', 1, 0}, {'R', 1, 1}, {'R', 1, 1}, {'L', 1, 0}, {'L', 0, 1}};
  for (const auto &w : walk) {
    Keys(std::string(1, w.key));
    EXPECT_EQ(ctx.dialog.word4, w.field) << w.key;
    EXPECT_EQ(ctx.dialog.word5, w.digit) << w.key;
  }
  Keys("URRRUX");
  EXPECT_EQ(Log(), "FFI_SetClutter(7) FFI_SetDepthClutter(17) FFI_SetClutter(6) FFI_SetDepthClutter(16)");
  // While the simulation runs the edit does not open.
  Page();
  ffm_Set(&ctx, FFDB_SIMULATION_OFF, 0);
  Keys("GLDDDDE");
  EXPECT_TRUE(fe_IsAlarmRaised(98));
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_SETTINGS);
}

TEST_F(FishfinderMenu, DepthRangeAndColourLine)
{
  START();
  Keys("GLDDDRDE");
  EXPECT_EQ(Ff(FFDB_RANGE_MODE), 1);
  EXPECT_EQ(Log(), "FFI_SetRangeMode(2)");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_SETTINGS);
  Save("ff-menu-settings.png");
  // EXIT shows the stored mode again, left on "Auto" applies it.
  Keys("RDX");
  EXPECT_EQ(Ff(FFDB_RANGE_MODE), 1);
  Keys("RUL");
  EXPECT_EQ(Ff(FFDB_RANGE_MODE), 0);
  EXPECT_EQ(Log(), "FFI_SetRangeMode(2) FFI_SetRangeMode(1)");
  // The colour line follows every digit; EXIT sends the stored line again.
  ffm_ClearEngineLog();
  Keys("UE");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_COLOUR_EDIT);
  Keys("UUX");
  EXPECT_EQ(Log(), "FFI_SetColorline(4) FFI_SetColorline(5) FFI_SetColorline(3)");
  EXPECT_EQ(Ff(FFDB_COLOR_LINE), 3);
  Keys("EUE");
  EXPECT_EQ(Ff(FFDB_COLOR_LINE), 4);
}

// The page's mode labels follow the gain and range modes chosen in the
// Settings tab: 735 / 736 automatic / manual gain, 730 / 731 automatic /
// shifted range.
TEST_F(FishfinderMenu, ModeLabelsFollowTheSettingsTab)
{
  START();
  const struct {
    int32_t gainMode;
    const char *keys;
    int32_t label, id;
  } cases[] = {
      {1, "GLDRUE", 1, 735},       // gain mode "Auto"
      {0, "GLDRDERUE", 1, 736},    // gain edit, one step, ENTER
      {0, "GLDDDRDE", 0, 731},     // range "Shift"
      {0, "GLDDDRDERUE", 0, 730},  // then back to "Auto"
  };
  for (const auto &c : cases) {
    Page();
    ffm_Set(&ctx, FFDB_GAIN_MODE, c.gainMode);
    ASSERT_EQ(QMX_SUCCESS, ff_UpdateModeInfo(&ctx, 0));
    ASSERT_EQ(QMX_SUCCESS, ff_UpdateModeInfo(&ctx, 1));
    Keys(c.keys);
    EXPECT_EQ(ModeInfoWindowWD.langO[c.label].id, c.id) << c.keys;
  }
}

}  // namespace

namespace {

// The windows' side of the delayed commit: steps arm it, a step while the
// commit key is on its way is refused, the commit key (code 3, an up move
// in dialog status; its release 131 codes nothing) is taken once, closing
// cancels.
TEST_F(FishfinderMenu, DelayedCommitFlags)
{
  START();
  HandClock now;
  now.now(5000);
  ff_ArmCommit();
  EXPECT_EQ(ffenter, 1);
  EXPECT_EQ(fftime, 5000u);
  EXPECT_EQ(ffsendcommand, 0);
  EXPECT_EQ(ff_TakeCommit(), 0) << "a real up key is a step";
  // The front-end loop's part, more than 103 ticks later.
  ffsendcommand = 1;
  ffenter = 0;
  EXPECT_EQ(ff_StepAllowed(), 0);
  ctx.status = FE_ST_DIALOG;
  ctx.dialog.id = FFM_DLG_SONAR;
  FeKbdMsg press = {1, 3, 0, {0, 0}}, release = {1, 131, 0, {0, 0}};
  EXPECT_EQ(fe_EventCoding(FE_QUEUE_KBD, &press, &ctx), ME_OPTION_UP);
  EXPECT_EQ(ctx.dialog.moveDir, 1);
  EXPECT_EQ(fe_EventCoding(FE_QUEUE_KBD, &release, &ctx), ME_NONE);
  EXPECT_EQ(ff_TakeCommit(), 1);
  EXPECT_EQ(ff_TakeCommit(), 0);
  EXPECT_EQ(ff_StepAllowed(), 1);
  ff_ArmCommit();
  ff_CancelCommit();
  EXPECT_EQ(ffenter, 0);
}

}  // namespace

namespace {

// The Display tab: each choice applied as it moves, the Symbol View rule.
TEST_F(FishfinderMenu, DisplayTabAppliesAtOnce)
{
  START();
  Keys("GRD");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_DISPLAY);
  // Display mode: factory Symbol View (4); down wraps to Normal.
  Keys("RD");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_DISPLAY_MODE);
  EXPECT_EQ(Ff(FFDB_ECHO_MODE), 0);
  Keys("D");
  EXPECT_EQ(Ff(FFDB_ECHO_MODE), 1);
  Keys("UU");
  EXPECT_EQ(Ff(FFDB_ECHO_MODE), 4);
  EXPECT_TRUE(fe_IsAlarmRaised(84)) << "Symbol View without fish symbols";
  EXPECT_EQ(Log(), "FFI_SetDisplayMode(0) FFI_SetDisplayMode(3) FFI_SetDisplayMode(0) FFI_SetDisplayMode(4)");
  // A key closes the alarm; the alarm manager, closing it, brings the
  // Normal layout back.
  Keys("E");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_DISPLAY_MODE);
  ASSERT_EQ(QMX_SUCCESS, fe_AlarmManager(&ctx));
  EXPECT_EQ(Ff(FFDB_ECHO_MODE), 0);
  EXPECT_EQ(ffm_EngineLog().back(), "FFI_SetDisplayMode(0)");
  Keys("E");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_DISPLAY);
  // Chart speed and depth cursor.
  ffm_ClearEngineLog();
  Keys("DRDDL DRD");
  EXPECT_EQ(Ff(FFDB_CHART_SPEED), 2);
  EXPECT_EQ(Ff(FFDB_CURSOR_MODE), 0);
  EXPECT_EQ(Log(), "FFI_SetChartSpeed(1) FFI_SetChartSpeed(2) FFI_SetCursorMode(1)");
  Save("ff-menu-display.png");
  Keys("X");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_DISPLAY);
  Keys("DD");
  EXPECT_EQ(ctx.dialog.id, FE_DLG_MENU_BAR) << "down on the last item";
  EXPECT_EQ(ExitAll(), 1);
  EXPECT_EQ(ctx.status, FE_ST_NAVIGATION);
}

}  // namespace
