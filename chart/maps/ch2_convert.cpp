// Map pixel, metre and degree conversions.
#include "chart/maps/ch2_convert.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

// trunc(v) saturated to 32 bits; *saturated tells whether it had to be.
int32_t TruncSaturated(double v, bool *saturated)
{
  *saturated = false;
  // NaN fails both comparisons below and would reach the cast, where converting it to an integer
  // is undefined behaviour.
  if (std::isnan(v)) {
    *saturated = true;
    return 0;
  }
  if (v > 2147483647.0) {
    *saturated = true;
    return INT32_MAX;
  }
  if (v < -2147483648.0) {
    *saturated = true;
    return INT32_MIN;
  }
  return static_cast<int32_t>(std::trunc(v));
}

int32_t Saturate(int64_t v)
{
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

bool CrossesDateLine(const MapHeader &h) { return h.x2 < h.x1; }

// x - x1, through one turn when the map crosses the 180-degree meridian.
double DeltaX(const MapHeader &h, int32_t x)
{
  // Both values go through nv_AllAround. Subtracted raw, a point just past the meridian has a
  // negative x and x1 a positive one, which would give nearly a whole turn westwards.
  if (CrossesDateLine(h)) return static_cast<double>(nv_AllAround(x)) - nv_AllAround(h.x1);
  return static_cast<double>(x) - h.x1;
}

int32_t PixelY(const MapContext *map, int32_t y)
{
  bool saturated;
  // Adding 0.5 before the truncation rounds: 2.4 becomes 2.9 and then 2, 2.5 becomes 3.0 and then
  // 3. A zero scale gives an infinity or NaN here, which TruncSaturated turns into a limit or 0.
  return TruncSaturated((static_cast<double>(y) - map->header.y1) / map->metresPerPixelY + 0.5, &saturated);
}

bool OutsideMap(const MapHeader &h, const PixelPos &p)
{
  // The far edges count as inside, so a pixel equal to the width or height is still on the map.
  // Without a size everything is outside.
  return h.width <= 0 || h.height <= 0 || p.x < 0 || p.y < 0 || p.x > h.width || p.y > h.height;
}

// Whether x lies within the map's west-east extent.
bool WithinWestEast(const MapHeader &h, int32_t x)
{
  if (CrossesDateLine(h)) {
    int32_t v = nv_AllAround(x);
    return v >= nv_AllAround(h.x1) && v <= nv_AllAround(h.x2);
  }
  return x >= h.x1 && x <= h.x2;
}

}  // namespace

QMX_Status ch2_MeterToPixel(const MapContext *map, const MeterPos *m, PixelPos *p)
{
  // Widened to 64 bits because the absolute value of INT32_MIN does not fit in 32. Latitude is
  // tested first, so a position bad in both axes reports the latitude.
  if (std::abs(int64_t{m->y}) > NV_MERC_Y_MAX) {
    p->x = p->y = 0;
    return CH2_ERR_LATITUDE;
  }
  p->y = PixelY(map, m->y);
  if (std::abs(int64_t{m->x}) > NV_MERC_X_MAX) {
    // y was already computed above, so both are cleared again to keep a failed call from returning
    // half a position.
    p->x = p->y = 0;
    return CH2_ERR_LONGITUDE_LIMIT;
  }
  bool saturated;
  p->x = TruncSaturated(DeltaX(map->header, m->x) / map->metresPerPixelX + 0.5, &saturated);
  // A context without a map has no scale: every position is outside.
  if (saturated && map->metresPerPixelX != 0) return CH2_PIXEL_SATURATED;
  return OutsideMap(map->header, *p) ? QMX_Status{CH2_CENTRE_OUTSIDE} : QMX_Status{QMX_SUCCESS};
}

QMX_Status ch2_PixelToMeter(const MapContext *map, const PixelPos *p, MeterPos *m)
{
  const MapHeader &h = map->header;
  double y = p->y * map->metresPerPixelY + h.y1 + (p->y >= 0 ? 0.5 : -0.5);
  double x = p->x * map->metresPerPixelX + h.x1 + (p->x >= 0 ? 0.5 : -0.5);
  bool saturated;
  m->y = TruncSaturated(y, &saturated);
  // Kept in 64 bits so that a turn can be added or taken without overflow. On a map across the
  // meridian, pixels past it give an x beyond the limit, and one turn less makes it a normal
  // negative x.
  int64_t vx = TruncSaturated(x, &saturated);
  if (vx > NV_MERC_X_MAX)
    vx -= NV_MERC_TURN;
  else if (vx < -NV_MERC_X_MAX)
    vx += NV_MERC_TURN;
  m->x = Saturate(vx);
  return OutsideMap(h, *p) ? QMX_Status{CH2_CENTRE_OUTSIDE} : QMX_Status{QMX_SUCCESS};
}

