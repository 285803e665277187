// Keys that answer and close the warnings, and the source alarms of the
// back end.
#include <gtest/gtest.h>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_context.h"
#include "kernel/tasks/qmx.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "shell/ui/fe_keycoders.h"

namespace {

// Calls the two warning key coders directly, with no front-end loop. A test puts a warning up with
// Show, sends one key through Modal or Exit, then reads the status returned, `event` and the
// alarm's row.
class WarningKeys : public ::testing::Test {
 protected:
  FrontEndDB ctx{};
  int32_t event = ME_NONE;

  void SetUp() override
  {
    qmx_TestClockEnable(1000);
    // The table takes no context and outlives a test, so an alarm left by an earlier one would
    // otherwise still be there.
    fe_ResetAlarmTable();
    for (FeKeySlot &s : ctx.keys.slot) s = {2, 0, 0};
  }
  void TearDown() override { qmx_TestClockDisable(); }

  // Raising an alarm does not by itself put it on screen; the decision pass does. A failed ASSERT
  // here leaves only this helper, and the calling test runs on.
  void Show(int32_t id)
  {
    fe_SetAlarmToShow(id);
    int32_t previous = 0;
    fe_AlarmDecide(&previous);
    ASSERT_EQ(AlarmDescr.shown, id);
  }
  QMX_Status Modal(int32_t index, int32_t state = 1)
  {
    const FeKeyEvent key = {index, state, 0, 1};
    // Cleared before each call, so a value read afterwards was set by this key.
    event = ME_NONE;
    return fe_KeyCodingForModalWarning(&key, &ctx, &event);
  }
  QMX_Status Exit(int32_t index, int32_t state = 1)
  {
    const FeKeyEvent key = {index, state, 0, 1};
    event = ME_NONE;
    return fe_KeyCodingForExitWarning(&key, &ctx, &event);
  }
  // Reads the alarm's own row, so a dismissal shows at once, without another fe_AlarmDecide.
  static bool Shown(int32_t id) { return fe_GetAlarmRow(id)->state == FE_ALARM_SHOWN; }
};

}  // namespace

TEST_F(WarningKeys, NothingOnScreenIsNotTheirs)
{
  EXPECT_EQ(Modal(KI_ENTER), FE_NOT_MINE);
  EXPECT_EQ(Exit(KI_ENTER), FE_NOT_MINE);
}

TEST_F(WarningKeys, ModalAnswers)
{
  struct Case {
    int32_t id;
    int32_t index, state;
    // Independent of `event`: CLR on alarm 9 leaves it up yet gives ME_SELECT, and ENTER gives the
    // same event and dismisses it.
    bool dismissed;
    int32_t event;
  } cases[] = {
      {45, KI_CLR, 1, false, ME_NONE},  {45, KI_ENTER, 2, false, ME_NONE},     {45, KI_ENTER, 1, true, ME_NONE},
      {9, KI_CLR, 1, false, ME_SELECT}, {9, KI_ENTER, 1, true, ME_SELECT},     {11, KI_CLR, 2, true, ME_NONE},
      {105, KI_MARK, 1, true, ME_NONE}, {105, KI_MARK, 2, false, ME_NONE},     {3, KI_ZOOM_IN, 1, false, 29},
      {3, KI_ENTER, 1, true, 29},       {8, KI_ENTER, 1, true, ME_ROUTE_EDIT},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "alarm " << c.id << " key " << c.index << "/" << c.state);
    // Some rows leave their warning up, which would otherwise carry over into the next row.
    fe_ResetAlarmTable();
    Show(c.id);
    EXPECT_EQ(Modal(c.index, c.state), QMX_SUCCESS) << "a modal warning takes every key";
    EXPECT_EQ(!Shown(c.id), c.dismissed);
    EXPECT_EQ(event, c.event);
  }
}

TEST_F(WarningKeys, AnsweringTheModalWarningLetsTheWaitingMessageThrough)
{
  Show(45);
  fe_SetAlarmToShow(5);
  fe_SetAlarmToShow(20);
  // Alarm 5 can be shown when it is alone, as the next test does, but behind 45 it is not even
  // raised. Alarm 20 is kept, and replaces 45 at the next decision.
  EXPECT_FALSE(fe_IsAlarmRaised(5));
  EXPECT_EQ(Modal(KI_ENTER), QMX_SUCCESS);
  int32_t previous = 0;
  EXPECT_EQ(fe_AlarmDecide(&previous), FE_ALARM_DO_REPLACE);
  EXPECT_EQ(AlarmDescr.shown, 20);
}

