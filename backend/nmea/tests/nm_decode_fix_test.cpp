// Position, time, datum and satellite decoders. Expected values of the
// recorded sentences were checked against an independent NMEA decoder.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"

namespace {

// Wraps a body such as "GPGGA,..." into a full sentence with '$', checksum, CR and LF, so that
// tests can vary fields without working out checksums by hand. The sum is the exclusive-or of the
// body's characters: "GPGSV,1,1,00,5" gives 60, as in the recorded line further down.
std::string S(const std::string &body)
{
  uint8_t sum =
      std::accumulate(body.begin(), body.end(), uint8_t{0}, [](uint8_t a, char c) { return uint8_t(a ^ (uint8_t)c); });
  char hex[3];
  snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex + "\r\n";
}

// Gives each test a freshly initialised record, plus variables for the getters to write into.
// Within one test the record is kept from sentence to sentence, and many checks rely on what an
// earlier sentence left there.
class Decode : public ::testing::Test {
 protected:
  void SetUp() override { nm_InitStruct(&db); }
  NmeaDB db;
  double a = 0, b = 0, c = 0;
  NmeaTime t{};
  char ch = 0;
  uint32_t u = 0;
  int32_t i = 0;
};

}  // namespace

TEST_F(Decode, GgaRecordedSentences)
{
  const char *line = "$INGGA,194104,4426.1138,N,07140.5536,W,2,10,0.9,267.9,M,,,,*13\r\n";
  int id;
  ASSERT_EQ(QMX_SUCCESS, nm_MsgCheck(line, &id));
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeGGA(&db, line));
  EXPECT_EQ(NM_VALID, nm_GetFixTime(&db, &t));
  EXPECT_EQ(19u, t.hours);
  EXPECT_EQ(41, t.minutes);
  EXPECT_EQ(4, t.seconds);
  EXPECT_EQ(NM_VALID, nm_GetShipPosition(&db, &a, &b));
  // 4426.1138 is 44 degrees and 26.1138 minutes: 44 + 26.1138 / 60 = 44.43523. For the longitude,
  // 71 + 40.5536 / 60 = 71.675893..., and W makes it negative.
  EXPECT_NEAR(44.43523, a, 1e-12);
  EXPECT_NEAR(-71.67589333333333, b, 1e-12);
  EXPECT_EQ(NM_VALID, nm_GetGPSQI(&db, &ch));
  EXPECT_EQ('2', ch);
  EXPECT_EQ(NM_VALID, nm_GetNumSat(&db, &u));
  EXPECT_EQ(10u, u);
  EXPECT_EQ(NM_VALID, db.hdopStatus);
  EXPECT_EQ(0.9, (double)db.hdop);
  EXPECT_EQ(NM_VALID, nm_GetAntennaAltitude(&db, &a));
  EXPECT_EQ(267.9, a);
  // The last two fields are there but empty, so the decoder changes their status from NM_NEVER to
  // NM_EMPTY.
  EXPECT_EQ(NM_EMPTY, nm_GetDiffGPSAge(&db, &a));
  EXPECT_EQ(NM_EMPTY, nm_GetDiffStationID(&db, &i));

  // Eight decimals of minutes, 92 characters as recorded: read whole.
  const char *rtk = "$GPGGA,132820.60,4134.49821229,N,09345.03351845,W,2,09,1.0,278.020,M,-31.442,M,7.6,0133*7E\r\n";
  EXPECT_EQ(QMX_SUCCESS, nm_MsgCheck(rtk, &id));
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeGGA(&db, rtk));
  EXPECT_NEAR(41.574970204833335, (double)db.latitude, 1e-12);
  EXPECT_NEAR(-93.75055864083333, (double)db.longitude, 1e-12);
  EXPECT_EQ(7.6, (double)db.diffAge);
  EXPECT_EQ(NM_VALID, nm_GetDiffStationID(&db, &i));
  // "0133" is read as decimal in spite of its leading zero; read as octal it would be 91.
  EXPECT_EQ(133, i);
}

