// The navigation manager: route-leg data against an independent rhumb-line
// table, arrival alarms, the bearing line and the page-7 parts.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "backend/engine/tests/be_engine_world.h"

namespace {

class NavigationTest : public ::testing::Test {
 protected:
  void Start()
  {
    world_ = std::make_unique<EngineWorld>();
    EngineWorld::Running(&c_);
    c_.fix.lastReported = BE_FIX_VALID;
  }
  void Ship(double lat, double lon, double cog = 0.0, double sog = 0.0)
  {
    c_.fix.latitude = lat;
    c_.fix.longitude = lon;
    c_.fix.cog = cog;
    c_.fix.sog = sog;
  }
  void Follow(int16_t index, MeterPos prev, MeterPos target, uint32_t mode = 1)
  {
    c_.follow = FollowRequest{mode, index, prev.x, prev.y, target.x, target.y, BE_PHASE_NEW};
  }
  QMX_Status Pass() { return Navigation_Manager(EngineWorld::navdata(), &c_, &c_.fix); }
  const NavDataBkendDB &page() { return *EngineWorld::page7(); }

  std::unique_ptr<EngineWorld> world_;
  NavEngineContext c_;
};

double Angle(double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); }

// Difference of two bearings in degrees, -180..180.
double BearingDiff(double a, double b)
{
  double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
  return d;
}

}  // namespace

// Bearings, ranges and cross-track errors of legs across the date line, at
// high latitude and along the axes, against rhumb lines computed by an
// independent geodesic library (tests/data/README.md) on the sphere of
// radius 6378388 m. The maths put the Mercator latitude on the ellipsoid of
// that radius and flattening 1/297, so their bearings are that ellipsoid's
// rhumb bearings (checked to 0.005 degree) and differ from the
// sphere's by up to 0.14 degree on these legs; their ranges, in minutes of
// latitude along that line, differ from the sphere's by up to 0.7 %.
TEST_F(NavigationTest, LegDataAgreeWithIndependentRhumbLines)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  std::ifstream in(std::string(PLOTTER_TEST_DATA) + "/rhumb_legs.txt");
  ASSERT_TRUE(in.good());
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string name;
    double plat, plon, tlat, tlon, slat, slon, legAz, legNm, tgtAz, tgtNm, cmgAz, cmgNm, eLeg, eTgt, eCmg, xte;
    s >> name >> plat >> plon >> tlat >> tlon >> slat >> slon >> legAz >> legNm >> tgtAz >> tgtNm >> cmgAz >> cmgNm >>
        eLeg >> eTgt >> eCmg >> xte;
    ASSERT_FALSE(s.fail()) << line;
    cases++;
    Follow(1, be_Metres(plat, plon), be_Metres(tlat, tlon));
    Ship(slat, slon);
    ASSERT_EQ(QMX_SUCCESS, Pass()) << name;
    const NavFollowPart &f = page().follow;
    ASSERT_EQ(1u, f.fdValidity) << name;
    ASSERT_EQ(1u, f.fdActive) << name;
    EXPECT_NEAR(tlat, f.tdLatitude, 1e-4) << name;
    EXPECT_NEAR(0.0, BearingDiff(tlon, f.tdLongitude), 1e-4) << name;

    EXPECT_NEAR(0.0, BearingDiff(Angle(eLeg), f.tdBod), 0.005) << name;
    EXPECT_NEAR(0.0, BearingDiff(Angle(eTgt), f.ndBrg), 0.005) << name;
    EXPECT_NEAR(0.0, BearingDiff(Angle(eCmg), f.ndCmg), 0.005) << name;
    EXPECT_NEAR(0.0, BearingDiff(Angle(legAz), f.tdBod), 0.15) << name;
    EXPECT_NEAR(0.0, BearingDiff(Angle(tgtAz), f.ndBrg), 0.15) << name;
    EXPECT_NEAR(0.0, BearingDiff(Angle(cmgAz), f.ndCmg), 0.15) << name;
    EXPECT_NEAR(legNm, f.tdRod, legNm * 0.007) << name;
    EXPECT_NEAR(tgtNm, f.ndRng, tgtNm * 0.007) << name;

    // Cross-track error against the shortest distance from the ship to the
    // rhumb line (negative to starboard). The maths scale it by the
    // distance factor of the leg's middle latitude in whole degrees, which
    // at 75-79 degrees costs up to 3 %.
    EXPECT_NEAR(xte, f.ndXte, std::fabs(xte) * 0.035 + 0.01) << name;
    EXPECT_EQ(0u, f.ndOvsFlag) << name;
  }
  EXPECT_EQ(10, cases);
}

