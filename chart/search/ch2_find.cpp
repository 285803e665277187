// Finding chart objects under a position.
#include "chart/search/ch2_find.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/maps/ch2_convert.h"
#include "chart/maps/ch2_mapchoice.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/tasks/qmx.h"

namespace {

constexpr int32_t kGuard = 1 << 20;  // vector batches of one feature, at most

// Warnings, such as the one that ends an iteration, are not fatal; the loops below rely on this to
// tell a normal end from an error.
bool IsFatal(QMX_Status s) { return s < QMX_WARNING_FLOOR; }

// Rhumb-line nautical miles between two Mercator positions; -1 when the
// navigation maths refuses one of them.
double Miles(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
  // The -1 makes SearchBatch leave the feature out, so one bad position does not end the whole
  // search.
  const MeterPos a{x1, y1}, b{x2, y2};
  double d = 0.0;
  if (IsFatal(ch2_LinearDistance(nullptr, &a, &b, 1, &d))) return -1.0;
  return d;
}

}  // namespace

namespace {

// Walks every vector batch of the current feature; `visit` gets the points
// of each batch and whether the batch ends a part (ring).
template <typename Visit>
QMX_Status EachBatch(MapContext *map, LayerInfo *layer, FeatureInfo *f, Visit visit)
{
  // v carries the place within the feature from one ch2_GetVector call to the next, so it has to
  // live outside the loop.
  VectorState v{};
  int32_t batch[1 + CH2_BATCH_WORDS];
  for (int32_t guard = 0; guard < kGuard; ++guard) {
    QMX_Status s = ch2_GetVector(map, layer, f, &v, batch);
    if (IsFatal(s)) return s;
    // batch[0] counts coordinate words, two to a point, and the points start at batch[1]. The
    // count is then held to the buffer's capacity before the visitor uses it.
    int32_t n = batch[0] / 2;
    if (n < 0) n = 0;
    if (n > CH2_BATCH_POINTS) n = CH2_BATCH_POINTS;
    // QMX_SUCCESS marks the last batch of a part; a warning means the part goes on in the next
    // batch. An empty batch is still handed to the visitor before the walk ends.
    bool more = visit(batch + 1, n, s == QMX_SUCCESS);
    if (!more || layer->iteration == CH2_ITER_COORDS_DONE || batch[0] == 0) break;
  }
  return QMX_SUCCESS;
}

// Smallest pixel distance from (px, py) to the line; -1 when not considered.
QMX_Status LineDistance(MapContext *map, LayerInfo *layer, FeatureInfo *f, int32_t px, int32_t py, int32_t mode,
                        double *distance)
{
  *distance = -1.0;
  // Mode 0 considers only lines whose pixel box holds the point, and measures to vertices and
  // segments. Other modes skip the box test and measure to vertices alone.
  if (mode == 0 && ch2_CheckPointAgainstRect(px, py, f->boxX1, f->boxY1, f->boxX2, f->boxY2) != 0) return QMX_SUCCESS;
  double best = -1.0;
  auto take = [&](double d) {
    if (best < 0 || d < best) best = d;
  };
  QMX_Status s = EachBatch(map, layer, f, [&](const int32_t *p, int32_t n, bool) {
    if (n < 2) return true;  // a batch of one point is ignored
    for (int32_t i = 0; i < n; ++i) take(ch2_CalcViewDistance(px, py, p[2 * i], p[2 * i + 1]));
    if (mode != 0) return true;
    for (int32_t i = 0; i + 1 < n; ++i) {
      double ax = p[2 * i], ay = p[2 * i + 1], bx = p[2 * i + 2], by = p[2 * i + 3];
      double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
      // A segment of two equal points has no direction and would divide by zero; its distance was
      // already taken from the vertices.
      if (len2 == 0.0) continue;
      // t places the foot of the perpendicular along the segment. For (0,0) to (10,0) and the
      // point (4,3), t = 0.4, the foot is (4,0) and the distance 3. For (12,5) the foot (12,0)
      // lies beyond the end, so the segment is skipped and the vertex (10,0) gives about 5.4.
      double t = ((px - ax) * dx + (py - ay) * dy) / len2;
      double fx = std::round(ax + t * dx), fy = std::round(ay + t * dy);
      if (fx < std::min(ax, bx) || fx > std::max(ax, bx) || fy < std::min(ay, by) || fy > std::max(ay, by)) continue;
      take(std::hypot(fx - px, fy - py));
    }
    return true;
  });
  if (s != QMX_SUCCESS) return s;
  *distance = best;
  return QMX_SUCCESS;
}

// Whether the ring's edges crossing the point's row left of it are odd.
bool OddCrossings(const std::vector<int32_t> &ring, int32_t px, int32_t py)
{
  size_t n = ring.size() / 2;
  bool odd = false;
  for (size_t i = 0; i < n; ++i) {
    double x1 = ring[2 * i], y1 = ring[2 * i + 1];
    // The last point is joined to the first, so the ring need not repeat its starting point.
    size_t j = (i + 1) % n;
    double x2 = ring[2 * j], y2 = ring[2 * j + 1];
    // The lower end is excluded and the upper one included, so a vertex shared by two rising edges
    // counts once. Horizontal edges match neither case, which also keeps the division below from
    // having a zero divisor.
    if ((y1 < py && py <= y2) || (y2 < py && py <= y1)) {
      double cx = x1 + (x2 - x1) * (py - y1) / (y2 - y1);
      // In the square (0,0), (10,0), (10,10), (0,10) the row of (5,5) is crossed at 10 and 0; only
      // 0 lies left, so the count is odd and the point inside. For (15,5) both lie left, and it is
      // outside.
      if (cx < px) odd = !odd;
    }
  }
  return odd;
}

// 0.0 when the area holds the point (holes excluded), else -1.
QMX_Status AreaContains(MapContext *map, LayerInfo *layer, FeatureInfo *f, int32_t px, int32_t py, double *distance)
{
  std::vector<int32_t> ring;
  int32_t rings = 0;
  bool inside = false;
  QMX_Status s = EachBatch(map, layer, f, [&](const int32_t *p, int32_t n, bool ringEnds) {
    // A ring may span several batches, so points are collected until the ring ends.
    ring.insert(ring.end(), p, p + 2 * n);
    if (!ringEnds) return true;
    bool odd = OddCrossings(ring, px, py);
    ring.clear();
    // The first ring is the outline and must hold the point; each later ring is a hole and must
    // not.
    inside = rings++ == 0 ? odd : !odd;
    return inside;  // stop when outside
  });
  if (s != QMX_SUCCESS) return s;
  // Points left over come from a last ring that was never marked as ended. It counts as a hole if
  // an outline was completed, else as the outline itself. The two lines cannot both apply, because
  // inside is true only after a completed ring.
  if (!ring.empty() && inside) inside = !OddCrossings(ring, px, py);
  if (!ring.empty() && rings == 0) inside = OddCrossings(ring, px, py);
  *distance = inside ? 0.0 : -1.0;
  return QMX_SUCCESS;
}

// Miles to the nearest point of the feature's bounding box.
double BoxDistance(const MapContext *map, const FeatureInfo *f, const FindState *st, int32_t px, int32_t py)
{
  // Clamping gives the nearest box point: with x from 10 to 20 and y from 5 to 8, (25,7) becomes
  // (20,7). A point that clamping leaves unchanged is in the box, at distance 0.
  int32_t nx = px < f->boxX1 ? f->boxX1 : px > f->boxX2 ? f->boxX2 : px;
  int32_t ny = py < f->boxY1 ? f->boxY1 : py > f->boxY2 ? f->boxY2 : py;
  if (nx == px && ny == py) return 0.0;
  PixelPos view = {nx, ny}, absolute;
  MeterPos m;
  // The box is in view pixels, so the point must become absolute pixels before it can be turned
  // into metres.
  ch2_AbsolutePixels(map, &view, &absolute);
  ch2_PixelToMeter(map, &absolute, &m);
  return Miles(st->x, st->y, m.x, m.y);
}

// The values equal the layer type codes, because SearchBatch compares them directly with the type
// of each layer.
enum class Kind { Point = CH2_PRIM_POINT, Line = CH2_PRIM_LINE, Area = CH2_PRIM_AREA };

// Scans all layers and features once and keeps the nearest CH2_FIND_BATCH matches in st. Points
// and area boxes are ranked in nautical miles and lines in pixels; these never mix, as one scan
// handles a single kind. The caller sets the position and filters in st beforehand.
QMX_Status SearchBatch(MapContext *map, Kind kind, uint8_t layerCode, FindState *st, int32_t first, int32_t visibleOnly,
                       int32_t ignoreSwitches, int32_t mode)
{
  ch2_InitNearest(st, first);
  const MeterPos position = {st->x, st->y};
  PixelPos absolute, view;
  ch2_MeterToPixel(map, &position, &absolute);
  ch2_RelativePixels(map, &absolute, &view);
  const int32_t px = view.x, py = view.y;
  const uint32_t flags = visibleOnly ? (CH2_FILTER_VIEW | CH2_FILTER_ZOOM) : 0;
  // The object is shared by all calls on a thread, so a search must not be started from within
  // another one.
  static thread_local LayerInfo layer;  // 2 KB of masks: kept off the stack
  QMX_Status s = ch2_GetLayer(map, &layer, 1);
  while (s == QMX_SUCCESS) {
    if (ch2_GetLayerTypeFromLayerCode(layer.code) == static_cast<uint8_t>(kind) &&
        ch2_LayerMatching(map, layer.code, layerCode, ignoreSwitches)) {
      FeatureInfo f{};
      QMX_Status fs;
      while ((fs = ch2_GetFeature(map, &layer, &f, flags)) == QMX_SUCCESS) {
        // The cheap filters run before the distance, which for lines and areas can mean reading
        // all their vectors.
        if (!ch2_FeatureMatching(map, &f, st->classFilter, st->idFilter, st->recordTypeFilter)) continue;
        double d = -1.0;
        QMX_Status ds = QMX_SUCCESS;
        if (kind == Kind::Point)
          d = Miles(st->x, st->y, f.x, f.y);
        else if (kind == Kind::Line)
          ds = LineDistance(map, &layer, &f, px, py, mode, &d);
        else if (mode == 0)
          ds = AreaContains(map, &layer, &f, px, py, &d);
        else
          d = BoxDistance(map, &f, st, px, py);
        if (IsFatal(ds)) return ds;
        if (d < 0) continue;
        int32_t before = st->found;
        ch2_AddNewNearest(st, first, d, &f);
        // In mode 1 the first area accepted in scan order ends the search, so its distance is not
        // compared with those of later areas.
        if (kind == Kind::Area && mode == 1 && st->found > before) return QMX_SUCCESS;
      }
      // The inner loop also stops on warnings; these only end the layer, and the scan goes on with
      // the next.
      if (IsFatal(fs)) return fs;
    }
    s = ch2_GetLayer(map, &layer, 0);
  }
  return IsFatal(s) ? s : QMX_SUCCESS;
}

// Hands out one feature per call: from the stored batch while it lasts, then from a new scan that
// passes over those already delivered. Follow-up calls must keep the map, position and filters, or
// the skipping no longer matches the earlier results.
QMX_Status Find(MapContext *map, Kind kind, uint8_t layerCode, FeatureInfo *out, FindState *st, int32_t first,
                int32_t visibleOnly, int32_t ignoreSwitches, int32_t mode)
{
  QMX_Status s;
  if (first) {
    std::memset(st->marker, 0, sizeof st->marker);
    std::memcpy(st->marker, "VALID", 5);
    // Lines and areas ignore the caller's record type filter; the field in the state is
    // overwritten.
    if (kind != Kind::Point) st->recordTypeFilter = 0;
    s = SearchBatch(map, kind, layerCode, st, 1, visibleOnly, ignoreSwitches, mode);
  } else {
    // A continuation needs the marker written by a first call, because it relies on the counts and
    // distances in the state.
    if (std::strncmp(st->marker, "VALID", sizeof st->marker) != 0) return CH2_ERR_NOT_STARTED;
    if (st->next < st->found) {
      *out = st->results[st->next++];
      return QMX_SUCCESS;
    }
    // A batch that was not full had already taken in all remaining matches, so another scan is
    // spared.
    if (st->found < CH2_FIND_BATCH) return CH2_FIND_NO_MORE;
    s = SearchBatch(map, kind, layerCode, st, 0, visibleOnly, ignoreSwitches, mode);
  }
  if (IsFatal(s)) return s;
  if (st->found == 0) return CH2_FIND_NO_MORE;
  *out = st->results[0];
  st->next = 1;
  return s;
}

}  // namespace

