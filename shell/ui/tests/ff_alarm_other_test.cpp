// The Alarm/Calib and Other tabs and the fish symbol, driven by keys over
// the fishfinder page: the block bytes they write, the engine calls they
// make, the questions they ask and the front end's answers.
#include "fishfinder/ff_page.h"
#include "fishfinder/ff_settings.h"
#include "shell/controller/tests/ff_menu_fixture.h"
#include "frontend/alarms/fe_alarms.h"

namespace {

class FishfinderTabs : public FishfinderMenu {
 protected:
  // The question raised is put on screen, as the front-end loop does.
  void ShowAlarms() { ASSERT_FALSE(qmx_IsFatal(fe_AlarmManager(&ctx))); }
  double Double(uint32_t field) const { return ff_GetDouble(&ctx, field); }
};

TEST_F(FishfinderTabs, FishAlarmAndWaterTypeApplyAtOnce)
{
  START();
  Keys("GRRD");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_ALARM);
  Keys("R");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_FISH_ALARM);
  const struct {
    char key;
    int32_t size, off;
    const char *sent;
  } steps[] = {{'D', 1, 0, "FFI_SetFishAlarm(1, 0)"},
               {'D', 2, 0, "FFI_SetFishAlarm(1, 1)"},
               {'D', 3, 0, "FFI_SetFishAlarm(1, 2)"},
               {'D', 0, 1, "FFI_SetFishAlarm(0, 0)"},
               {'U', 3, 0, "FFI_SetFishAlarm(1, 2)"}};
  for (const auto &s : steps) {
    ffm_ClearEngineLog();
    Keys(std::string(1, s.key));
    EXPECT_EQ(Ff(FFDB_FISH_ALARM_TYPE), s.size);
    EXPECT_EQ(Ff(FFDB_FISH_ALARM), s.off);
    EXPECT_EQ(Log(), s.sent);
  }
  Keys("E");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_ALARM);
  // Water type: Salt to Fresh, sent while no simulation runs; only stored
  // while one does.
  ffm_ClearEngineLog();
  Keys("DDDDDR");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_WATER);
  Keys("D");
  EXPECT_EQ(Ff(FFDB_WATER_TYPE), 0);
  ffm_Set(&ctx, FFDB_SIMULATION_OFF, 0);
  Keys("D");
  EXPECT_EQ(Ff(FFDB_WATER_TYPE), 1);
  EXPECT_EQ(Log(), "FFI_SetCalibrationParameter(4, 0)");
  Keys("L");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_ALARM);
  Keys("D");
  EXPECT_EQ(ctx.dialog.id, FE_DLG_MENU_BAR) << "down on the last item";
}

TEST_F(FishfinderTabs, ShallowAndDeepAlarmsWithTheirEditor)
{
  START();
  // The deep alarm on at 30: a shallow alarm of 40 is refused and the
  // editor stays open on the stored depth; 20 is taken.
  ffm_Set(&ctx, FFDB_DEEP_ALARM, 0);
  ffm_Set(&ctx, FFDB_DEEP_LIMIT, 30);
  Keys("GRRDDR");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_SHALLOW);
  Keys("UE");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_ALARM_VALUE);
  EXPECT_FALSE(ff_IsMenuOpen());
  Keys("RUUUU");
  Save("ff-alarm-edit.png");
  Keys("E");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_ALARM_VALUE);
  EXPECT_EQ(Ff(FFDB_SHALLOW_ALARM), 1);
  EXPECT_EQ(Log(), "");
  Keys("RUUE");
  EXPECT_EQ(Ff(FFDB_SHALLOW_ALARM), 0);
  EXPECT_EQ(Ff(FFDB_SHALLOW_LIMIT), 20);
  EXPECT_EQ(Log(), "FFI_SetDepthAlarm(1, 1, 20)");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_SHALLOW);
  EXPECT_TRUE(ff_IsMenuOpen());
  // A deep alarm below the shallow one is refused the same way.
  ffm_ClearEngineLog();
  Keys("LDR");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_DEEP);
  Keys("E");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_ALARM_VALUE) << "the deep alarm shows On...";
  Keys("RDDE");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_ALARM_VALUE);
  EXPECT_EQ(Ff(FFDB_DEEP_LIMIT), 30);
  Keys("X");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_DEEP);
  // ENTER on "Off" switches the alarm off; a toggle left with the left key
  // is dropped.
  Keys("DE");
  EXPECT_EQ(Ff(FFDB_DEEP_ALARM), 1);
  EXPECT_EQ(Log(), "FFI_SetDepthAlarm(2, 0, 30)");
  Save("ff-menu-alarm.png");
  Keys("UR DL");
  EXPECT_EQ(Ff(FFDB_SHALLOW_ALARM), 0);
  int32_t shown = -1;
  ASSERT_EQ(QMX_SUCCESS, mm_GetListElem(&ffshallowalarmWD, &shown));
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(ExitAll(), 1);
}

