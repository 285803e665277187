// The features' hooks: a list runs in the order of its additions and stops
// at a fatal status, and the chart's redraw runs the moments it owns in
// drawing order with only the hooks a test adds.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/chartscreen/fe_screen.h"
#include "shell/controller/tests/fe_chart_world.h"
#include "frontend/hooks/fe_hooks.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

constexpr QMX_Status kWarning = 0x14000077u;
constexpr QMX_Status kFatal = 0x04000077u;

struct Seen {
  FeHookPoint point;
  int32_t arg;
  bool operator==(const Seen &) const = default;
};
std::vector<Seen> gSeen;
FeHookPoint gFailAt = FE_HOOK_COUNT;

template <FeHookPoint Point>
QMX_Status Record(FrontEndDB *, int32_t arg)
{
  gSeen.push_back({Point, arg});
  return Point == gFailAt ? kFatal : QMX_SUCCESS;
}

QMX_Status First(FrontEndDB *, int32_t arg)
{
  gSeen.push_back({FE_HOOK_START_PAGES, arg});
  return kWarning;
}
QMX_Status Second(FrontEndDB *, int32_t arg)
{
  gSeen.push_back({FE_HOOK_START_LATE, arg});
  return QMX_SUCCESS;
}
QMX_Status Fails(FrontEndDB *, int32_t) { return kFatal; }

// Each test starts with no hook and leaves the program's hooks as it found
// them.
class FrontEndHooks : public ::testing::Test {
 protected:
  void SetUp() override
  {
    fe_HookSetAside();
    gSeen.clear();
    gFailAt = FE_HOOK_COUNT;
  }
  void TearDown() override { fe_HookRestore(); }
};

TEST_F(FrontEndHooks, AListRunsInOrderKeepsOneOfEachAndStopsAtAFatalStatus)
{
  EXPECT_EQ(QMX_SUCCESS, fe_HookRun(FE_HOOK_PALETTE, nullptr, 3)) << "no hook: success";
  ASSERT_EQ(QMX_SUCCESS, fe_HookAdd(FE_HOOK_PALETTE, First));
  ASSERT_EQ(QMX_SUCCESS, fe_HookAdd(FE_HOOK_PALETTE, Second));
  ASSERT_EQ(QMX_SUCCESS, fe_HookAdd(FE_HOOK_PALETTE, First)) << "a connect function run again";
  EXPECT_EQ(QMX_SUCCESS, fe_HookRun(FE_HOOK_PALETTE, nullptr, 3)) << "the last hook's status";
  EXPECT_EQ((std::vector<Seen>{{FE_HOOK_START_PAGES, 3}, {FE_HOOK_START_LATE, 3}}), gSeen);

  gSeen.clear();
  ASSERT_EQ(QMX_SUCCESS, fe_HookAdd(FE_HOOK_ALARM_CLOSED, Fails));
  ASSERT_EQ(QMX_SUCCESS, fe_HookAdd(FE_HOOK_ALARM_CLOSED, First));
  EXPECT_EQ(kFatal, fe_HookRun(FE_HOOK_ALARM_CLOSED, nullptr, 0));
  EXPECT_TRUE(gSeen.empty()) << "nothing runs after a fatal status";

  EXPECT_EQ(FE_ERR_HOOKS, fe_HookAdd(FE_HOOK_COUNT, First));
  EXPECT_EQ(FE_ERR_HOOKS, fe_HookAdd(FE_HOOK_PALETTE, nullptr));
  EXPECT_EQ(FE_ERR_HOOKS, fe_HookRun(FE_HOOK_COUNT, nullptr, 0));
}

