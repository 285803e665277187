// The test-mode choice at power-on: armed flag files, the flash
// preparation, and chords read from the keypad (on a clock that runs as
// fast as the polling goes).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/testmodes/dc_simul.h"
#include "backend/testmodes/dc_testmode.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/devices/sys_board.h"
#include "kernel/devices/sys_keypad.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

// Runs the power-on choice of a test mode against a file tree and keypad set up by the tests.
// dc_Startup looks at the flag files on the card, uses up the one it follows and returns its mode;
// with none armed it polls the keypad for two held keys. A chord held long enough writes a flag
// file and restarts the device, so the next start finds it armed, while other keys go on to the
// keyboard queue. Chord tests need a running clock, or the polling would wait for ever.
class TestModeStart : public ::testing::Test {
 protected:
  void SetUp() override
  {
    tree.write("/dev/hda", "");
    tree.write("/mnt/CF/log/simul.cnf", "x");
    dc_Reset_Test_Modes();
  }
  bool Has(const std::string &name) { return tree.exists("/mnt/CF/log/" + name); }
  void Put(const std::string &name, const std::string &text = "") { tree.write("/mnt/CF/log/" + name, text); }

  TestTree tree;
};

TEST_F(TestModeStart, ArmedFlagFilesGiveTheModeAndAreUsedUp)
{
  int32_t mode = -1;
  tree.remove("/dev/hda");
  EXPECT_EQ(DC_NO_CARD, dc_Startup(&mode));
  EXPECT_EQ(0, mode);
  tree.write("/dev/hda", "");
  tree.remove("/mnt/CF/log/simul.cnf");
  Put("simul.flg");
  // Without the scenario file the armed flag isn't used up, so it still counts at a later start.
  EXPECT_EQ(DC_NO_FILE, dc_Startup(&mode));
  EXPECT_TRUE(Has("simul.flg"));
  Put("simul.cnf", "x");

  Put("acquire.flg");
  Put("repmode", "One-shot Scratch\n");
  Put("replay.flg");
  Put("keyboard.log");
  // Three flags are armed now and one start uses one of them: logging comes first, then replay,
  // then plain simulation.
  EXPECT_EQ(QMX_SUCCESS, dc_Startup(&mode));
  EXPECT_EQ(DC_MODE_LOGGING, mode);
  EXPECT_FALSE(Has("acquire.flg"));

  EXPECT_EQ(QMX_SUCCESS, dc_Startup(&mode));
  EXPECT_EQ(DC_MODE_REPLAY, mode);
  EXPECT_FALSE(Has("replay.flg"));

  // Replay armed without its log: plain simulation.
  Put("replay.flg");
  tree.remove("/mnt/CF/log/keyboard.log");
  EXPECT_EQ(QMX_SUCCESS, dc_Startup(&mode));
  EXPECT_EQ(DC_MODE_NORMAL, mode);
  EXPECT_FALSE(Has("simul.flg"));
  EXPECT_TRUE(Has("replay.flg"));
}

TEST_F(TestModeStart, ScratchErasesTheTenBackupBlocksOnlyWhenAsked)
{
  for (int n = 1; n <= 10; ++n) tree.write("/mnt/NAND/Backup_block_" + std::to_string(n), "data");
  EXPECT_EQ(QMX_SUCCESS, dc_ScratchNoScratch());  // nothing armed
  EXPECT_EQ("data", tree.read("/mnt/NAND/Backup_block_1"));

  // Armed logging alone erases nothing; the mode file must also ask for Scratch.
  Put("acquire.flg");
  Put("repmode", "Cyclic No-Scratch\n");
  EXPECT_EQ(QMX_SUCCESS, dc_ScratchNoScratch());
  EXPECT_EQ("data", tree.read("/mnt/NAND/Backup_block_5"));

  tree.remove("/mnt/CF/log/acquire.flg");
  Put("replay.flg");
  Put("keyboard.log");
  Put("repmode", "One-shot Scratch\n");
  EXPECT_EQ(QMX_SUCCESS, dc_ScratchNoScratch());
  // Erased flash reads as 0xFF, 65536 bytes a block here in place of the four written above.
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(std::string(65536, '\xFF'), tree.read("/mnt/NAND/Backup_block_" + std::to_string(n))) << n;
}

