#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <string>
#include <vector>

#include "backend/ais/ais_manager.h"
#include "backend/ais/ais_table.h"
#include "backend/nmea/nm_sentence.h"
#include "backend/ais/tests/ais_test_util.h"

using ais_manager::AISManager;
using ais_test::Framed;
using ais_test::Vdm;

namespace {

// Checks a copy of the line; the repaired line comes back in `out`.
QMX_Status Check(const std::string &line, enCode_ais *kind, std::string *out = nullptr)
{
  std::vector<char> buf(line.begin(), line.end());
  buf.push_back('\0');
  QMX_Status r = ais_MsgCheck(buf.data(), kind);
  if (out) *out = buf.data();
  return r;
}

class AisVdm : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ais_InitStruct(&pool);
    ais_ResetAssembly();
  }
  QMX_Status Decode(const std::string &line, unsigned *total = nullptr, unsigned *number = nullptr)
  {
    std::vector<char> buf(line.begin(), line.end());
    buf.push_back('\0');
    unsigned t = 0, n = 0;
    QMX_Status r = ais_DecodeVDM(&pool, total ? total : &t, number ? number : &n, buf.data(), &now);
    ++now;
    return r;
  }
  // Position report of `mmsi` so that a type 5 of it is kept.
  void Hear(uint32_t mmsi)
  {
    ais_test::ClassA a;
    a.mmsi = mmsi;
    ASSERT_EQ(QMX_SUCCESS, Decode(a.sentence()));
  }
  const aisTargetINFO *Find(uint32_t mmsi) const
  {
    for (unsigned i = 0; i < pool.targetCount; ++i) {
      if (pool.target[i].info.mmsi == mmsi) return &pool.target[i].info;
    }
    return nullptr;
  }

  AISPOOL pool;
  unsigned now = 1000;
};

}  // namespace

TEST(AisCheck, FramingChecksumAndKind)
{
  const std::string body = "AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0";
  struct Case {
    std::string line;
    QMX_Status status;
    enCode_ais kind;
  };
  const Case cases[] = {
      {"!" + body + "*4A\r\n", QMX_SUCCESS, AIS_CODE_VDM},
      {"!" + body + "*4a\r\n", QMX_SUCCESS, AIS_CODE_VDM},
      {"!" + body + "\r\n", QMX_SUCCESS, AIS_CODE_VDM},  // no checksum
      {"!" + body + "*4B\r\n", AIS_BAD_CHECKSUM, AIS_CODE_NONE},
      {"!" + body + "*4G\r\n", AIS_BAD_CHECKSUM, AIS_CODE_NONE},
      {"!" + body + "*4A\n", AIS_MALFORMED, AIS_CODE_NONE},  // no CR
      {"!" + body + "*4A", AIS_MALFORMED, AIS_CODE_NONE},    // cut off
      {"!" + body, AIS_MALFORMED, AIS_CODE_NONE},
      {"$" + body + "*4A\r\n", AIS_MALFORMED, AIS_CODE_NONE},
      {"xy!" + body + "*4A\r\n", AIS_MALFORMED, AIS_CODE_NONE},  // '!' found, kind not
      {Framed("AIVDO,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0"), QMX_SUCCESS, AIS_CODE_VDO},
      {Framed("AIABM,1,1,0,123456789,2,6,15RTgt0PAs,0"), QMX_SUCCESS, AIS_CODE_ABM},
      {Framed("AIBBM,1,1,0,2,8,15RTgt0PAs,0"), QMX_SUCCESS, AIS_CODE_BBM},
      {Framed("AIVDX,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0"), AIS_MALFORMED, AIS_CODE_NONE},
      {Framed("AIVD,1,1,,A,1,0"), AIS_MALFORMED, AIS_CODE_NONE},
      {"", AIS_MALFORMED, AIS_CODE_NONE},
      {"!", AIS_MALFORMED, AIS_CODE_NONE},
      {"!*00\r\n", AIS_MALFORMED, AIS_CODE_NONE},
  };
  for (const Case &c : cases) {
    enCode_ais kind = AIS_CODE_VDO;
    EXPECT_EQ(c.status, Check(c.line, &kind)) << c.line;
    EXPECT_EQ(c.kind, kind) << c.line;
  }
  enCode_ais kind;
  EXPECT_EQ(AIS_NULL_LINE, ais_MsgCheck(nullptr, &kind));
}

