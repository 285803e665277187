// Sensor-box protocol: line check, field split, decoders, commands, copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "backend/engine/sb_protocol.h"
#include "backend/nmea/nm_sentence.h"

namespace {

// "$" + body + "*hh" CR LF with the right checksum.
std::string Framed(const std::string &body)
{
  // The checksum is the XOR of the characters between "$" and "*", written as two upper-case hex
  // digits; hex has a third place for the terminating zero.
  uint8_t sum = 0;
  for (char c : body) sum ^= static_cast<uint8_t>(c);
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex + "\r\n";
}

// Runs sb_InitStruct before a test touches the pool, so a group that was never decoded reads
// SB_NEVER_SET.
struct Pool {
  Pool() { sb_InitStruct(&p); }
  SensorBoxPool p;
};

}  // namespace

TEST(SbMsgCheck, ClassifiesSentencesAndTextLines)
{
  struct Case {
    std::string line;
    QMX_Status status;
    int type;
  } cases[] = {
      {Framed("PQZVBDA,120.5,1013.25,SUN"), QMX_SUCCESS, SB_TYPE_BDA},
      {Framed("PQZVHPA,1,2,3,4"), QMX_SUCCESS, SB_TYPE_HPA},
      {Framed("PQZVSRA,1"), QMX_SUCCESS, SB_TYPE_SRA},
      {"$PQZVPRA,1.0,2.0\r\n", SB_NO_CHECKSUM, SB_TYPE_PRA},
      {"$PQZVPRA,1.0,2.0*ZZ\r\n", SB_BAD_CHECKSUM, -1},
      {"$PQZVPRA,1.0,2.0*00\r\n", SB_BAD_CHECKSUM, -1},
      {Framed("PQZVXYZ,1"), SB_NOT_SENSOR_LINE, -1},
      {"$PQZVPRA,1.0,2.0*4", SB_NOT_SENSOR_LINE, -1},  // no CR LF after the digits
      {"$PQZVPRA,1.0,2.0\n", SB_NOT_SENSOR_LINE, -1},  // LF without CR
      {"  TEST RAM ....... OK\r\n", QMX_SUCCESS, SB_TYPE_TEST_TEXT},
      {"Altitude: 12 m\r\n", QMX_SUCCESS, SB_TYPE_INFO_TEXT},
      {"$PQZVPRA,1*00 END TESTS\r\n", QMX_SUCCESS, SB_TYPE_TEST_TEXT},  // bad frame, keyword
      {"hello\r\n", SB_NOT_SENSOR_LINE, -1},
      {"", SB_NOT_SENSOR_LINE, -1},
      {"$", SB_NOT_SENSOR_LINE, -1},
  };
  for (const Case &c : cases) {
    // Starts at a value other than -1, so the rows that expect -1 prove that a refused line still
    // writes the type.
    int type = 99;
    EXPECT_EQ(sb_MsgCheck(c.line.c_str(), &type), c.status) << c.line;
    EXPECT_EQ(type, c.type) << c.line;
  }
}

TEST(SbMsgBreak, FieldsAreBoundedInLengthAndCount)
{
  SensorFieldTable f;
  // Field 0 is the first one after the sentence header. The "*" ends the last field, and f[2],
  // which this line does not have, must read as an empty string.
  sb_MsgBreak("$PQZVPRA,,3.5*12\r\n", f);
  EXPECT_STREQ(f[0], "");
  EXPECT_STREQ(f[1], "3.5");
  EXPECT_STREQ(f[2], "");

  // A 60-character field keeps 49 characters and the next field follows.
  std::string line = "$PQZVHPA," + std::string(60, '7') + ",8\r\n";
  // The 11 surplus characters are dropped; they must not spill into f[1].
  sb_MsgBreak(line.c_str(), f);
  EXPECT_EQ(std::strlen(f[0]), 49u);
  EXPECT_STREQ(f[1], "8");

  // 50 commas: 40 fields at most, nothing written beyond them.
  line = "$PQZVHPA," + std::string(50, ',') + "\r\n";
  // The header's own comma and the 50 after it make 51 empty fields, so the line asks for 11 more
  // than the table takes.
  sb_MsgBreak(line.c_str(), f);
  EXPECT_STREQ(f[39], "");
}

