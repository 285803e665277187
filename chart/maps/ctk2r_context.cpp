// The map context: initialisation, its blocks, the view on the map, the
// chart view and the range and size as the front end shows them.
#include "chart/maps/ctk2r_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/maps/ch2_convert.h"
#include "chart/maps/ch2_mapchoice.h"

// Default state for the ctk2_ functions, which only pass it to their ctk2r_ twins; callers with
// their own context or directory use the twins directly.
MapContext stkMapContext;
MapDirectory stkMapDirectory;

namespace {

// Minutes of arc, by the index of ch2_RoundGridStep.
constexpr double dglGridStepTable[20] = {0.1, 0.1, 0.2, 0.5, 1,   2,    2,    5,    10,   20,
                                         60,  60,  120, 300, 600, 1200, 1200, 2400, 2400, 2400};

// Converting an out-of-range double to an integer is undefined, so the value is limited first. The
// negated comparison also catches NaN, which gives 0.
int32_t TruncClamped(double v)
{
  if (!(v < 2147483647.0)) return v > 0 ? INT32_MAX : 0;
  if (v < -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(std::trunc(v));
}

// Zero counts as positive, so -5 and 0 differ in sign while 0 and 5 agree.
bool SameSign(int32_t a, int32_t b) { return (a >= 0) == (b >= 0); }

}  // namespace

// The order matters: ch2_ClearMapZoom resets the zoom shift to 0, so 14 is set after it, and
// ch2_SetScreenSize comes last because it multiplies by the pixel scale set there.
QMX_Status ctk2r_InitMapContext(MapContext *map, int32_t width, int32_t height)
{
  *map = {};
  SetRecordContext(&map->cursor, -1, 0);
  ch2_ClearMapHeader(map);
  ch2_ClearMapZoom(map);
  ch2_ClearMapView(map);
  ch2_ClearChartView(map);
  for (uint32_t &w : map->layerMask) w = 0xFFFFFFFFu;
  map->zoomShift = 14;
  map->screenWidth = width;
  map->screenHeight = height;
  return ch2_SetScreenSize(map, width, height);
}

QMX_Status ctk2_InitMapContext(int32_t width, int32_t height)
{
  return ctk2r_InitMapContext(&stkMapContext, width, height);
}

QMX_Status ch2_GetMapHeader(const MapContext *map, MapHeader *header)
{
  *header = map->header;
  return QMX_SUCCESS;
}

QMX_Status ch2_SetMapHeader(MapContext *map, const MapHeader *header)
{
  map->header = *header;
  return QMX_SUCCESS;
}

QMX_Status ch2_ClearMapHeader(MapContext *map)
{
  std::memset(&map->header, 0, sizeof map->header);
  map->header.chart = -1;
  map->header.index = -1;
  map->layerCount = 0;
  map->layerNumber = 0;
  return QMX_SUCCESS;
}

QMX_Status ch2_GetMapZoom(const MapContext *map, MapZoom *z)
{
  *z = {map->zoomShift,       map->coarseTile, map->viewWidth,     map->viewHeight,       map->metresPerPixelX,
        map->metresPerPixelY, map->pixelScale, map->westLongitude, map->degreesPerPixelX, map->eastLongitude};
  return QMX_SUCCESS;
}

// Copies the values without recomputing any; zoomShift and pixelScale must already agree in the
// block passed in.
QMX_Status ch2_SetMapZoom(MapContext *map, const MapZoom *z)
{
  map->zoomShift = z->zoomShift;
  map->coarseTile = z->coarseTile;
  map->viewWidth = z->viewWidth;
  map->viewHeight = z->viewHeight;
  map->metresPerPixelX = z->metresPerPixelX;
  map->metresPerPixelY = z->metresPerPixelY;
  map->pixelScale = z->pixelScale;
  map->westLongitude = z->westLongitude;
  map->degreesPerPixelX = z->degreesPerPixelX;
  map->eastLongitude = z->eastLongitude;
  return QMX_SUCCESS;
}

QMX_Status ch2_ClearMapZoom(MapContext *map)
{
  MapZoom z = {};
  // The scale is a factor in ch2_SetScreenSize and a divisor in ctk2r_GetViewSize, so it must not
  // be left at 0.
  z.pixelScale = 1.0;
  return ch2_SetMapZoom(map, &z);
}

// The initialiser is positional: its order must follow the member order of MapView.
QMX_Status ch2_GetMapView(const MapContext *map, MapView *v)
{
  *v = {map->originX, map->originY,      map->windowWest,    map->windowSouth, map->windowEast,        map->windowNorth,
        map->centreX, map->centreY,      map->metresWest,    map->metresSouth, map->metresEast,        map->metresNorth,
        map->range,   map->gridLatitude, map->gridLongitude, map->gridStep,    map->distanceCorrection};
  return QMX_SUCCESS;
}

QMX_Status ch2_SetMapView(MapContext *map, const MapView *v)
{
  map->originX = v->originX;
  map->originY = v->originY;
  map->windowWest = v->windowWest;
  map->windowSouth = v->windowSouth;
  map->windowEast = v->windowEast;
  map->windowNorth = v->windowNorth;
  map->centreX = v->centreX;
  map->centreY = v->centreY;
  map->metresWest = v->metresWest;
  map->metresSouth = v->metresSouth;
  map->metresEast = v->metresEast;
  map->metresNorth = v->metresNorth;
  map->range = v->range;
  map->gridLatitude = v->gridLatitude;
  map->gridLongitude = v->gridLongitude;
  map->gridStep = v->gridStep;
  map->distanceCorrection = v->distanceCorrection;
  return QMX_SUCCESS;
}

QMX_Status ch2_ClearMapView(MapContext *map)
{
  MapView v = {};
  return ch2_SetMapView(map, &v);
}

QMX_Status ch2_ClearChartView(MapContext *map)
{
  map->chartZoomLevel = 0;
  map->storedShift = 0;
  map->storedOriginX = map->storedOriginY = 0;
  map->storedWidth = map->storedHeight = 0;
  return QMX_SUCCESS;
}

// Changes only the view size in map pixels; screenWidth and screenHeight stay as they are. A 480 x
// 234 screen at pixel scale 4 gives 2048 x 2048, since both sides are raised to 512 first.
QMX_Status ch2_SetScreenSize(MapContext *map, int32_t width, int32_t height)
{
  map->viewWidth = TruncClamped(std::max(width, 512) * map->pixelScale);
  map->viewHeight = TruncClamped(std::max(height, 512) * map->pixelScale);
  return QMX_SUCCESS;
}

int32_t ch2_GetOriginGivenCenterPoint(const MapContext *map, int32_t c, int32_t maximum, int32_t size, int32_t *origin)
{
  // The coarsest shift shows the whole map, so there is nothing to scroll; 1 is returned even if
  // the requested centre would have fitted.
  if (map->zoomShift == map->header.zmax) {
    *origin = 0;
    return 1;
  }
  // Widened so the subtraction cannot overflow. With size 2048 and maximum 20000, c = 10000 gives
  // 8976, c = 500 gives -524 and is moved to 0, and c = 30000 is moved to 20000.
  int64_t o = int64_t{c} - size / 2;
  if (o < 0) {
    *origin = 0;
    return 1;
  }
  if (o > maximum) {
    *origin = maximum;
    return 1;
  }
  *origin = static_cast<int32_t>(o);
  return 0;
}

double ch2_RoundGridStep(double range)
{
  int32_t index = 0;
  if (range > std::ldexp(1.0, -52)) {
    // Truncation goes towards zero, so ranges above 0.5 and below 2 share k = 0. A range of 12
    // gives k = 3, index 6 and a step of 2 minutes; k = 17 would give index 20, which the outer
    // minimum holds at 19.
    double k = std::trunc(std::log(range) / CH2_LN2);
    index = std::min(static_cast<int32_t>(std::clamp(k, -3.0, 17.0)) + 3, 19);
  }
  return static_cast<float>(dglGridStepTable[index]);
}

// Needs the header and zoom block set beforehand. Works from pixels to metres to degrees, each
// stage using the previous one, and ch2_CalcChartView then reads the range and origin left here.
QMX_Status ch2_CalcMapView(MapContext *map, const PixelPos *centre, int32_t margin, int32_t *centred)
{
  const MapHeader &h = map->header;
  int32_t ox, oy;
  // A view larger than the map gets a maximum of 0, which pins the origin to the map's edge.
  int32_t ax =
      ch2_GetOriginGivenCenterPoint(map, centre->x, std::max(h.width - map->viewWidth, 0), map->viewWidth, &ox);
  int32_t ay =
      ch2_GetOriginGivenCenterPoint(map, centre->y, std::max(h.height - map->viewHeight, 0), map->viewHeight, &oy);
  *centred = ax == 0 && ay == 0;
  map->originX = ox;
  map->originY = oy;
  // Taken from the origin after limiting, so near an edge it differs from the centre asked for.
  map->centreX = static_cast<int32_t>(int64_t{ox} + map->viewWidth / 2);
  map->centreY = static_cast<int32_t>(int64_t{oy} + map->viewHeight / 2);
  int32_t v = TruncClamped(margin * map->pixelScale);
  map->windowWest = ox + v;
  map->windowSouth = oy + v;
  map->windowEast = static_cast<int32_t>(std::clamp<int64_t>(int64_t{ox} + map->viewWidth - v, INT32_MIN, INT32_MAX));
  map->windowNorth = static_cast<int32_t>(std::clamp<int64_t>(int64_t{oy} + map->viewHeight - v, INT32_MIN, INT32_MAX));
  // Range grows in step with the pixel scale: a lengthAtZero of 370.454 at scale 16 gives 1.6
  // nautical miles.
  map->range = static_cast<float>(h.lengthAtZero / CH2_RANGE_FACTOR * map->pixelScale);

  PixelPos sw = {map->windowWest, map->windowSouth}, ne = {map->windowEast, map->windowNorth};
  MeterPos msw, mne;
  QMX_Status status = ch2_PixelToMeter(map, &sw, &msw);
  // On a fatal status the origin, window and range are already new, while the metres and grid
  // fields keep their former values.
  if (qmx_IsFatal(status)) return status;
  status = ch2_PixelToMeter(map, &ne, &mne);
  if (qmx_IsFatal(status)) return status;
  map->metresWest = msw.x;
  map->metresSouth = msw.y;
  map->metresEast = mne.x;
  map->metresNorth = mne.y;
  map->gridStep = ch2_RoundGridStep(map->range);

  MeterPos ref;
  // The reference point is the middle of the window, or the equator when the window straddles it.
  ref.y = SameSign(msw.y, mne.y) ? static_cast<int32_t>((int64_t{msw.y} + mne.y) / 2) : 0;
  // With different signs, west below east means the window spans the zero meridian, so 0 is used.
  // Otherwise it spans 180 degrees, where an average would land on the far side of the world, so a
  // point just inside the limit is used.
  if (SameSign(msw.x, mne.x))
    ref.x = static_cast<int32_t>((int64_t{msw.x} + mne.x) / 2);
  else
    ref.x = msw.x < mne.x ? 0 : NV_MERC_X_MAX - 1;
  DegrPos d;
  status = nv_MeterToDegr(&ref, &d);
  if (qmx_IsFatal(status)) return status;
  status = nv_DistCorrection(d.latitude, &map->distanceCorrection);
  if (qmx_IsFatal(status)) return status;
  // Rounds down to a multiple of the step, southwards for negative values: 3015.6 minutes at step
  // 10 gives 3010, and -6 gives -10. The step comes from the table and is at least about 0.1, so
  // the division is defined.
  map->gridLatitude = map->gridStep * std::floor(d.latitude * 60 / map->gridStep);
  map->gridLongitude = map->gridStep * std::floor(d.longitude * 60 / map->gridStep);

  // Tested last, so the view is complete even when this status is returned; a centre exactly on
  // the east or north edge is accepted.
  if (centre->x > h.width || centre->y > h.height) return CH2_CENTRE_OUTSIDE;
  return QMX_SUCCESS;
}

QMX_Status ch2_CalcChartView(MapContext *map)
{
  // Rounds the base-2 logarithm to the nearest whole number: a range of 6 gives 2.58, hence 3, and
  // level 6. A range of 0 or less has no logarithm and ends at level -997.
  double level = map->range > 0 ? std::floor(std::log(map->range) / CH2_LN2 + 0.5) : -1000.0;
  map->chartZoomLevel = static_cast<int32_t>(std::clamp(level, -1000.0, 1000.0)) + 3;
  map->storedShift = map->zoomShift - 14;
  // Converts map pixels to stored units of 16384, rounding down: an origin of 40000 becomes 2.
  map->storedOriginX = map->originX >> 14;
  map->storedOriginY = map->originY >> 14;
  map->storedWidth = map->viewWidth >> 14;
  map->storedHeight = map->viewHeight >> 14;
  return QMX_SUCCESS;
}

double ch2_SnapRange(double r)
{
  struct Snap {
    double value, tolerance;
  };
  static constexpr Snap kSnaps[] = {{1.0 / 32, 1.0 / 64}, {1.0 / 16, 1.0 / 32}, {1.0 / 8, 1.0 / 16},
                                    {1.0 / 4, 1.0 / 16},  {1.0 / 2, 1.0 / 16},  {1.0, 1.0 / 16}};
  // Neighbouring tolerances overlap and the first match wins, so the table must stay in ascending
  // order: 0.08 lies within reach of both 1/16 and 1/8 and gives 1/16.
  for (const Snap &s : kSnaps)
    if (std::fabs(r - s.value) <= s.tolerance) return s.value;
  const double whole = std::floor(r + 0.5);
  // Zero, negative and NaN ranges leave here, which keeps them away from the logarithm below.
  if (whole > 0.0 || !(r > 0.0)) return whole;
  // A range under half a mile between two steps (a map whose scale is no
  // power of two) takes the nearer step by ratio: a range of 0 would leave
  // the zoom nowhere to go.
  double best = kSnaps[0].value;
  // Comparing logarithms compares ratios: 0.35 is 1.4 times 1/4 but 1/2 is about 1.43 times 0.35,
  // so 1/4 is taken.
  for (const Snap &s : kSnaps)
    if (std::fabs(std::log(r / s.value)) < std::fabs(std::log(r / best))) best = s.value;
  return best;
}

QMX_Status ctk2r_GetViewRange(const MapContext *map, double *range)
{
  // Without a map, *range is left unwritten.
  if (map->header.chart < 0) return CH2_ERR_NO_MAP;
  *range = ch2_SnapRange(map->range);
  return QMX_SUCCESS;
}

QMX_Status ctk2_GetViewRange(double *range) { return ctk2r_GetViewRange(&stkMapContext, range); }

// Dividing by the pixel scale turns map pixels into screen pixels: a width of 32768 at scale 128
// gives 256, which a 480-pixel screen does not limit. With a cleared header both sizes come out as
// 0 at most.
QMX_Status ctk2r_GetViewSize(const MapContext *map, int32_t *width, int32_t *height)
{
  *width = std::min(TruncClamped(map->header.width / map->pixelScale), map->screenWidth);
  *height = std::min(TruncClamped(map->header.height / map->pixelScale), map->screenHeight);
  return QMX_SUCCESS;
}

QMX_Status ctk2_GetViewSize(int32_t *width, int32_t *height)
{
  return ctk2r_GetViewSize(&stkMapContext, width, height);
}
