// The key log: what is logged comes back the same in replay, the PWR key
// held stops the logging, the end of the log, and the replay mode file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backend/testmodes/dc_simul.h"
#include "backend/testmodes/dc_testmode.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

// Logs key events to the card file and reads them back as a replay, and checks the replay mode
// file beside it. Events go in through dc_Write_Log_File, gather in blocks of 512 bytes, and come
// out one by one through dc_Read_Replay_Key until an end mark. The module keeps its state between
// calls, so dc_Reset_Test_Modes stands between writing and replaying, and around each test.
class KeyLog : public ::testing::Test {
 protected:
  void SetUp() override
  {
    tree.write("/dev/hda", "");
    tree.write("/mnt/CF/log/simul.cnf", "x");
    dc_Reset_Test_Modes();
  }
  void TearDown() override { dc_Reset_Test_Modes(); }

  std::vector<KeyLogEvent> ReplayAll()
  {
    dc_Reset_Test_Modes();  // the next boot
    std::vector<KeyLogEvent> got;
    // The bound keeps a replay that gives no end mark from looping for ever.
    for (int i = 0; i < 1000; ++i) {
      KeyLogEvent e = {-1, -1, -1, 1};
      EXPECT_EQ(QMX_SUCCESS, dc_Read_Replay_Key(&e));
      // The end mark has both code and kind 0; a knob press can read back as code 0 too, but with
      // kind 1.
      if (e.code == 0 && e.kind == 0) {
        EXPECT_EQ(0, e.step);
        EXPECT_EQ(0u, e.tick);
        break;
      }
      got.push_back(e);
    }
    return got;
  }

  TestTree tree;
};

KeyLogEvent Press(int code, uint32_t tick) { return {code, 0, 1, tick}; }
// A release has kind 2 and the key's code plus 128, so key 3 is let go as 131.
KeyLogEvent Release(int code, uint32_t tick) { return {code + 128, 0, 2, tick}; }

TEST_F(KeyLog, AReplayedLogComesOutAsItWentIn)
{
  std::vector<KeyLogEvent> events;
  uint32_t t = 1000;
  // Sixteen keys pressed and released make 32 lines of 32 bytes, which is exactly two blocks.
  for (int code = 1; code <= 16; ++code) {  // every key name, over two blocks
    events.push_back(Press(code, t += 7));
    events.push_back(Release(code, t += 13));
  }
  events.push_back({DC_KEY_KNOB, 0, 1, t += 3});  // the knob press goes on
  events.push_back(Press(11, 4294967295u));       // the largest tick
  for (const KeyLogEvent &e : events) ASSERT_EQ(QMX_SUCCESS, dc_Write_Log_File(&e));
  // Encoder steps are not logged.
  KeyLogEvent step = {DC_KEY_STEP_UP, 1, 1, t};
  // Accepted but left out of events: a logged step would upset the count and order compared below.
  EXPECT_EQ(QMX_SUCCESS, dc_Write_Log_File(&step));
  // PWR held: its press repeats; more than 205 ticks after the first one
  // the logging stops with the block written whole.
  events.push_back(Press(DC_KEY_PWR, 5000));
  // 100 ticks after the first press, still within the limit; the one at 5206 is 206 after it, gets
  // logged itself and ends the logging.
  events.push_back(Press(DC_KEY_PWR, 5100));
  events.push_back(Press(DC_KEY_PWR, 5206));
  for (size_t i = events.size() - 3; i < events.size(); ++i) ASSERT_EQ(QMX_SUCCESS, dc_Write_Log_File(&events[i]));
  KeyLogEvent late = Press(8, 6000);
  EXPECT_EQ(QMX_SUCCESS, dc_Write_Log_File(&late));

  std::string log = tree.read("/mnt/CF/log/keyboard.log");
  ASSERT_EQ(3u * 512, log.size());  // 37 lines: two full blocks and a last one
  // The length is given since the text holds a null: 17 characters with it, then 13 spaces and the
  // line end make 32.
  EXPECT_EQ(std::string("PRESS RIGHT 1007\0", 17), log.substr(0, 17));
  EXPECT_EQ(std::string(13, ' ') + "\r\n", log.substr(17, 15));
  EXPECT_EQ(std::string("PRESS KNOB 0 ", 13), log.substr(32 * 32, 13));
  EXPECT_EQ(std::string(512 - 5 * 32, ' '), log.substr(2 * 512 + 5 * 32));

  std::vector<KeyLogEvent> got = ReplayAll();
  ASSERT_EQ(events.size(), got.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].code, got[i].code) << i;
    EXPECT_EQ(events[i].step, got[i].step) << i;
    EXPECT_EQ(events[i].kind, got[i].kind) << i;
    EXPECT_EQ(events[i].tick, got[i].tick) << i;
  }
}