QMX_Status ch2_FindPoint(MapContext *map, uint8_t layerCode, FeatureInfo *out, FindState *state, int32_t first,
                         int32_t visibleOnly, int32_t ignoreSwitches)
{
  return Find(map, Kind::Point, layerCode, out, state, first, visibleOnly, ignoreSwitches, 0);
}

QMX_Status ch2_FindLine(MapContext *map, uint8_t layerCode, FeatureInfo *out, FindState *state, int32_t first,
                        int32_t visibleOnly, int32_t ignoreSwitches, int32_t distanceMode)
{
  return Find(map, Kind::Line, layerCode, out, state, first, visibleOnly, ignoreSwitches, distanceMode);
}

QMX_Status ch2_FindArea(MapContext *map, uint8_t layerCode, FeatureInfo *out, FindState *state, int32_t first,
                        int32_t visibleOnly, int32_t ignoreSwitches, int32_t distanceMode)
{
  return Find(map, Kind::Area, layerCode, out, state, first, visibleOnly, ignoreSwitches, distanceMode);
}

QMX_Status ch2_SearchPoints(MapContext *map, uint8_t layerCode, FindState *state, int32_t first, int32_t visibleOnly,
                            int32_t ignoreSwitches)
{
  return SearchBatch(map, Kind::Point, layerCode, state, first, visibleOnly, ignoreSwitches, 0);
}

