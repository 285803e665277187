// Framing, check and decoding of a mixed log of the 19 decoded sentences,
// on one core: prints sentences per second ("items_per_second").
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "backend/bench/nm_bench_pass.h"
#include "backend/nmea/tests/nm_test_decoders.h"

namespace {

// Sentence bodies; the checksum and line end are added at start.
const char *const kMixedLog[] = {
    "$GPRMA,A,4917.24,S,12309.57,W,,,12.5,180.0,5.0,E,A",
    "$INRMC,194101,A,4426.1130,N,07140.5596,W,5.2,77.3,160906,15.8,W",
    "$INGGA,194104,4426.1138,N,07140.5536,W,2,10,0.9,267.9,M,,,,",
    "$ECGLL,5119.881,N,00125.169,E,164326,A,D",
    "$SDDBK,12.1,f,3.7,M,2.0,F",
    "$23DBS,01.9,f,0.58,M,00.3,F",
    "$SDDBT,7.7,f,2.3,M,1.3,F",
    "$SDDPT,5.3,0.4,",
    "$INMTW,17.9,C",
    "$GPVTG,230.5,T,229.1,M,5.6,N,10.4,K,A",
    "$GPZDA,130711,01,06,2011,01,00",
    "$GPGSV,3,1,10,03,41,050,46,07,60,317,49,08,34,315,45,11,35,148,45",
    "$GPGSV,3,2,10,13,38,213,45,16,27,068,43,19,72,076,50,23,09,182,37",
    "$GPGSV,3,3,10,24,06,166,35,28,09,271,36",
    "$GPGSA,A,3,03,07,08,11,13,16,19,23,24,28,,,3.6,2.0,3.0",
    "$IIVWR,45,L,10.0,N,5.1,M,18.5,K",
    "$WIMWV,57.5,R,13.0,N,A",
    "$SDVHW,231.3,T,229.9,M,6.6,N,12.3,K",
    "$04HDM,186.5,M",
    "$GNGNS,120213.000,5957.0062,N,01100.6429,E,NDD,11,1.3,168.9,39.5,,,V",
    "$GPDTM,W84,C",
};

// Each body is copied with its terminating NUL, and nm_FillMessagePostFix then gets the start and
// the end of the text to complete the sentence in place. The 8 bytes beyond NM_ENCODE_BUFFER leave
// room for what it adds.
std::vector<std::string> MixedLog()
{
  std::vector<std::string> lines;
  for (const char *body : kMixedLog) {
    char buf[NM_ENCODE_BUFFER + 8];
    size_t n = strlen(body);
    memcpy(buf, body, n + 1);
    nm_FillMessagePostFix(buf, buf + n);
    lines.push_back(buf);
  }
  return lines;
}

void BM_CheckAndDecodeMixedLog(benchmark::State &state)
{
  const std::vector<std::string> lines = MixedLog();
  NmeaDB db;
  nm_InitStruct(&db);
  // One untimed pass proves that each line decodes, so the rate cannot come from lines that are
  // dropped early. It is stricter than the timed pass, which also takes NM_NO_CHECKSUM. It also
  // leaves `db` filled before timing starts.
  for (const std::string &line : lines) {
    int id;
    if (nm_MsgCheck(line.c_str(), &id) != QMX_SUCCESS || NmeaDecoderOf(id) == nullptr ||
        NmeaDecoderOf(id)(&db, line.c_str()) != QMX_SUCCESS) {
      state.SkipWithError(("not decoded: " + line).c_str());
      return;
    }
  }
  int64_t sentences = 0;
  // Each iteration adds the 21 lines of kMixedLog, the three GSV sentences counted singly, so
  // items per second are sentences and not passes over the log.
  for (auto _ : state) sentences += nm_bench_CheckAndDecode(&db, lines);
  state.SetItemsProcessed(sentences);
}
BENCHMARK(BM_CheckAndDecodeMixedLog);

void BM_EncodeRmc(benchmark::State &state)
{
  char out[NM_ENCODE_BUFFER];
  for (auto _ : state) {
    // The result goes through DoNotOptimize so that the compiler cannot drop the call. One
    // sentence is encoded per iteration, which is why the iteration count serves as the item
    // count.
    benchmark::DoNotOptimize(
        nm_EncodeRMC(out, NmeaTime{12, 35, 19}, 'A', 48.1173, 11.5166667, 22.4, 84.4, NmeaDate{23, 3, 94}, -3.1, 'A'));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeRmc);

}  // namespace
