// Finding chart objects by their unique identifier.
#include <cmath>

#include "chart/records/ch2_attr.h"
#include "chart/search/ch2_find.h"
#include "kernel/navmaths/nv_position.h"

namespace {

// A cleared context on `header`'s chart.
void ClearMap(MapContext *map, int32_t chart)
{
  ctk2r_InitMapContext(map, 512, 512);
  map->header.chart = chart;
  // Still -1 after a search in which no map of the chart qualified, since only a map about to be
  // walked replaces the header.
  map->header.index = -1;
  map->cursor.chart = chart;
}

}  // namespace

// Works in map pixels counted from the map's south-west corner: the header gives the metres per
// pixel, the area's edges become pixels, and the window, centre, screen and stored fields are
// derived from those. A header 1,000 m wide with width 500 gives 2 m a pixel, so an edge 101 m
// east of x1 lands in pixel 50.
void ch2_SelectMapOverArea(MapContext *map, const MapHeader &header, const int32_t area[4], int32_t zoomShift)
{
  ch2_SetMapHeader(map, &header);
  map->cursor.chart = header.chart;
  // An x2 below x1 means the map crosses the date line, where a plain difference would be
  // negative. Doubles keep the difference of two 32-bit values from overflowing.
  double dx =
      header.x2 < header.x1 ? double(nv_AllAround(header.x2)) - nv_AllAround(header.x1) : double(header.x2) - header.x1;
  // A header without a width leaves the scale at 0, for which toPixelX answers pixel 0 instead of
  // dividing.
  map->metresPerPixelX = header.width > 0 ? dx / header.width : 0;
  map->metresPerPixelY = header.height > 0 ? (double(header.y2) - header.y1) / header.height : 0;
  // Rounds down, not towards zero: half a pixel west of the map is pixel -1, not 0. The date-line
  // treatment must match that of dx.
  auto toPixelX = [&](int32_t x) -> int64_t {
    double d = header.x2 < header.x1 ? double(nv_AllAround(x)) - nv_AllAround(header.x1) : double(x) - header.x1;
    return map->metresPerPixelX != 0 ? static_cast<int64_t>(std::floor(d / map->metresPerPixelX)) : 0;
  };
  auto toPixelY = [&](int32_t y) -> int64_t {
    return map->metresPerPixelY != 0 ? static_cast<int64_t>(std::floor((double(y) - header.y1) / map->metresPerPixelY))
                                     : 0;
  };
  auto clamp = [](int64_t v) {
    // Limits the 64-bit pixel before it is narrowed, so that a far-off edge cannot wrap round to
    // the opposite side.
    return static_cast<int32_t>(v < -(int64_t{1} << 30)  ? -(int64_t{1} << 30)
                                : v > (int64_t{1} << 30) ? (int64_t{1} << 30)
                                                         : v);
  };
  int32_t west = clamp(toPixelX(area[0])), south = clamp(toPixelY(area[1]));
  int32_t east = clamp(toPixelX(area[2])), north = clamp(toPixelY(area[3]));
  // Reversed edges give an empty window instead of a negative size.
  if (east < west) east = west;
  if (north < south) north = south;
  map->zoomShift = zoomShift;
  map->pixelScale = std::ldexp(1.0, zoomShift);
  map->originX = west;
  map->originY = south;
  map->viewWidth = east - west;
  map->viewHeight = north - south;
  map->windowWest = west;
  map->windowSouth = south;
  map->windowEast = east;
  map->windowNorth = north;
  map->centreX = west + map->viewWidth / 2;
  map->centreY = south + map->viewHeight / 2;
  map->metresWest = area[0];
  map->metresSouth = area[1];
  map->metresEast = area[2];
  map->metresNorth = area[3];
  map->screenWidth = map->viewWidth >> zoomShift;
  map->screenHeight = map->viewHeight >> zoomShift;
  // A stored unit is 2^14 = 16,384 map pixels, so at zoom shift 14 it equals one screen pixel and
  // the stored shift is 0. The right shift rounds down: west = 40,000 gives stored unit 2.
  map->storedShift = zoomShift - 14;
  map->storedOriginX = west >> 14;
  map->storedOriginY = south >> 14;
  map->storedWidth = map->viewWidth >> 14;
  map->storedHeight = map->viewHeight >> 14;
}

