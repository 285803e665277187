// Every line of every recorded log through the check and the decoders:
// each either decodes or gets its warning, nothing is written outside the
// record and the record stays consistent.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"
#include "backend/nmea/tests/nm_test_logs.h"

namespace {

// Return codes such as NM_NOTHING_DECODED are not among the four, so one stored in the record by
// mistake is caught, as are most stray bytes.
bool IsStatusWord(QMX_Status s) { return s == NM_VALID || s == NM_EMPTY || s == NM_INVALID || s == NM_NEVER; }

// Every status word of the record holds one of the four values and the
// satellite counters stay inside the block.
void ExpectConsistent(const NmeaDB &db, const std::string &line)
{
  // The list is kept by hand: a status word added to the record is checked only once it is added
  // here too.
  const QMX_Status words[] = {
      db.utcTimeStatus,
      db.utcDateStatus,
      db.fixTimeStatus,
      db.trueCogStatus,
      db.magCogStatus,
      db.sogStatus,
      db.waterSpeedStatus,
      db.trueHeadingStatus,
      db.magHeadingStatus,
      db.hdopStatus,
      db.pdopStatus,
      db.vdopStatus,
      db.gpsQualityStatus,
      db.magVarStatus,
      db.satsInUseStatus,
      db.rmaStatusStatus,
      db.rmcStatusStatus,
      db.gllStatusStatus,
      db.positionStatus,
      db.depthTransStatus,
      db.depthKeelStatus,
      db.depthSurfStatus,
      db.waterTempStatus,
      db.activeSats.status,
      db.gsaSelectionStatus,
      db.fixModeStatus,
      db.trueWindSpeedStatus,
      db.trueWindAngleStatus,
      db.relWindSpeedStatus,
      db.relWindAngleStatus,
      db.antennaAltitudeStatus,
      db.modeIndicatorStatus,
      db.dptMaxRangeStatus,
      db.diffAgeStatus,
      db.diffStationStatus,
      db.localDatumStatus,
      db.refDatumStatus,
      db.datumOffsetStatus,
      db.datumAltOffsetStatus,
  };
  // ASSERT leaves only this helper, not the calling test, which records the failure and goes on
  // with its next line.
  for (QMX_Status s : words) ASSERT_TRUE(IsStatusWord(s)) << line;
  for (const SatInView &s : db.satsInView.sat) ASSERT_TRUE(IsStatusWord(s.status)) << line;
  ASSERT_GE(db.satsInView.nextEntry, 0) << line;
  // nextEntry may equal NM_MAX_SATELLITES: it is then one past the last entry and the block is
  // full.
  ASSERT_LE(db.satsInView.nextEntry, NM_MAX_SATELLITES) << line;
  ASSERT_GE(db.activeSats.count, 0) << line;
  ASSERT_LE(db.activeSats.count, NM_MAX_SATELLITES) << line;
  // Ranges are checked only under NM_VALID, because a value may stay behind from an earlier
  // sentence when its status changes.
  if (db.positionStatus == NM_VALID) {
    ASSERT_LE(std::abs((double)db.latitude), 90.0) << line;
    ASSERT_LE(std::abs((double)db.longitude), 180.0) << line;
  }
  if (db.satsInUseStatus == NM_VALID) {
    ASSERT_LE(db.satsInUse, 12u) << line;
  }
}

}  // namespace

TEST(NmeaDecodeLogs, EveryLineDecodesOrGetsItsWarning)
{
  std::map<std::string, int> decoded;
  for (const char *log : kNmeaLogs) {
    // The guard lies directly behind the record, so a write past its end changes the fill bytes.
    // One record serves a whole log, and the decoders meet the state left by earlier lines.
    struct {
      NmeaDB db;
      char guard[64];
    } g;
    nm_InitStruct(&g.db);
    memset(g.guard, 0x3C, sizeof g.guard);
    for (const std::string &line : ReadNmeaLog(log)) {
      int id;
      QMX_Status st = nm_MsgCheck(line.c_str(), &id);
      // Lines without a checksum are decoded as well; other verdicts of the check drop the line.
      if (st != QMX_SUCCESS && st != NM_NO_CHECKSUM) continue;
      NmeaDecoder decode = NmeaDecoderOf(id);
      if (decode == nullptr) continue;
      QMX_Status r = decode(&g.db, line.c_str());
      // Only GSV may report a sequence error, as its satellite list is spread over several
      // sentences.
      ASSERT_TRUE(r == QMX_SUCCESS || r == NM_NOTHING_DECODED || (id == NM_SENTENCE_GSV && r == NM_OUT_OF_SEQUENCE))
          << log << ": " << line << " -> " << std::hex << r;
      ExpectConsistent(g.db, line);
      // Only successes are counted, so a decoder that merely answers NM_NOTHING_DECODED fails the
      // final check.
      if (r == QMX_SUCCESS) decoded[NmeaString[id]]++;
    }
    for (char c : g.guard) ASSERT_EQ(0x3C, c) << log;
  }
  // Each decoded sentence with a recorded example was taken at least once.
  for (const char *id :
       {"RMC", "GGA", "GLL", "DBS", "DBT", "DPT", "MTW", "VTG", "ZDA", "GSV", "GSA", "MWV", "VHW", "HDM", "GNS", "DTM"})
    EXPECT_GT(decoded[id], 0) << id;
}

