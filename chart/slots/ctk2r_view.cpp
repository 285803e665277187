// View choice: the fit loop and its three variants, and the map outlines.
#include "chart/slots/ctk2r_view.h"

#include <cmath>

#include "chart/maps/ch2_convert.h"
#include "chart/maps/ch2_mapchoice.h"
#include "chart/files/cha_reader.h"

namespace {

// The loop gives up after this many passes: a range doubled this often is
// beyond every map, and a pass that keeps re-choosing the same two maps
// would otherwise never end.
constexpr int kMaxPasses = 40;

// FitLoop tests only for Amplifier. Choose and Auto run the same way there and differ in how their
// callers fill in the range and mode.
enum class Variant { Choose, Auto, Amplifier };

// Passed to FitLoop by value, so the loop can overwrite q without touching the caller's request.
struct FitRequest {
  Variant variant;
  // Choose and Auto: opposite corners of the positions' box. Amplifier: the position itself and
  // the point ahead of it, recalculated in each pass.
  MeterPos p, q;
  MeterPos middle;  // Choose, Auto: the box middle the view centres on
  int32_t dx, dy;   // Amplifier: screen pixels from P to Q
  double range;
  int32_t mode;
  int32_t kind;
};

// Q for the amplifier: P moved by (dx, dy) screen pixels on W's map and zoom.
QMX_Status AmplifiedPoint(const MapContext &w, const MeterPos &p, int32_t dx, int32_t dy, MeterPos *q)
{
  // The offset is in screen pixels, so it is added in view-relative coordinates and then converted
  // back. The same offset gives another ground point once w has another map or zoom.
  PixelPos abs, rel;
  QMX_Status status = ch2_MeterToPixel(&w, &p, &abs);
  if (qmx_IsFatal(status)) return status;
  ch2_RelativePixels(&w, &abs, &rel);
  rel.x += dx;
  rel.y += dy;
  ch2_AbsolutePixels(&w, &rel, &abs);
  status = ch2_PixelToMeter(&w, &abs, q);
  return qmx_IsFatal(status) ? status : QMX_Status{QMX_SUCCESS};
}

// Warnings are folded into success, so a caller learns only from *centred whether the view could
// really be centred on m.
QMX_Status CentreOn(MapContext *w, const MeterPos &m, int32_t *centred)
{
  PixelPos px;
  QMX_Status status = ch2_MeterToPixel(w, &m, &px);
  if (qmx_IsFatal(status)) return status;
  status = ch2_CalcMapView(w, &px, 0, centred);
  return qmx_IsFatal(status) ? status : QMX_Status{QMX_SUCCESS};
}

// When the conversion fails, *inside is not written; callers must check for a fatal status before
// reading it.
QMX_Status InsideView(const MapContext &w, const MeterPos &m, int32_t *inside)
{
  PixelPos px;
  QMX_Status status = ch2_MeterToPixel(&w, &m, &px);
  if (qmx_IsFatal(status)) return status;
  return ch2_IsPointInsideView(&w, &px, 0, inside);
}

// Compares map identity, zoom, origin and view size only; other members of the context may differ
// between two "same" views.
bool SameView(const MapContext &a, const MapContext &b)
{
  return a.header.chart == b.header.chart && a.header.index == b.header.index && a.zoomShift == b.zoomShift &&
         a.originX == b.originX && a.originY == b.originY && a.viewWidth == b.viewWidth && a.viewHeight == b.viewHeight;
}

// The fit loop common to the three view choices.
QMX_Status FitLoop(MapContext *map, const MapDirectory *dir, FitRequest r, int32_t *centred)
{
  // All passes work on this copy. *map is written once, after the loop, so the early returns leave
  // it alone; *centred may already have been set by then.
  MapContext w = *map;
  const int32_t width = map->screenWidth, height = map->screenHeight;
  // The zoom on entry goes into every map choice below, even after w has moved to another zoom.
  const int32_t z0 = map->zoomShift;
  double range = r.range;
  int32_t mode = r.mode;
  QMX_Status result = QMX_SUCCESS;
  bool fitted = false;

  for (int pass = 0; pass < kMaxPasses && !fitted; ++pass) {
    if (r.variant == Variant::Amplifier) {
      // Must come before the map choices: w may have changed in the previous pass, and Q depends
      // on it.
      QMX_Status status = AmplifiedPoint(w, r.p, r.dx, r.dy, &r.q);
      if (qmx_IsFatal(status)) return status;
    }
    const MeterPos both[2] = {r.p, r.q};
    int32_t m1 = -1, m2 = -1, m3 = -1;
    double R1 = 0, R2 = 0, R3 = 0;
    // Three choices at the same range: for P alone, for Q alone and for both together. Comparing
    // them shows whether the joint choice is also the natural one for at least one end.
    QMX_Status s1 = ch2_ChooseTheMap(dir, &r.p, 1, range, mode, z0, &m1, &R1);
    if (qmx_IsFatal(s1)) return s1;
    QMX_Status s2 = ch2_ChooseTheMap(dir, &r.q, 1, range, mode, z0, &m2, &R2);
    if (qmx_IsFatal(s2)) return s2;
    QMX_Status s3 = ch2_ChooseTheMap(dir, both, 2, range, mode, z0, &m3, &R3);
    if (qmx_IsFatal(s3)) return s3;
    if (s3 == CH2_NO_MAP_FOR_POSITIONS) {
      *centred = 0;
      return s3;
    }
    // Map and range must both match. If P and Q alone each get range 4 but together need 8, the
    // pass is dropped and the next one asks for 16 in mode 1.
    if (!((m3 == m1 && R3 == R1) || (m3 == m2 && R3 == R2))) {
      range = 2 * R3;
      mode = 1;
      continue;
    }

    double newRange = R3;
    result = s3;
    // Kinds 1 and 2 change the range but keep the fallback status as the result; other kinds keep
    // R3 and report the alternative map.
    if (s3 == CH2_FALLBACK_MAP) {
      if (r.kind == 1) {
        newRange = range;
      } else if (r.kind == 2) {
        // k is the over-zoom factor rounded to the nearest whole number. With R3 = 8, range = 2
        // and width 800, k = 4 needs 1024 pixels, so the range becomes 8 / 3, about 2.67. At width
        // 1024 the requested 2 is kept.
        double k = std::trunc(R3 / range + 0.5);
        double screens = std::trunc(width / 256.0);
        newRange = width < 256 * k ? R3 / (screens < 1 ? 1 : screens) : range;
      } else {
        result = CH2_ALTERNATIVE_MAP;
      }
    }

    // Remembered so that the amplifier can tell whether this pass altered the map or zoom that Q
    // was calculated on.
    const int32_t oldChart = w.header.chart, oldIndex = w.header.index, oldZoom = w.zoomShift;
    w.header = dir->map[m3];
    w.cursor.chart = w.header.chart;
    int32_t z;
    // The map cannot be shown at this range, so zoom 0 is used and newRange is reset to the range
    // belonging to it. Any later doubling starts from that value.
    if (ch2_CalcScale(&w, newRange, &z) == CH2_ZOOM_BELOW) {
      z = 0;
      newRange = static_cast<float>(w.header.lengthAtZero / CH2_RANGE_FACTOR);
    }
    QMX_Status status = ch2_CalcMapZoom(&w, z, width, height);
    if (qmx_IsFatal(status)) return status;

    if (r.variant == Variant::Amplifier) {
      bool changed = w.header.chart != oldChart || w.header.index != oldIndex || w.zoomShift != oldZoom;
      // Q was placed with the old map or zoom and is now stale. Another pass places it again; once
      // nothing changes, the loop goes on to centre the view.
      if (m3 == m1 && changed) {
        range = newRange;
        continue;
      }
      status = CentreOn(&w, r.q, centred);
    } else {
      status = CentreOn(&w, r.middle, centred);
    }
    if (qmx_IsFatal(status)) return status;

    int32_t insideP = 0, insideQ = 0;
    status = InsideView(w, r.p, &insideP);
    if (qmx_IsFatal(status)) return status;
    // Q is tested only when P is visible; otherwise insideQ stays 0 and the fit fails anyway.
    if (insideP) {
      status = InsideView(w, r.q, &insideQ);
      if (qmx_IsFatal(status)) return status;
    }
    if (insideP && insideQ) {
      fitted = true;
    } else if (r.variant == Variant::Amplifier) {
      // The pixel distance stays the same at any range, so doubling would not help. On a
      // 480-pixel-wide screen centred on Q, a P 300 pixels to the side is beyond the 240
      // available.
      return CH2_AMPLIFIER_FAILED;
    } else {
      // Doubles the range actually used, not the one requested: a view at 4 that misses a corner
      // is tried again at 8.
      range = 2 * newRange;
      mode = 1;
    }
  }
  // Out of passes without a fit: the last view chosen stands; a map that
  // was never selected leaves the caller's context alone.
  if (!fitted && w.header.chart < 0) return CH2_NO_MAP_FOR_POSITIONS;
  if (!fitted && r.variant == Variant::Amplifier) return CH2_AMPLIFIER_FAILED;

  // Must be compared before *map is overwritten.
  const bool unchanged = SameView(w, *map);
  *map = w;
  // Runs for an unchanged view too; only the layer count is skipped in that case.
  ch2_CalcChartView(map);
  if (unchanged) return CH2_VIEW_UNCHANGED;
  QMX_Status status = ch2_CountLayers(map);
  if (qmx_IsFatal(status)) return status;
  return result;
}

// Listing positions of the two entry points of the map outlines.
int32_t gCornerListing = 0;
// Kept apart from gCornerListing so that a listing through ctk2_GetMapCorners does not disturb one
// through ctk2r_GetMapCorners. The latter shares one position among all contexts.
int32_t gDefaultCornerListing = 0;

QMX_Status MapCorners(const MapContext *map, const MapDirectory *dir, int32_t first, MapCornerBatch *batch,
                      int32_t *listing)
{
  // Only the first call checks for maps and a selected map; later calls carry on from the stored
  // position.
  if (first == 1) {
    if (dir->count <= 0) return CH2_ERR_NO_MAPS;
    if (map->header.chart < 0) return CH2_ERR_NO_MAP;
    *listing = 0;
  }
  batch->count = 0;
  const int32_t count = dir->count < CH2_MAX_MAPS ? dir->count : CH2_MAX_MAPS;
  while (*listing < count && batch->count < CH2_CORNER_BATCH) {
    const MapHeader &h = dir->map[*listing];
    *listing += 1;
    MeterPos sw = {h.x1, h.y1}, ne = {h.x2, h.y2};
    PixelPos a, b, ra, rb;
    // A map whose extent lies beyond the Mercator limits has no outline.
    if (qmx_IsFatal(ch2_MeterToPixel(map, &sw, &a)) || qmx_IsFatal(ch2_MeterToPixel(map, &ne, &b))) continue;
    ch2_RelativePixels(map, &a, &ra);
    ch2_RelativePixels(map, &b, &rb);
    ch2_AdjustViewCoordsOnSegment(map, &ra, &rb);
    int32_t *out = batch->corner[batch->count++];
    out[0] = ra.x;
    out[1] = ra.y;
    out[2] = rb.x;
    out[3] = rb.y;
  }
  // Skipped maps advance the listing without using a slot. With 40 drawable maps the batches hold
  // 31 and 9; if 32 maps end with one that is skipped, the last batch is empty but still reports
  // success.
  return *listing >= count ? QMX_Status{QMX_SUCCESS} : QMX_Status{CH2_MORE_FOLLOWS};
}

}  // namespace

