// Route planning and editing on the route page, through the plan status's
// route-edit step: waypoints at the cursor, insert, move, remove, reverse,
// abort, and the follow-mode commands each change sends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_main.h"
#include "frontend/status/fe_status.h"
#include "frontend/settings/fe_tables.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/tests/fe_png.h"
#include "gui/gui.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_route_plan_window.h"
#include "menus/mm_services.h"
#include "shell/controller/fe_status_machines.h"
#include "shell/ui/fe_keycoders.h"
#include "userdata/routes/tests/rt_route_world.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_status_services.h"

namespace {

using P = std::array<int32_t, 2>;

// One key through the plan key coders and, when they ask for it, the
// route-edit step of the plan status.
void Key(FrontEndDB *ctx, int32_t index, int32_t state)
{
  FeKeyEvent key = {index, state, 0, 0};
  int32_t event = ME_NONE;
  QMX_Status st = QMX_SUCCESS;
  if (index == KI_ENTER)
    st = fd_KeyEnterInPlanStatus(&key, ctx, &event);
  else if (state == KEY_PRESSED)
    st = fd_KeyClearInPlanStatus(ctx, &event);
  else
    st = fd_KeyClearLastWpt(ctx, &event);
  ASSERT_FALSE(qmx_IsFatal(st));
  if (event == ME_ROUTE_EDIT) {
    ASSERT_FALSE(qmx_IsFatal(MOTOR_PLAN_RouteEditEvent(ctx)));
  }
}
void Enter(FrontEndDB *ctx)
{
  Key(ctx, KI_ENTER, KEY_PRESSED);
  Key(ctx, KI_ENTER, KEY_RELEASED);
}

// ENTER with the leg (2) or the point (3) at `index` picked.
void EnterOn(FrontEndDB *ctx, int32_t spot, int32_t index)
{
  ctx->spotState = spot;
  ctx->route.PickedRoutePoint = rt_Point(index);
  Enter(ctx);
}

}  // namespace

TEST(RoutePlanning, EnterBuildsStartAndWaypointsAndFollowsTheFirst)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  w.Cursor(10000, 0);
  Enter(ctx);
  EXPECT_EQ((std::vector<P>{{0, 0}, {10000, 0}}), w.Points());
  EXPECT_EQ(1, w.TargetIndex());
  EXPECT_EQ(2, ctx->followMode);
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.Leg(1, 0, 0, 10000, 0)}), w.Follows());
  EXPECT_EQ(1, w.Backups());
  EXPECT_EQ(2, ctx->routeEditState);

  // ENTER again without moving: nothing added, alarm 22.
  Enter(ctx);
  EXPECT_EQ(2u, w.Points().size());
  EXPECT_TRUE(fe_IsAlarmRaised(22));
  fe_RemAlarm(22);
  fe_AlarmManager(ctx);

  w.Cursor(20000, 5000);
  Enter(ctx);
  EXPECT_EQ((std::vector<P>{{0, 0}, {10000, 0}, {20000, 5000}}), w.Points());
  EXPECT_EQ(1, w.TargetIndex());
  EXPECT_TRUE(w.Follows().empty());  // the followed leg stays
  EXPECT_NEAR(w.Length(), ctx->route.RouteLength, 1e-9);

  // Names: the start, numbered and padded names.
  char name[16];
  struct Case {
    int32_t index, length, padded, numbered;
    const char *text;
  };
  const uint8_t *start = cl_GetLangString(43);
  ASSERT_NE(nullptr, start);
  const std::string startText(reinterpret_cast<const char *>(start + 1), start[0]);
  for (const Case &c :
       {Case{1, 7, 0, 1, "WP 1"}, Case{2, 6, 1, 0, "WP   2"}, Case{2, 7, 0, 0, "WP 2"}, Case{1, 3, 0, 1, "WP "}}) {
    ASSERT_EQ(QMX_SUCCESS, fe_GetWaypointName(Route(), rt_Point(c.index), name, c.length, c.padded, c.numbered));
    EXPECT_STREQ(c.text, name) << c.index;
  }
  ASSERT_EQ(QMX_SUCCESS, fe_GetWaypointName(Route(), rt_Point(0), name, 7, 0, 1));
  EXPECT_EQ(startText, name);
  EXPECT_EQ("START", startText);
}

