// The data bodies of the ANSWER queue: the due rule, every body field by
// field with its flags, the satellite groups and the fix's AIS refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "backend/engine/tests/be_engine_world.h"
#include "kernel/navmaths/nv_wind.h"

namespace {

// Fixture for the bodies on the ANSWER queue. A test fills the page 6 database or page 7, offers a
// kind at a chosen clock value and checks the body by byte offset or by field. Start() has to
// follow RUN_IN_OWN_IPC_NAMESPACE(), so it is called from the test body and not from SetUp().
class AnswerTest : public ::testing::Test {
 protected:
  void Start()
  {
    world_ = std::make_unique<EngineWorld>();
    clock_ = std::make_unique<FastClock>();
    EngineWorld::Running(&c_);
  }
  // Ends the clock before the fixture's members are destroyed, so it is gone while world_ still
  // exists.
  void TearDown() override { clock_.reset(); }
  // Requests the kind with period 0 and offers it once at `now`.
  std::vector<BackEndDataMsg> Offer(uint32_t kind, uint32_t now)
  {
    c_.request[kind].on = 1;
    // Success is returned whether or not the kind was due, so only the number of answers tells if
    // something was sent.
    EXPECT_EQ(QMX_SUCCESS, Send_BackEnd_Data(c_.request, kind, &c_.satellites, now, &c_.trim));
    return EngineWorld::Answers();
  }
  // For kinds that must give exactly one body. `now` has to be later than the kind's previous
  // offer, since even with period 0 the same clock value is not due again. If nothing came, a
  // zeroed message is returned, so the test fails on its checks instead of reading past an empty
  // vector.
  BackEndDataMsg OfferOne(uint32_t kind, uint32_t now)
  {
    std::vector<BackEndDataMsg> v = Offer(kind, now);
    EXPECT_EQ(1u, v.size());
    if (v.empty()) return BackEndDataMsg{};
    EXPECT_EQ(1u, v[0].type);
    EXPECT_EQ(kind, v[0].kind);
    return v[0];
  }
  NmeaDB *db() { return &EngineWorld::page6()->db; }

  std::unique_ptr<EngineWorld> world_;
  std::unique_ptr<FastClock> clock_;
  NavEngineContext c_;
};

// The 32-bit word at a byte offset of a body.
uint32_t Word(const BackEndDataMsg &m, size_t offset)
{
  uint32_t w;
  // Copied instead of read through a cast pointer, as body offsets need not suit the alignment of
  // the type. The caller keeps offset + 4 within the body.
  std::memcpy(&w, m.body.bytes + offset, 4);
  return w;
}

// Joins the words at offset and offset + 4. The offset need not be a multiple of 8: the signal
// quality body has a double at 4.
double DoubleAt(const BackEndDataMsg &m, size_t offset)
{
  return ut_DoubleFromWords(Word(m, offset), Word(m, offset + 4));
}

}  // namespace

