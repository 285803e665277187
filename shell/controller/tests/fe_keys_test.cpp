// The key table and the key coders of the statuses, and the long presses:
// tables of key messages against the events they give.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frontend/keys/fe_keys.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/status/fe_status.h"
#include "frontend/keys/fe_keys.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "kernel/kernel.h"
#include "shell/ui/fe_keycoders.h"
#include "shell/controller/fe_timeoutkey.h"

namespace {

using KeyCoding = StatusFixture;

// Both statements expand in the body of the test that uses the macro, the namespace entered before
// the fixture's Begin(). They are two separate statements, so the macro must not be the unbraced
// body of an if.
#define BEGIN()               \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  Begin()

// Follows one FeKeyEvent and the shared ctx.keys through a run of key codes. The order matters:
// each check builds on the keys left held or released by the steps before it.
TEST_F(KeyCoding, TheTableFollowsPressesReleasesAndTheCursorKeys)
{
  BEGIN();
  FeKeyEvent e{};
  // Three ways to be refused: code 18, a release of the knob, and 200. None of them may count as a
  // held key.
  EXPECT_EQ(KB_UNKNOWN_CODE, Prepare(18, &e));
  EXPECT_EQ(KB_UNKNOWN_CODE, Prepare(KC_KNOB | KC_RELEASED, &e));
  EXPECT_EQ(KB_UNKNOWN_CODE, Prepare(200, &e));
  EXPECT_EQ(0, ctx.keys.keysHeld) << "a refused code changes nothing";

  clock.now(500);
  ASSERT_EQ(QMX_SUCCESS, Prepare(KC_GOTO, &e));
  // The four fields are key index, state, press tick and repeat count. The tick must stay at the
  // first press, since a hold is measured from it: the repeat at 520 still reports 500 and only
  // the count goes from 1 to 2. The held count stays 1 because a repeat is not a second key.
  EXPECT_EQ((std::vector<int32_t>{KI_GOTO, KEY_PRESSED, 500, 1}), Fields(e));
  clock.now(520);
  Prepare(KC_GOTO, &e);  // auto-repeat: same press tick, one more repeat
  EXPECT_EQ((std::vector<int32_t>{KI_GOTO, KEY_PRESSED, 500, 2}), Fields(e));
  EXPECT_EQ(1, ctx.keys.keysHeld);
  Prepare(KC_GOTO | KC_RELEASED, &e);
  // A release clears tick and repeat count in the event, while ctx.keys remembers which key went
  // last.
  EXPECT_EQ((std::vector<int32_t>{KI_GOTO, KEY_RELEASED, 0, 0}), Fields(e));
  EXPECT_EQ(0, ctx.keys.keysHeld);
  EXPECT_EQ(KI_GOTO, ctx.keys.lastReleasedKey);

  Prepare(KC_STEP_UP, &e);
  clock.now(530);
  Prepare(KC_STEP_UP, &e);  // the encoder renews its tick on every step
  EXPECT_EQ(530, e.pressTick);
  Prepare(KC_CHORD_GOTO_PAGE, &e);
  EXPECT_EQ(KI_CHORD_GOTO_PAGE, e.index);

  // Two cursor keys: letting one go while the other is held keeps the
  // cursor moving.
  Prepare(KC_LEFT, &e);
  EXPECT_EQ(KEY_PRESSED, ctx.keys.cursorState);
  EXPECT_EQ(1, ctx.keys.newCursorKey);
  Prepare(KC_UP, &e);
  Prepare(KC_LEFT | KC_RELEASED, &e);
  EXPECT_EQ(KEY_PRESSED, ctx.keys.cursorState);
  Prepare(KC_UP | KC_RELEASED, &e);
  EXPECT_EQ(KEY_RELEASED, ctx.keys.cursorState);
  EXPECT_EQ(0, fe_AreCursorKeyPressed(&ctx.keys));
  EXPECT_EQ(0, ctx.keys.cursorHoldCount);
}

// Sends the same press 24 times without a release, so the growth of the step comes from the
// repeats alone.
TEST_F(KeyCoding, HoldingACursorKeyAcceleratesTheCursor)
{
  BEGIN();
  ctx.status = FE_ST_PLAN;
  std::vector<int32_t> steps;
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(ME_CURSOR_MOVED, Key(KC_RIGHT));
    steps.push_back(ctx.cursorStep);
  }
  // The step by press number: 1 for presses 1-3, 3 for 4-7, 7 for 8-13, 12 for 14-21 and 16 from
  // press 22 on.
  EXPECT_EQ((std::vector<int32_t>{1, 1, 1, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 12, 12, 12, 12, 12, 12, 12, 12, 16, 16, 16}),
            steps);
  EXPECT_EQ(5, ctx.cursorDir);
  // The release that stops the cursor is still reported as a move, and the direction falls back
  // from 5 to 1. A second release finds nothing to stop, so the plan gives no event for it.
  EXPECT_EQ(ME_CURSOR_MOVED, Key(KC_RIGHT | KC_RELEASED));
  EXPECT_EQ(1, ctx.cursorDir);
  EXPECT_EQ(ME_NONE, Key(KC_RIGHT | KC_RELEASED)) << "the plan cursor already stands";
  ctx.status = FE_ST_CALIBRATION;
  EXPECT_EQ(ME_CURSOR_MOVED, Key(KC_RIGHT | KC_RELEASED)) << "calibration reports every stop";
}