TEST_F(FishfinderTabs, SignedOffsetsInTheirUnits)
{
  START();
  const struct {
    const char *path, *keys;
    uint32_t unit;
    int32_t simulationOff;
    uint32_t offField, valueField;
    double value;
    const char *sent;
    int32_t alarm;
  } cases[] = {
      {"GRRDDDDDR", "UE U R RU RUUUUU E", 1, 1, FFDB_TEMP_OFFSET_OFF, FFDB_TEMP_OFFSET, -1.5,
       "FFI_SetCalibrationParameter(1, -150)", 91},
      {"GRRDDDDR", "UE R RU RUUUUU E", 2, 1, FFDB_KEEL_MODE, FFDB_KEEL_OFFSET, 1.5,
       "FFI_SetCalibrationParameter(0, 457)", 90},
      {"GRRDDDDDR", "UE R RUU RUUU E", 1, 0, FFDB_TEMP_OFFSET_OFF, FFDB_TEMP_OFFSET, 2.3, "", 0},
      {"GRRDDDDDR", "UE R RUU RUUU E", 1, 1, FFDB_TEMP_OFFSET_OFF, FFDB_TEMP_OFFSET, 2.3,
       "FFI_SetCalibrationParameter(1, 230)", 91},
  };
  for (const auto &c : cases) {
    Page();
    fe_PCONST_SetDepthUnit(ctx.constDB, c.unit);
    ffm_Set(&ctx, FFDB_SIMULATION_OFF, c.simulationOff);
    Keys(c.path);
    Keys(c.keys);
    EXPECT_EQ(Ff(c.offField), 0) << c.keys;
    EXPECT_DOUBLE_EQ(Double(c.valueField), c.value) << c.keys;
    EXPECT_EQ(Log(), c.sent) << c.keys;
    if (c.alarm) {
      EXPECT_TRUE(fe_IsAlarmRaised(c.alarm)) << c.keys;
    } else {
      EXPECT_FALSE(fe_IsAlarmRaised(90) || fe_IsAlarmRaised(91)) << "nothing while simulating";
    }
    EXPECT_EQ(ctx.dialog.id, c.offField == FFDB_KEEL_MODE ? FFM_DLG_KEEL : FFM_DLG_TEMP);
  }
}

TEST_F(FishfinderTabs, FishSymbolRules)
{
  START();
  // Factory: Symbol View with no fish symbols.
  Keys("GRDDDDR");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_FISH_SYMBOL);
  const struct {
    char key;
    int32_t symbol, mode;
    const char *sent;
  } steps[] = {{'D', 0, 4, "FFI_SetFishSymbol(0)"},  {'D', 1, 4, "FFI_SetFishSymbol(1)"},
               {'D', 2, 0, "FFI_SetDisplayMode(0)"}, {'U', 1, 0, "FFI_SetFishSymbol(1)"},
               {'U', 0, 0, "FFI_SetFishSymbol(0)"},  {'U', 2, 0, ""}};
  for (const auto &s : steps) {
    ffm_ClearEngineLog();
    Keys(std::string(1, s.key));
    EXPECT_EQ(Ff(FFDB_FISH_SYMBOL), s.symbol) << s.key;
    EXPECT_EQ(Ff(FFDB_ECHO_MODE), s.mode) << s.key;
    EXPECT_EQ(Log(), s.sent) << s.key;
    if (s.symbol == 1) Save("ff-fish-symbol.png");
  }
  Keys("E");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_DISPLAY);
  EXPECT_EQ(ExitAll(), 1);
}