TEST_F(AnswerTest, FixBodyCarriesTheTrimmedPositionAndRefreshesTheAisTargets)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  EngineWorld::SetFix(43.25, 7.5, 95.0, 12.0);
  db()->magVar = -1.5;
  db()->magVarStatus = NM_VALID;
  db()->antennaAltitude = 18.5;
  db()->antennaAltitudeStatus = NM_NEVER;
  // The trim is added to the fix: 43.25 + 0.001 gives 43.251 and 7.5 - 0.002 gives 7.498, the
  // position expected in the body.
  c_.trim.latOffset = 0.001;
  c_.trim.lonOffset = -0.002;
  c_.trim.varMode = 2;  // does not apply to the fix body
  c_.trim.magVar = 10.0;
  // One AIS target 2 NM north of the ship, going south at 12 knots.
  aisTargetINFO &t = EngineWorld::page6()->aisPool.target[0].info;
  t.inUse = 1;
  EngineWorld::page6()->aisPool.targetCount = 1;
  // Measured from the trimmed position, not the raw one. One minute of latitude is one nautical
  // mile, so 2/60 of a degree puts the target 2 NM north.
  t.latitude = 43.251 + 2.0 / 60.0;
  t.longitude = 7.498;
  t.positionValid = 1;
  t.cog = 180.0;
  t.sog = 12.0;
  t.cogValid = t.sogValid = 1;

  BackEndDataMsg m = OfferOne(BE_KIND_FIX, 5000);
  // Field by field at the byte offsets of the body: doubles high word first.
  EXPECT_DOUBLE_EQ(43.251, DoubleAt(m, 0));
  // The trimmed coordinates are sums and may differ in the last bits, so they get the tolerant
  // comparison; the fields below are plain copies and are compared exactly.
  EXPECT_DOUBLE_EQ(7.498, DoubleAt(m, 8));
  EXPECT_EQ(95.0, DoubleAt(m, 16));
  EXPECT_EQ(12.0, DoubleAt(m, 24));
  EXPECT_EQ(-1.5, DoubleAt(m, 32));
  EXPECT_EQ(18.5, DoubleAt(m, 40));  // copied whatever its status
  // Flags in the order of the six doubles. The last is 0 because the altitude status is NM_NEVER,
  // although its value was copied.
  const uint32_t flags[] = {1, 1, 1, 1, 1, 0};
  for (int i = 0; i < 6; i++) EXPECT_EQ(flags[i], Word(m, 48 + 4 * i)) << "flag " << i;
  // Relative motion (-11.95, -10.95) kn from (0, 2) NM: closest 1.47 NM
  // in 5 minutes.
  EXPECT_NEAR(1.475, (double)t.cpa, 0.02);
  // t refers to the target in page 6, so these values were written there by sending the fix. Time
  // to the closest point is 2 x 10.95 / (11.95² + 10.95²), about 0.083 hours or 5.0 minutes.
  EXPECT_NEAR(5.0, (double)t.tcpa, 0.1);

  // A position out of range: copied, flags 0.
  db()->positionStatus = NM_INVALID;
  m = OfferOne(BE_KIND_FIX, 5001);
  EXPECT_EQ(0u, m.body.fix.latFlag);
  EXPECT_EQ(0u, m.body.fix.lonFlag);
}

TEST_F(AnswerTest, AKindIsDueWhenItsPeriodHasPassed)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  DataRequestEntry *r = &c_.request[BE_KIND_TIME];
  EXPECT_EQ(1u, Offer(BE_KIND_TIME, 100).size());  // newly requested: due at once
  EXPECT_EQ(0u, Offer(BE_KIND_TIME, 100).size());  // same clock: not again
  EXPECT_EQ(1u, Offer(BE_KIND_TIME, 101).size());

  // The last send was at 101. At 204 exactly 103 ticks have passed, which is not enough; at 205 it
  // is 104, and the kind is due.
  r->period = 103;
  EXPECT_EQ(0u, Offer(BE_KIND_TIME, 204).size());
  EXPECT_EQ(1u, Offer(BE_KIND_TIME, 205).size());
  // lastDue takes the clock of the send, not the old value plus the period, which would be 204.
  // Late passes therefore push later sends back.
  EXPECT_EQ(205u, r->lastDue);
  r->on = 0;
  // Called directly because Offer() would switch the kind on again.
  EXPECT_EQ(QMX_SUCCESS, Send_BackEnd_Data(c_.request, BE_KIND_TIME, &c_.satellites, 999, &c_.trim));
  EXPECT_EQ(0u, EngineWorld::Answers().size());
  // Kinds 8 and 10 are never requested, kind 13 has no body.
  BackEndDataMsg m = OfferOne(BE_KIND_AIS, 1000);
  EXPECT_EQ((uint32_t)BE_KIND_AIS, m.kind);
}

TEST_F(AnswerTest, AFullAnswerQueueLosesTheBodyButTheKindWasDue)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  BackEndDataMsg filler = {};
  filler.type = 1;
  filler.kind = 99;
  // Sends until the queue refuses, so the test does not depend on the queue's capacity. Kind 99
  // tells these messages from a fix body.
  int sent = 0;
  while (Frontend_Queues_Send(QMX_QUEUE_ANSWER, &filler) == QMX_SUCCESS) sent++;
  ASSERT_GT(sent, 0);
  c_.request[BE_KIND_FIX].on = 1;
  // The refused send is not reported and lastDue still moves to 700, so the lost body is not
  // retried before the next period.
  EXPECT_EQ(QMX_SUCCESS, Send_BackEnd_Data(c_.request, BE_KIND_FIX, &c_.satellites, 700, &c_.trim));
  EXPECT_EQ(700u, c_.request[BE_KIND_FIX].lastDue);
  for (const BackEndDataMsg &m : EngineWorld::Answers()) EXPECT_EQ(99u, m.kind);
}

