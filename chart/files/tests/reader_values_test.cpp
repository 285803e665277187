// Little-endian readers over memory cursors and the float rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "chart/files/cha_reader.h"
#include "chart/tests/chart_test_util.h"

namespace {

bool IsAllOnes(double v)
{
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits == ~uint64_t{0};
}

}  // namespace

TEST(FloatRule, StoredSingles)
{
  struct Case {
    uint8_t b[4];
    double value;  // NAN: the all-ones pattern
  } cases[] = {
      {{0x00, 0x00, 0x80, 0x3F}, 1.0},
      {{0x00, 0x00, 0x00, 0x00}, 0.0},
      {{0x00, 0x00, 0x00, 0x80}, 0.0},  // negative zero reads as +0
      {{0x01, 0x00, 0x00, 0x00}, 0.0},  // subnormal reads as zero
      {{0x00, 0x00, 0x20, 0xC1}, -10.0},
      {{0x00, 0x00, 0x00, 0x4F}, 2147483648.0},  // 2^31
      {{0x00, 0x00, 0x80, 0x4F}, NAN},           // 2^32
      {{0x00, 0x00, 0x80, 0x7F}, NAN},           // infinity
      {{0x00, 0x00, 0x80, 0x2F}, NAN},           // 2^-32: exponent too small
      {{0x00, 0x00, 0x00, 0x30}, std::ldexp(1.0, -31)},
  };
  for (const Case &c : cases) {
    const uint8_t *p = c.b;
    double v = ch_ReadFloatCache(&p);
    EXPECT_EQ(p, c.b + 4);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(IsAllOnes(v)) << v;
    } else {
      EXPECT_EQ(v, c.value);
      EXPECT_FALSE(std::signbit(v) && v == 0.0);
    }
  }
}

TEST(MemoryCursor, SignedAndUnsignedReads)
{
  const uint8_t bytes[] = {0x05, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0xFE, 0xFF, 0xFF, 0xFF};
  const uint8_t *p = bytes;
  EXPECT_EQ(ch_ReadWordCache(&p), -251);
  EXPECT_EQ(ch_GetChUDblWordCache(&p), 65535u);
  EXPECT_EQ(ch_ReadByteCache(&p), -128);
  EXPECT_EQ(ch_GetChSDblWordCache(&p), -2);
  EXPECT_EQ(p, bytes + 11);
}

TEST(BaseMapReads, WordsLongsAndTheEndOfTheImage)
{
  LoadAsBaseMap({0x34, 0x12, 0x78, 0x56, 0x34, 0x12});
  RecordContext ctx;
  SetRecordContext(&ctx, 0, 0);
  EXPECT_EQ(ch2_ReadWord(&ctx), 0x1234);
  EXPECT_EQ(ch2_ReadLong(&ctx), 0x12345678u);
  EXPECT_EQ(ch2_ReadByte(&ctx), 0);  // past the image's length
  SetRecordPointer(&ctx, CHA_PLANI_SIZE + 10);
  EXPECT_EQ(ch2_ReadLong(&ctx), 0u);  // past the memory copy: no read outside it
  SerrindexCursor sc{0, 0};
  EXPECT_EQ(ch_GetChUDblWord(&sc), 0x56781234u);
  ap_ReadByte(&ctx);
  RecordContext none;
  SetRecordContext(&none, 300, 0);
  EXPECT_EQ(ch2_ReadLong(&none), 0u);  // no such chart id
}
