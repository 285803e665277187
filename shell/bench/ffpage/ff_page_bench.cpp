// The fishfinder page end to end: the real engine on the sonar stand-in (a
// pseudo-terminal), the front end's page copying the engine's image to the
// screen on every merge notice, at ping rates 10 and 33, the page full and
// split. Prints, for each run, the pings the stand-in sent, the columns the
// draw thread took, the frames the front end copied, the CPU per ping of
// the I/O thread, the draw thread and the front end's copy, and the time
// from a ping leaving the stand-in to the first frame copy that holds its
// column; then the time FFI_Init takes with a sonar and on a silent line.
//
//   build/shell_fishfinder_bench [SECONDS]     (default 20 s a run)
//
// Each run is a child process in an IPC namespace of its own (the queues
// use fixed keys), so it can run beside a plotter.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "backend/engine/be_nmea_page.h"
#include "fishfinder/engine/ff_drawmgr.h"
#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/ff_page.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/pages/fe_pages.h"
#include "shell/ui/fe_view3d_page.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/status/tests/fe_test_setup.h"
#include "frontend/task/fe_context.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/task/fe_types.h"
#include "frontend/chartscreen/fe_windows.h"
#include "gui/toolkit/wtk_lang.h"
#include "kernel/kernel.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/utilities/smartcpy.h"
#include "tools/common/tl_sonar_sim.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// CPU time of a thread of this process by its name, from the scheduler's
// account (nanoseconds); 0 when there is none.
double ThreadCpu(const char *name)
{
  double total = 0.0;
  std::error_code ec;
  for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream comm(task.path() / "comm");
    std::string n;
    std::getline(comm, n);
    if (n != name) continue;
    std::ifstream stat(task.path() / "schedstat");
    double ns = 0.0;
    stat >> ns;
    total += ns * 1e-9;
  }
  return total;
}

double OwnCpu()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double gInitSeconds = 0.0;
uint32_t TimedInit(int32_t w, int32_t h, uint32_t mode, const char *device)
{
  const Clock::time_point t0 = Clock::now();
  const uint32_t st = FFI_Init(w, h, mode, device);
  gInitSeconds = Seconds(Clock::now() - t0);
  return st;
}

// The front end as the plotter sets it up before its task runs, with the
// sonar's source events and the pages the engine reads.
bool StartFrontEnd(NmeaPoolPage *bk, NmeaPoolPage *out, pthread_mutex_t *bkLock)
{
  if (!fe_TestQueuesAndDisplay()) return false;
  for (int g : {DEPTHSOURCE_EVT, TEMPSOURCE_EVT})
    if (Create_QMX_Event_Group(g, "SOURCE") != QMX_SUCCESS) return false;
  if (qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_BKEND], bkLock, bk, sizeof *bk, 0) != QMX_SUCCESS) return false;
  if (qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_NMEA_OUTPUT], nullptr, out, sizeof *out, 0) != QMX_SUCCESS) return false;
  fe_TestFreshContext(&FrontEndDBase);
  return true;
}

struct Run {
  int rate;
  bool split;
};

