// Sun and moon events in double precision.
#include "tides/prediction/tc_sunmoon.h"

#include <cmath>

namespace {

// Finds when the sun or the moon crosses the horizon altitude for an observer. A Julian date gives
// the local sidereal time and the body's right ascension and declination, and from these comes its
// altitude. A secant search on that altitude finds one crossing near a guess, and an outer loop
// moves the guess along until a crossing of the expected kind lies beyond the start. Angles are in
// degrees, right ascension and sidereal time in hours, and longitude in hours counted positive to
// the west.
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
// Altitude in degrees that counts as rising or setting, for the sun and the moon alike.
constexpr double kHorizon = -0.83;
// The next-event search gives up after this many four-hour guesses (five
// days): where the body stays above or below the horizon the caller finds
// no event within its day.
constexpr int kMaxGuesses = 30;

double sind(double d) { return std::sin(d * kRad); }
double cosd(double d) { return std::cos(d * kRad); }
// Rounding down keeps the result non-negative: -0.25 gives 0.75.
double frac(double x) { return x - std::floor(x); }

}  // namespace

// Julian days begin at noon, so midnight of 1 January 1970 falls on a half day.
double tc_time_t2julian(int64_t t) { return (double)t / 86400.0 + 2440587.5; }

int64_t tc_julian2time_t(double jd) { return (int64_t)((jd - 2440587.5) * 86400.0); }

// Angle of the point (x, y) from 0 up to a full turn, with x first, unlike std::atan2. For (-1,
// -1) the arctangent is pi/4 and the negative x adds pi, giving 5 pi/4; for (1, -1) it is -pi/4,
// raised to 7 pi/4.
double tc_atan_circ(double x, double y)
{
  if (x == 0.0) {
    if (y > 0) return kPi / 2;
    if (y < 0) return 3 * kPi / 2;
    return 0.0;
  }
  double a = std::atan(y / x);
  if (x < 0) a += kPi;
  if (a < 0) a += 2 * kPi;
  return a;
}

void tc_lst(double jd, double longitude_hours, double *lst)
{
  double ip = std::floor(jd), fp = jd - ip;
  double jdmid, ut;
  // Splits the date at the preceding midnight, which has the fraction .5. For 2451545.25 that is
  // 2451544.5 with ut 0.75, or 18:00.
  if (fp < 0.5) {
    jdmid = ip - 0.5;
    ut = fp + 0.5;
  } else {
    jdmid = ip + 0.5;
    ut = fp - 0.5;
  }
  double T = (jdmid - 2451545.0) / 36525.0;
  double theta = (24110.54841 + 8640184.812866 * T + 0.093104 * T * T - 6.2e-6 * T * T * T) / 86400.0;
  // Sidereal time at midnight plus the elapsed day at the faster sidereal rate, less the west
  // longitude, all in turns before the scaling to hours.
  double s = 24.0 * frac(frac(theta) + 1.0027379093 * ut - longitude_hours / 24.0);
  if (s < 0) s += 24.0;
  *lst = s;
}

void tc_lpsun(double jd, double *ra, double *dec)
{
  double n = jd - 2451545.0;
  double g = 357.528 + 0.9856003 * n;
  double L = 280.46 + 0.9856474 * n;
  double lambda = L + 1.915 * sind(g) + 0.02 * sind(2 * g);
  double eps = 23.439 - 0.0000004 * n;
  // Unit vector towards the sun, turned from the ecliptic to the equator by the obliquity eps.
  double x = cosd(lambda), y = cosd(eps) * sind(lambda), z = sind(eps) * sind(lambda);
  *ra = tc_atan_circ(x, y) * 3.819718634;
  *dec = std::asin(z) / kRad;
}

void tc_lpmoon(double jd, double latitude, double lst, double *ra, double *dec)
{
  double T = (jd - 2451545.0) / 36525.0;
  double lambda = 218.32 + 481267.883 * T + 6.29 * sind(134.9 + 477198.85 * T) - 1.27 * sind(259.2 - 413335.38 * T) +
                  0.66 * sind(235.7 + 890534.23 * T) + 0.21 * sind(269.9 + 954397.7 * T) -
                  0.19 * sind(357.5 + 35999.05 * T) - 0.11 * sind(186.6 + 966404.05 * T);
  double beta = 5.13 * sind(93.3 + 483202.03 * T) + 0.28 * sind(228.2 + 960400.87 * T) -
                0.28 * sind(318.3 + 6003.18 * T) - 0.17 * sind(217.6 - 407332.2 * T);
  double pie = 0.9508 + 0.0518 * cosd(134.9 + 477198.85 * T) + 0.0095 * cosd(259.2 - 413335.38 * T) +
               0.0078 * cosd(235.7 + 890534.23 * T) + 0.0028 * cosd(269.9 + 954397.7 * T);
  // Distance in Earth radii from the parallax in degrees; 0.9508 gives about 60.3. The unit
  // matters because the observer's position subtracted below has length 1.
  double r = 1.0 / sind(pie);
  double l = cosd(beta) * cosd(lambda);
  double m = 0.9175 * cosd(beta) * sind(lambda) - 0.3978 * sind(beta);
  double n = 0.3978 * cosd(beta) * sind(lambda) + 0.9175 * sind(beta);
  double x = r * l, y = r * m, z = r * n;
  // Moves the origin from the Earth's centre to the observer, which shifts the near moon
  // noticeably. The vector no longer has a known length, so the declination divides by it.
  x -= cosd(latitude) * cosd(lst * 15.0);
  y -= cosd(latitude) * sind(lst * 15.0);
  z -= sind(latitude);
  *ra = tc_atan_circ(x, y) * 3.819718634;
  *dec = std::asin(z / std::sqrt(x * x + y * y + z * z)) / kRad;
}

