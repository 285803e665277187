// Framing, check and decoding of every line of the recorded logs, on one
// core, beside pynmea2 (the Python library, when installed) parsing the
// same lines with their checksums checked. Both rates are printed as
// "items_per_second"; the second benchmark runs the Python program once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "backend/nmea/tests/nm_test_logs.h"

namespace {

std::string LogPath(const char *name) { return std::string(PLOTTER_TEST_DATA) + "/nmea/" + name; }

// Every line of every log, each ended by CR LF as the serial line gives it.
std::vector<std::string> RecordedLines()
{
  std::vector<std::string> lines;
  for (const char *name : kNmeaLogs) {
    const std::vector<std::string> log = ReadNmeaLog(name);
    lines.insert(lines.end(), log.begin(), log.end());
  }
  return lines;
}

void BM_CheckAndDecodeRecordedLogs(benchmark::State &state)
{
  const std::vector<std::string> lines = RecordedLines();
  if (lines.empty()) {
    state.SkipWithError("recorded logs not found");
    return;
  }
  NmeaDB db;
  nm_InitStruct(&db);
  int64_t sentences = 0, decoded = 0;
  for (auto _ : state) {
    for (const std::string &s : lines) {
      const char *line = s.c_str();
      int id;
      QMX_Status st = nm_MsgCheck(line, &id);
      if ((st == QMX_SUCCESS || st == NM_NO_CHECKSUM) && NmeaDecoderOf(id) != nullptr) {
        benchmark::DoNotOptimize(NmeaDecoderOf(id)(&db, line));
        decoded++;
      }
      sentences++;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(sentences);
  state.counters["lines"] = (double)lines.size();
  state.counters["decoded_share"] = sentences ? (double)decoded / (double)sentences : 0.0;
}
BENCHMARK(BM_CheckAndDecodeRecordedLogs);

// pynmea2 over the same lines: its own timing, reported as this
// benchmark's rate.
void BM_Pynmea2RecordedLogs(benchmark::State &state)
{
  std::string command = "/usr/bin/python3 " + std::string(PLOTTER_SOURCE_DIR) + "/backend/bench/pynmea2_rate.py";
  for (const char *name : kNmeaLogs) command += " " + LogPath(name);
  double rate = 0.0;
  for (auto _ : state) {
    FILE *p = popen(command.c_str(), "r");
    char out[64] = {0};
    if (p == nullptr || fgets(out, sizeof out, p) == nullptr) {
      if (p) pclose(p);
      state.SkipWithError("python3 not runnable");
      return;
    }
    pclose(p);
    if (std::string(out).rfind("unavailable", 0) == 0) {
      state.SkipWithError("pynmea2 not installed (Debian package python3-nmea2)");
      return;
    }
    rate = std::atof(out);
  }
  state.counters["items_per_second"] = rate;
}
BENCHMARK(BM_Pynmea2RecordedLogs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
