// Time from a key event written into the keypad FIFO to its KBD message on
// the front end's queue, through the running keyboard task on the real
// clock. The measurement runs in a child process in an IPC namespace and a
// host tree of its own; the benchmark prints the mean ("latency_us") and
// the worst ("worst_us") over 200 presses and releases.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/keys/fe_keys.h"
#include "frontend/task/fe_tasks.h"
#include "kernel/kernel.h"

namespace {

constexpr int kEvents = 200;

// In the child: the tree, the devices, the queues and the task, then one
// press or release at a time. Writes kEvents latencies in microseconds to
// `out`; exits non-zero when something could not be set up.
[[noreturn]] void Measure(int out)
{
  if (unshare(CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER)) != 0) _exit(2);
  char dir[] = "/tmp/kb-latency-XXXXXX";
  if (mkdtemp(dir) == nullptr) _exit(3);
  std::string root = dir;
  std::filesystem::create_directories(root + "/dev");
  mkfifo((root + "/dev/keypad").c_str(), 0600);
  mkfifo((root + "/dev/encoder").c_str(), 0600);
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  if (sys_KB_Open() != 0 || sys_Encoder_Open() != 0) _exit(4);
  if (Frontend_Queues_Create() != QMX_SUCCESS || Create_QMX_Semaphore(KBD_INT, "KBD_INT", 0) != QMX_SUCCESS ||
      Create_QMX_Task(8, "KBD_MGR", Task_Keyboard, 0, nullptr, 4096, 60, KBD_INT) != QMX_SUCCESS)
    _exit(5);
  int keypad = open((root + "/dev/keypad").c_str(), O_WRONLY | O_NONBLOCK);
  if (keypad < 0) _exit(6);
  Qmx_Sleep(20);  // the task settles on its devices

  std::vector<int32_t> us;
  for (int i = 0; i < kEvents; ++i) {
    sys_InputEvent ev = {0, 0, SYS_EV_KEY, 3, i % 2 == 0 ? 1 : 0};  // UP pressed, released
    auto start = std::chrono::steady_clock::now();
    if (write(keypad, &ev, sizeof ev) != (ssize_t)sizeof ev) _exit(7);
    FeKbdMsg m = {};
    if (Receive_From_Queue(QMX_QUEUE_KBD, &m, 4000) != QMX_SUCCESS) _exit(8);
    auto took = std::chrono::steady_clock::now() - start;
    us.push_back((int32_t)std::chrono::duration_cast<std::chrono::microseconds>(took).count());
    Qmx_Sleep(1 + i % 3);  // the task back asleep before the next key
  }
  if (write(out, us.data(), us.size() * sizeof us[0]) != (ssize_t)(us.size() * sizeof us[0])) _exit(9);
  std::filesystem::remove_all(root);
  _exit(0);
}

void BM_KeyToFrontEndQueue(benchmark::State &state)
{
  std::vector<int32_t> us(kEvents);
  for (auto _ : state) {
    int p[2];
    if (pipe(p) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    pid_t child = fork();
    if (child == 0) {
      close(p[0]);
      Measure(p[1]);
    }
    close(p[1]);
    size_t got = 0;
    char *dst = reinterpret_cast<char *>(us.data());
    for (ssize_t n; got < us.size() * sizeof us[0] && (n = read(p[0], dst + got, us.size() * sizeof us[0] - got)) > 0;)
      got += (size_t)n;
    close(p[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != us.size() * sizeof us[0]) {
      state.SkipWithError(("measurement failed, child status " + std::to_string(WEXITSTATUS(status))).c_str());
      return;
    }
    double sum = 0;
    for (int32_t v : us) sum += v;
    state.SetIterationTime(sum / us.size() / 1e6);
  }
  double sum = 0;
  for (int32_t v : us) sum += v;
  std::sort(us.begin(), us.end());
  state.counters["latency_us"] = sum / us.size();
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["worst_us"] = us.back();
}
BENCHMARK(BM_KeyToFrontEndQueue)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
