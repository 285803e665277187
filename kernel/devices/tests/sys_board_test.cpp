// Board devices on a host tree: attribute files, the tone console and
// sensor board logging their requests, the card file, halt and restart.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>

#include "kernel/tasks/qmx.h"
#include "kernel/devices/sys_board.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

using namespace std::chrono_literals;

const std::string kBl = "/sys/class/backlight/nav-bl/";
const std::string kSpk = "/sys/devices/platform/nav-speaker/";
const std::string kGpio = "/sys/devices/platform/generic-gpio/";

// The switch files receive the digit together with its terminating zero byte. The explicit length
// 2 keeps that byte, which a string built from the pointer alone would drop.
std::string z(const char *one) { return std::string(one, 2); }  // "1\0" and "0\0"

class Board : public testing::Test {
 protected:
  // The files must exist beforehand: the tests below remove some of them and get error codes, so
  // the calls do not create them.
  void SetUp() override
  {
    tree.write(kBl + "brightness", "0\n");
    tree.write(kBl + "max_brightness", "255\n");
    tree.write(kBl + "power", "0\n");
    for (const char *f : {"beeps", "timeon", "timeoff"}) tree.write(kSpk + f, "");
    for (const char *f : {"fishfinder-enable", "gps-reset", "dac-enable"}) tree.write(kGpio + f, "");
    tree.write("/dev/tty1", "");
    tree.write("/dev/sb", "");
    tree.write("/dev/hda", "");
  }
  void TearDown() override
  {
    // The open state of buzzer and sensor board outlives a test object. One left open would make
    // the next test's open fail with 24 or 28.
    sys_BD_Close();
    sys_SB_Close();
  }
  TestTree tree;
};

TEST_F(Board, BacklightLevelIsCutToTheMaximum)
{
  // 1000 is above the 255 in max_brightness, so 255 is written; 100 below passes unchanged.
  EXPECT_EQ(sys_LCD_BackLight(1000), 0);
  EXPECT_EQ(tree.read(kBl + "brightness"), "255");
  EXPECT_EQ(sys_LCD_BackLight(100), 0);
  EXPECT_EQ(tree.read(kBl + "brightness"), "100");
  uint32_t v = 0;
  EXPECT_EQ(sys_Get_LCD_BackLight(&v), 0);
  EXPECT_EQ(v, 100u);
  EXPECT_EQ(sys_Get_Max_LCD_BacklightValue(&v), 0);
  EXPECT_EQ(v, 255u);

  // The power file works the other way round: switching on writes 0, switching off writes 1.
  EXPECT_EQ(sys_LCD_DriveBackLight(1), 0);
  EXPECT_EQ(tree.read(kBl + "power"), "0");
  EXPECT_EQ(sys_LCD_DriveBackLight(0), 0);
  EXPECT_EQ(tree.read(kBl + "power"), "1");

  const uint32_t levels[] = {1, 2, 3};
  EXPECT_EQ(sys_Set_LCD_BackLight_Levels(3, levels), 14);
  // Setting a level needs the maximum for its cut, so without that file even a small level fails,
  // although brightness is still there.
  tree.remove(kBl + "max_brightness");
  EXPECT_EQ(sys_LCD_BackLight(10), 14);
  EXPECT_EQ(sys_Get_Max_LCD_BacklightValue(&v), 14);
  tree.remove("/sys/class/backlight");
  EXPECT_EQ(sys_LCD_DriveBackLight(1), 14);
  EXPECT_EQ(sys_Get_LCD_BackLight(&v), 14);
}

TEST_F(Board, BuzzerPatternAndTone)
{
  EXPECT_EQ(sys_BD_Open(), 0);
  // The refused second open leaves the first one working, as the tone calls below show.
  EXPECT_EQ(sys_BD_Open(), 24);
  // The count is written without a line end, the two times with one.
  EXPECT_EQ(sys_Set_BD_BeepT(2730, 50, 50, -1), 0);
  EXPECT_EQ(tree.read(kSpk + "beeps"), "-1");
  EXPECT_EQ(tree.read(kSpk + "timeon"), "50\n");
  EXPECT_EQ(tree.read(kSpk + "timeoff"), "50\n");
  EXPECT_EQ(sys_Set_BD_BeepT(2730, 8, 3, 1), 0);
  EXPECT_EQ(sys_BD_Stop(), 0);
  // Each pattern call adds one sound line and the stop adds the line with 0, so the log shows the
  // order of the requests.
  EXPECT_EQ(tree.read("/dev/tty1"), "sound 4395\nsound 4395\nsound 0\n");
  EXPECT_EQ(sys_BD_Close(), 0);
  EXPECT_EQ(sys_BD_Close(), 24);
  EXPECT_EQ(sys_BD_Stop(), 26);  // nothing open to stop

  EXPECT_EQ(sys_BD_Open(), 0);
  // One missing attribute file fails the whole call, although the console is open.
  tree.remove(kSpk + "timeoff");
  EXPECT_EQ(sys_Set_BD_BeepT(2730, 50, 50, -1), 25);
  // The buzzer is closed first, so the 24 below comes from the missing console and not from a
  // double open.
  sys_BD_Close();
  tree.remove("/dev/tty1");
  EXPECT_EQ(sys_BD_Open(), 24);
}