TEST_F(KeyLog, PwrPressesOfDifferentSeriesDoNotStopTheLogging)
{
  const KeyLogEvent events[] = {Press(DC_KEY_PWR, 100), Release(DC_KEY_PWR, 150), Press(DC_KEY_PWR, 400),
                                Press(3, 700)};
  // The presses at 100 and 400 are 300 ticks apart, but the release at 150 ended the first series,
  // so the limit counts afresh.
  for (const KeyLogEvent &e : events) ASSERT_EQ(QMX_SUCCESS, dc_Write_Log_File(&e));
  // Still logging: nothing written yet (the block is not full).
  EXPECT_EQ(0u, tree.read("/mnt/CF/log/keyboard.log").size());
}

TEST_F(KeyLog, AnEmptyOrMissingLogEndsTheReplayAtOnce)
{
  KeyLogEvent e = {5, 1, 1, 9};
  EXPECT_EQ(DC_NO_FILE, dc_Read_Replay_Key(&e));
  tree.write("/mnt/CF/log/keyboard.log", "");
  dc_Reset_Test_Modes();
  EXPECT_EQ(QMX_SUCCESS, dc_Read_Replay_Key(&e));
  EXPECT_EQ(0, e.code);
  EXPECT_EQ(0, e.kind);
  EXPECT_EQ(0u, e.tick);
  tree.remove("/dev/hda");
  dc_Reset_Test_Modes();
  EXPECT_EQ(DC_NO_CARD, dc_Read_Replay_Key(&e));
}

TEST_F(KeyLog, AKnobLineOfTheOlderFormIsAKnobPressNotTheEnd)
{
  std::string line = std::string("KNOB 0 1234") + '\0';
  // Padded to 30 characters so that with the line end each record is 32 bytes.
  line += std::string(30 - line.size(), ' ') + "\r\n";
  std::string next = std::string("PRESS ZOOM- 1300") + '\0';
  next += std::string(30 - next.size(), ' ') + "\r\n";
  tree.write("/mnt/CF/log/keyboard.log", line + next);
  std::vector<KeyLogEvent> got = ReplayAll();
  ASSERT_EQ(2u, got.size());
  EXPECT_EQ(0, got[0].code);
  EXPECT_EQ(1, got[0].kind);
  EXPECT_EQ(1234u, got[0].tick);
  EXPECT_EQ(10, got[1].code);
  EXPECT_EQ(1300u, got[1].tick);
}

TEST_F(KeyLog, RepmodeLinesGiveTheScratchAndCyclicFlags)
{
  struct Case {
    const char *line;
    int scratch, cyclic;
  };
  const Case cases[] = {{"One-shot Scratch\n", 1, 0},
                        {"Cyclic Scratch\n", 1, 1},
                        {"One-shot No-Scratch\n", 0, 0},
                        {"Cyclic No-Scratch\r\n", 0, 1}};
  for (const Case &c : cases) {
    tree.write("/mnt/CF/log/repmode", c.line);
    // Preset to -1 so that a flag the reader leaves untouched fails the comparison.
    int32_t flags[2] = {-1, -1};
    ASSERT_EQ(QMX_SUCCESS, dc_Read_Repmode_File(flags));
    EXPECT_EQ(c.scratch, flags[0]) << c.line;
    EXPECT_EQ(c.cyclic, flags[1]) << c.line;
  }
  EXPECT_EQ(QMX_SUCCESS, dc_Write_Repmode_File("Cyclic Scratch"));
  EXPECT_EQ("Cyclic Scratch\n", tree.read("/mnt/CF/log/repmode"));
  tree.remove("/mnt/CF/log/repmode");
  int32_t flags[2];
  EXPECT_EQ(DC_FILE_ERROR, dc_Read_Repmode_File(flags));
  std::filesystem::create_directories(tree.path("/mnt/CF/log/repmode"));  // opens, cannot be read
  EXPECT_EQ(DC_FILE_ERROR, dc_Read_Repmode_File(flags));
  // With logging armed the flash preparation needs the mode file, so its read error comes back
  // here.
  tree.write("/mnt/CF/log/acquire.flg", "");
  EXPECT_EQ(DC_FILE_ERROR, dc_ScratchNoScratch());
  tree.remove("/dev/hda");
  EXPECT_EQ(DC_NO_CARD, dc_Read_Repmode_File(flags));
}

}  // namespace