QMX_Status ch2_SearchLines(MapContext *map, uint8_t layerCode, FindState *state, int32_t first, int32_t visibleOnly,
                           int32_t ignoreSwitches, int32_t distanceMode)
{
  return SearchBatch(map, Kind::Line, layerCode, state, first, visibleOnly, ignoreSwitches, distanceMode);
}

QMX_Status ch2_SearchAreas(MapContext *map, uint8_t layerCode, FindState *state, int32_t first, int32_t visibleOnly,
                           int32_t ignoreSwitches, int32_t distanceMode)
{
  return SearchBatch(map, Kind::Area, layerCode, state, first, visibleOnly, ignoreSwitches, distanceMode);
}

// Prepares a scan. A continuation takes the farthest distance of the previous batch as its bound,
// so it must run before new distances are stored, and it needs that batch to have been full, since
// the last slot is read.
void ch2_InitNearest(FindState *state, int32_t first)
{
  state->found = 0;
  state->next = 0;
  state->skipped = 0;
  if (first) {
    state->skipTotal = 0;
    state->bound = 0.0;
  } else {
    state->bound = state->distances[CH2_FIND_BATCH - 1];
    state->skipTotal += CH2_FIND_BATCH;
  }
}

void ch2_AddNewNearest(FindState *state, int32_t first, double distance, const FeatureInfo *feature)
{
  // Features up to the bound are taken as already delivered, but only until skipTotal of them have
  // been passed over; after that, features tied at the bound can still be listed. The tolerance
  // absorbs small differences between the scans.
  if (!first && state->skipped < state->skipTotal &&
      (distance < state->bound || std::fabs(distance - state->bound) <= 0.0001)) {
    ++state->skipped;
    return;
  }
  // Finds the first stored distance that is greater, so equal distances keep their scan order.
  int32_t at = 0;
  while (at < state->found && !(state->distances[at] > distance)) ++at;
  if (at >= CH2_FIND_BATCH) return;
  // In a full batch the farthest entry drops out; otherwise the list grows by one. Adding 3 to 1,
  // 3, 5 with room left moves the 5 up one slot and gives 1, 3, 3, 5.
  int32_t last = state->found < CH2_FIND_BATCH ? state->found : CH2_FIND_BATCH - 1;
  for (int32_t k = last; k > at; --k) {
    state->results[k] = state->results[k - 1];
    state->distances[k] = state->distances[k - 1];
  }
  state->results[at] = *feature;
  state->distances[at] = distance;
  if (state->found < CH2_FIND_BATCH) ++state->found;
}