// One row: the state put into the context, the key code sent, and the event the coder of that
// status must return. Status, dialog and window are mostly bare numbers in the table, with `what`
// telling in words what the row is about.
struct CoderCase {
  const char *what;
  int32_t status, dialog, window, fix;
  uint8_t code;
  int32_t event;
};

// Sends one key per row to the coder chosen by ctx.status. In the rows that depend on the fix, 4
// and 5 stand for having one and 6 for having none.
TEST_F(KeyCoding, StatusCodersGiveTheirEvents)
{
  BEGIN();
  const CoderCase cases[] = {
      {"entry ENTER leaves the warning", 2, 0, 31, 1, KC_ENTER, ME_LEAVE_ENTRY},
      {"entry KNOB too", 2, 0, 31, 1, KC_KNOB, ME_LEAVE_ENTRY},
      {"entry ZOOM+ on the warning: demo", 2, 0, 31, 1, KC_ZOOM_IN, ME_DEMO_NEXT},
      {"entry ZOOM+ in the load-chart list", 2, 49, 31, 1, KC_ZOOM_IN, ME_OPTION_DOWN},
      {"entry UP in the load-chart list", 2, 49, 31, 1, KC_UP, ME_OPTION_UP},
      {"entry GOTO+PAGE", 2, 0, 31, 1, KC_CHORD_GOTO_PAGE, ME_STANDARD_WINDOW},
      {"entry CLR does nothing", 2, 0, 31, 1, KC_CLR, ME_NONE},
      {"start-up PAGE with a fix", 4, 0, 23, 4, KC_PAGE, ME_TO_NAVIGATION},
      {"start-up PAGE without", 4, 0, 23, 6, KC_PAGE, ME_TO_PLAN},
      {"start-up GOTO with a fix", 4, 0, 23, 5, KC_GOTO, ME_TO_NAVIGATION},
      {"start-up GOTO without", 4, 0, 23, 6, KC_GOTO, ME_TO_PLAN},
      {"demo any key leaves", 5, 0, 1, 4, KC_CLR, ME_LEAVE},
      {"demo PWR does not", 5, 0, 1, 4, KC_PWR, ME_NONE},
      {"tutorial PAGE", 6, 0, 1, 4, KC_PAGE, ME_START},
      {"plan ZOOM+", 7, 0, 1, 4, KC_ZOOM_IN, ME_RANGE},
      {"plan ZOOM+ on satellites", 7, 0, 23, 4, KC_ZOOM_IN, ME_NONE},
      {"plan GOTO release opens the menu", 7, 0, 1, 4, KC_GOTO | KC_RELEASED, ME_OPEN_DIALOG},
      {"plan PAGE release with a fix", 7, 0, 1, 4, KC_PAGE | KC_RELEASED, ME_TO_NAVIGATION},
      {"plan PAGE release without", 7, 0, 1, 6, KC_PAGE | KC_RELEASED, ME_NEXT_PAGE},
      {"plan PAGE release on satellites", 7, 0, 23, 4, KC_PAGE | KC_RELEASED, ME_NEXT_PAGE},
      {"nav cursor key: plan", 8, 0, 21, 4, KC_LEFT, ME_TO_PLAN},
      {"nav cursor key on satellites", 8, 0, 23, 4, KC_LEFT, ME_NONE},
      {"nav GOTO release", 8, 0, 21, 4, KC_GOTO | KC_RELEASED, ME_OPEN_DIALOG},
      {"nav PAGE release", 8, 0, 21, 4, KC_PAGE | KC_RELEASED, ME_NEXT_PAGE},
      {"nav ZOOM- on runway", 8, 0, 26, 4, KC_ZOOM_OUT, ME_NONE},
      {"dialog ENTER selects", 9, 81, 1, 4, KC_ENTER, ME_SELECT},
      {"dialog ENTER in port services leaves", 9, 30, 1, 4, KC_ENTER, ME_LEAVE},
      {"dialog GOTO release in a menu", 9, 81, 1, 4, KC_GOTO | KC_RELEASED, ME_SELECT},
      {"dialog GOTO release elsewhere", 9, 28, 1, 4, KC_GOTO | KC_RELEASED, ME_LEAVE},
      {"dialog ZOOM+ in track info", 9, 46, 1, 4, KC_ZOOM_IN, ME_CLEAR},
      {"dialog ZOOM- in dialog 13", 9, 13, 1, 4, KC_ZOOM_OUT, ME_OPTION_DOWN},
      {"dialog ZOOM+ elsewhere leaves", 9, 90, 1, 4, KC_ZOOM_IN, ME_LEAVE},
      {"dialog CLR", 9, 90, 1, 4, KC_CLR, ME_LEAVE},
      {"dialog GOTO+ENTER", 9, 76, 1, 4, KC_CHORD_GOTO_ENTER, ME_IP_EDIT},
      {"dialog GOTO+ENTER in 58", 9, 58, 1, 4, KC_CHORD_GOTO_ENTER, ME_PING},
      {"dialog UP release in go-to-port", 9, 3, 1, 4, KC_UP | KC_RELEASED, ME_PORT_KEY_RELEASE},
      {"MOB CLR", 10, 0, 1, 4, KC_CLR, ME_CLEAR},
      {"MOB PAGE first press", 10, 0, 1, 4, KC_PAGE, ME_LEAVE},
      {"calibration CLR", 11, 0, 1, 4, KC_CLR, ME_LEAVE},
      {"calibration GOTO release", 11, 0, 1, 4, KC_GOTO | KC_RELEASED, ME_LEAVE},
      {"shutdown takes everything", 3, 0, 1, 4, KC_ENTER, ME_NONE},
  };
  for (const CoderCase &c : cases) {
    // Held keys and context changes of one row would otherwise leak into the next.
    Reset();
    ctx.status = c.status;
    ctx.dialog.id = c.dialog;
    ctx.navWinId = c.window;
    ctx.fixState = c.fix;
    // A release is only meaningful after its press, so the press goes first and its event is
    // dropped; only the release is checked. Codes from 254 up are sent as they are, even with the
    // release bit set in them.
    if (c.code & KC_RELEASED && c.code < 254) Key(c.code & ~KC_RELEASED);
    EXPECT_EQ(c.event, Key(c.code)) << c.what;
  }
}

