// The plotter program on a host tree: it keeps running until stopped (a
// stop by signal runs the shutdown sequence), and
// a frame buffer it cannot map stops it with the error screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kernel/tasks/qmx.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace fs = std::filesystem;

namespace {

class PlotterProgram : public ::testing::Test {
 protected:
  void SetUp() override
  {
    root_ = startup_NewTree("plotter-program");
    ASSERT_FALSE(root_.empty()) << "no host tree";
  }
  void TearDown() override
  {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // The plotter program built beside this test program.
  static std::string Program()
  {
    char self[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    return (fs::path(self).parent_path() / "plotter").string();
  }

  // With ignoreSigint, as a shell starts a job in the background.
  pid_t Start(bool ignoreSigint = false)
  {
    std::string program = Program();
    std::string out = root_ + "/plotter.out";
    pid_t pid = fork();
    if (pid == 0) {
      if (ignoreSigint) signal(SIGINT, SIG_IGN);
      setenv("PLOTTER_ROOT", root_.c_str(), 1);
      if (!freopen(out.c_str(), "w", stdout)) _exit(126);
      execl(program.c_str(), program.c_str(), (char *)nullptr);
      _exit(127);
    }
    return pid;
  }

  // Waits up to `ticks` for the program to end: its status, or -1 while it runs.
  int WaitEnd(pid_t pid, int ticks)
  {
    for (int i = 0; i <= ticks; i++) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return status;
      usleep(10000);
    }
    return -1;
  }

  std::string Read(const std::string &host_path) const
  {
    std::ifstream in(host_path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string root_;
};

}  // namespace

TEST_F(PlotterProgram, RunsOnAFreshHostTreeUntilStopped)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  pid_t pid = Start();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(-1, WaitEnd(pid, 150)) << "ended early:\n" << Read(root_ + "/plotter.out") << Read(root_ + "/dev/tty0");
  // SIGTERM stops it as the power key does: the shutdown sequence runs to
  // its halt, which ends the process with status 0.
  kill(pid, SIGTERM);
  int status = WaitEnd(pid, 6000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(std::string::npos, Read(root_ + "/dev/tty0").find("System Halted"));
}

// Started in the background with SIGINT ignored, the plotter still stops
// on SIGINT, and ends as it does on SIGTERM.
TEST_F(PlotterProgram, SigintStopsItAsSigtermDoes)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  int ends[2] = {};
  const int signals[2] = {SIGTERM, SIGINT};
  for (int i = 0; i < 2; ++i) {
    pid_t pid = Start(true);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(-1, WaitEnd(pid, 150)) << "ended early:\n" << Read(root_ + "/plotter.out");
    kill(pid, signals[i]);
    // The stop runs the shutdown, which stores the user's data first.
    ends[i] = WaitEnd(pid, 6000);
    if (ends[i] == -1) {
      kill(pid, SIGKILL);
      WaitEnd(pid, 500);
    }
    ASSERT_NE(-1, ends[i]) << "signal " << signals[i] << " did not stop the plotter";
  }
  EXPECT_EQ(WIFSIGNALED(ends[0]), WIFSIGNALED(ends[1]));
  if (WIFSIGNALED(ends[0])) {
    EXPECT_EQ(WTERMSIG(ends[1]), SIGINT);
  } else {
    EXPECT_EQ(WEXITSTATUS(ends[0]), WEXITSTATUS(ends[1]));
  }
  EXPECT_EQ(std::string::npos, Read(root_ + "/dev/tty0").find("System Halted"));
}

TEST_F(PlotterProgram, AFrameBufferThatCannotBeMappedStopsTheStartUp)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  struct Case {
    const char *what;
    bool present;
  };
  for (const Case &c : {Case{"missing", false}, Case{"too short", true}}) {
    fs::remove(root_ + "/dev/fb");
    fs::remove(root_ + "/dev/tty0");
    std::ofstream(root_ + "/dev/tty0").flush();
    if (c.present) std::ofstream(root_ + "/dev/fb") << "only a few bytes";

    pid_t pid = Start();
    ASSERT_GT(pid, 0);
    int status = WaitEnd(pid, 500);
    ASSERT_NE(-1, status) << c.what;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == QMX_EXIT_HALTED) << c.what;
    std::string screen = Read(root_ + "/dev/tty0");
    EXPECT_NE(std::string::npos, screen.find(" Error code : 0x800000b      ")) << c.what;
    std::string out = Read(root_ + "/plotter.out");
    EXPECT_NE(std::string::npos, out.find(c.present ? "Fb mmap call failed" : "Fb open call failed"))
        << c.what << ": " << out;
  }
}
