#include "kernel/navmaths/nv_wind.h"

#include <cmath>

namespace {

// An angle relative to the bow into (-180, 180].
double foldAngle(double angle)
{
  double r = std::fmod(angle, 360.0);
  if (r > 180.0) r -= 360.0;
  if (r <= -180.0) r += 360.0;
  return r;
}

double toRad(double degrees) { return degrees / NV_DEG_PER_RAD; }

}  // namespace

QMX_Status nv_CalcAppWind(double trueAngle, double trueSpeed, double heading, double boatSpeed, double *appSpeed,
                          double *appAngle, double *appDirection)
{
  double a = foldAngle(std::trunc(trueAngle));
  double w = trueSpeed;
  if (w < NV_TOLERANCE) {
    *appSpeed = boatSpeed;
    *appAngle = 0.0;
    *appDirection = heading;
    return QMX_SUCCESS;
  }
  double angle;
  if (!(boatSpeed > NV_TOLERANCE)) {
    *appSpeed = w;
    angle = a;
  } else {
    double x = w * std::sin(toRad(a));
    double y = boatSpeed + w * std::cos(toRad(a));
    *appSpeed = std::sqrt(x * x + y * y);
    if (std::fabs(x) <= 0.0001) {
      angle = y > 0.0 ? 0.0 : 180.0;
    } else if (std::fabs(y) <= 0.0001) {
      angle = x > 0.0 ? 90.0 : -90.0;
    } else {
      angle = std::trunc(std::atan(x / y) * NV_DEG_PER_RAD);
      // The wind comes from abaft the beam when y < 0: move the angle to
      // the side the wind comes from. (Decided on y, not on the truncated
      // angle, so a wind within a degree of the bow stays ahead.)
      if (y < 0.0) angle += x > 0.0 ? 180.0 : -180.0;
    }
  }
  *appAngle = angle;
  *appDirection = nv_RoundTo360(angle + heading);
  return QMX_SUCCESS;
}

QMX_Status nv_CalcTrueWind(double appAngle, double appSpeed, double heading, double boatSpeed, double *trueSpeed,
                           double *trueAngle, double *trueDirection)
{
  double a = foldAngle(appAngle);
  double w = appSpeed, b = boatSpeed;
  if (a == 180.0) {
    *trueSpeed = w + b;
    *trueAngle = 180.0;
    *trueDirection = nv_RoundTo360(heading + 180.0);
    return QMX_SUCCESS;
  }
  if (a == 0.0) {
    if (w >= b) {
      *trueSpeed = w - b;
      *trueAngle = 0.0;
      *trueDirection = heading;
    } else {
      *trueSpeed = b - w;
      *trueAngle = 180.0;
      *trueDirection = nv_RoundTo360(heading + 180.0);
    }
    return QMX_SUCCESS;
  }

  double s2 = w * w + b * b - 2.0 * w * b * std::cos(toRad(a));
  if (s2 < NV_TOLERANCE) {
    *trueSpeed = 0.0;
    *trueAngle = 0.0;
    *trueDirection = 0.0;
    return NV_TRUE_WIND_ZERO;
  }
  *trueSpeed = std::sqrt(s2);
  double y = w * std::sin(toRad(a));
  double x = b - w * std::cos(toRad(a));
  // The angle whose tangent is y / x, on the side of the bow the wind comes
  // from: ahead when x < 0, astern when x > 0. Taken as a whole angle, so a
  // true wind square across the bow (x = 0) is +-90 and one from dead astern
  // with no side part (y = 0) is 180.
  double angle = std::atan2(y, -x) * NV_DEG_PER_RAD;
  if (angle <= -180.0) angle += 360.0;
  *trueAngle = angle;
  *trueDirection = nv_RoundTo360(angle + heading);
  return QMX_SUCCESS;
}