// GOTO and PAGE must take the same path: without a fix the stored start position becomes the
// cursor, and the status to go to is the plan.
TEST_F(KeyCoding, WithoutAFixTheStartUpKeysPutTheCursorAtTheLastFix)
{
  BEGIN();
  const MeterPos start = {1141227, 5416633};
  for (uint8_t code : {KC_GOTO, KC_PAGE}) {
    Reset();
    fe_PCONST_SetStartPos(ctx.constDB, start);
    ctx.status = FE_ST_STARTUP;
    ctx.navWinId = 23;
    ctx.fixState = 6;
    // Zeroed so that a match below can only come from the stored position.
    ctx.cursor.x = ctx.cursor.y = 0;
    ctx.routeEditState = 3;
    EXPECT_EQ(ME_TO_PLAN, Key(code));
    EXPECT_EQ(start.x, ctx.cursor.x);
    EXPECT_EQ(start.y, ctx.cursor.y);
    // The geographic position must follow the metre one: y = 5416633 lies near 44 degrees north.
    EXPECT_NEAR(44.0, ctx.cursor.latitude, 0.5);
    // The route edit state drops from 3 to 1, and the old value is kept as the previous state.
    EXPECT_EQ(1, ctx.routeEditState);
    EXPECT_EQ(3, ctx.prevRouteEditState);
  }
}

