// Raising, withdrawing, timing and choosing alarms.
#include <gtest/gtest.h>

#include "frontend/alarms/fe_alarms.h"
#include "kernel/tasks/qmx.h"

namespace {

// Drives the alarm table without a window: alarms are raised or withdrawn, the test clock is moved
// on, and the decision of fe_AlarmDecide is checked together with the table it leaves behind. The
// fixture starts the clock at 1000 and resets the table before each of its tests. Pass holds
// nothing back, so the tests of waiting messages call fe_AlarmDecide themselves with the extra
// arguments. The last two tests need no clock and check the table's rows and the list of beeping
// alarms.
class Alarms : public ::testing::Test {
 protected:
  void SetUp() override
  {
    qmx_TestClockEnable(1000);
    fe_ResetAlarmTable();
  }
  void TearDown() override { qmx_TestClockDisable(); }

  // One pass of the manager's bookkeeping; the decision.
  int32_t Pass()
  {
    // Whatever the call leaves in here is dropped; the tests look at AlarmDescr.shown instead.
    int32_t previous = 0;
    return fe_AlarmDecide(&previous);
  }
  static int32_t State(int32_t id) { return fe_GetAlarmRow(id)->state; }
};

}  // namespace

// Alarm 21 shows for 515 ticks. It opens at 1000 and is raised again at 1500; at 2000 only 500
// ticks count, though 1000 have passed since it opened, and at 2015 it closes.
TEST_F(Alarms, RaisingTwiceKeepsOneEntryAndRestartsTheTime)
{
  fe_SetAlarmToShow(21);
  EXPECT_EQ(Pass(), FE_ALARM_DO_OPEN);
  EXPECT_EQ(AlarmDescr.shown, 21);
  qmx_TestClockAdvance(500);
  EXPECT_EQ(Pass(), FE_ALARM_DO_NOTHING);
  fe_SetAlarmToShow(21);
  // The alarm on screen is included in pending, so the count is 1 here and not 0.
  EXPECT_EQ(AlarmDescr.pending, 1);
  EXPECT_EQ(fe_GetAlarmRow(21)->elapsed, 0u);
  qmx_TestClockAdvance(500);
  EXPECT_EQ(Pass(), FE_ALARM_DO_NOTHING) << "515 ticks count again from the second raise";
  qmx_TestClockAdvance(15);
  EXPECT_EQ(Pass(), FE_ALARM_DO_CLOSE);
  EXPECT_EQ(State(21), FE_ALARM_IDLE);
  EXPECT_EQ(AlarmDescr.pending, 0);
}

// Covers both sides of the rule: question 5 is refused at the moment it is raised, while message
// 20 is accepted and waits its turn.
TEST_F(Alarms, ModalWarningBlocksOtherModalsNotMessages)
{
  fe_SetAlarmToShow(45);
  EXPECT_EQ(Pass(), FE_ALARM_DO_OPEN);
  EXPECT_EQ(fe_GetShownModalWarning(), 45);
  fe_SetAlarmToShow(5);
  EXPECT_EQ(State(5), FE_ALARM_IDLE) << "a question during a modal warning is dropped";
  fe_SetAlarmToShow(20);
  EXPECT_EQ(State(20), FE_ALARM_PENDING);
  EXPECT_EQ(Pass(), FE_ALARM_DO_NOTHING) << "the modal warning keeps the window";
  fe_SetAlarmToShow(FE_ALARM_NONE);  // answered
  EXPECT_EQ(fe_GetShownModalWarning(), FE_ALARM_NONE);
  // With another alarm waiting, one pass goes straight from 45 to 20 instead of closing first and
  // opening later.
  EXPECT_EQ(Pass(), FE_ALARM_DO_REPLACE);
  EXPECT_EQ(AlarmDescr.shown, 20);
  EXPECT_EQ(fe_GetShownTimedWarning(), 20);
}

