// The first-start pop-ups: the keel offset's steps and wraps, what ENTER
// stores and sends, the shallow alarm's box and value, and the start going
// on when the second pop-up closes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "fishfinder/ff_page.h"
#include "fishfinder/ff_popups.h"
#include "fishfinder/ff_settings.h"
#include "fishfinder/ff_status_services.h"
#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/engine/ff_engine.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "gui/gui.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "tools/common/tl_sonar_sim.h"

namespace {

template <class F>
bool WaitFor(F condition)
{
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

TEST(FirstStartPopUps, KeelOffsetSteps)
{
  struct Step {
    double from;
    int32_t up;
    double to;
  };
  for (const Step &s : {Step{0.0, 1, 0.1}, Step{0.1, 0, -5.9}, Step{-5.9, 0, 5.9}, Step{5.9, 1, -5.9},
                        Step{-0.1, 1, 0.0}, Step{0.0, 0, -0.1}, Step{2.3, 0, 2.2}})
    EXPECT_NEAR(ff_StepKeelOffset(s.from, 5.9, s.up), s.to, 1e-9) << s.from << (s.up ? " up" : " down");
  EXPECT_NEAR(ff_StepKeelOffset(17.9, 17.9, 1), -17.9, 1e-9);
}

class PopUps : public StatusFixture {
 protected:
  void SetUp() override {}
  void TearDown() override
  {
    wm_ShutdownFF();
    ff_EngineHalt();
    sim.Stop();
  }
  void Start()
  {
    ASSERT_TRUE(sim.Start(tree.path("/dev/ttySAC2")));
    sim.World().SetQuiet(true);
    Begin();
    fb.assign(480 * 234, 0x0000);
    Smartcpy_SetFrameBuffer(fb.data(), 480, 234, 16);
    ASSERT_FALSE(qmx_IsFatal(wm_CreateFFWindow()));
    ASSERT_EQ(FFI_IsInitialized(), 1);
    ASSERT_TRUE(WaitFor([&] { return sim.Received().find("FSAMPTC") != std::string::npos; }));
  }
  QMX_Status Move(int32_t direction)
  {
    ctx.dialog.moveDir = direction;
    return ctx.dialog.id == 72 ? ff_TransDepthPopUpMoveOptEvent(&ctx) : ff_ShallowAlarmPopUpMoveOptEvent(&ctx);
  }

  // Pixels of `colour` where the shallow-alarm pop-up (120, 97, 240, 39)
  // shows its value: area 1, right of the box.
  int32_t ValuePixels(uint16_t colour) const
  {
    int32_t n = 0;
    for (int32_t r = 98; r < 98 + 39; ++r)
      for (int32_t c = 120 + 148; c < 120 + 148 + 56; ++c) n += fb[r * 480 + c] == colour;
    return n;
  }

  TestTree tree;
  SonarSim sim;
  std::vector<uint16_t> fb;
};

TEST_F(PopUps, KeelThenShallowAlarm)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  ctx.status = FE_ST_ENTRY;
  ctx.returnWinId = 23;
  ctx.navWinId = 1;
  // Feet: 3.0 ft stored as the keel offset and sent as 914 mm.
  fe_PCONST_SetDepthUnit(ctx.constDB, 2);
  int32_t opened = 0;
  ASSERT_FALSE(qmx_IsFatal(ff_OpenTransDepthPopUp(&ctx, &opened)));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ctx.dialog.id, 72);
  for (int i = 0; i < 30; ++i) ASSERT_FALSE(qmx_IsFatal(Move(1)));
  EXPECT_NEAR(ff_PopUpKeelOffset(), 3.0, 1e-9);
  sim.ClearLog();
  ASSERT_FALSE(qmx_IsFatal(ff_TransDepthPopUpSelectOptEvent(&ctx)));
  EXPECT_EQ(ff_GetField(&ctx, FFDB_KEEL_MODE), 0);
  EXPECT_DOUBLE_EQ(ff_GetDouble(&ctx, FFDB_KEEL_OFFSET), 3.0);
  EXPECT_TRUE(WaitFor([&] { return sim.Received().find("KEEL") != std::string::npos; }));
  EXPECT_EQ(ctx.dialog.id, 73) << "the shallow-alarm pop-up follows";