namespace {

// The box test depends on the order of its arguments, so a map is ruled out only when both
// directions find the boxes apart.
bool MapMeetsArea(const MapHeader &h, const int32_t area[4])
{
  const int32_t box[4] = {h.x1, h.y1, h.x2, h.y2};
  int32_t r = ch2_CheckBoundingBoxesInMeters(area, box);
  if (r == 0) r = ch2_CheckBoundingBoxesInMeters(box, area);
  return r != 0;
}

// Walks the features of the selected map; `match` returns true to stop.
template <typename Match>
QMX_Status EachFeature(MapContext *map, uint32_t flags, Match match, bool *stopped)
{
  // One buffer per thread and match type; a match must not re-enter its own walk, which would
  // overwrite the layer in use.
  static thread_local LayerInfo layer;
  *stopped = false;
  QMX_Status s = ch2_GetLayer(map, &layer, 1);
  while (s == QMX_SUCCESS) {
    FeatureInfo f{};
    QMX_Status fs;
    while ((fs = ch2_GetFeature(map, &layer, &f, flags)) == QMX_SUCCESS) {
      if (match(f)) {
        *stopped = true;
        return QMX_SUCCESS;
      }
    }
    // A status at or above the floor is a warning and just ends this layer; one below it is an
    // error and ends the whole walk.
    if (fs < QMX_WARNING_FLOOR) return fs;
    s = ch2_GetLayer(map, &layer, 0);
  }
  // Success also covers a walk that reached the end without a match, so callers must look at
  // *stopped.
  return s < QMX_WARNING_FLOOR ? s : QMX_SUCCESS;
}

// The first match in directory, layer and record order wins. A null area means all maps of the
// chart without a view filter. *feature is written only on a match, and an error in one map ends
// the search before later maps are tried.
QMX_Status FindById(int32_t chart, const int32_t *area, const MapDirectory *dir, uint32_t id, MapContext *map,
                    FeatureInfo *feature)
{
  ClearMap(map, chart);
  for (int32_t i = 0; i < dir->count; ++i) {
    const MapHeader &h = dir->map[i];
    if (h.chart != chart) continue;
    if (area != nullptr) {
      if (!MapMeetsArea(h, area)) continue;
      // The window laid over the area is what CH2_FILTER_VIEW tests features against, so it must
      // be set before the walk.
      ch2_SelectMapOverArea(map, h, area, 14);
    } else {
      ch2_SetMapHeader(map, &h);
      map->cursor.chart = chart;
    }
    bool stopped = false;
    QMX_Status s = EachFeature(
        map, area != nullptr ? uint32_t{CH2_FILTER_VIEW} : 0u,
        [&](FeatureInfo &f) {
          uint32_t value = 0;
          // A feature whose identifier is absent or cannot be read is passed over, not reported as
          // an error.
          if (ch2_FeatureUniqueId(map, &f, &value) != QMX_SUCCESS || value != id) return false;
          *feature = f;
          return true;
        },
        &stopped);
    if (s != QMX_SUCCESS) return s;
    if (stopped) return QMX_SUCCESS;
  }
  return CH2_ID_NOT_FOUND;
}

}  // namespace

QMX_Status ch2_FindPointByID(int32_t chart, const MapDirectory *dir, uint32_t id, MapContext *map, FeatureInfo *feature)
{
  return FindById(chart, nullptr, dir, id, map, feature);
}

QMX_Status ch2_FindPointByIDInArea(int32_t chart, const int32_t area[4], const MapDirectory *dir, uint32_t id,
                                   MapContext *map, FeatureInfo *feature)
{
  return FindById(chart, area, dir, id, map, feature);
}

QMX_Status ch2_FindPointByMultipeIDsInArea(int32_t chart, const int32_t area[4], const MapDirectory *dir,
                                           const uint32_t *ids, int32_t count, MultipleFindResult *result)
{
  if (result->count < 0) result->count = 0;
  for (int32_t k = result->count; k < CH2_FIND_BATCH; ++k) ClearMap(&result->map[k], chart);
  const int32_t start = result->count;
  // With 7 objects already held and 5 identifiers asked for, count drops to 3, the free slots. It
  // also becomes the number of new objects at which the walk stops.
  if (count > CH2_FIND_BATCH - start) count = CH2_FIND_BATCH - start;
  static thread_local MapContext map;
  ClearMap(&map, chart);
  for (int32_t i = 0; i < dir->count && count > 0; ++i) {
    const MapHeader &h = dir->map[i];
    if (h.chart != chart || !MapMeetsArea(h, area)) continue;
    ch2_SelectMapOverArea(&map, h, area, 14);
    bool stopped = false;
    QMX_Status s = EachFeature(
        &map, CH2_FILTER_VIEW,
        [&](FeatureInfo &f) {
          uint32_t value = 0;
          if (ch2_FeatureUniqueId(&map, &f, &value) != QMX_SUCCESS) return false;
          for (int32_t k = 0; k < count; ++k) {
            // Goes on after a match, so an identifier listed twice fills two slots.
            if (ids[k] != value || result->count >= CH2_FIND_BATCH) continue;
            // Stored as a copy, because the working context moves on to the next map.
            result->map[result->count] = map;
            result->feature[result->count] = f;
            ++result->count;
          }
          return result->count - start >= count;
        },
        &stopped);
    if (s != QMX_SUCCESS) return s;
    if (stopped) return QMX_SUCCESS;
  }
  // The count includes objects from earlier calls; to learn whether this call added any, compare
  // it before and after.
  return result->count > 0 ? QMX_Status{QMX_SUCCESS} : QMX_Status{CH2_ID_NOT_FOUND};
}

QMX_Status ch2_FeatureUniqueId(MapContext *map, FeatureInfo *feature, uint32_t *id)
{
  *id = 0;
  static thread_local AttributeInfo info;
  QMX_Status s = ch2_GetSpecificAttribute(map, feature, &info, CH2_ATTR_UNIQID);
  // Both ways of lacking the attribute become the one warning; other failures pass through
  // unchanged, with *id left at 0.
  if (s != QMX_SUCCESS) return s == CH2_NO_ATTRIBUTES || s == CH2_ATTRIBUTE_ABSENT ? QMX_Status{CH2_ID_NOT_FOUND} : s;
  *id = info.value;
  return QMX_SUCCESS;
}
