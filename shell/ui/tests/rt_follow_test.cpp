// Following the route: the follow-mode commands taken by the navigation
// engine's own command handler and navigation manager, whose arrival alarms
// step the target through the front end's alarm handlers; loss and return
// of the fix; the saved copy stepped during an edit; the restart from the
// flash backup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "backend/engine/be_engine.h"
#include "backend/io/be_pages.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_main.h"
#include "frontend/status/fe_status.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "menus/eblvrm/mm_ebl.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "userdata/backup/bk_task.h"
#include "kernel/devices/sys_flash.h"
#include "userdata/routes/tests/rt_route_world.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_status_services.h"

namespace {

MeterPos Metres(double lat, double lon)
{
  DegrPos d = {lat, lon};
  MeterPos m{};
  EXPECT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
  return m;
}

// The engine's side: its context takes every follow-mode command the front
// end sent, and one navigation pass gives the arrival alarms.
class Engine {
 public:
  Engine()
  {
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Mutex(QMX_MUTEX_BKEND, QMX_MUTEX_FAST));
    EXPECT_EQ(QMX_SUCCESS, qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_BKEND], &QMX_Mutexes_Table[QMX_MUTEX_BKEND],
                                        QMXPage_NmeaBkendDB, QMX_NMEA_POOL_PAGE_SIZE, 0));
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Mutex(QMX_MUTEX_NAVDATA, QMX_MUTEX_FAST));
    EXPECT_EQ(QMX_SUCCESS, qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_NAVDATA], &QMX_Mutexes_Table[QMX_MUTEX_NAVDATA],
                                        QMXPage_NavDataBkendDB, QMX_NAVDATA_PAGE_SIZE, 0));
    EXPECT_EQ(QMX_SUCCESS, NavEngine_Init(&c_));
    c_.state = BE_STATE_RUNNING;
    c_.fix.lastReported = BE_FIX_VALID;
  }
  // The follow-mode commands waiting on COMMAND as their words, each
  // handled by the engine.
  std::vector<std::array<int32_t, 10>> TakeCommands()
  {
    std::vector<std::array<int32_t, 10>> v;
    for (const BackEndCommandMsg &m : FrontEndWorld::Commands()) {
      if (m.id != BE_CMD_FOLLOW_MODE) continue;
      EXPECT_EQ(QMX_SUCCESS, Cmd_Follow_Mode(m.p, &c_));
      v.push_back(RouteWorld::Words(m));
    }
    return v;
  }
  // The ship at (lat, lon) heading east at 10 kn; the alarms of two passes.
  std::vector<AlarmMsg> Sail(double lat, double lon)
  {
    c_.fix.latitude = lat;
    c_.fix.longitude = lon;
    c_.fix.cog = 90.0;
    c_.fix.sog = 10.0;
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(QMX_SUCCESS, Navigation_Manager(&QMX_Pages_Table[QMX_PAGE_NAVDATA], &c_, &c_.fix));
    std::vector<AlarmMsg> v;
    uint8_t buffer[QMX_MESSAGE_MAX];
    while (Receive_From_Queue(QMX_QUEUE_ALARM, buffer, 0) == QMX_SUCCESS) {
      AlarmMsg a;
      std::memcpy(&a, buffer, sizeof a);
      v.push_back(a);
    }
    return v;
  }
  const FollowRequest &follow() const { return c_.follow; }

 private:
  NavEngineContext c_{};
};

// One alarm through the front end: its coder, then the alarm event.
void Deliver(FrontEndDB *ctx, const AlarmMsg &a)
{
  int32_t event = ME_NONE;
  ASSERT_EQ(QMX_SUCCESS, fe_NavAlarmManagement(ctx, &a, &event));
  ASSERT_EQ(ME_ALARM, event);
  ASSERT_FALSE(qmx_IsFatal(fe_ProcessAlarmEvent(ctx)));
}

}  // namespace