TEST(RoutePlanning, FirstWaypointWithoutFixStartsAtTheCursorAndHoldsTheTarget)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->fixState = 6;
  ctx->routeEditState = 1;
  w.Cursor(-5000, 7000);
  Enter(ctx);  // starts the band at the cursor
  EXPECT_EQ(2, ctx->routeEditState);
  EXPECT_TRUE(w.Points().empty());
  w.Cursor(3000, 7000);
  Enter(ctx);
  EXPECT_EQ((std::vector<P>{{-5000, 7000}, {3000, 7000}}), w.Points());
  EXPECT_EQ(3, ctx->followMode);
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.NoLeg()}), w.Follows());
  // The first waypoint at the ship itself is refused.
  ASSERT_EQ(QMX_SUCCESS, fe_RouteManagement(ctx, 1, 1, nullptr));
  EXPECT_EQ(RT_AT_SHIP, fd_GenerateNewWaypoint(ctx, ctx->ship.x, ctx->ship.y));
  EXPECT_TRUE(w.Points().empty());
}

TEST(RouteEditing, InsertOnALegKeepsOrTakesTheTarget)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  struct Case {
    int32_t leg;  // the picked leg's start
    P newTarget;  // the target after the insert
    int32_t targetIndex;
  };
  // Target at point 2 (20000, 0).
  for (const Case &c : {Case{0, {20000, 0}, 3}, Case{1, {15000, 900}, 2}}) {
    SCOPED_TRACE(c.leg);
    RouteWorld w;
    FrontEndDB *ctx = w.ctx;
    w.Plan({{10000, 0}, {20000, 0}, {30000, 0}});
    ASSERT_EQ(QMX_SUCCESS, fe_ChangeTargetWaypoint(ctx, 1, 2));
    w.Follows();
    w.Backups();
    const int32_t before = ctx->routeEditState;

    w.Cursor(15000, 500);
    EnterOn(ctx, 2, c.leg);
    EXPECT_EQ(3, ctx->routeEditState);
    EXPECT_EQ(5u, w.Points().size());
    EXPECT_NE(0, fe_GetFreezeRouteBackup());
    ASSERT_EQ(QMX_SUCCESS, fe_SetMiddleWaypointPosition(ctx, 15000, 900));
    w.Cursor(15000, 900);
    Enter(ctx);

    const auto p = w.Points();
    ASSERT_EQ(5u, p.size());
    EXPECT_EQ((P{15000, 900}), p[c.leg + 1]);
    EXPECT_EQ(c.targetIndex, w.TargetIndex());
    EXPECT_EQ(c.newTarget, p[w.TargetIndex()]);
    const auto prev = p[w.TargetIndex() - 1];
    EXPECT_EQ(
        (std::vector<std::array<int32_t, 10>>{w.Leg(c.targetIndex, prev[0], prev[1], c.newTarget[0], c.newTarget[1])}),
        w.Follows());
    EXPECT_EQ(before, ctx->routeEditState);
    EXPECT_EQ(0, fe_GetFreezeRouteBackup());
    EXPECT_EQ(1, w.Backups());
    EXPECT_NEAR(w.Length(), ctx->route.RouteLength, 1e-6);
    char name[12];
    rtm_SHPH_GetComment(Route(), rt_Point(c.leg + 1), name);
    EXPECT_STREQ("WP", name);
  }
}

TEST(RouteEditing, InsertOnAFullRouteRaisesAlarm21AndChangesNothing)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  for (int32_t i = 1; i < RT_MAX_POINTS; ++i) w.Plan({{i * 1000, i % 2 * 500}});
  ASSERT_EQ(RT_MAX_POINTS, rt_PointCount());
  const auto before = w.Points();
  ctx->routeEditState = 1;
  w.Cursor(1500, 100);
  EnterOn(ctx, 2, 1);
  EXPECT_TRUE(fe_IsAlarmRaised(21));
  EXPECT_EQ(before, w.Points());
  EXPECT_EQ(1, ctx->routeEditState);
  EXPECT_EQ(0, fe_GetFreezeRouteBackup());
  EXPECT_EQ(nullptr, ctx->route.PickedRoutePoint);
  // Planning another waypoint is refused the same way.
  EXPECT_EQ(RT_ROUTE_FULL, fd_GenerateNewWaypoint(ctx, 777, 777));
}

