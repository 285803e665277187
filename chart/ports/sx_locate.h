// Locating port-guide objects: the objects a site lists (by identifier and
// companion file) found as features of the chart's ".krm" companion
// (service objects, class 214) and ".pp" companion (photo points, class 215).
//
//   GuideObjectQuery q = {...};      // both companions and the site
//   GuideObjectList list;
//   MapContext map; FeatureInfo f;
//   for (QMX_Status s = krm3tk_GetXF2ObjectsByPort(ctx, &q, 1, &list, &map, &f);
//        s == QMX_SUCCESS || s == SX_MORE; s = krm3tk_GetXF2ObjectsByPort(ctx, &q, 0, &list, &map, &f)) {
//     show(map, f);
//     if (s == QMX_SUCCESS) break;
//   }
#pragma once

#include <cstdint>

#include "chart/search/ch2_find.h"
#include "chart/ports/sx_guide.h"

inline constexpr QMX_Status CH2_FEWER_LOCATED = 0x10008131u;  // fewer objects located than listed

struct GuideCompanion {
  int32_t chart;                 // chart id + 50 (".pp") or + 100 (".krm")
  const MapDirectory *dir;       // the companion level's map directory
  char fileName[SX_GUIDE_NAME];  // the companion's file name
};

struct GuideObjectQuery {
  GuideCompanion pp;
  GuideCompanion krm;
  int32_t site;
  uint8_t classSelector;  // 0 both, 214 service objects only, 215 photo points only
};

// The next port-guide object of the site located in its companion chart:
// 0x10010010 more objects follow, success the last; 0x10010011 the object's
// file is not its companion; 0x1000812B not found in the chart.
QMX_Status krm3tk_GetXF2ObjectsByPort(const SerrindexContext *ctx, const GuideObjectQuery *query, int32_t first,
                                      GuideObjectList *list, MapContext *map, FeatureInfo *feature);
// The same, searching only the maps and features meeting the area.
QMX_Status krm3tk_GetXF2ObjectsByPortInView(const SerrindexContext *ctx, const int32_t area[4],
                                            const GuideObjectQuery *query, int32_t first, GuideObjectList *list,
                                            MapContext *map, FeatureInfo *feature);
// The next batch of up to ten objects located in the area: 0x10008103 ten,
// 0x10008131 fewer than the batch listed, success all of them.
QMX_Status krm3tk_GetMultipleXF2ObjectsByPortInView(const SerrindexContext *ctx, const int32_t area[4],
                                                    const GuideObjectQuery *query, int32_t first, GuideObjectList *list,
                                                    MultipleFindResult *result);
