#include "backend/nmea/nm_sentence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <string>

#include "backend/nmea/tests/nm_test_logs.h"

namespace {

// Builds "$<body>*hh\r\n" with a correct checksum.
std::string WithSum(const std::string &body, bool lower = false)
{
  uint8_t sum =
      std::accumulate(body.begin(), body.end(), uint8_t{0}, [](uint8_t a, char c) { return uint8_t(a ^ (uint8_t)c); });
  char hex[3];
  snprintf(hex, sizeof hex, lower ? "%02x" : "%02X", sum);
  return "$" + body + "*" + hex + "\r\n";
}

const char kRmcBody[] = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";

// A second, plain classification of a line, written with string searches,
// to count the good and bad sentences of a whole log independently.
QMX_Status Classify(std::string line)
{
  // A leading tag block "\...*hh\" is passed over.
  if (!line.empty() && line[0] == '\\') {
    size_t end = line.find('\\', 1);
    if (end != std::string::npos && end >= 4 && line[end - 3] == '*' && isxdigit((unsigned char)line[end - 2]) &&
        isxdigit((unsigned char)line[end - 1]))
      line = line.substr(end + 1);
  }
  if (line.size() > NM_LINE_CHARS) return NM_NOT_SENTENCE;
  size_t dollar = line.substr(0, 4).find('$');
  if (dollar == std::string::npos) return NM_NOT_SENTENCE;
  std::string s = line.substr(dollar);
  size_t k = s.find_first_of("*\r", 1);
  if (k == std::string::npos) return NM_NOT_SENTENCE;
  if (s.substr(1, k - 1).find_first_of("$!") != std::string::npos) return NM_NOT_SENTENCE;
  QMX_Status st;
  if (s[k] == '*') {
    // CR LF right behind the digits, or ',' / ' ' and metadata up to CR LF.
    if (s.size() < k + 5) return NM_NOT_SENTENCE;
    size_t cr = s.find('\r', k + 3);
    bool end = s.compare(k + 3, 2, "\r\n") == 0 ||
               ((s[k + 3] == ',' || s[k + 3] == ' ') && cr != std::string::npos && s.compare(cr, 2, "\r\n") == 0);
    if (!end || s.find('\0') < k + 3) return NM_NOT_SENTENCE;
    if (!isxdigit((unsigned char)s[k + 1]) || !isxdigit((unsigned char)s[k + 2])) return NM_BAD_CHECKSUM;
    int want = std::stoi(s.substr(k + 1, 2), nullptr, 16);
    int got = 0;
    for (size_t i = 1; i < k; i++) got ^= (unsigned char)s[i];
    st = want == got ? QMX_Status(QMX_SUCCESS) : QMX_Status(NM_BAD_CHECKSUM);
    if (st != QMX_SUCCESS) return st;
  } else {
    if (s.size() < k + 2 || s[k + 1] != '\n') return NM_NOT_SENTENCE;
    st = NM_NO_CHECKSUM;
  }
  std::string id = line.substr(3, 3);
  id = id.substr(0, id.find_first_of(",\r"));
  static const std::string known =
      " RMA RMC GGA GLL DBK DBS DBT DPT MTW VTG ZDA GSV VHW MWD VWT VWR VDR VLW HDM AAM"
      " APA APB BOD BWC BWR XTE WPL RTE RMB GSA MSK MSS MWV GNS DTM TLL TTM ";
  if (id.size() != 3 || known.find(" " + id + " ") == std::string::npos) return NM_NOT_SENTENCE;
  return st;
}

}  // namespace

