// Closest point of approach of every AIS target.
#include <cmath>
#include <mutex>

#include "backend/ais/ais_table.h"
#include "kernel/navmaths/nv_wind.h"

namespace {

// Written by the output task and the navigation engine, read by the input
// tasks when a full table needs a place: guarded on its own.
std::mutex lastPositionMutex;
DegrPos lastSavedShipPosition{0.0, 0.0};

void SaveShipPosition(const DegrPos &position)
{
  std::lock_guard<std::mutex> lock(lastPositionMutex);
  lastSavedShipPosition = position;
}

// Below this relative speed (knots) the direction of the relative motion
// means nothing: the target keeps its present distance.
constexpr double MIN_RELATIVE_SPEED = 0.1;

constexpr double PI = 3.14159265358979323846;

}  // namespace

DegrPos ais_LastSavedShipPosition(void)
{
  std::lock_guard<std::mutex> lock(lastPositionMutex);
  return lastSavedShipPosition;
}

QMX_Status ais_Calculate_CollisionValue(double ownCog, double ownSog, DegrPos ownPosition, AISPOOL *pool)
{
  if (pool == nullptr || pool->target[0].info.inUse != 1) return QMX_SUCCESS;

  QMX_Status r = QMX_SUCCESS;
  for (unsigned i = 0; i < NUM_TARGETS && pool->target[i].info.inUse == 1; ++i) {
    aisTargetINFO &t = pool->target[i].info;

    // The target's motion plays the true wind, the own ship's the boat's:
    // the apparent wind is then the target's motion relative to the ship.
    double targetSpeed = t.sog < 0.0 ? 0.0 : static_cast<double>(t.sog);
    double from = t.cog == 360.0 ? -180.0 : t.cog - 180.0;
    from -= ownCog;
    while (from < 0.0) from += 360.0;
    while (from > 360.0) from -= 360.0;
    double relativeSpeed = 0.0;
    double relativeAngle = 0.0;
    double relativeFrom = 0.0;
    r = nv_CalcAppWind(from, targetSpeed, ownCog, ownSog, &relativeSpeed, &relativeAngle, &relativeFrom);
    if (r != QMX_SUCCESS) continue;

    SaveShipPosition(ownPosition);

    DegrPos target{t.latitude, t.longitude};
    double bearing = 0.0;
    r = nv_GeoRouteAngle(&ownPosition, &target, &bearing);
    if (r != QMX_SUCCESS) continue;
    double distance = 0.0;
    r = nv_CalcDistance(&ownPosition, &target, bearing, &distance);
    if (r != QMX_SUCCESS) continue;

    double theta = std::fabs(relativeFrom - bearing) / 180.0 * PI;
    double approach = distance * std::cos(theta);
    if (approach < 0.0 || (targetSpeed == 0.0 && ownSog == 0.0) || relativeSpeed < MIN_RELATIVE_SPEED) {
      // Moving apart, both still, or no relative motion: the present
      // distance is the closest.
      t.cpa = distance;
      t.tcpa = 0.0;
    } else {
      t.tcpa = approach / relativeSpeed * 60.0;
      t.cpa = std::fabs(distance * std::sin(theta));
    }
    t.cpaValid = 1;
  }
  return r;
}
