// Depth, temperature, heading, speed and wind decoders. Expected values of
// the recorded sentences were checked against an independent NMEA decoder.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"

namespace {

// XORs the characters of the body, as NMEA does between "$" and "*", and appends the result as two
// hex digits: the body "SDDPT" gives "$SDDPT*57". Tests can so change a field without working out
// the checksum by hand.
std::string S(const std::string &body)
{
  uint8_t sum =
      std::accumulate(body.begin(), body.end(), uint8_t{0}, [](uint8_t a, char c) { return uint8_t(a ^ (uint8_t)c); });
  // Two digits and the terminating null. The width in %02X keeps a leading zero, so a sum of 5
  // becomes "05".
  char hex[3];
  snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex + "\r\n";
}

// The f suffix matters: the factors are rounded to float before they widen to double. EXPECT_EQ
// compares doubles exactly, so an expected value built with plain 1.852 would differ in the later
// digits and fail.
const double kKnot = 1.852f, kFoot = 0.3048f, kFathom = 1.8281f, kKmhMs = 0.27778f, kMsKmh = 3.6f;

// Each test gets its own fixture object and so a fresh record, but within a test the sentences
// build on each other. The outputs a, b and c are shared by the getters too, so a value is only
// meaningful after the getter call just above it.
class DecodeInstr : public ::testing::Test {
 protected:
  void SetUp() override { nm_InitStruct(&db); }
  NmeaDB db;
  double a = 0, b = 0, c = 0;
};

}  // namespace

TEST_F(DecodeInstr, DepthBelowTransducerKeelAndSurface)
{
  // Only the metres pair has a number, so the other units are derived from it: 12.3 / 0.3048 is
  // about 40.35 feet and 12.3 / 1.8281 about 6.73 fathoms. The getter hands them out as metres,
  // feet, fathoms.
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeDBT(&db, S("GPDBT,,f,12.3,M,,F").c_str()));
  EXPECT_EQ(NM_VALID, nm_GetDepthsToTrans(&db, &a, &b, &c));
  EXPECT_EQ(12.3, a);
  EXPECT_EQ(12.3 / kFoot, b);
  EXPECT_EQ(12.3 / kFathom, c);

  // Recorded DBS with a numeric talker: the feet pair decides.
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeDBS(&db, "$23DBS,01.9,f,0.58,M,00.3,F*21\r\n"));
  EXPECT_EQ(NM_VALID, nm_GetDepthsToSurf(&db, &a, &b, &c));
  EXPECT_EQ(1.9, b);
  // Metres come from the feet, 1.9 * 0.3048 = 0.57912, and not from the 0.58 that the sentence
  // also carries.
  EXPECT_EQ(1.9 * kFoot, a);
  EXPECT_EQ(1.9 * kFoot / kFathom, c);

  struct Case {
    const char *body;
    QMX_Status want;
  };
  // The pairs are tried in the order feet, metres, fathoms. A number without a unit letter is
  // passed over, while a wrong letter gives NM_INVALID: "40.0,," is skipped, then "12.3,m" is
  // refused.
  const Case cases[] = {
      {"SDDBT,40.0,x,12.3,M,,", NM_INVALID},                                        // the feet pair decides
      {"SDDBT,-4.0,f,12.3,M,,", NM_INVALID}, {"SDDBT,40.0,,12.3,m,,", NM_INVALID},  // metres with a wrong letter
      {"SDDBT,,,,,3.0,F", NM_VALID},         {"SDDBT,40.0,,12.3,,3.0,", NM_EMPTY},  // no unit letter at all
  };
  for (const Case &k : cases) {
    // QMX_SUCCESS only says that the sentence carried something. Whether the depth is usable
    // stands in its status word.
    EXPECT_EQ(QMX_SUCCESS, nm_DecodeDBT(&db, S(k.body).c_str())) << k.body;
    EXPECT_EQ(k.want, db.depthTransStatus) << k.body;
  }
  // This is the depth of the fourth row, 3.0 fathoms or about 5.48 m. The fifth row set the status
  // to NM_EMPTY but left the old value, so a value must not be read without its status.
  EXPECT_EQ(3.0 * kFathom, (double)db.depthTrans.metres);
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeDBK(&db, S("SDDBK,,,-1.0,M,,").c_str()));
  EXPECT_EQ(NM_INVALID, db.depthKeelStatus);
  // Unit letters without numbers count as nothing, yet the status is still rewritten, here from
  // NM_INVALID to NM_EMPTY.
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeDBK(&db, S("SDDBK,,f,,M,,F").c_str()));
  EXPECT_EQ(NM_EMPTY, db.depthKeelStatus);
}

