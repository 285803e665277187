// tools/replay-nmea: a recorded NMEA log fed through a pseudo-terminal into
// a serial port of the host tree, first read back here as the plotter
// would read it, then into port 3 of a plotter started by the loader.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend.h"
#include "backend/engine/be_nmea_page.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_init.h"
#include "kernel/kernel.h"
#include "shell/controller/fe_start.h"
#include "shell/startup/sh_task_loader.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kScript = PLOTTER_SOURCE_DIR "/tools/replay-nmea";

// The replay script, started with PLOTTER_ROOT as it is now.
pid_t StartReplay(const std::vector<std::string> &args)
{
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(kScript.c_str()));
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    execv(kScript.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// True once the port's device file of the tree leads to a pseudo-terminal.
// Up to 30 s: on a busy machine the script's interpreter is slow to start.
bool WaitForPty(const std::string &device)
{
  for (int i = 0; i < 1500; i++) {
    std::error_code ec;
    if (fs::read_symlink(device, ec).string().rfind("/dev/pts/", 0) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Exit status of the script, or -1 when it did not end within the time.
int WaitEnd(pid_t pid, int seconds)
{
  for (int i = 0; i < seconds * 50; i++) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Stops the script when a test leaves early: without a plotter it would
// wait for one for ever.
struct ReplayGuard {
  pid_t pid;
  ~ReplayGuard()
  {
    if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
  }
};

struct Received {
  std::string text;
  std::vector<double> seconds;  // arrival of each line, after the first
};

// Reads `lines` lines from the port as the plotter would, timing them.
Received ReadLines(const std::string &device, size_t lines)
{
  Received r;
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return r;
  Clock::time_point first{};
  size_t seen = 0;
  Clock::time_point limit = Clock::now() + std::chrono::seconds(15);
  while (seen < lines && Clock::now() < limit) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; i++) {
      r.text += buffer[i];
      if (buffer[i] != '\n') continue;
      Clock::time_point now = Clock::now();
      if (seen++ == 0) first = now;
      r.seconds.push_back(std::chrono::duration<double>(now - first).count());
    }
  }
  close(fd);
  return r;
}

}  // namespace

TEST(ReplayNmea, SendsTheLogWithCrLfAtTheRecordedOrAGivenRate)
{
  TestTree tree;
  tree.write("/log.txt",
             "# a comment of the recording\n"
             "$GPRMC,120000,A,4426.1130,N,07140.5596,W,5.2,77.3,160906,15.8,W*00\n"
             "$GPGGA,120000,4426.1130,N,07140.5596,W,1,05,1.2,10.0,M,,,,*00\r\n"
             "\n"
             "$GPRMC,120002,A,4426.1134,N,07140.5558,W,5.3,77.0,160906,15.8,W*00\n");
  const std::string want =
      "$GPRMC,120000,A,4426.1130,N,07140.5596,W,5.2,77.3,160906,15.8,W*00\r\n"
      "$GPGGA,120000,4426.1130,N,07140.5596,W,1,05,1.2,10.0,M,,,,*00\r\n"
      "$GPRMC,120002,A,4426.1134,N,07140.5558,W,5.3,77.0,160906,15.8,W*00\r\n";
  std::string device = tree.path("/dev/ext_uart");

  struct Case {
    std::vector<std::string> args;
    double lastAtLeast, lastBelow;  // arrival of the third line
  };
  const Case cases[] = {
      // Upper bounds leave room for a busy machine; they only tell the
      // recorded pace from the given one.
      {{}, 1.8, 8.0},                 // the sentences' own times: 2 s apart
      {{"--rate", "10"}, 0.15, 1.8},  // ten lines a second
  };
  for (const Case &c : cases) {
    fs::remove(device);
    fs::create_symlink("/dev/null", device);
    std::vector<std::string> args = c.args;
    args.push_back(tree.path("/log.txt"));
    ReplayGuard replay{StartReplay(args)};
    ASSERT_GT(replay.pid, 0);
    ASSERT_TRUE(WaitForPty(device));
    Received r = ReadLines(device, 3);
    EXPECT_EQ(0, WaitEnd(replay.pid, 10)) << "the script ends with the log";
    replay.pid = 0;
    EXPECT_EQ(want, r.text);
    ASSERT_EQ(3u, r.seconds.size());
    EXPECT_GE(r.seconds[2], c.lastAtLeast);
    EXPECT_LT(r.seconds[2], c.lastBelow);
    EXPECT_EQ("/dev/null", fs::read_symlink(device).string()) << "a quiet line again";
  }

  // A port that is not 1-4 and a missing log are refused.
  EXPECT_NE(0, WaitEnd(StartReplay({"--port", "5", tree.path("/log.txt")}), 10));
  EXPECT_NE(0, WaitEnd(StartReplay({tree.path("/missing.log")}), 10));
}

namespace {

// A plotter started by the loader reads the log on port 3 (GPS setting
// "Ext") and its fix reaches the page the navigation engine reads, with the
// replay started before the plotter or after it.
void FixThroughPortThree(bool replayFirst)
{
  std::string root = startup_NewTree("plotter-replay");
  ASSERT_FALSE(root.empty());
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  fs::remove(root + "/mnt/CF/log/simul.flg");  // the serial inputs, not the simulator

  const std::vector<std::string> args = {"--port", "3", "--rate", "25",
                                         PLOTTER_SOURCE_DIR "/backend/tests/data/nmea/fishfinder-gps-river-2006.log"};
  ReplayGuard replay{0};
  if (replayFirst) {
    replay.pid = StartReplay(args);
    ASSERT_GT(replay.pid, 0);
    ASSERT_TRUE(WaitForPty(root + "/dev/ext_uart"));
  }
  // No network starter runs here: the start does not wait for one while
  // the log is being sent.
  fe_SetHandshakeTicks(1);
  ASSERT_EQ(nullptr, Task_Loader(nullptr));
  // The front end publishes the GPS setting of its settings record when it
  // starts ("Int", port 1, on a new tree); then the user picks "Ext", the
  // instrument on port 3.
  uint32_t flags = 0;
  for (int i = 0; i < 200; i++) {
    if (Retrieve_Events_WithOption(GPS_SRC, 0x3, QMX_EVENT_ANY, &flags, 0) == QMX_SUCCESS) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(0x2u, flags) << "the GPS setting of a new tree is the internal one";
  ASSERT_EQ(QMX_SUCCESS, fe_SetGpsSource(3));
  if (!replayFirst) {
    // The plotter has opened port 3 on its quiet line; the replay links a
    // new line in its place, which the plotter opens within two seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    replay.pid = StartReplay(args);
    ASSERT_GT(replay.pid, 0);
    ASSERT_TRUE(WaitForPty(root + "/dev/ext_uart"));
  }

  // The back-end page that the navigation engine reads takes the log's fix
  // (44 deg 26.11' N, 71 deg 40.5' W).
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_BKEND];
  auto *bk = static_cast<NmeaPoolPage *>(page->data);
  bool fixed = false;
  double lat = 0, lon = 0;
  for (int i = 0; i < 300 && !fixed; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(QMX_SUCCESS, qmx_LockPage(page));
    fixed = nm_GetShipPosition(&bk->db, &lat, &lon) == NM_VALID;
    ASSERT_EQ(QMX_SUCCESS, qmx_UnlockPage(page));
  }
  EXPECT_TRUE(fixed) << "no fix reached the back-end page";
  EXPECT_NEAR(44.0 + 26.11 / 60, lat, 0.01);
  EXPECT_NEAR(-(71.0 + 40.5 / 60), lon, 0.01);

  kill(replay.pid, SIGTERM);
  EXPECT_EQ(0, WaitEnd(replay.pid, 10)) << "the script ends on SIGTERM";
  replay.pid = 0;
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace

TEST(ReplayNmea, PlotterOnPortThreeTakesTheFix)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FixThroughPortThree(true);
  ipc_EndRun();
}

TEST(ReplayNmea, ReplayStartedAfterThePlotterGivesTheFix)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  FixThroughPortThree(false);
  ipc_EndRun();
}
