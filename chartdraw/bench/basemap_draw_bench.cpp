// The world base map drawn through the layer framework into the 512 x 512
// chart area at several ranges: milliseconds per picture.
#include <benchmark/benchmark.h>

#include "chartdraw/presentation/tests/pl_draw_fixture.h"

namespace {

void BM_DrawBaseMap(benchmark::State &state)
{
  static const MapHeader h = contenttest::LoadChart(pltest::ReadBaseMap());
  static pltest::ChartArea ca;
  const pltest::BaseMapRange &r = pltest::kBaseMapRanges[state.range(0)];
  state.SetLabel(r.name);
  ca.Bind(3);
  for (auto _ : state) {
    ca.Clear();
    MapContext map;
    pltest::BaseMapView(&map, h, r.west, r.south, r.zoom);
    plt_SetLayerOnOff(&map, PL_DETAIL_FULL, ca.settings.userGroups);
    pltest::DrawResult result = ca.Draw(&map);
    benchmark::DoNotOptimize(result.layers);
  }
}
BENCHMARK(BM_DrawBaseMap)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
