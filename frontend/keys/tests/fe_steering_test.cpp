// Manual steering (knob acceleration, the draining of queued knob steps,
// the rejoin of the route), the knob direction of the dialogs, the option
// select bar, the 3D window's size and the demo tour's start.
#include <gtest/gtest.h>

#include <vector>

#include "chart/slots/cdt_context.h"
#include "frontend/alarms/fe_alarms.h"
#include "shell/controller/fe_demo.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/status/fe_status.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/pages/fe_tags.h"
#include "shell/ui/fe_view3d_page.h"
#include "frontend/task/fd_heap.h"
#include "frontend/task/tests/fe_world.h"
#include "shell/ui/fe_manual_steering.h"
#include "userdata/memory/rtm_page.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "view3d/i3d_view.h"
#include "view3d/state/i3d_state.h"

TEST(Steering, KnobStepsAccelerateAndRestartAfterAPause)
{
  fe_SUB_ResetKnob();
  std::vector<int32_t> factors;
  uint32_t now = 1000;
  fe_SUB_AccelerateKnob(1, now);  // the first step sets the clock
  now += 30;                      // a pause
  factors.push_back(fe_SUB_AccelerateKnob(1, now));
  for (int32_t i = 0; i < 11; ++i) factors.push_back(fe_SUB_AccelerateKnob(1, now += 5));
  EXPECT_EQ(factors, (std::vector<int32_t>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 21}));
  EXPECT_EQ(fe_SUB_AccelerateKnob(-1, now += 11), -1) << "after a pause of 11 ticks";
  EXPECT_EQ(fe_SUB_AccelerateKnob(-1, now += 10), -3);
}

TEST(Steering, DrainingTakesOnlyKnobStepsAndKeepsOtherKeys)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  const FeKbdMsg queued[] = {
      {1, KC_STEP_UP, 1, {}},    {1, KC_STEP_UP | KC_RELEASED, 1, {}},
      {1, KC_STEP_UP, 1, {}},    {1, KC_GOTO, 0, {}},  // a key pressed among the steps
      {1, KC_STEP_DOWN, -1, {}},
  };
  for (const FeKbdMsg &m : queued) ASSERT_EQ(Frontend_Queues_Send(QMX_QUEUE_KBD, &m), QMX_SUCCESS);
  int32_t step = 1;
  ASSERT_EQ(fe_SUB_DrainKnobSteps(&step), QMX_SUCCESS);
  EXPECT_EQ(step, 3);
  // The GOTO press and the later step are still there, in their order.
  std::vector<int32_t> codes;
  for (;;) {
    int q = 0;
    uint8_t buffer[QMX_MESSAGE_MAX];
    if (Frontend_Queues_Receive(&q, buffer, 0) != QMX_SUCCESS) break;
    codes.push_back(reinterpret_cast<FeKbdMsg *>(buffer)->code);
  }
  EXPECT_EQ(codes, (std::vector<int32_t>{KC_GOTO, KC_STEP_DOWN}));
}