// The kernel's test clock moved on by one tick whenever a thread sleeps on
// it, so polling waits of seconds pass in milliseconds; `at` runs once the
// clock reaches a tick.
class RunningClock {
 public:
  explicit RunningClock(uint32_t start, uint32_t at = 0, std::function<void()> then = {})
  {
    qmx_TestClockEnable(start);
    thread_ = std::thread([this, start, at, then] {
      uint32_t seen = 0, now = start;
      while (!stop_) {
        uint32_t n = qmx_TestClockSleeps();
        if (n == seen) {
          std::this_thread::sleep_for(std::chrono::microseconds(50));
          continue;
        }
        // Several sleeps seen at one look still move the clock by a single tick.
        seen = n;
        qmx_TestClockAdvance(1);
        // Runs on the clock's thread while the polling goes on in the test's, so whatever it
        // captures must outlive this object.
        if (++now == at && then) then();
      }
    });
  }
  ~RunningClock()
  {
    stop_ = true;
    // Joined before the clock is disabled, so the thread can't advance a clock that is already
    // off.
    thread_.join();
    qmx_TestClockDisable();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class Chords : public TestModeStart {
 protected:
  void SetUp() override
  {
    TestModeStart::SetUp();
    tree.fifo("/dev/keypad");
    tree.fifo("/dev/encoder");
    ASSERT_EQ(0, sys_KB_Open());
    ASSERT_EQ(0, sys_Encoder_Open());
    // The reading ends are opened first: a FIFO opened for writing with O_NONBLOCK fails while
    // nobody reads it.
    keypad = open(tree.path("/dev/keypad").c_str(), O_WRONLY | O_NONBLOCK);
    encoder = open(tree.path("/dev/encoder").c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(keypad, 0);
  }
  void TearDown() override
  {
    sys_KB_Close();
    sys_Encoder_Close();
    close(keypad);
    close(encoder);
  }
  // Keypad events: raw key number and value (1 pressed, 0 released).
  void Keys(const std::vector<std::pair<int, int>> &keys)
  {
    for (auto [code, value] : keys) {
      sys_InputEvent e = {0, 0, SYS_EV_KEY, (uint16_t)code, value};
      ASSERT_EQ(16, write(keypad, &e, sizeof e));
    }
  }

  int keypad = -1, encoder = -1;
};

// Raw keypad numbers: 11 GOTO, 12 PAGE, 13 CLR, 8 ZOOM+.
TEST_F(Chords, KeysThatMakeNoHeldChordGoToTheFrontEnd)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Create());
  struct Case {
    const char *what;
    std::vector<std::pair<int, int>> keys;
    const char *file;  // made before the start
    std::vector<int> sent;
  };
  // Raw and sent numbers can differ: PAGE is 12 on the keypad but 14 in the queue, and a release
  // adds 0x80, so GOTO let go is 139.
  const Case cases[] = {
      {"another first key", {{8, 1}}, nullptr, {8}},
      {"no second key in time", {{11, 1}}, nullptr, {11}},
      {"a second key that makes no chord", {{11, 1}, {8, 1}}, nullptr, {11, 8}},
      {"the same key twice", {{11, 1}, {11, 2}}, nullptr, {11, 11}},
      {"key logging with a log already there", {{11, 1}, {12, 1}}, "keyboard.log", {11, 14}},
      {"replay without its files", {{13, 1}, {11, 1}}, nullptr, {13, 11}},
      {"a chord let go too early", {{11, 1}, {12, 1}, {11, 0}}, nullptr, {11, 14, 11 | 0x80}},
  };
  for (const Case &c : cases) {
    if (c.file != nullptr) Put(c.file);
    Keys(c.keys);
    int32_t mode = -1;
    {
      // The inner scope stops the clock before the queue is looked at.
      RunningClock clock(1000);
      EXPECT_EQ(QMX_SUCCESS, dc_Startup(&mode)) << c.what;
    }
    EXPECT_EQ(DC_MODE_NORMAL, mode) << c.what;
    for (int code : c.sent) {
      struct {
        uint32_t type;
        uint8_t code, direction, unused[2];
      } m = {};
      ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_KBD, &m, 0)) << c.what;
      EXPECT_EQ(code, m.code) << c.what;
    }
    // Nothing may be left over, which also gives the next case an empty queue.
    uint8_t rest[QMX_MESSAGE_MAX];
    EXPECT_EQ(QMX_NOTHING, Receive_From_Queue(QMX_QUEUE_KBD, rest, 0)) << c.what;
    EXPECT_FALSE(Has("acquire.flg") || Has("replay.flg") || Has("simul.flg")) << c.what;
    if (c.file != nullptr) tree.remove(std::string("/mnt/CF/log/") + c.file);
  }
}