TEST_F(FishfinderTabs, SimulationAskedStartedAndStopped)
{
  START();
  Keys("GRRRD");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_OTHER);
  Keys("R");
  ASSERT_EQ(ctx.dialog.id, FFM_DLG_SIMULATION);
  Keys("D");
  EXPECT_TRUE(fe_IsAlarmRaised(81));
  EXPECT_EQ(Ff(FFDB_SIMULATION_OFF), 1);
  EXPECT_EQ(Log(), "") << "nothing before ENT";
  ShowAlarms();
  Keys("E");
  EXPECT_EQ(Ff(FFDB_SIMULATION_OFF), 0);
  EXPECT_EQ(Ff(FFDB_CLUTTER), 0);
  EXPECT_EQ(Ff(FFDB_DEPTH_CLUTTER), 0);
  EXPECT_EQ(Log(), "FFI_SetClutter(0) FFI_SetDepthClutter(0) FFI_ActivateSimulation(1)");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_SIMULATION) << "the answer's key went no further";
  // Stopping: clutter 6 and 16, then the whole block again.
  ffm_ClearEngineLog();
  Keys("D");
  EXPECT_EQ(Ff(FFDB_SIMULATION_OFF), 1);
  EXPECT_EQ(Ff(FFDB_CLUTTER), 6);
  EXPECT_EQ(Ff(FFDB_DEPTH_CLUTTER), 16);
  EXPECT_EQ(Log(), "FFI_ActivateSimulation(0) fe_sendRestoreFFsettings()");
  // Declined, or left to time out: the choice shows "Off" again.
  for (const char *answer : {"X", ""}) {
    ffm_ClearEngineLog();
    clock.now(10000);
    Keys("D");
    ShowAlarms();
    if (*answer) {
      Keys(answer);
    } else {
      clock.now(10000 + 600);
      ShowAlarms();
    }
    int32_t shown = -1;
    ASSERT_EQ(QMX_SUCCESS, mm_GetListElem(&ffsimulationwindowWD, &shown));
    EXPECT_EQ(shown, 1) << answer;
    EXPECT_FALSE(fe_IsAlarmRaised(81)) << answer;
    EXPECT_EQ(Ff(FFDB_SIMULATION_OFF), 1) << answer;
    EXPECT_EQ(Log(), "") << answer;
  }
  Save("ff-menu-other.png");
  Keys("L");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_OTHER);
  EXPECT_EQ(ExitAll(), 1);
}

TEST_F(FishfinderTabs, RestoreAndVersion)
{
  START();
  const std::vector<uint8_t> factory = Block();
  // Declined with CLR: only the two restore words change.
  Keys("GRRRDD");
  ASSERT_EQ(ctx.dialog.word4, 1);
  Keys("E");
  EXPECT_TRUE(fe_IsAlarmRaised(79));
  ShowAlarms();
  Keys("X");
  EXPECT_EQ(Ff(FFDB_RESTORE_CHOICE), 1);
  EXPECT_EQ(Ff(FFDB_RESTORE_DONE), 1);
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_OTHER);
  EXPECT_EQ(ctx.dialog.word4, 1) << "Restore Setting highlighted again";
  // Confirmed while a simulation runs: the factory block, sent whole after
  // a reset, the tabs showing the factory choices.
  ffm_Set(&ctx, FFDB_SIMULATION_OFF, 0);
  ffm_Set(&ctx, FFDB_GAIN, 77);
  ffm_Set(&ctx, FFDB_FISH_ALARM_TYPE, 2);
  ffm_Set(&ctx, FFDB_DISPLAY_MODE, 1);
  ffm_Set(&ctx, FFDB_RANGE_MODE, 2);
  ffm_Set(&ctx, FFDB_GAIN_MODE, 1);
  ASSERT_EQ(QMX_SUCCESS, ff_InitFFWindows(&ctx));
  ASSERT_EQ(QMX_SUCCESS, ff_UpdateModeInfo(&ctx, 0));
  ASSERT_EQ(QMX_SUCCESS, ff_UpdateModeInfo(&ctx, 1));
  ffm_ClearEngineLog();
  Keys("E");
  ShowAlarms();
  Save("ff-restore.png");
  Keys("E");
  std::vector<uint8_t> expected = factory;
  expected[FFDB_RESTORE_CHOICE] = 1;  // the decline above; not a factory value
  EXPECT_EQ(Block(), expected);
  EXPECT_EQ(Log(), "FFI_ActivateSimulation(0) FFI_ResetFishFinder(1) fe_sendRestoreFFsettings()");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_OTHER);
  EXPECT_EQ(ctx.dialog.word4, 1);
  int32_t shown = -1;
  ASSERT_EQ(QMX_SUCCESS, mm_GetListElem(&ffishalarmwindowWD, &shown));
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(QMX_SUCCESS, mm_GetListElem(&ffdisplaymodewindowWD, &shown));
  EXPECT_EQ(shown, 4);
  // The page's labels read "A-Range" and "A-Sens" again.
  EXPECT_EQ(ModeInfoWindowWD.langO[0].id, 730);
  EXPECT_EQ(ModeInfoWindowWD.langO[1].id, 735);
  // The version window: blank lines without a sonar; EXIT back on its item.
  Keys("DE");
  EXPECT_EQ(ctx.dialog.id, FE_DLG_FF_VERSION);
  EXPECT_EQ(ffVersionInfoWD.open, 1);
  Keys("X");
  EXPECT_EQ(ctx.dialog.id, FFM_DLG_OTHER);
  EXPECT_EQ(ctx.dialog.word4, 2);
  EXPECT_EQ(ExitAll(), 1);
  EXPECT_EQ(ctx.status, FE_ST_NAVIGATION);
}

}  // namespace
