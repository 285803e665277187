/*
 * Converts positions between degrees and Mercator metres and works out bearings, distances and new
 * positions from them. The metre functions mostly convert to degrees, calculate there and convert
 * back, so the range checks of the two basic conversions decide which results are accepted.
 * Bearings are the exception: they come straight from metre differences, since a rhumb line is
 * straight on a Mercator plane. The angle helpers keep longitudes and bearings in one turn and
 * make differences across the date line come out short. Results go to the caller's records, and a
 * status tells whether they can be used.
 */
#include "kernel/navmaths/nv_position.h"

#include <cmath>
#include <cstdlib>

// Indexed by whole degree of latitude. nv_DistCorrection accepts at most 80 degrees, so its index
// stays inside the table.
const double KlatTable[88] = {
    1.0015, 1.0013, 1.0008, 0.9999, 0.9988, 0.9974, 0.9957, 0.9936, 0.9913, 0.9886, 0.9857, 0.9824, 0.9789,
    0.975,  0.9709, 0.9664, 0.9617, 0.9567, 0.9513, 0.9457, 0.9398, 0.9336, 0.9271, 0.9204, 0.9133, 0.906,
    0.8984, 0.8905, 0.8824, 0.8739, 0.8653, 0.8563, 0.8471, 0.8376, 0.8279, 0.8179, 0.8077, 0.7973, 0.7866,
    0.7756, 0.7644, 0.753,  0.7414, 0.7295, 0.7174, 0.7051, 0.6926, 0.6799, 0.6669, 0.6538, 0.6405, 0.6269,
    0.6132, 0.5993, 0.5852, 0.571,  0.5565, 0.542,  0.5272, 0.5123, 0.4972, 0.482,  0.4666, 0.4511, 0.4355,
    0.4197, 0.4038, 0.3878, 0.3716, 0.3554, 0.339,  0.3226, 0.306,  0.2894, 0.2726, 0.2558, 0.2389, 0.222,
    0.2049, 0.1878, 0.1707, 0.1535, 0.1362, 0.1189, 0.1016, 0.0842, 0.0668, 0.0493,
};

namespace {

// Widened to 64 bits first, because the smallest int32_t has no positive counterpart.
bool yInRange(int32_t y) { return std::abs((int64_t)y) <= NV_MERC_Y_MAX; }
bool xInRange(int32_t x) { return std::abs((int64_t)x) <= NV_MERC_X_MAX; }

// Mercator y of a latitude (degrees, |latitude| <= 80) on the sphere.
double mercatorY(double latitude)
{
  // The tangent is divided by NV_LAT_FACTOR here and multiplied by it in nv_MeterToDegr. Both must
  // use the same constant, or a position would shift on each round trip.
  double psi = std::atan(std::tan(latitude / NV_DEG_PER_RAD) / NV_LAT_FACTOR);
  return NV_RADIUS * std::log(std::tan(NV_HALF_PI / 2.0 + psi / 2.0));
}

// Distance along a rhumb line from the latitude difference (course away
// from east and west) or from the longitude difference (course within 5
// degrees of east or west). Degrees in, nautical miles out.
double rhumbDistance(const DegrPos *from, const DegrPos *to, double course)
{
  double c = course / NV_DEG_PER_RAD;
  // The test measures how far the course is from east or west: 88 gives | |88 - 180| - 90 | = 2
  // and takes the longitude way. Near east and west the cosine goes to 0 and would magnify small
  // latitude errors, while the sine stays near 1.
  if (std::fabs(std::fabs(course - 180.0) - 90.0) > 5.0)
    return std::fabs((to->latitude - from->latitude) * 60.0 / std::cos(c));
  double meanLat = (from->latitude + to->latitude) / 2.0 / NV_DEG_PER_RAD;
  // Both longitudes are put on 0 to 360 and the difference is folded, so 179 to -179 becomes 181 -
  // 179 = 2 degrees, not 358.
  double dlon = nv_Coangle(nv_RoundTo360(to->longitude) - nv_RoundTo360(from->longitude));
  return std::fabs(std::cos(meanLat) * dlon * 60.0 / std::sin(c));
}

// The checks shared by nv_PolarToGeographic and nv_CenteredSquare.
QMX_Status checkOrigin(const MeterPos *p)
{
  if (!yInRange(p->y)) return NV_ERR_LATITUDE;
  if (!xInRange(p->x)) return NV_ERR_LONGITUDE;
  return QMX_SUCCESS;
}

bool rangeValid(double range) { return range >= 0.0 && range <= NV_MAX_DISTANCE; }

}  // namespace