TEST(AisCheck, LengthLimits)
{
  // Lines longer than the 82 characters of the format are read up to the
  // input line's room; a field longer than 127 characters is not.
  auto line = [](int starAt) {
    std::string body = "AIVDM,1,1,,A,";
    body += std::string(starAt - 1 - body.size() - 2, '1') + ",0";
    return Framed(body);
  };
  enCode_ais kind;
  EXPECT_EQ(QMX_SUCCESS, Check(line(80), &kind));
  EXPECT_EQ(QMX_SUCCESS, Check(line(100), &kind));
  std::string body = "!AIVDM,1,1,,A,";
  std::string at83 = body + std::string(83 - body.size() - 2, '1') + ",0\r\n";
  EXPECT_EQ(QMX_SUCCESS, Check(at83, &kind));
  std::string room = "!AIVDM,1,1,,A," + std::string(NM_LINE_CHARS - 18, '1') + ",0\r\n";
  EXPECT_EQ(NM_LINE_CHARS, static_cast<int>(room.size()));
  EXPECT_EQ(QMX_SUCCESS, Check(room, &kind));
  EXPECT_EQ(AIS_MALFORMED, Check(room.insert(20, "1"), &kind));
  // A long line without terminator is refused without reading past it.
  EXPECT_EQ(AIS_MALFORMED, Check("!" + std::string(400, 'A'), &kind));
}

// Lines of real receivers: two-part type 5 messages whose first part is
// 84 characters long (coastal-feed-2018.log), receiver metadata behind the
// checksum (one-of-each-type.nmea, coastguard-style-metadata.aivdm), a tag
// block; and sentences run together, which are refused.
TEST(AisCheck, RealReceiverLinesAndRunOns)
{
  const std::string type5 = "!AIVDM,2,1,0,A,56K2=I02ADS``C;W3J0PuE8Tr0pvs>222222221@6`8376630:2T81SP`3iQ`888,0*51\r\n";
  const std::string meta = "!AIVDM,1,1,,A,15B4FT5000JRP>PE6E68Nbkl0PS5,0*70,b003669794,1272412827\r\n";
  const std::string spaces = "!AIVDO,1,1,5,A,8>jR06@0Gwli:QQUP3en?wvlFR06EuOwgwl?wnSwe7wvlOwwsAwwnSGmwvh0,0*51   \r\n";
  struct Case {
    std::string line;
    QMX_Status status;
    enCode_ais kind;
  };
  const Case cases[] = {
      {type5, QMX_SUCCESS, AIS_CODE_VDM},
      {meta, QMX_SUCCESS, AIS_CODE_VDM},
      {spaces, QMX_SUCCESS, AIS_CODE_VDO},
      {"\\g:1-2-73874*4A\\" + meta, QMX_SUCCESS, AIS_CODE_VDM},
      // mixed-feed-metadata.txt: two sentences joined by an escaped line end.
      {"!AIVDM,2,1,2,B,552H<Dl00001HDL62210ThuB08t5B1HDL622220j1083340Ht3h00000,0*4B"
       "\\r\\n!AIVDM,2,2,2,B,000000000000000,2*25\r\n",
       AIS_MALFORMED, AIS_CODE_NONE},
      {Framed("AIVDM,1,1,,A,15B4FT5000JRP!AIVDM,1,1,,A,15B4FT5000JRP>PE6E68Nbkl0PS5,0"), AIS_MALFORMED, AIS_CODE_NONE},
      {Framed("AIVDM,1,1,,A,15B4FT5000JR$GPGGA,1"), AIS_MALFORMED, AIS_CODE_NONE},
  };
  for (const Case &c : cases) {
    enCode_ais kind = AIS_CODE_ABM;
    EXPECT_EQ(c.status, Check(c.line, &kind)) << c.line;
    EXPECT_EQ(c.kind, kind) << c.line;
  }
  // The payload is found behind a tag block as well.
  std::string tagged = "\\g:1-2-73874*4A\\" + meta;
  char *payload = nullptr;
  ASSERT_EQ(QMX_SUCCESS, AISManager::ais_GetEncaplsulatedString(tagged.data(), payload));
  EXPECT_EQ(0, std::string(payload).compare(0, 28, "15B4FT5000JRP>PE6E68Nbkl0PS5"));
}