TEST_F(Decode, GgaFieldJudgements)
{
  // Empty age, station 0: age empty, station invalid.
  nm_DecodeGGA(&db, S("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,0").c_str());
  EXPECT_EQ(NM_EMPTY, db.diffAgeStatus);
  EXPECT_EQ(NM_INVALID, db.diffStationStatus);
  // This 8 is also the starting value for the table below, where a refused count leaves it in
  // place.
  EXPECT_EQ(8u, db.satsInUse);

  // Expected statuses of three groups after one sentence. satsValue is what the record holds
  // afterwards, which may come from an earlier row.
  struct Case {
    const char *body;
    QMX_Status pos, sats, quality;
    uint32_t satsValue;
  };
  // Row by row: latitude 90 and 13 satellites are refused; longitude 180, quality 9 and a count of
  // -1 are refused; hemisphere X is invalid, while a two-character quality counts as empty; 60
  // minutes are refused; a missing hemisphere makes the position empty, not invalid.
  const Case cases[] = {
      {"GPGGA,123519,9000.000,N,01131.000,E,1,13,0.9,,,,,,", NM_INVALID, NM_INVALID, NM_VALID, 8},
      {"GPGGA,123519,4807.038,N,18000.000,E,9,-1,0.9,,,,,,", NM_INVALID, NM_INVALID, NM_INVALID, 8},
      {"GPGGA,123519,4807.038,X,01131.000,E,12,7.0,0.9,,,,,,", NM_INVALID, NM_VALID, NM_EMPTY, 0},
      {"GPGGA,123519,4860.000,N,01131.000,E,,,0.9,,,,,,", NM_INVALID, NM_EMPTY, NM_EMPTY, 0},
      {"GPGGA,123519,4807.038,,01131.000,E,0,12,0.9,,,,,,", NM_EMPTY, NM_VALID, NM_VALID, 12},
  };
  // The rows share one record and depend on their order: the stored count goes 8, 8, 0, 0, 12.
  // Each call still succeeds, because the fix time can be decoded.
  for (const Case &k : cases) {
    EXPECT_EQ(QMX_SUCCESS, nm_DecodeGGA(&db, S(k.body).c_str())) << k.body;
    EXPECT_EQ(k.pos, db.positionStatus) << k.body;
    EXPECT_EQ(k.sats, db.satsInUseStatus) << k.body;
    EXPECT_EQ(k.quality, db.gpsQualityStatus) << k.body;
    EXPECT_EQ(k.satsValue, db.satsInUse) << k.body;  // "7.0" reads as 0
  }

  // Only the quality present: nothing decodable, every group empty.
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeGGA(&db, S("GPGGA,,,,,,1,,,,,,,,").c_str()));
  // The quality '1' in the sentence does not count as data by itself, so its own status becomes
  // empty like the others.
  for (QMX_Status st : {db.fixTimeStatus, db.positionStatus, db.gpsQualityStatus, db.satsInUseStatus, db.hdopStatus,
                        db.antennaAltitudeStatus, db.diffAgeStatus, db.diffStationStatus})
    EXPECT_EQ(NM_EMPTY, st);
  // The '0' comes from the last table row. The latitude is older, from the first sentence of this
  // test (48 + 7.038 / 60 = 48.1173), because no row had a valid position.
  EXPECT_EQ('0', db.gpsQuality);  // values stay as they were
  EXPECT_NEAR(48.1173, (double)db.latitude, 1e-9);

  // A bad time (25 h) is invalid, a text time is empty.
  nm_DecodeGGA(&db, S("GPGGA,253519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,").c_str());
  EXPECT_EQ(NM_INVALID, db.fixTimeStatus);
  nm_DecodeGGA(&db, S("GPGGA,12:35,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,").c_str());
  EXPECT_EQ(NM_EMPTY, db.fixTimeStatus);
}

