// A whole session on the plotter program, driven through the keypad and
// encoder devices of its host tree as a user would: the welcome screen,
// the warning (and the demo key on it), the chart in navigation, the
// cursor, zooming, the page key, the menu bar's page selection and the
// knob. The plotter must still run at the end, with no error screen.
#include <fcntl.h>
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
#include <vector>

#include "kernel/devices/sys_keypad.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A FIFO of the tree opened for writing once the plotter reads it.
int OpenDevice(const std::string &path)
{
  for (int i = 0; i < 1000; ++i) {
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) return fd;
    usleep(10000);
  }
  return -1;
}

bool Send(int fd, uint16_t type, uint16_t code, int32_t value)
{
  sys_InputEvent e = {0, 0, type, code, value};
  return write(fd, &e, sizeof e) == (ssize_t)sizeof e;
}

}  // namespace

TEST(PlotterSession, WelcomeWarningNavigationCursorZoomPagesAndDemoKeys)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string root = startup_NewTree("plotter-session");
  ASSERT_FALSE(root.empty());
  char self[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const std::string program = (fs::path(self).parent_path() / "plotter").string();
  pid_t pid = fork();
  if (pid == 0) {
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    if (!freopen((root + "/plotter.out").c_str(), "w", stdout)) _exit(126);
    execl(program.c_str(), program.c_str(), (char *)nullptr);
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  const int keypad = OpenDevice(root + "/dev/keypad");
  const int encoder = OpenDevice(root + "/dev/encoder");
  ASSERT_GE(keypad, 0);
  ASSERT_GE(encoder, 0);

  // Keypad codes: 1-4 cursor, 8 ZOOM+, 10 ZOOM-, 11 GOTO, 12 PAGE, 13 CLR,
  // 14 ENTER, 16 KNOB; "turn" an encoder step; a wait in milliseconds.
  struct Step {
    const char *what;
    int code;
    int wait;
  };
  const std::vector<Step> script = {
      {"key", 14, 3000},                                                        // welcome
      {"key", 8, 1500},                                                         // the demo key on the warning
      {"key", 14, 4000},                                                        // the chart, navigation
      {"key", 1, 300},   {"key", 3, 300},   {"key", 2, 300},  {"key", 4, 600},  // cursor
      {"key", 8, 1500},  {"key", 10, 1500},                                     // zoom
      {"key", 12, 1000}, {"key", 12, 1000},                                     // the page key, twice
      {"key", 11, 1000},                                                        // the menu bar
      {"key", 1, 400},   {"key", 1, 400},   {"key", 1, 400},  {"key", 1, 800},  // to "Win"
      {"key", 4, 800},                                                          // into the page selection
      {"key", 1, 400},   {"key", 1, 400},   {"key", 4, 400},  {"key", 3, 400}, {"key", 14, 1500},  // a page chosen
      {"turn", 3, 400},  {"turn", -2, 400}, {"key", 16, 400},                                      // the knob
      {"key", 13, 1000}, {"key", 13, 1000},                                                        // CLR
      {"key", 12, 1000},                                                                           // the page key again
  };
  for (const Step &s : script) {
    if (std::string(s.what) == "turn") {
      for (int n = 0; n < std::abs(s.code); ++n) ASSERT_TRUE(Send(encoder, SYS_EV_REL, 0, s.code < 0 ? -1 : 1));
    } else {
      ASSERT_TRUE(Send(keypad, SYS_EV_KEY, (uint16_t)s.code, 1)) << s.code;
      usleep(80000);
      ASSERT_TRUE(Send(keypad, SYS_EV_KEY, (uint16_t)s.code, 0)) << s.code;
    }
    usleep(s.wait * 1000);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the plotter ended after key " << s.code << ":\n"
                                                 << Read(root + "/plotter.out") << Read(root + "/dev/tty0");
  }
  EXPECT_EQ(std::string::npos, Read(root + "/dev/tty0").find("System Halted")) << Read(root + "/dev/tty0");
  close(keypad);
  close(encoder);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  std::error_code ec;
  fs::remove_all(root, ec);
}
