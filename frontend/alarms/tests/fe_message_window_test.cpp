// The message window on the display and the buzzer that goes with it.
#include <gtest/gtest.h>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/alarms/fe_message_window.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "kernel/tasks/qmx.h"

namespace {

class MessageWindow : public FeScreen {
 protected:
  void SetUp() override
  {
    FeScreen::SetUp();
    qmx_TestClockEnable(100);
    fe_ResetAlarmTable();
    ASSERT_EQ(fe_CreateMessageWindow(), QMX_SUCCESS);
  }
  void TearDown() override
  {
    fe_BuzzerAlarmSet(FE_BEEP_REPEATING, 0);
    qmx_TestClockDisable();
    FeScreen::TearDown();
  }
  int32_t Sounds() const
  {
    const std::string t = Tones();
    int32_t n = 0;
    for (size_t at = t.find("sound "); at != std::string::npos; at = t.find("sound ", at + 1)) ++n;
    return n;
  }
};

}  // namespace

TEST_F(MessageWindow, NoWindInputAtTheTopCentreWithItsSeparator)
{
  fe_SetAlarmToShow(FE_ALARM_NO_WIND);
  ASSERT_EQ(fe_AlarmManager(nullptr), QMX_SUCCESS);
  Save(PLOTTER_SOURCE_DIR "/build/fe_alarm53_test.png");
  // "Press any key to close" is 22 characters of font 5 (11 pixels): the
  // area is 248 wide and 2 x 18 + 4 high, the window 8 more each way.
  int32_t x = 0, y = 0, w = 0, h = 0;
  WN_WinGetPos(&MsgWinWD, &x, &y, &scrfull);
  WN_WinGetDimension(&MsgWinWD, &w, &h, &scrfull);
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 48);
  EXPECT_EQ(x, (480 - 256) / 2);
  EXPECT_EQ(y + h, 234) << "the window touches the top of the screen";
  // Inside the window: white paper, black text on both lines, and the grey
  // separator between them.
  EXPECT_GT(Count(x + 4, 4, 248, 18, 0x0000), 50) << "first line";
  EXPECT_GT(Count(x + 4, 26, 248, 18, 0x0000), 100) << "second line";
  EXPECT_GT(Count(x + 4, 4 + 18, 248, 4, 0x8412), 200) << "separator";
  EXPECT_EQ(Fb(10, 100), 0x0000) << "the screen outside stays";
  EXPECT_EQ(Sounds(), 1) << Tones();
}

TEST_F(MessageWindow, FontFollowsTheWidestLine)
{
  EXPECT_EQ(fe_MsgWinFont(22), 5);
  EXPECT_EQ(fe_MsgWinFont(43), 5);  // 473 pixels
  EXPECT_EQ(fe_MsgWinFont(44), 4);  // 484 in font 5, 396 in font 4
  EXPECT_EQ(fe_MsgWinFont(52), 4);  // 468 in font 4
  EXPECT_EQ(fe_MsgWinFont(53), 2);
  EXPECT_EQ(fe_MsgWinFont(60), 2);
}

TEST_F(MessageWindow, BeepOnlyForTheListedAlarmsAndStopsWhenTheWindowCloses)
{
  struct Case {
    int32_t id;
    bool beeps;
  } cases[] = {{30, true}, {53, true},  {56, true},  {86, true},   {95, true},
               {97, true}, {21, false}, {52, false}, {105, false}, {3, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    fe_ResetAlarmTable();
    tree.write("/dev/tty1", "");
    fe_SetAlarmToShow(c.id);
    ASSERT_EQ(fe_AlarmManager(nullptr), QMX_SUCCESS);
    EXPECT_EQ(Tones().find("sound 4395") != std::string::npos, c.beeps) << Tones();
    fe_SetAlarmToShow(FE_ALARM_NONE);
    ASSERT_EQ(fe_AlarmManager(nullptr), QMX_SUCCESS);
    EXPECT_EQ(AlarmDescr.shown, FE_ALARM_NONE);
    if (c.beeps) {
      EXPECT_EQ(Tones().substr(Tones().rfind("sound")), "sound 0\n");
    }
  }
}