TEST_F(Alarms, SourceAlarmsAndTimelessWarningsStayUntilAKey)
{
  // Row 53 has a display time of 515 in the table and row 105 has 0, yet both must outlast 5000
  // ticks: for the source alarms the time in the row does not end the display.
  for (int32_t id : {30, 53, 54, 55, 56, 105}) {
    SCOPED_TRACE(id);
    // SetUp runs once for the whole test, so each id needs its own reset to start from an empty
    // table.
    fe_ResetAlarmTable();
    fe_SetAlarmToShow(id);
    EXPECT_EQ(Pass(), FE_ALARM_DO_OPEN);
    qmx_TestClockAdvance(5000);
    EXPECT_EQ(Pass(), FE_ALARM_DO_NOTHING);
    EXPECT_EQ(State(id), FE_ALARM_SHOWN);
    fe_SetAlarmToShow(FE_ALARM_NONE);
    EXPECT_EQ(Pass(), FE_ALARM_DO_CLOSE);
    EXPECT_EQ(AlarmDescr.pending, 0);
  }
}

TEST_F(Alarms, WithdrawAndOutOfRangeIds)
{
  // The ids just outside the range 1 to FE_ALARMS must leave the table as it is.
  fe_SetAlarmToShow(0);
  fe_SetAlarmToShow(FE_ALARMS + 1);
  EXPECT_EQ(AlarmDescr.pending, 0);
  fe_RemAlarm(53);  // idle: nothing
  EXPECT_EQ(AlarmDescr.pending, 0);
  fe_SetAlarmToShow(53);
  fe_SetAlarmToShow(54);
  EXPECT_EQ(Pass(), FE_ALARM_DO_OPEN);
  EXPECT_EQ(AlarmDescr.shown, 53);
  // Withdrawing the alarm on screen lowers the count at once; the window changes only with the
  // next pass.
  fe_RemAlarm(53);
  EXPECT_EQ(AlarmDescr.pending, 1);
  EXPECT_EQ(Pass(), FE_ALARM_DO_REPLACE) << "the next raised alarm takes the window";
  EXPECT_EQ(AlarmDescr.shown, 54);
  EXPECT_TRUE(fe_IsAlarmRaised(54));
  EXPECT_FALSE(fe_IsAlarmRaised(53));
}

// Raised as 40, 20, 70 but shown as 20, 40, 70: the order is that of the ids, not of the raising.
// Alarm 20 gives way after 515 ticks, alarm 40 after 309.
TEST_F(Alarms, TheSearchGoesOnAfterTheAlarmOnScreen)
{
  fe_SetAlarmToShow(40);
  fe_SetAlarmToShow(20);
  fe_SetAlarmToShow(60 + 10);
  EXPECT_EQ(Pass(), FE_ALARM_DO_OPEN);
  EXPECT_EQ(AlarmDescr.shown, 20);
  qmx_TestClockAdvance(515);
  EXPECT_EQ(Pass(), FE_ALARM_DO_REPLACE);
  EXPECT_EQ(AlarmDescr.shown, 40);
  qmx_TestClockAdvance(309);
  EXPECT_EQ(Pass(), FE_ALARM_DO_REPLACE);
  EXPECT_EQ(AlarmDescr.shown, 70);
}

// The refused simulator script waits through the welcome and the warning,
// and shows on the start-up page, which would otherwise hold it for ever
// (no fix comes); the other notices still wait there.
TEST_F(Alarms, TheRefusedScriptShowsOnTheStartupPage)
{
  int32_t previous = 0;
  fe_SetAlarmToShow(43);
  fe_SetAlarmToShow(FE_ALARM_SCRIPT_NO_BLOCK);
  // The second argument holds notices back; the third lets the refused script through all the
  // same. Alarm 43, raised first, must not profit from it.
  EXPECT_EQ(fe_AlarmDecide(&previous, true, false), FE_ALARM_DO_NOTHING);
  EXPECT_EQ(fe_AlarmDecide(&previous, true, true), FE_ALARM_DO_OPEN);
  EXPECT_EQ(AlarmDescr.shown, FE_ALARM_SCRIPT_NO_BLOCK);
  EXPECT_EQ(State(43), FE_ALARM_PENDING);
}