// ---- Conversions -------------------------------------------------------------

QMX_Status nv_DegrToMeter(const DegrPos *in, MeterPos *out)
{
  // Written as a negated comparison so that NaN is refused too. On this failure x is left
  // untouched.
  if (!(std::fabs(in->latitude) <= NV_MAX_LATITUDE)) {
    out->y = 0;
    return NV_ERR_LATITUDE;
  }
  double y = std::trunc(mercatorY(in->latitude));
  // Needed besides the first check: a latitude just below 80 passes that one, yet its y lies
  // beyond the metre limit.
  if (std::fabs(y) > NV_MERC_Y_MAX) {  // one limit for both directions
    out->y = 0;
    return NV_ERR_LATITUDE;
  }
  out->y = (int32_t)y;
  if (!(std::fabs(in->longitude) <= 180.0)) {
    out->x = 0;
    return NV_ERR_LONGITUDE;
  }
  double x = std::trunc(in->longitude * NV_RADIUS / NV_DEG_PER_RAD);
  if (x > NV_MERC_X_MAX) x = NV_MERC_X_MAX;
  if (x < -NV_MERC_X_MAX) x = -NV_MERC_X_MAX;
  out->x = (int32_t)x;
  return QMX_SUCCESS;
}

QMX_Status nv_MeterToDegr(const MeterPos *in, DegrPos *out)
{
  if (!yInRange(in->y)) {
    out->latitude = 0.0;
    return NV_ERR_LATITUDE;
  }
  // Handled apart because NV_HALF_PI is rounded: the formula would give a tiny latitude other than
  // 0 on the equator.
  if (in->y == 0) {
    out->latitude = 0.0;
  } else {
    double psi = 2.0 * std::atan(std::exp(in->y / NV_RADIUS)) - NV_HALF_PI;
    out->latitude = std::atan(NV_LAT_FACTOR * std::tan(psi)) * NV_DEG_PER_RAD;
  }
  if (!xInRange(in->x)) {
    out->longitude = 0.0;
    return NV_ERR_LONGITUDE;
  }
  double lon = in->x * NV_DEG_PER_RAD / NV_RADIUS;
  // NV_MERC_X_MAX lies about 3 metres past 180 degrees on this sphere. Without the clamp an
  // extreme x would give a longitude that nv_DegrToMeter refuses.
  if (lon > 180.0) lon = 180.0;
  if (lon < -180.0) lon = -180.0;
  out->longitude = lon;
  return QMX_SUCCESS;
}

static void splitDegrees(double value, double *degrees, double *minutes, double *seconds)
{
  double whole;
  // Both parts keep the sign of the value: -12.5 becomes -12 degrees and -30 minutes, which
  // nv_GeographicToMeters adds up again.
  double fraction = std::modf(value, &whole);
  double m = fraction * 60.0;
  // Minutes that round to 60 are carried into the degrees, since nv_GeographicToMeters refuses 60.
  if (m >= 60.0) {
    m = 0.0;
    whole += 1.0;
  } else if (m <= -60.0) {
    m = 0.0;
    whole -= 1.0;
  }
  *degrees = whole;
  *minutes = m;
  *seconds = 0.0;
}

QMX_Status nv_MetersToGeographic(const MeterPos *in, GeoDegMinSec *out)
{
  DegrPos d;
  QMX_Status s = nv_MeterToDegr(in, &d);
  if (s != QMX_SUCCESS) return s;
  splitDegrees(d.latitude, &out->latDegrees, &out->latMinutes, &out->latSeconds);
  splitDegrees(d.longitude, &out->lonDegrees, &out->lonMinutes, &out->lonSeconds);
  return QMX_SUCCESS;
}