TEST(NmeaFraming, ChecksumAndLineEndCases)
{
  const std::string rmc = WithSum(kRmcBody);
  const std::string body = std::string("$") + kRmcBody;
  struct Case {
    std::string line;
    QMX_Status want;
    int id;
  };
  const Case cases[] = {
      {rmc, QMX_SUCCESS, NM_SENTENCE_RMC},
      {WithSum(kRmcBody, true), QMX_SUCCESS, NM_SENTENCE_RMC},  // lower-case digits
      {body + "\r\n", NM_NO_CHECKSUM, NM_SENTENCE_RMC},
      {body + "\r", NM_NOT_SENTENCE, -1},  // CR without LF
      {body + "\n", NM_NOT_SENTENCE, -1},  // LF alone
      {body + "*G1\r\n", NM_BAD_CHECKSUM, -1},
      {body + "*0\r\n", NM_NOT_SENTENCE, -1},  // one digit
      {body + "*00\r\n", NM_BAD_CHECKSUM, -1},
      {"x" + WithSum("GPGGA,1"), NM_NOT_SENTENCE, -1},    // id read at 3-5: PGG
      {"xyz" + WithSum("GPGLL,"), NM_NOT_SENTENCE, -1},   // '$' at 3
      {"xyzw" + WithSum("GPGLL,"), NM_NOT_SENTENCE, -1},  // '$' too late
      {WithSum("GPVTGX,1,T"), QMX_SUCCESS, NM_SENTENCE_VTG},
      {WithSum("GPVT,1"), NM_NOT_SENTENCE, -1},   // shorter identifier
      {WithSum("GPvtg,1"), NM_NOT_SENTENCE, -1},  // case-sensitive
      {WithSum("AIVDM,1,1,,A,13aGmP0P00PD;88MD5MTDww@2<0L,0"), NM_NOT_SENTENCE, -1},
      {"!AIVDM,1,1,,A,13aGmP0P00PD;88MD5MTDww@2<0L,0*23\r\n", NM_NOT_SENTENCE, -1},
      {WithSum("GPTTM,"), QMX_SUCCESS, NM_SENTENCE_TTM},
      {WithSum("GPRMA,"), QMX_SUCCESS, NM_SENTENCE_RMA},
  };
  for (const Case &c : cases) {
    int id = 99;
    EXPECT_EQ(c.want, nm_MsgCheck(c.line.c_str(), &id)) << c.line;
    EXPECT_EQ(c.id, id) << c.line;
  }
  // A stray character before the '$' passes the framing check on its own.
  EXPECT_EQ(QMX_SUCCESS, nm_ApprovedSentence(("x" + WithSum("GPGGA,1")).c_str()));
}

