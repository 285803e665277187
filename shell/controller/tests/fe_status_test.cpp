// The status machines and the transitions on a front-end context: the
// changes of status with the data requests they send on COMMAND, the start
// screen, the quiet period of the plan status and the standard window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "frontend/status/fe_status.h"
#include "shell/controller/fe_status_machines.h"
#include "shell/controller/fe_transitions.h"
#include "shell/ui/fe_standard_display.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

using Requests = std::vector<std::vector<int32_t>>;
using Machines = StatusFixture;

#define BEGIN()               \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  Begin()

QMX_Status Process(FrontEndDB &ctx, int32_t event)
{
  ctx.event = event;
  return PLMOD_ProcessEvent(&ctx);
}

TEST_F(Machines, StartUpWaitsForAFixAfter206Ticks)
{
  BEGIN();
  ctx.status = FE_ST_SHUTDOWN;
  Process(ctx, ME_SELECT);
  EXPECT_EQ(ME_SELECT, ctx.event) << "the shutdown status leaves its event";
  ctx.status = FE_ST_TUTORIAL;
  Process(ctx, ME_SELECT);
  EXPECT_EQ(ME_SELECT, ctx.event);

  ctx.status = FE_ST_STARTUP;
  ctx.navWinId = 23;
  ctx.initTick = 1000;
  ctx.fixState = 4;
  clock.now(1206);
  EXPECT_EQ(QMX_SUCCESS, Process(ctx, ME_NEW_DATA));
  EXPECT_EQ(FE_ST_STARTUP, ctx.status) << "a fix 206 ticks after the start is too early";
  EXPECT_EQ(ME_NONE, ctx.event);
  EXPECT_EQ(Requests{}, Commands());
  clock.now(1207);
  ctx.nav.shipUpdate[0] = 1;
  EXPECT_EQ(QMX_SUCCESS, Process(ctx, ME_NEW_DATA));
  EXPECT_EQ(FE_ST_NAVIGATION, ctx.status);
  // The first view after the start-up made the previous status the current one.
  EXPECT_EQ(FE_ST_NAVIGATION, ctx.prevStatus);
  EXPECT_EQ(21, ctx.navWinId);
  EXPECT_EQ(1, ctx.boundaryRedraw);
  EXPECT_EQ(0, ctx.nav.shipUpdate[0]);
  EXPECT_EQ((Requests{{2, 10, 1}, {6, 2, 1}, {7, 2, 1}, {9, 1, 1}, {5, 1, 1}}), Commands());
}

TEST_F(Machines, StandardWindowOnlyWithFixState4)
{
  BEGIN();
  for (int32_t status : {FE_ST_STARTUP, FE_ST_PLAN, FE_ST_DIALOG, FE_ST_CALIBRATION}) {
    Reset();
    ctx.status = status;
    ctx.prevStatus = status == FE_ST_CALIBRATION ? FE_ST_NAVIGATION : FE_ST_PLAN;
    ctx.dialog.id = status == FE_ST_DIALOG ? 81 : 0;
    ctx.navWinId = 22;
    ctx.fixState = 5;
    EXPECT_EQ(QMX_SUCCESS, Process(ctx, ME_STANDARD_WINDOW));
    EXPECT_EQ(status, ctx.status) << "fix state 5, status " << status;
    EXPECT_EQ(22, ctx.navWinId);
    ctx.fixState = 4;
    // The zoom to the ship's range answers a view status of its own (no
    // chart here).
    EXPECT_FALSE(qmx_IsFatal(Process(ctx, ME_STANDARD_WINDOW)));
    EXPECT_EQ(FE_ST_NAVIGATION, ctx.status) << status;
    EXPECT_EQ(FE_WIN_STANDARD, ctx.navWinId) << status;
    EXPECT_EQ(ME_NONE, ctx.event);
  }
  EXPECT_EQ(1, ctx.stdWinDisplay) << "from calibration with the standard configuration";
}