TEST(Steering, TheKnobDirectionOfTheDialogs)
{
  FrontEndDB ctx{};
  const struct {
    int32_t id, change, atOpening, afterKeys;
  } rows[] = {{18, 1, 1, 0}, {98, 1, 1, 0}, {168, 1, 1, 0}, {54, 1, 1, 1}, {0, 1, 0, 0}, {81, 1, 0, 1},
              {1, 0, 1, 0},  {49, 0, 1, 0}, {79, 0, 1, 1},  {24, 0, 0, 1}, {7, 0, 0, 0}, {178, 0, 0, 0}};
  for (const auto &r : rows) {
    const EncDialogEntry *e = en_DIALOG_Entry(r.id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->change, r.change) << r.id;
    EXPECT_EQ(e->atOpening, r.atOpening) << r.id;
    EXPECT_EQ(e->afterKeys, r.afterKeys) << r.id;
    en_SetEncoderDir(1 - r.atOpening);
    EXPECT_EQ(fe_PDLOGWID_SetType(&ctx.dialog.id, r.id), QMX_SUCCESS);
    EXPECT_EQ(en_GetEncoderDir(), r.atOpening) << r.id;
  }
  en_SetEncoderDir(1);
  EXPECT_EQ(fe_PDLOGWID_SetType(&ctx.dialog.id, 179), FE_BAD_DIALOG);
  EXPECT_EQ(ctx.dialog.id, 179) << "stored before the refusal";
  EXPECT_EQ(en_GetEncoderDir(), 1);
  EXPECT_EQ(en_DIALOG_SetChange(179, 1), FE_BAD_DIALOG);

  // Knob turns in a dialog become moves in the dialog's direction.
  ctx.status = FE_ST_DIALOG;
  ctx.navWinId = 1;
  ctx.splitWinId[0] = ctx.splitWinId[1] = 1;
  const FeKeyEvent knob = {KI_ENCODER, KEY_PRESSED, 1, 0};
  const struct {
    int32_t dialog, step, moveDir, event;
  } turns[] = {
      {1, 1, 1, ME_OPTION_DOWN}, {1, -1, 2, ME_OPTION_UP}, {7, 1, 4, ME_OPTION_DOWN}, {7, -1, 3, ME_OPTION_UP}};
  for (const auto &t : turns) {
    fe_PDLOGWID_SetType(&ctx.dialog.id, t.dialog);
    const FeKbdMsg msg = {1, KC_STEP_UP, (int8_t)t.step, {}};
    int32_t event = 0;
    EXPECT_EQ(fe_ManualModeCoding(&knob, &msg, &ctx, &event), QMX_SUCCESS);
    EXPECT_EQ(ctx.dialog.moveDir, t.moveDir) << t.dialog << " " << t.step;
    EXPECT_EQ(event, t.event);
  }
  // The KNOB press toggles the direction where the dialog allows it.
  fe_PDLOGWID_SetType(&ctx.dialog.id, 18);
  const FeKeyEvent press = {KI_KNOB, KEY_PRESSED, 1, 0};
  int32_t event = 0;
  EXPECT_EQ(fe_ManualModeCoding(&press, nullptr, &ctx, &event), QMX_SUCCESS);
  EXPECT_EQ(en_GetEncoderDir(), 0);
  // CLR with neither range marker, bearing line nor manual steering goes on
  // to the status's own coder.
  ctx.status = FE_ST_NAVIGATION;
  const FeKeyEvent clr = {KI_CLR, KEY_PRESSED, 1, 0};
  EXPECT_EQ(fe_ManualModeCoding(&clr, nullptr, &ctx, &event), FE_NOT_MINE);
}

namespace {

RTMPage *Route() { return reinterpret_cast<RTMPage *>(QMXPage_RTMRoutePageID); }

// A route of n points 20 km apart eastwards.
void MakeRoute(int32_t n)
{
  ASSERT_EQ(rtm_InitPage(Route(), FD_ROUTE_PAGE_SIZE), QMX_SUCCESS);
  ASSERT_EQ(rtm_InitLine(Route(), RTM_KIND_ROUTE), QMX_SUCCESS);
  for (int32_t i = 0; i < n; ++i)
    ASSERT_EQ(
        rtm_SHPH_AppendPoint(Route(), 1000000 + 20000 * i, 5000000, nullptr, nullptr, nullptr, nullptr, "P", nullptr),
        QMX_SUCCESS);
}

int16_t Points()
{
  int16_t n = 0;
  rtm_GetCountOfLine(Route(), &n);
  return n;
}

}  // namespace