TEST_F(DecodeInstr, DptOffsetsAndRange)
{
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeDPT(&db, "$SDDPT,5.3,0.4,*79\r\n"));
  EXPECT_EQ(NM_VALID, nm_GetDepthsToTrans(&db, &a, &b, &c));
  EXPECT_EQ(5.3, a);
  EXPECT_EQ(NM_VALID, nm_GetDepthsToSurf(&db, &a, &b, &c));
  // The sign of the offset picks the target: 0.4 is positive, so 5.3 + 0.4 becomes the depth below
  // the surface. The sum may differ from 5.7 in its last bit, hence the tolerant comparison.
  EXPECT_DOUBLE_EQ(5.7, a);
  EXPECT_EQ(NM_EMPTY, db.dptMaxRangeStatus);

  // A negative offset leads to the keel instead: 10.0 - 1.5 = 8.5. The third field is the maximum
  // range.
  nm_DecodeDPT(&db, S("SDDPT,10.0,-1.5,80").c_str());
  EXPECT_EQ(NM_VALID, nm_GetDepthsToKeel(&db, &a, &b, &c));
  EXPECT_EQ(8.5, a);
  EXPECT_EQ(8.5 / kFoot, b);
  EXPECT_EQ(80.0, (double)db.dptMaxRange);
  nm_DecodeDPT(&db, S("SDDPT,10.0,0.5,").c_str());
  EXPECT_EQ(NM_VALID, nm_GetDepthsToSurf(&db, &a, &b, &c));
  EXPECT_EQ(10.5, a);

  // Depth empty, offset only: depth and range empty, keel and surface kept.
  NmeaDB before = db;
  // The offset alone is enough for QMX_SUCCESS, in contrast to the sentence with three empty
  // fields at the end of this test.
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeDPT(&db, S("SDDPT,,0.5,").c_str()));
  EXPECT_EQ(NM_EMPTY, db.depthTransStatus);
  EXPECT_EQ(NM_EMPTY, db.dptMaxRangeStatus);
  EXPECT_EQ(before.depthKeelStatus, db.depthKeelStatus);
  EXPECT_EQ((double)before.depthSurf.metres, (double)db.depthSurf.metres);
  nm_DecodeDPT(&db, S("SDDPT,-2,0.5,").c_str());
  EXPECT_EQ(NM_INVALID, db.depthTransStatus);
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeDPT(&db, S("SDDPT,,,").c_str()));
}

TEST_F(DecodeInstr, ASentenceEndingBeforeItsFirstFieldSendsNone)
{
  // The checksum digits are no depth ("$SDDPT*57" once gave 57 m), and
  // receiver text behind them is no wind.
  NmeaSpan fields[NM_FIELD_COUNT];
  // The "*" stands at index 6, where the comma before the first field would be, so the digits
  // begin at index 7 just as a first field does.
  EXPECT_EQ(0, nm_SplitFields("$SDDPT*57\r\n", fields));
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeDPT(&db, "$SDDPT*57\r\n"));
  EXPECT_EQ(NM_EMPTY, db.depthTransStatus);
  // Read as fields, the text would pass for a complete wind sentence without status: angle 52,
  // reference R, speed 5.0, unit N.
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeMWV(&db, "$WIMWV*52,R,5.0,N\r\n"));
  EXPECT_EQ(NM_EMPTY, db.relWindAngleStatus);
  // Behind a tag block the same; a first field begun at position 7 stays.
  EXPECT_EQ(0, nm_SplitFields("\\s:rx1*00\\$SDDPT*57\r\n", fields));
  EXPECT_EQ(1, nm_SplitFields("$SDDPT,4.1*xx", fields));
  EXPECT_EQ(3, fields[0].length);
}