TEST_F(Machines, PlanQuietPeriodReturnsToNavigation)
{
  BEGIN();
  Plan_Info[PLAN_INFO_TICK] = Plan_Info[PLAN_INFO_RUNNING] = 0;
  ctx.status = FE_ST_PLAN;
  ctx.fixState = 4;
  clock.now(5000);
  Process(ctx, ME_NEW_DATA);
  ASSERT_EQ(1u, Plan_Info[PLAN_INFO_RUNNING]);
  clock.now(5000 + 30899);
  EXPECT_EQ(0x140000A4u, fe_Transfromplan(&ctx));
  for (int32_t fix : {6, 1}) {
    ctx.fixState = fix;
    clock.now(5000 + 40000);
    EXPECT_EQ(0x140000A4u, fe_Transfromplan(&ctx)) << fix;
  }
  ctx.fixState = 4;
  clock.now(5000 + 30900);
  EXPECT_EQ(QMX_SUCCESS, fe_Transfromplan(&ctx));
  EXPECT_EQ(FE_ST_NAVIGATION, ctx.status);
  EXPECT_EQ(0u, Plan_Info[PLAN_INFO_RUNNING]);
  EXPECT_EQ((Requests{{6, 2, 1}, {7, 2, 1}}), Commands());
  // A key stops the period: an alarm event in the plan status does too.
  ctx.status = FE_ST_PLAN;
  Process(ctx, ME_NEW_DATA);
  Process(ctx, ME_ALARM);
  EXPECT_EQ(0u, Plan_Info[PLAN_INFO_RUNNING]);
}

TEST_F(Machines, PlanAndNavigationTransitions)
{
  BEGIN();
  ctx.status = FE_ST_NAVIGATION;
  ctx.navWinId = 21;
  ctx.ship.x = 1000;
  ctx.ship.y = 2000;
  EXPECT_EQ(QMX_SUCCESS, Process(ctx, ME_TO_PLAN));
  EXPECT_EQ(FE_ST_PLAN, ctx.status);
  EXPECT_EQ(FE_ST_NAVIGATION, ctx.prevStatus);
  EXPECT_EQ(2, ctx.planWinId);
  EXPECT_EQ(1000, ctx.cursor.x);
  EXPECT_EQ((Requests{{6, 0, 0}, {7, 0, 0}}), Commands());

  // The 3D page stays; no plan window.
  Reset();
  ctx.navWinId = FE_WIN_3D;
  EXPECT_EQ(QMX_SUCCESS, fe_PlanStatusTransition(&ctx));
  EXPECT_EQ(FE_WIN_3D, ctx.navWinId);
  EXPECT_EQ(1, ctx.planWinId);

  // No fix: only navigation goes to plan.
  Reset();
  ctx.status = FE_ST_PLAN;
  ctx.fixState = 6;
  fe_CheckForNoFixReceived(&ctx);
  EXPECT_EQ(FE_ST_PLAN, ctx.status);
  ctx.status = FE_ST_NAVIGATION;
  ctx.fixState = 4;
  fe_CheckForNoFixReceived(&ctx);
  EXPECT_EQ(FE_ST_NAVIGATION, ctx.status);
  ctx.fixState = 6;
  fe_CheckForNoFixReceived(&ctx);
  EXPECT_EQ(FE_ST_PLAN, ctx.status);

  // Man overboard from plan and back.
  Reset();
  Commands();
  ctx.status = FE_ST_PLAN;
  ctx.fixState = 6;
  Process(ctx, ME_MOB);
  EXPECT_EQ(FE_ST_PLAN, ctx.status) << "without a fix there is no point to mark";
  EXPECT_EQ(Requests{}, Commands());
  ctx.fixState = 4;
  Process(ctx, ME_MOB);
  EXPECT_EQ(FE_ST_MOB, ctx.status);
  EXPECT_EQ((Requests{{6, 2, 1}, {7, 2, 1}}), Commands());
  Process(ctx, ME_LEAVE);
  EXPECT_EQ(FE_ST_PLAN, ctx.status);
}

