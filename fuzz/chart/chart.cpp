// Chart files: the input is a chart, served as the base map (chart 0). Its
// presence, information record, port-database directory and language
// directory are read, then for every map of its directory (up to a few) a
// view at two zooms walks every layer, every feature, its coordinates (both
// lists of a bridge), its attributes and relation entries, and the texts
// the attributes point to.
#include "chart/ch2_attr.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_mapdir.h"
#include "chart/ch2_record.h"
#include "chart/ch2_text.h"
#include "chart/ch2_vector.h"
#include "chart/tests/chart_view_fixture.h"
#include "fuzz/chart_memory.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kMaps = 4;
constexpr int kLayers = 64;
constexpr int kFeatures = 2000;
constexpr int kBatches = 256;
constexpr int kAttributes = 64;

void Coordinates(MapContext *map, LayerInfo *layer, FeatureInfo *feature, bool bridge)
{
  VectorState v{};
  int32_t batch[1 + CH2_BATCH_WORDS];
  for (int k = 0; k < kBatches; ++k) {
    batch[0] = 0;
    bridge ? ch2_GetVectorForBridge(map, layer, feature, &v, batch)
           : ch2_GetVector(map, layer, feature, &v, batch);
    if (layer->iteration == CH2_ITER_COORDS_DONE || batch[0] == 0) break;
  }
}

void Walk(MapContext *map, ResourceContext *texts)
{
  LayerInfo layer;
  static FeatureInfo feature;
  static AttributeInfo a;
  static RelationBatch relations;
  int layers = 0;
  for (QMX_Status s = ch2_GetLayer(map, &layer, 1); s == QMX_SUCCESS && layers < kLayers;
       s = ch2_GetLayer(map, &layer, 0), ++layers) {
    for (int f = 0; f < kFeatures; ++f) {
      if (ch2_GetFeature(map, &layer, &feature, f % 2 ? 0 : CH2_FILTER_VIEW | CH2_FILTER_ZOOM) !=
          QMX_SUCCESS)
        break;
      Coordinates(map, &layer, &feature, false);
      Coordinates(map, &layer, &feature, true);
      int n = 0;
      for (QMX_Status r = ch2_GetAttribute(map, &feature, &a, 1);
           r != CH2_NO_MORE_ATTRIBUTES && !ch2_IsAttributeError(r) && n < kAttributes;
           r = ch2_GetAttribute(map, &feature, &a, 0), ++n) {
        char text[512];
        uint32_t length = sizeof text;
        ch2_GetResourceText(a.value, texts, text, &length);
      }
      for (int k = 0; k < 8; ++k)
        if (ch2_GetRelationData(map->header.chart, &feature, &relations, k == 0) != CH2_MORE_FOLLOWS) break;
    }
  }
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  if (!fuzz_ServeAsChart0(data, size)) return 0;

  if (ch2_ChartPresence(0) != QMX_SUCCESS) return 0;
  ChartInfo info;
  uint32_t kind;
  uint16_t product;
  ch2_ChartInfo(0, &info);
  ch2_GetChartType(0, &kind);
  ch2_GetProdSpecID(&info, &product);

  SerrindexDirectory sxdir;
  uint32_t address;
  if (ch2_LoadSerrindexDirectory(0, &sxdir) == QMX_SUCCESS)
    for (int k = 0; k < 64; ++k)
      if (ch2_GetSerrindexAddress(&sxdir, &address, k == 0) != QMX_SUCCESS) break;

  static ResourceContext texts;
  uint32_t languages = 0;
  ctk2r_InitResourceContext(&texts);
  ctk2r_LoadResourceContext(&texts, 0, &languages);
  ch2_SetLanguage("en", &texts);

  static MapDirectory dir;
  ch2_ClearMapDirectory(&dir);
  int32_t count = 0;
  ch2_LoadMapDirectory(0, &dir, &count);
  for (int32_t m = 0; m < dir.count && m < kMaps; ++m) {
    static MapContext map;
    for (int32_t z : {14, 20}) {
      chartview::SetView(&map, dir.map[m], z, 0, 0, 480, 234, 5);
      ch2_SetAllLayersOn(&map);
      Walk(&map, &texts);
    }
  }
  return 0;
}