// Lines of real receivers that a strict 82-character reader loses: longer
// sentences, metadata behind the checksum, tag blocks. Sentences run
// together are refused, even when the checksum happens to fit.
TEST(NmeaFraming, RealReceiverLinesAndRunOns)
{
  // rtk-eight-decimals-2020.log: 92 characters.
  const std::string longGga =
      "$GPGGA,132820.60,4134.49821229,N,09345.03351845,W,2,09,1.0,278.020,M,-31.442,M,7.6,0133*7E\r\n";
  const std::string wide = WithSum("GPAAM," + std::string(NM_LINE_CHARS - 12, 'x'));
  const std::string wider = WithSum("GPAAM," + std::string(NM_LINE_CHARS - 11, 'x'));
  const std::string rmc = WithSum(kRmcBody);
  auto withMeta = [&](const std::string &meta) { return rmc.substr(0, rmc.size() - 2) + meta + "\r\n"; };
  // boat-network-wifi-2014.log: a gateway's run-on.
  const std::string runOn =
      "$SDVLW,$SDVLW,,N,322.0,N,$SDVLW,$SDVLW,,N,322.0,N,2328.9,N,$SDVLW,$SDVLW,,N,322.0,N,"
      "$SDVLW,$SDVLW,,N,322.0,N,2328.9,N,2315.4,N*59\r\n";
  // Two sentences cut and joined; the checksum covers the whole line.
  const std::string joined = WithSum("GPGGA,1234$GPRMC,123519,A,4807.038,N,01131.000,E");
  const std::string tagged = "\\s:r003669945,c:1241544035*4A\\" + WithSum(kRmcBody);
  struct Case {
    std::string line;
    QMX_Status want;
    int id;
  };
  const Case cases[] = {
      {longGga, QMX_SUCCESS, NM_SENTENCE_GGA},
      {WithSum("GPAAM," + std::string(71, 'x')), QMX_SUCCESS, NM_SENTENCE_AAM},      // '*' at 78
      {"$GPAAM," + std::string(74, 'x') + "\r\n", NM_NO_CHECKSUM, NM_SENTENCE_AAM},  // CR at 81
      {wide, QMX_SUCCESS, NM_SENTENCE_AAM},                                          // the line's whole room
      {wider, NM_NOT_SENTENCE, -1},
      {withMeta(",b003669794,1272412827"), QMX_SUCCESS, NM_SENTENCE_RMC},
      {withMeta("   "), QMX_SUCCESS, NM_SENTENCE_RMC},
      {withMeta(" d-109 S2105"), QMX_SUCCESS, NM_SENTENCE_RMC},
      {withMeta("\\x0d\\x0a"), NM_NOT_SENTENCE, -1},  // not metadata
      {withMeta("X,b0036"), NM_NOT_SENTENCE, -1},
      {rmc.substr(0, rmc.size() - 2) + ",meta", NM_NOT_SENTENCE, -1},  // no line end
      {withMeta(",meta").replace(rmc.size() - 4, 1, "0"), NM_BAD_CHECKSUM, -1},
      {tagged, QMX_SUCCESS, NM_SENTENCE_RMC},
      {"\\s:r003669945*4A" + WithSum(kRmcBody), NM_NOT_SENTENCE, -1},  // unclosed block
      {runOn, NM_NOT_SENTENCE, -1},
      {joined, NM_NOT_SENTENCE, -1},
      {WithSum("GPGGA,12!4"), NM_NOT_SENTENCE, -1},
  };
  for (const Case &c : cases) {
    int id = 99;
    EXPECT_EQ(c.want, nm_MsgCheck(c.line.c_str(), &id)) << c.line;
    EXPECT_EQ(c.id, id) << c.line;
    EXPECT_EQ(c.want, Classify(c.line)) << c.line;
  }
  EXPECT_EQ(NM_LINE_CHARS, (int)wide.size());
  // The fields of the tagged sentence are those of the plain one.
  NmeaFieldTable a, b;
  nm_MsgBreak(tagged.c_str(), a);
  nm_MsgBreak(rmc.c_str(), b);
  for (int i = 0; i < NM_FIELD_COUNT; i++) EXPECT_STREQ(b[i], a[i]) << i;
  // The fields of the long GGA, up to its last one.
  nm_MsgBreak(longGga.c_str(), a);
  EXPECT_STREQ("4134.49821229", a[1]);
  EXPECT_STREQ("0133", a[13]);
}

TEST(NmeaFraming, TruncatedAndHostileLinesAreRefusedWithoutOverread)
{
  // Every prefix of a good sentence, copied to a buffer of exactly its size
  // so that the address sanitizer or valgrind would see any overread.
  const std::string rmc = WithSum(kRmcBody);
  for (size_t n = 0; n < rmc.size(); n++) {
    std::string cut = rmc.substr(0, n);
    std::unique_ptr<char[]> buf(new char[n + 1]);
    memcpy(buf.get(), cut.c_str(), n + 1);
    int id = 99;
    QMX_Status st = nm_MsgCheck(buf.get(), &id);
    EXPECT_NE(QMX_SUCCESS, st) << n;
    if (st != NM_NO_CHECKSUM) {
      EXPECT_EQ(-1, id) << n;
    }
    NmeaFieldTable f;
    nm_MsgBreak(buf.get(), f);  // must stop at the NUL
  }
  // Bytes with the high bit set and embedded control characters.
  std::string junk = "$GP\xff\x80\x01,\x7f\x7f*00\r\n";
  int id;
  EXPECT_EQ(NM_BAD_CHECKSUM, nm_MsgCheck(junk.c_str(), &id));
  EXPECT_EQ(NM_NOT_SENTENCE, nm_MsgCheck("", &id));
  EXPECT_EQ(NM_NOT_SENTENCE, nm_MsgCheck("$", &id));
  std::string longline(600, 'A');
  longline[0] = '$';
  EXPECT_EQ(NM_NOT_SENTENCE, nm_MsgCheck(longline.c_str(), &id));
}

