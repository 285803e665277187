// A serial line that fails does not stop the plotter. The whole system is
// started by the loader on a host tree of its own, in an IPC namespace of
// its own, with port 3 a pseudo-terminal; the test plays the GPS on it and
// the front end's choice of input 1 as the GPS source. The GPS's end is
// closed (a cable pulled), opened again as a new pty (plugged back), and
// finally the plotter's output on port 3 is no longer read and fills up.
// Through each, the plotter keeps running, the fix goes when the data goes
// and comes back with it, and input goes on while the output is blocked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend.h"
#include "backend/engine/be_nmea_page.h"
#include "backend/io/tests/io_test_world.h"
#include "kernel/kernel.h"
#include "shell/startup/sh_task_loader.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr uint32_t kRmcBit = 0x2;

// The GPS: a pty whose slave is the tree's port 3; a thread writes the log
// in a loop (about 40 lines a second) and, while asked to, reads what the
// plotter writes back on the port.
class Gps {
 public:
  Gps(const std::string &link, const std::vector<std::string> &log) : link_(link), log_(log) {}
  ~Gps() { Unplug(); }

  void Plug()
  {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = ptsname(master_);
    std::error_code ec;
    fs::remove(link_, ec);
    fs::create_symlink(slave_, link_);
    running_ = true;
    thread_ = std::thread([this] { Run(); });
  }
  // Closes the GPS's end: the plotter's side hangs up. The link goes first:
  // the closed pty's number is given to the next pty any program opens, and
  // the plotter, opening the path again every two seconds, would take that
  // stranger's line for its GPS.
  void Unplug()
  {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    std::error_code ec;
    if (master_ >= 0 && fs::read_symlink(link_, ec) == slave_) fs::remove(link_, ec);
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  void ReadOutput(bool on) { reading_ = on; }
  size_t OutputBytes()
  {
    std::lock_guard<std::mutex> g(lock_);
    return output_.size();
  }
  std::string Output()
  {
    std::lock_guard<std::mutex> g(lock_);
    return output_;
  }
  // Fills the port's output queue from a descriptor of our own on the
  // plotter's side; the bytes written.
  size_t FillOutput()
  {
    int fd = open(slave_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return 0;
    std::string chunk(1024, 'x');
    size_t total = 0;
    for (;;) {
      ssize_t n = write(fd, chunk.data(), chunk.size());
      if (n <= 0) break;
      total += static_cast<size_t>(n);
    }
    close(fd);
    return total;
  }

 private:
  void Run()
  {
    size_t next = 0;
    while (running_) {
      const std::string &line = log_[next++ % log_.size()];
      if (write(master_, line.data(), line.size()) < 0) {
        // The plotter's side is not open (yet): the GPS talks on regardless.
      }
      if (reading_) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(master_, buffer, sizeof buffer)) > 0) {
          std::lock_guard<std::mutex> g(lock_);
          output_.append(buffer, static_cast<size_t>(n));
        }
      }
      std::this_thread::sleep_for(25ms);
    }
  }

  std::string link_;
  std::vector<std::string> log_;
  std::string slave_;
  int master_ = -1;
  std::atomic<bool> running_{false};
  std::atomic<bool> reading_{true};
  std::thread thread_;
  std::mutex lock_;
  std::string output_;
};

NmeaPoolPage *InputPage() { return static_cast<NmeaPoolPage *>(QMX_Pages_Table[QMX_PAGE_NMEA_INPUT1].data); }

// The RMC bit of input page 0 (the fix of input 1) and the fix time there.
bool Fix(NmeaTime *time = nullptr)
{
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_NMEA_INPUT1];
  if (qmx_LockPage(page) != QMX_SUCCESS) return false;
  bool fix = (InputPage()->receivedMask & kRmcBit) != 0;
  if (time != nullptr) nm_GetFixTime(&InputPage()->db, time);
  qmx_UnlockPage(page);
  return fix;
}

// Polls for up to `limit` until the condition holds.
bool Within(std::chrono::seconds limit, const std::function<bool()> &holds)
{
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (holds()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return holds();
}

}  // namespace

TEST(QuietLine, APulledFeedAndAFullOutputNeverStopThePlotter)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  std::string root = startup_NewTree("plotter-quiet-line");
  ASSERT_FALSE(root.empty());
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  for (const char *f : {"simul.cnf", "simul.flg"}) fs::remove(root + "/mnt/CF/log/" + f);
  std::vector<std::string> log =
      io_ReadLogFile(std::string(PLOTTER_SOURCE_DIR) + "/backend/tests/data/nmea/boat-network-wifi-2014.log");
  ASSERT_FALSE(log.empty());

  Gps gps(root + "/dev/ext_uart", log);
  gps.Plug();
  ASSERT_EQ(nullptr, Task_Loader(nullptr));
  ASSERT_EQ(Set_Event(GPS_SRC, 0x1), QMX_SUCCESS);  // the front end's choice: the GPS on input 1

  // The feed gives a fix, and the plotter repeats its position sentences.
  ASSERT_TRUE(Within(15s, [] { return Fix(); })) << "no fix from the recorded log";
  ASSERT_TRUE(Within(10s, [&] { return gps.Output().find("RMC,") != std::string::npos; }));

  // Cable pulled: silence. The fix expires 15 s after the last sentence.
  gps.Unplug();
  EXPECT_TRUE(Within(25s, [] { return !Fix(); })) << "the fix outlived its data";

  // Plugged back (a new pty on the same path): the port is opened again
  // and the fix returns.
  gps.Plug();
  EXPECT_TRUE(Within(15s, [] { return Fix(); })) << "the fix did not come back with the feed";

  // The plotter's output on port 3 is no longer read and fills up: the
  // writes are dropped, the input goes on.
  gps.ReadOutput(false);
  EXPECT_GT(gps.FillOutput(), 0u);
  // Three new fix times, each with the plotter's output to write.
  NmeaTime seen = {}, now = {};
  Fix(&seen);
  int changes = 0;
  EXPECT_TRUE(Within(15s, [&] {
    if (Fix(&now) && (now.hours != seen.hours || now.minutes != seen.minutes || now.seconds != seen.seconds)) {
      seen = now;
      ++changes;
    }
    return changes >= 3;
  })) << "the input stopped while the output was full";
  EXPECT_TRUE(Fix()) << "the fix was lost while the output was full";

  // Read again: the plotter's output resumes.
  size_t bytes = gps.OutputBytes();
  gps.ReadOutput(true);
  EXPECT_TRUE(Within(15s, [&] { return gps.Output().find("RMC,", bytes) != std::string::npos; }))
      << "no output after the queue drained";

  gps.Unplug();
  fs::remove_all(root);
  ipc_EndRun();
}