TEST_F(Chords, AChordHeldThreeSecondsArmsItsModeAndRestarts)
{
  struct Case {
    int first, second;
    const char *repmode;  // as found, or as it must be written
    const char *flag;
    const char *message;
  };
  const Case cases[] = {
      {11, 12, "One-shot Scratch\n", "acquire.flg", "Acquire and Log will start"},
      {12, 13, "Cyclic Scratch\n", "acquire.flg", "Acquire and Log will start"},
      {13, 11, nullptr, "replay.flg", "Replay will start"},
  };
  for (const Case &c : cases) {
    const bool replay = c.repmode == nullptr;
    // Replay needs the log and mode file beforehand, whereas a log already there would keep a
    // logging chord from arming.
    if (replay) {
      Put("keyboard.log");
      Put("repmode", "Cyclic Scratch\n");
    }
    Keys({{c.first, 1}, {c.second, 1}});
    // The clock is made inside because EXPECT_EXIT runs this in a child process, where the
    // parent's other threads don't live on. At 103 ticks a second 3 s are 309 ticks, so keys let
    // go at 1400 were held for longer.
    auto run = [&] {
      // Both keys are let go well after the 3 s.
      RunningClock clock(1000, 1000 + 400, [&] { Keys({{c.first, 0}, {c.second, 0}}); });
      int32_t mode;
      dc_Startup(&mode);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(SYS_EXIT_REBOOT), "would restart") << c.message;
    // The child wrote its files into the same tree, so they can be checked from here.
    EXPECT_TRUE(Has(c.flag)) << c.message;
    if (!replay) {
      EXPECT_EQ(c.repmode, tree.read("/mnt/CF/log/repmode"));
    }
    // A flag left over would be taken at the next case's start, and a log left over would refuse
    // its chord.
    for (const char *f : {"acquire.flg", "replay.flg", "repmode", "keyboard.log"})
      tree.remove(std::string("/mnt/CF/log/") + f);
  }
}

TEST_F(Chords, AFlagFileThatCannotBeMadeEndsTheChordWithoutARestart)
{
  // A directory of that name keeps the flag file from being made.
  std::filesystem::create_directories(tree.path("/mnt/CF/log/acquire.flg"));
  Keys({{11, 1}, {12, 1}});
  int32_t mode = -1;
  RunningClock clock(1000);
  EXPECT_EQ(DC_FILE_ERROR, dc_Startup(&mode));
  EXPECT_EQ(DC_MODE_NORMAL, mode);
}

TEST(ChordKeys, TheFourKeyLoggingChordsInEitherOrder)
{
  const int GOTO = 11, MARK = 12, CLR = 13, PAGE = 14;
  const int logging[][2] = {{GOTO, PAGE}, {PAGE, CLR}, {PAGE, MARK}, {CLR, MARK}};
  // CLR with GOTO is the replay chord, so it must not count as logging; a key paired with itself
  // is no chord either.
  const int others[][2] = {{CLR, GOTO}, {MARK, GOTO}, {GOTO, GOTO}, {GOTO, 8}};
  for (auto &k : logging) {
    EXPECT_EQ(1, dc_Acquire_Log_Keys(k[0], k[1]));
    EXPECT_EQ(1, dc_Acquire_Log_Keys(k[1], k[0]));
  }
  for (auto &k : others) {
    EXPECT_EQ(0, dc_Acquire_Log_Keys(k[0], k[1]));
    EXPECT_EQ(0, dc_Acquire_Log_Keys(k[1], k[0]));
  }
}

}  // namespace