TEST_F(AnswerTest, ElevenSatellitesGoOutInGroupsOfFourThenANewSnapshot)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  // Nothing in view: nothing sent, the next due time takes a new snapshot.
  EXPECT_EQ(0u, Offer(BE_KIND_SATELLITES, 10).size());
  EXPECT_EQ(0u, c_.satellites.nextGroup);

  SatellitesInView &s = db()->satsInView;
  s.inView = 11;
  // The fields are elevation, azimuth, signal strength and satellite number, each offset by i so
  // that a mixed-up field or row shows in the checks below.
  for (int i = 0; i < 11; i++) s.sat[i] = SatInView{10 + i, 100 + i, 30 + i, 1 + i, NM_VALID};
  s.sat[5].status = NM_INVALID;
  db()->activeSats.number[0] = 3;
  db()->activeSats.number[1] = 9;
  db()->activeSats.count = 2;
  db()->activeSats.status = NM_VALID;

  // Each due time sends one group, so 11 satellites take three offers: 4, 4 and 3.
  std::vector<BackEndDataMsg> g1 = Offer(BE_KIND_SATELLITES, 11);
  s.sat[0].number = 77;  // not seen before the next snapshot
  std::vector<BackEndDataMsg> g2 = Offer(BE_KIND_SATELLITES, 12);
  std::vector<BackEndDataMsg> g3 = Offer(BE_KIND_SATELLITES, 13);
  ASSERT_EQ(4u, g1.size());
  ASSERT_EQ(4u, g2.size());
  ASSERT_EQ(3u, g3.size());
  std::vector<BackEndDataMsg> all = g1;
  all.insert(all.end(), g2.begin(), g2.end());
  all.insert(all.end(), g3.begin(), g3.end());
  for (int i = 0; i < 11; i++) {
    const SatelliteBody &b = all[i].body.satellite;
    EXPECT_EQ(i + 1, b.sequence);
    EXPECT_EQ(11, b.inView);
    EXPECT_EQ(1 + i, b.number);
    EXPECT_EQ(10 + i, b.elevation);
    EXPECT_EQ(100 + i, b.azimuth);
    EXPECT_EQ(30 + i, b.snr);
    EXPECT_EQ(1u, b.sequenceFlag);
    EXPECT_EQ(1u, b.inViewFlag);
    // Satellite 5 is invalid: its values are still copied but its own flags are 0. Sequence and
    // in-view flags stay 1, as they do not depend on the satellite's status.
    const uint32_t valid = i == 5 ? 0 : 1;
    EXPECT_EQ(valid, b.numberFlag) << i;
    EXPECT_EQ(valid, b.snrFlag) << i;
    EXPECT_EQ(valid, b.usedFlag) << i;
    // Satellites 3 and 9, at i = 2 and i = 8, are in the active list and so count as used.
    EXPECT_EQ((b.number == 3 || b.number == 9) ? 1 : 0, b.used) << i;
  }
  // The third group ended the round, so this offer takes a new snapshot and now shows number 77.
  std::vector<BackEndDataMsg> again = Offer(BE_KIND_SATELLITES, 14);
  ASSERT_EQ(4u, again.size());
  EXPECT_EQ(77, again[0].body.satellite.number);

  // A GPS announcing more satellites than the block holds: the 12 held
  // ones go out, with the announced count.
  s.inView = 40;
  c_.satellites.nextGroup = 0;  // as after a new request of the kind
  std::vector<BackEndDataMsg> big;
  // Three offers of four give the 12 satellites held, after which nextGroup is back at 0.
  for (uint32_t now = 20; now < 23; now++)
    for (const BackEndDataMsg &m : Offer(BE_KIND_SATELLITES, now)) big.push_back(m);
  ASSERT_EQ(12u, big.size());
  EXPECT_EQ(12, big[11].body.satellite.sequence);
  EXPECT_EQ(40, big[11].body.satellite.inView);
  EXPECT_EQ(0u, c_.satellites.nextGroup);
}

