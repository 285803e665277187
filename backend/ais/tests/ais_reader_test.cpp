/*
 * Checks the decoder that turns an armoured six-bit payload and its fill bit count into a variant
 * holding one message record. Field tests build a bit string, armour it, decode it and compare the
 * record with the values put in. The refusal tests pass payload text directly and cut it at the
 * last bit a record needs. A refused payload shows up twice, as a false result and as a variant
 * left at std::monostate.
 */
#include "backend/ais/ais_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "backend/ais/tests/ais_test_util.h"

using namespace ais_manager;
using ais_test::Bits;

namespace {

// Drops the decoder's bool on purpose: a refusal is still visible to the caller as std::monostate
// in the returned record.
AISMessageRecord Read(const Bits &b)
{
  int fill;
  std::string p = b.armour(&fill);
  AISMessageRecord r;
  AISReader::ReadAISBlob(p.c_str(), fill, &r);
  return r;
}

}  // namespace

TEST(AisReader, SixBitCharacterSet)
{
  // The set has two runs with a gap between them: '0' (48) to 'W' (87) give 0 to 39, and '`' (96)
  // to 'w' (119) give 40 to 63.
  EXPECT_EQ(0, AISReader::_8Bit_2_6Bit('0'));
  EXPECT_EQ(39, AISReader::_8Bit_2_6Bit('W'));
  EXPECT_EQ(40, AISReader::_8Bit_2_6Bit('`'));
  EXPECT_EQ(63, AISReader::_8Bit_2_6Bit('w'));
  // 'X' and '_' are the ends of the gap and 'x' follows the last valid character. '\x80' is
  // negative where char is signed, so a lookup must not use it as a plain index.
  for (char c : {'X', '_', 'x', ' ', ',', '*', '\0', '\x80'}) EXPECT_EQ(-1, AISReader::_8Bit_2_6Bit(c)) << int(c);
  for (int v = 0; v < 64; ++v) EXPECT_EQ(v, AISReader::_8Bit_2_6Bit(AISReader::_6Bit_2_8Bit(v)));
}

TEST(AisReader, ClassAReportFieldsAndSignedPositions)
{
  ais_test::ClassA a;
  a.type = 3;
  a.mmsi = 987654321;
  a.navStatus = 5;
  a.rot = -20;
  a.sog = 1022;
  a.accuracy = 1;
  // The expected value below uses the same cast, so truncation of the product cannot make the two
  // differ.
  a.latitude = static_cast<int32_t>(-33.8 * 600000);
  // The lowest value of a signed 28-bit field; without sign extension it would come back as
  // +134217728.
  a.longitude = -(1 << 27);  // only the sign bit: -2^27
  a.cog = 3599;
  a.heading = 359;
  a.timeStamp = 59;
  AISMessageRecord r = Read(a.bits());
  const auto *m = std::get_if<AISClassAPositionReport>(&r);
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(3, m->messageType);
  EXPECT_EQ(987654321, m->mmsi);
  EXPECT_EQ(5, m->navigationStatus);
  // The record keeps the turn rate as a raw byte, so -20 is compared as 236.
  EXPECT_EQ(static_cast<uint8_t>(-20), m->rot);
  EXPECT_EQ(1022, m->sog);
  EXPECT_EQ(1, m->positionAccuracy);
  EXPECT_EQ(static_cast<int32_t>(-33.8 * 600000), m->latitude);
  EXPECT_EQ(-134217728, m->longitude);
  EXPECT_EQ(3599, m->courseOverGround);
  EXPECT_EQ(359, m->trueHeading);
  EXPECT_EQ(59, m->timeStamp);
}

TEST(AisReader, ClassBAndExtendedClassBShareTheirFirstBits)
{
  ais_test::ClassB b;
  b.mmsi = 338087471;
  b.sog = 87;
  b.longitude = static_cast<int32_t>(-88.8103916667 * 600000);
  b.latitude = static_cast<int32_t>(-33.8 * 600000);
  b.cog = 3359;
  // 511 sets all nine heading bits, so a time stamp read one bit early would give 110111, which is
  // 55, instead of 46.
  b.heading = 511;  // odd heading next to the time stamp
  b.timeStamp = 46;
  Bits b18 = b.bits();
  // The same report as type 19: name "AB", ship type 37, dimensions A 10,
  // B 5, C 2, D 3, padded to 312 bits.
  Bits b19 = b.bits();
  // Arguments are start bit, value and width. The 120 name bits are cleared first, then A = 1 and
  // B = 2 are written; the zeros behind them end the name.
  b19.set(0, 19, 6).set(143, 0, 120).set(143, 1, 6).set(149, 2, 6).set(263, 37, 8);
  // The four dimensions pack into 30 bits as 9, 9, 6 and 6, here 20992131. The last 11 bits fill
  // up 301 to 312.
  b19.set(271, (10u << 21) | (5u << 12) | (2u << 6) | 3u, 30).set(301, 0, 11);
  AISMessageRecord r18 = Read(b18);
  AISMessageRecord r19 = Read(b19);
  const auto *m18 = std::get_if<AISClassBPositionReport>(&r18);
  const auto *m19 = std::get_if<AISClassBExtendedPositionReport>(&r19);
  ASSERT_NE(nullptr, m18);
  ASSERT_NE(nullptr, m19);
  EXPECT_EQ(m18->mmsi, m19->mmsi);
  EXPECT_EQ(m18->sog, m19->sog);
  EXPECT_EQ(m18->longitude, m19->longitude);
  EXPECT_EQ(m18->latitude, m19->latitude);
  EXPECT_EQ(m18->courseOverGround, m19->courseOverGround);
  EXPECT_EQ(511, m18->trueHeading);
  EXPECT_EQ(511, m19->trueHeading);
  EXPECT_EQ(46, m18->timeStamp);
  EXPECT_EQ(46, m19->timeStamp);
  EXPECT_EQ(static_cast<int32_t>(-33.8 * 600000), m18->latitude);
  EXPECT_STREQ("AB", m19->name);
  EXPECT_EQ(37, m19->shipType);
  EXPECT_EQ(static_cast<int32_t>((10u << 21) | (5u << 12) | (2u << 6) | 3u), m19->dimensionReference);

  // 137 needs the top bit of the eight: read as a signed byte it would be -119, and with seven
  // bits only 9.
  b19.set(263, 137, 8);
  r19 = Read(b19);
  EXPECT_EQ(137, std::get<AISClassBExtendedPositionReport>(r19).shipType);
}

