// The go-to-waypoint dialog: the points it may choose, its time-out and
// the status it leaves to.
#include <gtest/gtest.h>

#include <string>

#include "frontend/task/fe_context.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "kernel/tasks/qmx.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "userdata/marks/mk_goto_waypoint.h"
#include "userdata/backup/tests/ud_test_backup_objects.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

namespace {

// Drives the go-to-waypoint dialog by keys, clock ticks and loss of the fix, and checks the chosen
// point, the dialog id and the status it leaves. Each test enters its own IPC namespace, then
// calls Make for the pages, the command queue, the route and the test clock, and only then opens
// the dialog. Key stores the move in the shared context, where the dialog's move event finds it.
class GotoWaypoint : public FeScreen {
 protected:
  // This is not part of SetUp because the queue and the backup objects must be made inside the
  // namespace that the test body enters first.
  void Make(int points)
  {
    MakeBackupObjects();
    // The follow-mode commands to the navigation engine.
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 15));
    ctx_.constDB = reinterpret_cast<ConstDB *>(QMXPage_ConstPageID);
    ctx_.status = FE_ST_NAVIGATION;
    ctx_.prevStatus = FE_ST_PLAN;
    ctx_.fixState = 4;
    ctx_.navWinId = 1;
    // The points lie 1000 apart along x; with 0 points the route stays empty.
    for (int i = 0; i < points; ++i)
      ASSERT_EQ(QMX_SUCCESS,
                rtm_SHPH_AppendPoint(Route(), i * 1000, 0, nullptr, nullptr, nullptr, nullptr, "", nullptr));
    qmx_TestClockEnable(1000);
  }
  void TearDown() override
  {
    // Switched off here, so that a test that stops early at a failed assertion does not leave the
    // test clock on for the next one.
    qmx_TestClockDisable();
    FeScreen::TearDown();
  }
  QMX_Status Key(int32_t move)
  {
    ctx_.dialog.moveDir = move;
    return fd_GotoWpMoveOptEvent(&ctx_);
  }
  FrontEndDB ctx_{};
};

TEST_F(GotoWaypoint, KeysThatCannotMoveRestartTheTimeOutAndOtherKeysLeave)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make(4);
  int32_t answer = 0;
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpCheckInit(&ctx_, &answer));
  EXPECT_EQ(1, answer);
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpInit(&ctx_));
  EXPECT_EQ(FE_ST_DIALOG, ctx_.status);
  EXPECT_EQ(FE_ST_NAVIGATION, ctx_.prevStatus);
  EXPECT_EQ(29, ctx_.dialog.id);
  EXPECT_EQ(1, fd_GotoWpGetState()->chosen);
  // Down from point 1, and up while the chart is being drawn, do not move
  // but restart the time-out: 700 ticks after each key the dialog stays.
  REDRAW_SetStatus(12);
  // The three rounds add up to 2100 ticks, far beyond the 720 the dialog allows, so it can stay
  // open only if each key sets the spent time back to 0.
  for (int move : {2, 1, 2}) {
    qmx_TestClockAdvance(700);
    ASSERT_EQ(QMX_SUCCESS, fd_GotoWpCheckTimeOut(&ctx_));
    ASSERT_EQ(QMX_SUCCESS, Key(move));
    EXPECT_EQ(1, fd_GotoWpGetState()->chosen);
    EXPECT_EQ(0u, fd_GotoWpGetState()->spent);
  }
  EXPECT_EQ(29, ctx_.dialog.id);
  // Another key leaves.
  ASSERT_EQ(QMX_SUCCESS, Key(3));
  EXPECT_EQ(0, ctx_.dialog.id);
  EXPECT_EQ(FE_ST_NAVIGATION, ctx_.status);
  // Leaving swaps the two statuses that opening had set, so the dialog is now the previous one.
  EXPECT_EQ(FE_ST_DIALOG, ctx_.prevStatus);
}

TEST_F(GotoWaypoint, SevenHundredTwentyOneTicksWithoutAKeyLeave)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make(3);
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpInit(&ctx_));
  // 720 ticks are still allowed and the 721st closes the dialog. The check in between must not
  // restart the count, or the single tick after it would not be enough.
  qmx_TestClockAdvance(720);
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpCheckTimeOut(&ctx_));
  EXPECT_EQ(29, ctx_.dialog.id);
  qmx_TestClockAdvance(1);
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpCheckTimeOut(&ctx_));
  EXPECT_EQ(0, ctx_.dialog.id);
  EXPECT_EQ(FE_ST_NAVIGATION, ctx_.status);
  EXPECT_EQ(0, fd_GotoWpGetState()->open);
}

TEST_F(GotoWaypoint, AnEmptyRouteOrNoFixDoesNotOpenAndARouteOfOnePointNeverMoves)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make(0);
  int32_t answer = 0;
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpCheckInit(&ctx_, &answer));
  // Answer 2 refuses the dialog and 1 allows it. The next check has a point but no fix, so there
  // the fix alone causes the refusal.
  EXPECT_EQ(2, answer);
  ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(Route(), 0, 0, nullptr, nullptr, nullptr, nullptr, "", nullptr));
  ctx_.fixState = 6;
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpCheckInit(&ctx_, &answer));
  EXPECT_EQ(2, answer);
  ctx_.fixState = 4;
  ASSERT_EQ(QMX_SUCCESS, fd_GotoWpInit(&ctx_));
  REDRAW_SetStatus(18);
  ASSERT_EQ(QMX_SUCCESS, Key(1));
  ASSERT_EQ(QMX_SUCCESS, Key(2));
  EXPECT_EQ(1, fd_GotoWpGetState()->chosen);
  // The loss of the fix leaves the dialog.
  ASSERT_EQ(QMX_SUCCESS, fd_GotoManageNoFix(&ctx_));
  EXPECT_EQ(0, ctx_.dialog.id);
}

}  // namespace