TEST(AisCheck, QuestionMarksAreRepairedIntoLessThan)
{
  // A receiver that sent '<' as '?': the checksum matches the '<' form.
  std::string good = Framed("AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208<Q,0");
  std::string sent = good;
  sent[good.find('<')] = '?';
  enCode_ais kind;
  std::string out;
  EXPECT_EQ(QMX_SUCCESS, Check(sent, &kind, &out));
  EXPECT_EQ(AIS_CODE_VDM, kind);
  EXPECT_EQ(good, out);

  // No '?' to repair, or still wrong after the repair: the checksum error.
  std::string wrong = Framed("AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208?Q,0");
  wrong[wrong.size() - 4] = wrong[wrong.size() - 4] == '0' ? '1' : '0';
  EXPECT_EQ(AIS_BAD_CHECKSUM, Check(wrong, &kind, &out));
  EXPECT_EQ(std::string::npos, out.find('?'));  // the line stays repaired
  std::string noMark = "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*00\r\n";
  EXPECT_EQ(AIS_BAD_CHECKSUM, Check(noMark, &kind));
  EXPECT_EQ(AIS_BAD_CHECKSUM, Check("!AIVDM,1,1,,A,,0*00\r\n", &kind));
}

TEST(AisCheck, PayloadFieldByKind)
{
  char vdm[] = "!AIVDM,1,1,,A,15RTgt,0*00\r\n";
  char abm[] = "!AIABM,1,1,0,123456789,2,6,PAYLOAD,0*00\r\n";
  char bbm[] = "!AIBBM,1,1,0,2,8,PAYLOAD,0*00\r\n";
  char few[] = "!AIVDM,1,1\r\n";
  char *p = nullptr;
  ASSERT_EQ(QMX_SUCCESS, AISManager::ais_GetEncaplsulatedString(vdm, p));
  EXPECT_EQ(0, std::strncmp(p, "15RTgt,", 7));
  ASSERT_EQ(QMX_SUCCESS, AISManager::ais_GetEncaplsulatedString(abm, p));
  EXPECT_EQ(0, std::strncmp(p, "PAYLOAD,", 8));
  ASSERT_EQ(QMX_SUCCESS, AISManager::ais_GetEncaplsulatedString(bbm, p));
  EXPECT_EQ(0, std::strncmp(p, "PAYLOAD,", 8));
  EXPECT_EQ(AIS_MALFORMED, AISManager::ais_GetEncaplsulatedString(few, p));
}

TEST(AisCheck, BinaryMessagesAreSplitOnly)
{
  AISPOOL pool;
  ais_InitStruct(&pool);
  unsigned total = 77, number = 77;
  std::string abm = Framed("AIABM,1,1,0,123456789,2,6,15RTgt0PAs,0");
  std::string nine = Framed("AIBBM,1,1,0,2,8,15RTgt0PAs,0,x,y");
  std::vector<char> a(abm.begin(), abm.end()), b(nine.begin(), nine.end());
  a.push_back('\0');
  b.push_back('\0');
  EXPECT_EQ(QMX_SUCCESS, ais_DecodeABM(&pool, &total, &number, a.data()));
  EXPECT_EQ(AIS_MALFORMED, ais_DecodeBBM(&pool, &total, &number, b.data()));
  EXPECT_EQ(77u, total);
  EXPECT_EQ(0u, pool.targetCount);
}

// Field rules of a VDM/VDO sentence.
TEST_F(AisVdm, SentenceFields)
{
  const std::string p = "15RTgt0PAso;90TKcjM8h6g208CQ";
  struct Case {
    std::string line;
    QMX_Status status;
  };
  const Case cases[] = {
      {Vdm(p, 0), QMX_SUCCESS},
      {Vdm(p, 0, 1, 1, "", "B"), QMX_SUCCESS},
      {Vdm(p, 0, 1, 1, "", "2"), QMX_SUCCESS},
      {Vdm(p, 0, 1, 1, "", ""), QMX_SUCCESS},
      {Vdm(p, 0, 1, 1, "3.5", "A"), QMX_SUCCESS},  // taken as 0
      {Vdm(p, 0, 1, 1, "12", "A"), AIS_BAD_FIELD},
      {Vdm(p, 0, 1, 1, "x", "A"), AIS_BAD_FIELD},
      {Vdm(p, 0, 1, 1, "", "C"), AIS_BAD_FIELD},
      {Vdm(p, 0, 1, 1, "", "3"), AIS_BAD_FIELD},
      {Framed("AIVDM,0,1,,A," + p + ",0"), AIS_BAD_FIELD},
      {Framed("AIVDM,10,1,,A," + p + ",0"), AIS_BAD_FIELD},
      {Framed("AIVDM,1.5,1,,A," + p + ",0"), AIS_BAD_FIELD},
      {Framed("AIVDM,1,,,A," + p + ",0"), AIS_BAD_FIELD},
      {Framed("AIVDM,1,1,,A," + p + ",6"), AIS_BAD_FIELD},
      {Framed("AIVDM,1,1,,A," + p + ","), AIS_BAD_FIELD},
      {Framed("AIVDM,1,1,,A," + p + ",-1"), AIS_BAD_FIELD},
      {Framed("AIVDM,1,1,,A," + p + ",0,x,y"), QMX_SUCCESS},      // seventh and eighth field ignored
      {Framed("AIVDM,1,1,,A," + p + ",0,x,y,z"), AIS_MALFORMED},  // a ninth field
      {Framed("AIVDM"), AIS_BAD_FIELD},
  };
  for (const Case &c : cases) EXPECT_EQ(c.status, Decode(c.line)) << c.line;

  unsigned total = 0, number = 0;
  EXPECT_EQ(QMX_SUCCESS, Decode(Vdm(p, 0, 2, 1, "4", "B"), &total, &number));
  EXPECT_EQ(2u, total);
  EXPECT_EQ(1u, number);
}

