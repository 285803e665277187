// The land areas of the world base map filled through the mask fill and, in
// the same run, through Cairo (a benchmark-only library, never part of the
// plotter) into an RGB565 picture without antialiasing, on the five base-map
// views at 512 x 512 and at 1024 x 1024 (the same region one zoom step
// finer). Counters: microseconds per picture of each, their ratio
// (mask_vs_cairo below 1: the mask fill is faster) and the share of pixels
// on which the two pictures agree.
#include <benchmark/benchmark.h>

#if PLOTTER_BENCH_CAIRO
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "chart/records/ch2_vector.h"
#include "chartdraw/presentation/pl_layers.h"
#include "chartdraw/presentation/tests/pl_draw_fixture.h"

namespace {

constexpr int kLandLayer = 62;
constexpr uint16_t kLand = 0xFFFF;

using Ring = std::vector<GrPoint>;
using Area = std::vector<Ring>;

// The rings of every land area of a view, in logical picture coordinates,
// each closed (its first point repeated at its end).
std::vector<Area> LandAreas(const MapHeader &h, const pltest::BaseMapRange &r, int32_t size)
{
  MapContext map;
  pltest::BaseMapView(&map, h, r.west, r.south, size == 1024 ? r.zoom - 1 : r.zoom, size);
  std::vector<Area> areas;
  LayerInfo layer;
  FeatureInfo feature;
  static int32_t batch[1 + CH2_BATCH_WORDS];
  for (QMX_Status s = ch2_GetLayer(&map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(&map, &layer, 0)) {
    if (layer.code != kLandLayer) continue;
    while (ch2_GetFeature(&map, &layer, &feature, pl_AreaFeatureFilter(&map)) == QMX_SUCCESS) {
      Area area;
      Ring ring;
      auto close = [&] {
        if (ring.size() >= 2) {
          if (ring.front().x != ring.back().x || ring.front().y != ring.back().y) ring.push_back(ring.front());
          area.push_back(ring);
        }
        ring.clear();
      };
      VectorState v{};
      for (int guard = 0; guard < 10000000; ++guard) {
        const QMX_Status read = ch2_GetVector(&map, &layer, &feature, &v, batch);
        if (qmx_IsFatal(read)) break;
        for (int32_t i = 0; i < batch[0] / 2; ++i) {
          const GrPoint p = {batch[1 + 2 * i], batch[2 + 2 * i]};
          if (ring.empty() || p.x != ring.back().x || p.y != ring.back().y) ring.push_back(p);
        }
        if (read == QMX_SUCCESS) close();
        if (layer.iteration == CH2_ITER_COORDS_DONE || batch[0] == 0) break;
      }
      close();
      if (!area.empty()) areas.push_back(area);
    }
  }
  return areas;
}

// The mask fill of one area; a ring longer than the edge table is cut into
// pieces closed by a chord to its first point, which the even-odd rule
// counts twice.
void MaskFillArea(PolyFillContext *pf, GrContext *gc, const Area &area)
{
  gr_PolyFillStart(pf, nullptr, 1);
  for (const Ring &ring : area) {
    const int32_t n = static_cast<int32_t>(ring.size());
    int32_t from = 0;
    while (from < n - 1) {
      const int32_t room = GR_POLYFILL_EDGES_MAX - 4 - pf->edgeCount;
      if (room < 2) {
        gr_PolyFillProcess(pf);
        gr_PolyFillStart(pf, nullptr, 0);
        continue;
      }
      const int32_t take = std::min(n - from, room);
      gr_PolyFillAddVertices(pf, ring.data() + from, take);
      from += take - 1;
      if (from < n - 1) {
        const GrPoint chord[3] = {ring[from], ring[0], ring[from]};
        gr_PolyFillAddVertices(pf, chord, 2);
        gr_PolyFillProcess(pf);
        gr_PolyFillStart(pf, nullptr, 0);
        gr_PolyFillAddVertices(pf, chord + 1, 2);
      }
    }
  }
  gr_PolyFillProcess(pf);
  gr_PolyFillDraw(pf, gc, kLand);
}

void CairoFillArea(cairo_t *cr, int32_t size, const Area &area)
{
  // Line y of the picture is sampled at the centre of row size - 1 - y.
  cairo_new_path(cr);
  for (const Ring &ring : area) {
    cairo_move_to(cr, ring[0].x, size - 0.5 - ring[0].y);
    for (size_t i = 1; i < ring.size(); ++i) cairo_line_to(cr, ring[i].x, size - 0.5 - ring[i].y);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

void BM_LandFillAgainstCairo(benchmark::State &state)
{
  static const MapHeader h = contenttest::LoadChart(pltest::ReadBaseMap());
  const pltest::BaseMapRange &r = pltest::kBaseMapRanges[state.range(0)];
  const int32_t size = static_cast<int32_t>(state.range(1));
  state.SetLabel(std::string(r.name) + " " + std::to_string(size));
  const std::vector<Area> areas = LandAreas(h, r, size);

  std::vector<uint32_t> words(static_cast<size_t>(size) * size / 2);
  GrContext gc{};
  gr_InitGC(&gc, size, size, words.data());
  auto pf = std::make_unique<PolyFillContext>();
  std::vector<uint32_t> mask(static_cast<size_t>(size) * (size / 32));
  gr_PolyFillInit(pf.get(), size, size, mask.data());

  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, size, size);
  cairo_t *cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_source_rgb(cr, 1, 1, 1);

  using Clock = std::chrono::steady_clock;
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    std::fill(words.begin(), words.end(), 0u);
    std::memset(cairo_image_surface_get_data(surface), 0,
                static_cast<size_t>(cairo_image_surface_get_stride(surface)) * size);
    cairo_surface_mark_dirty(surface);
    const auto t0 = Clock::now();
    for (const Area &a : areas) MaskFillArea(pf.get(), &gc, a);
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    for (const Area &a : areas) CairoFillArea(cr, size, a);
    cairo_surface_flush(surface);
    const auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    theirs += std::chrono::duration<double>(t2 - t1).count();
  }

  const unsigned char *data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int64_t same = 0;
  for (int32_t row = 0; row < size; ++row) {
    const auto *line = reinterpret_cast<const uint16_t *>(data + static_cast<size_t>(row) * stride);
    for (int32_t x = 0; x < size; ++x) same += (gf_GetPixel(&gc, x, row) == kLand) == (line[x] == kLand);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  const double runs = static_cast<double>(state.iterations());
  size_t vertices = 0;
  for (const Area &a : areas)
    for (const Ring &ring : a) vertices += ring.size();
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["mask_us"] = ours / runs * 1e6;
  state.counters["cairo_us"] = theirs / runs * 1e6;
  state.counters["mask_vs_cairo"] = ours / theirs;
  state.counters["same_pixels_%"] = 100.0 * static_cast<double>(same) / (double(size) * size);
}
BENCHMARK(BM_LandFillAgainstCairo)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {512, 1024}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
#endif
