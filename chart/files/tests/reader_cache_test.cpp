// The per-thread cached readers: every reading type returns the file's bytes
// across block edges and at the end of the file, and each reader set reads
// through its own handles and caches.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <thread>

#include "chart/tests/card_fixture.h"

namespace {

// A chart of about 1 MB: chart information, map directory and filler records.
chartwriter::ChartSpec LargeChart(uint32_t records)
{
  chartwriter::ChartSpec spec;
  spec.maps.push_back({100000, 100000, 200000, 200000, 4, 4});
  spec.fillerRecords = records;
  spec.fillerLength = 200;
  return spec;
}

uint32_t LittleLong(const std::vector<uint8_t> &b, uint32_t at)
{
  uint32_t v = 0;
  for (uint32_t i = 0; i < 4; ++i)
    if (at + i < b.size()) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return v;
}

// Reads through one reading type at the given positions; the count of
// values that differ from the file.
int Mismatches(const std::vector<uint8_t> &file, uint32_t type, const std::vector<uint32_t> &at)
{
  int bad = 0;
  RecordContext ctx;
  SetRecordContext(&ctx, 1, 0);
  SetRecordReadingType(&ctx, type);
  for (uint32_t p : at) {
    SetRecordPointer(&ctx, p);
    if (ch2_ReadLong(&ctx) != LittleLong(file, p)) ++bad;
    if (ctx.position != p + 4) ++bad;
  }
  return bad;
}

}  // namespace

class ReaderCacheTest : public CardTest {};

TEST_F(ReaderCacheTest, BlockEdgesEndOfFileAndEviction)
{
  std::vector<uint8_t> file = chartwriter::BuildChart(LargeChart(5000));
  WriteBytes("BIG.kt2", file);
  ASSERT_EQ(cha_OpenChartFile("BIG", 0), QMX_SUCCESS);
  uint32_t size = static_cast<uint32_t>(file.size());
  ASSERT_EQ(cha_GetFileSize(1), size);

  std::vector<uint32_t> edges;
  for (uint32_t edge : {2048u, 4096u, 6144u, 8192u, 65536u, 262144u, size & ~4095u, size & ~2047u})
    for (uint32_t d : {0u, 1u, 2u, 3u, 4u}) edges.push_back(edge - d);
  for (uint32_t d = 0; d <= 6; ++d) edges.push_back(size - d);  // the end, and past it
  edges.push_back(size + 5000);

  std::mt19937 random(7);
  std::vector<uint32_t> scattered;  // far more blocks than any cache holds
  for (int i = 0; i < 4000; ++i) scattered.push_back(random() % (size + 10));

  for (uint32_t type : {CH2_READ_GENERAL, CH2_READ_LAYER, CH2_READ_FEATURE, CH2_READ_VECTOR}) {
    EXPECT_EQ(Mismatches(file, type, edges), 0) << "type " << type;
    EXPECT_EQ(Mismatches(file, type, scattered), 0) << "type " << type;
  }
  // Port-database and aerial-photo readers over the same file.
  SerrindexCursor sc{1, size - 2};
  EXPECT_EQ(ch_ReadWord(&sc), file[size - 2] | file[size - 1] << 8);
  EXPECT_EQ(ch_ReadWord(&sc), 0);
  RecordContext ap;
  SetRecordContext(&ap, 1, 4094);
  EXPECT_EQ(ap_ReadLong(&ap), LittleLong(file, 4094));
}

