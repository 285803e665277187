// AIS decoding rate on real traffic: the shore-network recording of the
// tests, repeated, through the check and the decoder into one target table,
// as an input task does it. Prints sentences per second on one core.
//
// The second benchmark compares whole processes: ais_decode_stdin (built
// beside this program, the decoder and nothing of the benchmarks) decoding a
// log of 220k sentences from its standard input, and
// gpsdecode -j (Debian's gpsd-clients) on the same log, each started the
// same way with its output thrown away; it prints the CPU seconds of each
// (the least of a few runs taken in turn) and their ratio, and the same
// decoding inside the benchmark's own process beside them (gpsdecode has no
// form but its program).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "backend/ais/ais_table.h"
#include "backend/ais/tests/ais_test_util.h"
#include "backend/bench/ais_decode_lines.h"
#include "backend/bench/bench_process.h"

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

// One pass over `sentences` into `pool`, the tick counted a line; `after`
// gets the tick after each line.
template <typename After>
void DecodePass(AISPOOL *pool, const std::vector<std::string> &sentences, unsigned *now, After after)
{
  std::vector<char> buf(128);
  for (const std::string &s : sentences) {
    std::copy(s.begin(), s.end(), buf.begin());
    buf[s.size()] = '\0';
    aisb_DecodeLine(pool, buf.data(), *now);
    after(++*now);
  }
}

void BM_AisDecodeRecording(benchmark::State &state)
{
  const QuietStderr quiet;
  static const std::vector<std::string> sentences = Sentences();
  static AISPOOL pool;
  ais_InitStruct(&pool);
  ais_ResetAssembly();
  unsigned now = 0;
  int64_t done = 0;
  for (auto _ : state) {
    DecodePass(&pool, sentences, &now, [](unsigned) {});
    done += static_cast<int64_t>(sentences.size());
  }
  state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}
// About 4500 sentences a pass: 60 passes give a few hundred thousand.
BENCHMARK(BM_AisDecodeRecording)->Iterations(60)->Unit(benchmark::kMillisecond);

// A busy feed: 1,000 ships (so the table is full and most reports are of
// ships it does not hold) each reporting 20 times while it moves, and the
// own ship moving too, its collision values computed every 500 sentences
// as the program does once a second.
void BM_AisThousandShipsMovingOwnShip(benchmark::State &state)
{
  const QuietStderr quiet;
  static const std::vector<std::string> sentences = [] {
    std::vector<std::string> out;
    for (int round = 0; round < 20; round++) {
      for (int k = 0; k < 1000; k++) {
        ais_test::ClassA a;
        a.mmsi = 200000000u + static_cast<uint32_t>(k) * 7919u % 1000u;
        a.latitude = static_cast<int32_t>((50.0 + (k % 40) * 0.01 + round * 0.0002) * 600000);
        a.longitude = static_cast<int32_t>((1.0 + (k / 40) * 0.01) * 600000);
        out.push_back(a.sentence());
      }
    }
    return out;
  }();
  static AISPOOL pool;
  ais_InitStruct(&pool);
  ais_ResetAssembly();
  unsigned now = 0;
  int64_t done = 0;
  double own = 50.2;
  for (auto _ : state) {
    DecodePass(&pool, sentences, &now, [&](unsigned tick) {
      if (tick % 500 != 0) return;
      own += 0.0001;
      ais_Calculate_CollisionValue(90.0, 6.0, DegrPos{own, 1.2}, &pool);
    });
    done += static_cast<int64_t>(sentences.size());
  }
  state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AisThousandShipsMovingOwnShip)->Iterations(5)->Unit(benchmark::kMillisecond);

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

  // The decoding program is built beside this one.
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) self[n] = '\0';
  char *const slash = n > 0 ? std::strrchr(self, '/') : nullptr;
  const char program[] = "ais_decode_stdin";
  if (slash == nullptr || (size_t)(slash + 1 - self) + sizeof program > sizeof self)
    n = 0;
  else
    std::memcpy(slash + 1, program, sizeof program);
  char jflag[] = "-j";
  char gpsdecodePath[] = "/usr/bin/gpsdecode";
  char *const ours[] = {self, nullptr};
  char *const theirs[] = {gpsdecodePath, jflag, nullptr};
  double best = 1e9, bestReference = 1e9, bestInProcess = 1e9;
  for (auto _ : state) {
    const QuietStderr quiet;
    for (int run = 0; run < 3 && written && n > 0; run++) {
      const double a = bench_ChildCpuSeconds(ours, path, nullptr);
      const double b = bench_ChildCpuSeconds(theirs, path, nullptr);
      // The same decoding inside this process: its table and buffers are
      // already mapped.
      const int in = open(path, O_RDONLY);
      const double start = bench_ProcessCpuSeconds();
      static AISPOOL pool;
      const bool decoded = in >= 0 && aisb_DecodeLines(in, &pool);
      const double c = bench_ProcessCpuSeconds() - start;
      if (in >= 0) close(in);
      if (a < 0 || b < 0 || !decoded) {
        written = false;
        break;
      }
      best = std::min(best, a);
      bestReference = std::min(bestReference, b);
      bestInProcess = std::min(bestInProcess, c);
    }
  }
  unlink(path);
  if (!written || n <= 0) {
    state.SkipWithError("a decoding process failed");
    return;
  }
  // gpsdecode is a program of its own only: its figure is always its whole
  // process.
  state.counters["plotter_cpu_s"] = best;
  state.counters["plotter_in_process_cpu_s"] = bestInProcess;
  state.counters["gpsdecode_cpu_s"] = bestReference;
  state.counters["times_faster"] = bestReference / best;
  state.counters["times_faster_in_process"] = bestReference / bestInProcess;
}
BENCHMARK(BM_AisWholeProcessBesideGpsdecode)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