TEST_F(AisVdm, SinglePartReportCreatesTarget)
{
  ASSERT_EQ(QMX_SUCCESS, Decode("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A\r\n"));
  ASSERT_EQ(1u, pool.targetCount);
  EXPECT_EQ(371798000u, pool.target[0].info.mmsi);
  EXPECT_EQ(1000u, pool.target[0].updateTick);
  // The same line without checksum, as VDO (own ship): the same target.
  ASSERT_EQ(QMX_SUCCESS, Decode("!AIVDO,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0\r\n"));
  EXPECT_EQ(1u, pool.targetCount);
  EXPECT_EQ(1001u, pool.target[0].updateTick);
}

TEST_F(AisVdm, TwoPartStaticDataIsJoined)
{
  Hear(351759000);
  ais_test::Static5 s;
  s.mmsi = 351759000;
  std::vector<std::string> parts = s.sentences();
  EXPECT_EQ(QMX_SUCCESS, Decode(parts[0]));
  EXPECT_STREQ("", Find(351759000)->name);
  EXPECT_EQ(QMX_SUCCESS, Decode(parts[1]));
  const aisTargetINFO *t = Find(351759000);
  EXPECT_STREQ("EVER DIADEM", t->name);
  EXPECT_STREQ("NEW YORK", t->destination);
  EXPECT_EQ(1u, t->destinationValid);
}

TEST_F(AisVdm, InterleavedMessagesOfTwoChannelsAndIdentifiers)
{
  Hear(111111111);
  Hear(222222222);
  ais_test::Static5 a, b;
  a.mmsi = 111111111;
  a.name = "ALPHA";
  b.mmsi = 222222222;
  b.name = "BRAVO";
  std::vector<std::string> pa = a.sentences("6", "B");
  std::vector<std::string> pb = b.sentences("2", "A");
  EXPECT_EQ(QMX_SUCCESS, Decode(pa[0]));
  EXPECT_EQ(QMX_SUCCESS, Decode(pb[0]));
  EXPECT_EQ(QMX_SUCCESS, Decode(pb[1]));
  EXPECT_EQ(QMX_SUCCESS, Decode(pa[1]));
  EXPECT_STREQ("ALPHA", Find(111111111)->name);
  EXPECT_STREQ("BRAVO", Find(222222222)->name);
}

