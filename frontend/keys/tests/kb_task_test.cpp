// The keyboard task driven through the tree's keypad and encoder FIFOs with
// the keypress tool, on a test clock that runs on its own: chords, the busy
// drop, the knob and encoder codes, and a logged session replayed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/testmodes/dc_testmode.h"
#include "frontend/task/fe_tasks.h"
#include "frontend/keys/fe_keys.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

// The test clock moved one tick every 2 ms: the task's polls and chord
// waits pass quickly but keep their order. While `gated`, the clock stands
// still as long as a key message waits for the test to take it, so a
// replay cannot run ahead of its reader.
class FastClock {
 public:
  explicit FastClock(bool gated = false) : gated_(gated)
  {
    qmx_TestClockEnable(1000);
    thread_ = std::thread([this] {
      while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (held_) continue;
        if (gated_ && FEQ_GetNumberOfMessages(QMX_QUEUE_KBD) != 0) continue;
        qmx_TestClockAdvance(1);
      }
    });
  }
  // Stops the clock, or lets it run again.
  void Hold(bool on) { held_ = on; }
  ~FastClock()
  {
    stop_ = true;
    thread_.join();
    qmx_TestClockDisable();
  }

 private:
  bool gated_;
  std::atomic<bool> held_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string BuiltTool(const char *name)
{
  char self[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  return (std::filesystem::path(std::string(self, static_cast<size_t>(n))).parent_path() / name).string();
}

using Keys = std::vector<std::pair<int, int>>;  // code, direction

class KeyboardTask : public ::testing::Test {
 protected:
  void Start()
  {
    Open();
    StartTask();
  }
  // The devices, queues and semaphore the task uses; starts no thread.
  void Open()
  {
    tree.fifo("/dev/keypad");
    tree.fifo("/dev/encoder");
    ASSERT_EQ(0, sys_KB_Open());
    ASSERT_EQ(0, sys_Encoder_Open());
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Create());
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(KBD_INT, "KBD_INT", 0));
  }
  void StartTask()
  {
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Task(8, "KBD_MGR", Task_Keyboard, 0, nullptr, 4096, 60, KBD_INT));
  }
  void Press(const std::string &script) { ASSERT_EQ(0, std::system((tool + " " + script).c_str())) << script; }
  // The next n messages on KBD (fewer when they do not come within 2 s).
  Keys Take(size_t n)
  {
    Keys got;
    while (got.size() < n) {
      FeKbdMsg m = {};
      if (Receive_From_Queue(QMX_QUEUE_KBD, &m, 4000) != QMX_SUCCESS) break;
      got.push_back({m.code, m.direction});
    }
    return got;
  }
  bool Quiet()
  {
    FeKbdMsg m;
    return Receive_From_Queue(QMX_QUEUE_KBD, &m, 200) == QMX_NOTHING;
  }

  TestTree tree;
  std::string tool = BuiltTool("keypress");
};

