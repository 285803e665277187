// AIS decoding rate on real traffic: the shore-network recording of the
// tests, repeated, through the check and the decoder into one target table,
// as an input task does it. Prints sentences per second on one core.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "backend/ais/ais_table.h"

namespace {

std::vector<std::string> Sentences()
{
  std::vector<std::string> out;
  std::ifstream in(std::string(PLOTTER_TEST_DATA) + "/shore-network-stream-2010.txt");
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

}  // namespace