// A lost first part, parts out of order or of another message never give a
// message made of strangers' parts.
TEST_F(AisVdm, LostOrMisorderedPartsDropTheMessage)
{
  Hear(111111111);
  Hear(222222222);
  ais_test::Static5 a, b;
  a.mmsi = 111111111;
  a.name = "ALPHA";
  b.mmsi = 222222222;
  b.name = "BRAVO";
  std::vector<std::string> pa = a.sentences("3", "A");
  std::vector<std::string> pb = b.sentences("3", "A");

  // Complete message a, then part 2 of b alone: nothing is joined to a's
  // leftovers.
  Decode(pa[0]);
  Decode(pa[1]);
  EXPECT_EQ(QMX_SUCCESS, Decode(pb[1]));
  EXPECT_STREQ("", Find(222222222)->name);

  // Part 2 before part 1.
  EXPECT_EQ(QMX_SUCCESS, Decode(pb[1]));
  EXPECT_EQ(QMX_SUCCESS, Decode(pb[0]));
  EXPECT_STREQ("", Find(222222222)->name);
  // ... the part 1 just taken still completes with its own part 2.
  EXPECT_EQ(QMX_SUCCESS, Decode(pb[1]));
  EXPECT_STREQ("BRAVO", Find(222222222)->name);

  // Part 1 of a, then part 1 of b with the same identifier: a is gone, b
  // completes.
  std::vector<std::string> pa2 = ais_test::Static5{.mmsi = 111111111, .name = "ALPHA TWO"}.sentences("3", "A");
  std::vector<std::string> pb2 = ais_test::Static5{.mmsi = 222222222, .name = "BRAVO TWO"}.sentences("3", "A");
  Decode(pa2[0]);
  Decode(pb2[0]);
  Decode(pa2[1]);  // joins b's first part: a type 5 of b with a's tail
  EXPECT_STREQ("BRAVO TWO", Find(222222222)->name);
  EXPECT_STREQ("ALPHA", Find(111111111)->name);

  // A part count that differs from the first part's drops the message.
  std::vector<std::string> pc = ais_test::Static5{.mmsi = 111111111, .name = "CHARLIE"}.sentences("5", "B");
  Decode(pc[0]);
  std::string third = Framed("AIVDM,3,2,5,B,0000,0");
  EXPECT_EQ(QMX_SUCCESS, Decode(third));
  Decode(pc[1]);
  EXPECT_STREQ("ALPHA", Find(111111111)->name);
}

// Each input task joins its own parts: a part 2 read on one port never
// completes a part 1 read on the other.
TEST_F(AisVdm, InputsJoinTheirOwnParts)
{
  Hear(111111111);
  Hear(222222222);
  std::vector<std::string> pa = ais_test::Static5{.mmsi = 111111111, .name = "PORT ONE"}.sentences("1", "A");
  std::vector<std::string> pb = ais_test::Static5{.mmsi = 222222222, .name = "PORT TWO"}.sentences("1", "A");
  std::thread([&] { Decode(pa[0]); }).join();  // input 1: first part of a
  Decode(pb[1]);                               // input 2: second part of b alone
  EXPECT_STREQ("", Find(111111111)->name);
  EXPECT_STREQ("", Find(222222222)->name);
  std::thread([&] {
    Decode(pa[0]);
    Decode(pa[1]);
  }).join();
  EXPECT_STREQ("PORT ONE", Find(111111111)->name);
}

TEST_F(AisVdm, LongRealSentencesComplete)
{
  // coastal-feed-2018.log: a 64-character first part.
  Hear(431000932);
  EXPECT_EQ(QMX_SUCCESS,
            Decode("!AIVDM,2,1,0,A,56K2=I02ADS``C;W3J0PuE8Tr0pvs>222222221@6`8376630:2T81SP`3iQ`888,0*51\r\n"));
  EXPECT_EQ(QMX_SUCCESS, Decode("!AIVDM,2,2,0,A,8888881,2*25\r\n"));
  EXPECT_STREQ("HOURIN NO.3         ", Find(431000932)->name);
  // one-of-each-type.nmea: a type 5 in one sentence of 71 characters, with
  // receiver metadata behind the checksum.
  Hear(249190000);
  std::string line =
      "!AIVDM,1,1,1,B,53eaFL02?;fwTPm7V219E@R1@PE8E<622222221@9hG1A7?@NCPSlm3kc5DhH8888888880,2*7F,"
      "d-108,S0097,t050102.00,T02.59044034,r003669946,1325394065,1325394006\r\n";
  enCode_ais kind;
  ASSERT_EQ(QMX_SUCCESS, Check(line, &kind));
  EXPECT_EQ(QMX_SUCCESS, Decode(line));
  EXPECT_STREQ("RUTH THERESA        ", Find(249190000)->name);
}