// Raw keypad numbers: 11 GOTO, 12 PAGE, 14 ENTER, 16 the knob, 3 UP, 1 RIGHT.
TEST_F(KeyboardTask, ChordsDropsKnobAndEncoder)
{
  if (access(tool.c_str(), X_OK) != 0) GTEST_SKIP() << "keypress not built";
  RUN_IN_OWN_IPC_NAMESPACE();
  FastClock clock;
  Start();

  Press("press:11 press:12 release:11 release:12");
  EXPECT_EQ((Keys{{255, 0}}), Take(1));
  EXPECT_TRUE(Quiet()) << "the releases after a chord are not sent";
  Press("press:14 press:11 release:14 release:11");
  EXPECT_EQ((Keys{{254, 0}}), Take(1));
  Press("key:11");  // a chord key let go in time is sent as it is
  EXPECT_EQ((Keys{{11, 0}, {139, 0}}), Take(2));
  Press("press:11 key:3 release:11");  // another key sends the waiting one first
  EXPECT_EQ((Keys{{11, 0}, {3, 0}, {131, 0}, {139, 0}}), Take(4));

  Press("turn:1");  // a step is a press, the turn's end a release
  EXPECT_EQ((Keys{{25, 1}, {153, 1}}), Take(2));
  Press("turn:-1");
  EXPECT_EQ((Keys{{24, -1}, {152, -1}}), Take(2));
  Press("key:16");  // the knob: its press only, direction 0
  EXPECT_EQ((Keys{{0, 0}}), Take(1));
  EXPECT_TRUE(Quiet());

  // Nobody takes the keys: a press while a message waits is dropped, its
  // release is sent, and nothing is said about it.
  testing::internal::CaptureStdout();
  Press("press:3 release:3 press:1 release:1");
  for (int i = 0; i < 400 && FEQ_GetNumberOfMessages(QMX_QUEUE_KBD) < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ((Keys{{3, 0}, {131, 0}, {129, 0}}), Take(3));
  EXPECT_EQ("", out);
  EXPECT_TRUE(Quiet());

  // A quick turn while nobody takes the keys: every step waits on the
  // queue (the front end adds them up), then the one release. The clock
  // stands still while the tool turns, so however slowly its steps come on
  // a busy machine, they make one turn, as a hand's quick turn does.
  clock.Hold(true);
  Press("turn:3");
  clock.Hold(false);
  for (int i = 0; i < 2000 && FEQ_GetNumberOfMessages(QMX_QUEUE_KBD) < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ((Keys{{25, 1}, {25, 1}, {25, 1}, {153, 1}}), Take(4));
  EXPECT_TRUE(Quiet());
  ipc_EndRun();
}

TEST_F(KeyboardTask, ALoggedSessionReplaysTheSameKeys)
{
  if (access(tool.c_str(), X_OK) != 0) GTEST_SKIP() << "keypress not built";
  RUN_IN_OWN_IPC_NAMESPACE();
  tree.write("/dev/hda", "");
  tree.write("/mnt/CF/log/simul.cnf", "x");
  tree.write("/mnt/CF/log/acquire.flg", "");
  tree.write("/mnt/CF/log/repmode", "One-shot Scratch\n");
  dc_Reset_Test_Modes();
  Open();
  if (HasFatalFailure()) return;

  // The replay runs in a process of its own: its end restarts the system,
  // which ends that process. It is forked now, while this process has no
  // thread yet (a process forked from a threaded one may not start threads
  // under the thread checker), and waits until the session is logged.
  int go[2];
  ASSERT_EQ(0, pipe(go));
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(go[1]);
    char byte;
    if (read(go[0], &byte, 1) != 1) _exit(1);  // the session failed
    dc_Reset_Test_Modes();
    FastClock clock(true);
    StartTask();
    for (;;) pause();
  }
  close(go[0]);
  ASSERT_GT(child, 0);

  Keys session;
  {
    FastClock clock;
    StartTask();
    // Eight keys, each taken before the next: sixteen log lines, one whole
    // block of the log.
    for (const char *key : {"3", "4", "1", "2", "8", "10", "13", "11"}) {
      Press(std::string("key:") + key);
      for (const auto &k : Take(2)) session.push_back(k);
    }
    ASSERT_EQ(16u, session.size());
    EXPECT_EQ((std::pair<int, int>{11, 0}), session[14]);
  }
  ASSERT_TRUE(tree.exists("/mnt/CF/log/keyboard.log"));
  EXPECT_NE(std::string::npos, tree.read("/mnt/CF/log/keyboard.log").find("RELEASE GOTO"));

  tree.write("/mnt/CF/log/replay.flg", "");
  ASSERT_EQ(1, write(go[1], "g", 1));
  close(go[1]);
  Keys replayed = Take(16);
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == SYS_EXIT_REBOOT) << status;
  EXPECT_EQ(session, replayed);
  EXPECT_FALSE(tree.exists("/mnt/CF/log/replay.flg")) << "a one-shot replay is not armed again";
  ipc_EndRun();
}

}  // namespace
