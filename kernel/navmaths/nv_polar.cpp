/*
 * Turns a table of boat speeds, one curve per wind speed, into the speed at a given wind and the
 * angle that makes most way in a direction. The search tries one angle after another; each try
 * picks neighbouring curves, reads them by cubic spline along the angle and joins them linearly
 * along the wind speed. The spline needs second derivatives that nv_SplineInit has filled from the
 * same points beforehand. Fatal codes end the work, while a warning can come with a computed
 * speed.
 */
#include "kernel/navmaths/nv_polar.h"

#include <cmath>

QMX_Status nv_SplineInit(const double x[], const double y[], double y2[], int32_t n)
{
  if (n < 1 || n > NV_SPLINE_MAX_POINTS) return NV_ERR_SPLINE_SIZE;
  // Equal neighbours would divide by zero below and spoil every derivative.
  for (int32_t i = 1; i < n; ++i)
    if (!(std::fabs(x[i] - x[i - 1]) >= NV_TOLERANCE)) return NV_ERR_SPLINE_X;

  double u[NV_SPLINE_MAX_POINTS];
  y2[0] = 0.0;  // natural spline: no curvature at the ends
  u[0] = 0.0;
  // Forward pass of a tridiagonal system: y2 and u hold elimination factors here. They become
  // second derivatives in the backward loop, which needs y2[n - 1] set first.
  for (int32_t i = 1; i <= n - 2; ++i) {
    double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
    double p = sig * y2[i - 1] + 2.0;
    y2[i] = (sig - 1.0) / p;
    double slopes = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    u[i] = (6.0 * slopes / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
  }
  y2[n - 1] = 0.0;
  for (int32_t k = n - 2; k >= 0; --k) y2[k] = y2[k] * y2[k + 1] + u[k];
  return QMX_SUCCESS;
}

QMX_Status nv_SplineInterpolation(const double x[], const double y[], const double y2[], int32_t n, double at,
                                  double *value)
{
  if (n < 1 || n > NV_SPLINE_MAX_POINTS) return NV_ERR_SPLINE_SIZE;
  int32_t lo = 0, hi = n - 1;
  // A value outside the table ends in the first or last interval. A single point leaves lo equal
  // to hi and is refused below for its zero width.
  while (hi - lo > 1) {
    int32_t mid = (hi + lo) / 2;
    if (at < x[mid])
      hi = mid;
    else
      lo = mid;
  }
  double h = x[hi] - x[lo];
  if (h < NV_TOLERANCE) return NV_ERR_SPLINE_X;
  // The weights add up to 1. At a table point one is 1 and the other 0, so the cubic terms vanish
  // and the curve passes through the point.
  double a = (x[hi] - at) / h, b = (at - x[lo]) / h;
  *value = a * y[lo] + b * y[hi] + ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * h * h / 6.0;
  return QMX_SUCCESS;
}

namespace {

int32_t curveCount(const PolarTable *table)
{
  // Clamped so that a count outside the array cannot lead to reads beyond curves.
  int32_t n = table->curveCount;
  if (n < 0) return 0;
  return n > NV_POLAR_MAX_CURVES ? NV_POLAR_MAX_CURVES : n;
}

QMX_Status curveSpeed(const PolarCurve *c, double angle, double *speed)
{
  return nv_SplineInterpolation(c->angles, c->speeds, c->derivatives, c->pointCount, angle, speed);
}

bool outsideCurve(const PolarCurve *c, double angle) { return angle < c->lowestAngle || angle > c->highestAngle; }

}  // namespace

QMX_Status nv_GetSpeedBoundaries(const PolarTable *table, double windSpeed, int32_t *upper, int32_t *lower)
{
  int32_t count = curveCount(table);
  int32_t found = -1;
  // The last match wins, which relies on the rising order. With curves at 6, 10 and 16 knots, a
  // wind of 12 gives the pair 1 and 2, and so does a wind of 20.
  for (int32_t i = 0; i < count; ++i)
    if (table->curves[i].windSpeed <= windSpeed) found = i;
  if (found < 0) {
    *upper = 0;
    *lower = 0;
    return NV_WIND_BELOW_POLAR;
  }
  if (count == 1) {  // one curve is its own lower and upper
    *lower = 0;
    *upper = 0;
    return QMX_SUCCESS;
  }
  if (found == count - 1) found = count - 2;  // extrapolate beyond the last
  *lower = found;
  *upper = found + 1;
  return QMX_SUCCESS;
}

QMX_Status nv_CalcPolarSpeed(const PolarTable *table, double windAngle, double windSpeed, double *boatSpeed)
{
  *boatSpeed = 0.0;
  int32_t upper, lower;
  QMX_Status bounds = nv_GetSpeedBoundaries(table, windSpeed, &upper, &lower);
  if (curveCount(table) == 0) return bounds;

  // Below the first curve the line starts at zero wind and zero speed: if the 6 knot curve gives 3
  // knots, a wind of 4 gives 4 / 6 * 3 = 2.
  bool haveLower = bounds == QMX_SUCCESS;
  const PolarCurve *up = &table->curves[upper];
  bool outside = outsideCurve(up, windAngle);
  double s1 = 0.0, w1 = 0.0;
  QMX_Status s;
  if (haveLower) {
    const PolarCurve *lowCurve = &table->curves[lower];
    outside = outside || outsideCurve(lowCurve, windAngle);
    s = curveSpeed(lowCurve, windAngle, &s1);
    if (s != QMX_SUCCESS) return s;
    w1 = lowCurve->windSpeed;
  }
  double s2;
  s = curveSpeed(up, windAngle, &s2);
  if (s != QMX_SUCCESS) return s;
  double w2 = up->windSpeed;

  // One curve (or two at one wind speed) has no slope along the wind speed.
  if (std::fabs(w2 - w1) < NV_TOLERANCE)
    *boatSpeed = s2;
  else
    *boatSpeed = s1 + (windSpeed - w1) / (w2 - w1) * (s2 - s1);
  return outside ? NV_ANGLE_OUTSIDE_POLAR : QMX_SUCCESS;
}

QMX_Status nv_CalcMaxVmc(const PolarTable *table, const VmcRequest *request, double *bestAngle, double *bestValue)
{
  *bestAngle = 0.0;
  *bestValue = 0.0;
  if (request->firstAngle > request->lastAngle) return QMX_SUCCESS;
  if (!(request->step > 0.0)) return NV_ERR_ANGLE;  // would never end

  QMX_Status result = QMX_SUCCESS;
  double best = 0.0, bestAt = 0.0;
  for (int64_t k = 0;; ++k) {
    // Multiples of the step, so that a fractional step still meets the
    // last angle exactly.
    double angle = request->firstAngle + (double)k * request->step;
    if (angle > request->lastAngle) break;
    double speed;
    result = nv_CalcPolarSpeed(table, angle, request->windSpeed, &speed);
    if (qmx_IsFatal(result)) return result;
    if (result != QMX_SUCCESS) continue;
    double value = speed * std::cos((angle - request->reference) / NV_DEG_PER_RAD);
    // Strictly greater, so the first of equal angles is kept, and angle and value stay 0 when no
    // step makes positive way.
    if (value > best) {
      best = value;
      bestAt = angle;
    }
  }
  *bestAngle = bestAt;
  *bestValue = best;
  return result;
}
