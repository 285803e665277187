// Framing, check and decoding of a generated log of the common sentences
// (fixes, courses, satellites, depth, wind, heading, water), most of them
// decodable and a few not (unknown talker sentences, broken checksums), on
// one core, beside pynmea2 parsing the same lines with their checksums
// checked, each in this process and in a process of its own.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "backend/bench/bench_process.h"
#include "backend/bench/nm_bench_pass.h"
#include "backend/nmea/tests/nm_test_decoders.h"

namespace {

// A small fixed generator, so every run decodes the same lines.
struct Random {
  uint64_t state = 0x9E3779B97F4A7C15u;
  uint32_t Next()
  {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return (uint32_t)(state >> 11);
  }
  int Below(int n) { return (int)(Next() % (uint32_t)n); }
  double Between(double lo, double hi) { return lo + (hi - lo) * (Next() % 1000000u) / 1e6; }
};

std::string Fmt(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char *format, ...)
{
  char buf[NM_ENCODE_BUFFER];
  va_list args;
  va_start(args, format);
  vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

std::string Hms(Random &r) { return Fmt("%02d%02d%05.2f", r.Below(24), r.Below(60), r.Between(0, 59.99)); }

std::string LatLon(Random &r)
{
  return Fmt("%02d%07.4f,%c,%03d%07.4f,%c", r.Below(90), r.Between(0, 59.9999), r.Below(2) ? 'N' : 'S', r.Below(180),
             r.Between(0, 59.9999), r.Below(2) ? 'E' : 'W');
}

// Sentence bodies, without checksum and line end: one sentence, or the
// three of a satellites-in-view cycle.
std::vector<std::string> Bodies(Random &r)
{
  switch (r.Below(16)) {
  case 0:
  case 1:
    return {Fmt("$GPRMC,%s,A,%s,%.1f,%.1f,%02d%02d%02d,%.1f,%c,A", Hms(r).c_str(), LatLon(r).c_str(), r.Between(0, 30),
                r.Between(0, 359.9), 1 + r.Below(28), 1 + r.Below(12), r.Below(100), r.Between(0, 20),
                r.Below(2) ? 'E' : 'W')};
  case 2:
  case 3:
    return {Fmt("$GPGGA,%s,%s,%d,%02d,%.1f,%.1f,M,%.1f,M,,", Hms(r).c_str(), LatLon(r).c_str(), 1 + r.Below(2),
                4 + r.Below(9), r.Between(0.5, 3), r.Between(-10, 300), r.Between(-40, 60))};
  case 4: return {Fmt("$GPGLL,%s,%s,A,A", LatLon(r).c_str(), Hms(r).c_str())};
  case 5:
    return {Fmt("$GPVTG,%.1f,T,%.1f,M,%.1f,N,%.1f,K,A", r.Between(0, 359.9), r.Between(0, 359.9), r.Between(0, 30),
                r.Between(0, 55))};
  case 6: {
    std::vector<std::string> cycle;
    for (int m = 1; m <= 3; m++) {
      std::string s = Fmt("$GPGSV,3,%d,11", m);
      for (int i = 0; i < (m < 3 ? 4 : 3); i++)
        s += Fmt(",%02d,%02d,%03d,%02d", 1 + r.Below(32), r.Below(90), r.Below(360), r.Below(60));
      cycle.push_back(s);
    }
    return cycle;
  }
  case 7: {
    std::string s = "$GPGSA,A,3";
    for (int i = 0; i < 12; i++) s += i < 8 ? Fmt(",%02d", 1 + r.Below(32)) : std::string(",");
    return {s + Fmt(",%.1f,%.1f,%.1f", r.Between(1, 5), r.Between(0.5, 3), r.Between(0.5, 4))};
  }
  case 8:
    return {Fmt("$GPZDA,%s,%02d,%02d,%d,00,00", Hms(r).c_str(), 1 + r.Below(28), 1 + r.Below(12), 2000 + r.Below(30))};
  case 9: {
    double m = r.Between(0.5, 200);
    return {Fmt("$SDDBT,%.1f,f,%.1f,M,%.1f,F", m / 0.3048, m, m / 1.8288)};
  }
  case 10: return {Fmt("$SDDPT,%.1f,%.1f,", r.Between(0.5, 200), r.Between(-2, 2))};
  case 11: return {Fmt("$YXMTW,%.1f,C", r.Between(-2, 32))};
  case 12: return {Fmt("$HCHDM,%.1f,M", r.Between(0, 359.9))};
  case 13: return {Fmt("$WIMWV,%.1f,%c,%.1f,N,A", r.Between(0, 359.9), r.Below(2) ? 'R' : 'T', r.Between(0, 60))};
  case 14:
    return {Fmt("$VWVHW,%.1f,T,%.1f,M,%.1f,N,%.1f,K", r.Between(0, 359.9), r.Between(0, 359.9), r.Between(0, 20),
                r.Between(0, 37))};
  default:
    return {Fmt("$IIVWR,%.1f,%c,%.1f,N,%.1f,M,%.1f,K", r.Between(0, 180), r.Below(2) ? 'L' : 'R', r.Between(0, 60),
                r.Between(0, 30), r.Between(0, 110))};
  }
}

// The log: about 2 % proprietary or unknown sentences and 1 % lines whose
// checksum was damaged on the way.
std::vector<std::string> GeneratedLog(int count)
{
  Random r;
  std::vector<std::string> lines;
  while ((int)lines.size() < count) {
    int roll = r.Below(100);
    std::vector<std::string> bodies;
    if (roll < 2)
      bodies.push_back(Fmt("$PGRME,%.1f,M,%.1f,M,%.1f,M", r.Between(1, 20), r.Between(1, 20), r.Between(1, 30)));
    else
      bodies = Bodies(r);
    for (const std::string &body : bodies) {
      char buf[NM_ENCODE_BUFFER + 8];
      memcpy(buf, body.c_str(), body.size() + 1);
      nm_FillMessagePostFix(buf, buf + body.size());
      if (roll == 2) buf[body.size() + 2] = buf[body.size() + 2] == '0' ? '1' : '0';
      lines.push_back(buf);
    }
  }
  return lines;
}

const std::vector<std::string> &Corpus()
{
  static const std::vector<std::string> lines = GeneratedLog(20000);
  return lines;
}

bool Decodes(NmeaDB *db, const char *line)
{
  int id;
  QMX_Status st = nm_MsgCheck(line, &id);
  if (st != QMX_SUCCESS && st != NM_NO_CHECKSUM) return false;
  NmeaDecoder d = NmeaDecoderOf(id);
  return d != nullptr && d(db, line) == QMX_SUCCESS;
}

void BM_CheckAndDecodeGeneratedLog(benchmark::State &state)
{
  const std::vector<std::string> &lines = Corpus();
  NmeaDB db;
  nm_InitStruct(&db);
  int64_t decoded = 0;
  for (const std::string &line : lines) decoded += Decodes(&db, line.c_str());
  const double share = (double)decoded / (double)lines.size();
  if (share < 0.95) {
    state.SkipWithError("fewer than 95 % of the generated lines decode");
    return;
  }
  int64_t sentences = 0;
  for (auto _ : state) sentences += nm_bench_CheckAndDecode(&db, lines);
  state.SetItemsProcessed(sentences);
  state.counters["lines"] = (double)lines.size();
  state.counters["decoded_share"] = share;
}
BENCHMARK(BM_CheckAndDecodeGeneratedLog);

// The started program's part: every line of standard input through the
// check and the decoder into one database, as an input task does it.
// Runs before the benchmarks' main when the variable is set.
const char kDecodeStdin[] = "PLOTTER_NMEA_BENCH_DECODE_STDIN";

[[maybe_unused]] const bool kDecodedStdin = [] {
  if (getenv(kDecodeStdin) == nullptr) return false;
  static NmeaDB db;
  nm_InitStruct(&db);
  alignas(16) static char line[NM_LINE_CHARS + 1];
  int64_t decoded = 0;
  while (fgets(line, sizeof line, stdin) != nullptr) {
    int id;
    NmeaSplit split;
    QMX_Status st = nm_MsgCheckSplit(line, &id, &split);
    if (st != QMX_SUCCESS && st != NM_NO_CHECKSUM) continue;
    if (NmeaSplitDecoder d = NmeaSplitDecoderOf(id)) decoded += d(&db, &split) == QMX_SUCCESS;
  }
  _exit(decoded > 0 ? 0 : 1);
}();

// The generated log five times over (100,000 lines) through this decoder
// and through pynmea2 (Debian's python3-nmea2), each in the benchmark's
// process (pynmea2 in its Python's, the lines already read) and in a
// process of its own started for the log (reading it from the file, its
// start and its memory counted): the rates of each, the least CPU time of
// three runs taken in turn, and this decoder's rate over pynmea2's.
void BM_CheckAndDecodeBesidePynmea2(benchmark::State &state)
{
  constexpr int kCopies = 5;
  char path[] = "/tmp/nm-corpus-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  std::string all;
  for (const std::string &line : Corpus()) all += line;
  bool written = true;
  for (int i = 0; i < kCopies && written; i++) written = write(fd, all.data(), all.size()) == (ssize_t)all.size();
  close(fd);
  const double lines = (double)Corpus().size() * kCopies;

  // pynmea2's own timing of its parse loop, in its process.
  const std::string script = std::string(PLOTTER_SOURCE_DIR) + "/backend/bench/pynmea2_rate.py";
  const std::string command = "/usr/bin/python3 " + script + " " + path;
  double peerInProcess = 0.0;
  FILE *p = written ? popen(command.c_str(), "r") : nullptr;
  char out[64] = {0};
  const bool answered = p != nullptr && fgets(out, sizeof out, p) != nullptr;
  if (p != nullptr) pclose(p);
  if (!answered || std::string(out).rfind("unavailable", 0) == 0) {
    unlink(path);
    state.SkipWithError("pynmea2 not runnable (Debian package python3-nmea2)");
    return;
  }
  peerInProcess = std::atof(out);

  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) self[n] = '\0';
  char python[] = "/usr/bin/python3";
  char once[] = "--once";
  std::vector<char> scriptArg(script.begin(), script.end());
  scriptArg.push_back('\0');
  char *const ours[] = {self, nullptr};
  char *const theirs[] = {python, scriptArg.data(), once, path, nullptr};

  NmeaDB db;
  nm_InitStruct(&db);
  double own = 1e9, peerOwn = 1e9, inProcess = 1e9;
  for (auto _ : state) {
    for (int run = 0; run < 3 && n > 0; run++) {
      const double a = bench_ChildCpuSeconds(ours, path, kDecodeStdin);
      const double b = bench_ChildCpuSeconds(theirs, path, nullptr);
      const double start = bench_ProcessCpuSeconds();
      for (int i = 0; i < kCopies; i++) nm_bench_CheckAndDecode(&db, Corpus());
      const double c = bench_ProcessCpuSeconds() - start;
      if (a < 0 || b < 0) {
        written = false;
        break;
      }
      own = std::min(own, a);
      peerOwn = std::min(peerOwn, b);
      inProcess = std::min(inProcess, c);
    }
  }
  unlink(path);
  if (!written || n <= 0) {
    state.SkipWithError("a decoding process failed");
    return;
  }
  state.counters["plotter_in_process_per_s"] = lines / inProcess;
  state.counters["pynmea2_in_process_per_s"] = peerInProcess;
  state.counters["plotter_own_process_per_s"] = lines / own;
  state.counters["pynmea2_own_process_per_s"] = lines / peerOwn;
  state.counters["times_faster_in_process"] = lines / inProcess / peerInProcess;
  state.counters["times_faster_own_process"] = peerOwn / own;
}
BENCHMARK(BM_CheckAndDecodeBesidePynmea2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