TEST(SbDecode, ValuesInHundredthsWithTheirStatus)
{
  // One pool serves the whole test, so later steps see what earlier sentences left behind; keep
  // the order when adding cases.
  Pool a;
  EXPECT_EQ(sb_DecodeBDA(&a.p, Framed("PQZVBDA,120.5,1013.25,SUN").c_str()), QMX_SUCCESS);
  int32_t v;
  EXPECT_EQ(sb_GetBarometerAltitude(&a.p, &v), SB_VALID);
  EXPECT_EQ(v, 12050);
  EXPECT_EQ(sb_GetPressureData(&a.p, &v), SB_VALID);
  EXPECT_EQ(v, 101325);
  EXPECT_EQ(sb_GetWeatherCondition(&a.p, &v), SB_VALID);
  EXPECT_EQ(v, 5);

  // Exact hundredths from the text, truncated towards zero.
  EXPECT_EQ(sb_DecodeHPA(&a.p, Framed("PQZVHPA,1013.27,-2.999,7,abc").c_str()), QMX_SUCCESS);
  EXPECT_EQ(sb_GetAltitude(&a.p, &v), SB_VALID);
  EXPECT_EQ(v, 101327);
  // -2.999 would be -300 if rounded; cutting after two decimals gives -299. The unreadable fourth
  // field only marks its own status, and the sentence still succeeds.
  EXPECT_EQ(a.p.hpa[1].value, -299);
  EXPECT_EQ(a.p.hpa[2].value, 700);
  EXPECT_EQ(a.p.hpa[3].status, SB_NO_FIELD);

  // Empty pitch keeps its value; roll taken.
  a.p.pitch.value = 42;
  // One readable field is enough for success. The getter still hands out the old 42 beside
  // SB_NO_FIELD, so a caller must look at the status before using the value.
  EXPECT_EQ(sb_DecodePRA(&a.p, "$PQZVPRA,,3.5\r\n"), QMX_SUCCESS);
  EXPECT_EQ(sb_GetPitchData(&a.p, &v), SB_NO_FIELD);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(sb_GetRollData(&a.p, &v), SB_VALID);
  EXPECT_EQ(v, 350);
  // Neither field holds a number here, so the decoder reports that nothing was taken.
  EXPECT_EQ(sb_DecodePRA(&a.p, "$PQZVPRA,x,\r\n"), SB_NOTHING_DECODED);

  // A number too large for 32-bit hundredths is no value.
  EXPECT_EQ(sb_DecodeHPA(&a.p, "$PQZVHPA,99999999999\r\n"), SB_NOTHING_DECODED);

  // Compass calibration: P, E, else the status only.
  EXPECT_EQ(sb_DecodeCIP(&a.p, "$PQZVCIP,E\r\n"), QMX_SUCCESS);
  EXPECT_EQ(sb_GetCompassCalibStatus(&a.p, &v), SB_VALID);
  EXPECT_EQ(v, 2);
  // Unlike a PRA line without a number, an unknown letter still returns success; only the status
  // tells the caller that there is no new result.
  EXPECT_EQ(sb_DecodeCIP(&a.p, "$PQZVCIP,Q\r\n"), QMX_SUCCESS);
  EXPECT_EQ(sb_GetCompassCalibStatus(&a.p, &v), SB_NO_FIELD);
  EXPECT_EQ(v, 2);
}

