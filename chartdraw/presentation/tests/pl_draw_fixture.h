// A chart area and the presentation bound to it, for the drawing tests and
// the benchmark: a 1024 x 1024 picture, its rotation and polygon-fill
// contexts, the settings block, and a picture loop over one map's layers
// the way the drawing task steps through them.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "chart/records/ch2_text.h"
#include "chart/tests/content_test_util.h"
#include "chartdraw/presentation/pl_area.h"
#include "chartdraw/presentation/pl_layers.h"
#include "chartdraw/presentation/plu_utils.h"
#include "chartdraw/presentation/tests/pl_scheme.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "gui/graphics/gr_figure.h"

namespace pltest {

struct Step {
  int pauseBefore;  // layer code read again after a pause, or -1
};

struct DrawResult {
  QMX_Status status = QMX_SUCCESS;
  std::vector<int> pauses;  // codes of the layers a pause came before
  int layers = 0;           // calls that handled a layer
  bool dredged = false;
};

struct ChartArea {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(1024 * 512);
  std::vector<uint32_t> mask = std::vector<uint32_t>(1024 * 32);
  std::unique_ptr<PolyFillContext> fill = std::make_unique<PolyFillContext>();
  GrContext gc{};
  RotContext rot{};
  PlChartArea area{};
  PltConstDB settings{};

  ChartArea() = default;
  ChartArea(const ChartArea &) = delete;
  ChartArea &operator=(const ChartArea &) = delete;
  // The presentation bound to this area is unbound with it, so that a test
  // after this one finds no rotation left pointing into a freed area.
  ~ChartArea()
  {
    if (plReOeData.rotation == &rot) plReOeData = PlReOeData{};
  }

  // Binds the presentation to this area with the display mode's scheme.
  void Bind(int32_t displayMode, int32_t largeSymbols = PL_LARGE_SYMBOLS_OFF)
  {
    gr_InitGC(&gc, 512, 512, pixels.data());
    gr_ResetRotationContext(&rot);
    area = {&gc, 512, 512};
    PlReOeData d = {&rot, fill.get(), mask.data(), 512, 512, 1024, 1024, PL_LARGE_SYMBOLS_OFF, 2};
    plt_initPlReOeData(&d);
    settings = {};
    settings.depthUnit = 1;
    settings.rotation = &rot;
    settings.polyFill = fill.get();
    settings.largeSymbols = largeSymbols;
    settings.displayMode = displayMode;
    settings.chartDetail = PL_DETAIL_FULL;
    settings.photoMode = 1;
    SetScheme(displayMode);
    plt_SetAreaLayerColor(62, drch_LandColour());
    plt_InitWL(&area, 0, nullptr, 16, 1);
    plt_SetOldEyes(largeSymbols);
    plt_setChartAreaDim(largeSymbols, 1);
    Clear();
  }

  uint16_t Background() const { return settings.displayMode == 2 ? 0x0000 : 0xFFFF; }

  void Clear()
  {
    gr_SetColor(&gc, Background());
    gr_DrawRectangle(&gc, 0, 0, gc.width, gc.height);
  }

  uint16_t At(int32_t x, int32_t y) const { return gf_GetPixel(&gc, x, gr_RowOf(&gc, y)); }

  // Every layer of the map drawn with the chart's texts, pauses passed.
  QMX_Status DrawAllLayers(MapContext *map, const ResourceContext *rc)
  {
    PlLayerProgress progress;
    plt_InitLayerProgress(map, &progress);
    PlLayerStep step{};
    int first = 1;
    for (int guard = 0; guard < 1000; ++guard) {
      const QMX_Status s = plt_DrawLayer(map, const_cast<ResourceContext *>(rc), &settings, first, &step, &progress);
      first = 0;
      if (s == CH2_NO_MORE_LAYERS) return QMX_SUCCESS;
      if (qmx_IsFatal(s)) return s;
    }
    return QMX_SUCCESS;
  }

  // One picture of the map's layers: layer steps until the map has none
  // left, then the dredged-area passes.
  DrawResult Draw(MapContext *map)
  {
    DrawResult r;
    PlLayerProgress progress;
    plt_InitLayerProgress(map, &progress);
    PlLayerStep step{};
    int first = 1;
    for (int guard = 0; guard < 1000; ++guard) {
      const QMX_Status s = plt_DrawLayer(map, nullptr, &settings, first, &step, &progress);
      first = 0;
      if (s == CH2_NO_MORE_LAYERS) break;
      if (qmx_IsFatal(s)) {
        r.status = s;
        return r;
      }
      if (step.pause) {
        MapContext peek = *map;
        LayerInfo next;
        ch2_GetLayer(&peek, &next, 0);
        r.pauses.push_back(next.code);
      } else {
        ++r.layers;
      }
    }
    r.dredged = step.dredged != 0;
    if (r.dredged) {
      int32_t end = 0;
      first = 1;
      for (int guard = 0; guard < 1000 && !end; ++guard) {
        const QMX_Status s = plt_DrawDrgArea(map, &settings, first, &end);
        first = 0;
        if (qmx_IsFatal(s)) {
          r.status = s;
          return r;
        }
      }
    }
    return r;
  }
};

// The committed world base map, found from this file's place in the tree.
inline std::vector<uint8_t> ReadBaseMap()
{
  const std::filesystem::path file = std::filesystem::path(PLOTTER_SOURCE_DIR) / "chart/data/plani.kt2";
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace pltest

namespace pltest {

// A size x size view (512 unless given) of the base map with its south-west
// corner at the given longitude and latitude, at zoom shift `zoom` (21 shows
// the whole world at 512).
inline void BaseMapView(MapContext *map, const MapHeader &h, double west, double south, int32_t zoom,
                        int32_t size = 512)
{
  const double metresPerPixel = double(h.x2 - h.x1) / h.width;
  DegrPos sw{south, west};
  MeterPos m{};
  nv_DegrToMeter(&sw, &m);
  const int32_t ox = static_cast<int32_t>(std::lround((m.x - h.x1) / metresPerPixel));
  const int32_t oy = static_cast<int32_t>(std::lround((m.y - h.y1) / metresPerPixel));
  chartview::SetView(map, h, zoom, ox, oy, size, size, 10);
}

}  // namespace pltest

namespace pltest {

// Views of the base map at several ranges, for the pictures and the benchmark.
struct BaseMapRange {
  const char *name;
  double west, south;
  int32_t zoom;
};
inline const BaseMapRange kBaseMapRanges[] = {
    {"world", -180.0, -79.8, 21}, {"atlantic", -80.0, -10.0, 19}, {"europe", -15.0, 30.0, 18},
    {"channel", -7.0, 47.5, 15},  {"aegean", 19.0, 34.5, 16},
};

}  // namespace pltest