TEST(Steering, TheRejoinInsertsTheLeaveAndRejoinPoints)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  const MeterPos leave = {1050000, 5030000}, rejoin = {1070000, 5030000};
  const struct {
    int32_t points;
    MeterPos leave, rejoin;
    int32_t inserted;
    bool alarm;
  } cases[] = {
      {10, leave, rejoin, 2, false},
      {98, leave, rejoin, 2, false},
      {99, leave, rejoin, 1, false},              // one place left: the rejoin position
      {100, leave, rejoin, 0, true},              // full: alarm 21, nothing inserted
      {10, leave, {1050000, 5030010}, 1, false},  // leave and rejoin together: the leave position
      {10, leave, {1080000, 5000000}, 0, false},  // back on the point before the target
  };
  for (const auto &c : cases) {
    MakeRoute(c.points);
    fe_RemAlarm(21);
    FollowStatus = {4, 5, c.leave, c.rejoin};  // the leg 4-5 was left, 5 is the target
    w.ctx.route.RouteLength = 1000.0;
    int32_t inserted = -1;
    ASSERT_EQ(fe_SUB_RejoinRoute(&w.ctx, Route(), 5, &inserted), QMX_SUCCESS) << c.points;
    EXPECT_EQ(inserted, c.inserted) << c.points;
    EXPECT_EQ(fe_IsAlarmRaised(21), c.alarm) << c.points;
    EXPECT_EQ(Points(), c.points + c.inserted) << c.points;
    MeterPos p{};
    if (c.inserted >= 1) {
      rtm_SHSI_GetPosition(Route(), 5, &p);
      const MeterPos first = c.inserted == 2 || c.rejoin.y == 5030010 ? c.leave : c.rejoin;
      EXPECT_EQ(p.x, first.x) << c.points;
      EXPECT_NE(w.ctx.route.RouteLength, 1000.0) << "the total length follows the new points";
    }
    if (c.inserted == 2) {
      rtm_SHSI_GetPosition(Route(), 6, &p);
      EXPECT_EQ(p.x, c.rejoin.x);
    }
  }
}

TEST(Steering, NoTargetIsNoRejoinNotAHalt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  MakeRoute(5);
  w.ctx.followMode = 2;
  // No target waypoint here: the start point is not recorded, and nothing
  // stops the system.
  EXPECT_EQ(fe_SetStartPoint(&w.ctx), FE_NO_REJOIN);
  EXPECT_EQ(FollowStatus.start, -1);
  EXPECT_FALSE(qmx_IsFatal(fe_SwitchToFollowMode(&w.ctx)));
}

TEST(SelectBar, MovesWrapAndTheBarIsPlacedOnlyInsideTheList)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  TagSelBarInfo &bar = LangsTagSelBarInfo;
  bar.window = nullptr;
  FeDialog dialog{};
  dialog.id = 125;
  const struct {
    int32_t from, move, to;
  } moves[] = {{10, 1, 0}, {0, 2, 10}, {3, 1, 4}, {4, 2, 3}};
  for (const auto &m : moves) {
    bar.selected = m.from;
    bar.shown = 1;
    dialog.moveDir = m.move;
    int32_t selected = -1;
    ASSERT_EQ(fe_TagMoveOptEvent(&w.ctx, &dialog, 0, &selected), QMX_SUCCESS);
    EXPECT_EQ(selected, m.to) << m.from << " " << m.move;
    EXPECT_EQ(fe_PCONST_GetSelectedLangTag(w.db), m.to);
  }
  bar.shown = 0;
  bar.selected = 4;
  EXPECT_EQ(fe_TAGS_PlaceSelectBar(&bar, 11), QMX_SUCCESS);
  EXPECT_EQ(bar.shown, 0) << "outside the list only the label is printed again";
  EXPECT_EQ(bar.selected, 4);
  EXPECT_EQ(fe_TAGS_CancelSelectBar(&bar), QMX_SUCCESS);
  EXPECT_EQ(bar.shown, 0);

  // Dialog 55 keeps the bar in two rows; 54 of kind 0 scrolls to the entry.
  dialog.id = 55;
  bar.selected = 1;
  bar.first = 0;
  dialog.moveDir = 1;
  int32_t selected = 0;
  ASSERT_EQ(fe_TagMoveOptEvent(&w.ctx, &dialog, 0, &selected), QMX_SUCCESS);
  EXPECT_EQ(bar.first, 1);
  dialog.id = 54;
  bar.selected = 6;
  ASSERT_EQ(fe_TagMoveOptEvent(&w.ctx, &dialog, 0, &selected), QMX_SUCCESS);
  EXPECT_EQ(bar.first, 7);
  ASSERT_EQ(fe_TagMoveOptEvent(&w.ctx, &dialog, 1, &selected), QMX_SUCCESS);
  EXPECT_EQ(bar.first, 6) << "other kinds keep the bar on the third row";

  dialog.id = 70;
  EXPECT_EQ(fe_TagMoveOptEvent(&w.ctx, &dialog, 0, &selected), 0x04000012u);
  EXPECT_EQ(fe_TagMoveOptEvent(&w.ctx, nullptr, 0, &selected), 0x04000010u);
  EXPECT_EQ(fe_PrintTags(&w.ctx, 70, 1), 0x04000012u);
  EXPECT_EQ(fe_PrintTags(&w.ctx, 1, 1), QMX_SUCCESS) << "the setup's safety-contour list: nothing here";
}