TEST_F(NavigationTest, ApproachingTheTargetRaisesTheProximityAlarmOnce)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  const MeterPos prev = be_Metres(43.0, 5.0), target = be_Metres(43.0, 5.1);
  const double nmLon = 1.0 / 60.0 / std::cos(43.0 / 57.29577951308232);  // one NM east
  Follow(7, prev, target);
  Ship(43.0, 5.1 - 0.1 * nmLon, 90.0, 10.0);  // 0.1 NM to go at 10 kn: 36 s
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ((uint32_t)BE_PHASE_FOLLOWING, c_.follow.phase);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  NavTime ttg = page().follow.ndTtg;
  EXPECT_EQ(0, ttg.hours);
  EXPECT_EQ(0, ttg.minutes);
  EXPECT_NEAR(36, ttg.seconds, 1);
  EXPECT_EQ(0u, page().follow.ndPrxFlag);
  EXPECT_NEAR(10.0, page().follow.ndWcv, 0.01);
  EXPECT_NEAR(10.0, page().follow.ndSmg, 0.01);
  EXPECT_NEAR(0.0, page().follow.ndHts, 0.01);
  EXPECT_TRUE(EngineWorld::Alarms().empty());

  Ship(43.0, 5.1 - 0.05 * nmLon, 90.0, 10.0);  // 18 s to go
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(1u, page().follow.ndPrxFlag);
  EXPECT_EQ((uint32_t)BE_PHASE_IDLE, c_.follow.phase);
  std::vector<AlarmMsg> alarms = EngineWorld::Alarms();
  ASSERT_EQ(1u, alarms.size());
  EXPECT_EQ(0x4000u, alarms[0].code);
  EXPECT_EQ(0x4000u, alarms[0].group);
  EXPECT_EQ(1u, alarms[0].state);
  EXPECT_EQ(7u, alarms[0].data[0]);
  EXPECT_EQ((uint32_t)prev.x, alarms[0].data[1]);
  EXPECT_EQ((uint32_t)prev.y, alarms[0].data[2]);
  EXPECT_EQ((uint32_t)target.x, alarms[0].data[3]);
  EXPECT_EQ((uint32_t)target.y, alarms[0].data[4]);

  // The leg is finished: the page keeps its last values.
  const NavFollowPart kept = page().follow;
  Ship(43.0, 5.2, 90.0, 10.0);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(0, std::memcmp(&kept, &page().follow, sizeof kept));
  EXPECT_TRUE(EngineWorld::Alarms().empty());

  // The next leg clears the shown flags and starts a new follow part.
  Follow(8, target, be_Metres(43.0, 5.2));
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(0u, c_.navAlarm[0].shown);
  EXPECT_EQ(8, page().follow.tdWptId);
}

TEST_F(NavigationTest, PassingTheTargetRaisesTheOvershootAlarm)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Follow(3, be_Metres(-10.0, 100.0), be_Metres(-10.1, 100.0));
  Ship(-10.05, 100.0, 180.0, 0.0);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(0u, page().follow.ndOvsFlag);
  // No speed: no time to go.
  NavTime ttg = page().follow.ndTtg;
  EXPECT_EQ(-1, ttg.hours);
  EXPECT_EQ(-1, ttg.minutes);
  EXPECT_EQ(-1, ttg.seconds);
  EXPECT_EQ(0u, page().follow.ndPrxFlag);

  Ship(-10.12, 100.0, 180.0, 0.0);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(1u, page().follow.ndOvsFlag);
  std::vector<AlarmMsg> alarms = EngineWorld::Alarms();
  ASSERT_EQ(1u, alarms.size());
  EXPECT_EQ(0x4001u, alarms[0].code);
  EXPECT_EQ(1u, alarms[0].state);
  EXPECT_EQ(3u, alarms[0].data[0]);
  EXPECT_EQ((uint32_t)BE_PHASE_IDLE, c_.follow.phase);
}

TEST_F(NavigationTest, RequestsWaitForAFixAndModeZeroClearsTheFollowPart)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  EXPECT_EQ(0u, page().follow.fdValidity);

  c_.fix.lastReported = BE_FIX_NONE;
  Follow(2, be_Metres(1.0, 1.0), be_Metres(1.1, 1.0));
  Ship(1.05, 1.0);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ((uint32_t)BE_PHASE_NEW, c_.follow.phase);
  EXPECT_EQ(0u, page().follow.fdValidity);

  c_.fix.lastReported = BE_FIX_VALID;
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(1u, page().follow.fdActive);
  EXPECT_GT(page().follow.ndRng, 0.0);

  Follow(-1, MeterPos{0, 0}, MeterPos{0, 0}, 0);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ((uint32_t)BE_PHASE_IDLE, c_.follow.phase);
  NavFollowPart zero = {};
  zero.fdValidity = 1;
  EXPECT_EQ(0, std::memcmp(&zero, &page().follow, sizeof zero));
}

TEST_F(NavigationTest, BearingLineDistanceIsSignedAcrossTheLine)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  const double lat = 30.0, lon = 10.0;
  const double nmLon = 1.0 / 60.0 / std::cos(lat / 57.29577951308232);
  const MeterPos origin = be_Metres(lat, lon - nmLon);  // 1 NM west of the ship
  c_.manual = ManualRequest{1, 90.0, origin.x, origin.y, BE_PHASE_NEW};
  Ship(lat, lon, 80.0, 5.0);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(1u, page().manual.mdValidity);
  EXPECT_EQ(1u, page().manual.mdActive);
  EXPECT_EQ(90.0, page().manual.mdBod);
  EXPECT_NEAR(0.0, page().manual.mdXte, 1e-3);
  EXPECT_NEAR(10.0, page().manual.mdHts, 1e-9);

  // On the line's origin, one mile to the north: one mile to port.
  const MeterPos o2 = be_Metres(lat, lon);
  c_.manual = ManualRequest{1, 90.0, o2.x, o2.y, BE_PHASE_NEW};
  Ship(lat + 1.0 / 60.0, lon, 100.0, 5.0);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_NEAR(1.0, page().manual.mdXte, 1e-3);
  EXPECT_NEAR(350.0, page().manual.mdHts, 1e-9);
  // Following: recomputed each pass with the bearing on the page.
  Ship(lat - 1.0 / 60.0, lon, 100.0, 5.0);
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_NEAR(-1.0, page().manual.mdXte, 1e-3);

  c_.manual.on = 0;
  c_.manual.phase = BE_PHASE_NEW;
  ASSERT_EQ(QMX_SUCCESS, Pass());
  EXPECT_EQ(1u, page().manual.mdValidity);
  EXPECT_EQ(0u, page().manual.mdActive);
  EXPECT_EQ(0.0, page().manual.mdXte);
}
