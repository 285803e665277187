// Framing, check and decoding of every line of the recorded logs, on one
// core, beside pynmea2 (the Python library, when installed) parsing the
// same lines with their checksums checked. Both rates are printed as
// "items_per_second"; the second benchmark runs the Python program once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "backend/backend.h"

namespace {

const char *const kLogs[] = {
  "ais-transponder-gps-2011.log", "autopilot-heading-2022.log",
  "bluetooth-gps-2009.log", "boat-network-n2k-gateway.log",
  "boat-network-wifi-2014.log", "depth-sounder-2012.log",
  "fishfinder-gps-river-2006.log", "gnss-beidou-2015.log",
  "gnss-gps-glonass-galileo-2022.log", "gnss-heading-receiver.log",
  "gnss-navic-fix-2016.log", "gnss-nmea41-2020.log", "gnss-phone-modem.log",
  "gnss-rtk-southern-2019.log", "gnss-timing-receiver-70s.log",
  "handheld-gps-route-2011.log", "plotter-output-lake-2018.log",
  "rtk-eight-decimals-2020.log",
};

std::string LogPath(const char *name)
{
  return std::string(PLOTTER_SOURCE_DIR) + "/backend/tests/data/nmea/" + name;
}

// Every line of every log, each ended by CR LF as the serial line gives it.
std::vector<std::string> RecordedLines()
{
  std::vector<std::string> lines;
  for (const char *name : kLogs) {
    std::ifstream in(LogPath(name), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line + "\r\n");
    }
  }
  return lines;
}

typedef QMX_Status (*Decoder)(NmeaDB *, const char *);

const Decoder kDecoders[NM_SENTENCE_COUNT] = {
  nm_DecodeRMA, nm_DecodeRMC, nm_DecodeGGA, nm_DecodeGLL, nm_DecodeDBK, nm_DecodeDBS,
  nm_DecodeDBT, nm_DecodeDPT, nm_DecodeMTW, nm_DecodeVTG, nm_DecodeZDA, nm_DecodeGSV,
  nm_DecodeVHW, nullptr, nullptr, nm_DecodeVWR, nullptr, nullptr, nm_DecodeHDM, nullptr,
  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
  nm_DecodeGSA, nullptr, nullptr, nm_DecodeMWV, nm_DecodeGNS, nm_DecodeDTM, nullptr, nullptr,
};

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
      if ((st == QMX_SUCCESS || st == NM_NO_CHECKSUM) && kDecoders[id] != nullptr) {
        benchmark::DoNotOptimize(kDecoders[id](&db, line));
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
  std::string command = "/usr/bin/python3 " + std::string(PLOTTER_SOURCE_DIR) +
                        "/backend/bench/pynmea2_rate.py";
  for (const char *name : kLogs) command += " " + LogPath(name);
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