// The 3D view made ready once for the program (no texture memory: it is
// never started here), its camera messages drained.
void Ready3D()
{
  if (!I3D_IsInitialized()) {
    ASSERT_EQ(0, I3D_Init("", nullptr, 0));
  }
  Event3dMsg m;
  while (I3D_ReceiveEvent(&m, 0) == 0) {}
}

TEST(View3DPage, TheWindowFitsTheFreeScreenInEvenSizes)
{
  Ready3D();
  FrontEndDB ctx{};
  ctx.route.secondDataPage = 1;
  ctx.splitWinId[0] = ctx.splitWinId[1] = 1;
  const struct {
    int32_t right, fixBar, left3D;
    int32_t w, h, x, y;
    int32_t fbW, fbH;
  } rows[] = {
      {0, 0, 0, 480, 234, 0, 0, 480, 234},
      {0, 1, 0, 480, 214, 0, 20, 480, 214},
      {281, 0, 0, 199, 234, 0, 0, 200, 234},  // an odd free width: the frame buffer rounds up
      {0, 0, 1, 280, 234, 0, 0, 280, 234},    // the 3D view in the left half
  };
  for (const auto &r : rows) {
    ctx.fixBarShown = r.fixBar;
    ctx.splitWinId[0] = r.left3D ? FE_PAGE_3D : 1;
    ctx.splitWinId[1] = r.left3D ? FE_PAGE_FISHFINDER : 1;
    ctx.activeHalf = 1;
    ASSERT_EQ(wm_Resize3DWindow(&ctx, r.right), QMX_SUCCESS);
    int32_t g[4];
    wm_Get3DGeometry(g);
    EXPECT_EQ(g[0], r.w) << r.right;
    EXPECT_EQ(g[1], r.h) << r.right;
    EXPECT_EQ(g[2], r.x);
    EXPECT_EQ(g[3], r.y);
    EXPECT_EQ(g3dFrameBuffer.width, r.fbW);
    EXPECT_EQ(g3dFrameBuffer.height, r.fbH);
  }
  Ready3D();
  g3dFrameBuffer.windowUpdated = 0;
  ASSERT_EQ(wm_Resize3DWindow(&ctx, 0), QMX_SUCCESS);
  Event3dMsg m;
  EXPECT_NE(0, I3D_ReceiveEvent(&m, 0)) << "an unchanged geometry sends nothing";
  EXPECT_EQ(0, g3dFrameBuffer.windowUpdated);
}

TEST(View3DPage, KnobTurnsStepTheCameraBothWaysInEachKnobMode)
{
  Ready3D();
  FrontEndDB ctx{};
  ctx.status = FE_ST_NAVIGATION;
  ctx.navWinId = FE_PAGE_3D;
  ctx.splitWinId[0] = ctx.splitWinId[1] = 1;
  const FeKeyEvent turn = {KI_ENCODER, KEY_PRESSED, 1, 0}, knob = {KI_KNOB, KEY_PRESSED, 1, 0};
  while (wm_Get3DKnobMode() != 0) ASSERT_EQ(QMX_SUCCESS, wm_MngKeyboard3DWindow(&knob, &ctx, 0));
  // knob mode, encoder direction, camera motion
  const int32_t rows[6][3] = {{0, 1, 10}, {0, -1, 9}, {1, 1, 12}, {1, -1, 11}, {2, 1, 8}, {2, -1, 7}};
  for (const auto &r : rows) {
    while (wm_Get3DKnobMode() != r[0]) ASSERT_EQ(QMX_SUCCESS, wm_MngKeyboard3DWindow(&knob, &ctx, 0));
    ASSERT_EQ(QMX_SUCCESS, wm_MngKeyboard3DWindow(&turn, &ctx, r[1]));
    Event3dMsg m{};
    ASSERT_EQ(0, I3D_ReceiveEvent(&m, 0));
    EXPECT_EQ(EV3D_STEP_MOTION, m.type);
    EXPECT_EQ(r[2], m.param) << "mode " << r[0] << " step " << r[1];
  }
  ASSERT_EQ(QMX_SUCCESS, wm_MngKeyboard3DWindow(&knob, &ctx, 0));
  EXPECT_EQ(0, wm_Get3DKnobMode()) << "three presses: back to mode 0";
}