TEST_F(Decode, RmcValuesMagneticCourseAndDate)
{
  EXPECT_EQ(QMX_SUCCESS,
            nm_DecodeRMC(&db, S("INRMC,194101,A,4426.1130,N,07140.5596,W,5.2,77.3,160906,15.8,W").c_str()));
  EXPECT_EQ(NM_VALID, nm_GetShipPosition(&db, &a, &b));
  EXPECT_NEAR(44.43521666666667, a, 1e-12);
  EXPECT_NEAR(-71.67599333333334, b, 1e-12);
  EXPECT_EQ(NM_VALID, nm_GetSOG(&db, &a, &b));
  EXPECT_EQ(5.2, a);
  // The conversion factor is a float widened to double. Writing 1.852 as a double here would
  // differ in the late digits, and this comparison is exact.
  EXPECT_EQ(5.2 * (double)1.852f, b);
  EXPECT_EQ(NM_VALID, nm_GetTrueCOG(&db, &a));
  EXPECT_EQ(77.3, a);
  EXPECT_EQ(NM_VALID, nm_GetMagVar(&db, &a));
  // West variation is stored as a negative number, east as a positive one.
  EXPECT_EQ(-15.8, a);
  // Magnetic course is true course minus signed variation: 77.3 - (-15.8) = 93.1.
  EXPECT_DOUBLE_EQ(93.1, (double)db.magCog);
  EXPECT_EQ(NM_NEVER, db.magCogStatus);  // RMC leaves its status alone
  uint8_t d, m, y;
  EXPECT_EQ(NM_VALID, nm_GetUTCDate(&db, &d, &m, &y));
  // The date field 160906 is day, month and two-digit year, in that order.
  EXPECT_EQ(16, d);
  EXPECT_EQ(9, m);
  EXPECT_EQ(6, y);
  EXPECT_EQ(NM_VALID, nm_GetRMCStatus(&db, &ch));
  EXPECT_EQ('A', ch);
  EXPECT_EQ(NM_EMPTY, db.modeIndicatorStatus);  // no mode field

  nm_DecodeRMC(&db, S("GPRMC,081836,A,3751.65,S,14507.36,E,5.0,350.0,310299,20.0,E,D").c_str());
  // East variation is subtracted: 350.0 - 20.0 = 330.0.
  EXPECT_EQ(330.0, (double)db.magCog);
  EXPECT_EQ(31, db.utcDate.day);  // ranges checked, not the calendar
  EXPECT_EQ(2, db.utcDate.month);
  EXPECT_EQ(99, db.utcDate.year);
  EXPECT_EQ(NM_VALID, nm_GetModeIndicator(&db, &ch));
  EXPECT_EQ('D', ch);
  nm_DecodeRMC(&db, S("GPRMC,081836,A,3751.65,S,14507.36,E,5.0,10.0,310299,15.0,W,X").c_str());
  // West variation is added: 10.0 + 15.0 = 25.0. The unknown mode letter X makes only the mode
  // invalid.
  EXPECT_EQ(25.0, (double)db.magCog);
  EXPECT_EQ(NM_INVALID, db.modeIndicatorStatus);

  // Holds values just outside their ranges: speed -1, course 360, day 32 and variation 181.
  // Latitude 0 and longitude 180 are still accepted.
  nm_DecodeRMC(&db, S("GPRMC,081836,V,0000.00,N,18000.000,E,-1,360,320199,181,E").c_str());
  EXPECT_EQ(NM_VALID, db.positionStatus);  // RMC accepts 180 degrees
  EXPECT_EQ(180.0, (double)db.longitude);
  EXPECT_EQ(NM_INVALID, db.sogStatus);
  EXPECT_EQ(NM_INVALID, db.trueCogStatus);
  EXPECT_EQ(NM_INVALID, db.utcDateStatus);
  EXPECT_EQ(NM_INVALID, db.magVarStatus);
  EXPECT_EQ('V', db.rmcStatus);
  // With course and variation both refused there is nothing to compute from, so the 25.0 of the
  // sentence before remains.
  EXPECT_EQ(25.0, (double)db.magCog);  // not recomputed

  // A status letter alone is not taken as data: the sentence counts as not decoded, and even the
  // status group is marked empty.
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeRMC(&db, S("GPRMC,,A,,,,,,,,,,").c_str()));
  EXPECT_EQ(NM_EMPTY, db.rmcStatusStatus);
  EXPECT_EQ(NM_EMPTY, db.utcDateStatus);
}