TEST(RouteEditing, MoveOntoAnotherPointIsRefusedAndAbortRestoresIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  w.Plan({{10000, 0}, {20000, 0}, {30000, 0}});
  ASSERT_EQ(QMX_SUCCESS, rtm_SHSI_SetProperties(Route(), 2, 1, 0));
  w.Follows();
  const auto before = w.Points();
  const double length = ctx->route.RouteLength;

  w.Cursor(20000, 0);
  EnterOn(ctx, 3, 2);
  EXPECT_EQ(4, ctx->routeEditState);
  w.Cursor(10000, 0);  // onto point 1
  ASSERT_EQ(QMX_SUCCESS, fe_SetMiddleWaypointPosition(ctx, 10000, 0));
  Enter(ctx);
  EXPECT_TRUE(fe_IsAlarmRaised(22));
  EXPECT_EQ(4, ctx->routeEditState);  // the point still follows the cursor
  w.Cursor(22000, 3000);
  ASSERT_EQ(QMX_SUCCESS, fe_SetMiddleWaypointPosition(ctx, 22000, 3000));
  EXPECT_EQ((P{22000, 3000}), w.Points()[2]);

  // CLEAR aborts the move: position, properties and length come back.
  Key(ctx, KI_CLR, KEY_PRESSED);
  Key(ctx, KI_CLR, KEY_RELEASED);
  EXPECT_EQ(before, w.Points());
  uint8_t props = 0;
  rtm_SHSI_GetProperties(Route(), 2, &props, nullptr);
  EXPECT_EQ(1, props);
  EXPECT_NEAR(length, ctx->route.RouteLength, 1e-9);
  EXPECT_EQ(1, ctx->routeEditState);
  EXPECT_EQ(1, w.TargetIndex());
  EXPECT_EQ(0, fe_GetFreezeRouteBackup());
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.Leg(1, 0, 0, 10000, 0)}), w.Follows());
}

TEST(RouteEditing, MovedPointLosesItsNameAndTheLengthFollows)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  w.Plan({{10000, 0}, {20000, 0}});
  ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_SetComment(Route(), rt_Point(1), "HARBOUR"));
  w.Cursor(10000, 0);
  EnterOn(ctx, 3, 1);
  w.Cursor(12000, 4000);
  ASSERT_EQ(QMX_SUCCESS, fe_SetMiddleWaypointPosition(ctx, 12000, 4000));
  w.Follows();
  Enter(ctx);
  EXPECT_EQ((std::vector<P>{{0, 0}, {12000, 4000}, {20000, 0}}), w.Points());
  char name[12];
  rtm_SHPH_GetComment(Route(), rt_Point(1), name);
  EXPECT_STREQ("WP", name);
  EXPECT_NEAR(w.Length(), ctx->route.RouteLength, 1e-6);
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.Leg(1, 0, 0, 12000, 4000)}), w.Follows());
  EXPECT_EQ(2, ctx->routeEditState);
}