QMX_Status ctk2r_ChooseView(MapContext *map, const MapDirectory *dir, const MeterPos *points, int32_t n, double range,
                            int32_t mode, int32_t kind, int32_t *centred)
{
  if (n < 1) return CH2_ERR_NO_POSITIONS;
  if (range < 1.0 / 32) return CH2_ERR_RANGE;
  FitRequest r = {Variant::Choose, {}, {}, {}, 0, 0, range, mode, kind};
  QMX_Status status = ch2_CalcCorners(points, n, &r.p, &r.q, &r.middle);
  if (qmx_IsFatal(status)) return status;
  return FitLoop(map, dir, r, centred);
}

QMX_Status ctk2_ChooseView(const MeterPos *points, int32_t n, double range, int32_t mode, int32_t kind,
                           int32_t *centred)
{
  return ctk2r_ChooseView(&stkMapContext, &stkMapDirectory, points, n, range, mode, kind, centred);
}

QMX_Status ctk2r_AutoZoom(MapContext *map, const MapDirectory *dir, const MeterPos *points, int32_t n, double minimum,
                          int32_t kind, int32_t pixels, int32_t *centred)
{
  if (n < 1) return CH2_ERR_NO_POSITIONS;
  if (minimum < 1.0 / 32) return CH2_ERR_RANGE;
  if (pixels < 1) return CH2_ERR_PIXELS;
  // The range of 0 is a placeholder that ch2_AutoRange fills in below, before FitLoop reads it.
  FitRequest r = {Variant::Auto, {}, {}, {}, 0, 0, 0, 2, kind};
  QMX_Status status = ch2_CalcCorners(points, n, &r.p, &r.q, &r.middle);
  if (qmx_IsFatal(status)) return status;
  QMX_Status autoStatus = ch2_AutoRange(&r.p, &r.q, minimum, pixels, &r.range);
  if (qmx_IsFatal(autoStatus)) return autoStatus;

  if (map->header.chart >= 0) {
    const double c = map->range;
    // Coinciding positions need no particular range, so the current one counts as needed and only
    // visibility decides.
    const double needed = autoStatus == CH2_SAME_POSITIONS ? c : r.range;
    int32_t insideP = 0, insideQ = 0;
    status = InsideView(*map, r.p, &insideP);
    if (qmx_IsFatal(status)) return status;
    status = InsideView(*map, r.q, &insideQ);
    if (qmx_IsFatal(status)) return status;
    // For a needed range of 4, any current range from 3 to 7 is kept. This avoids changing map or
    // zoom for small movements; the view is only centred again.
    if (0.75 * needed <= c && c <= 1.75 * needed && insideP && insideQ) {
      MapContext w = *map;
      status = CentreOn(&w, r.middle, centred);
      if (qmx_IsFatal(status)) return status;
      // Map and zoom are copied unchanged, so origin and size are enough to detect a move.
      const bool unchanged = w.originX == map->originX && w.originY == map->originY && w.viewWidth == map->viewWidth &&
                             w.viewHeight == map->viewHeight;
      *map = w;
      if (unchanged) return CH2_VIEW_UNCHANGED;
      ch2_CalcChartView(map);
      return QMX_SUCCESS;
    }
  }
  return FitLoop(map, dir, r, centred);
}