QMX_Status nv_GeographicToMeters(MeterPos *out, const GeoDegMinSec *in)
{
  if (!(std::fabs(in->latMinutes) < 60.0 && std::fabs(in->latSeconds) < 60.0)) return NV_ERR_LATITUDE;
  if (!(std::fabs(in->lonMinutes) < 60.0 && std::fabs(in->lonSeconds) < 60.0)) return NV_ERR_LONGITUDE;
  DegrPos d;
  // The parts are added with their own signs, so a southern latitude needs all of them negative:
  // -12 and -30 give -12.5, but -12 and 30 give -11.5. nv_SessToDecm treats signs differently.
  d.latitude = in->latDegrees + in->latMinutes / 60.0 + in->latSeconds / 3600.0;
  d.longitude = in->lonDegrees + in->lonMinutes / 60.0 + in->lonSeconds / 3600.0;
  return nv_DegrToMeter(&d, out);
}

QMX_Status nv_SessToDecm(int32_t degrees, int32_t minutes, int32_t seconds, double *out)
{
  // One negative part is enough, because an integer cannot hold minus zero degrees: 0, -30, 0
  // gives -0.5.
  bool negative = degrees < 0 || minutes < 0 || seconds < 0;
  int64_t d = std::abs((int64_t)degrees);
  int64_t m = std::abs((int64_t)minutes);
  int64_t s = std::abs((int64_t)seconds);
  if (m > 59 || s > 59 || d > 360 || (d == 360 && (m != 0 || s != 0))) {
    *out = 0.0;
    return NV_ERR_ANGLE;
  }
  double v = d + m / 60.0 + s / 3600.0;
  *out = negative ? -v : v;
  return QMX_SUCCESS;
}

// ---- Middle points -----------------------------------------------------------

QMX_Status nv_MiddlePosition(const DegrPos *a, const DegrPos *b, DegrPos *out)
{
  if (!(std::fabs(a->latitude) <= NV_MAX_LATITUDE && std::fabs(b->latitude) <= NV_MAX_LATITUDE)) return NV_ERR_LATITUDE;
  if (!(std::fabs(a->longitude) <= 180.0 && std::fabs(b->longitude) <= 180.0)) return NV_ERR_LONGITUDE;
  out->latitude = (a->latitude + b->latitude) / 2.0;
  double la = a->longitude, lb = b->longitude;
  bool bothAbove = la > NV_TOLERANCE && lb > NV_TOLERANCE;
  bool bothBelow = la < NV_TOLERANCE && lb < NV_TOLERANCE;
  // On opposite sides and more than 180 apart, the plain mean would fall on the wrong side of the
  // globe. For 175 and -165 the mean of 175 and 195 is 185, which folds to -175.
  if (!bothAbove && !bothBelow && std::fabs(la) + std::fabs(lb) > 180.0)
    out->longitude = nv_Coangle((nv_RoundTo360(la) + nv_RoundTo360(lb)) / 2.0);
  else
    out->longitude = (la + lb) / 2.0;
  return QMX_SUCCESS;
}

QMX_Status nv_MiddleMMPosition(const MeterPos *a, const MeterPos *b, MeterPos *out)
{
  // The mean is taken in degrees, since the middle of two Mercator y values is not the middle
  // latitude.
  DegrPos da, db, mid;
  QMX_Status s = nv_MeterToDegr(a, &da);
  if (s != QMX_SUCCESS) return s;
  s = nv_MeterToDegr(b, &db);
  if (s != QMX_SUCCESS) return s;
  s = nv_MiddlePosition(&da, &db, &mid);
  if (s != QMX_SUCCESS) return s;
  return nv_DegrToMeter(&mid, out);
}

// ---- Angles ------------------------------------------------------------------

double nv_RoundTo360(double angle)
{
  // fmod keeps the sign of its argument, so -90 stays -90 here and becomes 270 in the next step.
  double r = std::fmod(angle, 360.0);
  if (r < 0.0) r += 360.0;
  if (r >= 360.0) r = 0.0;  // a tiny negative remainder rounds up to 360
  return r;
}

