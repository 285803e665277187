// Finding chart objects under a position: the point, line and area features
// of the selected map nearest to a position, handed out one per call, ten
// per batch, nearest first.
//
//   FindState st{};
//   st.x = cursorX; st.y = cursorY;            // Mercator metres
//   FeatureInfo f;
//   for (QMX_Status s = ch2_FindArea(map, 0, &f, &st, 1, 1, 0, 0); s == QMX_SUCCESS;
//        s = ch2_FindArea(map, 0, &f, &st, 0, 1, 0, 0))
//     describe(f);                             // until 0x10008111
//
// Each batch walks every qualifying layer and feature of the map again and
// keeps only ten candidates; a later batch passes over the ones handed out
// before (those not farther than the previous batch's tenth).
#pragma once

#include <cstdint>

#include "chart/records/ch2_layer.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/maps/ctk2r_context.h"
#include "chart/records/ch2_vector.h"

enum : QMX_Status {
  CH2_FIND_NO_MORE = 0x10008111u,  // no (more) object
  CH2_ID_NOT_FOUND = 0x1000812Bu,  // identifier not found
  CH2_ERR_NOT_STARTED = 0x8104u,   // continuation of a search never started
};

enum : int32_t { CH2_FIND_BATCH = 10 };
inline constexpr uint16_t CH2_ATTR_UNIQID = 191;  // the unique-identifier attribute

struct FindState {
  char marker[8];            // "VALID" once started
  uint8_t classFilter;       // 0 any
  uint32_t idFilter;         // uniqid, 0 any
  int16_t recordTypeFilter;  // 0: no soundings (44, 45); 1: no points (40-42); other: all
  int32_t y, x;              // the search position, Mercator metres
  FeatureInfo results[CH2_FIND_BATCH];
  double distances[CH2_FIND_BATCH];
  double bound;  // tenth distance of the previous batch
  int32_t found;
  int32_t next;
  int32_t skipTotal;
  int32_t skipped;
};

// The next point feature, nearest first (rhumb-line nautical miles). Layer
// code 0: all point layers. visibleOnly: with the view and zoom filters.
QMX_Status ch2_FindPoint(MapContext *map, uint8_t layerCode, FeatureInfo *out, FindState *state, int32_t first,
                         int32_t visibleOnly, int32_t ignoreSwitches);
// The next line feature by pixel distance; distance mode 0 considers only lines
// whose box holds the position, and their segments as well as their vertices.
QMX_Status ch2_FindLine(MapContext *map, uint8_t layerCode, FeatureInfo *out, FindState *state, int32_t first,
                        int32_t visibleOnly, int32_t ignoreSwitches, int32_t distanceMode);
// The next area feature: distance mode 0 the areas holding the position
// (even-odd rule, holes excluded); mode 1 the nearest by bounding box.
QMX_Status ch2_FindArea(MapContext *map, uint8_t layerCode, FeatureInfo *out, FindState *state, int32_t first,
                        int32_t visibleOnly, int32_t ignoreSwitches, int32_t distanceMode);

// The result of the multiple-identifier search: slot k of both arrays
// belongs to the k-th object found.
struct MultipleFindResult {
  int32_t count;
  MapContext map[CH2_FIND_BATCH];
  FeatureInfo feature[CH2_FIND_BATCH];
};

// The first feature of the chart's maps whose uniqid is `id`; the map context
// is left on its map. 0x1000812B when none.
QMX_Status ch2_FindPointByID(int32_t chart, const MapDirectory *dir, uint32_t id, MapContext *map,
                             FeatureInfo *feature);
// As ch2_FindPointByID, in the maps meeting the area (x min, y min, x max,
// y max in metres) and the features whose box meets it.
QMX_Status ch2_FindPointByIDInArea(int32_t chart, const int32_t area[4], const MapDirectory *dir, uint32_t id,
                                   MapContext *map, FeatureInfo *feature);
// Every listed identifier found in the maps meeting the area, appended to
// the result (at most 10 objects in all).
QMX_Status ch2_FindPointByMultipeIDsInArea(int32_t chart, const int32_t area[4], const MapDirectory *dir,
                                           const uint32_t *ids, int32_t count, MultipleFindResult *result);

// ---- Steps -----------------------------------------------------------------------------------

QMX_Status ch2_SearchPoints(MapContext *map, uint8_t layerCode, FindState *state, int32_t first, int32_t visibleOnly,
                            int32_t ignoreSwitches);
QMX_Status ch2_SearchLines(MapContext *map, uint8_t layerCode, FindState *state, int32_t first, int32_t visibleOnly,
                           int32_t ignoreSwitches, int32_t distanceMode);
QMX_Status ch2_SearchAreas(MapContext *map, uint8_t layerCode, FindState *state, int32_t first, int32_t visibleOnly,
                           int32_t ignoreSwitches, int32_t distanceMode);
void ch2_InitNearest(FindState *state, int32_t first);
void ch2_AddNewNearest(FindState *state, int32_t first, double distance, const FeatureInfo *feature);
// 1 when the feature passes the class, identifier and record-type filters.
int32_t ch2_FeatureMatching(MapContext *map, FeatureInfo *feature, uint8_t classFilter, uint32_t idFilter,
                            int16_t recordTypeFilter);
// 1 when the wanted layer is 0 or the code, and the layer is on or switches
// are ignored.
int32_t ch2_LayerMatching(const MapContext *map, uint8_t layerCode, uint8_t wanted, int32_t ignoreSwitches);
// Outcode: 1 above y max, 2 below y min, 4 right of x max, 8 left of x min.
uint32_t ch2_CheckPointAgainstRect(int32_t x, int32_t y, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax);
// The same in metres; a box with x max below x min crosses the date line.
uint32_t ch2_CheckPointAgainstRectInMeter(int32_t x, int32_t y, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax);
// Box a against box b (x min, y min, x max, y max in metres): 2 a inside b,
// 0 apart on a common side, else 1.
int32_t ch2_CheckBoundingBoxesInMeters(const int32_t a[4], const int32_t b[4]);
double ch2_CalcViewDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void ch_ResetFeatureContext(FeatureInfo *feature);
// The feature's unique identifier (attribute 191); a warning when it has none.
QMX_Status ch2_FeatureUniqueId(MapContext *map, FeatureInfo *feature, uint32_t *id);
// Selects the map with its view window over the area (metres) at a zoom
// shift; all other view fields follow from them.
void ch2_SelectMapOverArea(MapContext *map, const MapHeader &header, const int32_t area[4], int32_t zoomShift);