int32_t ch2_LayerMatching(const MapContext *map, uint8_t layerCode, uint8_t wanted, int32_t ignoreSwitches)
{
  // A wanted code of 0 accepts all layers; the layer switch is still tested unless ignoreSwitches
  // is set.
  if (wanted != 0 && wanted != layerCode) return 0;
  return ignoreSwitches || ch2_IsLayerOn(map, layerCode) ? 1 : 0;
}

// Edges count as inside. Against 0 to 10 in both axes, (12, -1) gives 4 for right plus 2 for
// below, so 6.
uint32_t ch2_CheckPointAgainstRect(int32_t x, int32_t y, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax)
{
  uint32_t code = 0;
  if (y > ymax)
    code |= 1;
  else if (y < ymin)
    code |= 2;
  if (x > xmax)
    code |= 4;
  else if (x < xmin)
    code |= 8;
  return code;
}

uint32_t ch2_CheckPointAgainstRectInMeter(int32_t x, int32_t y, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax)
{
  // A box across the date line has xmax < xmin; its edges and the point are mapped together so
  // that the plain comparison works.
  if (xmax < xmin) {
    x = nv_AllAround(x);
    xmin = nv_AllAround(xmin);
    xmax = nv_AllAround(xmax);
  }
  return ch2_CheckPointAgainstRect(x, y, xmin, ymin, xmax, ymax);
}

