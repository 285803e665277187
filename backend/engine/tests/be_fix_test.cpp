// The fix manager: the fix state from the back-end page, its alarms and
// their delays, the GPS trim and the course by variation mode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "backend/engine/tests/be_engine_world.h"

namespace {

struct Sent {
  uint32_t code, state;
};

class FixManagerTest : public ::testing::Test {
 protected:
  void Start()
  {
    world_ = std::make_unique<EngineWorld>();
    EngineWorld::Running(&c_);
  }
  // One pass at `now`; the alarms it sent.
  std::vector<Sent> Pass(uint32_t now)
  {
    EXPECT_EQ(QMX_SUCCESS, Fix_Manager(EngineWorld::bkend(), &c_, &c_.fix, now));
    std::vector<Sent> v;
    for (const AlarmMsg &a : EngineWorld::Alarms()) {
      EXPECT_EQ(a.code & 0xFF00, a.group);
      v.push_back({a.code, a.state});
    }
    return v;
  }
  NmeaDB *db() { return &EngineWorld::page6()->db; }

  std::unique_ptr<EngineWorld> world_;
  NavEngineContext c_;
};

bool operator==(const Sent &a, const Sent &b) { return a.code == b.code && a.state == b.state; }
std::ostream &operator<<(std::ostream &o, const Sent &s)
{
  return o << std::hex << "{0x" << s.code << ", " << s.state << "}";
}
using V = std::vector<Sent>;

}  // namespace

TEST_F(FixManagerTest, NoGpsAtStartThenAValidFix)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  EXPECT_EQ((V{{0x2001, 1}}), Pass(2000));  // first pass: no fix, at once
  EXPECT_EQ(1u, c_.previousState);
  EXPECT_EQ(V{}, Pass(3000));
  EXPECT_EQ(V{}, Pass(9000));

  EngineWorld::SetFix(43.5, 7.25, 120.0, 6.5);
  EXPECT_EQ((V{{0x2001, 0}}), Pass(9001));  // a valid fix clears at once
  EXPECT_EQ(43.5, c_.fix.latitude);
  EXPECT_EQ(7.25, c_.fix.longitude);
  EXPECT_EQ(120.0, c_.fix.cog);
  EXPECT_EQ(6.5, c_.fix.sog);
  EXPECT_EQ((uint32_t)BE_FIX_VALID, c_.fix.lastReported);
  EXPECT_EQ(V{}, Pass(9500));

  // The position lost: reported once it has lasted 515 ticks.
  db()->positionStatus = NM_NEVER;
  EXPECT_EQ(V{}, Pass(10000));
  EXPECT_EQ(V{}, Pass(10515));
  EXPECT_EQ((V{{0x2001, 1}}), Pass(10516));
  EXPECT_EQ(43.5, c_.fix.latitude);  // the last position stays
}

TEST_F(FixManagerTest, ABadSourceStatusIsReportedAfterTenSecondsOnly)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  EngineWorld::SetFix(10.0, 20.0, 0.0, 0.0);
  EXPECT_EQ((V{{0x2001, 0}}), Pass(100));  // first report: the state found

  // RMC 'V' for 900 ticks, then 'A' again: nothing at all.
  db()->rmcStatus = 'V';
  EXPECT_EQ(V{}, Pass(200));
  EXPECT_EQ(V{}, Pass(1100));
  db()->rmcStatus = 'A';
  EXPECT_EQ(V{}, Pass(1101));

  // GGA quality '0' for longer than 1030 ticks: bad fix on, then off.
  db()->gpsQuality = '0';
  db()->gpsQualityStatus = NM_VALID;
  EXPECT_EQ(V{}, Pass(2000));
  EXPECT_EQ(V{}, Pass(3030));
  EXPECT_EQ((V{{0x2000, 1}}), Pass(3031));
  // An invalid group keeps the last status value.
  db()->gpsQualityStatus = NM_INVALID;
  EXPECT_EQ(V{}, Pass(3100));
  db()->gpsQualityStatus = NM_EMPTY;  // no data counts as good
  EXPECT_EQ((V{{0x2000, 0}}), Pass(3101));
}