void tc_altit(double dec, double hour_angle, double latitude, double *altitude)
{
  double s = sind(dec) * sind(latitude) + cosd(dec) * cosd(latitude) * cosd(hour_angle * 15.0);
  // Rounding can carry the sum just past 1, where asin would return NaN.
  if (s > 1.0) s = 1.0;
  if (s < -1.0) s = -1.0;
  *altitude = std::asin(s) / kRad;
}

void tc_body_altitude(double jd, double latitude, double longitude_hours, int body, double *altitude)
{
  double lst, ra, dec;
  // Sidereal time comes first because the moon's position depends on it. The hour angle may be
  // negative, as only its cosine is used.
  tc_lst(jd, longitude_hours, &lst);
  if (body == TC_BODY_SUN)
    tc_lpsun(jd, &ra, &dec);
  else
    tc_lpmoon(jd, latitude, lst, &ra, &dec);
  tc_altit(dec, lst - ra, latitude, altitude);
}

QMX_Status tc_jd_sun_alt(double h, double jd0, double latitude, double longitude_hours, int body, int *rising,
                         double *jd)
{
  double a0, a;
  tc_body_altitude(jd0, latitude, longitude_hours, body, &a0);
  double j = jd0 + 0.002;
  tc_body_altitude(j, latitude, longitude_hours, body, &a);
  double slope = (a - a0) / 0.002;
  bool ok = false;
  if (slope != 0.0) {
    // Secant step in days: at -1.5 degrees, rising 250 degrees a day, reaching -0.83 takes 0.00268
    // days, about 232 s. A step under 15 s counts as converged and is not applied.
    double delta = -(a - h) / slope;
    if (std::fabs(delta) < 0.000173611) {
      ok = true;
    } else {
      j += delta;
      int corrections = 0;
      // Gives up half a day from the guess or after twelve corrections, which ends searches where
      // the altitude is never reached.
      while (std::fabs(j - jd0) <= 0.5) {
        double prev = a;
        tc_body_altitude(j, latitude, longitude_hours, body, &a);
        // delta is still the step just taken from the previous altitude, so it is the right
        // divisor here.
        slope = (a - prev) / delta;
        if (slope == 0.0) break;
        delta = -(a - h) / slope;
        if (std::fabs(delta) < 0.000173611) {
          ok = true;
          break;
        }
        if (++corrections >= 12) break;
        j += delta;
      }
    }
  }
  if (!ok) {
    *jd = -1.0e10;
    return TC_ALT_SEARCH_FAILED;
  }
  double before;
  // The altitude five seconds earlier tells a rising from a setting.
  tc_body_altitude(j - 0.0000578704, latitude, longitude_hours, body, &before);
  tc_body_altitude(j, latitude, longitude_hours, body, &a);
  *rising = before < a ? 1 : 0;
  *jd = j;
  return QMX_SUCCESS;
}

QMX_Status tc_find_next_body_event(double *jd, double latitude, double longitude_hours, int *kind, int direction,
                                   int body)
{
  if (direction != 1 && direction != -1) return TC_EVENT_SEARCH_FAILED;
  // Starts a minute away so that an event passed in as the starting time is not found again.
  double start = *jd + direction / 1440.0;
  double alt;
  tc_body_altitude(start, latitude, longitude_hours, body, &alt);
  int wanted = alt < kHorizon ? 1 : 0;
  // A body below the horizon rises next, but looking backwards its last event was a setting.
  if (direction == -1) wanted = 1 - wanted;
  double g = start;
  for (int i = 0; i < kMaxGuesses; ++i) {
    int rising = 0;
    double found;
    QMX_Status st = tc_jd_sun_alt(kHorizon, g, latitude, longitude_hours, body, &rising, &found);
    // Advances before the status is tested, so a failed guess also moves on by four hours.
    g += direction / 6.0;
    if (st != QMX_SUCCESS) continue;
    bool beyond = direction == 1 ? found > start : found < start;
    if (beyond && rising == wanted) {
      *jd = found;
      *kind = rising;
      return QMX_SUCCESS;
    }
  }
  *jd = g;
  *kind = wanted;
  return TC_EVENT_SEARCH_FAILED;
}

QMX_Status tc_next_sun_event(int64_t *t, double latitude, double longitude, int direction, int *kind)
{
  double jd = tc_time_t2julian(*t);
  // The status is not passed on. When no event is found, t moves about five days, and the caller
  // has to judge by the time returned.
  tc_find_next_body_event(&jd, latitude, longitude / -15.0, kind, direction, TC_BODY_SUN);
  *t = tc_julian2time_t(jd);
  return QMX_SUCCESS;
}

QMX_Status tc_next_moon_event(int64_t *t, double latitude, double longitude, int direction, int *kind)
{
  double jd = tc_time_t2julian(*t);
  QMX_Status st = tc_find_next_body_event(&jd, latitude, longitude / -15.0, kind, direction, TC_BODY_MOON);
  // Unlike the sun's version, this returns the failure and leaves t as it was, though kind may
  // have been written.
  if (st != QMX_SUCCESS) return st;
  *t = tc_julian2time_t(jd);
  return QMX_SUCCESS;
}