TEST_F(ReaderCacheTest, EveryRecordThroughEachReaderSetConcurrently)
{
  std::vector<uint8_t> file = chartwriter::BuildChart(LargeChart(3000));
  WriteBytes("BIG.kt2", file);
  ASSERT_EQ(cha_OpenChartFile("BIG", 0), QMX_SUCCESS);

  // Every record's type and a checksum of its data, walked through one set.
  auto walk = [](uint64_t *sum, uint32_t *records, ChartReaderSet *set) {
    *set = cha_CurrentReaderSet();
    RecordContext ctx;
    SetRecordContext(&ctx, 1, 0);
    *sum = 0;
    *records = 0;
    for (;;) {
      uint32_t type = GetRecordTypeAndLength(&ctx);
      if (ctx.fault || type == CH2_REC_LINK) break;
      ++*records;
      while (NotEndOfRecord(&ctx)) *sum = *sum * 31 + ch2_ReadByte(&ctx);
      NextRecord(&ctx);
    }
  };
  uint64_t sum[3];
  uint32_t records[3];
  ChartReaderSet set[3];
  std::thread drawing([&] {
    SetDCthreadID(pthread_self());
    walk(&sum[1], &records[1], &set[1]);
  });
  std::thread other([&] { walk(&sum[2], &records[2], &set[2]); });
  walk(&sum[0], &records[0], &set[0]);
  drawing.join();
  other.join();

  EXPECT_EQ(set[0], CHA_SET_FRONTEND);
  EXPECT_EQ(set[1], CHA_SET_DRAWING);
  EXPECT_EQ(set[2], CHA_SET_OTHER);
  EXPECT_EQ(records[0], 3000u + 2);  // information, map directory, fillers
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(sum[i], sum[0]);
    EXPECT_EQ(records[i], records[0]);
  }
}

// The same position read by two sets: each loads its own block. A change of
// the file after the front end's read shows only through the other set.
TEST_F(ReaderCacheTest, TwoSetsKeepTheirOwnBlocks)
{
  std::vector<uint8_t> file = chartwriter::BuildChart(LargeChart(100));
  WriteBytes("BIG.kt2", file);
  ASSERT_EQ(cha_OpenChartFile("BIG", 0), QMX_SUCCESS);
  const uint32_t at = 3000;
  RecordContext ctx;
  SetRecordContext(&ctx, 1, at);
  uint32_t before = ch2_ReadLong(&ctx);
  ASSERT_EQ(before, LittleLong(file, at));

  {
    std::fstream f(ChartPath("BIG.kt2"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write("\x11\x22\x33\x44", 4);
  }
  uint32_t seenByOther = 0;
  std::thread other([&] {
    RecordContext c;
    SetRecordContext(&c, 1, at);
    seenByOther = ch2_ReadLong(&c);
  });
  other.join();
  EXPECT_EQ(seenByOther, 0x44332211u);
  SetRecordPointer(&ctx, at);
  EXPECT_EQ(ch2_ReadLong(&ctx), before);  // still the front end's cached block
}

// Walks straight through the file, long by long, through every reading type
// and up to the odd-sized end; then the chart is closed, the file changed
// and opened again: no walk may see the bytes of the file read before.
TEST_F(ReaderCacheTest, StraightWalksReadTheFileOpenNow)
{
  std::vector<uint8_t> file = chartwriter::BuildChart(LargeChart(400));
  WriteBytes("BIG.kt2", file);
  ASSERT_EQ(cha_OpenChartFile("BIG", 0), QMX_SUCCESS);
  const uint32_t size = static_cast<uint32_t>(file.size());
  ASSERT_NE(size % 2048, 0u);
  std::vector<uint32_t> straight;
  for (uint32_t p = 0; p < size; p += 4) straight.push_back(p);
  const uint32_t types[] = {CH2_READ_GENERAL, CH2_READ_LAYER, CH2_READ_FEATURE, CH2_READ_VECTOR};
  for (uint32_t type : types) EXPECT_EQ(Mismatches(file, type, straight), 0) << "type " << type;

  // The start of the file again, so the blocks after it have been read ahead.
  std::vector<uint32_t> start(straight.begin(), straight.begin() + 4096);
  for (uint32_t type : types) EXPECT_EQ(Mismatches(file, type, start), 0) << "type " << type;

  ASSERT_EQ(cha_CloseChartFile(), QMX_SUCCESS);
  chartwriter::ChartSpec other = LargeChart(400);
  other.fillerLength = 201;  // every byte after the first filler moves
  std::vector<uint8_t> changed = chartwriter::BuildChart(other);
  WriteBytes("BIG.kt2", changed);
  ASSERT_EQ(cha_OpenChartFile("BIG", 0), QMX_SUCCESS);
  straight.clear();
  for (uint32_t p = 0; p < changed.size(); p += 4) straight.push_back(p);
  for (uint32_t type : types) EXPECT_EQ(Mismatches(changed, type, straight), 0) << "type " << type;
}
