// One pass of the framing check and decode over a log's lines, as the
// plotter's reader makes it (the fields cut by the check): what the NMEA benchmarks time.
//
//   for (auto _ : state) sentences += nm_bench_CheckAndDecode(&db, lines);
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "backend/nmea/tests/nm_test_decoders.h"

// Checks and decodes every line into `db`; the count of lines.
inline int64_t nm_bench_CheckAndDecode(NmeaDB *db, const std::vector<std::string> &lines)
{
  for (const std::string &s : lines) {
    const char *line = s.c_str();
    int id;
    NmeaSplit split;
    QMX_Status st = nm_MsgCheckSplit(line, &id, &split);
    if (st == QMX_SUCCESS || st == NM_NO_CHECKSUM) {
      if (NmeaSplitDecoder d = NmeaSplitDecoderOf(id)) benchmark::DoNotOptimize(d(db, &split));
    }
  }
  benchmark::ClobberMemory();
  return static_cast<int64_t>(lines.size());
}