TEST(RouteFollowing, EngineArrivalsStepTheTargetToTheEndOfTrip)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  Engine engine;
  FrontEndDB *ctx = w.ctx;
  ctx->status = FE_ST_NAVIGATION;
  ctx->routeEditState = 1;
  const MeterPos start = Metres(43.0, 5.0), wp1 = Metres(43.0, 5.1), wp2 = Metres(43.0, 5.2);
  ctx->ship.x = start.x;
  ctx->ship.y = start.y;
  w.Plan({{wp1.x, wp1.y}, {wp2.x, wp2.y}});
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.Leg(1, start.x, start.y, wp1.x, wp1.y)}), engine.TakeCommands());

  const double nm = 1.0 / 60.0 / std::cos(43.0 / 57.29577951308232);  // a nautical mile of longitude
  EXPECT_TRUE(engine.Sail(43.0, 5.1 - 0.5 * nm).empty());
  auto alarms = engine.Sail(43.0, 5.1 - 0.02 * nm);
  ASSERT_EQ(1u, alarms.size());
  EXPECT_EQ(0x4000u, alarms[0].code);
  Deliver(ctx, alarms[0]);
  EXPECT_EQ(2, w.TargetIndex());
  EXPECT_EQ(2, ctx->followMode);
  EXPECT_TRUE(fe_IsAlarmRaised(13));
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.Leg(2, wp1.x, wp1.y, wp2.x, wp2.y)}), engine.TakeCommands());
  EXPECT_EQ(1, w.Backups());

  // Past the last waypoint: no target, "no leg", end of trip.
  EXPECT_TRUE(engine.Sail(43.0, 5.2 - 0.5 * nm).empty());
  alarms = engine.Sail(43.0, 5.2 + 0.01 * nm);
  ASSERT_FALSE(alarms.empty());
  Deliver(ctx, alarms[0]);
  // A second alarm of the same leg finds no target any more and is ignored.
  for (size_t i = 1; i < alarms.size(); ++i) {
    int32_t event = ME_ALARM;
    ASSERT_EQ(QMX_SUCCESS, fe_NavAlarmManagement(ctx, &alarms[i], &event));
    EXPECT_EQ(ME_NONE, event);
  }
  EXPECT_EQ(-1, w.TargetIndex());
  EXPECT_EQ(1, ctx->followMode);
  EXPECT_TRUE(fe_IsAlarmRaised(15));
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.NoLeg()}), engine.TakeCommands());
  EXPECT_EQ(0, engine.follow().mode);
}

TEST(RouteFollowing, FixLossHoldsTheTargetAndItsReturnSendsTheLegAgain)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->status = FE_ST_NAVIGATION;
  w.Plan({{10000, 0}, {20000, 0}});
  w.Follows();
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeTargetWaypoint(ctx, 0, 3));
  EXPECT_EQ(1, w.TargetIndex());
  EXPECT_EQ(3, ctx->followMode);
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.NoLeg()}), w.Follows());
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeTargetWaypoint(ctx, 0, 2));
  EXPECT_EQ(2, ctx->followMode);
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.Leg(1, 0, 0, 10000, 0)}), w.Follows());
}

TEST(RouteFollowing, ArrivalsWhileABearingLineIsFollowedStepTheHeldTarget)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->status = FE_ST_NAVIGATION;
  en_EBL_Reset();
  w.Plan({{10000, 0}, {20000, 0}});
  w.Follows();
  // Another plotter's line: the route is frozen at its target.
  ASSERT_EQ(QMX_SUCCESS, en_EBL_UpdateRemote(ctx, 0, 0, 90.0));
  EXPECT_EQ(3, ctx->followMode);
  w.Follows();
  // Each arrival steps the target without sending a leg or raising the
  // waypoint alarm; past the last point nothing is held.
  ctx->navAlarmId = 13;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessAlarmEvent(ctx));
  EXPECT_EQ(2, w.TargetIndex());
  EXPECT_EQ(3, ctx->followMode);
  EXPECT_FALSE(fe_IsAlarmRaised(13));
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.NoLeg()}), w.Follows());
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessAlarmEvent(ctx));
  EXPECT_EQ(-1, w.TargetIndex());
  EXPECT_EQ(1, ctx->followMode);
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.NoLeg()}), w.Follows());
  // Without a followed line the arrival goes to the route as before.
  ASSERT_EQ(QMX_SUCCESS, en_EBL_Stop(ctx));
  EXPECT_EQ(0x140000A4u, en_EBL_ChangeTgt(ctx));
}