QMX_Status ch2_RelativePixels(const MapContext *map, const PixelPos *a, PixelPos *r)
{
  // The shift is held to 0..31 and the difference is taken in 64 bits, since two 32-bit pixels can
  // lie further apart than 32 bits hold. With origin 100 and shift 2, pixel 120 gives 20 >> 2 = 5.
  int32_t z = map->zoomShift < 0 ? 0 : (map->zoomShift > 31 ? 31 : map->zoomShift);
  r->x = Saturate((static_cast<int64_t>(a->x) - map->originX) >> z);
  r->y = Saturate((static_cast<int64_t>(a->y) - map->originY) >> z);
  return QMX_SUCCESS;
}

QMX_Status ch2_AbsolutePixels(const MapContext *map, const PixelPos *r, PixelPos *a)
{
  int32_t z = map->zoomShift < 0 ? 0 : map->zoomShift;
  // Multiplied, not shifted, because r may be negative. Below 32 the product stays within 2^62;
  // from 32 on the result is just the origin. The way back loses the low bits: with origin 100 and
  // shift 2, pixel 123 gives 5 and returns as 120.
  int64_t sx = z >= 32 ? 0 : static_cast<int64_t>(r->x) * (int64_t{1} << z);
  int64_t sy = z >= 32 ? 0 : static_cast<int64_t>(r->y) * (int64_t{1} << z);
  a->x = Saturate(sx + map->originX);
  a->y = Saturate(sy + map->originY);
  return QMX_SUCCESS;
}

QMX_Status ch2_DegrToPixel(const MapContext *map, const DegrPos *d, PixelPos *p)
{
  MeterPos m;
  QMX_Status status = nv_DegrToMeter(d, &m);
  // Only a fatal status stops here, and the pixels are then left unwritten. A milder one is
  // replaced by the status of the pixel step.
  if (qmx_IsFatal(status)) return status;
  return ch2_MeterToPixel(map, &m, p);
}

QMX_Status ch2_PixelToDegr(const MapContext *map, const PixelPos *p, DegrPos *d)
{
  MeterPos m;
  // The status is dropped because the metres are written in every case; a caller therefore does
  // not learn from this call that the pixel was off the map.
  ch2_PixelToMeter(map, p, &m);
  return nv_MeterToDegr(&m, d);
}

QMX_Status ch2_GeographicToPixel(const MapContext *map, const GeoDegMinSec *g, PixelPos *p)
{
  MeterPos m;
  QMX_Status status = nv_GeographicToMeters(&m, g);
  if (qmx_IsFatal(status)) return status;
  return ch2_MeterToPixel(map, &m, p);
}

QMX_Status ch2_PixelToGeographic(const MapContext *map, GeoDegMinSec *g, const PixelPos *p)
{
  MeterPos m;
  ch2_PixelToMeter(map, p, &m);
  return nv_MetersToGeographic(&m, g);
}

QMX_Status ch2_IsPointInsideView(const MapContext *map, const PixelPos *p, int32_t margin, int32_t *inside)
{
  // 64-bit sums keep a large margin from overflowing. A window of 0 to 100 with margin 10 accepts
  // 10 to 90, and a negative margin widens the window.
  int64_t x = p->x, y = p->y;
  *inside = x >= int64_t{map->windowWest} + margin && x <= int64_t{map->windowEast} - margin &&
            y >= int64_t{map->windowSouth} + margin && y <= int64_t{map->windowNorth} - margin;
  return QMX_SUCCESS;
}

QMX_Status ch2_IsSegmentOutsideView(const MapContext *map, const PixelPos *a, const PixelPos *b, int32_t margin,
                                    int32_t *outside)
{
  // This is a quick rejection, not an exact test: a segment that passes a corner with its ends
  // beyond two different edges yields 0 although it misses the window.
  int64_t west = int64_t{map->windowWest} + margin, east = int64_t{map->windowEast} - margin;
  int64_t south = int64_t{map->windowSouth} + margin, north = int64_t{map->windowNorth} - margin;
  *outside = (a->x < west && b->x < west) || (a->x > east && b->x > east) || (a->y < south && b->y < south) ||
             (a->y > north && b->y > north);
  return QMX_SUCCESS;
}