TEST(AisReader, StaticDataTexts)
{
  ais_test::Static5 s;
  s.name = "ABCD";
  // A text that fills its field has no end mark in the payload, so the terminator must come from
  // the reader.
  s.callSign = "PD12345";                  // full seven characters
  s.destination = "ROTTERDAM EUROPOORT!";  // full twenty
  AISMessageRecord r = Read(s.bits());
  const auto *m = std::get_if<AISClassAExtendedPositionReport>(&r);
  ASSERT_NE(nullptr, m);
  EXPECT_STREQ("ABCD", m->name);
  EXPECT_STREQ("PD12345", m->callSign);
  EXPECT_STREQ("ROTTERDAM EUROPOORT!", m->destination);
  EXPECT_EQ(9134270, m->imoNumber);
  EXPECT_EQ(70, m->shipType);
  EXPECT_EQ(122, m->maxDraught);
  // Month, day, hour and minute stay packed in one number: 15 May, 16:00. This and the other
  // numbers compared here are defaults of Static5.
  EXPECT_EQ((5 << 16) | (15 << 11) | (16 << 6) | 0, m->eta);
  EXPECT_EQ((225 << 21) | (70 << 12) | (1 << 6) | 31, m->dimensionReference);
}

TEST(AisReader, TypeWithoutRecordGivesNone)
{
  for (int type : {0, 4, 6, 8, 10, 17, 20, 24, 27, 63}) {
    Bits b;
    // 168 bits are more than the 143 of a class A report or the 139 of type 18, so length alone
    // would not rule those records out.
    b.put(type, 6).put(0, 162);
    AISMessageRecord r = Read(b);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r)) << type;
  }
}

// Payloads shorter than the bits their record reads, or with characters
// outside the six-bit set, give no record and are never read past.
TEST(AisReader, ShortOrForeignPayloadsAreRefused)
{
  const std::string type1 = "15RTgt0PAso;90TKcjM8h6g208CQ";
  const std::string type5 =
      "55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8"
      "88888888880";
  const std::string type18 = "B52K>;h00Fc>jpUlNV@ikwpUoP06";
  const std::string type19 = "C5N3SRgPEnJGEBT>NhWAwwo862PaLELTBJ:V00000000S0D:R220";
  struct Case {
    std::string payload;
    int fill;
    bool record;
  };
  // The bit count is characters times 6 minus fill. Type 19 needs 301: 51 characters with 5 fill
  // bits give exactly 306 - 5 = 301, while 50 characters give 300 and are refused.
  const Case cases[] = {
      {"", 0, false},
      {"1", 0, false},
      {type1, 0, true},
      {type1, 5, true},                 // 163 bits, 143 read
      {type1.substr(0, 24), 1, true},   // 143 bits
      {type1.substr(0, 24), 2, false},  // 142 bits
      {type1.substr(0, 23), 0, false},
      {type1, 6, false},                         // fill bits beyond 5
      {type1.substr(0, 27) + "\x7f", 0, false},  // outside the six-bit set
      {type1.substr(0, 17) + " " + type1.substr(17), 0, false},
      // The MMSI's "T" damaged: mapped, these would be other vessels.
      {type1.substr(0, 3) + "X" + type1.substr(4), 0, false},
      {type1.substr(0, 3) + "x" + type1.substr(4), 0, false},
      {type5, 2, true},                 // 424 bits
      {type5.substr(0, 70), 0, false},  // 420 of 422 bits
      {type18.substr(0, 24), 5, true},  // 139 bits
      {type18.substr(0, 23), 0, false},
      {type19, 0, true},
      {type19.substr(0, 51), 5, true},  // 301 bits
      {type19.substr(0, 50), 0, false},
  };
  for (const Case &c : cases) {
    AISMessageRecord r;
    bool got = AISReader::ReadAISBlob(c.payload.c_str(), c.fill, &r);
    EXPECT_EQ(c.record, got) << c.payload << " fill " << c.fill;
    EXPECT_EQ(c.record, !std::holds_alternative<std::monostate>(r)) << c.payload;
  }
  AISMessageRecord r;
  EXPECT_FALSE(AISReader::ReadAISBlob(nullptr, 0, &r));
  // '1' is a valid character and also names type 1, so only the length can be the reason for the
  // refusal.
  std::string tooLong(200, '1');
  EXPECT_FALSE(AISReader::ReadAISBlob(tooLong.c_str(), 0, &r));
}