TEST(NmeaFraming, WholeLogsAgreeWithAnIndependentCount)
{
  int total_good = 0;
  for (const char *log : kNmeaLogs) {
    std::map<QMX_Status, int> ours, theirs;
    std::vector<std::string> lines = ReadNmeaLog(log);
    ASSERT_FALSE(lines.empty()) << log;
    for (const std::string &line : lines) {
      int id;
      QMX_Status st = nm_MsgCheck(line.c_str(), &id);
      ours[st]++;
      theirs[Classify(line)]++;
      EXPECT_EQ(Classify(line), st) << log << ": " << line;
      if (st == QMX_SUCCESS || st == NM_NO_CHECKSUM) {
        ASSERT_GE(id, 0);
        EXPECT_EQ(0, line.compare(3, 3, NmeaString[id])) << line;
      }
    }
    EXPECT_EQ(theirs, ours) << log;
    total_good += ours[QMX_SUCCESS];
  }
  EXPECT_GT(total_good, 10000);
}

TEST(NmeaFraming, RecordedLogCountsStayAsRecorded)
{
  // The counts of two logs, pinned: a change here must say why.
  struct Case {
    const char *log;
    int good, no_sum, bad_sum, not_sentence;
  };
  const Case cases[] = {
      {"plotter-output-lake-2018.log", 3248, 0, 0, 1756},  // HDG, XDR, GLC unknown
      {"boat-network-wifi-2014.log", 3159, 0, 0, 3165},    // !AIVDM, HDG, XDR, ...
  };
  for (const Case &c : cases) {
    std::map<QMX_Status, int> n;
    for (const std::string &line : ReadNmeaLog(c.log)) {
      int id;
      n[nm_MsgCheck(line.c_str(), &id)]++;
    }
    EXPECT_EQ(c.good, n[QMX_SUCCESS]) << c.log;
    EXPECT_EQ(c.no_sum, n[NM_NO_CHECKSUM]) << c.log;
    EXPECT_EQ(c.bad_sum, n[NM_BAD_CHECKSUM]) << c.log;
    EXPECT_EQ(c.not_sentence, n[NM_NOT_SENTENCE]) << c.log;
  }
}

TEST(NmeaFieldSplit, FieldsAsSentTheirLimitsAndTheFieldCount)
{
  NmeaFieldTable f;
  memset(f, 'z', sizeof f);
  nm_MsgBreak("$GPDBT,,f,12.3,M,,F*00\r\n", f);
  const char *want[] = {"", "f", "12.3", "M", "", "F"};
  for (int i = 0; i < 6; i++) EXPECT_STREQ(want[i], f[i]) << i;
  for (int i = 6; i < NM_FIELD_COUNT; i++) EXPECT_STREQ("", f[i]) << i;

  // A 55-character field: 50 characters, the 51st lost, 4 in the next.
  std::string big = "$GPTXT," + std::string(50, 'a') + "Xbcde,next\r\n";
  memset(f, 'z', sizeof f);
  nm_MsgBreak(big.c_str(), f);
  EXPECT_EQ(std::string(50, 'a'), f[0]);
  EXPECT_STREQ("bcde", f[1]);
  EXPECT_STREQ("next", f[2]);

  // 45 commas: fields 0-39 only, nothing written outside the table.
  struct {
    NmeaFieldTable t;
    char guard[64];
  } g;
  memset(&g, 'z', sizeof g);
  std::string commas = "$GPTXT,a" + std::string(39, ',') + "X,Y,Z,W,V,U\r\n";
  nm_MsgBreak(commas.c_str(), g.t);
  EXPECT_STREQ("a", g.t[0]);
  EXPECT_STREQ("", g.t[38]);
  EXPECT_STREQ("X", g.t[39]);
  for (char c : g.guard) ASSERT_EQ('z', c);

  // Empty body: every field empty.
  memset(f, 'z', sizeof f);
  nm_MsgBreak("$GPGGA,*56\r\n", f);
  for (int i = 0; i < NM_FIELD_COUNT; i++) EXPECT_STREQ("", f[i]) << i;
}

