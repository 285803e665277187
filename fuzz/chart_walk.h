// Reads a served chart as the chart screen and the object information do:
// presence, information record, port-database and language directories,
// source records with their covered areas, then for every map of its
// directory (up to a few) a view at two zooms with its layer count and
// contour depths, and a walk of every layer, every feature, its
// coordinates (both lists of a bridge), its attributes and relation
// entries, and the texts the attributes point to. Used by the chart
// (chart 0) and charts (charts 1-249) targets.
#pragma once

#include <cstdint>

#include "chart/records/ch2_attr.h"
#include "chart/records/ch2_layer.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/files/ch2_record.h"
#include "chart/records/ch2_source.h"
#include "chart/records/ch2_text.h"
#include "chart/records/ch2_vector.h"
#include "chart/tests/chart_view_fixture.h"

namespace fuzzchart {

constexpr int kMaps = 4;
constexpr int kLayers = 64;
constexpr int kFeatures = 2000;
constexpr int kBatches = 256;
constexpr int kAttributes = 64;
constexpr int kSources = 64;

inline void Coordinates(MapContext *map, LayerInfo *layer, FeatureInfo *feature, bool bridge)
{
  VectorState v{};
  int32_t batch[1 + CH2_BATCH_WORDS];
  for (int k = 0; k < kBatches; ++k) {
    batch[0] = 0;
    bridge ? ch2_GetVectorForBridge(map, layer, feature, &v, batch) : ch2_GetVector(map, layer, feature, &v, batch);
    if (layer->iteration == CH2_ITER_COORDS_DONE || batch[0] == 0) break;
  }
}

inline void Walk(MapContext *map, ResourceContext *texts)
{
  LayerInfo layer;
  static FeatureInfo feature;
  static AttributeInfo a;
  static RelationBatch relations;
  int layers = 0;
  for (QMX_Status s = ch2_GetLayer(map, &layer, 1); s == QMX_SUCCESS && layers < kLayers;
       s = ch2_GetLayer(map, &layer, 0), ++layers) {
    for (int f = 0; f < kFeatures; ++f) {
      if (ch2_GetFeature(map, &layer, &feature, f % 2 ? 0 : CH2_FILTER_VIEW | CH2_FILTER_ZOOM) != QMX_SUCCESS) break;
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

inline void Sources(int32_t chart)
{
  static SourceDataContext sources;
  static SourceDataInfo info;
  if (ch2_LoadSourceDataContext(chart, &sources) != QMX_SUCCESS) return;
  int32_t points[2 + CH2_AREA_BATCH_WORDS];
  for (int k = 0; k < kSources && ch2_GetSourceData(&sources, &info, k == 0) == QMX_SUCCESS; ++k)
    for (int b = 0; b < 8 && ch2_GetSourceCoveredArea(&sources, points) == CH2_MORE_FOLLOWS; ++b) {}
  ch2_GetSpecificSourceData(&sources, &info, 1);
}

inline void ReadChart(int32_t chart)
{
  if (ch2_ChartPresence(chart) != QMX_SUCCESS) return;
  ChartInfo info;
  uint32_t kind;
  uint16_t product;
  ch2_ChartInfo(chart, &info);
  ch2_GetChartType(chart, &kind);
  ch2_GetProdSpecID(&info, &product);

  SerrindexDirectory sxdir;
  uint32_t address;
  if (ch2_LoadSerrindexDirectory(chart, &sxdir) == QMX_SUCCESS)
    for (int k = 0; k < 64; ++k)
      if (ch2_GetSerrindexAddress(&sxdir, &address, k == 0) != QMX_SUCCESS) break;

  static ResourceContext texts;
  uint32_t languages = 0;
  ctk2r_InitResourceContext(&texts);
  ctk2r_LoadResourceContext(&texts, chart, &languages);
  ch2_SetLanguage("en", &texts);
  Sources(chart);

  static MapDirectory dir;
  ch2_ClearMapDirectory(&dir);
  int32_t count = 0;
  ch2_LoadMapDirectory(chart, &dir, &count);
  for (int32_t m = 0; m < dir.count && m < kMaps; ++m) {
    static MapContext map;
    for (int32_t z : {14, 20}) {
      chartview::SetView(&map, dir.map[m], z, 0, 0, 480, 234, 5);
      ch2_SetAllLayersOn(&map);
      ch2_CountLayers(&map);
      Walk(&map, &texts);
    }
  }
}

}  // namespace fuzzchart