TEST(NmeaDecodeLogs, HandheldRouteLogEndsWithTheRecordedFix)
{
  // The last fix of the handheld log, and a full satellite cycle.
  NmeaDB db;
  nm_InitStruct(&db);
  int cycles = 0;
  for (const std::string &line : ReadNmeaLog("handheld-gps-route-2011.log")) {
    int id;
    // Stricter than the test above: a line without a checksum is skipped here.
    if (nm_MsgCheck(line.c_str(), &id) != QMX_SUCCESS) continue;
    if (NmeaDecoder decode = NmeaDecoderOf(id)) {
      decode(&db, line.c_str());
      const SatellitesInView &sv = db.satsInView;
      // A cycle counts when the last message of the group has arrived and as many entries were
      // stored as satellites were announced. A lost message leaves nextEntry short of inView.
      if (id == NM_SENTENCE_GSV && sv.lastMessage == sv.totalMessages && sv.nextEntry == sv.inView) cycles++;
    }
  }
  EXPECT_EQ(12, cycles);
  double lat, lon;
  EXPECT_EQ(NM_VALID, nm_GetShipPosition(&db, &lat, &lon));
  // Decimal degrees: 38.9084783 is 38 degrees and 54.5087 minutes. The negative longitude below is
  // west.
  EXPECT_NEAR(38.908478333333335, lat, 1e-12);
  EXPECT_NEAR(-77.44087166666667, lon, 1e-12);
  NmeaTime t;
  EXPECT_EQ(NM_VALID, nm_GetFixTime(&db, &t));
  EXPECT_EQ(12u, t.hours);
  EXPECT_EQ(51, t.minutes);
  EXPECT_EQ(28, t.seconds);
  uint8_t d, m, y;
  EXPECT_EQ(NM_VALID, nm_GetUTCDate(&db, &d, &m, &y));
  EXPECT_EQ(24, d);
  EXPECT_EQ(10, m);
  // The year is kept as two digits, 11 for 2011.
  EXPECT_EQ(11, y);
  char c;
  EXPECT_EQ(NM_VALID, nm_GetGPSQI(&db, &c));
  EXPECT_EQ('8', c);
  EXPECT_EQ(NM_VALID, nm_GetGLLStatus(&db, &c));
  EXPECT_EQ('V', c);
  EXPECT_EQ(NM_VALID, nm_GetModeIndicator(&db, &c));
  EXPECT_EQ('S', c);
  double v;
  EXPECT_EQ(NM_VALID, nm_GetMagVar(&db, &v));
  EXPECT_EQ(-10.5, v);
  EXPECT_EQ(NM_VALID, nm_GetMagCOG(&db, &v));  // set by VTG
  EXPECT_EQ(10.5, v);
  EXPECT_EQ(2.0, (double)db.hdop);
  EXPECT_EQ(10, db.satsInView.inView);
  // Index 9 is the tenth and last of the 10 satellites in view, so this entry shows that the end
  // of the list was filled.
  EXPECT_EQ(37, db.satsInView.sat[9].snr);
}