TEST_F(AnswerTest, TimesAreValidOnlyWithATwoOrThreeDimensionalFix)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  db()->utcDate = NmeaDate{14, 12, 26};
  db()->utcDateStatus = NM_VALID;
  db()->utcTime = NmeaTime{9, 30, 15};
  db()->utcTimeStatus = NM_VALID;
  db()->fixTime = NmeaTime{9, 30, 14};
  db()->fixTimeStatus = NM_VALID;

  // No fix mode has been set yet: date and times are copied, but their three flags at 20, 24 and
  // 28 stay 0.
  BackEndDataMsg m = OfferOne(BE_KIND_TIME, 50);
  EXPECT_EQ(14, m.body.bytes[0]);
  EXPECT_EQ(12, m.body.bytes[1]);
  EXPECT_EQ(26, m.body.bytes[2]);
  EXPECT_EQ(9u, Word(m, 4));
  EXPECT_EQ(30, m.body.bytes[8]);
  EXPECT_EQ(15, m.body.bytes[9]);
  EXPECT_EQ(14, m.body.bytes[17]);
  EXPECT_EQ(0u, Word(m, 20));
  EXPECT_EQ(0u, Word(m, 24));
  EXPECT_EQ(0u, Word(m, 28));

  // The mode is the character '3', not the number 3.
  db()->fixMode = '3';
  db()->fixModeStatus = NM_VALID;
  m = OfferOne(BE_KIND_TIME, 51);
  EXPECT_EQ(1u, Word(m, 20));
  EXPECT_EQ(1u, Word(m, 24));
  EXPECT_EQ(1u, Word(m, 28));
}

TEST_F(AnswerTest, TrueWindIsComputedFromTheRelativeWindAndTheShipsMotion)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  db()->relWindSpeed.knots = 15.0;
  db()->relWindSpeedStatus = NM_VALID;
  db()->relWindAngle = 40.0;
  db()->relWindAngleStatus = NM_VALID;
  db()->trueWindSpeed.knots = 99.0;  // the database's own: never passed on
  db()->trueWindSpeedStatus = NM_VALID;

  // Without a fix there is no ship's motion to compute with, so the three true wind flags are 0
  // while the relative wind is still valid.
  BackEndDataMsg m = OfferOne(BE_KIND_TRUE_REL_WIND, 60);
  EXPECT_EQ(15.0, DoubleAt(m, 24));
  EXPECT_EQ(40.0, DoubleAt(m, 32));
  EXPECT_EQ(0u, Word(m, 40));
  EXPECT_EQ(0u, Word(m, 44));
  EXPECT_EQ(0u, Word(m, 48));
  EXPECT_EQ(1u, Word(m, 52));
  EXPECT_EQ(1u, Word(m, 56));

  EngineWorld::SetFix(40.0, 3.0, 200.0, 6.0);
  m = OfferOne(BE_KIND_TRUE_REL_WIND, 61);
  double speed, angle, direction;
  // The expected values come from the same function, so exact equality holds; this checks the
  // inputs and the placing, not the wind formula. The body holds speed, direction, angle, while
  // the function returns speed, angle, direction.
  ASSERT_EQ(QMX_SUCCESS, nv_CalcTrueWind(40.0, 15.0, 200.0, 6.0, &speed, &angle, &direction));
  EXPECT_EQ(speed, DoubleAt(m, 0));
  EXPECT_EQ(direction, DoubleAt(m, 8));
  EXPECT_EQ(angle, DoubleAt(m, 16));
  EXPECT_EQ(1u, Word(m, 40));
  EXPECT_EQ(1u, Word(m, 44));
  EXPECT_EQ(1u, Word(m, 48));
}

