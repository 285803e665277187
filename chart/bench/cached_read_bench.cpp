// Cached chart reads against a plain sequential read of the same file: a
// large chart written by the chart writer into a temporary host tree is read
// record by record through the front end's reader set; figures in bytes/s.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/tests/chart_writer.h"
#include "kernel/tasks/qmx.h"
#include "kernel/startup/startup.h"

namespace {

struct LargeChart {
  std::string root;
  std::string path;
  uint32_t size = 0;

  LargeChart()
  {
    char pattern[] = "/tmp/plotter-bench-XXXXXX";
    root = mkdtemp(pattern);
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    std::filesystem::create_directories(root + "/mnt/CF/OSTRANDI/CHARTS");
    chartwriter::ChartSpec spec;
    spec.maps.push_back({0, 0, 1000, 1000, 4, 4});
    spec.fillerRecords = 80000;  // about 8 MB
    spec.fillerLength = 100;
    std::vector<uint8_t> bytes = chartwriter::BuildChart(spec);
    size = static_cast<uint32_t>(bytes.size());
    path = root + "/mnt/CF/OSTRANDI/CHARTS/BENCH.kt2";
    chartwriter::WriteFile(path, bytes);
    Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0);
    cfa_Init();
    SetFEthreadID(pthread_self());
    cha_InitChartFile();
    cha_OpenChartFile("BENCH", 0);
  }
  ~LargeChart()
  {
    cha_CloseChartFile();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

LargeChart &Chart()
{
  static LargeChart chart;
  return chart;
}

// One plain sequential read of the whole file, summing its bytes.
uint32_t PlainRead(const LargeChart &chart, std::vector<uint8_t> *buffer, uint64_t *bytes)
{
  int fd = open(chart.path.c_str(), O_RDONLY);
  uint32_t sum = 0;
  ssize_t n;
  while ((n = read(fd, buffer->data(), buffer->size())) > 0) {
    for (ssize_t i = 0; i < n; ++i) sum += (*buffer)[static_cast<size_t>(i)];
    *bytes += static_cast<uint64_t>(n);
  }
  close(fd);
  return sum;
}

// The record walk through the cache of one reading type, byte by byte, and a
// plain read of the same file in the same run: walk_vs_read is how many
// times slower the walk is.
void BM_CachedRecordWalk(benchmark::State &state)
{
  LargeChart &chart = Chart();
  SetFEthreadID(pthread_self());
  std::vector<uint8_t> buffer(65536);
  uint64_t bytes = 0, plainBytes = 0;
  double walk = 0, plain = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    RecordContext ctx;
    SetRecordContext(&ctx, 1, 0);
    SetRecordReadingType(&ctx, static_cast<uint32_t>(state.range(0)));
    uint32_t sum = 0;
    for (;;) {
      uint32_t type = GetRecordTypeAndLength(&ctx);
      if (ctx.fault || type == CH2_REC_LINK) break;
      while (NotEndOfRecord(&ctx)) sum += ch2_ReadByte(&ctx);
      NextRecord(&ctx);
    }
    benchmark::DoNotOptimize(sum);
    bytes += ctx.position;
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(PlainRead(chart, &buffer, &plainBytes));
    const auto t2 = Clock::now();
    walk += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["walk_MB/s"] = static_cast<double>(bytes) / walk / 1e6;
  state.counters["read_MB/s"] = static_cast<double>(plainBytes) / plain / 1e6;
  state.counters["walk_vs_read"] = (walk / static_cast<double>(bytes)) / (plain / static_cast<double>(plainBytes));
  state.counters["file_bytes"] = chart.size;
}
BENCHMARK(BM_CachedRecordWalk)
    ->Arg(CH2_READ_GENERAL)
    ->Arg(CH2_READ_FEATURE)
    ->Arg(CH2_READ_VECTOR)
    ->Unit(benchmark::kMillisecond);

void BM_PlainSequentialRead(benchmark::State &state)
{
  LargeChart &chart = Chart();
  std::vector<uint8_t> buffer(65536);
  uint64_t bytes = 0;
  for (auto _ : state) benchmark::DoNotOptimize(PlainRead(chart, &buffer, &bytes));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond);

}  // namespace
