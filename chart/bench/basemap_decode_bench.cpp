// Decoding every coordinate of the world base map (chart/data/plani.kt2,
// served from memory as chart 0): all layers and features walked without
// filters and every outline decoded in batches, at the stored resolution,
// at the coarsest zoom and finer than the data. Figures in points per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "chart/chart.h"
#include "chart/tests/chart_view_fixture.h"

namespace {

struct BaseMap {
  MapHeader header{};
  bool ok = false;

  BaseMap()
  {
    std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "../data/plani.kt2";
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty() || bytes.size() > static_cast<size_t>(CHA_PLANI_SIZE)) return;
    std::copy(bytes.begin(), bytes.end(), PlaniMem);
    cha_SetFileSize(0, static_cast<uint32_t>(bytes.size()));
    static MapDirectory dir;
    int32_t count = 0;
    ch2_ClearMapDirectory(&dir);
    ok = ch2_LoadMapDirectory(0, &dir, &count) == QMX_SUCCESS && count > 0;
    header = dir.map[0];
  }
};

// Every point of every feature at zoom shift z; returns the points given.
int64_t DecodeAll(const MapHeader &h, int32_t z)
{
  MapContext map;
  chartview::SetView(&map, h, z, 0, 0, 1024, 1024, 10);
  LayerInfo layer;
  FeatureInfo feature{};
  VectorState v{};
  int32_t batch[1 + CH2_BATCH_WORDS];
  int64_t points = 0;
  for (QMX_Status s = ch2_GetLayer(&map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(&map, &layer, 0)) {
    while (ch2_GetFeature(&map, &layer, &feature, 0) == QMX_SUCCESS) {
      do {
        ch2_GetVector(&map, &layer, &feature, &v, batch);
        points += batch[0] / 2;
      } while (layer.iteration != CH2_ITER_COORDS_DONE && batch[0] != 0);
    }
  }
  return points;
}

void BM_DecodeBaseMap(benchmark::State &state)
{
  static BaseMap base;
  if (!base.ok) {
    state.SkipWithError("chart/data/plani.kt2 not readable");
    return;
  }
  int32_t z = static_cast<int32_t>(state.range(0));
  int64_t total = 0;
  for (auto _ : state) {
    int64_t n = DecodeAll(base.header, z);
    benchmark::DoNotOptimize(n);
    total += n;
  }
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
  state.counters["points"] = static_cast<double>(total / static_cast<int64_t>(state.iterations()));
}
// Zoom shifts: 10 (16 screen pixels a stored unit), 14 (the stored
// resolution), 17 and 20 (the coarsest, whole world on one screen).
BENCHMARK(BM_DecodeBaseMap)->Arg(10)->Arg(14)->Arg(17)->Arg(20);

}  // namespace
