// AIS decoding rate on real traffic: the shore-network recording of the
// tests, repeated, through the check and the decoder into one target table,
// as an input task does it. Prints sentences per second on one core.
//
// The second benchmark compares whole processes: this program started again
// to decode a log of 220k sentences from its standard input, and
// gpsdecode -j (Debian's gpsd-clients) on the same log, each started the
// same way with its output thrown away; it prints the CPU seconds of each
// (the least of a few runs taken in turn) and their ratio.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "backend/ais/ais_table.h"

namespace {

std::string RecordingPath() { return std::string(PLOTTER_TEST_DATA) + "/shore-network-stream-2010.txt"; }

std::vector<std::string> Sentences()
{
  std::vector<std::string> out;
  std::ifstream in(RecordingPath());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '!') continue;
    if (line.back() == '\r') line.pop_back();
    out.push_back(line + "\r\n");
  }
  return out;
}

// The table writes a diagnostic line on standard error for every target
// that replaces the farthest one; while the benchmark runs they go to
// /dev/null, so the run prints its figures only (and the writes are not timed).
class QuietStderr {
 public:
  QuietStderr()
  {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStderr()
  {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr &) = delete;
  QuietStderr &operator=(const QuietStderr &) = delete;

 private:
  int saved_ = -1;
};

void BM_AisDecodeRecording(benchmark::State &state)
{
  const QuietStderr quiet;
  static const std::vector<std::string> sentences = Sentences();
  static AISPOOL pool;
  ais_InitStruct(&pool);
  ais_ResetAssembly();
  std::vector<char> buf(128);
  unsigned now = 0;
  int64_t done = 0;
  for (auto _ : state) {
    for (const std::string &s : sentences) {
      std::copy(s.begin(), s.end(), buf.begin());
      buf[s.size()] = '\0';
      enCode_ais kind;
      if (ais_MsgCheck(buf.data(), &kind) == QMX_SUCCESS && kind >= AIS_CODE_VDM) {
        unsigned total, number;
        ais_DecodeVDM(&pool, &total, &number, buf.data(), &now);
      }
      ++now;
    }
    done += static_cast<int64_t>(sentences.size());
  }
  state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}
// About 4500 sentences a pass: 60 passes give a few hundred thousand.
BENCHMARK(BM_AisDecodeRecording)->Iterations(60)->Unit(benchmark::kMillisecond);

// The started program's part: every line of standard input through the
// check and the decoder into one table, as an input task does it; nothing is
// printed. Runs before the benchmarks' main when the variable is set.
const char kDecodeStdin[] = "PLOTTER_AIS_BENCH_DECODE_STDIN";

[[maybe_unused]] const bool kDecodedStdin = [] {
  if (getenv(kDecodeStdin) == nullptr) return false;
  static AISPOOL pool;
  ais_InitStruct(&pool);
  ais_ResetAssembly();
  char line[512];
  unsigned now = 0;
  while (fgets(line, sizeof line, stdin) != nullptr) {
    enCode_ais kind;
    if (ais_MsgCheck(line, &kind) == QMX_SUCCESS && kind >= AIS_CODE_VDM) {
      unsigned total, number;
      ais_DecodeVDM(&pool, &total, &number, line, &now);
    }
    ++now;
  }
  _exit(pool.targetCount > 0 ? 0 : 1);
}();

// Starts `argv` with standard input from `input`, its output and errors
// thrown away; the child's CPU seconds (user and system) or -1.
double ChildCpuSeconds(char *const argv[], const char *input, bool decodeMode)
{
  const pid_t pid = fork();
  if (pid < 0) return -1.0;
  if (pid == 0) {
    const int in = open(input, O_RDONLY);
    const int null = open("/dev/null", O_WRONLY);
    if (in < 0 || null < 0) _exit(127);
    dup2(in, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (decodeMode) setenv(kDecodeStdin, "1", 1);
    execv(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return (double)usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + (double)usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

void BM_AisWholeProcessBesideGpsdecode(benchmark::State &state)
{
  const char *const gpsdecode = "/usr/bin/gpsdecode";
  if (access(gpsdecode, X_OK) != 0) {
    state.SkipWithError("gpsdecode not installed (Debian package gpsd-clients)");
    return;
  }
  // 49 copies of the recording's 4500 AIS lines: 220,500 sentences.
  char path[] = "/tmp/ais-log-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  std::string once;
  for (const std::string &s : Sentences()) once += s;
  bool written = !once.empty();
  for (int i = 0; i < 49 && written; i++) written = write(fd, once.data(), once.size()) == (ssize_t)once.size();
  close(fd);

  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) self[n] = '\0';
  char jflag[] = "-j";
  char gpsdecodePath[] = "/usr/bin/gpsdecode";
  char *const ours[] = {self, nullptr};
  char *const theirs[] = {gpsdecodePath, jflag, nullptr};
  double best = 1e9, bestReference = 1e9;
  for (auto _ : state) {
    for (int run = 0; run < 3 && written && n > 0; run++) {
      const double a = ChildCpuSeconds(ours, path, true);
      const double b = ChildCpuSeconds(theirs, path, false);
      if (a < 0 || b < 0) {
        written = false;
        break;
      }
      best = std::min(best, a);
      bestReference = std::min(bestReference, b);
    }
  }
  unlink(path);
  if (!written || n <= 0) {
    state.SkipWithError("a decoding process failed");
    return;
  }
  state.counters["plotter_cpu_s"] = best;
  state.counters["gpsdecode_cpu_s"] = bestReference;
  state.counters["times_faster"] = bestReference / best;
}
BENCHMARK(BM_AisWholeProcessBesideGpsdecode)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
