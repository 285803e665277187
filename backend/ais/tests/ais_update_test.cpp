/*
 * Checks how AIS message records become target data in two steps. Small builders make records in
 * raw message units, Convert decodes one into a blank target through AISManager::DecodeData, and
 * the tests compare the scaled values and their validity flags. The merge tests hand such a
 * converted target to AISManager::UpdateData, which folds it into a stored target according to the
 * message type. Values and flags are checked apart, because a group marked not valid may still
 * hold an older value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "backend/ais/ais_manager.h"
#include "backend/ais/ais_table.h"

using namespace ais_manager;

namespace {

// A record in the initial state of a table entry.
aisTargetINFO Fresh()
{
  // The pool is static but initialised again on each call, so nothing carries over between tests;
  // the caller gets its own copy of the first entry.
  static AISPOOL pool;
  ais_InitStruct(&pool);
  return pool.target[0].info;
}

AISClassAPositionReport ClassA()
{
  AISClassAPositionReport m;
  // Raw units: speed and course in tenths, position in 1/600000 degree. Latitude 48.5 becomes
  // 29100000 and comes back without rounding loss.
  m.messageType = 1;
  m.mmsi = 244740981;
  m.navigationStatus = 0;
  m.rot = 0;
  m.sog = 123;
  m.positionAccuracy = 1;
  m.latitude = static_cast<int32_t>(48.5 * 600000);
  m.longitude = static_cast<int32_t>(-123.25 * 600000);
  m.courseOverGround = 2240;
  m.trueHeading = 215;
  m.timeStamp = 33;
  return m;
}

AISClassAExtendedPositionReport Static()
{
  AISClassAExtendedPositionReport m;
  m.messageType = 5;
  // Same MMSI as ClassA(), so the merge tests combine two reports of one ship.
  m.mmsi = 244740981;
  std::strcpy(m.name, "EVER DIADEM");
  std::strcpy(m.callSign, "3FOF8");
  std::strcpy(m.destination, "NEW YORK");
  m.imoNumber = 9134270;
  // Packed as A from bit 21, B from bit 12, C from bit 6 and D from bit 0.
  m.dimensionReference = (225 << 21) | (70 << 12) | (1 << 6) | 31;
  m.eta = (5 << 16) | (15 << 11) | (16 << 6) | 0;
  m.shipType = 70;
  m.maxDraught = 122;
  return m;
}

aisTargetINFO Convert(const AISMessageRecord &r)
{
  aisTargetINFO t = Fresh();
  // A failed expectation does not stop the test, so the target is returned even when decoding
  // fails.
  EXPECT_EQ(QMX_SUCCESS, AISManager::DecodeData(r, t));
  return t;
}

int Eta(int month, int day, int hour, int minute) { return (month << 16) | (day << 11) | (hour << 6) | minute; }

}  // namespace

TEST(AisUpdate, ClassAReportIntoTargetFields)
{
  aisTargetINFO t = Convert(ClassA());
  EXPECT_EQ(244740981u, t.mmsi);
  EXPECT_EQ(1u, t.mmsiValid);
  EXPECT_EQ(1, t.lastMsg);
  EXPECT_EQ(1u, t.lastMsgValid);
  EXPECT_EQ(0, t.navStatus);
  EXPECT_DOUBLE_EQ(12.3, t.sog);
  EXPECT_DOUBLE_EQ(48.5, t.latitude);
  EXPECT_DOUBLE_EQ(-123.25, t.longitude);
  EXPECT_EQ(1u, t.positionValid);
  EXPECT_DOUBLE_EQ(224.0, t.cog);
  EXPECT_EQ(215, t.trueHeading);
  EXPECT_EQ(33, t.utcSec);
  EXPECT_EQ(0u, t.nameValid);
  EXPECT_EQ(0u, t.inUse);  // the caller decides the entry
}

TEST(AisUpdate, NotAvailableValuesWithdrawOnlyTheirGroup)
{
  AISClassAPositionReport m = ClassA();
  // 1023, 3600, 511 and 60 are the AIS codes for "not available" in these four fields; the flags
  // checked further down must survive beside them.
  m.sog = 1023;
  m.courseOverGround = 3600;
  m.trueHeading = 511;
  m.timeStamp = 60;
  aisTargetINFO t = Convert(m);
  EXPECT_EQ(0u, t.sogValid);
  EXPECT_EQ(0u, t.cogValid);
  EXPECT_EQ(0u, t.trueHeadingValid);
  EXPECT_EQ(0u, t.utcSecValid);
  EXPECT_EQ(1u, t.posAccuracyValid);
  EXPECT_EQ(1u, t.navStatusValid);
  EXPECT_EQ(1u, t.positionValid);

  m = ClassA();
  // One below the "not available" code, so it still counts as a speed: 102.2 knots.
  m.sog = 1022;
  m.courseOverGround = 3601;  // not used by the standard: not a course
  t = Convert(m);
  EXPECT_DOUBLE_EQ(102.2, t.sog);
  EXPECT_EQ(0u, t.cogValid);

  AISAircraftPositionReport sar;
  sar.messageType = 9;
  sar.mmsi = 111232511;
  sar.sog = 250;
  sar.altitude = 4095;
  sar.courseOverGround = 1545;
  sar.timeStamp = 15;
  t = Convert(sar);
  EXPECT_DOUBLE_EQ(250.0, t.sog);  // whole knots
  EXPECT_EQ(0u, t.altitudeValid);
  // 4095 means no altitude; 4094 is the highest code that still counts as one.
  sar.altitude = 4094;
  EXPECT_EQ(1u, Convert(sar).altitudeValid);
}

// Rate of turn: a signed byte, ROT = (code / 4.733)^2 degrees per minute,
// negative to port; +-127 turning fast without indicator; -128 not available.
TEST(AisUpdate, RateOfTurnBySquareLaw)
{
  struct Case {
    int code;
    double rot;
    unsigned valid;
  };
  // The square law holds up to code 126, about 708.7 degrees per minute. Codes 127 and -127 lie
  // outside it and give a fixed 5.0 and -5.0.
  const Case cases[] = {
      {0, 0.0, 1},
      {10, (10 / 4.733) * (10 / 4.733), 1},
      {-10, -(10 / 4.733) * (10 / 4.733), 1},
      {126, (126 / 4.733) * (126 / 4.733), 1},
      {127, 5.0, 1},
      {-127, -5.0, 1},
      {-128, 0.0, 0},
  };
  for (const Case &c : cases) {
    AISClassAPositionReport m = ClassA();
    // The cast gives the byte pattern: -10 becomes 246 and -128 becomes 128, so the sign has to be
    // recovered for the negative cases to pass.
    m.rot = static_cast<uint8_t>(c.code);
    aisTargetINFO t = Convert(m);
    EXPECT_EQ(c.valid, t.rotValid) << c.code;
    if (c.valid) {
      EXPECT_NEAR(c.rot, t.rot, 1e-9) << c.code;
      EXPECT_EQ(1u, t.rotSet);
    }
  }
  // A literal result, independent of the formula used in the table: 10 / 4.733 is about 2.1128,
  // and its square about 4.464.
  EXPECT_NEAR(
      4.464,
      [] {
        AISClassAPositionReport m = ClassA();
        m.rot = 10;
        return double(Convert(m).rot);
      }(),
      1e-3);
}

TEST(AisUpdate, PositionLimits)
{
  AISClassAPositionReport m = ClassA();
  // 91 degrees times 600000. The value is not written, so the blank target keeps 0.0.
  m.latitude = 54600000;  // not available
  aisTargetINFO t = Convert(m);
  EXPECT_EQ(0u, t.positionValid);
  EXPECT_DOUBLE_EQ(0.0, t.latitude);

  m = ClassA();
  m.latitude = 95 * 600000;  // out of range: written, not valid
  t = Convert(m);
  EXPECT_EQ(0u, t.positionValid);
  EXPECT_DOUBLE_EQ(95.0, t.latitude);

  m = ClassA();
  m.latitude = -33 * 600000 - 480000;  // -33.8
  m.longitude = 0;
  t = Convert(m);
  EXPECT_EQ(1u, t.positionValid);
  EXPECT_NEAR(-33.8, t.latitude, 1e-12);
  // A comparison with 0.0 would also accept -0.0; only the sign bit tells them apart.
  EXPECT_TRUE(std::signbit(double(t.longitude)));  // zero is stored as -0.0
}

TEST(AisUpdate, StaticDataGroups)
{
  aisTargetINFO t = Convert(Static());
  EXPECT_STREQ("EVER DIADEM", t.name);
  EXPECT_STREQ("3FOF8", t.callSign);
  EXPECT_STREQ("NEW YORK", t.destination);
  EXPECT_EQ(1u, t.nameValid & t.callSignValid & t.destinationValid);
  EXPECT_EQ(9134270u, t.imo);
  EXPECT_EQ(70, t.shipType);
  EXPECT_EQ(225, t.dimA);
  EXPECT_EQ(70, t.dimB);
  EXPECT_EQ(1, t.dimC);
  EXPECT_EQ(31, t.dimD);
  // Day, month and two zeros: 15 * 10000 + 5 * 100. The time is built alike from hour and minute:
  // 16 * 10000.
  EXPECT_EQ(150500, t.etaDate);
  EXPECT_EQ(160000, t.etaTime);
  EXPECT_DOUBLE_EQ(12.2, t.draught);
  EXPECT_EQ(0u, t.sogValid);
  EXPECT_EQ(0u, t.positionValid);

  struct DimCase {
    int a, b, c, d;
    unsigned valid;
  };
  // A pair of zeros, either A with B or C with D, is enough to make the whole group not valid.
  for (const DimCase &dc : {DimCase{0, 0, 5, 5, 0}, DimCase{100, 20, 0, 0, 0}, DimCase{100, 20, 5, 5, 1}}) {
    AISClassAExtendedPositionReport m = Static();
    m.dimensionReference = (dc.a << 21) | (dc.b << 12) | (dc.c << 6) | dc.d;
    EXPECT_EQ(dc.valid, Convert(m).dimensionValid) << dc.a << " " << dc.b << " " << dc.c << " " << dc.d;
  }

  struct EtaCase {
    int eta;
    int date;
    int time;
    unsigned valid;
  };
  // Without month and day the ETA is not valid. With them, hour 24 and minute 60 pass through as
  // 24 * 10000 + 60 * 100 = 246000, and the group stays valid.
  const EtaCase etas[] = {
      {Eta(0, 0, 24, 60), 0, 0, 0},
      {Eta(7, 14, 24, 60), 140700, 246000, 1},
      {Eta(7, 14, 9, 30), 140700, 93000, 1},
  };
  for (const EtaCase &ec : etas) {
    AISClassAExtendedPositionReport m = Static();
    m.eta = ec.eta;
    aisTargetINFO e = Convert(m);
    EXPECT_EQ(ec.valid, e.etaValid);
    EXPECT_EQ(ec.date, e.etaDate);
    EXPECT_EQ(ec.time, e.etaTime);
  }

  AISClassAExtendedPositionReport m = Static();
  m.imoNumber = 0;
  m.maxDraught = 0;
  m.shipType = 0;
  std::strcpy(m.name, "");
  aisTargetINFO e = Convert(m);
  EXPECT_EQ(0u, e.imoValid);
  EXPECT_EQ(0u, e.draughtValid);
  EXPECT_EQ(0u, e.shipTypeValid);
  EXPECT_EQ(0u, e.nameValid);
  // The other fields are still zero or empty, so this also shows that draught does not depend on
  // them.
  m.maxDraught = 65;
  EXPECT_DOUBLE_EQ(6.5, Convert(m).draught);
}

TEST(AisUpdate, MergeCopiesTheGroupsOfItsTypeOnly)
{
  aisTargetINFO stored = Convert(ClassA());
  // These two belong to the table entry, not to a message; the merge must leave them alone.
  stored.inUse = 1;
  stored.cpa = 1.5;
  AISManager::UpdateData(5, Convert(Static()), stored);
  EXPECT_STREQ("EVER DIADEM", stored.name);
  EXPECT_EQ(1u, stored.nameValid);
  EXPECT_DOUBLE_EQ(12.3, stored.sog);  // speed, course, position untouched
  EXPECT_EQ(1u, stored.sogValid);
  EXPECT_DOUBLE_EQ(48.5, stored.latitude);
  EXPECT_EQ(1u, stored.positionValid);
  EXPECT_EQ(1u, stored.inUse);
  EXPECT_DOUBLE_EQ(1.5, stored.cpa);
  EXPECT_EQ(5, stored.lastMsg);

  AISClassBPositionReport b;
  b.messageType = 18;
  b.mmsi = 244740981;
  b.sog = 51;
  b.courseOverGround = 349;
  b.trueHeading = 511;
  b.latitude = static_cast<int32_t>(39.5 * 600000);
  b.longitude = static_cast<int32_t>(-72.25 * 600000);
  b.timeStamp = 17;
  // Merges into the same target as the type 5 data above, so the name and call sign must outlive a
  // position report that carries neither.
  EXPECT_EQ(QMX_SUCCESS, AISManager::UpdateData(18, Convert(b), stored));
  EXPECT_STREQ("EVER DIADEM", stored.name);  // texts untouched
  EXPECT_STREQ("3FOF8", stored.callSign);
  EXPECT_DOUBLE_EQ(5.1, stored.sog);
  EXPECT_DOUBLE_EQ(39.5, stored.latitude);
  EXPECT_EQ(215, stored.trueHeading);  // heading kept, marked not available
  EXPECT_EQ(0u, stored.trueHeadingValid);
}

TEST(AisUpdate, MergeWithdrawsValidityAndKeepsOldValues)
{
  aisTargetINFO stored = Convert(ClassA());
  AISClassAPositionReport m = ClassA();
  m.latitude = 54600000;
  AISManager::UpdateData(1, Convert(m), stored);
  EXPECT_EQ(0u, stored.positionValid);
  EXPECT_DOUBLE_EQ(48.5, stored.latitude);

  aisTargetINFO named = Convert(Static());
  AISClassAExtendedPositionReport s = Static();
  std::strcpy(s.name, "");
  AISManager::UpdateData(5, Convert(s), named);
  EXPECT_EQ(0u, named.nameValid);
  EXPECT_STREQ("EVER DIADEM", named.name);

  std::strcpy(s.name, "MAERSK");
  AISManager::UpdateData(5, Convert(s), named);
  EXPECT_STREQ("MAERSK", named.name);  // cleared before the shorter name
  // The old name had 'A' at index 7, past the terminator of "MAERSK" at index 6. The record's own
  // buffer still holds that letter too, so neither decoding nor merging may carry it over.
  EXPECT_EQ(0, named.name[7]);
}

TEST(AisUpdate, UnknownTypes)
{
  aisTargetINFO t = Fresh();
  // A marker value: a refused decode must leave the target as it was.
  t.mmsi = 42;
  AISMessageRecord none;
  EXPECT_EQ(AIS_MALFORMED, AISManager::DecodeData(none, t));
  EXPECT_EQ(42u, t.mmsi);
  // The converted data is good here; the type given alone causes the refusal, and with a different
  // status from the one for a malformed record.
  EXPECT_EQ(AIS_NOT_UPDATED, AISManager::UpdateData(4, Convert(ClassA()), t));
  EXPECT_EQ(AIS_MALFORMED, AISManager::setMMSI_LastMsg(t, 7, 24));
  EXPECT_EQ(0u, t.lastMsgValid);
}