TEST(Demo, NoTourWithThreeEntriesOrThreePortsOrFewer)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  MapDirectory *dir = nullptr;
  fe_GetMapDirectory(&dir, 0);
  ASSERT_NE(dir, nullptr);
  dir->count = 3;  // the base map's entries and a single chart
  w.ctx.status = FE_ST_ENTRY;
  EXPECT_EQ(fe_DemoInit(&w.ctx), QMX_SUCCESS);
  EXPECT_EQ(w.ctx.status, FE_ST_ENTRY);

  // The charts from directory entry 2 on, the ports from 0; a tour when
  // the last index is above 2.
  struct Places {
    int32_t mode, entries, ports;
    bool tour;
    int32_t first, last;
  } places[] = {
      {1, 1, 0, false, 2, 0}, {1, 3, 0, false, 2, 2}, {1, 4, 0, true, 2, 3}, {1, 27, 0, true, 2, 26},
      {2, 2, 1, false, 0, 1}, {2, 6, 2, false, 0, 2}, {2, 6, 3, true, 0, 3}, {2, 6, 30, true, 0, 30},
  };
  for (const Places &p : places) {
    int32_t first = -1, last = -1;
    EXPECT_EQ(fe_SUB_DemoPlaces(p.mode, p.entries, p.ports, &first, &last), p.tour) << p.mode << " " << p.entries;
    EXPECT_EQ(first, p.first) << p.mode << " " << p.entries;
    EXPECT_EQ(last, p.last) << p.mode << " " << p.entries;
  }

  // The places: from index 2 on, the first whose range is at most 4, then
  // 8, 16 ... ; after the last the first again.
  FeDemo demo = {1, dir, 2, 5, -1, 0, 1, 0};
  dir->count = 6;
  const double lengths[6] = {0, 0, 1 << 10, 1, 1 << 12, 2};
  for (int32_t i = 0; i < 6; ++i) dir->map[i].lengthAtZero = lengths[i];
  std::vector<int32_t> visits;
  for (int32_t i = 0; i < 4; ++i) visits.push_back(fe_SUB_DemoNextPlace(&demo));
  EXPECT_EQ(visits, (std::vector<int32_t>{3, 5, 3, 5}));
  dir->count = 0;
}

TEST(Steering, TheRejoinDropsThePointsOfTheLegsLeftOut)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FrontEndWorld w;
  MakeRoute(10);
  // Steering by hand from leg 2-3 until past point 4: points 3 and 4 go,
  // the leave and rejoin positions come in front of the target (old 5).
  FollowStatus = {2, 5, {1050000, 5030000}, {1090000, 5030000}};
  int32_t inserted = 0;
  ASSERT_EQ(fe_SUB_RejoinRoute(&w.ctx, Route(), 5, &inserted), QMX_SUCCESS);
  EXPECT_EQ(inserted, 2);
  EXPECT_EQ(Points(), 10);
  std::vector<int32_t> xs;
  for (int16_t i = 0; i < 6; ++i) {
    MeterPos p{};
    rtm_SHSI_GetPosition(Route(), i, &p);
    xs.push_back(p.x);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{1000000, 1020000, 1040000, 1050000, 1090000, 1100000}));
  EXPECT_EQ(FollowStatus.target, 3);
}