TEST(RouteEditing, ClearRemovesPickedOrLastPointsDownToNothing)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  w.Plan({{10000, 0}, {20000, 0}, {30000, 0}});
  w.Follows();

  // The picked middle point of three legs: the bridging leg replaces its two.
  ctx->spotState = 3;
  ctx->route.PickedRoutePoint = rt_Point(2);
  Key(ctx, KI_CLR, KEY_PRESSED);
  Key(ctx, KI_CLR, KEY_RELEASED);
  EXPECT_EQ((std::vector<P>{{0, 0}, {10000, 0}, {30000, 0}}), w.Points());
  EXPECT_NEAR(w.Length(), ctx->route.RouteLength, 1e-6);
  EXPECT_EQ(2, ctx->routeEditState);

  // CLEAR released with the last point out of view (no chart here) asks
  // "Delete WP?"; its ENT answer removes the point.
  ctx->routeEditState = 1;
  ctx->spotState = 1;
  const auto answerYes = [&] {
    Key(ctx, KI_CLR, KEY_PRESSED);
    Key(ctx, KI_CLR, KEY_RELEASED);
    ASSERT_TRUE(fe_IsAlarmRaised(4));
    fe_RemAlarm(4);
    ctx->prevRouteEditState = ctx->routeEditState;
    ctx->routeEditState = 12;
    ASSERT_FALSE(qmx_IsFatal(MOTOR_PLAN_RouteEditEvent(ctx)));
  };
  answerYes();
  EXPECT_EQ((std::vector<P>{{0, 0}, {10000, 0}}), w.Points());
  EXPECT_EQ(1, ctx->routeEditState);

  // The only waypoint goes with the start; the target is dropped.
  w.Follows();
  answerYes();
  EXPECT_TRUE(w.Points().empty());
  EXPECT_EQ(nullptr, ctx->route.RouteTarget);
  EXPECT_EQ(1, ctx->followMode);
  EXPECT_EQ(0.0, ctx->route.RouteLength);
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.NoLeg()}), w.Follows());
  // With a fix, planning starts again on the empty route.
  EXPECT_EQ(2, ctx->routeEditState);

  // CLEAR with an empty route and nothing picked: "No WP Present!".
  ctx->routeEditState = 1;
  Key(ctx, KI_CLR, KEY_PRESSED);
  EXPECT_TRUE(fe_IsAlarmRaised(31));
}

// A CLR whose press closed a window (here the menu bar) comes back to the
// chart for its release: that release leaves the route alone, and a CLR
// pressed on the chart still asks for the last point.
TEST(RouteEditing, ClearThatClosedAWindowLeavesTheRouteAlone)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  w.Plan({{10000, 0}, {20000, 0}});
  const std::vector<P> route = w.Points();
  ctx->routeEditState = 1;
  fe_ResetAlarmTable();
  fe_InitializeKeyboardInfo(&ctx->keys);
  // A keypad code through the key table and the coder of the status.
  const auto code = [&](uint8_t key) {
    const FeKbdMsg m = {1, key, 0, {0, 0}};
    FeKeyEvent e{};
    EXPECT_EQ(QMX_SUCCESS, fe_PrepareKeyEventForDecoding(&m, &ctx->keys, ctx->status, &e));
    int32_t event = ME_NONE;
    const QMX_Status st = ctx->status == FE_ST_DIALOG ? fe_KeyCodOnDialogStatus(&e, &m, ctx, &event)
                                                      : fe_KeyCodOnPlanStatus(&e, &m, ctx, &event);
    EXPECT_FALSE(qmx_IsFatal(st));
    if (event == ME_ROUTE_EDIT) {
      EXPECT_FALSE(qmx_IsFatal(MOTOR_PLAN_RouteEditEvent(ctx)));
    }
    return event;
  };
  ctx->status = FE_ST_DIALOG;
  ctx->prevStatus = FE_ST_PLAN;
  ctx->dialog.id = FE_DLG_MENU_BAR;
  EXPECT_EQ(ME_LEAVE, code(KC_CLR));
  // What the leave does: the chart again, in the plan status.
  ctx->status = FE_ST_PLAN;
  ctx->prevStatus = FE_ST_DIALOG;
  ctx->dialog.id = FE_DLG_NONE;
  EXPECT_EQ(ME_NONE, code(KC_CLR | KC_RELEASED));
  EXPECT_FALSE(fe_IsAlarmRaised(4));
  EXPECT_EQ(1, ctx->routeEditState);
  EXPECT_EQ(route, w.Points());

  // The next CLR, pressed and released on the chart: "Delete WP?".
  code(KC_CLR);
  code(KC_CLR | KC_RELEASED);
  EXPECT_TRUE(fe_IsAlarmRaised(4));
  EXPECT_EQ(route, w.Points());
}