QMX_Status ch2_ViewIntersection(const MapContext *map, double slope, double intercept, PixelPos *first,
                                PixelPos *second)
{
  const double west = map->windowWest, east = map->windowEast;
  const double south = map->windowSouth, north = map->windowNorth;
  bool saturated;
  int found = 0;
  // Steeper lines are tried against the south and north edges only, since across the window's
  // width their y changes too fast to be useful.
  if (std::fabs(slope) < 5729.577893) {
    int32_t y = TruncSaturated(intercept + slope * west, &saturated);
    if (y >= south && y <= north) {
      *first = {map->windowWest, y};
      found = 1;
    }
    y = TruncSaturated(intercept + slope * east, &saturated);
    if (y >= south && y <= north) {
      if (found) {
        *second = {map->windowEast, y};
        return QMX_SUCCESS;
      }
      *first = {map->windowEast, y};
      found = 1;
    }
  }
  if (std::fabs(slope) > 0) {
    // With a window of 0 to 100 both ways, slope 1 and intercept 50, the west edge gives (0, 50),
    // east (y = 150) and south (x = -50) miss, and the north edge gives (50, 100). A line that
    // entered and met no other edge must leave through the north.
    int32_t x = TruncSaturated((south - intercept) / slope, &saturated);
    if (x >= west && x <= east) {
      if (found) {
        *second = {x, map->windowSouth};
        return QMX_SUCCESS;
      }
      *first = {x, map->windowSouth};
    }
    *second = {TruncSaturated((north - intercept) / slope, &saturated), map->windowNorth};
  }
  return QMX_SUCCESS;
}

QMX_Status ch2_MeterToPixelOnSegment(const MapContext *map, const MeterPos *a, const MeterPos *b, PixelPos *pa,
                                     PixelPos *pb)
{
  *pa = {0, 0};
  *pb = {0, 0};
  // Both latitudes are checked before either longitude. If only b fails, pa->y already holds its
  // pixel.
  for (auto [m, p] : {std::pair{a, pa}, std::pair{b, pb}}) {
    if (std::abs(int64_t{m->y}) > NV_MERC_Y_MAX) return CH2_ERR_LATITUDE;
    p->y = PixelY(map, m->y);
  }
  if (std::abs(int64_t{a->x}) > NV_MERC_X_MAX || std::abs(int64_t{b->x}) > NV_MERC_X_MAX)
    return CH2_ERR_LONGITUDE_LIMIT;
  const MapHeader &h = map->header;
  bool within[2];
  int i = 0;
  for (auto [m, p] : {std::pair{a, pa}, std::pair{b, pb}}) {
    double dx = DeltaX(h, m->x);
    within[i++] = WithinWestEast(h, m->x);
    // The distance from the west edge is brought within half a turn either way, so a point is
    // placed on the side of the map it is nearer to.
    if (dx > NV_MERC_X_MAX)
      dx -= NV_MERC_TURN;
    else if (dx < -NV_MERC_X_MAX)
      dx += NV_MERC_TURN;
    bool saturated;
    p->x = TruncSaturated(dx / map->metresPerPixelX + 0.5, &saturated);
  }
  bool saturated;
  int64_t half = TruncSaturated(NV_MERC_X_MAX / map->metresPerPixelX, &saturated);
  // Only an end off the map is moved, by a full turn, and only when the other end is on it. With
  // half = 1000, a at 100 and b at -950 are 1050 apart; b becomes 1050 and the gap 950.
  if (within[0] && !within[1] && std::llabs(int64_t{pb->x} - pa->x) > half)
    pb->x = Saturate(pb->x < 0 ? pb->x + 2 * half : pb->x - 2 * half);
  else if (within[1] && !within[0] && std::llabs(int64_t{pb->x} - pa->x) > half)
    pa->x = Saturate(pa->x < 0 ? pa->x + 2 * half : pa->x - 2 * half);
  return QMX_SUCCESS;
}

QMX_Status ch2_AdjustViewCoordsOnSegment(const MapContext *map, PixelPos *a, PixelPos *b)
{
  const double scale = map->pixelScale;
  bool saturated;
  // In screen pixels the map reaches from -left to right. Origin 300, width 1000 and scale 4 give
  // 75 and 175, so x from -75 to 175 is on the map.
  int64_t left = TruncSaturated(map->originX / scale, &saturated);
  int64_t right = TruncSaturated((static_cast<double>(map->header.width) - map->originX) / scale, &saturated);
  auto onMap = [&](const PixelPos *p) { return -left <= p->x && p->x <= right; };
  int64_t half = TruncSaturated(NV_MERC_X_MAX / map->metresPerPixelX / scale, &saturated);
  // Half a turn or less is already the short way round. Beyond that, b is moved if it is off the
  // map, otherwise a; with both on the map neither moves.
  if (std::llabs(int64_t{b->x} - a->x) <= half) return QMX_SUCCESS;
  if (!onMap(b))
    b->x = Saturate(b->x < 0 ? b->x + 2 * half : b->x - 2 * half);
  else if (!onMap(a))
    a->x = Saturate(a->x < 0 ? a->x + 2 * half : a->x - 2 * half);
  return QMX_SUCCESS;
}