TEST_F(AisVdm, OverlongMessagesFail)
{
  // Three parts of 63 characters: the third does not fit the 127
  // characters of a message being put together.
  std::string part(63, '8');
  part[0] = '8';
  EXPECT_EQ(QMX_SUCCESS, Decode(Vdm(part, 0, 3, 1, "1", "A")));
  EXPECT_EQ(QMX_SUCCESS, Decode(Vdm(part, 0, 3, 2, "1", "A")));
  EXPECT_EQ(AIS_BAD_FIELD, Decode(Vdm(part, 0, 3, 3, "1", "A")));
  // Two parts of a message the reader has no record for (type 8).
  EXPECT_EQ(QMX_SUCCESS, Decode(Vdm(part, 0, 2, 1, "2", "A")));
  EXPECT_EQ(AIS_BAD_FIELD, Decode(Vdm("wwt", 2, 2, 2, "2", "A")));
  // A payload field longer than a field may be is refused whole.
  EXPECT_EQ(AIS_MALFORMED, Decode("!AIVDM,1,1,,A," + std::string(128, '1') + ",0\r\n"));
  // Parts that together exceed 127 characters fail at the one that overflows.
  std::string wide(100, '8');
  EXPECT_EQ(QMX_SUCCESS, Decode(Vdm(wide, 0, 2, 1, "3", "B")));
  EXPECT_EQ(AIS_BAD_FIELD, Decode(Vdm(std::string(28, '8'), 0, 2, 2, "3", "B")));
}

TEST_F(AisVdm, EmptyShortAndUnknownPayloadsChangeNothing)
{
  const std::string lines[] = {
      "!AIVDM,1,1,,B,,0*25\r\n",
      Vdm("15RTgt0PAso;90TKcjM8", 0),          // type 1, 120 bits
      Vdm("15RTgt0PAso;90TKcjM8h6g2", 2),      // 142 bits
      Vdm("403OviQuMGCqWrRO9>E6fE700@GO", 0),  // type 4: no record
      Vdm("15RTgt0PAso;90TKcjM8h6g208C~", 0),  // outside the set
  };
  for (const std::string &l : lines) EXPECT_EQ(QMX_SUCCESS, Decode(l)) << l;
  EXPECT_EQ(0u, pool.targetCount);
  // A multi-part message too short for its type fails at its last part.
  EXPECT_EQ(QMX_SUCCESS,
            Decode(Vdm("55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8", 0, 2, 1, "1", "A")));
  EXPECT_EQ(AIS_BAD_FIELD, Decode(Vdm("88", 0, 2, 2, "1", "A")));
}

// Random damage to real sentences: every call returns, nothing is read past
// the line, and the table keeps its invariants.
TEST_F(AisVdm, HostileLinesNeverBreakTheTable)
{
  const std::vector<std::string> seeds = {
      "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A\r\n",
      "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C\r\n",
      "!AIVDM,2,2,1,A,88888888880,2*25\r\n",
      "!AIVDM,1,1,,B,C5N3SRgPEnJGEBT>NhWAwwo862PaLELTBJ:V00000000S0D:R220,0*0B\r\n",
      "!AIVDM,1,1,,A,91b77=h3h00nHt0Q3r@@07000<0b,0*69\r\n",
  };
  std::mt19937 rng(12345);
  const char alphabet[] = "!$*,\r\n0123456789ABCDEFVDMO?<w`@ \x7f\xff";
  for (int round = 0; round < 20000; ++round) {
    std::string line = seeds[rng() % seeds.size()];
    int edits = 1 + rng() % 4;
    for (int e = 0; e < edits; ++e) {
      size_t at = rng() % (line.size() + 1);
      switch (rng() % 3) {
      case 0:
        if (at < line.size()) line[at] = alphabet[rng() % (sizeof alphabet - 1)];
        break;
      case 1:
        if (at < line.size()) line.erase(at, 1 + rng() % 8);
        break;
      default: line.insert(at, std::string(1 + rng() % 40, alphabet[rng() % (sizeof alphabet - 1)])); break;
      }
    }
    std::vector<char> buf(line.begin(), line.end());
    buf.push_back('\0');
    enCode_ais kind;
    if (ais_MsgCheck(buf.data(), &kind) == QMX_SUCCESS && kind >= AIS_CODE_VDM) {
      unsigned t, n;
      ais_DecodeVDM(&pool, &t, &n, buf.data(), &now);
    }
  }
  ASSERT_LE(pool.targetCount, static_cast<uint32_t>(NUM_TARGETS));
  for (unsigned i = 0; i < NUM_TARGETS; ++i) {
    EXPECT_EQ(i < pool.targetCount ? 1u : 0u, pool.target[i].info.inUse) << i;
    EXPECT_EQ('\0', pool.target[i].info.name[AIS_NAME_SIZE - 1]);
    EXPECT_EQ('\0', pool.target[i].info.callSign[AIS_CALLSIGN_SIZE - 1]);
  }
}