QMX_Status ctk2_AutoZoom(const MeterPos *points, int32_t n, double minimum, int32_t kind, int32_t pixels,
                         int32_t *centred)
{
  return ctk2r_AutoZoom(&stkMapContext, &stkMapDirectory, points, n, minimum, kind, pixels, centred);
}

QMX_Status ctk2r_ScreenAmplifier(MapContext *map, const MapDirectory *dir, const MeterPos *position, int32_t distance,
                                 double angle, int32_t kind, int32_t *centred)
{
  if (angle < 0 || angle > 360) return CH2_ERR_AMPLIFIER_ANGLE;
  if (distance < 0) return CH2_ERR_AMPLIFIER_DISTANCE;
  if (map->header.chart < 0) return CH2_ERR_NO_MAP;
  if (!ch2_IsInsideMap(&map->header, position->x, position->y)) return CH2_POSITION_OUTSIDE;
  const double radians = angle / NV_DEG_PER_RAD;
  // North is positive y, so the sine gives x and the cosine y: distance 100 at 45 degrees gives 70
  // and 70 after truncation. Q starts as P and is replaced in the first pass.
  FitRequest r = {Variant::Amplifier,
                  *position,
                  *position,
                  *position,
                  static_cast<int32_t>(std::trunc(distance * std::sin(radians))),
                  static_cast<int32_t>(std::trunc(distance * std::cos(radians))),
                  map->range,
                  2,
                  kind};
  return FitLoop(map, dir, r, centred);
}

QMX_Status ctk2_ScreenAmplifier(const MeterPos *position, int32_t distance, double angle, int32_t kind,
                                int32_t *centred)
{
  return ctk2r_ScreenAmplifier(&stkMapContext, &stkMapDirectory, position, distance, angle, kind, centred);
}

QMX_Status ctk2r_GetMapCorners(const MapContext *map, const MapDirectory *dir, int32_t first, MapCornerBatch *batch)
{
  return MapCorners(map, dir, first, batch, &gCornerListing);
}

QMX_Status ctk2_GetMapCorners(int32_t first, MapCornerBatch *batch)
{
  return MapCorners(&stkMapContext, &stkMapDirectory, first, batch, &gDefaultCornerListing);
}