// While the warning window fills the screen, messages wait; a modal
// warning does not. A held message then has its whole display time.
TEST_F(Alarms, HeldMessagesWaitAndThenShowTheirWholeTime)
{
  int32_t previous = 0;
  fe_SetAlarmToShow(43);  // "No chart file" / "available"
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fe_AlarmDecide(&previous, true), FE_ALARM_DO_NOTHING);
    // The three waits add up to 600 ticks, more than the 309 that alarm 43 is shown for. None of
    // them may count, so it still closes only at 308 + 1 after opening.
    qmx_TestClockAdvance(200);
  }
  EXPECT_EQ(State(43), FE_ALARM_PENDING);
  fe_SetAlarmToShow(45);
  EXPECT_EQ(fe_AlarmDecide(&previous, true), FE_ALARM_DO_OPEN);
  EXPECT_EQ(AlarmDescr.shown, 45);
  fe_SetAlarmToShow(FE_ALARM_NONE);  // answered
  EXPECT_EQ(fe_AlarmDecide(&previous, true), FE_ALARM_DO_CLOSE) << "its window closes, the message still waits";
  AlarmDescr.shown = FE_ALARM_NONE;  // as the manager does on closing
  EXPECT_EQ(State(43), FE_ALARM_PENDING);
  EXPECT_EQ(Pass(), FE_ALARM_DO_OPEN);
  EXPECT_EQ(AlarmDescr.shown, 43);
  qmx_TestClockAdvance(308);
  EXPECT_EQ(Pass(), FE_ALARM_DO_NOTHING);
  qmx_TestClockAdvance(1);
  EXPECT_EQ(Pass(), FE_ALARM_DO_CLOSE);
}

// What waits for the chart screen and what opens over the warning window
// at once: the notices wait ("Fish Finder Present" and the expired
// magnetic model were drawn over the warning's title), the alarms that
// beep and the questions do not.
TEST_F(Alarms, NoticesWaitForTheChartScreenBeepingAlarmsDoNot)
{
  const struct {
    int32_t id;
    bool waits;
  } cases[] = {{43, true},  {87, true}, {FE_ALARM_WMM_EXPIRED, true}, {FE_ALARM_NO_WIND, false},
               {96, false}, {45, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    fe_ResetAlarmTable();
    int32_t previous = 0;
    fe_SetAlarmToShow(c.id);
    // The second argument holds the notices, so a waiting alarm gives no decision and stays
    // pending, while the others are on screen after the same pass.
    EXPECT_EQ(fe_AlarmDecide(&previous, true), c.waits ? FE_ALARM_DO_NOTHING : FE_ALARM_DO_OPEN);
    EXPECT_EQ(State(c.id), c.waits ? FE_ALARM_PENDING : FE_ALARM_SHOWN);
    if (!c.waits) continue;
    EXPECT_EQ(Pass(), FE_ALARM_DO_OPEN) << "shown once the chart screen is up";
    EXPECT_EQ(AlarmDescr.shown, c.id);
  }
}

TEST(AlarmTable, RowsAsTheyStandAtStart)
{
  fe_ResetAlarmTable();
  // A sample of rows with one to five lines. Only the first two texts are compared; a row of one
  // line has 0 as its second.
  struct Case {
    int32_t id, kind;
    uint32_t time;
    int32_t lines, first, second;
  } cases[] = {{1, 1, 0, 1, 83, 0},        {3, 3, 309, 2, 81, 82},    {21, 6, 515, 2, 88, 89},
               {45, 5, 1030, 3, 476, 477}, {53, 6, 515, 2, 350, 499}, {60, 8, 515, 1, 695, 0},
               {76, 3, 515, 5, 519, 520},  {87, 7, 309, 1, 777, 0},   {105, 5, 0, 1, 776, 0},
               {106, 6, 515, 2, 773, 83}};
  for (const Case &c : cases) {
    const AlarmDescrRow *row = fe_GetAlarmRow(c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, c.id);
    EXPECT_EQ(row->state, FE_ALARM_IDLE);
    EXPECT_EQ(row->kind, c.kind) << c.id;
    EXPECT_EQ(row->displayTime, c.time) << c.id;
    EXPECT_EQ(row->lines, c.lines) << c.id;
    EXPECT_EQ(row->text[0], c.first) << c.id;
    EXPECT_EQ(row->text[1], c.second) << c.id;
  }
  // The array has one row more than there are alarms, so this index is still inside it.
  EXPECT_EQ(AlarmDescr.row[FE_ALARMS].id, 0) << "the last row is empty";
}

TEST(AlarmBeep, OnlyTheListedAlarmsBeep)
{
  for (int32_t id = 1; id <= FE_ALARMS; ++id) {
    // Every id is tried, not just the ten listed, so an alarm that beeps without being on the list
    // fails the test as well.
    const bool listed = id == 30 || (id >= 53 && id <= 56) || id == 60 || id == 86 || (id >= 95 && id <= 97);
    EXPECT_EQ(fe_AlarmBeeps(id), listed) << id;
  }
}