TEST(RouteEditing, ReverseTurnsTheRouteAndFollowsTheNewFirstWaypoint)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  w.Plan({{10000, 0}, {20000, 0}, {30000, 0}});
  ASSERT_EQ(QMX_SUCCESS, rtm_SHPH_SetComment(Route(), rt_Point(3), "END"));
  w.Follows();
  ctx->routeEditState = 1;
  ASSERT_EQ(QMX_SUCCESS, fe_ReverseRoute(ctx));
  EXPECT_EQ((std::vector<P>{{30000, 0}, {20000, 0}, {10000, 0}, {0, 0}}), w.Points());
  char name[12];
  rtm_SHPH_GetComment(Route(), rt_Point(0), name);
  EXPECT_STREQ("", name);
  rtm_SHPH_GetComment(Route(), rt_Point(3), name);
  EXPECT_STREQ("WP", name);
  EXPECT_EQ(1, w.TargetIndex());
  EXPECT_EQ((std::vector<std::array<int32_t, 10>>{w.Leg(1, 30000, 0, 20000, 0)}), w.Follows());
  EXPECT_EQ(1, w.Backups());
}

TEST(RouteEditing, OperationsCopyRebuildDeleteAndRejectUnknown)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  w.Plan({{10000, 0}, {20000, 0}});
  ASSERT_EQ(QMX_SUCCESS, fe_RouteManagement(ctx, 0, 1, nullptr));
  EXPECT_EQ(3, ctx->route.SavedRoute.count);
  EXPECT_EQ(1, ctx->route.SavedRoute.targetIndex);
  ASSERT_EQ(QMX_SUCCESS, fe_RouteManagement(ctx, 1, 1, nullptr));
  EXPECT_TRUE(w.Points().empty());
  EXPECT_EQ(1, ctx->followMode);
  ASSERT_EQ(QMX_SUCCESS, fe_RouteManagement(ctx, 3, 1, nullptr));
  EXPECT_EQ((std::vector<P>{{0, 0}, {10000, 0}, {20000, 0}}), w.Points());
  EXPECT_EQ(1, w.TargetIndex());
  EXPECT_EQ(2, ctx->followMode);
  EXPECT_NEAR(w.Length(), ctx->route.RouteLength, 1e-6);
  EXPECT_EQ(RT_ERR_BAD_OPERATION, fe_RouteManagement(ctx, 7, 1, nullptr));

  // A goto point that is already a route point adds nothing; finishing
  // the goto raises alarm 22.
  GotoTargetPoint g = {"MARK", 20000, 0};
  ASSERT_EQ(QMX_SUCCESS, fe_RouteManagement(ctx, 5, 3, &g));
  EXPECT_EQ(2, ctx->route.RouteAppendState);
  EXPECT_EQ(3u, w.Points().size());
  ASSERT_EQ(QMX_SUCCESS, fe_RouteManagement(ctx, 4, 3, nullptr));
  EXPECT_TRUE(fe_IsAlarmRaised(22));
}

TEST(RoutePlanning, PlanningWindowShowsTheRouteWithTheBand)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  fe_PCONST_SetBoatSpeed(ctx->constDB, 6.0);
  fe_PCONST_SetMDistUnit(ctx->constDB, 1);
  ctx->routeEditState = 1;
  ctx->fixState = 4;
  ASSERT_EQ(QMX_SUCCESS, fd_StartRoutePlanningMode(ctx));
  EXPECT_EQ(2, ctx->routeEditState);
  EXPECT_EQ(3, ctx->planWinId);
  ASSERT_NE(nullptr, wm_RoutePlanWindow());
  EXPECT_STREQ("START", OldWptName);
  w.Plan({{10000, 0}, {20000, 0}});
  w.Cursor(20000, 9000);
  ASSERT_EQ(QMX_SUCCESS, fd_UpdateRoutePlanningWindow(ctx));
  const double band = rt_Range(ctx, MeterPos{20000, 0}, MeterPos{20000, 9000});
  EXPECT_DOUBLE_EQ(band, ctx->route.RubberLegLength);
  EXPECT_STREQ("WP 2", OldWptName);
  // The fields on screen, to the digits they show: the band's leg, the
  // route with it, its time to go at the boat speed and the boat speed.
  const auto field = [](int32_t i) { return std::string(ManToWaypointWD.fieldO[i].text); };
  EXPECT_NEAR(band, std::stod(field(WM_RP_FIELD_LEG)), 0.05);
  const double total = w.Length() + band;
  EXPECT_NEAR(total, std::stod(field(WM_RP_FIELD_TOTAL)), 0.5);
  EXPECT_NEAR(6.0, std::stod(field(WM_RP_FIELD_SPEED)), 0.1);
  EXPECT_EQ(0, ManToWaypointWD.fieldO[WM_RP_FIELD_TTG].badValue);
  fe_test_SavePng(w.Display().data(), 480, 234, std::string(PLOTTER_TEST_PICTURES) + "/route-planning-window.png");
  // In kilometres once the window is filled again.
  fe_PCONST_SetMDistUnit(ctx->constDB, 4);
  ASSERT_EQ(QMX_SUCCESS, fd_UpdateRoutePlanCoreWindow(ctx, 0, 1));
  EXPECT_NEAR(total * 1.852, std::stod(field(WM_RP_FIELD_TOTAL)), 0.5);
  // Closing the plan window takes the window off the screen.
  ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentPlanWindow(ctx, 1));
  EXPECT_EQ(nullptr, wm_RoutePlanWindow());
}