TEST(NmeaDecodeLogs, HostileSentencesStayInTheirRecord)
{
  // Bodies behind every decoded identifier: too few fields, too many,
  // fields too long for any value, numbers at the edge of the number check.
  const std::string digits50(50, '9');
  // The large numbers sit at the 32-bit limits: 4294967295 is the largest unsigned value and
  // 4294967296 one more, while 2147483648 and -2147483649 lie just outside the signed range. The
  // bytes from \x80 up are negative where char is signed.
  const std::string bodies[] = {
      "",
      ",",
      ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
      digits50 + "," + digits50,
      "-," + digits50 + ".5,-",
      "1e5,1e5,1e5,1e5,1e5",
      "-0,-0.0,0.,-.5,+5,--1,1..2,1.2.3",
      "9,9,12,99,99,99,99,99,99,99,99,99,99,99,99",
      "1,1,12,-1,-1,-1,-1,4294967295,4294967296,2147483648,-2147483649",
      "235959.999999999999,9959.99999,N,17959.99999999,W,8,12,0,-1,M,,M,-1,-1",
      "A,3,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
      "W84,\xff,\x80\x01,N,1,E,1,\xfe\xfe\xfe",
  };
  for (int id = 0; id < NM_SENTENCE_COUNT; id++) {
    NmeaDecoder decode = NmeaDecoderOf(id);
    if (decode == nullptr) continue;
    for (const std::string &body : bodies) {
      std::string line = std::string("$GP") + NmeaString[id] + "," + body;
      for (int withEnd = 0; withEnd < 2; withEnd++) {
        // Each body runs twice: whole and without any line end, then cut to 77 characters plus 5
        // for "*00\r\n", which makes at most 82, the NMEA 0183 sentence limit. The decoders are
        // called directly, so nm_MsgCheck does not filter these lines.
        std::string s = withEnd ? line.substr(0, 77) + "*00\r\n" : line;
        // An exactly sized copy, so that a sanitizer sees any overread.
        std::unique_ptr<char[]> buf(new char[s.size() + 1]);
        memcpy(buf.get(), s.c_str(), s.size() + 1);
        struct {
          NmeaDB db;
          char guard[64];
        } g;
        nm_InitStruct(&g.db);
        memset(g.guard, 0x5D, sizeof g.guard);
        // Repeating the sentence on the same record shows whether counters such as nextEntry or
        // the active satellite count grow past their block.
        for (int again = 0; again < 3; again++) decode(&g.db, buf.get());
        ExpectConsistent(g.db, s);
        for (char c : g.guard) ASSERT_EQ(0x5D, c) << s;
      }
    }
  }
}

TEST(NmeaDecodeLogs, MutatedRecordedLinesStayInTheirRecord)
{
  // Recorded lines with random bytes changed, inserted or cut, through the
  // check and, whatever its verdict, every decoder.
  std::vector<std::string> lines = ReadNmeaLog("plotter-output-lake-2018.log");
  std::vector<std::string> more = ReadNmeaLog("gnss-phone-modem.log");
  lines.insert(lines.end(), more.begin(), more.end());
  // The fixed seed makes every run produce the same mutations, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat after short periods.
    // Results run from 0 to 32767.
    return (seed >> 16) & 0x7FFF;
  };
  // Repeated characters are drawn more often: the comma fills 4 of the 35 places, which shifts and
  // splits fields frequently.
  const char alphabet[] = ",,,,**..--0123456789ANSEWMVTKRf\r\n$\xff";
  struct {
    NmeaDB db;
    char guard[64];
  } g;
  // The record is set up once for all rounds, so damage or odd state from one line carries over
  // into the next.
  nm_InitStruct(&g.db);
  memset(g.guard, 0x6E, sizeof g.guard);
  for (int round = 0; round < 20000; round++) {
    std::string s = lines[next() % lines.size()];
    // Counting down to and including 0 gives one to four changes a round.
    for (int k = next() % 4; k >= 0; k--) {
      // The position may equal the length, which allows an insert at the end. The added 1 also
      // avoids a modulo by zero once a cut has emptied the string.
      size_t at = next() % (s.size() + 1);
      char c = alphabet[next() % (sizeof alphabet - 1)];
      switch (next() % 3) {
      case 0:
        // The end position is valid for inserting and cutting but has no character to replace.
        if (at < s.size()) s[at] = c;
        break;
      case 1: s.insert(at, 1, c); break;
      default: s = s.substr(0, at); break;
      }
    }
    std::unique_ptr<char[]> buf(new char[s.size() + 1]);
    memcpy(buf.get(), s.c_str(), s.size() + 1);
    int id;
    nm_MsgCheck(buf.get(), &id);
    // The decoder is drawn at random and not taken from the id, so decoders also receive sentences
    // of other kinds.
    NmeaDecoder decode = NmeaDecoderOf(next() % NM_SENTENCE_COUNT);
    if (decode != nullptr) decode(&g.db, buf.get());
    ExpectConsistent(g.db, s);
  }
  // Checked once after all rounds: a failure here shows that some round wrote past the record, but
  // not which one.
  for (char c : g.guard) ASSERT_EQ(0x6E, c);
}