double nv_Coangle(double angle)
{
  // Folds the remainder to the nearer side: 190 becomes -170. Both 180 and -180 stay as they are.
  double r = std::fmod(angle, 360.0);
  if (r > 180.0) r -= 360.0;
  if (r < -180.0) r += 360.0;
  return r;
}

int32_t nv_AllAround(int32_t x)
{
  int64_t v = x;
  // A negative x is counted back from a full turn: -1 gives 40076599. The 64-bit copy makes the
  // negation possible for the smallest int32_t.
  if (v >= 0) return (int32_t)(v % NV_MERC_TURN);
  return (int32_t)(NV_MERC_TURN - (-v) % NV_MERC_TURN);
}

// Subtracts the variation where nv_TrueHead adds it, so the two undo each other: 5 true with
// variation 10 is 355 magnetic, and back.
double nv_MagHead(double trueHeading, double variation) { return nv_RoundTo360(trueHeading - variation); }

double nv_TrueHead(double magneticHeading, double variation) { return nv_RoundTo360(magneticHeading + variation); }

QMX_Status nv_RouteAngle(const MeterPos *from, const MeterPos *to, double *bearing)
{
  if (!yInRange(from->y) || !yInRange(to->y) || !xInRange(from->x) || !xInRange(to->x)) {
    *bearing = 0.0;
    return NV_ERR_MERCATOR;
  }
  double dx = (double)to->x - from->x;
  // From x 20000000 to -20000000 the raw difference is -40000000; the short way is 76600 metres,
  // and the sign flips to east.
  if (std::fabs(dx) > NV_MERC_X_MAX) {  // the short way across the date line
    double shortWay = NV_MERC_TURN - std::fabs(dx);
    dx = dx > 0.0 ? -shortWay : shortWay;
  }
  double dy = (double)to->y - from->y;
  if (std::fabs(dy) < NV_TOLERANCE) {
    if (std::fabs(dx) < NV_TOLERANCE) {
      *bearing = 0.0;
      return NV_SAME_POINTS;
    }
    *bearing = dx > NV_TOLERANCE ? 90.0 : 270.0;
    return QMX_SUCCESS;
  }
  // The arctangent covers only -90 to 90 degrees, so the signs choose the turn to add. East 1 and
  // south 1 give -45 + 180 = 135; west 1 and north 1 give -45 + 360 = 315.
  double a = std::atan(dx / dy);
  if (dy < NV_TOLERANCE)
    a += NV_PI;
  else if (a < NV_TOLERANCE)
    a += NV_TWO_PI;
  *bearing = nv_RoundTo360(a * NV_DEG_PER_RAD);
  return QMX_SUCCESS;
}

QMX_Status nv_GeoRouteAngle(const DegrPos *from, const DegrPos *to, double *bearing)
{
  MeterPos mf, mt;
  QMX_Status s = nv_DegrToMeter(from, &mf);
  if (s == QMX_SUCCESS) s = nv_DegrToMeter(to, &mt);
  if (s != QMX_SUCCESS) {
    *bearing = 0.0;
    return s;
  }
  return nv_RouteAngle(&mf, &mt, bearing);
}

// ---- Distances -----------------------------------------------------------------

QMX_Status nv_CalcDistance(const DegrPos *from, const DegrPos *to, double course, double *distance)
{
  *distance = 0.0;
  if (!(std::fabs(from->latitude) <= NV_MAX_LATITUDE && std::fabs(to->latitude) <= NV_MAX_LATITUDE))
    return NV_ERR_LATITUDE;
  if (!(std::fabs(from->longitude) <= 180.0 && std::fabs(to->longitude) <= 180.0)) return NV_ERR_LONGITUDE;
  if (!(std::fabs(course) <= 360.0)) return NV_ERR_ANGLE;
  *distance = rhumbDistance(from, to, course);
  return QMX_SUCCESS;
}