TEST_F(DecodeInstr, TemperatureAndMagneticHeading)
{
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeMTW(&db, S("YXMTW,18.5,C").c_str()));
  EXPECT_EQ(NM_VALID, nm_GetWaterTemp(&db, &a));
  EXPECT_EQ(18.5, a);
  nm_DecodeMTW(&db, S("YXMTW,18.5,F").c_str());
  EXPECT_EQ(NM_INVALID, db.waterTempStatus);
  // A missing unit letter gives NM_EMPTY, a wrong one such as F above gives NM_INVALID.
  nm_DecodeMTW(&db, S("YXMTW,-1.5,").c_str());
  EXPECT_EQ(NM_EMPTY, db.waterTempStatus);
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeMTW(&db, "$SDMTW,,C*1A\r\n"));  // recorded
  EXPECT_EQ(NM_EMPTY, db.waterTempStatus);

  EXPECT_EQ(QMX_SUCCESS, nm_DecodeHDM(&db, "$04HDM,186.5,M*2C\r\n"));  // recorded
  EXPECT_EQ(NM_VALID, nm_GetMagHeading(&db, &a));
  EXPECT_EQ(186.5, a);
  struct Case {
    const char *body;
    QMX_Status want;
  };
  // The range is half open: 0 is the lower bound and 360.0 is already refused, while 359.9 is
  // taken.
  const Case cases[] = {
      {"HCHDM,360.0,M", NM_INVALID}, {"HCHDM,359.9,M", NM_VALID}, {"HCHDM,12,T", NM_INVALID},
      {"HCHDM,-0.1,M", NM_INVALID},  {"HCHDM,12,", NM_EMPTY},
  };
  for (const Case &k : cases) {
    EXPECT_EQ(QMX_SUCCESS, nm_DecodeHDM(&db, S(k.body).c_str())) << k.body;
    EXPECT_EQ(k.want, db.magHeadingStatus) << k.body;
  }
}

TEST_F(DecodeInstr, VhwAndVtgAnglesVariationAndSpeed)
{
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeVHW(&db, "$SDVHW,231.3,T,229.9,M,6.6,N,12.3,K*71\r\n"));
  EXPECT_EQ(NM_VALID, nm_GetTrueHeading(&db, &a));
  EXPECT_EQ(231.3, a);
  EXPECT_EQ(NM_VALID, nm_GetMagHeading(&db, &a));
  EXPECT_EQ(229.9, a);
  EXPECT_EQ(NM_VALID, nm_GetWaterSpeed(&db, &a, &b));
  EXPECT_EQ(6.6, a);
  EXPECT_EQ(6.6 * kKnot, b);
  // Variation is true minus magnetic heading, 231.3 - 229.9 = 1.4, with a tolerance for the
  // rounding of the subtraction.
  EXPECT_NEAR(1.4, (double)db.magVar, 1e-12);
  EXPECT_EQ(NM_NEVER, db.magVarStatus);  // value only

  // The difference is brought back over north: 10 - 355 = -345, plus 360 gives 15.
  nm_DecodeVHW(&db, S("SDVHW,10.0,T,355.0,M,,,,").c_str());
  EXPECT_EQ(15.0, (double)db.magVar);
  EXPECT_EQ(NM_EMPTY, db.waterSpeedStatus);
  // Here it wraps the other way: 350 - 10 = 340, minus 360 gives -20.
  nm_DecodeVHW(&db, S("SDVHW,350.0,T,10.0,M,-1,N,5,K").c_str());
  EXPECT_EQ(-20.0, (double)db.magVar);
  EXPECT_EQ(5.0, (double)db.waterSpeed.kmh);  // knots refused, km/h taken
  EXPECT_EQ(5.0 / kKnot, (double)db.waterSpeed.knots);
  // Three separate refusals: 360.0 is out of range, X is no heading letter, and K stands where the
  // knots pair wants N.
  nm_DecodeVHW(&db, S("SDVHW,360.0,T,10.0,X,4,K,,").c_str());
  EXPECT_EQ(NM_INVALID, db.trueHeadingStatus);
  EXPECT_EQ(NM_INVALID, db.magHeadingStatus);
  EXPECT_EQ(NM_INVALID, db.waterSpeedStatus);
  EXPECT_EQ(-20.0, (double)db.magVar);  // not both valid: kept
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeVHW(&db, S("SDVHW,,T,,M,,N,,K").c_str()));
  EXPECT_EQ(NM_EMPTY, db.waterSpeedStatus);

  EXPECT_EQ(QMX_SUCCESS, nm_DecodeVTG(&db, "$GPVTG,230.5,T,229.1,M,5.6,N,10.4,K,A*19\r\n"));
  EXPECT_EQ(NM_VALID, nm_GetTrueCOG(&db, &a));
  EXPECT_EQ(230.5, a);
  EXPECT_EQ(NM_VALID, nm_GetMagCOG(&db, &a));
  EXPECT_EQ(229.1, a);
  EXPECT_EQ(NM_VALID, nm_GetSOG(&db, &a, &b));
  EXPECT_EQ(5.6, a);
  EXPECT_EQ(5.6 * kKnot, b);
  EXPECT_EQ('A', db.modeIndicator);
  EXPECT_EQ(NM_VALID, db.modeIndicatorStatus);

  nm_DecodeVTG(&db, S("GPVTG,,,,,,,18.52,K,D").c_str());
  EXPECT_EQ(NM_EMPTY, db.trueCogStatus);
  EXPECT_EQ(NM_VALID, nm_GetSOG(&db, &a, &b));
  EXPECT_EQ(18.52, b);
  // 18.52 divided by the float factor misses 10 by a tiny amount, so an exact comparison would
  // fail.
  EXPECT_NEAR(10.0, a, 1e-6);
  EXPECT_EQ('D', db.modeIndicator);
  // Recorded: no fix, every field empty.
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeVTG(&db, "$GPVTG,,,,,,,,,N*30\r\n"));
  EXPECT_EQ(NM_EMPTY, db.sogStatus);
  EXPECT_EQ(NM_EMPTY, db.magCogStatus);
  EXPECT_EQ('D', db.modeIndicator);  // mode not read then
}