TEST_F(FrontEndHooks, AFullListRefusesMoreAndTheListsSetAsideComeBack)
{
  const FeHook distinct[] = {
      Record<FE_HOOK_START_PAGES>,  Record<FE_HOOK_START_LATE>,   Record<FE_HOOK_PALETTE>,
      Record<FE_HOOK_ALARM_CLOSED>, Record<FE_HOOK_REDRAW_CLEAR>, Record<FE_HOOK_SHIP_MOVED>,
      Record<FE_HOOK_SHIP_BAND>,    Record<FE_HOOK_SHIP_PLACED>,  Record<FE_HOOK_SHIP_CANCELLED>};
  QMX_Status last = QMX_SUCCESS;
  int32_t added = 0;
  for (FeHook hook : distinct)
    if ((last = fe_HookAdd(FE_HOOK_SENSOR_DATA, hook)) == QMX_SUCCESS) ++added;
  EXPECT_EQ(FE_ERR_HOOKS, last);
  EXPECT_EQ(8, added);
  EXPECT_EQ(QMX_SUCCESS, fe_HookRun(FE_HOOK_SENSOR_DATA, nullptr, 0));
  EXPECT_EQ(8u, gSeen.size());

  // One level of setting aside: the full list comes back, the new one goes.
  fe_HookSetAside();
  ASSERT_EQ(QMX_SUCCESS, fe_HookAdd(FE_HOOK_PALETTE, First));
  fe_HookRestore();
  gSeen.clear();
  EXPECT_EQ(QMX_SUCCESS, fe_HookRun(FE_HOOK_PALETTE, nullptr, 0));
  EXPECT_TRUE(gSeen.empty());
  EXPECT_EQ(QMX_SUCCESS, fe_HookRun(FE_HOOK_SENSOR_DATA, nullptr, 0));
  EXPECT_EQ(8u, gSeen.size());
}

// The redraw of a chart with only the hooks added here: what is drawn by
// XOR cleared first, then the overlay stages in drawing order; a fatal
// status at a stage ends the walk there.
TEST_F(FrontEndHooks, TheRedrawRunsItsMomentsInDrawingOrder)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ChartWorld w;
  FrontEndDB *ctx = w.ctx;
  for (auto [point, hook] : std::initializer_list<std::pair<FeHookPoint, FeHook>>{
           {FE_HOOK_REDRAW_CLEAR, Record<FE_HOOK_REDRAW_CLEAR>},
           {FE_HOOK_REDRAW_FORGET, Record<FE_HOOK_REDRAW_FORGET>},
           {FE_HOOK_OVERLAY_TARGETS, Record<FE_HOOK_OVERLAY_TARGETS>},
           {FE_HOOK_OVERLAY_BEARINGS, Record<FE_HOOK_OVERLAY_BEARINGS>},
           {FE_HOOK_OVERLAY_LINES, Record<FE_HOOK_OVERLAY_LINES>},
           {FE_HOOK_OVERLAY_POINTS, Record<FE_HOOK_OVERLAY_POINTS>},
           {FE_HOOK_OVERLAY_CURSOR, Record<FE_HOOK_OVERLAY_CURSOR>},
           {FE_HOOK_OVERLAY_TRAILS, Record<FE_HOOK_OVERLAY_TRAILS>},
           {FE_HOOK_PICTURE_DONE, Record<FE_HOOK_PICTURE_DONE>},
       })
    ASSERT_EQ(QMX_SUCCESS, fe_HookAdd(point, hook));

  ctx->event = ME_NONE;
  ASSERT_EQ(QMX_SUCCESS, fe_Redraw(ctx, 4, 'A', 1));
  ChartWorld::Requests();
  EXPECT_EQ(18, REDRAW_GetStatus());
  // The world has no port database: the cursor's stage says so (arg 0).
  const std::vector<Seen> order = {
      {FE_HOOK_REDRAW_CLEAR, 0},     {FE_HOOK_REDRAW_FORGET, 0},  {FE_HOOK_OVERLAY_TARGETS, 0},
      {FE_HOOK_OVERLAY_BEARINGS, 0}, {FE_HOOK_OVERLAY_LINES, 0},  {FE_HOOK_OVERLAY_POINTS, 0},
      {FE_HOOK_OVERLAY_CURSOR, 0},   {FE_HOOK_OVERLAY_TRAILS, 0}, {FE_HOOK_PICTURE_DONE, 0}};
  EXPECT_EQ(order, gSeen);

  gSeen.clear();
  gFailAt = FE_HOOK_OVERLAY_LINES;
  ctx->event = ME_NONE;
  EXPECT_EQ(kFatal, fe_Redraw(ctx, 4, 'A', 1));
  ChartWorld::Requests();
  ASSERT_FALSE(gSeen.empty());
  EXPECT_EQ(FE_HOOK_OVERLAY_LINES, gSeen.back().point) << "the walk ends at the failing stage";
  ipc_EndRun();
}

}  // namespace