TEST(SbDecode, BarometricLogFillsItsStringsAndRefusesOthers)
{
  Pool a;
  // The fields are the number of strings, this string's number, time as hhmmss, date as ddmmyy and
  // seven pressures.
  EXPECT_EQ(sb_DecodeBDL(&a.p, "$PQZVBDL,15,1,093005,141226,1000.1,1000.2,1000.3,1000.4,1000.5,1000.6,1000.7\r\n"),
            QMX_SUCCESS);
  int32_t v;
  EXPECT_EQ(sb_GetLogTotalNumberOfStrings(&a.p, &v), SB_VALID);
  EXPECT_EQ(v, 15);
  SensorLogTime t;
  EXPECT_EQ(sb_GetLogAcqTime(&a.p, &t), SB_VALID);
  EXPECT_EQ(t.hours, 9);
  EXPECT_EQ(t.minutes, 30);
  EXPECT_EQ(t.seconds, 5);
  SensorLogDate d;
  EXPECT_EQ(sb_GetLogAcqDate(&a.p, &d), SB_VALID);
  EXPECT_EQ(d.day, 14);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.year, 26);
  // String n fills records 7(n-1) to 7(n-1)+6, so string 1 ends at record 6 with 1000.7, held as
  // 100070.
  EXPECT_EQ(sb_GetLogPressRec(&a.p, &v, 6), SB_VALID);
  EXPECT_EQ(v, 100070);

  // String 15 starts at record 7 * 14 = 98 and ends at 104, the last of 15 * 7 = 105 records; its
  // unreadable seventh pressure marks only record 104.
  EXPECT_EQ(sb_DecodeBDL(&a.p, "$PQZVBDL,15,15,,,1,2,3,4,5,6,x\r\n"), QMX_SUCCESS);
  EXPECT_EQ(sb_GetLogPressRec(&a.p, &v, 98), SB_VALID);
  EXPECT_EQ(v, 100);
  EXPECT_EQ(sb_GetLogPressRec(&a.p, &v, 104), SB_NO_FIELD);
  EXPECT_EQ(sb_GetLogPressRec(&a.p, &v, 50), SB_NEVER_SET);  // strings 2-14 never came
  EXPECT_EQ(sb_GetLogAcqTime(&a.p, &t), SB_VALID);           // kept from string 1

  // String numbers from the line that have no place in the log.
  SensorBoxPool before = a.p;
  // 0 and 16 lie just outside 1 to 15. By the record formula -3 would start at 7 * -4 = -28, in
  // front of the array, so the number must be checked before it is used as an index.
  for (const char *bad : {"$PQZVBDL,15,0,,,1,2,3,4,5,6,7\r\n", "$PQZVBDL,15,16,,,1,2,3,4,5,6,7\r\n",
                          "$PQZVBDL,15,-3,,,1,2,3,4,5,6,7\r\n", "$PQZVBDL,15,x,,,1,2,3,4,5,6,7\r\n"}) {
    EXPECT_EQ(sb_DecodeBDL(&a.p, bad), SB_NOTHING_DECODED) << bad;
    EXPECT_EQ(sb_GetLogStringID(&a.p, &v), SB_NO_FIELD) << bad;
    // Comparing the whole record array also catches a stray write to a record that no getter call
    // here reads.
    EXPECT_EQ(0, std::memcmp(a.p.logRecord, before.logRecord, sizeof before.logRecord)) << bad;
  }

  // String 1 of a new log empties the old one.
  EXPECT_EQ(sb_DecodeBDL(&a.p, "$PQZVBDL,15,1,,,1,2,3,4,5,6,7\r\n"), QMX_SUCCESS);
  EXPECT_EQ(sb_GetLogPressRec(&a.p, &v, 98), SB_NEVER_SET);
  // An empty time in string 1 clears the old time's status, while the empty one in string 15 left
  // it valid: string 1 starts a new log.
  EXPECT_EQ(sb_GetLogAcqTime(&a.p, &t), SB_NO_FIELD);
}