TEST_F(DecodeInstr, MwvReferencesUnitsAndStatus)
{
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeMWV(&db, "$WIMWV,57.5,R,13.0,N,A*26\r\n"));
  EXPECT_EQ(NM_VALID, nm_GetRelWindAngle(&db, &a));
  EXPECT_EQ(57.5, a);
  EXPECT_EQ(NM_VALID, nm_GetRelWindSpeed(&db, &a, &b, &c));
  EXPECT_EQ(13.0, a);
  EXPECT_EQ(13.0 * kKnot, b);
  // Metres per second are reached through km/h. The expected value multiplies in the same order,
  // since another order could round differently.
  EXPECT_EQ(13.0 * kKnot * kKmhMs, c);
  EXPECT_EQ(NM_NEVER, db.trueWindSpeedStatus);

  nm_DecodeMWV(&db, S("WIMWV,350,T,10,M,A").c_str());
  EXPECT_EQ(NM_VALID, nm_GetTrueWindAngle(&db, &a));
  // Angles beyond 180 are stored as negative: 350 - 360 = -10.
  EXPECT_EQ(-10.0, a);
  EXPECT_EQ(NM_VALID, nm_GetTrueWindSpeed(&db, &a, &b, &c));
  EXPECT_EQ(10.0, c);
  EXPECT_EQ(10.0 * kMsKmh, b);
  // Knots also go through km/h: 10 * 3.6 / 1.852 is about 19.44.
  EXPECT_EQ(10.0 * kMsKmh / kKnot, a);
  nm_DecodeMWV(&db, S("WIMWV,90,R,36,K,A").c_str());
  EXPECT_EQ(36.0 / kKnot, (double)db.relWindSpeed.knots);
  EXPECT_EQ(36.0 * kKmhMs, (double)db.relWindSpeed.ms);

  // A refused angle marks both winds, although the reference says R. The 350 above was accepted,
  // so the upper limit lies between 350 and 359.5.
  nm_DecodeMWV(&db, S("WIMWV,359.5,R,5,N,A").c_str());
  EXPECT_EQ(NM_INVALID, db.relWindAngleStatus);
  EXPECT_EQ(NM_INVALID, db.trueWindAngleStatus);
  // Without a known reference the speed belongs to neither wind, so both are marked invalid.
  nm_DecodeMWV(&db, S("WIMWV,10,X,5,N,A").c_str());
  EXPECT_EQ(NM_INVALID, db.relWindSpeedStatus);
  EXPECT_EQ(NM_INVALID, db.trueWindSpeedStatus);
  nm_DecodeMWV(&db, S("WIMWV,10,R,-5,N,A").c_str());
  EXPECT_EQ(NM_INVALID, db.relWindSpeedStatus);
  // An unknown speed unit spoils only the speed; the angle of the same sentence stays valid.
  nm_DecodeMWV(&db, S("WIMWV,10,R,5,S,A").c_str());
  EXPECT_EQ(NM_INVALID, db.relWindSpeedStatus);
  EXPECT_EQ(NM_VALID, db.relWindAngleStatus);

  // A status of V, a status field that is present but empty, or no angle and speed at all: each
  // clears the wind to NM_EMPTY rather than leaving the last values marked valid.
  for (const char *body : {"WIMWV,10,R,5,N,V", "WIMWV,10,R,5,N,", "WIMWV,,R,,N,A"}) {
    EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeMWV(&db, S(body).c_str())) << body;
    EXPECT_EQ(NM_EMPTY, db.relWindAngleStatus);
    EXPECT_EQ(NM_EMPTY, db.trueWindSpeedStatus);
  }
}

