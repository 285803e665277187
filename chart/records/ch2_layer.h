// Layers and features: the walk over the layer records of the selected map
// and over the features of the current layer, with the view and zoom filters,
// the layer on/off mask and the relation records.
//
//   LayerInfo layer; FeatureInfo feature;
//   for (QMX_Status s = ch2_GetLayer(map, &layer, 1); s == QMX_SUCCESS;
//        s = ch2_GetLayer(map, &layer, 0)) {
//     if (!ch2_IsLayerOn(map, layer.code)) continue;
//     while (ch2_GetFeature(map, &layer, &feature, CH2_FILTER_VIEW | CH2_FILTER_ZOOM) ==
//            QMX_SUCCESS) use(feature);   // coordinates: ch2_GetVector
//   }
//
// All state is in the caller's MapContext, LayerInfo and FeatureInfo. Card
// data is not trusted: a skip address that does not lead forward inside the
// file, an item or list that would run past its record, or a header cut at
// the file end ends the walk as if the sequence had ended, and marks the
// map's cursor (RecordContext::fault).
#pragma once

#include <cstdint>

#include "chart/files/ch2_record.h"
#include "chart/maps/ctk2r_context.h"

enum : QMX_Status {
  CH2_MORE_FOLLOWS = 0x10008103u,  // batch full: call again
  CH2_NO_MORE_LAYERS = 0x10008110u,
  CH2_END_OF_LAYER = 0x10008111u,
  CH2_ERR_NO_LAYER = 0x8119u,  // feature requested with no layer loaded
  CH2_ERR_NOT_RELATION = 0x811Au,
};

// Flags of ch2_GetFeature.
enum : uint32_t { CH2_FILTER_VIEW = 1, CH2_FILTER_ZOOM = 2 };

// Primitives (layer code bits 0-1).
enum : uint8_t { CH2_PRIM_POINT = 0, CH2_PRIM_LINE = 1, CH2_PRIM_AREA = 2, CH2_PRIM_OTHER = 3 };

// Iteration states of a layer (3, 5 and 6 belong to the coordinate decoder).
enum : uint32_t {
  CH2_ITER_NONE = 0,
  CH2_ITER_LOADED = 1,
  CH2_ITER_FEATURE = 2,
  CH2_ITER_COORDS_DONE = 3,
  CH2_ITER_END = 4,
  CH2_ITER_BATCH = 5,
  CH2_ITER_SEGMENT = 6,
};

// Unit codes of layers and attribute values.
enum : uint8_t { CH2_UNIT_NONE = 0, CH2_UNIT_METRES = 2, CH2_UNIT_FEET = 3, CH2_UNIT_FATHOMS = 4 };

struct AttributeMasks {
  uint32_t low;   // slots 0-31, bit 31 is slot 0
  uint32_t high;  // slots 32-63, bit 31 is slot 32
};

struct LayerInfo {
  uint8_t unit;       // CH2_UNIT_*
  uint16_t depthRun;  // consecutive code-38 layers up to this one
  uint8_t code;
  uint16_t word1;                     // not interpreted
  int32_t valueA, valueB;             // tenths
  double valueATenths, valueBTenths;  // value / 10
  uint32_t firstFeature;
  uint32_t secondAddress;
  AttributeMasks masks[256];  // by object class code
  uint32_t featureCursor;
  uint32_t iteration;  // CH2_ITER_*
};

struct FeatureInfo {
  uint8_t lowZoom, highZoom;
  uint8_t objectClass;
  int32_t y, x;            // Mercator metres (points, soundings)
  int32_t pixelX, pixelY;  // view pixels (points, soundings)
  double depth;            // soundings
  uint32_t recordFlag;     // header bit 14
  uint16_t recordType;
  uint32_t dataAddress;  // after the attributes: segment lists or relation entries
  uint16_t relationLength;
  uint32_t recordFinished;
  uint32_t perPointTest;
  uint32_t attributeLength, attributeAddress;
  uint32_t attributeReadPosition;
  int32_t attributeSlot;
  uint32_t maskLow, maskHigh;
  uint8_t unit;
  int32_t cornerX, cornerY;            // group corner, metres
  int32_t boxX1, boxY1, boxX2, boxY2;  // view pixels, or metres for metre boxes
  // Kept by the walk for the coordinate decoder and the bounds checks.
  uint8_t countSize;   // width of attribute-length and segment-count fields
  uint32_t recordEnd;  // end of the record that holds the feature
};

// ---- Layer codes and the layer mask ---------------------------------------------------

inline uint8_t ch2_GetLayerTypeFromLayerCode(uint8_t code) { return code & 3; }
inline uint8_t ch2_GetLayerIDFromLayerCode(uint8_t code) { return code & 0xFC; }

void ch2_SetAllLayersOn(MapContext *map);
void ch2_SetAllLayersOff(MapContext *map);
void ch2_SetLayerOn(MapContext *map, uint8_t code);
void ch2_SetLayerOff(MapContext *map, uint8_t code);
int ch2_IsLayerOn(const MapContext *map, uint8_t code);
void ch2_CopyLayerOnOffFlags(MapContext *dst, const MapContext *src);

// ---- Walks ------------------------------------------------------------------------------

// Next layer of the selected map (first = 1: the map's first layer). Blocks
// wholly outside the view window are skipped. 0x10008110 when none is left.
QMX_Status ch2_GetLayer(MapContext *map, LayerInfo *layer, int first);
// Counts the map's leading layer records and keeps the last four different
// depths of code-38 layers (metres). A depth that is no int in metres is bad
// chart data: it is not kept, and the answer is CH2_BAD_CHAIN (a warning).
QMX_Status ch2_CountLayers(MapContext *map);
// Next feature of the current layer; `flags` CH2_FILTER_VIEW and
// CH2_FILTER_ZOOM. 0x10008111 at the end of the layer, 0x8119 no layer.
QMX_Status ch2_GetFeature(MapContext *map, LayerInfo *layer, FeatureInfo *feature, uint32_t flags);

// One relation entry; a batch holds 128 of them.
struct RelationEntry {
  uint8_t code;
  uint32_t address;
};
struct RelationBatch {
  RelationEntry entry[128];
  uint32_t count;
  uint32_t position;  // where the next call continues
};
// The entries of a relation feature (type 54); 0x10008103 when more follow,
// 0x811A for another feature type.
QMX_Status ch2_GetRelationData(int32_t chart, const FeatureInfo *feature, RelationBatch *entries, int first);

// ---- Filters (0 refused, 1 partly inside, 2 accepted) ----------------------------------------

int ch2_NoFilter(MapContext *map, FeatureInfo *feature);
int ch2_WithinZoomRange(MapContext *map, FeatureInfo *feature);
int ch2_CheckBoundBoxInPixels(MapContext *map, FeatureInfo *feature);
int ch2_CheckBoundBoxInMeters(MapContext *map, FeatureInfo *feature);
int ch2_PointWithoutFilter(MapContext *map, FeatureInfo *feature);
int ch2_PointWithinView(MapContext *map, FeatureInfo *feature);

// Outcode of a point against (west, south, east, north): 1 north, 2 south,
// 4 east, 8 west. With `metres` and east < west (the rectangle crosses the
// 180-degree meridian) every x goes through nv_AllAround first.
int32_t ch2_OutCode(int32_t x, int32_t y, int32_t west, int32_t south, int32_t east, int32_t north, int metres);

// A depth word: bits 14-15 the scale (value / 10, x 1, x 10, x 100), bits
// 0-13 a 14-bit two's-complement value.
double ch2_DepthFromWord(uint16_t word);
