// Polygon object search for the 3D view: which chart objects of chosen layers
// and classes, with attributes passing their conditions, lie inside a polygon
// (depth areas and contours, land, hazards at an approach, navigation aids,
// submerged and overhead obstructions).
//
//   SearchCategory cats[AC_DEFAULT_CATEGORIES];
//   ac_InitializeDefaultCategories(values, cats);
//   ObjectSearchResults r = {1, 1, 0, 0, 10, array};     // collect, start anew
//   QMX_Status s = ac_SearchProcess(dir, AC_DEFAULT_CATEGORIES, cats, limits, poly, n, &r, &found);
//   while (s == CH2_MORE_FOLLOWS) { use(r); s = ac_SearchProcess(...same...); }
//
// Coordinates are compared in 64-bit integers or doubles, so polygons of any
// size are tested exactly.
#pragma once

#include <cstdint>

#include "chart/records/ch2_attr.h"
#include "chart/search/ch2_find.h"
#include "kernel/navmaths/nv_position.h"

enum : int32_t { AC_MAX_MAPS = 15, AC_DEFAULT_CATEGORIES = 6 };

// Value types of a condition (the attribute decoder's kinds).
enum : uint8_t {
  AC_VALUE_BYTE = 1,
  AC_VALUE_BYTES = 2,
  AC_VALUE_DOUBLE = 4,
  AC_VALUE_SIGNED = 5,
  AC_VALUE_UNSIGNED = 6,
  AC_VALUE_TEXT = 7,
  AC_VALUE_UNSIGNED2 = 8,
};

// Operators: the feature's value is the left operand.
enum : int32_t { AC_EQ = 0, AC_NE = 1, AC_LT = 2, AC_LE = 3, AC_GT = 4, AC_GE = 5 };

struct AttributeCondition {
  uint16_t code;
  uint8_t type;          // AC_VALUE_*
  uint8_t byteValue;     // type 1
  const uint8_t *bytes;  // type 2: the list
  int32_t byteCount;
  double real;       // type 4
  int64_t integer;   // types 5, 6, 8
  const char *text;  // type 7
  int32_t op;
};

// Value kinds of a class entry.
enum : int32_t { AC_KIND_DEPTH = 0, AC_KIND_CLEARANCE = 1, AC_KIND_NONE = 2 };

struct SearchClassEntry {
  int32_t cls;
  int32_t conditionCount;  // -1 none
  const AttributeCondition *conditions;
  int32_t valueKind;  // AC_KIND_*
  int32_t valueAttribute;
};

struct SearchLayerEntry {
  uint8_t layerCode;  // base code of the layer family
  int32_t mode;       // 0 a list of classes, 1 a list of conditions
  int32_t count;      // -1 no list: every feature matches
  const void *list;   // SearchClassEntry[] or AttributeCondition[]
};

struct SearchCategory {
  int32_t enabled;     // 0 skips the category
  int32_t layerCount;  // -1 none
  const SearchLayerEntry *layers;
};

struct MapList {
  int32_t count;
  int32_t work;
  MapContext map[AC_MAX_MAPS];
};

struct ObjectSearchResult {
  MeterPos hit;
  LayerInfo layer;
  FeatureInfo feature;
};

struct ObjectSearchResults {
  int32_t mode;      // 0 stop at the first object, else collect
  int32_t restart;   // 1 start anew
  int32_t mapIndex;  // map at which to resume
  int32_t count;
  int32_t capacity;
  ObjectSearchResult *results;
  // The resume point: the last reported feature.
  uint32_t resumeId;
  MeterPos resumeHit;
  LayerInfo resumeLayer;
  FeatureInfo resumeFeature;
};

// Depth and clearance limits (s32 each).
struct SearchLimits {
  int32_t depth;
  int32_t clearance;
};

// The six default categories from the caller's values (0 disables one).
void ac_InitializeDefaultCategories(const int32_t values[AC_DEFAULT_CATEGORIES],
                                    SearchCategory categories[AC_DEFAULT_CATEGORIES]);
// The maps covering the polygon, ordered by ascending scale value (the
// reference length at zoom 0), cut after the first that holds every vertex.
QMX_Status ac_GetMapsCoveringPolygon(const MapDirectory *dir, const MeterPos *polygon, int32_t n, MapList *list,
                                     double smallestScale);
// Prepares the context (holding its map) over the polygon's bounding box.
QMX_Status ac_CalcAndFillMapContext(MapContext *map, const MeterPos *polygon, int32_t n, const MeterPos *centre,
                                    const int32_t box[4]);
QMX_Status ac_SearchXF2Objects(MapContext *map, int32_t categoryCount, const SearchCategory *categories,
                               const SearchLimits *limits, const MeterPos *polygon, int32_t n,
                               ObjectSearchResults *results, int32_t *found);
QMX_Status ac_SearchProcess(const MapDirectory *dir, int32_t categoryCount, const SearchCategory *categories,
                            const SearchLimits *limits, const MeterPos *polygon, int32_t n,
                            ObjectSearchResults *results, int32_t *found);
QMX_Status ac_SearchInDefaultCategories(const MapDirectory *dir, const int32_t values[AC_DEFAULT_CATEGORIES],
                                        const SearchLimits *limits, const MeterPos *polygon, int32_t n,
                                        ObjectSearchResults *results, int32_t *found);
QMX_Status ac_SearchInDefaultCategoriesInMap(MapContext *map, const int32_t values[AC_DEFAULT_CATEGORIES],
                                             const SearchLimits *limits, const MeterPos *polygon, int32_t n,
                                             ObjectSearchResults *results, int32_t *found);
// Crossing count along a horizontal ray, in 64-bit arithmetic: 1 inside.
int32_t ac_IsPointInsidePolygon(const MeterPos *point, const MeterPos *vertices, int32_t count);
// Orientation of P, Q, R: 1, 2 or 0 (collinear).
int32_t ac_CounterClockWiseCheck(const MeterPos *p, const MeterPos *q, const MeterPos *r);
// Tests one condition on the feature; *match 1 or 0.
QMX_Status ac_CheckAttributes(MapContext *map, FeatureInfo *feature, const AttributeCondition *condition,
                              int32_t *match);
uint32_t ac_CheckPointAgainstRectInMeter(const MeterPos *point, const int32_t rect[4]);
