// Map choice, ranges and zoom.
#include "chart/maps/ch2_mapchoice.h"

#include <algorithm>
#include <cmath>

#include "chart/maps/ch2_convert.h"

namespace {

constexpr int32_t kMaxShift = 20;  // zoom-out allowance 6 + coarse shift 14
// A single factor is enough for x, because Mercator x grows in proportion to longitude; it would
// not hold for y.
constexpr double kDegreesPerMetre = 8.982799339438e-06;

float Single(double v) { return static_cast<float>(v); }

// Range at zoom 0, at the coarsest shift and at shift 14.
double RangeAtZero(const MapHeader &h) { return Single(h.lengthAtZero / CH2_RANGE_FACTOR); }
double RangeAtZmax(const MapHeader &h) { return Single(h.lengthAtZmax / CH2_RANGE_FACTOR); }

// A map the choice can use: it has a size and a scale. Maps whose extent
// lies beyond the Mercator limits keep no reference lengths and are passed
// over.
bool Usable(const MapHeader &h) { return h.width > 0 && h.height > 0 && h.lengthAtZero > 0 && h.lengthAtZmax > 0; }

// Casting a double outside the integer range is undefined, so the value is limited first. A
// magnitude of 1000 lies far outside the usable shifts and still fails the range tests of the
// caller.
int32_t ClampShift(double v)
{
  if (std::isnan(v)) return -1000;
  return static_cast<int32_t>(std::clamp(v, -1000.0, 1000.0));
}

}  // namespace

QMX_Status ch2_CalcScaleOnHeader(const MapHeader *h, double range, int32_t *zoom)
{
  double r0 = RangeAtZero(*h);
  // The shift is the base-two logarithm of range / r0, rounded to the nearest whole number: 3
  // times r0 gives 1.58 and so 2. A range or length that is not positive has no logarithm and ends
  // as "below".
  double v = (range > 0 && r0 > 0) ? std::floor(std::log(range / r0) / CH2_LN2 + 0.5) : -1000.0;
  *zoom = ClampShift(v);
  // The shift has been stored before these tests, and ch2_ChooseTheMap uses it even when the
  // status is not success.
  if (*zoom > std::min(kMaxShift, h->zmax)) return CH2_ZOOM_ABOVE;
  if (*zoom < 0) return CH2_ZOOM_BELOW;
  return QMX_SUCCESS;
}

QMX_Status ch2_CalcScale(const MapContext *map, double range, int32_t *zoom)
{
  return ch2_CalcScaleOnHeader(&map->header, range, zoom);
}

int32_t ch2_IsInsideMap(const MapHeader *h, int32_t x, int32_t y)
{
  // Edges count as inside, so a position on a common border belongs to both maps; the distance
  // from the boundary then helps to choose between them.
  if (y < h->y1 || y > h->y2) return 0;
  if (h->x2 < h->x1) {
    int32_t v = nv_AllAround(x);
    return v >= nv_AllAround(h->x1) && v <= nv_AllAround(h->x2);
  }
  return x >= h->x1 && x <= h->x2;
}

QMX_Status ch2_DistanceFromBoundary(const MapHeader *h, const MeterPos *position, double *distance)
{
  DegrPos p, sw, ne;
  MeterPos c1 = {h->x1, h->y1}, c2 = {h->x2, h->y2};
  QMX_Status status = nv_MeterToDegr(position, &p);
  if (status == QMX_SUCCESS) status = nv_MeterToDegr(&c1, &sw);
  if (status == QMX_SUCCESS) status = nv_MeterToDegr(&c2, &ne);
  if (status != QMX_SUCCESS) return status;
  if (h->x2 < h->x1) {
    // On a map across the meridian the sign of the longitude flips inside the map. On a 0 to 360
    // scale the differences stay small.
    p.longitude = nv_RoundTo360(p.longitude);
    ne.longitude = nv_RoundTo360(ne.longitude);
  }
  // A degree of latitude is 60 nautical miles, and one of longitude shrinks with the cosine of the
  // latitude: at 60 degrees, half a degree east is 0.5 * 0.5 * 60 = 15 miles.
  double c = std::cos(p.latitude / NV_DEG_PER_RAD);
  *distance =
      std::min({std::fabs(p.latitude - sw.latitude) * 60, std::fabs(ne.latitude - p.latitude) * 60,
                c * std::fabs(p.longitude - sw.longitude) * 60, c * std::fabs(ne.longitude - p.longitude) * 60});
  return QMX_SUCCESS;
}

