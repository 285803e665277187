// Draws views of a chart's first map into PNG pictures with the graphics
// library: land areas (area layers) filled through the polygon mask, lines
// (coastlines and every other line layer) as solid lines.
//
//   chartview CHART.kt2 OUTDIR     (OUTDIR is made when missing)
//
// The chart is served as the base map (chart 0). Views: "world.png" (the
// whole map), "channel.png" (the English Channel) and "capehorn.png" (the
// Southern Ocean from 150 degrees east across the date line to Cape Horn).
// A view that runs past the map's east or west edge is drawn again with the
// map shifted by one turn, so coasts continue across the date line.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/records/ch2_layer.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/records/ch2_vector.h"
#include "chart/files/cha_reader.h"
#include "chart/tests/chart_view_fixture.h"
#include "gui/graphics/gr_context.h"
#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_line.h"
#include "gui/graphics/gr_polyfill.h"
#include "kernel/navmaths/nv_position.h"
#include "tools/common/tl_chart_parts.h"
#include "tools/common/tl_png.h"

namespace {

constexpr uint16_t kSea = 0x5D1F;    // light blue
constexpr uint16_t kLand = 0xEF2D;   // sand
constexpr uint16_t kCoast = 0x2104;  // dark grey

bool WritePng(const std::string &out, const GrContext &gc)
{
  return tl_png_Write(out.c_str(), gc.width, gc.height, [&](int32_t x, int32_t y) {
    const uint32_t word = gc.pixels[y * gc.pitch + x / 2];
    return static_cast<uint16_t>(x % 2 ? word >> 16 : word);
  });
}

struct View {
  const char *file;
  double west, south;  // degrees of the south-west corner
  int32_t zoom;        // zoom shift
  int32_t width, height;
};

void DrawPass(MapContext *map, GrContext *gc, PolyFillContext *pf, long *points)
{
  LayerInfo layer;
  FeatureInfo f{};
  for (QMX_Status s = ch2_GetLayer(map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(map, &layer, 0)) {
    if (!ch2_IsLayerOn(map, layer.code)) continue;
    uint8_t primitive = ch2_GetLayerTypeFromLayerCode(layer.code);
    while (ch2_GetFeature(map, &layer, &f, CH2_FILTER_VIEW | CH2_FILTER_ZOOM) == QMX_SUCCESS) {
      std::vector<std::vector<GrPoint>> parts = tl_chart_FeatureParts(map, &layer, &f);
      if (primitive == CH2_PRIM_AREA) {
        gr_PolyFillStart(pf, nullptr, 1);
        for (std::vector<GrPoint> &ring : parts) {
          if (ring.size() < 2) continue;
          if (!(ring.front().x == ring.back().x && ring.front().y == ring.back().y)) ring.push_back(ring.front());
          gr_PolyFillAddVertices(pf, ring.data(), static_cast<int32_t>(ring.size()));
          *points += static_cast<long>(ring.size());
        }
        if (gr_PolyFillProcess(pf) == QMX_SUCCESS) gr_PolyFillDraw(pf, gc, kLand);
      } else if (primitive == CH2_PRIM_LINE) {
        gr_SetColor(gc, kCoast);
        for (const std::vector<GrPoint> &line : parts) {
          for (size_t i = 1; i < line.size(); ++i)
            gr_SmartDrawLine(gc, 1, line[i - 1].x, line[i - 1].y, line[i].x, line[i].y);
          *points += static_cast<long>(line.size());
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: chartview CHART.kt2 OUTDIR\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty() || bytes.size() > static_cast<size_t>(CHA_PLANI_SIZE)) {
    std::fprintf(stderr, "chartview: %s missing or above %d bytes\n", argv[1], CHA_PLANI_SIZE);
    return 1;
  }
  std::copy(bytes.begin(), bytes.end(), PlaniMem);
  cha_SetFileSize(0, static_cast<uint32_t>(bytes.size()));
  static MapDirectory dir;
  int32_t count = 0;
  ch2_ClearMapDirectory(&dir);
  if (ch2_LoadMapDirectory(0, &dir, &count) != QMX_SUCCESS || count < 1) {
    std::fprintf(stderr, "chartview: no map in %s\n", argv[1]);
    return 1;
  }
  std::error_code made;
  std::filesystem::create_directories(argv[2], made);
  if (made) {
    std::fprintf(stderr, "chartview: cannot make %s: %s\n", argv[2], made.message().c_str());
    return 1;
  }
  const MapHeader &h = dir.map[0];
  double metresPerPixel = double(h.x2 - h.x1) / h.width;

  const View views[] = {
      {"world.png", -180.0, -79.8, 20, 1016, 784},
      {"channel.png", -7.0, 47.5, 15, 640, 480},
      {"capehorn.png", 150.0, -79.0, 19, 900, 520},
  };
  for (const View &v : views) {
    DegrPos sw{v.south, v.west};
    MeterPos m{};
    nv_DegrToMeter(&sw, &m);
    int32_t ox = static_cast<int32_t>(std::lround((m.x - h.x1) / metresPerPixel));
    int32_t oy = static_cast<int32_t>(std::lround((m.y - h.y1) / metresPerPixel));
    std::vector<uint32_t> pixels(static_cast<size_t>((v.width + 1) / 2) * v.height);
    std::vector<uint32_t> mask(static_cast<size_t>((v.width + 31) / 32) * v.height);
    GrContext gc{};
    gr_InitGC(&gc, v.width, v.height, pixels.data());
    gr_SetColor(&gc, kSea);
    gr_DrawRectangle(&gc, 0, 0, v.width, v.height);
    static PolyFillContext pf;
    gr_PolyFillInit(&pf, v.width, v.height, mask.data());

    MapContext map;
    long points = 0;
    int64_t viewWidth = static_cast<int64_t>(v.width) << v.zoom;
    // The map itself, and once more shifted by a turn where the view leaves it.
    for (int turn = -1; turn <= 1; ++turn) {
      int64_t origin = static_cast<int64_t>(ox) - static_cast<int64_t>(turn) * h.width;
      if (turn != 0 && (origin + viewWidth < 0 || origin > h.width)) continue;
      chartview::SetView(&map, h, v.zoom, static_cast<int32_t>(origin), oy, v.width, v.height, 10);
      DrawPass(&map, &gc, &pf, &points);
    }
    std::string out = std::string(argv[2]) + "/" + v.file;
    if (!WritePng(out, gc)) {
      std::fprintf(stderr, "chartview: cannot write %s\n", out.c_str());
      return 1;
    }
    std::printf("%s: %d x %d at zoom %d, %ld points drawn\n", out.c_str(), v.width, v.height, v.zoom, points);
  }
  return 0;
}