TEST(NmeaChecksum, SumTextAndSentenceEnd)
{
  uint8_t sum;
  char hex[3];
  nm_CkSumMsg("$ECABC*", &sum, hex);
  EXPECT_EQ('E' ^ 'C' ^ 'A' ^ 'B' ^ 'C', sum);
  nm_CkSumMsg("$\x0A*", &sum, hex);
  EXPECT_EQ(0x0A, sum);
  EXPECT_STREQ("A", hex);
  nm_CkSumMsg("$\x3C*", &sum, hex);
  EXPECT_STREQ("3C", hex);

  char buf[32] = "$\x0A";
  nm_FillMessagePostFix(buf, buf + 2);
  EXPECT_STREQ("$\x0A*0A\r\n", buf);
  strcpy(buf, "$ECABC");
  nm_FillMessagePostFix(buf, buf + 6);
  EXPECT_EQ(WithSum("ECABC"), buf);
  EXPECT_EQ(QMX_SUCCESS, nm_ApprovedSentence(buf));
}

TEST(NmeaText, EscapeAndUnescape)
{
  char out[64];
  EXPECT_EQ(QMX_SUCCESS, nm_AsciiToNMEAText("A,B", out));
  EXPECT_STREQ("A^2CB", out);
  EXPECT_EQ(QMX_SUCCESS, nm_AsciiToNMEAText("\t^~\x7e\x7d\xe9$*!\\", out));
  EXPECT_STREQ("^09^5E^7E^7E}^E9^24^2A^21^5C", out);

  memset(out, 'z', sizeof out);
  EXPECT_EQ(NM_TEXT_TOO_LONG, nm_AsciiToNMEAText(std::string(17, ',').c_str(), out));
  EXPECT_EQ(48u, strlen(out));
  EXPECT_EQ('z', out[49]);
  EXPECT_EQ(QMX_SUCCESS, nm_AsciiToNMEAText(std::string(49, 'a').c_str(), out));
  EXPECT_EQ(NM_TEXT_TOO_LONG, nm_AsciiToNMEAText(std::string(50, 'a').c_str(), out));
  EXPECT_EQ(49u, strlen(out));

  struct Case {
    const char *in;
    QMX_Status want;
    const char *out;
  };
  const Case cases[] = {
      {"^41^4a", QMX_SUCCESS, "AJ"},        {"^4^41", NM_NESTED_ESCAPE, ""},     {"A$", NM_RESERVED_CHAR, ""},
      {"WP^2C1", QMX_SUCCESS, "WP,1"},      {"ab^zzcd", QMX_SUCCESS, "ab^zzcd"},  // not hex: copied
      {"ab^4", QMX_SUCCESS, "ab^4"},                                              // unfinished escape at the end
      {"ok^2C,x", NM_RESERVED_CHAR, "ok,"},
  };
  for (const Case &c : cases) {
    memset(out, 'z', sizeof out);
    EXPECT_EQ(c.want, nm_NMEAToAsciiText(c.in, out)) << c.in;
    if (c.out) {
      EXPECT_STREQ(c.out, out) << c.in;
    }
  }
  // At most 40 pieces; a run of ordinary characters is one piece however
  // long it is.
  std::string many;
  for (int i = 0; i < 45; i++) many += "^41";
  char big[256];
  EXPECT_EQ(QMX_SUCCESS, nm_NMEAToAsciiText(many.c_str(), big));
  EXPECT_EQ(std::string(40, 'A'), big);
  std::string run = std::string(120, 'r') + "^42";
  EXPECT_EQ(QMX_SUCCESS, nm_NMEAToAsciiText(run.c_str(), big));
  EXPECT_EQ(std::string(120, 'r') + "B", big);

  // Round trip of every byte value.
  std::string all;
  for (int c = 1; c < 256; c += 17) all += (char)c;
  char esc[64], back[64];
  ASSERT_EQ(QMX_SUCCESS, nm_AsciiToNMEAText(all.c_str(), esc));
  ASSERT_EQ(QMX_SUCCESS, nm_NMEAToAsciiText(esc, back));
  EXPECT_EQ(all, back);

  EXPECT_EQ(0, nm_IsTooLongText("abc", 3));
  EXPECT_EQ(1, nm_IsTooLongText("abcd", 3));
  EXPECT_EQ(0, nm_IsTooLongText("", 0));
}

