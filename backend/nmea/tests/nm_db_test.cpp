/*
 * Checks the record that keeps decoded navigation values, where each group of values stands beside
 * a status word. A getter hands the value out through its pointers and returns the status as its
 * result, so the tests read both sides of a call. They cover the initial state, the word order of
 * stored doubles, the copies and resets that act on the groups of one sentence, the datum code and
 * the satellite block. Each test builds its own records and starts them with nm_InitStruct;
 * nothing is shared between tests, so their order does not matter.
 */
#include "backend/nmea/nm_db.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(NmeaDb, InitialValuesAndStatuses)
{
  NmeaDB db;
  // The 0x5A fill makes a field that nm_InitStruct forgets show up as garbage instead of passing
  // as an accidental zero.
  memset(&db, 0x5A, sizeof db);
  ASSERT_EQ(QMX_SUCCESS, nm_InitStruct(&db));

  double a, b, c;
  NmeaTime t;
  uint8_t d1, d2, d3;
  char ch;
  uint32_t u;
  int32_t i;
  char datum[5];
  // The getters write their outputs even when they return NM_NEVER. The variables above start
  // uninitialised, so the value checks below also prove the write.
  EXPECT_EQ(NM_NEVER, nm_GetUTCTime(&db, &t));
  EXPECT_EQ(0u, t.hours);
  EXPECT_EQ(NM_NEVER, nm_GetUTCDate(&db, &d1, &d2, &d3));
  EXPECT_EQ(NM_NEVER, nm_GetFixTime(&db, &t));
  EXPECT_EQ(NM_NEVER, nm_GetTrueCOG(&db, &a));
  EXPECT_EQ(0.0, a);
  EXPECT_EQ(NM_NEVER, nm_GetMagCOG(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetSOG(&db, &a, &b));
  EXPECT_EQ(NM_NEVER, nm_GetWaterSpeed(&db, &a, &b));
  EXPECT_EQ(NM_NEVER, nm_GetTrueHeading(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetMagHeading(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetGPSQI(&db, &ch));
  // Character groups start with a plausible letter or digit, not with NUL, so a caller can tell
  // "not received" only from the status.
  EXPECT_EQ('1', ch);
  EXPECT_EQ(NM_NEVER, nm_GetMagVar(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetNumSat(&db, &u));
  EXPECT_EQ(NM_NEVER, nm_GetRMAStatus(&db, &ch));
  EXPECT_EQ('A', ch);
  EXPECT_EQ(NM_NEVER, nm_GetRMCStatus(&db, &ch));
  EXPECT_EQ('A', ch);
  EXPECT_EQ(NM_NEVER, nm_GetGLLStatus(&db, &ch));
  EXPECT_EQ('A', ch);
  EXPECT_EQ(NM_NEVER, nm_GetShipPosition(&db, &a, &b));
  EXPECT_EQ(NM_NEVER, nm_GetDepthsToTrans(&db, &a, &b, &c));
  EXPECT_EQ(NM_NEVER, nm_GetDepthsToKeel(&db, &a, &b, &c));
  EXPECT_EQ(NM_NEVER, nm_GetDepthsToSurf(&db, &a, &b, &c));
  EXPECT_EQ(NM_NEVER, nm_GetWaterTemp(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetFixMode(&db, &ch));
  EXPECT_EQ('1', ch);
  EXPECT_EQ(NM_NEVER, nm_GetTrueWindDir(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetMagWindDir(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetWindSpeed(&db, &a, &b, &c));
  EXPECT_EQ(NM_NEVER, nm_GetTrueWindSpeed(&db, &a, &b, &c));
  EXPECT_EQ(NM_NEVER, nm_GetTrueWindAngle(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetRelWindSpeed(&db, &a, &b, &c));
  EXPECT_EQ(NM_NEVER, nm_GetRelWindAngle(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetTrueCurrSet(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetMagCurrSet(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetCurrentDrift(&db, &a, &b));
  EXPECT_EQ(NM_NEVER, nm_GetTotalDistance(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetPartialDistance(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetAntennaAltitude(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetModeIndicator(&db, &ch));
  EXPECT_EQ('A', ch);
  EXPECT_EQ(NM_NEVER, nm_GetDiffGPSAge(&db, &a));
  EXPECT_EQ(NM_NEVER, nm_GetDiffStationID(&db, &i));
  EXPECT_EQ(NM_NEVER, nm_GetLocalDatumCode(&db, datum));
  EXPECT_STREQ("", datum);
  EXPECT_EQ(-1.0, (double)db.dptMaxRange);
  EXPECT_EQ(NM_NEVER, db.dptMaxRangeStatus);
  EXPECT_EQ(NM_NEVER, db.refDatumStatus);
  EXPECT_EQ(NM_NEVER, db.gsaSelectionStatus);
  EXPECT_EQ('A', db.gsaSelection);

  SatellitesInView sv;
  // The result here says that the copy was made; whether a satellite was received is told by the
  // status in each entry.
  EXPECT_EQ(QMX_SUCCESS, nm_GetSatellites(&db, &sv));
  for (const SatInView &s : sv.sat) {
    EXPECT_EQ(NM_NEVER, s.status);
    EXPECT_EQ(0, s.number);
  }
  EXPECT_EQ(0, sv.nextEntry);
  EXPECT_EQ(0, sv.inView);
  ActiveSatellites as;
  EXPECT_EQ(QMX_SUCCESS, nm_GetPRNSats(&db, &as));  // whatever the block's status
  EXPECT_EQ(NM_NEVER, as.status);
  EXPECT_EQ(0, as.count);
}

TEST(NmeaDb, DoublesAreStoredHighWordFirst)
{
  NmeaDB db;
  nm_InitStruct(&db);
  db.depthTrans.metres = 1.0;  // 0x3FF0000000000000
  unsigned char raw[8];
  // The fixed offset pins the place of depthTrans too: a field added or resized in front of it
  // fails this test.
  memcpy(raw, reinterpret_cast<unsigned char *>(&db) + 228, 8);
  // The high word 0x3FF00000 comes first, its own bytes little-endian (00 00 F0 3F), then the zero
  // low word. A plain little-endian double would have F0 3F at the very end.
  const unsigned char want[8] = {0x00, 0x00, 0xF0, 0x3F, 0, 0, 0, 0};
  EXPECT_EQ(0, memcmp(want, raw, 8));
  double m, f, fa;
  db.depthTransStatus = NM_VALID;
  // Reading through the getter has to put the two words back in order, which gives 1.0 again.
  EXPECT_EQ(NM_VALID, nm_GetDepthsToTrans(&db, &m, &f, &fa));
  EXPECT_EQ(1.0, m);
}

TEST(NmeaDb, CopiesTakeTheirSentenceGroupsOnly)
{
  NmeaDB src, dst;
  nm_InitStruct(&src);
  nm_InitStruct(&dst);
  src.utcDate = {4, 7, 10};
  src.utcDateStatus = NM_VALID;
  src.magCog = 330.0;
  // One group is deliberately invalid, to show that a copy carries the status as it is and does
  // not pick valid groups only.
  src.magCogStatus = NM_INVALID;
  src.magVar = 20.0;
  src.magVarStatus = NM_VALID;
  src.modeIndicator = 'D';
  src.modeIndicatorStatus = NM_VALID;
  src.latitude = 45.5;
  src.positionStatus = NM_VALID;
  src.waterTemp = 18.5;
  src.waterTempStatus = NM_VALID;

  // dst keeps its initial state, and each case works on a fresh copy of it, so no case sees the
  // groups of the one before.
  NmeaDB vtg = dst;
  nm_CopyVTGFields(&src, &vtg);
  double v;
  uint8_t d, m, y;
  char ch;
  EXPECT_EQ(NM_VALID, nm_GetMagVar(&vtg, &v));
  EXPECT_EQ(20.0, v);
  EXPECT_EQ(NM_INVALID, nm_GetMagCOG(&vtg, &v));
  EXPECT_EQ(NM_NEVER, nm_GetUTCDate(&vtg, &d, &m, &y));
  EXPECT_EQ(NM_NEVER, nm_GetModeIndicator(&vtg, &ch));
  // Only the status matters here, so latitude and longitude may both go to the same variable.
  EXPECT_EQ(NM_NEVER, nm_GetShipPosition(&vtg, &v, &v));

  NmeaDB rmc = dst;
  nm_CopyRMCFields(&src, &rmc);
  EXPECT_EQ(NM_VALID, nm_GetUTCDate(&rmc, &d, &m, &y));
  EXPECT_EQ(4, d);
  EXPECT_EQ(7, m);
  EXPECT_EQ(10, y);
  // The invalid course arrives with its value: 330.0 can be read although the status refuses it.
  EXPECT_EQ(NM_INVALID, nm_GetMagCOG(&rmc, &v));
  EXPECT_EQ(330.0, v);
  EXPECT_EQ(NM_VALID, nm_GetShipPosition(&rmc, &v, &v));
  EXPECT_EQ(NM_NEVER, nm_GetModeIndicator(&rmc, &ch));
  EXPECT_EQ('A', ch);
  EXPECT_EQ(NM_NEVER, nm_GetWaterTemp(&rmc, &v));

  // Everything outside the copied groups is byte for byte as before.
  NmeaDB mtw = dst;
  nm_CopyMTWFields(&src, &mtw);
  EXPECT_EQ(NM_VALID, nm_GetWaterTemp(&mtw, &v));
  // Undoing the one group this copy may touch lets a single memcmp over the record reveal any
  // other change.
  mtw.waterTemp = dst.waterTemp;
  mtw.waterTempStatus = dst.waterTempStatus;
  EXPECT_EQ(0, memcmp(&mtw, &dst, sizeof dst));

  NmeaDB all;
  // The target is left uninitialised, so the comparison holds only if the copy fills the entire
  // record.
  nm_CopyData(&src, &all);
  EXPECT_EQ(0, memcmp(&all, &src, sizeof src));
}

TEST(NmeaDb, ResetsGoBackToNeverReceived)
{
  NmeaDB db;
  nm_InitStruct(&db);
  db.depthTrans.metres = 10.0;
  db.depthTransStatus = NM_VALID;
  db.depthKeelStatus = NM_VALID;
  db.dptMaxRange = 80.0;
  db.dptMaxRangeStatus = NM_VALID;
  nm_ResetDPTFields(&db);
  double a, b, c;
  EXPECT_EQ(NM_NEVER, nm_GetDepthsToTrans(&db, &a, &b, &c));
  // A reset clears the value along with the status: the 10.0 metres are gone.
  EXPECT_EQ(0.0, a);
  EXPECT_EQ(NM_NEVER, db.depthKeelStatus);
  EXPECT_EQ(80.0, (double)db.dptMaxRange);  // not DPT's to reset
  EXPECT_EQ(NM_VALID, db.dptMaxRangeStatus);

  db.modeIndicator = 'D';
  db.modeIndicatorStatus = NM_VALID;
  db.gpsQuality = '2';
  db.gpsQualityStatus = NM_VALID;
  nm_ResetGGAFields(&db);
  EXPECT_EQ('D', db.modeIndicator);  // GGA carries no mode
  EXPECT_EQ('1', db.gpsQuality);
  EXPECT_EQ(NM_NEVER, db.gpsQualityStatus);
  nm_ResetGNSFields(&db);
  EXPECT_EQ('A', db.modeIndicator);
  EXPECT_EQ(NM_NEVER, db.modeIndicatorStatus);

  db.satsInView.sat[3].status = NM_VALID;
  // Entry 3 filled and nextEntry 4 is the state after four stored satellites; the reset must clear
  // both the entries and the position for the next one.
  db.satsInView.nextEntry = 4;
  nm_ResetGSVFields(&db);
  EXPECT_EQ(NM_NEVER, db.satsInView.sat[3].status);
  EXPECT_EQ(0, db.satsInView.nextEntry);

  db.magHeading = 12.0;
  db.magHeadingStatus = NM_VALID;
  nm_ResetHDMFields(&db);
  EXPECT_EQ(NM_NEVER, db.magHeadingStatus);
}

TEST(NmeaDb, LocalDatumCodeWithAndWithoutSubdivision)
{
  NmeaDB db;
  nm_InitStruct(&db);
  char code[5];
  // The code fills its four characters completely, so the getter has to add the NUL itself, which
  // is why callers give it 5 bytes.
  memcpy(db.localDatum, "W84A", 4);  // no terminator in the record
  db.localDatumStatus = NM_VALID;
  EXPECT_EQ(NM_VALID, nm_GetLocalDatumCode(&db, code));
  EXPECT_STREQ("W84A", code);
  // Without a subdivision the fourth character is NUL, and the text ends after three letters.
  memcpy(db.localDatum, "W84\0", 4);
  nm_GetLocalDatumCode(&db, code);
  EXPECT_STREQ("W84", code);
}

TEST(NmeaDb, SatelliteBlockMovesWhole)
{
  NmeaDB a, b;
  nm_InitStruct(&a);
  nm_InitStruct(&b);
  // Values stand in the order elevation, azimuth, signal strength, number, status. Slot 11 is used
  // so that a copy that stops short of the twelfth entry is noticed.
  a.satsInView.sat[11] = {45, 270, 40, 31, NM_VALID};
  a.satsInView.inView = 12;
  SatellitesInView got;
  nm_GetSatellites(&a, &got);
  nm_SetSatsInfo(&got, &b.satsInView);
  EXPECT_EQ(0, memcmp(&a.satsInView, &b.satsInView, sizeof a.satsInView));
}