TEST_F(AnswerTest, InstrumentBodiesTakeTheFirstUnitAndTheirStatus)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  db()->satsInUse = 8;
  db()->satsInUseStatus = NM_VALID;
  db()->hdop = 0.9;
  db()->hdopStatus = NM_VALID;
  db()->gpsQuality = '2';
  db()->gpsQualityStatus = NM_VALID;
  db()->rmcStatus = 'A';
  db()->rmcStatusStatus = NM_INVALID;
  BackEndDataMsg m = OfferOne(BE_KIND_SIGNAL_QUALITY, 1);
  EXPECT_EQ(8u, Word(m, 0));
  EXPECT_EQ(0.9, DoubleAt(m, 4));
  EXPECT_EQ('2', m.body.bytes[12]);
  EXPECT_EQ('A', m.body.bytes[14]);
  // Satellites in use, HDOP and GPS quality are valid. The rest are 0, since the RMC status is
  // invalid and nothing else was set.
  const uint32_t sq[] = {1, 1, 1, 0, 0, 0, 0};
  for (int i = 0; i < 7; i++) EXPECT_EQ(sq[i], Word(m, 20 + 4 * i)) << i;

  db()->depthTrans.metres = 12.5;
  db()->depthTrans.feet = 41.0;
  db()->depthTransStatus = NM_VALID;
  db()->waterTemp = 18.0;
  db()->waterTempStatus = NM_EMPTY;
  m = OfferOne(BE_KIND_SENSOR, 2);
  EXPECT_EQ(18.0, DoubleAt(m, 0));
  // The depth is sent in metres, the first unit, and not as the 41.0 feet stored beside it. Water
  // speed below goes out in knots in the same way.
  EXPECT_EQ(12.5, DoubleAt(m, 8));
  EXPECT_EQ(0u, Word(m, 32));
  EXPECT_EQ(1u, Word(m, 36));
  EXPECT_EQ(0u, Word(m, 40));

  db()->waterSpeed.knots = 6.2;
  db()->waterSpeed.kmh = 11.5;
  db()->waterSpeedStatus = NM_VALID;
  db()->magHeading = 271.0;
  db()->magHeadingStatus = NM_VALID;
  m = OfferOne(BE_KIND_VHW, 3);
  EXPECT_EQ(6.2, DoubleAt(m, 0));
  EXPECT_EQ(271.0, DoubleAt(m, 16));
  EXPECT_EQ(1u, Word(m, 24));
  EXPECT_EQ(0u, Word(m, 28));
  EXPECT_EQ(1u, Word(m, 32));

  db()->currDrift[0] = 1.25;
  db()->currDriftStatus = NM_VALID;
  m = OfferOne(BE_KIND_FLOW, 4);
  EXPECT_EQ(1.25, DoubleAt(m, 16));
  EXPECT_EQ(1u, Word(m, 32));
}

TEST_F(AnswerTest, NavigationBodiesCopyPageSeven)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  NavDataBkendDB *p = EngineWorld::page7();
  TD_SetBod(p, 45.0);
  ND_SetRng(p, 3.25);
  ND_SetBrg(p, 47.5);
  ND_SetXte(p, -0.12);
  // The second word packs minutes in the low byte (0x14 = 20) and seconds in the high byte (0x0A =
  // 10). The body has them as separate bytes at 36 and 37.
  ND_SetTtg(p, 1, 0x0A14);  // 1 h 20 min 10 s
  ND_SetCmg(p, 44.0);
  ND_SetSmg(p, 6.1);
  ND_SetWcv(p, 6.0);
  ND_SetHts(p, 357.5);
  ND_SetPrxDist(p, 3.2);

  BackEndDataMsg m = OfferOne(BE_KIND_USUAL_NAV, 1);
  EXPECT_EQ(45.0, DoubleAt(m, 0));
  EXPECT_EQ(3.25, DoubleAt(m, 8));
  EXPECT_EQ(47.5, DoubleAt(m, 16));
  EXPECT_EQ(-0.12, DoubleAt(m, 24));
  EXPECT_EQ(1u, Word(m, 32));
  EXPECT_EQ(20, m.body.bytes[36]);
  EXPECT_EQ(10, m.body.bytes[37]);
  for (int i = 0; i < 5; i++) EXPECT_EQ(1u, Word(m, 40 + 4 * i));

  m = OfferOne(BE_KIND_SPECIAL_NAV, 2);
  // In body order, each value with a flag of its own from offset 40 on.
  const double want[] = {44.0, 6.1, 6.0, 357.5, 3.2};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(want[i], DoubleAt(m, 8 * i));
    EXPECT_EQ(1u, Word(m, 40 + 4 * i));
  }
}