TEST_F(FixManagerTest, ALocalDatumOtherThanWgs84MeansNoFix)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  EngineWorld::SetFix(10.0, 20.0, 0.0, 0.0);
  std::memcpy(db()->localDatum, "W84", 4);
  db()->localDatumStatus = NM_VALID;
  EXPECT_EQ((V{{0x2001, 0}}), Pass(100));

  std::memcpy(db()->localDatum, "NAD", 4);
  EXPECT_EQ(V{}, Pass(200));
  EXPECT_EQ(V{}, Pass(715));
  EXPECT_EQ((V{{0x2002, 1}}), Pass(716));
  // Back to WGS 84: the valid fix clears with 0x2001.
  std::memcpy(db()->localDatum, "W84", 4);
  EXPECT_EQ((V{{0x2001, 0}}), Pass(800));
}

TEST_F(FixManagerTest, APositionPresentButOutOfRangeIsNoFix)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  EngineWorld::SetFix(10.0, 20.0, 0.0, 0.0);
  EXPECT_EQ((V{{0x2001, 0}}), Pass(100));
  // The decoder marks a position whose fields are out of range invalid;
  // the fix must not stay valid on the last good position.
  db()->latitude = 95.0;
  db()->positionStatus = NM_INVALID;
  EXPECT_EQ(V{}, Pass(200));
  EXPECT_EQ((V{{0x2001, 1}}), Pass(716));
  EXPECT_EQ(10.0, c_.fix.latitude);
}

TEST_F(FixManagerTest, TrimAndVariationModeApplyToThePositionAndCourse)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  c_.trim.latOffset = 1.5;
  c_.trim.lonOffset = 2.0;
  c_.trim.magVar = 5.0;
  c_.trim.varMode = 2;
  EngineWorld::SetFix(89.0, 179.0, 2.0, 4.0);
  Pass(100);
  EXPECT_EQ(90.0, c_.fix.latitude);
  EXPECT_DOUBLE_EQ(-179.0, c_.fix.longitude);
  EXPECT_DOUBLE_EQ(357.0, c_.fix.cog);

  c_.trim.varMode = 3;
  EXPECT_EQ(BE_ERR_BAD_SWITCH, Fix_Manager(EngineWorld::bkend(), &c_, &c_.fix, 200));
}

TEST(FixUtilities, OffsetsClampTheLatitudeAndWrapTheLongitude)
{
  struct Case {
    double lat, lon, dlat, dlon, wantLat, wantLon;
  } cases[] = {
      {45.0, 10.0, 0.0, 0.0, 45.0, 10.0},     {89.5, 10.0, 1.0, 0.0, 90.0, 10.0},
      {-89.5, 10.0, -1.0, 0.0, -90.0, 10.0},  {10.0, 179.5, 0.0, 1.0, 10.0, -179.5},
      {10.0, -179.5, 0.0, -1.0, 10.0, 179.5}, {10.0, 20.0, 0.001, -0.002, 10.001, 19.998},
  };
  for (const Case &k : cases) {
    GpsTrim trim = {};
    trim.latOffset = k.dlat;
    trim.lonOffset = k.dlon;
    DegrPos p = {k.lat, k.lon};
    EXPECT_EQ(QMX_SUCCESS, Add_Ship_Offsets(&trim, &p));
    EXPECT_NEAR(k.wantLat, p.latitude, 1e-12) << k.lat << " " << k.dlat;
    EXPECT_NEAR(k.wantLon, p.longitude, 1e-12) << k.lon << " " << k.dlon;
  }
  NavTime t = {1, 2, 3};
  EXPECT_EQ(3723.0, Convert_Time_In_Seconds(&t));
}