// boat-network-n2k-gateway.log: a gateway that leaves the status field out.
// Its sentences count when every other field is well formed.
TEST_F(DecodeInstr, MwvWithoutStatusFieldFromAGateway)
{
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeMWV(&db, "$02MWV,327.6,R,1.89,N*62\r\n"));
  EXPECT_EQ(NM_VALID, nm_GetRelWindAngle(&db, &a));
  // 327.6 - 360 = -32.4, the same folding as with a status field.
  EXPECT_NEAR(-32.4, a, 1e-9);
  EXPECT_EQ(NM_VALID, nm_GetRelWindSpeed(&db, &a, &b, &c));
  EXPECT_NEAR(1.89, a, 1e-6);
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeMWV(&db, S("02MWV,12,T,3.5,M").c_str()));
  EXPECT_EQ(NM_VALID, nm_GetTrueWindAngle(&db, &a));
  EXPECT_EQ(12.0, a);
  // Without a status, any field out of form refuses the whole sentence.
  for (const char *body : {"02MWV,360,R,1.89,N", "02MWV,327.6,X,1.89,N", "02MWV,327.6,R,-1,N", "02MWV,327.6,R,1.89,S",
                           "02MWV,,R,1.89,N", "02MWV,327.6,R,,N", "02MWV,327.6,R,1.89"}) {
    // With a status field an angle of 360 would be marked NM_INVALID; here the sentence counts as
    // not decoded. The true angle was valid from the sentence before the loop, so the first body
    // also shows that it is cleared.
    EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeMWV(&db, S(body).c_str())) << body;
    EXPECT_EQ(NM_EMPTY, db.relWindAngleStatus) << body;
    EXPECT_EQ(NM_EMPTY, db.trueWindAngleStatus) << body;
  }
}

TEST_F(DecodeInstr, VwrSideAndUnitPairs)
{
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeVWR(&db, S("IIVWR,45,L,10.0,N,,M,,K").c_str()));
  EXPECT_EQ(NM_VALID, nm_GetRelWindAngle(&db, &a));
  // The side letter gives the sign: L turns 45 into -45, matching the negative angles of MWV.
  EXPECT_EQ(-45.0, a);
  EXPECT_EQ(NM_VALID, nm_GetRelWindSpeed(&db, &a, &b, &c));
  EXPECT_EQ(10.0, a);
  // The angle runs to 180 on each side, so 181 is refused. The speed is judged apart from it, and
  // the knots pair without a number gives way to 4.0 m/s.
  nm_DecodeVWR(&db, S("IIVWR,181,R,,N,4.0,M,,K").c_str());
  EXPECT_EQ(NM_INVALID, db.relWindAngleStatus);
  EXPECT_EQ(4.0, (double)db.relWindSpeed.ms);
  // A refused knots value does not end the search: the empty m/s pair is skipped and 9 km/h is
  // taken.
  nm_DecodeVWR(&db, S("IIVWR,20,R,-1,N,,,9,K").c_str());
  EXPECT_EQ(20.0, (double)db.relWindAngle);
  EXPECT_EQ(9.0, (double)db.relWindSpeed.kmh);
  // With no later pair to fall back on, the refused knots value now makes the speed invalid.
  nm_DecodeVWR(&db, S("IIVWR,20,X,-1,N,,,,").c_str());
  EXPECT_EQ(NM_INVALID, db.relWindAngleStatus);
  EXPECT_EQ(NM_INVALID, db.relWindSpeedStatus);
  // An angle without its side letter is NM_EMPTY, not NM_INVALID, like a number without its unit.
  nm_DecodeVWR(&db, S("IIVWR,20,,,,,,,").c_str());
  EXPECT_EQ(NM_EMPTY, db.relWindAngleStatus);
  EXPECT_EQ(NM_EMPTY, db.relWindSpeedStatus);
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeVWR(&db, S("IIVWR,,L,,N,,M,,K").c_str()));
}