  // The box: up switches the alarm on with the stored depth; right moves
  // to the value, whose steps of 10 ft wrap at the engine's deepest alarm.
  // The value shows dark blue, in green at its default 0, and in yellow
  // on a dark blue box while it has the focus.
  ff_SetField(&ctx, FFDB_SHALLOW_LIMIT, 0);
  ASSERT_FALSE(qmx_IsFatal(ff_InitShallowAlarmPopUp(&ctx)));
  EXPECT_GT(ValuePixels(0x07E0), 0) << "the default in green";
  ff_SetField(&ctx, FFDB_SHALLOW_LIMIT, 20);
  ASSERT_FALSE(qmx_IsFatal(ff_InitShallowAlarmPopUp(&ctx)));
  EXPECT_EQ(ValuePixels(0x07E0), 0);
  EXPECT_GT(ValuePixels(0x000E), 0);
  EXPECT_EQ(ValuePixels(0xFFE0), 0);
  ASSERT_FALSE(qmx_IsFatal(Move(1)));
  EXPECT_EQ(ff_GetField(&ctx, FFDB_SHALLOW_ALARM), 0);
  EXPECT_TRUE(WaitFor([] {
    FF_AlarmStatus a{};
    FFI_GetAlarmStatus(&a);
    return std::fabs(a.w[FFAS_SHALLOW].f - 20.0f) < 0.01f;
  })) << "the stored depth sent";
  ASSERT_FALSE(qmx_IsFatal(Move(4)));
  EXPECT_EQ(ff_PopUpFocus(), 1);
  EXPECT_GT(ValuePixels(0xFFE0), 0) << "the focused value in yellow";
  EXPECT_GT(ValuePixels(0x000E), 100) << "on its box";
  ASSERT_FALSE(qmx_IsFatal(Move(1)));
  EXPECT_EQ(ff_PopUpAlarmDepth(), 30);
  ASSERT_FALSE(qmx_IsFatal(Move(3)));
  EXPECT_EQ(ff_PopUpFocus(), 0);
  EXPECT_EQ(ValuePixels(0xFFE0), 0);
  ASSERT_FALSE(qmx_IsFatal(ff_ShallowAlarmPopUpSelectOptEvent(&ctx)));
  EXPECT_EQ(ff_GetField(&ctx, FFDB_SHALLOW_LIMIT), 30);
  EXPECT_TRUE(WaitFor([] {
    FF_AlarmStatus a{};
    FFI_GetAlarmStatus(&a);
    return std::fabs(a.w[FFAS_SHALLOW].f - 30.0f) < 0.01f;
  })) << "ENTER sends the edited depth";
  EXPECT_EQ(ctx.dialog.id, 0);
  EXPECT_EQ(ctx.status, FE_ST_STARTUP);
  EXPECT_EQ(ctx.navWinId, 23);
  EXPECT_EQ(ctx.returnWinId, 1);

  // The wrap: 295 ft up is past the deepest alarm, so 0; down from 0 the
  // deepest.
  FF_AlarmStatus upper{};
  ASSERT_EQ(FFI_GetAlarmLimits(1, &upper), FFI_OK);
  const int32_t deepest = static_cast<int32_t>(upper.w[FFAS_DEEP].f);
  EXPECT_EQ(ff_UpdateAlarmValue(&ctx, deepest - 5, 1), 0);
  EXPECT_EQ(ff_UpdateAlarmValue(&ctx, 0, 0), deepest);
}

TEST_F(PopUps, UnchangedOrZeroOffsetStoresNothing)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  // Metres, 0.1 stored: up then down gives 0.1 again (unchanged); from
  // 0.0, ENTER stores nothing either.
  for (double stored : {0.1, 0.0}) {
    ff_SetDouble(&ctx, FFDB_KEEL_OFFSET, stored);
    ff_SetField(&ctx, FFDB_KEEL_MODE, 1);
    int32_t opened = 0;
    ASSERT_FALSE(qmx_IsFatal(ff_OpenTransDepthPopUp(&ctx, &opened)));
    if (stored != 0.0) {
      ASSERT_FALSE(qmx_IsFatal(Move(1)));
      ASSERT_FALSE(qmx_IsFatal(Move(2)));
    }
    ASSERT_FALSE(qmx_IsFatal(ff_TransDepthPopUpSelectOptEvent(&ctx)));
    EXPECT_EQ(ff_GetField(&ctx, FFDB_KEEL_MODE), 1) << stored;
    EXPECT_EQ(ctx.dialog.id, 73) << stored;
    ASSERT_FALSE(qmx_IsFatal(ff_CloseShallowAlarmPopUp(&ctx)));
  }
}

}  // namespace
