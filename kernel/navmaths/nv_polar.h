// Navigation maths: the natural cubic spline, the boat's polar speed and
// the best velocity made good.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"

enum { NV_SPLINE_MAX_POINTS = 100, NV_POLAR_MAX_CURVES = 20 };

// One wind speed of the polar: boat speed by true wind angle.
struct PolarCurve {
  double lowestAngle;                        // degrees
  double highestAngle;                       // degrees
  double windSpeed;                          // knots
  int32_t pointCount;                        // at most 100
  double angles[NV_SPLINE_MAX_POINTS];       // rising
  double derivatives[NV_SPLINE_MAX_POINTS];  // from nv_SplineInit
  double speeds[NV_SPLINE_MAX_POINTS];       // knots
};

// Curves in rising order of wind speed.
struct PolarTable {
  int32_t curveCount;
  PolarCurve curves[NV_POLAR_MAX_CURVES];
};

struct VmcRequest {
  double reference;  // direction of the velocity made good, degrees
  double windSpeed;  // knots
  int32_t firstAngle;
  int32_t lastAngle;
  double step;  // degrees, must be positive
};

// Second derivatives of the natural cubic spline through n points (1..100,
// rising abscissae). n outside 1..100: 0x200A; two equal abscissae: 0x200B.
QMX_Status nv_SplineInit(const double x[], const double y[], double y2[], int32_t n);

// The spline's value at `at` (the end interval's cubic outside the table).
// n outside 1..100: 0x200A; an interval of no width: 0x200B.
QMX_Status nv_SplineInterpolation(const double x[], const double y[], const double y2[], int32_t n, double at,
                                  double *value);

// The curves around a wind speed: lower = the last curve at or below it
// (the one before the last when it is the last), upper = lower + 1. A table
// of one curve gives that curve as both. No curve at or below the wind
// speed: both 0 and 0x10002004.
QMX_Status nv_GetSpeedBoundaries(const PolarTable *table, double windSpeed, int32_t *upper, int32_t *lower);

// Boat speed at a true wind angle and speed: spline along the angle, linear
// between the curves around the wind speed (and beyond the last, and from 0
// below the first). An angle outside a curve's range gives 0x10002003 with
// the speed computed all the same.
QMX_Status nv_CalcPolarSpeed(const PolarTable *table, double windAngle, double windSpeed, double *boatSpeed);

// The angle in [first, last] (in steps) with the best positive velocity made
// good towards the reference direction. A step not above 0: 0x2005.
QMX_Status nv_CalcMaxVmc(const PolarTable *table, const VmcRequest *request, double *bestAngle, double *bestValue);