TEST_F(Decode, GllRmaGns)
{
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeGLL(&db, S("ECGLL,5119.881,N,00125.169,E,164326,A,D").c_str()));
  EXPECT_NEAR(51.33135, (double)db.latitude, 1e-12);
  EXPECT_NEAR(1.4194833333333334, (double)db.longitude, 1e-12);
  // GLL carries its time behind the position, and it lands in the same fix time group that GGA
  // fills.
  EXPECT_EQ(16u, db.fixTime.hours);
  EXPECT_EQ(43, db.fixTime.minutes);
  EXPECT_EQ(26, db.fixTime.seconds);
  EXPECT_EQ(NM_VALID, nm_GetGLLStatus(&db, &ch));
  EXPECT_EQ('D', db.modeIndicator);
  // Hemispheres, status and mode without a number beside them do not make a decodable sentence.
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeGLL(&db, S("GPGLL,,N,,E,,A,A").c_str()));
  EXPECT_EQ(NM_EMPTY, db.gllStatusStatus);

  EXPECT_EQ(QMX_SUCCESS, nm_DecodeRMA(&db, S("GPRMA,V,4917.24,S,12309.57,W,,,12.5,180.0,5.0,E,A").c_str()));
  EXPECT_EQ(NM_VALID, nm_GetRMAStatus(&db, &ch));
  EXPECT_EQ('V', ch);
  // South and west turn both coordinates negative: 49 + 17.24 / 60 = 49.28733..., stored as
  // -49.28733....
  EXPECT_NEAR(-49.287333333333336, (double)db.latitude, 1e-12);
  EXPECT_NEAR(-123.1595, (double)db.longitude, 1e-12);
  // The two empty fields behind the longitude are passed over; speed, course and variation follow
  // them.
  EXPECT_EQ(12.5, (double)db.sog.knots);
  EXPECT_EQ(180.0, (double)db.trueCog);
  EXPECT_EQ(5.0, (double)db.magVar);
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeRMA(&db, S("GPRMA,A,,,,,,,,,,,").c_str()));
  EXPECT_EQ(NM_EMPTY, db.rmaStatusStatus);

  // Starts again from an empty record, so that the position and mode checked below cannot be left
  // over from GLL or RMA.
  nm_InitStruct(&db);
  EXPECT_EQ(QMX_SUCCESS,
            nm_DecodeGNS(&db, S("GNGNS,120213.000,5957.0062,N,01100.6429,E,NDD,11,1.3,168.9,39.5,,,V").c_str()));
  EXPECT_NEAR(59.95010333333333, (double)db.latitude, 1e-12);
  EXPECT_NEAR(11.010715, (double)db.longitude, 1e-12);
  EXPECT_EQ(11u, db.satsInUse);
  EXPECT_EQ(1.3, (double)db.hdop);
  EXPECT_EQ(NM_EMPTY, db.antennaAltitudeStatus);  // unit field holds 39.5
  EXPECT_EQ(NM_EMPTY, db.modeIndicatorStatus);    // three letters
  nm_DecodeGNS(&db, S("GNGNS,120213.000,5957.0062,N,01100.6429,E,R,11,1.3,168.9,M,,,").c_str());
  EXPECT_EQ('R', db.modeIndicator);
  // The altitude 168.9 is the same as before; it becomes valid only because the next field now
  // holds the unit M.
  EXPECT_EQ(NM_VALID, db.antennaAltitudeStatus);
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeGNS(&db, S("GNGNS,,,,,,A,,,,,,,").c_str()));
  EXPECT_EQ(NM_VALID, db.modeIndicatorStatus);  // GNS leaves its mode
}

TEST_F(Decode, ZdaTimeRoundingAndDate)
{
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeZDA(&db, S("GPZDA,130711,01,06,2011,01,00").c_str()));
  uint8_t d, m, y;
  EXPECT_EQ(NM_VALID, nm_GetUTCDate(&db, &d, &m, &y));
  EXPECT_EQ(1, d);
  EXPECT_EQ(6, m);
  // The sentence sends the year with four digits; the record keeps the last two, 2011 as 11.
  EXPECT_EQ(11, y);
  EXPECT_EQ(NM_VALID, nm_GetUTCTime(&db, &t));
  EXPECT_EQ(13u, t.hours);
  EXPECT_EQ(7, t.minutes);
  EXPECT_EQ(11, t.seconds);

  // Seconds are rounded; a 60th second is carried, but not into the day.
  struct Case {
    const char *time;
    unsigned h, m, s;
  };
  // 125959.5 rounds to 60 seconds, which carries through the minute into the hour and gives
  // 13:00:00. 235959.7 would carry past midnight, so it stays at 23:59:59 and the date sent with
  // it remains right.
  const Case times[] = {
      {"235959.7", 23, 59, 59}, {"235959.4", 23, 59, 59}, {"125959.5", 13, 0, 0},
      {"120159.5", 12, 2, 0},   {"120110.49", 12, 1, 10}, {"120110.5", 12, 1, 11},
  };
  for (const Case &k : times) {
    nm_DecodeZDA(&db, S(std::string("GPZDA,") + k.time + ",01,06,2011,,").c_str());
    EXPECT_EQ(NM_VALID, db.utcTimeStatus) << k.time;
    EXPECT_EQ(k.h, db.utcTime.hours) << k.time;
    EXPECT_EQ(k.m, db.utcTime.minutes) << k.time;
    EXPECT_EQ(k.s, db.utcTime.seconds) << k.time;
  }
  // Only the time is present here, and .9 of a second is cut off where ZDA would have rounded it
  // up.
  nm_DecodeGGA(&db, S("GPGGA,125959.9,,,,,,,,,,,,,").c_str());
  EXPECT_EQ(59, db.fixTime.seconds);  // fix times are truncated

  // In turn: a two-digit year, a one-digit day, day 0, month 13 and a five-digit year. The widths
  // of the date fields are checked as well as their ranges.
  const char *bad[] = {"GPZDA,1,01,06,24,,", "GPZDA,1,1,06,2024,,", "GPZDA,1,00,06,2024,,", "GPZDA,1,01,13,2024,,",
                       "GPZDA,1,01,06,20245,,"};
  for (const char *body : bad) {
    nm_DecodeZDA(&db, S(body).c_str());
    EXPECT_EQ(NM_INVALID, db.utcDateStatus) << body;
  }
  nm_DecodeZDA(&db, S("GPZDA,120000,,06,2024,,").c_str());
  // A missing day makes the whole date empty; invalid is kept for a value that is present but
  // wrong.
  EXPECT_EQ(NM_EMPTY, db.utcDateStatus);
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeZDA(&db, S("GPZDA,,,,,,").c_str()));
  EXPECT_EQ(NM_EMPTY, db.utcTimeStatus);
}

