/*
 * Checks the NMEA sentence writers by comparing both the text they produce and the single status
 * code they return. Expected sentences come from a local helper that computes its own checksum, so
 * a wrong sum in the encoder cannot hide behind shared code. A refused value normally leaves its
 * field empty while the rest of the sentence is still written, which is why many cases check a
 * fault code and a complete sentence together. The last two tests sweep identifier lengths against
 * the 82-character limit and feed written sentences through the decoders into one shared NmeaDB.
 */
#include "backend/nmea/nm_encode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"

namespace {

// "$<body>*hh\r\n" with the checksum computed here.
std::string S(const std::string &body)
{
  // The sum is the XOR of the characters between '$' and '*', neither of them included. The
  // uint8_t start value also fixes the accumulator's type, so the running sum stays one byte.
  uint8_t sum =
      std::accumulate(body.begin(), body.end(), uint8_t{0}, [](uint8_t a, char c) { return uint8_t(a ^ (uint8_t)c); });
  char hex[3];
  snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex + "\r\n";
}

// The data fields of a written sentence, as our own splitter reads them.
std::vector<std::string> Fields(const char *sentence)
{
  // Index 0 is the first field behind the sentence identifier: in a GGA, 0 is the time and 7 the
  // HDOP. The whole table is copied, with unused entries empty, so an index past the last written
  // field still reads as "".
  NmeaFieldTable f;
  nm_MsgBreak(sentence, f);
  std::vector<std::string> v;
  for (auto &x : f) v.push_back(x);
  return v;
}

// One-digit parts, so the expected "080503" also proves the zero padding.
const NmeaTime kTime{8, 5, 3};
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(NmeaEncode, ApaAndXteFields)
{
  char out[NM_ENCODE_BUFFER];
  // The sign of the cross-track error becomes the steering letter and only the magnitude is
  // written: -0.25 gives "0.25,L". The bearing is rounded to one decimal and padded to three whole
  // digits, 45.26 to "045.3".
  EXPECT_EQ(QMX_SUCCESS, nm_EncodeAPA(out, 'A', 'A', -0.25, 'V', 'V', 45.26, "WPT1"));
  EXPECT_EQ(S("ECAPA,A,A,0.25,L,N,V,V,045.3,M,WPT1"), out);

  // An error too large for the field is capped at 9.99 and still counts as success.
  EXPECT_EQ(QMX_SUCCESS, nm_EncodeXTE(out, 'A', 'V', 12.0, 'D'));
  EXPECT_EQ(S("ECXTE,A,V,9.99,R,N,D"), out);
  // Two faults, status 'x' and mode 'Q': both fields are empty, but only the earlier one is
  // reported. An error of exactly 0 takes the letter L.
  EXPECT_EQ(NM_ENC_STATUS2, nm_EncodeXTE(out, 'A', 'x', 0.0, 'Q'));
  EXPECT_EQ(S("ECXTE,A,,0.00,L,N,"), out);
  // NaN is written as the capped 9.99 with L and raises no code of its own; the code returned
  // belongs to the mode.
  EXPECT_EQ(NM_ENC_MODE, nm_EncodeXTE(out, 'V', 'V', kNaN, 'Q'));
  EXPECT_EQ(S("ECXTE,V,V,9.99,L,N,"), out);

  // A bearing of 360: value and letter empty with its code, first fault.
  EXPECT_EQ(NM_ENC_BEARING_ORIGIN, nm_EncodeAPA(out, 'A', 'A', 1.5, 'A', 'V', 360.0, "W,1"));
  // The comma inside the identifier becomes "^2C", its hex code, so it cannot split the field in
  // two.
  EXPECT_EQ(S("ECAPA,A,A,1.50,R,N,A,V,,,W^2C1"), out);
  EXPECT_EQ(NM_ENC_STATUS1, nm_EncodeAPA(out, 'x', 'A', 1.5, 'Z', 'V', 360.0, ""));
  EXPECT_EQ(S("ECAPA,,A,1.50,R,N,,V,,,"), out);
}

TEST(NmeaEncode, PositionFields)
{
  char buf[64];
  // Starts at neither outcome, so the later 1 and 0 must have been stored by the call. The encoder
  // returns the place behind its last character, and the test puts the NUL there.
  int ok = -1;
  *nm_FIELD_EncodeLatLon(buf, -33.5, 151.25, &ok) = '\0';
  EXPECT_STREQ("3330.000,S,15115.000,E", buf);
  EXPECT_EQ(1, ok);
  *nm_FIELD_EncodeLatLon(buf, 45 + 59.9995 / 60, -(12 + 34.5 / 60), &ok) = '\0';
  // 59.9995 minutes round up to 60.000, which has to carry into the degrees: "4600.000", not
  // "4560.000".
  EXPECT_STREQ("4600.000,N,01234.500,W", buf);
  *nm_FIELD_EncodeLatLon(buf, 45.5 + 0.1234 / 60, 180.0, &ok) = '\0';
  EXPECT_STREQ("4530.123,N,18000.000,E", buf);
  // 89.9999999 is refused along with the poles because its 59.999994 minutes would round to 90
  // degrees. The longitude of 10 is valid, yet all four fields are emptied together.
  for (double lat : {90.0, -90.0, 89.9999999, kNaN, kInf, 1e300}) {
    *nm_FIELD_EncodeLatLon(buf, lat, 10.0, &ok) = '\0';
    EXPECT_STREQ(",,,", buf) << lat;
    EXPECT_EQ(0, ok);
  }
  *nm_FIELD_EncodeLatLon(buf, 0.0, 181.0, &ok) = '\0';
  EXPECT_STREQ(",,,", buf);

  char out[NM_ENCODE_BUFFER];
  EXPECT_EQ(QMX_SUCCESS, nm_EncodeGLL(out, -33.5, 151.25, kTime, 'A', 'A'));
  EXPECT_EQ(S("ECGLL,3330.000,S,15115.000,E,080503,A,A"), out);
  // Latitude, hour and status are all refused here; the position's code is returned.
  EXPECT_EQ(NM_ENC_POSITION, nm_EncodeGLL(out, 90.0, 151.25, NmeaTime{24, 0, 0}, 'X', 'A'));
  EXPECT_EQ(S("ECGLL,,,,,,,A"), out);
}

TEST(NmeaEncode, GgaFieldsAndBounds)
{
  char out[NM_ENCODE_BUFFER];
  EXPECT_EQ(QMX_SUCCESS,
            nm_EncodeGGA(out, 48.1173, 11.5166667, NmeaTime{12, 35, 19}, '1', 7, 0.9, 545.4, 0.0, 1.5, 42));
  EXPECT_EQ(S("ECGGA,123519,4807.038,N,01131.000,E,1,07,000.9,545.4,M,000.0,M,001.5,0042"), out);

  EXPECT_EQ(NM_ENC_GGA_FIELD, nm_EncodeGGA(out, 48.1173, 11.5166667, kTime, '1', 7, 0.0, 5.0, 0.0, 0.0, 0));
  EXPECT_EQ("", Fields(out)[7]);  // HDOP 0: empty
  // A refused position wins over an earlier time fault; a refused
  // satellites field wins over the position.
  EXPECT_EQ(NM_ENC_POSITION, nm_EncodeGGA(out, 91, 0, NmeaTime{25, 0, 0}, 'x', 7, 1, 1, 0, 0, 0));
  // 13 satellites is one above the largest accepted count, 12, which the full-length sentence
  // below uses.
  EXPECT_EQ(NM_ENC_GGA_FIELD, nm_EncodeGGA(out, 91, 0, kTime, '1', 13, 1, 1, 0, 0, 0));
  EXPECT_EQ(NM_ENC_TIME, nm_EncodeGGA(out, 1, 0, NmeaTime{25, 0, 0}, 'x', 7, 1, 1, 0, 0, 0));
  EXPECT_EQ(NM_ENC_GGA_FIELD, nm_EncodeGGA(out, 1, 0, kTime, '1', 7, 1, 1, 0, 0, 1024));

  // Values without bound from an instrument: refused, never beyond 82
  // characters (the largest accepted values fill the sentence exactly).
  EXPECT_EQ(QMX_SUCCESS,
            nm_EncodeGGA(out, -89.999, -179.999, NmeaTime{23, 59, 59}, '8', 12, 99.9, 99999.9, 9999.9, 999.9, 1023));
  EXPECT_EQ(82u, strlen(out));
  int id;
  EXPECT_EQ(QMX_SUCCESS, nm_MsgCheck(out, &id));
  struct Big {
    double hdop, altitude, separation, age;
  };
  // The first four sit just above a field's limit and matter because of rounding: 99999.96 would
  // print as "100000.0", one character wider than the accepted 99999.9.
  const Big bigs[] = {
      {99.96, 0, 0, 0}, {1, 99999.96, 0, 0}, {1, 0, 9999.96, 0}, {1, 0, 0, 999.96}, {1e50, 0, 0, 0},
      {1, 1e50, 0, 0},  {1, 0, kInf, 0},     {1, 0, 0, kNaN},    {kNaN, 0, 0, 0},
  };
  for (const Big &b : bigs) {
    // Everything else in the call is valid, so the code can only come from the one bad value in
    // the row.
    EXPECT_EQ(NM_ENC_GGA_FIELD, nm_EncodeGGA(out, 0, 0, kTime, '1', 7, b.hdop, b.altitude, b.separation, b.age, 0))
        << b.hdop << " " << b.altitude << " " << b.separation << " " << b.age;
    EXPECT_LE(strlen(out), 82u);
  }
}

TEST(NmeaEncode, RmcVtgAndBwcFields)
{
  char out[NM_ENCODE_BUFFER];
  // A speed of 1500 is capped at 999.0 without a code, while the negative speed below is refused.
  // A variation of 0 takes W; 5.5 further down takes E.
  EXPECT_EQ(QMX_SUCCESS, nm_EncodeRMC(out, kTime, 'A', -33.5, 151.25, 1500, 10.0, NmeaDate{4, 7, 10}, 0.0, 'A'));
  EXPECT_EQ(S("ECRMC,080503,A,3330.000,S,15115.000,E,999.0,010.0,040710,000.0,W,A"), out);
  EXPECT_EQ(NM_ENC_SPEED_KNOTS, nm_EncodeRMC(out, kTime, 'A', 1, 1, -1, 400, NmeaDate{32, 1, 1}, 181, 'x'));
  EXPECT_EQ(S("ECRMC,080503,A,0100.000,N,00100.000,E,,,,,,"), out);
  // The position's code wins over the bad hour, although the time field comes first in the
  // sentence.
  EXPECT_EQ(NM_ENC_POSITION, nm_EncodeRMC(out, NmeaTime{30, 0, 0}, 'A', 95, 1, 1, 1, NmeaDate{1, 1, 1}, 5.5, 'A'));
  EXPECT_EQ("005.5", Fields(out)[9]);
  EXPECT_EQ("E", Fields(out)[10]);

  EXPECT_EQ(QMX_SUCCESS, nm_EncodeVTG(out, 0.0, 359.94, 5.5, 10.186, 'D'));
  EXPECT_EQ(S("ECVTG,000.0,T,359.9,M,005.5,N,010.2,K,D"), out);
  // A refused number takes its unit letter with it, so M, N and K are missing too.
  EXPECT_EQ(NM_ENC_MAG_COURSE, nm_EncodeVTG(out, 1, -1, -5, -1, 'A'));
  EXPECT_EQ(S("ECVTG,001.0,T,,,,,,,A"), out);
  EXPECT_EQ(NM_ENC_SPEED_KMH, nm_EncodeVTG(out, 1, 1, 5, kNaN, 'A'));

  EXPECT_EQ(QMX_SUCCESS, nm_EncodeBWC(out, kTime, 43.5, -70.25, 45.0, 60.5, 1234.5, "HOME", 'A'));
  EXPECT_EQ(S("ECBWC,080503,4330.000,N,07015.000,W,045.0,T,060.5,M,999.9,N,HOME,A"), out);
  // Time, position, true bearing and range are all bad, and the position is reported first. With a
  // valid position, the last call of this test reports the time.
  EXPECT_EQ(NM_ENC_WPT_POSITION, nm_EncodeBWC(out, NmeaTime{99, 0, 0}, 90, 0, 400, 1, -1, "", 'A'));
  EXPECT_EQ(S("ECBWC,,,,,,,,001.0,M,,,,A"), out);
  EXPECT_EQ(NM_ENC_TIME, nm_EncodeBWC(out, NmeaTime{99, 0, 0}, 0, 0, 400, 1, -1, "", 'A'));
}

TEST(NmeaEncode, RmbAndApbFields)
{
  char out[NM_ENCODE_BUFFER];
  EXPECT_EQ(QMX_SUCCESS, nm_EncodeRMB(out, 'A', -0.5, "START", "END", 43.5, -70.25, 12.345, 45.0, 'V', 'A'));
  // The empty field between the bearing 045.0 and the 'V' has no argument in the call.
  EXPECT_EQ(S("ECRMB,A,0.50,L,START,END,4330.000,N,07015.000,W,012.35,045.0,,V,A"), out);
  // 21 characters, one more than the longest identifier accepted; the field is left empty, not
  // shortened.
  EXPECT_EQ(NM_ENC_ID_TOO_LONG, nm_EncodeRMB(out, 'A', 0, "S", "ABCDEFGHIJKLMNOPQRSTU", 1, 1, 1, 1, 'A', 'A'));
  EXPECT_EQ("", Fields(out)[4]);
  EXPECT_EQ(NM_ENC_RMB_RANGE, nm_EncodeRMB(out, 'A', 0, "S", "D", 1, 1, -1, 1, 'A', 'A'));
  EXPECT_EQ(NM_ENC_WPT_POSITION, nm_EncodeRMB(out, 'X', 0, "S", "D", 90, 1, -1, 1, 'A', 'A'));

  EXPECT_EQ(QMX_SUCCESS, nm_EncodeAPB(out, 'A', 'A', 0.1, 'V', 'V', 45.0, 'T', "WPT1", 50.0, 'M', 51.0, 'T', 'A'));
  EXPECT_EQ(S("ECAPB,A,A,0.10,R,N,V,V,045.0,T,WPT1,050.0,M,051.0,T,A"), out);
  EXPECT_EQ(NM_ENC_BEARING_PRESENT,
            nm_EncodeAPB(out, 'A', 'A', 0.1, 'V', 'V', 45.0, 'T', "W", 50.0, 'X', 51.0, 'T', 'A'));
  // The refused reference letter 'X' also removes its bearing of 50.0.
  EXPECT_EQ(S("ECAPB,A,A,0.10,R,N,V,V,045.0,T,W,,,051.0,T,A"), out);
  // An identifier that takes the sentence past 57 characters: the trailing
  // bearings are left out, without a code.
  EXPECT_EQ(QMX_SUCCESS,
            nm_EncodeAPB(out, 'A', 'A', 0.1, 'V', 'V', 45.0, 'T', "A,B,C,DEFGHIJKLMNOPQ", 50.0, 'M', 51.0, 'T', 'A'));
  // 32 characters precede the identifier, and its 20 characters grow to 26 because each of three
  // commas becomes three: 58 in all. The plain 20-letter identifier below reaches only 52 and
  // keeps its bearings.
  EXPECT_EQ(S("ECAPB,A,A,0.10,R,N,V,V,045.0,T,A^2CB^2CC^2CDEFGHIJKLMNOPQ,,A"), out);
  EXPECT_EQ(QMX_SUCCESS,
            nm_EncodeAPB(out, 'A', 'A', 0.1, 'V', 'V', 45.0, 'T', "ABCDEFGHIJKLMNOPQRST", 50.0, 'M', 51.0, 'T', 'A'));
  EXPECT_EQ(S("ECAPB,A,A,0.10,R,N,V,V,045.0,T,ABCDEFGHIJKLMNOPQRST,050.0,M,051.0,T,A"), out);
  // The longest identifier that leaves room for the mode fills 82
  // characters; one character more and the sentence is closed right
  // before it.
  EXPECT_EQ(QMX_SUCCESS,
            nm_EncodeAPB(out, 'A', 'A', 0.1, 'V', 'V', 45.0, 'T', "AB,,,,,,,,,,,,,C", 50.0, 'M', 51.0, 'T', 'A'));
  // 32 characters, 42 of escaped identifier (3 letters and 13 commas of three each), ",,A" and the
  // five of "*hh" CR LF make 82.
  EXPECT_EQ(82u, strlen(out));
  EXPECT_EQ(NM_ENC_TOO_LONG,
            nm_EncodeAPB(out, 'A', 'A', 0.1, 'V', 'V', 45.0, 'T', "ABC,,,,,,,,,,,,,D", 50.0, 'M', 51.0, 'T', 'A'));
  EXPECT_EQ(S("ECAPB,A,A,0.10,R,N,V,V,045.0,T,"), out);
}

TEST(NmeaEncode, LongIdentifiersKeepEverySentenceWithin82Characters)
{
  // Identifiers of 1-20 characters with 0-20 reserved ones, so that the
  // escaped form runs from 1 to 60 characters; the other values at their
  // widest.
  int cut = 0;
  for (int len = 1; len <= 20; len++) {
    for (int reserved = 0; reserved <= len; reserved++) {
      std::string id = std::string(reserved, ',') + std::string(len - reserved, 'W');
      const char *names[] = {"APA", "APB", "BWC", "RMB"};
      for (int k = 0; k < 4; k++) {
        char one[NM_ENCODE_BUFFER + 16];
        // The 16 bytes behind the encoder's buffer size act as a guard: one that no longer holds
        // 0x7E was overwritten. The value fits a signed char, so the comparison below holds
        // whether char is signed or not.
        memset(one, 0x7E, sizeof one);
        QMX_Status st;
        switch (k) {
        case 0: st = nm_EncodeAPA(one, 'A', 'A', 9.99, 'A', 'A', 359.9, id.c_str()); break;
        case 1:
          st = nm_EncodeAPB(one, 'A', 'A', 9.99, 'A', 'A', 359.9, 'T', id.c_str(), 359.9, 'M', 359.9, 'T', 'A');
          break;
        case 2:
          st = nm_EncodeBWC(one, NmeaTime{23, 59, 59}, -89.9, -179.9, 359.9, 359.9, 999.9, id.c_str(), 'A');
          break;
        default:
          // The identifier is passed as both origin and destination, so its escaped length counts
          // twice.
          st = nm_EncodeRMB(one, 'A', -9.99, id.c_str(), id.c_str(), -89.9, -179.9, 999.99, 359.9, 'A', 'A');
          break;
        }
        ASSERT_LE(strlen(one), 82u) << names[k] << " " << id;
        for (size_t i = NM_ENCODE_BUFFER; i < sizeof one; i++) ASSERT_EQ(0x7E, one[i]);
        int sid;
        ASSERT_EQ(QMX_SUCCESS, nm_MsgCheck(one, &sid)) << one;
        EXPECT_EQ(std::string(names[k]), NmeaString[sid]);
        // The other arguments are all valid, so only the identifier's length may cause a refusal.
        EXPECT_TRUE(st == QMX_SUCCESS || st == NM_ENC_TOO_LONG || st == NM_ENC_ID_ESCAPED_TOO_LONG)
            << names[k] << " " << id << " " << std::hex << st;
        if (st == NM_ENC_TOO_LONG) cut++;
      }
    }
  }
  // Without at least one shortened sentence, the sweep would pass without ever reaching the
  // 82-character limit.
  EXPECT_GT(cut, 0);
}

TEST(NmeaEncode, WrittenSentencesDecodeBackFieldByField)
{
  char out[NM_ENCODE_BUFFER];
  NmeaDB db;
  nm_InitStruct(&db);
  nm_EncodeRMC(out, NmeaTime{23, 59, 58}, 'A', 38.908478333, -77.440871667, 12.3, 271.5, NmeaDate{24, 10, 11}, -10.5,
               'D');
  ASSERT_EQ(QMX_SUCCESS, nm_DecodeRMC(&db, out));
  double lat, lon, v, w;
  EXPECT_EQ(NM_VALID, nm_GetShipPosition(&db, &lat, &lon));
  // Rounding shifts the minutes by at most half of the last digit, 0.0005, or about 0.0000083
  // degrees.
  EXPECT_NEAR(38.908478333, lat, 0.0005 / 60);  // minutes to 3 decimals
  EXPECT_NEAR(-77.440871667, lon, 0.0005 / 60);
  EXPECT_EQ(NM_VALID, nm_GetSOG(&db, &v, &w));
  // Exact comparison works because one decimal is written and the text "012.3" reads back as the
  // same double as the literal 12.3.
  EXPECT_EQ(12.3, v);
  EXPECT_EQ(NM_VALID, nm_GetTrueCOG(&db, &v));
  EXPECT_EQ(271.5, v);
  EXPECT_EQ(NM_VALID, nm_GetMagVar(&db, &v));
  // The sign travels as the letter W and is restored by the decoder.
  EXPECT_EQ(-10.5, v);
  EXPECT_EQ(24, db.utcDate.day);
  EXPECT_EQ(58, db.fixTime.seconds);
  EXPECT_EQ('D', db.modeIndicator);

  // South and east, where the RMC was north and west, so a position left in db by the earlier
  // decode would not match.
  nm_EncodeGGA(out, -45.877567, 170.500111, NmeaTime{0, 39, 56}, '2', 9, 1.2, 278.0, 0.0, 7.6, 133);
  ASSERT_EQ(QMX_SUCCESS, nm_DecodeGGA(&db, out));
  EXPECT_NEAR(-45.877567, (double)db.latitude, 0.0005 / 60);
  EXPECT_NEAR(170.500111, (double)db.longitude, 0.0005 / 60);
  EXPECT_EQ('2', db.gpsQuality);
  EXPECT_EQ(9u, db.satsInUse);
  EXPECT_EQ(1.2, (double)db.hdop);
  EXPECT_EQ(278.0, (double)db.antennaAltitude);
  EXPECT_EQ(7.6, (double)db.diffAge);
  EXPECT_EQ(133, db.diffStation);
  EXPECT_EQ(NM_VALID, db.diffStationStatus);

  nm_EncodeGLL(out, 51.33135, 1.4194833, NmeaTime{16, 43, 26}, 'V', 'S');
  ASSERT_EQ(QMX_SUCCESS, nm_DecodeGLL(&db, out));
  EXPECT_EQ('V', db.gllStatus);
  EXPECT_EQ('S', db.modeIndicator);
  EXPECT_NEAR(51.33135, (double)db.latitude, 0.0005 / 60);

  nm_EncodeVTG(out, 230.5, 229.1, 5.6, 10.4, 'A');
  ASSERT_EQ(QMX_SUCCESS, nm_DecodeVTG(&db, out));
  EXPECT_EQ(230.5, (double)db.trueCog);
  EXPECT_EQ(229.1, (double)db.magCog);
  EXPECT_EQ(5.6, (double)db.sog.knots);
}