TEST_F(KeyCoding, NavigationEnterReleaseGoesToAWaypointUnlessAMarkWasPlaced)
{
  BEGIN();
  ctx.status = FE_ST_NAVIGATION;
  ctx.navWinId = 21;
  Key(KC_ENTER);
  EXPECT_EQ(ME_OPEN_DIALOG, Key(KC_ENTER | KC_RELEASED));
  EXPECT_EQ(29, ctx.gotoRequest);
  ctx.gotoRequest = 0;
  Key(KC_ENTER);
  // Set between press and release, as when a mark is placed while the key is down. The release is
  // then swallowed and the flag cleared, so it holds back one release only.
  MarkInsertDone = 1;
  EXPECT_EQ(ME_NONE, Key(KC_ENTER | KC_RELEASED));
  EXPECT_EQ(0, MarkInsertDone);
}

TEST_F(KeyCoding, ThePagePressThatLeavesManOverboardOwnsItsRelease)
{
  BEGIN();
  // The leave goes to navigation with a fix, to plan without one; the
  // release that follows must not turn the restored page.
  for (int32_t to : {FE_ST_NAVIGATION, FE_ST_PLAN}) {
    Reset();
    ctx.status = FE_ST_MOB;
    ctx.navWinId = 36;
    // The plan case needs fix state 6: with a fix, a PAGE release in the plan gives
    // ME_TO_NAVIGATION, not the ME_NEXT_PAGE expected at the end.
    ctx.fixState = to == FE_ST_NAVIGATION ? 4 : 6;
    ASSERT_EQ(ME_LEAVE, Key(KC_PAGE));
    // Key() only yields the event, so the test makes the status change itself, between the press
    // and its release.
    ctx.status = to;
    ctx.navWinId = to == FE_ST_NAVIGATION ? 21 : 1;
    EXPECT_EQ(ME_NONE, Key(KC_PAGE | KC_RELEASED)) << to;
    // The next PAGE is an ordinary one again.
    Key(KC_PAGE);
    EXPECT_EQ(ME_NEXT_PAGE, Key(KC_PAGE | KC_RELEASED)) << to;
  }
}

// The long press is found by fe_TimeoutKey() from the clock, with no further key message after the
// press.
TEST_F(KeyCoding, GotoHeldStartsManOverboardInFourStatuses)
{
  BEGIN();
  for (int32_t status : {FE_ST_PLAN, FE_ST_NAVIGATION, FE_ST_DIALOG, FE_ST_CALIBRATION}) {
    Reset();
    ctx.status = status;
    ctx.dialog.id = status == FE_ST_DIALOG ? 81 : 0;
    ctx.navWinId = 21;
    ctx.fixState = 4;
    ctx.stdWinDisplay = 1;  // the chart keeps its width: this world's view is small
    ctx.prevStatus = FE_ST_NAVIGATION;
    clock.now(1000);
    // Pressed at tick 1000, the key has been held 205 ticks at 1205 and must change nothing; at
    // 1206, after 206 ticks, the status becomes man overboard.
    Key(KC_GOTO);
    clock.now(1205);
    ASSERT_EQ(QMX_SUCCESS, fe_TimeoutKey(&ctx));
    EXPECT_EQ(status, ctx.status) << "205 ticks are not enough";
    clock.now(1206);
    ASSERT_EQ(QMX_SUCCESS, fe_TimeoutKey(&ctx));
    EXPECT_EQ(FE_ST_MOB, ctx.status) << status;
  }
}

}  // namespace