QMX_Status ch2_ChooseTheMap(const MapDirectory *dir, const MeterPos *points, int32_t n, double range, int32_t mode,
                            int32_t zoom, int32_t *index, double *chosenRange)
{
  if (n < 1) return CH2_ERR_NO_POSITIONS;
  if (dir->count <= 0) return CH2_NO_MAP_FOR_POSITIONS;
  // Three grades of match compete: exact beats alternative, which beats fallback. They share bestZ
  // and bestD, which works because the first hit of a higher grade overwrites them without
  // comparing.
  bool exact = false, alternative = false, fallback = false;
  int32_t bestZ = 0;
  double bestD = 0;
  const int32_t count = std::min<int32_t>(dir->count, CH2_MAX_MAPS);
  for (int32_t i = 0; i < count; ++i) {
    const MapHeader &h = dir->map[i];
    if (!Usable(h)) continue;
    bool all = true;
    for (int32_t k = 0; k < n && all; ++k) all = ch2_IsInsideMap(&h, points[k].x, points[k].y);
    if (!all) continue;

    const double r0 = RangeAtZero(h), rCoarse = RangeAtZmax(h), r14 = r0 * 16384;
    double d = 0;
    for (int32_t k = 0; k < n; ++k) {
      double dk;
      QMX_Status status = ch2_DistanceFromBoundary(&h, &points[k], &dk);
      if (qmx_IsFatal(status)) return status;
      // The position nearest to an edge decides, so a map scores well only if all positions lie
      // well inside it.
      d = k == 0 ? dk : std::min(d, dk);
    }
    int32_t z;
    QMX_Status scale = ch2_CalcScaleOnHeader(&h, range, &z);

    if (scale == QMX_SUCCESS && z >= 14) {
      // The lowest shift wins, then the greater distance from the edge. The range returned is a
      // power-of-two step of the map, not the one asked for: r0 = 0.5 and range 10000 give shift
      // 14 and 8192.
      if (!exact || z < bestZ || (z == bestZ && d > bestD)) {
        exact = true;
        *index = i;
        *chosenRange = r0 * std::ldexp(1.0, z);
        bestZ = z;
        bestD = d;
      }
      continue;
    }
    if (exact) continue;

    const bool alternativeBefore = alternative;
    bool taken = false;
    int32_t z2;
    if (mode == 0) {
      // Mode 0 looks below the requested range: it takes a map's coarsest range and keeps the
      // largest one found, which is the closest from below.
      if (rCoarse < range && ch2_CalcScaleOnHeader(&h, rCoarse, &z2) == QMX_SUCCESS) {
        if (!alternative || rCoarse > *chosenRange) {
          *chosenRange = rCoarse;
          taken = true;
        } else if (rCoarse == *chosenRange && (z2 > bestZ || (z2 == bestZ && d > bestD))) {
          taken = true;
        }
      }
    } else if (mode == 1) {
      // Mode 1 looks above the requested range: it takes the range at shift 14 and keeps the
      // smallest one found, but only when the current zoom is at least 13.
      if (r14 > range && zoom >= 13 && ch2_CalcScaleOnHeader(&h, r14, &z2) == QMX_SUCCESS) {
        if (!alternative || r14 < *chosenRange || (r14 == *chosenRange && d > bestD)) {
          *chosenRange = r14;
          taken = true;
        }
      }
    }
    if (taken) {
      alternative = true;
      *index = i;
      bestZ = z2;
      bestD = d;
      continue;
    }
    // The map covers the positions, but the range is too small for shift 14. The highest shift
    // wins, being closest to 14, and the range is raised to the one at 14.
    if (!alternativeBefore && z < 14) {
      if (!fallback || z > bestZ || (z == bestZ && d > bestD)) {
        fallback = true;
        *index = i;
        *chosenRange = r14;
        bestZ = z;
        bestD = d;
      }
    }
  }
  if (exact) return QMX_SUCCESS;
  if (alternative) return CH2_ALTERNATIVE_MAP;
  if (fallback) return CH2_FALLBACK_MAP;
  return CH2_NO_MAP_FOR_POSITIONS;
}