TEST(RouteFollowing, ArrivalDuringAMoveStepsTheSavedCopy)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  w.Plan({{10000, 0}, {20000, 0}, {30000, 0}});
  w.Follows();
  // Point 2 is being moved.
  ctx->routeEditState = 1;
  ctx->spotState = 3;
  ctx->route.PickedRoutePoint = rt_Point(2);
  ctx->cursor.x = 20000;
  ctx->cursor.y = 0;
  ctx->prevRouteEditState = 1;
  ctx->routeEditState = 4;
  ASSERT_EQ(QMX_SUCCESS, fe_ActivateEditWpRubberBand(ctx));
  ASSERT_EQ(QMX_SUCCESS, fe_SetMiddleWaypointPosition(ctx, 21000, 4000));
  ctx->cursor.x = 21000;
  ctx->cursor.y = 4000;

  ctx->navAlarmId = 13;
  ASSERT_FALSE(qmx_IsFatal(fe_ProcessAlarmEvent(ctx)));
  EXPECT_EQ(2, ctx->route.SavedRoute.targetIndex);
  // The engine follows the saved leg, not the one being edited.
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.Leg(2, 10000, 0, 20000, 0)}), w.Follows());
  EXPECT_EQ(1, w.TargetIndex());  // the live route is not stepped

  // The confirm takes the target back from the copy: the moved point.
  ctx->prevRouteEditState = 4;
  ctx->routeEditState = 6;
  ASSERT_EQ(QMX_SUCCESS, fe_ProcessRouteEditConfirm(ctx));
  EXPECT_EQ(2, w.TargetIndex());
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.Leg(2, 10000, 0, 21000, 4000)}), w.Follows());
}

TEST(RouteFollowing, RestartRestoresTheRouteFromFlashAndFollowsPointOne)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  TestTree tree;
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(SHUT_MGT, "SHUT_MGT"));
  sys_FlashCutAfter(-1, 0);
  ASSERT_EQ(QMX_SUCCESS, sys_FlashInit());
  w.Plan({{10000, 0}, {20000, 0}, {30000, 5000}});
  ASSERT_EQ(QMX_SUCCESS, fe_ChangeTargetWaypoint(ctx, 1, 2));
  const auto planned = w.Points();
  const double length = ctx->route.RouteLength;
  // The route backup the change asked for, written by the backup task.
  BackupCyclic cyclic = {0, 0, 0};
  int32_t leave = 0;
  ASSERT_EQ(QMX_SUCCESS, bk_TaskPass(&cyclic, 0, &leave));

  // A new start: empty pages and context, the restore, then the route status.
  FormatPages();
  rt_InitRouteFields(ctx);
  ctx->followMode = 1;
  w.Follows();
  ASSERT_EQ(QMX_SUCCESS, bkm_FlashRestore(1));
  EXPECT_EQ(planned, w.Points());
  ASSERT_EQ(QMX_SUCCESS, fe_RestoreRouteStatus(ctx, 0));
  EXPECT_NEAR(length, ctx->route.RouteLength, 1e-9);
  EXPECT_EQ(1, w.TargetIndex());
  EXPECT_EQ(2, ctx->followMode);
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.Leg(1, 0, 0, 10000, 0)}), w.Follows());
}