TEST_F(Decode, GsaActiveSatellitesAndDilutions)
{
  // Twelve satellite slots follow the selection and fix mode, the last two empty here; then come
  // PDOP 3.6, HDOP 2.0 and VDOP 3.0.
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeGSA(&db, S("GPGSA,A,3,03,07,08,11,13,16,19,23,24,28,,,3.6,2.0,3.0").c_str()));
  ActiveSatellites as;
  nm_GetPRNSats(&db, &as);
  EXPECT_EQ(NM_VALID, as.status);
  ASSERT_EQ(10, as.count);
  EXPECT_EQ(3, as.number[0]);
  EXPECT_EQ(28, as.number[9]);
  EXPECT_EQ(2.0, (double)db.hdop);
  EXPECT_EQ(3.6, (double)db.pdop);
  EXPECT_EQ(3.0, (double)db.vdop);
  EXPECT_EQ(NM_VALID, nm_GetFixMode(&db, &ch));
  EXPECT_EQ('3', ch);

  // Gaps are skipped; slots behind the count keep their numbers.
  nm_DecodeGSA(&db, S("GPGSA,M,2,,05,,09,,,,,,,,,,1.2,").c_str());
  nm_GetPRNSats(&db, &as);
  // Numbers 5 and 9 move up into slots 0 and 1. Slot 2 still holds the 8 of the first sentence, so
  // a reader must stop at the count.
  EXPECT_EQ(2, as.count);
  EXPECT_EQ(5, as.number[0]);
  EXPECT_EQ(9, as.number[1]);
  EXPECT_EQ(8, as.number[2]);
  EXPECT_EQ(NM_VALID, db.hdopStatus);
  EXPECT_EQ(NM_EMPTY, db.pdopStatus);
  EXPECT_EQ(NM_EMPTY, db.vdopStatus);
  EXPECT_EQ('M', db.gsaSelection);

  // Each body has one fault: a satellite number that is not numeric, fix mode 4, no selection
  // letter, a negative satellite number. One is enough to refuse the sentence, good dilutions
  // included.
  const char *refused[] = {"GPGSA,A,3,03,X,,,,,,,,,,,1,1,1", "GPGSA,A,4,03,,,,,,,,,,,,1,1,1",
                           "GPGSA,,3,03,,,,,,,,,,,,1,1,1", "GPGSA,A,3,-3,,,,,,,,,,,,1,1,1"};
  for (const char *body : refused) {
    // A fresh record for each body lets the statuses below show which groups the refusal touched.
    nm_InitStruct(&db);
    EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeGSA(&db, S(body).c_str())) << body;
    EXPECT_EQ(NM_EMPTY, db.hdopStatus);
    EXPECT_EQ(NM_EMPTY, db.activeSats.status);
    EXPECT_EQ(NM_EMPTY, db.gsaSelectionStatus);
    EXPECT_EQ(NM_EMPTY, db.fixModeStatus);
    // A refused sentence marks HDOP empty but does not touch the PDOP status, which is still the
    // initial one.
    EXPECT_EQ(NM_NEVER, db.pdopStatus);
  }
}

