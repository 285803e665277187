/*
 * Measures a ship against a route leg and splits its speed over ground along two directions. The
 * steering part treats Mercator metres as a plane, projects the ship onto the leg and scales the
 * results to nautical miles. Inputs are checked before any output is written, so on a fatal status
 * the caller's values stay unchanged.
 */
#include "kernel/navmaths/nv_steering.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double METRES_PER_NM = 1852.2700032;

// A difference of eastings taken the short way across the date line.
double shortDx(double dx)
{
  // Eastings 40000000 apart become -76600, the short way round.
  if (dx > NV_MERC_X_MAX) return dx - NV_MERC_TURN;
  if (dx < -NV_MERC_X_MAX) return dx + NV_MERC_TURN;
  return dx;
}

}  // namespace

QMX_Status nv_CalcSteeringData(int32_t startX, int32_t startY, int32_t endX, int32_t endY, int32_t shipX, int32_t shipY,
                               double scale, double *crossTrack, double *toGo, int32_t *passed)
{
  const int64_t ys[3] = {startY, endY, shipY};
  const int64_t xs[3] = {startX, endX, shipX};
  for (int64_t y : ys)
    if (std::abs(y) > NV_MERC_Y_MAX) return NV_ERR_LATITUDE;
  for (int64_t x : xs)
    if (std::abs(x) > NV_MERC_X_MAX) return NV_ERR_LONGITUDE;
  double vx = shortDx((double)endX - startX), vy = (double)endY - startY;
  if (vx == 0.0 && vy == 0.0) return NV_ERR_ZERO_LEG;  // also +-180 apart
  double xte = 0.0, remaining = 0.0;
  int32_t beyond = 0;
  if (shipX == startX && shipY == startY) {
    remaining = std::hypot(vx, vy) * scale / METRES_PER_NM;
  } else if (shipX == endX && shipY == endY) {
    remaining = 0.0;
  } else {
    double ux = shortDx((double)shipX - startX), uy = (double)shipY - startY;
    // k is the foot point's place on the leg, 0 at the start and 1 at the end. For a leg from (0,
    // 0) to (0, 1000) and a ship at (100, 500), k is 0.5 and the cross product below is -100000,
    // so the ship lies right.
    double k = (ux * vx + uy * vy) / (vx * vx + vy * vy);
    double fx = vx * k, fy = vy * k;
    xte = std::hypot(ux - fx, uy - fy) * scale / METRES_PER_NM;
    if (vx * uy - ux * vy < 0.0) xte = -xte;  // right of the leg
    remaining = std::hypot(vx - fx, vy - fy) * scale / METRES_PER_NM;
    // A north-south leg has no x extent and fx / vx would be 0 / 0, so y is used.
    double ratio = (std::fabs(vx) <= NV_TOLERANCE || fx == vx) ? fy / vy : fx / vx;
    beyond = ratio > 1.0 ? 1 : 0;
  }
  if (crossTrack) *crossTrack = xte;
  if (toGo) *toGo = remaining;
  if (passed) *passed = beyond;
  return QMX_SUCCESS;
}

QMX_Status nv_GetComponentsOfSOG(double direction1, double direction2, double cog, double sog, double *component1,
                                 double *component2)
{
  if (!(std::fabs(direction1) < 360.0 && std::fabs(direction2) < 360.0 && std::fabs(cog) < 360.0)) return NV_ERR_ANGLE;
  if (sog < 0.0) return NV_ERR_SPEED;
  // The negated test also catches a speed of NaN.
  if (!(sog > NV_TOLERANCE)) {
    if (component1) *component1 = 0.0;
    if (component2) *component2 = 0.0;
    return NV_SPEED_NEAR_ZERO;
  }
  if (component1) *component1 = sog * std::cos((cog - direction2) / NV_DEG_PER_RAD);
  if (component2) *component2 = sog * std::cos((cog - direction1) / NV_DEG_PER_RAD);
  return QMX_SUCCESS;
}