TEST_F(Board, CardPresenceFollowsTheCardFile)
{
  EXPECT_EQ(sys_Removable_Card_Presence(), 1);
  tree.remove("/dev/hda");
  EXPECT_EQ(sys_Removable_Card_Presence(), 0);
  tree.write("/dev/hda", "");
  EXPECT_EQ(sys_Removable_Card_Presence(), 1);
  // The status call gives 27 even with the card file present; only the presence call follows the
  // file.
  EXPECT_EQ(sys_Get_Removable_Card_Status(), 27);
}

TEST_F(Board, SensorBoardStandByAndResetPulse)
{
  EXPECT_EQ(sys_SB_Open(), 0);
  EXPECT_EQ(sys_SB_Open(), 28);
  int out = -1;
  EXPECT_EQ(sys_Set_SB_StandBy(1), 0);
  EXPECT_EQ(sys_Get_SB_StandBy(&out), 0);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(sys_Set_SB_StandBy(0), 0);
  EXPECT_EQ(sys_Get_SB_StandBy(&out), 0);
  EXPECT_EQ(out, 0);
  // The line value is the reverse of the request: stand-by on writes 0, off writes 1. The two
  // reads in between add nothing to the log.
  EXPECT_EQ(tree.read("/dev/sb"), "S 0 0\nS 0 1\n");

  // On the test clock the length of the pulse is counted in ticks and does not depend on how fast
  // the machine runs.
  qmx_TestClockEnable(500);
  // The reset blocks for the length of the pulse, so it runs on a second thread while this one
  // moves the clock.
  auto r = std::async(std::launch::async, [] { return sys_Reset_SB(); });
  // Once the reset sleeps, the start of the pulse is in the log and the ticks below count from a
  // known moment. Advancing earlier could lose ticks.
  ASSERT_TRUE(qmx_TestClockWaitSleeps(1));
  EXPECT_EQ(tree.read("/dev/sb"), "S 0 0\nS 0 1\nS 2 1\n");
  // 29 ticks must leave the pulse standing and the 30th must end it. The 50 ms wait in real time
  // gives an early return the chance to show.
  qmx_TestClockAdvance(29);
  EXPECT_EQ(r.wait_for(50ms), std::future_status::timeout);
  qmx_TestClockAdvance(1);
  ASSERT_EQ(r.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.get(), 0);
  // The clock is given back only after the reset has returned, so no thread still sleeps on it.
  qmx_TestClockDisable();
  EXPECT_EQ(tree.read("/dev/sb"), "S 0 0\nS 0 1\nS 2 1\nS 2 0\n");

  EXPECT_EQ(sys_SB_Close(), 0);
  // Unlike the buzzer, a second close is no error here.
  EXPECT_EQ(sys_SB_Close(), 0);
  EXPECT_EQ(sys_Set_SB_StandBy(1), 28);
  EXPECT_EQ(sys_Get_SB_StandBy(&out), 29);
  EXPECT_EQ(sys_Reset_SB(), 28);
  tree.remove("/dev/sb");
  EXPECT_EQ(sys_SB_Open(), 28);
}

TEST_F(Board, SwitchLines)
{
  EXPECT_EQ(sys_FF_Enable(0, 1), 0);
  EXPECT_EQ(tree.read(kGpio + "fishfinder-enable"), z("1"));
  EXPECT_EQ(sys_FF_Enable(0, 0), 0);
  EXPECT_EQ(tree.read(kGpio + "fishfinder-enable"), z("0"));
  // The filter line is inverted: enabling writes 0, disabling writes 1. The fishfinder line above
  // is not.
  EXPECT_EQ(sys_DAC_FilterEnable(1), 0);
  EXPECT_EQ(tree.read(kGpio + "dac-enable"), z("0"));
  EXPECT_EQ(sys_DAC_FilterEnable(0), 0);
  EXPECT_EQ(tree.read(kGpio + "dac-enable"), z("1"));
  EXPECT_EQ(sys_GPS_Reset(), 0);
  // The file keeps only the last value written, so this checks the end of the pulse, not that a
  // high level came before it.
  EXPECT_EQ(tree.read(kGpio + "gps-reset"), z("0"));  // the pulse ends low

  // With the folder gone, each line reports its own code, which tells the caller which switch
  // failed.
  tree.remove(kGpio);
  EXPECT_EQ(sys_FF_Enable(0, 1), 32);
  EXPECT_EQ(sys_DAC_FilterEnable(1), 23);
  EXPECT_EQ(sys_GPS_Reset(), 35);
}

TEST_F(Board, MacAddressFromTheTree)
{
  // Digits in both cases and the final line end must be accepted.
  tree.write("/sys/class/net/eth0/address", "00:1a:2B:3c:4d:5e\n");
  uint8_t mac[6] = {};
  EXPECT_EQ(sys_GetMacAddr(mac), 0);
  const uint8_t want[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
  EXPECT_EQ(0, std::memcmp(mac, want, 6));
  EXPECT_EQ(sys_Eth_Init(), 0);
  EXPECT_EQ(sys_Eth_Release(), 0);
}

TEST(BoardDeathTest, HaltAndRestartEndTheProcessOnly)
{
  // This style starts the test program afresh for the child, instead of going on in a fork of a
  // process where threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The call runs in a child process, so the tests go on afterwards. Both the exit code and the
  // text on standard error must match; the code is what tells a halt from a restart.
  EXPECT_EXIT(sys_SystemHalt(), testing::ExitedWithCode(0), "the board would halt now");
  EXPECT_EXIT(sys_SystemReboot(), testing::ExitedWithCode(SYS_EXIT_REBOOT), "the board would restart now");
}

}  // namespace