TEST_F(Decode, GsvCycleSequenceAndOverfullCycles)
{
  const char *cycle[] = {
      "GPGSV,3,1,11,03,41,050,46,07,60,317,49,08,34,315,45,11,35,148,45",
      "GPGSV,3,2,11,13,38,213,45,16,27,068,43,19,72,076,,23,09,182,37",
      "GPGSV,3,3,11,24,06,166,35,28,09,271,36,30,91,10,20",
  };
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeGSV(&db, S(cycle[0]).c_str()));
  // Kept to prove that the refused message changes nothing: the memcmp below covers the record as
  // a whole.
  NmeaDB afterFirst = db;
  // Message 3 straight after message 1: refused, block untouched.
  EXPECT_EQ(NM_OUT_OF_SEQUENCE, nm_DecodeGSV(&db, S(cycle[2]).c_str()));
  EXPECT_EQ(0, memcmp(&afterFirst, &db, sizeof db));
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeGSV(&db, S(cycle[1]).c_str()));
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeGSV(&db, S(cycle[2]).c_str()));
  SatellitesInView sv;
  nm_GetSatellites(&db, &sv);
  // Four, four and three satellites over the three messages give 11 entries.
  EXPECT_EQ(11, sv.nextEntry);
  EXPECT_EQ(11, sv.inView);
  EXPECT_EQ(3, sv.lastMessage);
  EXPECT_EQ(3, sv.totalMessages);
  EXPECT_EQ((SatInView{41, 50, 46, 3, NM_VALID}).snr, sv.sat[0].snr);
  EXPECT_EQ(3, sv.sat[0].number);
  EXPECT_EQ(41, sv.sat[0].elevation);
  EXPECT_EQ(50, sv.sat[0].azimuth);
  // Entry 6 is the third satellite of message 2, number 19. Its empty signal strength does not
  // spoil the entry, which stays valid.
  EXPECT_EQ(NM_VALID, sv.sat[6].status);
  EXPECT_EQ(0, sv.sat[6].snr);               // no SNR: 0
  // Entry 10 is the third satellite of message 3. It takes up its slot and counts in nextEntry
  // although its elevation is refused.
  EXPECT_EQ(NM_INVALID, sv.sat[10].status);  // elevation 91
  EXPECT_EQ(NM_NEVER, sv.sat[11].status);

  // A repeated message or another total breaks the sequence.
  EXPECT_EQ(NM_OUT_OF_SEQUENCE, nm_DecodeGSV(&db, S(cycle[2]).c_str()));
  EXPECT_EQ(NM_OUT_OF_SEQUENCE, nm_DecodeGSV(&db, S("GPGSV,4,4,11,03,41,050,46").c_str()));

  // Headers out of range: every entry empty.
  for (const char *body : {"GPGSV,9,1,37,03,41,050,46", "GPGSV,10,1,11,03,41,050,46", "GPGSV,3,0,11", "GPGSV,,1,11"}) {
    // In turn: 37 satellites, more than the 36 that nine messages of four can hold; ten messages
    // in total; message number 0; no message number.
    EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeGSV(&db, S(body).c_str())) << body;
    for (const SatInView &s : db.satsInView.sat) EXPECT_EQ(NM_EMPTY, s.status);
  }
}

TEST_F(Decode, GsvCycleWithMoreSatellitesThanAnnouncedStaysInItsBlock)
{
  // Nine messages of four satellites each announcing 12 in view: a
  // checksummed but malformed cycle.
  struct {
    // The guard bytes stand behind the record, so a write that runs past its end changes them.
    NmeaDB db;
    char guard[256];
  } g;
  nm_InitStruct(&g.db);
  memset(g.guard, 0x77, sizeof g.guard);
  QMX_Status last = QMX_SUCCESS;
  for (int n = 1; n <= 9; n++) {
    std::string body = "GPGSV,9," + std::to_string(n) + ",12";
    // Message n carries the numbers 4n to 4n + 3, so a stored number tells which message it came
    // from: message 1 has 4 to 7, message 3 has 12 to 15.
    for (int k = 0; k < 4; k++) body += "," + std::to_string(n * 4 + k) + ",10,100,30";
    last = nm_DecodeGSV(&g.db, S(body).c_str());
    // Three messages fill the announced 12 places. From the fourth on there are more satellites
    // than announced, so success is expected only up to here.
    if (n <= 3) {
      EXPECT_EQ(QMX_SUCCESS, last) << n;
    }
  }
  for (char c : g.guard) ASSERT_EQ(0x77, (unsigned char)c);
  // The ninth message is refused too: once the cycle is broken, its later messages do not bring it
  // back.
  EXPECT_EQ(NM_OUT_OF_SEQUENCE, last);
  EXPECT_LE(g.db.satsInView.nextEntry, 12);
  EXPECT_NE(9, g.db.satsInView.lastMessage);  // never seen as complete
  // Slot 11 still holds the last satellite of message 3 (3 * 4 + 3 = 15), so the surplus ones did
  // not overwrite it.
  EXPECT_EQ(15, g.db.satsInView.sat[11].number);

  // A cycle of no satellites at all is complete and stores nothing.
  nm_InitStruct(&db);
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeGSV(&db, S("GPGSV,1,1,00").c_str()));
  EXPECT_EQ(0, db.satsInView.nextEntry);
  EXPECT_EQ(1, db.satsInView.lastMessage);
}

