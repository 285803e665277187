// Columns per second of the echogram in every layout: each iteration hands
// over one ping of 512 samples, inserts it into the charts shown and
// composes a frame, as the draw thread does for one draw code 302.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "fishfinder/engine/ff_drawmgr.h"
#include "fishfinder/engine/tests/ff_test_fonts.h"

namespace {

void BM_ColumnAndFrame(benchmark::State &state)
{
  ff_TestFonts();
  const int32_t width = static_cast<int32_t>(state.range(0));
  const int32_t mode = static_cast<int32_t>(state.range(1));
  static FFDrawMgr mgr;
  mgr.Init(width, 234);
  mgr.ChangeDrawMode(mode);
  mgr.drawing.store(true);
  mgr.mainChart->SetAlarmBar(true, FFALARM_SHALLOW, 5.0f);
  std::vector<uint16_t> samples(512);
  std::vector<float> fishDepths = {8.0f, 12.0f};
  std::vector<int32_t> fishClasses = {1, 2};
  int32_t ping = 0;
  for (auto _ : state) {
    const int32_t seabed = 300 + (ping / 4) % 150;
    for (int32_t i = 0; i < 512; ++i)
      samples[static_cast<size_t>(i)] = gConvCol16bit[i >= seabed ? 9 + (i - seabed) % 6 : (i * 7 + ping) % 4];
    pthread_mutex_lock(&gColorlineMutex);
    gColorLine = {1,
                  samples.data(),
                  512,
                  0,
                  20,
                  seabed,
                  20.0f / 512,
                  1,
                  ping % 30 == 0 ? 1 : 0,
                  2,
                  fishDepths.data(),
                  fishClasses.data()};
    pthread_mutex_unlock(&gColorlineMutex);
    pthread_mutex_lock(&gScrBitmapMutex);
    mgr.UpdateCharts();
    mgr.Draw();
    pthread_mutex_unlock(&gScrBitmapMutex);
    ++ping;
  }
  pthread_mutex_lock(&gColorlineMutex);
  gColorLine.samples = nullptr;
  gColorLine.count = 0;
  gColorLine.fishPending = 0;
  gColorLine.fishDepths = nullptr;
  gColorLine.fishClasses = nullptr;
  pthread_mutex_unlock(&gColorlineMutex);
  state.SetItemsProcessed(state.iterations());
  // The fastest ping rate (rate 10) hands over 10 columns a second.
  state.counters["columns/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x ping rate 10"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 10.0, benchmark::Counter::kIsRate);
  mgr.ShutDown();
}

BENCHMARK(BM_ColumnAndFrame)
    ->ArgNames({"width", "mode"})
    ->ArgsProduct({{400, 200}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