TEST_F(WarningKeys, ThePendingReleaseOfTheAskingKeyIsNotTheAnswer)
{
  Show(5);
  // With the flag set, the first CLR release is taken and only clears the flag; the second,
  // identical release dismisses the alarm.
  ctx.questionPendingRelease = 1;
  EXPECT_EQ(Modal(KI_CLR, 2), QMX_SUCCESS);
  EXPECT_TRUE(Shown(5));
  EXPECT_EQ(ctx.questionPendingRelease, 0);
  EXPECT_EQ(Modal(KI_CLR, 2), QMX_SUCCESS);
  EXPECT_FALSE(Shown(5));
}

TEST_F(WarningKeys, SourceAlarmsCloseOnlyWithTheirKeys)
{
  // ENTER is sent as a release and the rest as presses. A key that does not close the alarm is
  // answered FE_NOT_MINE, so it remains free for other handlers.
  struct Case {
    int32_t index, state;
    QMX_Status answer;
    bool closed;
  } cases[] = {{KI_ENTER, 2, FE_NOT_MINE, false},   {KI_MARK, 1, FE_NOT_MINE, false},   {KI_PWR, 1, FE_NOT_MINE, false},
               {KI_LEFT_UP, 1, FE_NOT_MINE, false}, {KI_ZOOM_IN, 1, QMX_SUCCESS, true}, {KI_PAGE, 1, QMX_SUCCESS, true},
               {KI_ENCODER, 1, QMX_SUCCESS, true},  {KI_JENTER, 1, QMX_SUCCESS, true}};
  for (int32_t id : {30, 53, 54}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "alarm " << id << " key " << c.index);
      fe_ResetAlarmTable();
      Show(id);
      EXPECT_EQ(Exit(c.index, c.state), c.answer);
      EXPECT_EQ(!Shown(id), c.closed);
    }
  }
}

TEST_F(WarningKeys, MessagesCloseWithAnyPress)
{
  Show(21);
  EXPECT_EQ(Exit(KI_MARK, 2), FE_NOT_MINE);
  EXPECT_EQ(Exit(KI_CLR, 1), QMX_SUCCESS);
  EXPECT_EQ(ctx.key2Pressed, 1);
  EXPECT_FALSE(Shown(21));
}

TEST(SourceAlarms, InputAndFixStates)
{
  struct Case {
    const char *name;
    QMX_Status (*handler)(FrontEndDB *, uint32_t, int32_t *);
    uint32_t state;
    int32_t fix, input;  // 0: left as it was (1)
    int32_t alarm;       // raised (+) or withdrawn (-) alarm, 0 none
  } cases[] = {
      {"no input", fe_NoInputAlarmManagement, 1, 1, 3, 0},    {"input back", fe_NoInputAlarmManagement, 0, 1, 2, 0},
      {"no fix", fe_NoFixAlarmManagement, 1, 6, 1, 0},        {"fix back", fe_NoFixAlarmManagement, 0, 2, 2, 0},
      {"bad fix", fe_BadFixAlarmManagement, 1, 3, 2, 0},      {"bad fix over", fe_BadFixAlarmManagement, 0, 2, 2, -52},
      {"bad datum", fe_BadDatumAlarmManagement, 1, 6, 1, 29}, {"datum good", fe_BadDatumAlarmManagement, 0, 2, 2, -29},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fe_ResetAlarmTable();
    fe_SetAlarmToShow(52);
    fe_SetAlarmToShow(29);
    // Both alarms start raised. Where the handler must raise one, it is withdrawn first, so that
    // finding it raised proves the handler's work.
    if (c.alarm > 0) fe_RemAlarm(c.alarm);
    FrontEndDB ctx{};
    ctx.fixState = ctx.inputStatus = 1;
    int32_t event = ME_NONE;
    EXPECT_EQ(c.handler(&ctx, c.state, &event), QMX_SUCCESS);
    EXPECT_EQ(event, ME_FIX_STATUS);
    EXPECT_EQ(ctx.fixState, c.fix);
    EXPECT_EQ(ctx.inputStatus, c.input);
    const int32_t id = c.alarm > 0 ? c.alarm : -c.alarm;
    // Rows with 0 check no alarm. For -52, id is 52 and the alarm must no longer be raised; for 29
    // it must be.
    EXPECT_TRUE(c.alarm == 0 || fe_IsAlarmRaised(id) == (c.alarm > 0));
  }
}

TEST(NavigationAlarms, WithoutARouteTargetTheyAreIgnored)
{
  FrontEndDB ctx{};
  AlarmMsg m{};
  m.code = 0x4000;
  // Starts as ME_ALARM, so ME_NONE afterwards shows that the handler itself cleared the event.
  int32_t event = ME_ALARM;
  EXPECT_EQ(fe_NavAlarmManagement(&ctx, &m, &event), QMX_SUCCESS);
  EXPECT_EQ(event, ME_NONE);
}