TEST(RoutePlanning, WithoutABoatSpeedTheTimeToGoIsAtTheSpeedOverGround)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  fe_PCONST_SetMDistUnit(ctx->constDB, 1);
  ctx->routeEditState = 1;
  ctx->fixState = 4;
  const auto field = [](int32_t i) { return std::string(ManToWaypointWD.fieldO[i].text); };
  // Settings' speed, speed over ground (valid or not): the speed shown and
  // whether a time to go is shown.
  const struct {
    double set, sog;
    int32_t sogValid;
    double shown;
    bool ttg;
  } cases[] = {
      {0.0, 12.0, 1, 12.0, true}, {6.0, 12.0, 1, 6.0, true}, {0.0, 12.0, 0, 0.0, false}, {0.0, 0.0, 1, 0.0, false}};
  for (const auto &c : cases) {
    fe_PCONST_SetBoatSpeed(ctx->constDB, c.set);
    ctx->live.sog = c.sog;
    ctx->live.sogValid = c.sogValid;
    ASSERT_EQ(QMX_SUCCESS, fd_StartRoutePlanningMode(ctx));
    w.Cursor(20000, 9000);
    ASSERT_EQ(QMX_SUCCESS, fd_UpdateRoutePlanCoreWindow(ctx, 0, 1));
    EXPECT_NEAR(c.shown, std::stod(field(WM_RP_FIELD_SPEED)), 0.05) << c.set << " " << c.sog;
    EXPECT_EQ(c.ttg ? 0 : 1, ManToWaypointWD.fieldO[WM_RP_FIELD_TTG].badValue) << c.set << " " << c.sog;
    if (c.set == 0.0 && c.ttg)
      fe_test_SavePng(w.Display().data(), 480, 234, std::string(PLOTTER_TEST_PICTURES) + "/route-planning-sog.png");
    ASSERT_EQ(QMX_SUCCESS, fe_CloseCurrentPlanWindow(ctx, 1));
    ctx->routeEditState = 1;
  }
}

TEST(RoutePlanning, EnterOnAPickedPortOpensItsServicesOrSaysThereAreNone)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  RouteWorld w;
  FrontEndDB *ctx = w.ctx;
  ctx->routeEditState = 1;
  ctx->spotState = 5;
  ctx->serrindexChart = -1;
  const FeKeyEvent key = {KI_ENTER, KEY_PRESSED, 0, 0};
  int32_t event = ME_NONE;
  // No port of the database has services.
  ctx->portsWithItems = 2;
  ASSERT_EQ(QMX_SUCCESS, fd_KeyEnterInPlanStatus(&key, ctx, &event));
  EXPECT_EQ(ME_NONE, event);
  EXPECT_TRUE(fe_IsAlarmRaised(27));
  // Some have: the services dialog, without the chart's services file.
  ctx->portsWithItems = 1;
  ASSERT_EQ(QMX_SUCCESS, fd_KeyEnterInPlanStatus(&key, ctx, &event));
  EXPECT_EQ(ME_OPEN_DIALOG, event);
  EXPECT_EQ(30, ctx->dialog.id);
}