TEST(SbEncode, CommandSentences)
{
  char out[SB_ENCODE_BUFFER];
  EXPECT_EQ(sb_EncodeMDR(out, 1), QMX_SUCCESS);
  EXPECT_EQ(std::string(out), Framed("PQZVMDR,L"));
  EXPECT_EQ(sb_EncodeMDR(out, 0), QMX_SUCCESS);
  EXPECT_EQ(std::string(out), Framed("PQZVMDR,B"));
  // A refused mode also empties the buffer, so the sentence from the call before cannot be sent by
  // mistake.
  EXPECT_EQ(sb_EncodeMDR(out, 2), SB_BAD_REQUEST);
  EXPECT_STREQ(out, "");

  // The last argument is in hundredths and goes out with one decimal: 250 becomes 2.5, and 5,
  // which is 0.05, rounds up to 0.1. Source 7 has no letter and leaves its field empty.
  EXPECT_EQ(sb_EncodeHDF(out, 1, 250), QMX_SUCCESS);
  EXPECT_EQ(std::string(out), Framed("PQZVHDF,P,2.5"));
  sb_EncodeHDF(out, 3, 5);
  EXPECT_EQ(std::string(out), Framed("PQZVHDF,S,0.1"));
  sb_EncodeHDF(out, 7, 1000);
  EXPECT_EQ(std::string(out), Framed("PQZVHDF,,10.0"));
  // The altitude is in whole units here, not hundredths: 120 is written as 120.0.
  sb_EncodeHDA(out, 120, 0);
  EXPECT_EQ(std::string(out), Framed("PQZVHDA,120.0,M"));
  sb_EncodeHDA(out, 5, 1);
  EXPECT_EQ(std::string(out), Framed("PQZVHDA,5.0,"));
}

TEST(SbPool, CopiesAndResetsTouchOnlyTheirGroup)
{
  // Pool a is the filled source and b starts empty, so whatever appears in b came through a copy.
  Pool a, b;
  sb_DecodeBDA(&a.p, "$PQZVBDA,1,2,RAN\r\n");
  sb_DecodePRA(&a.p, "$PQZVPRA,3,4\r\n");
  // Setting a rate, a request or an HDA altitude also raises its send flag, which the copies below
  // must carry along.
  sb_SetSesorFrequency(&a.p, 2, 300);
  sb_SetSensorRequest(&a.p, 1);
  sb_SetHDAFields(&a.p, 12, 0);

  sb_CopyBDAFields(&a.p, &b.p);
  int32_t v;
  EXPECT_EQ(sb_GetWeatherCondition(&b.p, &v), SB_VALID);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(sb_GetPitchData(&b.p, &v), SB_NEVER_SET);
  // The table's functions bring over the decoded groups, such as the pitch that the BDA copy left
  // out.
  for (SensorCopyFunc copy : SensorCopyFuncTable) copy(&a.p, &b.p);
  EXPECT_EQ(sb_GetPitchData(&b.p, &v), SB_VALID);
  EXPECT_EQ(b.p.rate[2].send, 0u);  // pending commands are not decoded groups

  sb_CopySesorInitStruct(&a.p, &b.p);
  sb_CopySensorRequestStruct(&a.p, &b.p);
  sb_CopyHDAFields(&a.p, &b.p);
  EXPECT_EQ(b.p.rate[2].rate, 300);
  EXPECT_EQ(b.p.rate[2].send, 1u);
  EXPECT_EQ(b.p.request[1], 1u);
  EXPECT_EQ(b.p.hdaSend, 1u);

  // These resets drop the pending sends. The HDA altitude returns to 0 with its flag, whereas a
  // rate outlives its own.
  sb_ResetSensorInitStruct(&b.p);
  sb_ResetSensorRequestStruct(&b.p);
  sb_ResetHDAFields(&b.p);
  EXPECT_EQ(b.p.rate[2].rate, 300);  // the rate stays
  EXPECT_EQ(b.p.rate[2].send, 0u);
  EXPECT_EQ(b.p.request[1], 0u);
  EXPECT_EQ(b.p.hdaAltitude, 0);
  EXPECT_EQ(b.p.hdaSend, 0u);

  // Resetting one decoded group must leave the others valid, so the weather is read before and
  // after its own reset.
  sb_ResetPRAFields(&b.p);
  EXPECT_EQ(sb_GetPitchData(&b.p, &v), SB_NEVER_SET);
  EXPECT_EQ(sb_GetWeatherCondition(&b.p, &v), SB_VALID);
  sb_ResetBDAFields(&b.p);
  EXPECT_EQ(sb_GetWeatherCondition(&b.p, &v), SB_NEVER_SET);
}