namespace {

// The check and the split in one pass against the two passes, with the line
// at each of 16 offsets of an aligned buffer (so its stops and commas fall
// in every place of the 16-character blocks the scans read).
void ExpectOnePassAgrees(const std::string &line)
{
  alignas(16) static char buf[NM_LINE_CHARS + 64];
  const size_t n = std::min(line.size(), sizeof buf - 17);
  for (int at = 0; at < 16; at++) {
    memcpy(buf + at, line.data(), n);
    buf[at + n] = '\0';
    const char *l = buf + at;
    int wantId = 99, id = 77;
    const QMX_Status want = nm_MsgCheck(l, &wantId);
    NmeaSplit split;
    ASSERT_EQ(want, nm_MsgCheckSplit(l, &id, &split)) << at << ": " << line;
    ASSERT_EQ(wantId, id) << line;
    if (want != QMX_SUCCESS && want != NM_NO_CHECKSUM) continue;
    NmeaSpan spans[NM_FIELD_COUNT];
    const int count = nm_SplitFields(l, spans);
    ASSERT_EQ(count, split.count) << at << ": " << line;
    EXPECT_EQ(l, split.sentence);
    for (int i = 0; i < count; i++) {
      EXPECT_EQ(spans[i].text, split.field[i].text) << i << ": " << line;
      EXPECT_EQ(spans[i].length, split.field[i].length) << i << ": " << line;
    }
  }
}

}  // namespace

TEST(NmeaFraming, OnePassCheckAndSplitTakeWhatTheCheckAndTheSplitTake)
{
  const std::string longField(120, '7');
  std::string manyFields = "GPGSV";
  for (int i = 0; i < 60; i++) manyFields += "," + std::to_string(i);
  const std::string cases[] = {
      WithSum(kRmcBody),
      WithSum(kRmcBody, true),
      "$" + std::string(kRmcBody) + "\r\n",    // no checksum
      "\\s:rx1,c:1*00\\" + WithSum(kRmcBody),  // tag block
      "xy" + WithSum("GPGGA,1,2,3"),           // '$' behind the line's start
      WithSum("GPGGA,1,$,3"),                  // a second sentence in the body
      WithSum("GPRMC,1,2") + "junk",
      WithSum("GPRMC,1,2").substr(0, 14) + ",text\r\n",  // metadata behind the checksum
      "$SDDPT*57\r\n",
      WithSum("SDDPT"),
      WithSum("SDDPT,"),
      WithSum("SDDPT,,,,"),
      WithSum("GP,GA,1,2"),  // a comma inside the identifier
      WithSum("GPGGA," + longField + ",x," + longField),
      WithSum(manyFields),
      WithSum("GPXTE,A,A,0.67,L,N"),
      WithSum(kRmcBody).substr(0, 30),  // cut short
      "$GPRMC,1,2*ZZ\r\n",
      "$" + std::string(NM_LINE_CHARS, ','),  // runs past the line's reach
      // Ends near "*hh" CR LF: a wrong sum, CR or LF alone, a NUL among
      // them, the '*' where CR LF just fits the line's reach and just past.
      "$GPRMC,1,2*00\r\n",
      WithSum("GPRMC,1,2").substr(0, 14),
      WithSum("GPRMC,1,2").substr(0, 13) + "\n",
      WithSum("GPRMC,1,2").substr(0, 13) + "\r\r\n",
      WithSum("GPRMC,1,2").substr(0, 12) + std::string("\0\r\n", 3),
      WithSum("GPRMC,1,2").substr(0, 11) + std::string("\0"
                                                       "0\r\n",
                                                       4),
      WithSum("GPXTE," + std::string(NM_LINE_CHARS - 12, '1')),
      WithSum("GPXTE," + std::string(NM_LINE_CHARS - 11, '1')),
  };
  for (const std::string &line : cases) ExpectOnePassAgrees(line);
  int lines = 0;
  for (const char *log : kNmeaLogs) {
    for (const std::string &line : ReadNmeaLog(log)) {
      ExpectOnePassAgrees(line);
      lines++;
    }
  }
  EXPECT_GT(lines, 10000);
}