// One run in this (child) process; prints its line.
int RunPage(const Run &run, double seconds)
{
  std::vector<Clock::time_point> sent;  // when each ping left the stand-in
  std::mutex sentLock;
  SonarSim sim;
  char tree[] = "/tmp/ff-bench-XXXXXX";
  if (mkdtemp(tree) == nullptr) return 1;
  std::filesystem::create_directories(std::string(tree) + "/dev");
  setenv("PLOTTER_ROOT", tree, 1);
  if (!sim.Start(std::string(tree) + "/dev/ttySAC2")) return 1;
  const Clock::time_point origin = Clock::now();
  sim.SetPingSource([&] {
    std::string reply = SonarEncodeReply(sim.World().Ping(Seconds(Clock::now() - origin), sim.Settings()));
    std::lock_guard<std::mutex> hold(sentLock);
    sent.push_back(Clock::now());
    return reply;
  });
  static NmeaPoolPage bk{}, out{};
  static pthread_mutex_t bkLock = PTHREAD_MUTEX_INITIALIZER;
  if (!StartFrontEnd(&bk, &out, &bkLock)) return 1;
  wm_FFInit = TimedInit;
  if (qmx_IsFatal(wm_CreateFFWindow()) || !FFI_IsInitialized()) {
    std::printf("rate %d: the engine did not start\n", run.rate);
    return 1;
  }
  FrontEndDB *ctx = &FrontEndDBase;
  if (qmx_IsFatal(wm_CreateSplitWindow())) return 1;
  ctx->navWinId = FE_PAGE_FISHFINDER;
  if (qmx_IsFatal(wm_OpenFFWindow(ctx, 1))) return 1;
  ctx->splitWinId[0] = run.split ? FE_PAGE_2D : 1;
  ctx->splitWinId[1] = run.split ? FE_PAGE_FISHFINDER : 1;
  if (qmx_IsFatal(wm_ResizeFFWindow(ctx, 0))) return 1;
  FFI_SetChartSpeed(0);  // Full: a column per ping
  FFI_SetPingMode(0);    // the rate as given
  FFI_SetPingRate(run.rate);

  // The front end's loop on its queues: merge notices copy the image.
  int frames = 0, matched = 0, pings0 = 0, columns0 = 0;
  double copyCpu = 0.0;
  std::vector<double> latency;
  bool counting = false;
  double io0 = 0.0, draw0 = 0.0;
  const Clock::time_point warm = Clock::now() + std::chrono::seconds(3);
  const Clock::time_point end =
      warm + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (Clock::now() < end) {
    if (!counting && Clock::now() >= warm) {
      counting = true;
      std::lock_guard<std::mutex> hold(sentLock);
      pings0 = static_cast<int>(sent.size());
      columns0 = gFFDrawMgr.ColumnsTaken();
      io0 = ThreadCpu("ff-io");
      draw0 = ThreadCpu("ff-draw");
      frames = 0;
      copyCpu = 0.0;
      matched = 0;
    }
    int queue = 0;
    uint8_t message[QMX_MESSAGE_MAX];
    if (Frontend_Queues_Receive(&queue, message, 5) != QMX_SUCCESS) continue;
    if (queue != FE_QUEUE_FFMERGE) continue;
    const int columns = gFFDrawMgr.ColumnsTaken();
    const double c0 = OwnCpu();
    ctx->event = ME_FF_UPDATED;
    wm_UpdateFFWindow();
    const double c1 = OwnCpu();
    const Clock::time_point shown = Clock::now();
    if (!counting) continue;
    ++frames;
    copyCpu += c1 - c0;
    // Column k of the run is ping k of the run (Full speed, none lost).
    std::lock_guard<std::mutex> hold(sentLock);
    const int drawn = columns - columns0;
    while (matched < drawn && pings0 + matched < static_cast<int>(sent.size())) {
      latency.push_back(Seconds(shown - sent[static_cast<size_t>(pings0 + matched)]) * 1e3);
      ++matched;
    }
  }
  const double io = ThreadCpu("ff-io") - io0, draw = ThreadCpu("ff-draw") - draw0;
  int pings = 0;
  {
    std::lock_guard<std::mutex> hold(sentLock);
    pings = static_cast<int>(sent.size()) - pings0;
  }
  const int columns = gFFDrawMgr.ColumnsTaken() - columns0;
  std::sort(latency.begin(), latency.end());
  auto pct = [&](double p) {
    return latency.empty() ? 0.0 : latency[std::min(latency.size() - 1, static_cast<size_t>(p * latency.size()))];
  };
  const double per = pings > 0 ? 1e3 / pings : 0.0;
  std::printf("%-5d %-6s %5.0f %6d %8d %7d %8.3f %8.3f %8.3f %8.3f %7.1f %7.1f %7.1f %8.0f\n", run.rate,
              run.split ? "split" : "full", seconds, pings, columns, frames, io * per, draw * per, copyCpu * per,
              (io + draw + copyCpu) * per, pct(0.5), pct(0.95), latency.empty() ? 0.0 : latency.back(),
              gInitSeconds * 1e3);
  std::fflush(stdout);
  wm_ShutdownFF();
  ff_EngineHalt();
  sim.Stop();
  std::filesystem::remove_all(tree);
  return 0;
}

// FFI_Init on a silent line: the engine's start gives up.
int RunSilent()
{
  char tree[] = "/tmp/ff-bench-XXXXXX";
  if (mkdtemp(tree) == nullptr) return 1;
  std::filesystem::create_directories(std::string(tree) + "/dev");
  SonarSim sim;
  if (!sim.Start(std::string(tree) + "/dev/ttySAC2")) return 1;
  sim.SetSilent(true);
  setenv("PLOTTER_ROOT", tree, 1);
  const uint32_t st = TimedInit(400, 234, 0, "/dev/ttySAC2");
  std::printf("FFI_Init on a silent line: %.0f ms (answer 0x%x)\n", gInitSeconds * 1e3, st);
  std::fflush(stdout);
  FFI_Shutdown();
  ff_EngineHalt();
  sim.Stop();
  std::filesystem::remove_all(tree);
  return 0;
}

// Runs `body` in a child in an IPC namespace of its own.
template <class F>
bool InChild(F body)
{
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    const int flags = CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER);
    if (unshare(flags) != 0) {
      std::perror("unshare");
      _exit(77);
    }
    _exit(body());
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: shell_fishfinder_bench [SECONDS]\n");
    return 2;
  }
  std::printf(
      "The fishfinder page on the sonar stand-in, 400 x 234 (split: 200 x 234), chart speed Full;\n"
      "CPU in ms per ping sent; latency in ms from a ping leaving the stand-in to the frame copy\n"
      "that holds its column; FFI_Init with the stand-in answering.\n\n");
  std::printf("%-5s %-6s %5s %6s %8s %7s %8s %8s %8s %8s %7s %7s %7s %8s\n", "rate", "page", "s", "pings", "columns",
              "frames", "cpu-io", "cpu-draw", "cpu-copy", "cpu-all", "lat-50", "lat-95", "lat-max", "init-ms");
  bool ok = true;
  for (const Run &run : {Run{10, false}, Run{10, true}, Run{33, false}, Run{33, true}})
    ok = InChild([&] { return RunPage(run, seconds); }) && ok;
  std::printf("\n");
  ok = InChild(RunSilent) && ok;
  return ok ? 0 : 1;
}