// Cycles of real receivers: empty ones with a signal id behind the count
// (GPS and BeiDou), and more than 12 satellites in view
// (gnss-nmea41-2020.log, gnss-beidou-2015.log).
TEST_F(Decode, GsvRealCyclesCompleteEmptyOrFull)
{
  // inView is the count the receiver announces and stored the number of entries kept. They differ
  // when more than 12 satellites are in view.
  struct Case {
    std::vector<std::string> cycle;
    int inView, stored;
    int firstNumber, lastNumber;
  };
  // The 16-satellite cycle ends its third message with number 27 and the 25-satellite cycle with
  // number 26; these fill slot 11, and later messages are followed but not stored. The single
  // field behind a count of 00, or behind the last satellite, must not be read as another
  // satellite.
  const Case cases[] = {
      {{"$GPGSV,1,1,00,5*60\r\n"}, 0, 0, 0, 0},
      {{"$BDGSV,1,1,00,2*76\r\n"}, 0, 0, 0, 0},
      {{"$GPGSV,4,1,16,05,01,047,,10,29,224,,13,22,062,23,15,40,094,,1*65\r\n",
        "$GPGSV,4,2,16,16,25,306,30,18,68,358,39,20,63,235,37,21,35,292,,1*6B\r\n",
        "$GPGSV,4,3,16,23,58,225,,25,00,179,,26,33,265,35,27,07,316,,1*60\r\n",
        "$GPGSV,4,4,16,29,46,133,43,44,45,171,45,46,45,191,43,51,43,156,43,1*60\r\n"},
       16,
       12,
       5,
       27},
      {{"$GPGSV,7,1,25,01,30,046,22,05,00,000,27,07,00,000,24,08,00,000,27*74\r\n",
        "$GPGSV,7,2,25,09,27,171,25,11,00,000,29,12,00,000,42,14,31,261,49*76\r\n",
        "$GPGSV,7,3,25,18,00,000,25,21,00,000,24,25,52,244,51,26,00,000,21*70\r\n",
        "$GPGSV,7,4,25,28,00,000,27,29,49,174,42,32,14,319,46,31,55,220,*7F\r\n",
        "$GPGSV,7,5,25,27,43,190,,15,30,319,,17,27,064,,10,24,021,*7F\r\n",
        "$GPGSV,7,6,25,23,21,343,,02,19,139,,20,15,059,,24,14,014,*74\r\n", "$GPGSV,7,7,25,04,08,012,*41\r\n"},
       25,
       12,
       1,
       26},
  };
  for (const Case &c : cases) {
    // A full cycle seen before: the new one replaces it.
    nm_InitStruct(&db);
    for (const char *old :
         {"GPGSV,2,1,05,03,41,050,46,07,60,317,49,08,34,315,45,11,35,148,45", "GPGSV,2,2,05,13,38,213,45"})
      ASSERT_EQ(QMX_SUCCESS, nm_DecodeGSV(&db, S(old).c_str()));
    // Confirms that the old cycle counts as complete, so that the loop below shows the first
    // message of a longer cycle ending that state.
    ASSERT_EQ(1, nm_SatsCycleComplete(&db.satsInView));
    for (size_t n = 0; n < c.cycle.size(); n++) {
      int id;
      ASSERT_EQ(QMX_SUCCESS, nm_MsgCheck(c.cycle[n].c_str(), &id)) << c.cycle[n];
      ASSERT_EQ(NM_SENTENCE_GSV, id);
      EXPECT_EQ(QMX_SUCCESS, nm_DecodeGSV(&db, c.cycle[n].c_str())) << c.cycle[n];
      // Completeness depends on the last message having arrived, not on full slots: with 16
      // satellites all 12 slots are filled after message 3, yet the cycle is complete only after
      // message 4.
      EXPECT_EQ(n + 1 == c.cycle.size() ? 1 : 0, nm_SatsCycleComplete(&db.satsInView)) << c.cycle[n];
    }
    const SatellitesInView &sv = db.satsInView;
    EXPECT_EQ(c.inView, sv.inView) << c.cycle[0];
    EXPECT_EQ(c.stored, sv.nextEntry) << c.cycle[0];
    // The empty cycles store no entry, so there are no numbers to compare.
    if (c.stored > 0) {
      EXPECT_EQ(c.firstNumber, sv.sat[0].number);
      EXPECT_EQ(c.lastNumber, sv.sat[11].number);
    }
  }
  // A satellite beyond the announced count still breaks the cycle.
  nm_InitStruct(&db);
  // Three satellites are announced and the message brings a fourth, number 15. Surplus is
  // tolerated above only because those cycles announced it.
  EXPECT_EQ(NM_OUT_OF_SEQUENCE,
            nm_DecodeGSV(&db, S("GPGSV,2,1,03,05,01,047,20,10,29,224,,13,22,062,23,15,40,094,").c_str()));
  EXPECT_EQ(0, nm_SatsCycleComplete(&db.satsInView));
}