QMX_Status ch2_CalcMapZoom(MapContext *map, int32_t zoom, int32_t width, int32_t height)
{
  const MapHeader &h = map->header;
  if (h.width <= 0 || h.height <= 0) return CH2_ERR_RATIO;
  // Large shifts overflow 32 bits: 512 pixels at shift 22 are already 2^31, so the span is capped
  // before the cast.
  auto span = [](double v) {
    if (v > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(std::trunc(v));
  };
  // Below the map's own limit the view covers the window size times the scale: 800 pixels at shift
  // 3 span 6400 map pixels, and a size of 0 counts as 512. At the limit or beyond, the shift stays
  // at zmax and the given size is ignored.
  if (zoom < h.zmax) {
    map->zoomShift = zoom;
    map->pixelScale = Single(std::ldexp(1.0, zoom));
    map->viewWidth = span((width != 0 ? width : 512) * std::ldexp(1.0, zoom));
    map->viewHeight = span((height != 0 ? height : 512) * std::ldexp(1.0, zoom));
  } else {
    map->zoomShift = h.zmax;
    map->pixelScale = std::ldexp(1.0, h.zmax);
    map->viewWidth = map->viewHeight = span(std::ldexp(512.0, h.zmax));
  }
  double dx =
      h.x2 < h.x1 ? static_cast<double>(nv_AllAround(h.x2)) - nv_AllAround(h.x1) : static_cast<double>(h.x2) - h.x1;
  map->metresPerPixelX = Single(dx / h.width);
  map->metresPerPixelY = Single((static_cast<double>(h.y2) - h.y1) / h.height);
  map->westLongitude = Single(h.x1 * kDegreesPerMetre);
  map->degreesPerPixelX = Single(map->metresPerPixelX * kDegreesPerMetre);
  map->eastLongitude = Single(h.x2 * kDegreesPerMetre);
  map->coarseTile = 256 << 14;
  // The context is completely filled in before these are returned. A negative zoom is stored as it
  // is, and the pixel conversions treat it as 0.
  if (zoom > std::min(kMaxShift, h.zmax)) return CH2_ZOOM_ABOVE;
  if (zoom < 0) return CH2_ZOOM_BELOW;
  return QMX_SUCCESS;
}

QMX_Status ch2_CalcCorners(const MeterPos *points, int32_t n, MeterPos *min, MeterPos *max, MeterPos *middle)
{
  if (n < 1) return CH2_ERR_NO_POSITIONS;
  *min = *max = points[0];
  // Each axis is handled separately, so a corner need not be one of the points: (1, 5) and (3, 2)
  // give (1, 2) and (3, 5).
  for (int32_t i = 1; i < n; ++i) {
    min->x = std::min(min->x, points[i].x);
    min->y = std::min(min->y, points[i].y);
    max->x = std::max(max->x, points[i].x);
    max->y = std::max(max->y, points[i].y);
  }
  return nv_MiddleMMPosition(min, max, middle);
}

QMX_Status ch2_LinearDistance(const MapContext *map, const MeterPos *a, const MeterPos *b, int32_t inMetres,
                              double *distance)
{
  *distance = 0;
  MeterPos ma = *a, mb = *b;
  // Unless inMetres is 1, the two positions carry absolute map pixels in their metre fields and
  // the map converts them. With 1 the map is not touched, which is why ch2_AutoRange can pass
  // nullptr.
  if (inMetres != 1) {
    PixelPos pa = {a->x, a->y}, pb = {b->x, b->y};
    ch2_PixelToMeter(map, &pa, &ma);
    ch2_PixelToMeter(map, &pb, &mb);
  }
  double course;
  QMX_Status status = nv_RouteAngle(&ma, &mb, &course);
  if (qmx_IsFatal(status)) return status;
  DegrPos da, db;
  status = nv_MeterToDegr(&ma, &da);
  if (qmx_IsFatal(status)) return status;
  status = nv_MeterToDegr(&mb, &db);
  if (qmx_IsFatal(status)) return status;
  status = nv_CalcDistance(&da, &db, course, distance);
  return qmx_IsFatal(status) ? status : QMX_Status{QMX_SUCCESS};
}

// The range must be positive for the logarithm. A range of 3 gives 1.58, rounded up to 2 and so 4;
// 0.3 gives -1.74, then -1 and so 0.5.
QMX_Status ch2_RoundRange(double range, double *rounded)
{
  // The power of two at or above the range: an exact power of two stays
  // itself (the tolerance absorbs the rounding of ln).
  double k = std::ceil(std::log(range) / CH2_LN2 - 1e-7);
  *rounded = Single(std::exp(k * CH2_LN2));
  return QMX_SUCCESS;
}

QMX_Status ch2_AutoRange(const MeterPos *sw, const MeterPos *ne, double minimum, int32_t pixels, double *range)
{
  *range = 0;
  MeterPos nw = {sw->x, ne->y}, se = {ne->x, sw->y};
  double d[3];
  // The west, north and south sides are measured. North and south differ in true length because
  // the one nearer the equator is longer, while the east side would only repeat the west one.
  const MeterPos *from[3] = {sw, &nw, sw}, *to[3] = {&nw, ne, &se};
  for (int i = 0; i < 3; ++i) {
    QMX_Status status = ch2_LinearDistance(nullptr, from[i], to[i], 1, &d[i]);
    if (qmx_IsFatal(status)) return status;
  }
  double m = std::max({d[0], d[1], d[2]});
  if (m <= std::ldexp(1.0, -52)) {
    *range = minimum;
    return CH2_SAME_POSITIONS;
  }
  double half = Single(m / 2);
  ch2_RoundRange(half, range);
  if (*range < minimum) *range = minimum;
  // With a longest side of 10, half is 5 and the range starts at 8. For 256 pixels fits is 0.5; 5
  // / 8 = 0.625 is too much, so the range doubles to 16.
  const double fits = Single(pixels / 512.0);
  // Bounded: a width of no pixels cannot hold anything.
  for (int i = 0; i < 64 && half / *range > fits; ++i) *range *= 2;
  return QMX_SUCCESS;
}

QMX_Status ch2_RoundToMileFrac(double value, double step, double *rounded)
{
  // The division below needs a positive step. Values go to the nearest multiple, halves upwards:
  // with step 0.5, 7.3 gives floor(15.1) = 15 and so 7.5, as does 7.25.
  if (step <= 0) {
    *rounded = 0;
    return CH2_ERR_STEP;
  }
  *rounded = Single(step * std::floor((value + step / 2) / step));
  return QMX_SUCCESS;
}

QMX_Status ch2_CalcRatio(double value, double divisor, double *ratio)
{
  // Only the size of the divisor counts, so the ratio keeps the sign of the value: 6 by -3 gives
  // 2.
  if (divisor == 0) {
    *ratio = 0;
    return CH2_ERR_RATIO;
  }
  *ratio = Single(value / std::fabs(divisor));
  return QMX_SUCCESS;
}