QMX_Status nv_CalcRngBrg(const MeterPos *from, const MeterPos *to, double variation, RangeBearing *out)
{
  out->range = 0.0;
  out->bearing = 0.0;
  if (!(std::fabs(variation) <= 360.0)) return NV_ERR_ANGLE;
  double bearing;
  QMX_Status s = nv_RouteAngle(from, to, &bearing);
  if (qmx_IsFatal(s)) return s;  // equal points go on with bearing 0
  DegrPos df, dt;
  s = nv_MeterToDegr(from, &df);
  if (s == QMX_SUCCESS) s = nv_MeterToDegr(to, &dt);
  if (s != QMX_SUCCESS) return s;
  // The distance needs the true bearing, so the variation is taken off only afterwards. Equal
  // points give range 0 and end in success, because s now holds the conversion status.
  out->range = rhumbDistance(&df, &dt, bearing);
  out->bearing = nv_RoundTo360(bearing - variation);
  return s;
}

QMX_Status nv_PolarToGeographic(const MeterPos *origin, double range, double bearing, MeterPos *out)
{
  QMX_Status s = checkOrigin(origin);
  if (s != QMX_SUCCESS) return s;
  if (!(std::fabs(bearing) <= 360.0)) return NV_ERR_ANGLE;
  if (!rangeValid(range)) return NV_ERR_DISTANCE;
  DegrPos d;
  s = nv_MeterToDegr(origin, &d);
  if (s != QMX_SUCCESS) return s;

  // Negative bearings are brought into [0, 360) first, so that -135 goes
  // south-west like 225; 360 becomes 0.
  double b = nv_RoundTo360(bearing);
  int quadrant = (int)(b / 90.0);
  // This is the angle away from the east-west line, so its sine gives the north-south part and its
  // cosine the east-west part. The quadrant supplies the signs: bearing 30 gives 60, added to the
  // north and east.
  double sAngle = std::fabs(std::fabs(b - 180.0) - 90.0) / NV_DEG_PER_RAD;

  double dlat = std::sin(sAngle) * range / 60.0;
  double newLat = (quadrant == 0 || quadrant == 3) ? d.latitude + dlat : d.latitude - dlat;
  // Degrees of longitude shrink with latitude, so the mean latitude of the track widens the step:
  // 60 miles due east at latitude 60 is 1 / 0.5 = 2 degrees.
  double meanLat = (d.latitude + newLat) / 2.0 / NV_DEG_PER_RAD;
  double dlon = std::cos(sAngle) * range / 60.0 / std::cos(meanLat);
  double newLon = (quadrant == 2 || quadrant == 3) ? d.longitude - dlon : d.longitude + dlon;
  DegrPos result = {newLat, nv_Coangle(newLon)};
  return nv_DegrToMeter(&result, out);
}

QMX_Status nv_CenteredSquare(const MeterPos *centre, double halfSize, MeterPos *low, MeterPos *high)
{
  QMX_Status s = checkOrigin(centre);
  if (s != QMX_SUCCESS) return s;
  if (!rangeValid(halfSize)) return NV_ERR_DISTANCE;
  DegrPos d;
  s = nv_MeterToDegr(centre, &d);
  if (s != QMX_SUCCESS) return s;
  double e = halfSize / 60.0;
  // Each longitude is folded on its own. A centre at 179.5 with half size 60 gives 178.5 and
  // -179.5, so near the date line low x can exceed high x.
  DegrPos lo = {d.latitude - e, nv_Coangle(d.longitude - e)};
  DegrPos hi = {d.latitude + e, nv_Coangle(d.longitude + e)};
  s = nv_DegrToMeter(&lo, low);
  if (s != QMX_SUCCESS) return s;
  return nv_DegrToMeter(&hi, high);
}

QMX_Status nv_DistCorrection(double latitude, double *factor)
{
  // Rounds to the nearest degree below: 44.6 + 0.5 truncates to 45, whose factor is 0.7051.
  if (!(std::fabs(latitude) <= NV_MAX_LATITUDE)) {
    *factor = 0.0;
    return NV_ERR_LATITUDE;
  }
  *factor = KlatTable[(int)(std::fabs(latitude) + 0.5)];
  return QMX_SUCCESS;
}