// Returns 2 for a inside b, 0 for apart and 1 otherwise. Unlike ap_AreaAgainstArea it does not
// split a box at the date line, so an a with a[2] < a[0] is never reported apart.
int32_t ch2_CheckBoundingBoxesInMeters(const int32_t a[4], const int32_t b[4])
{
  uint32_t c1 = ch2_CheckPointAgainstRectInMeter(a[0], a[1], b[0], b[1], b[2], b[3]);
  uint32_t c2 = ch2_CheckPointAgainstRectInMeter(a[2], a[3], b[0], b[1], b[2], b[3]);
  if (c1 == 0 && c2 == 0) return 2;
  if ((c1 & c2) != 0 && a[2] >= a[0]) return 0;
  return 1;
}

double ch2_CalcViewDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
  // Converting before the subtraction keeps widely separated coordinates from overflowing 32 bits.
  return std::hypot(double(x2) - x1, double(y2) - y1);
}

void ch_ResetFeatureContext(FeatureInfo *feature) { std::memset(feature, 0, sizeof *feature); }

// ---- Feature filters ------------------------------------------------------------------------

int32_t ch2_FeatureMatching(MapContext *map, FeatureInfo *feature, uint8_t classFilter, uint32_t idFilter,
                            int16_t recordTypeFilter)
{
  if (classFilter != 0 && feature->objectClass != classFilter) return 0;
  uint16_t type = feature->recordType;
  // Filter 0 leaves out soundings, and 1 leaves out the record types from CH2_REC_POINT to
  // CH2_REC_POINT_GROUP; other values accept all types.
  if (recordTypeFilter == 0 && (type == CH2_REC_SOUNDING || type == CH2_REC_SOUNDING_GROUP)) return 0;
  if (recordTypeFilter == 1 && type >= CH2_REC_POINT && type <= CH2_REC_POINT_GROUP) return 0;
  if (idFilter != 0) {
    uint32_t id = 0;
    // A feature whose id cannot be obtained counts as no match, so the search goes on without it.
    if (ch2_FeatureUniqueId(map, feature, &id) != QMX_SUCCESS || id != idFilter) return 0;
  }
  return 1;
}
