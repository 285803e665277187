#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "backend/ais/ais_table.h"

namespace {

constexpr double LAT = 50.0;  // own ship at 50 N 0 E unless said otherwise
constexpr double DEG = 3.14159265358979323846 / 180.0;

// A target `range` NM from the own position on `bearing`, flat-earth offsets.
void Place(aisTargetINFO &t, double lat, double lon, double bearing, double range)
{
  t.inUse = 1;
  t.latitude = lat + range * std::cos(bearing * DEG) / 60.0;
  t.longitude = lon + range * std::sin(bearing * DEG) / 60.0 / std::cos(lat * DEG);
}

struct Encounter {
  double ownCog, ownSog;
  double bearing, range;        // of the target from the own ship
  double targetCog, targetSog;  // cog 360 and sog -1: nothing received
  double cpa, tcpa;             // expected
};

void Compute(AISPOOL &pool, const Encounter &e, double lat = LAT, double lon = 0.0)
{
  ais_InitStruct(&pool);
  aisTargetINFO &t = pool.target[0].info;
  Place(t, lat, lon, e.bearing, e.range);
  t.cog = e.targetCog;
  t.sog = e.targetSog;
  pool.targetCount = 1;
  ais_Calculate_CollisionValue(e.ownCog, e.ownSog, DegrPos{lat, lon}, &pool);
}

}  // namespace

TEST(AisCollision, HandComputedGeometries)
{
  const Encounter cases[] = {
      {0, 0, 0, 2, 0, 0, 2, 0},                             // both still, 2 NM
      {0, 0, 0, 6, 180, 12, 0, 30},                         // straight at us from the north
      {0, 0, 0, 6, 0, 12, 6, 0},                            // moving away
      {0, 0, 90, 6, 0, 10, 6, 0},                           // crossing ahead of us, abeam
      {0, 10, 90, 1, 0, 10, 1, 0},                          // same course and speed, abeam
      {0, 10, 0, 5, 360, -1, 0, 30},                        // nothing received: still, at 0
      {0, 10, 90, 6, 270, 10, 6 * std::sin(45 * DEG), 18},  // converging at 45 degrees
      {90, 8, 0, 4, 180, 8, 4 * std::sin(45 * DEG), 15},    // closing from ahead and to port
  };
  for (const Encounter &e : cases) {
    AISPOOL pool;
    Compute(pool, e);
    const aisTargetINFO &t = pool.target[0].info;
    // The relative direction comes in whole degrees (cut): up to 1 degree off.
    EXPECT_NEAR(e.cpa, t.cpa, 0.02 * e.range) << e.bearing << "/" << e.range << " cog " << e.targetCog;
    EXPECT_NEAR(e.tcpa, t.tcpa, 0.03 * e.tcpa + 0.01) << e.bearing << "/" << e.range << " cog " << e.targetCog;
  }
}

// Same course and speed with the target astern: no relative motion, so the
// present distance is the closest, not 0.
TEST(AisCollision, NoRelativeMotionKeepsThePresentDistance)
{
  AISPOOL pool;
  Compute(pool, Encounter{0, 10, 180, 2, 0, 10, 0, 0});
  EXPECT_NEAR(2.0, pool.target[0].info.cpa, 0.01);
  EXPECT_DOUBLE_EQ(0.0, pool.target[0].info.tcpa);
  Compute(pool, Encounter{0, 10, 150, 2, 0, 10.05, 0, 0});
  EXPECT_NEAR(2.0, pool.target[0].info.cpa, 0.01);
}

// Against the closed form from relative position and velocity (flat earth,
// nautical miles and knots) over random encounters within 10 NM.
TEST(AisCollision, RandomEncountersAgreeWithTheClosedForm)
{
  std::mt19937 rng(4242);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int checked = 0;
  for (int i = 0; i < 500; ++i) {
    Encounter e{};
    e.ownCog = static_cast<int>(unit(rng) * 360);
    e.ownSog = unit(rng) * 20;
    e.bearing = unit(rng) * 360;
    e.range = 0.5 + unit(rng) * 9.5;
    e.targetCog = static_cast<int>(unit(rng) * 360);
    e.targetSog = unit(rng) * 25;
    AISPOOL pool;
    Compute(pool, e, 40.0, 10.0);

    double px = e.range * std::sin(e.bearing * DEG), py = e.range * std::cos(e.bearing * DEG);
    double vx = e.targetSog * std::sin(e.targetCog * DEG) - e.ownSog * std::sin(e.ownCog * DEG);
    double vy = e.targetSog * std::cos(e.targetCog * DEG) - e.ownSog * std::cos(e.ownCog * DEG);
    double v2 = vx * vx + vy * vy;
    if (v2 < 0.25) continue;  // no meaningful relative motion
    double t = -(px * vx + py * vy) / v2;
    double cpa = t <= 0 ? e.range : std::hypot(px + vx * t, py + vy * t);
    double tcpa = t <= 0 ? 0.0 : t * 60;
    // Courses are taken to whole degrees by the relative-motion step.
    EXPECT_NEAR(cpa, pool.target[0].info.cpa, 0.02 * e.range + 0.01) << i;
    EXPECT_NEAR(tcpa, pool.target[0].info.tcpa, 0.02 * e.range / std::sqrt(v2) * 60 + 0.05) << i;
    ++checked;
  }
  EXPECT_GT(checked, 450);
}

TEST(AisCollision, EmptyTableAndUncomputableTargets)
{
  AISPOOL pool;
  ais_InitStruct(&pool);
  pool.target[0].info.inUse = 1;
  pool.target[0].info.latitude = 10.0;
  pool.target[0].info.longitude = 10.1;
  pool.targetCount = 1;
  ais_Calculate_CollisionValue(0, 0, DegrPos{10.0, 10.0}, &pool);
  ASSERT_DOUBLE_EQ(10.0, ais_LastSavedShipPosition().latitude);

  // Entry 0 unused: nothing changes, not even the last own-ship position.
  AISPOOL empty;
  ais_InitStruct(&empty);
  EXPECT_EQ(QMX_SUCCESS, ais_Calculate_CollisionValue(0, 0, DegrPos{20.0, 20.0}, &empty));
  EXPECT_DOUBLE_EQ(10.0, ais_LastSavedShipPosition().latitude);

  // A target beyond the latitudes the distance accepts keeps its values;
  // the next one is still computed.
  ais_InitStruct(&pool);
  pool.target[0].info.inUse = 1;
  pool.target[0].info.latitude = 85.0;
  pool.target[0].info.cpa = 7.0;
  pool.target[0].info.tcpa = 3.0;
  pool.target[1].info.inUse = 1;
  pool.target[1].info.latitude = 50.1;
  pool.targetCount = 2;
  EXPECT_EQ(0, pool.target[1].info.cpaValid) << "a new target has no collision values yet";
  ais_Calculate_CollisionValue(0, 0, DegrPos{50.0, 0.0}, &pool);
  EXPECT_DOUBLE_EQ(7.0, pool.target[0].info.cpa);
  EXPECT_DOUBLE_EQ(3.0, pool.target[0].info.tcpa);
  EXPECT_EQ(0, pool.target[0].info.cpaValid);
  EXPECT_NEAR(6.0, pool.target[1].info.cpa, 0.02);
  EXPECT_EQ(1, pool.target[1].info.cpaValid);
  EXPECT_DOUBLE_EQ(50.0, ais_LastSavedShipPosition().latitude);
}