TEST_F(Decode, DtmDatumCodesAndOffsets)
{
  // The local datum W84 and its subdivision C are joined into "W84C". S and W make the offsets
  // negative, while the altitude offset brings its own sign.
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeDTM(&db, S("GPDTM,W84,C,0.5,S,1.25,W,-2.5,W72").c_str()));
  char code[5];
  EXPECT_EQ(NM_VALID, nm_GetLocalDatumCode(&db, code));
  EXPECT_STREQ("W84C", code);
  EXPECT_EQ(NM_VALID, db.refDatumStatus);
  EXPECT_STREQ("W72", db.refDatum);
  EXPECT_EQ(NM_VALID, db.datumOffsetStatus);
  EXPECT_EQ(-0.5, (double)db.datumOffset[0]);
  EXPECT_EQ(-1.25, (double)db.datumOffset[1]);
  EXPECT_EQ(-2.5, (double)db.datumAltOffset);

  // The recorded form: local datum and subdivision only.
  EXPECT_EQ(QMX_SUCCESS, nm_DecodeDTM(&db, "$GPDTM,W84,C*52\r\n"));
  nm_GetLocalDatumCode(&db, code);
  EXPECT_STREQ("W84C", code);
  nm_DecodeDTM(&db, S("GPDTM,W84,,,,,,,").c_str());
  nm_GetLocalDatumCode(&db, code);
  // The empty subdivision removes the C of the sentence before; otherwise the old letter would
  // stay behind the new code.
  EXPECT_STREQ("W84", code);
  EXPECT_EQ(NM_EMPTY, db.refDatumStatus);
  EXPECT_EQ(NM_EMPTY, db.datumOffsetStatus);

  nm_DecodeDTM(&db, S("GPDTM,W84,,0.5,X,1.25,E,0,W8").c_str());
  EXPECT_EQ(NM_EMPTY, db.refDatumStatus);  // a 2-letter code leaves it
  // Hemisphere X spoils the pair of offsets but not the altitude offset, whose 0 is a valid value.
  EXPECT_EQ(NM_INVALID, db.datumOffsetStatus);
  EXPECT_EQ(NM_VALID, db.datumAltOffsetStatus);
  nm_DecodeDTM(&db, S("GPDTM,W84,,0.5,N,,E,0,W84").c_str());
  // With the longitude offset missing, the latitude offset is not used by itself. The altitude
  // offset becomes empty as well, although its field holds 0.
  EXPECT_EQ(NM_EMPTY, db.datumOffsetStatus);
  EXPECT_EQ(NM_EMPTY, db.datumAltOffsetStatus);

  // The local datum decides about the sentence: a two-letter code refuses it, although the offsets
  // and the reference datum W84 are well formed.
  EXPECT_EQ(NM_NOTHING_DECODED, nm_DecodeDTM(&db, S("GPDTM,W8,,0.5,N,1,E,0,W84").c_str()));
  EXPECT_EQ(NM_EMPTY, db.localDatumStatus);
  EXPECT_EQ(NM_EMPTY, db.refDatumStatus);
}