TEST_F(Machines, StandardDisplayConfigurationIsAppliedOnce)
{
  BEGIN();
  ctx.chartDetail = 2;
  fe_ResetSTWDisplayConfig(&ctx);
  EXPECT_EQ(2, ctx.chartDetail) << "a restore without an application does nothing";
  fe_SetSTWDisplayConfig(&ctx);
  EXPECT_EQ(1, ctx.chartDetail);
  EXPECT_EQ(1, ctx.chartBoundary);
  EXPECT_EQ(1, fe_GetChartBoundariesFlag());
  ctx.chartBoundary = 2;  // changed by hand meanwhile
  fe_SetSTWDisplayConfig(&ctx);
  EXPECT_EQ(2, ctx.chartBoundary) << "a second application changes nothing";
  fe_ResetSTWDisplayConfig(&ctx);
  EXPECT_EQ(static_cast<int32_t>(fe_PCONST_GetChartDetail(ctx.constDB)), ctx.chartDetail);
  EXPECT_EQ(0, ctx.stdWinDisplay);
  EXPECT_EQ(0, fe_GetChartBoundariesFlag());

  // Leaving the standard window for plan with mode 2 keeps the configuration.
  ctx.navWinId = FE_WIN_STANDARD;
  ctx.stdWinMode = 2;
  fe_SetSTWDisplayConfig(&ctx);
  fe_PlanStatusTransition(&ctx);
  EXPECT_EQ(1, ctx.stdWinDisplay);
  EXPECT_EQ(0, fe_GetDontReset());
}

TEST_F(Machines, ALongEnterDoesNotConfirmTheNewMarker)
{
  BEGIN();
  ctx.status = FE_ST_DIALOG;
  ctx.prevStatus = FE_ST_NAVIGATION;
  ctx.dialog.id = 26;
  for (uint32_t held : {74u, 75u}) {
    MarkWinOpen = 0;
    clock.now(2000);
    FeKeyEvent e;
    Prepare(KC_ENTER, &e);
    clock.now(2000 + held);
    EXPECT_EQ(QMX_SUCCESS, Process(ctx, ME_SELECT));
    EXPECT_EQ(held < 75 ? 1 : 0, MarkWinOpen) << held;
    Prepare(KC_ENTER | KC_RELEASED, &e);
  }
}

// The start screen: 308 ticks, kept up while a key is held, the frame
// buffer saved to the tree's "/banner" and the file removed at the end.
TEST_F(Machines, WelcomeScreenEndsInTheEntryStatus)
{
  BEGIN();
  TestTree tree;
  tree.write("/dev/fb", std::string(64, 'F'));
  ctx.status = FE_ST_WELCOME;
  std::atomic<bool> done{false};
  QMX_Status result = 0;
  uint32_t sleeps = qmx_TestClockSleeps();
  std::thread machine([&] {
    result = Process(ctx, ME_START);
    done = true;
  });
  // Waits until the machine sleeps again and moves the clock on.
  auto tick = [&](int n) {
    for (int i = 0; i < n && !done; ++i) {
      while (!done && qmx_TestClockSleeps() <= sleeps) std::this_thread::sleep_for(std::chrono::microseconds(50));
      ++sleeps;
      qmx_TestClockAdvance(1);
    }
  };
  FeKbdMsg enter = {1, KC_ENTER, 0, {0, 0}};
  FeKbdMsg enterUp = {1, KC_ENTER | KC_RELEASED, 0, {0, 0}};
  // An ENTER pressed and let go early (meant for the warning window) does
  // not hold the screen; one held does, until it is let go.
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_KBD, &enter));
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_KBD, &enterUp));
  tick(5);
  EXPECT_TRUE(tree.exists("/banner"));
  EXPECT_EQ(std::string(64, 'F'), tree.read("/banner"));
  tick(250);
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_KBD, &enter));
  tick(400);
  EXPECT_FALSE(done) << "a held key keeps the welcome screen up";
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_KBD, &enterUp));  // let go
  tick(110);
  EXPECT_TRUE(done) << "the screen leaves on its own once the key is let go";
  machine.join();
  EXPECT_EQ(QMX_SUCCESS, result);
  EXPECT_EQ(FE_ST_ENTRY, ctx.status);
  EXPECT_EQ(FE_ST_WELCOME, ctx.prevStatus);
  EXPECT_EQ(30, ctx.returnWinId);
  EXPECT_EQ(FE_WIN_WARNING, ctx.navWinId);
  EXPECT_FALSE(tree.exists("/banner"));
  Requests sent = Commands();
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ((std::vector<int32_t>{-0}), sent[0]) << "Cmd_StartUp first";
  EXPECT_EQ((Requests{{0, 1, 1}, {1, 10, 1}, {2, 1, 1}, {4, 0, 1}, {3, 1, 1}, {13, 5, 1}}),
            Requests(sent.end() - 6, sent.end()));
}

}  // namespace
