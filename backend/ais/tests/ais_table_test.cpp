#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "backend/ais/ais_table.h"
#include "backend/ais/tests/ais_test_util.h"

namespace {

class AisTable : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ais_InitStruct(&pool);
    ais_ResetAssembly();
  }
  QMX_Status Decode(const std::string &line)
  {
    std::vector<char> buf(line.begin(), line.end());
    buf.push_back('\0');
    unsigned t = 0, n = 0;
    return ais_DecodeVDM(&pool, &t, &n, buf.data(), &now);
  }
  // A position report of `mmsi` at the given degrees.
  void Report(uint32_t mmsi, double lat = 50.0, double lon = 1.0)
  {
    ais_test::ClassA a;
    a.mmsi = mmsi;
    a.latitude = static_cast<int32_t>(lat * 600000);
    a.longitude = static_cast<int32_t>(lon * 600000);
    ASSERT_EQ(QMX_SUCCESS, Decode(a.sentence()));
  }
  // Sets the last own-ship position through the collision computation.
  void ShipAt(double lat, double lon)
  {
    AISPOOL one;
    ais_InitStruct(&one);
    one.target[0].info.inUse = 1;
    one.target[0].info.latitude = lat;
    one.target[0].info.longitude = lon + 0.1;
    one.targetCount = 1;
    ais_Calculate_CollisionValue(0.0, 0.0, DegrPos{lat, lon}, &one);
  }
  std::vector<uint32_t> Mmsis() const
  {
    std::vector<uint32_t> v;
    for (unsigned i = 0; i < pool.targetCount; ++i) v.push_back(pool.target[i].info.mmsi);
    return v;
  }

  AISPOOL pool;
  unsigned now = 500;
};

}  // namespace

TEST_F(AisTable, InitialState)
{
  testing::internal::CaptureStderr();
  ais_InitStruct(&pool);
  EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "no debug line unless asked for";
  EXPECT_EQ(0u, pool.targetCount);
  for (const AisTargetEntry &e : pool.target) {
    EXPECT_EQ(0u, e.info.inUse);
    EXPECT_EQ(15, e.info.navStatus);
    EXPECT_DOUBLE_EQ(-1.0, e.info.sog);
    EXPECT_DOUBLE_EQ(360.0, e.info.cog);
    EXPECT_EQ(1, e.info.posAccuracy);
    EXPECT_EQ(0u, e.info.mmsiValid | e.info.positionValid | e.info.nameValid | e.info.draughtValid);
    EXPECT_EQ(0u, e.updateTick);
  }
}

TEST_F(AisTable, DoublesAreStoredHighWordFirst)
{
  aisTargetINFO &t = pool.target[0].info;
  t.sog = 1.0;  // 0x3FF00000 00000000
  uint32_t words[2];
  std::memcpy(words, reinterpret_cast<const char *>(&t) + offsetof(aisTargetINFO, sog), sizeof words);
  EXPECT_EQ(0x3FF00000u, words[0]);
  EXPECT_EQ(0u, words[1]);
}

TEST_F(AisTable, TargetsAreKeptInMmsiOrder)
{
  Report(300);
  Report(100);
  Report(200);
  EXPECT_EQ((std::vector<uint32_t>{100, 200, 300}), Mmsis());
  EXPECT_EQ(0u, pool.target[3].info.inUse);

  // A second report of a held MMSI renews it in place.
  now = 900;
  pool.target[0].info.cpa = 2.5;
  Report(200, 51.0, 2.0);
  EXPECT_EQ((std::vector<uint32_t>{100, 200, 300}), Mmsis());
  EXPECT_EQ(900u, pool.target[1].updateTick);
  EXPECT_EQ(500u, pool.target[0].updateTick);
  EXPECT_DOUBLE_EQ(51.0, pool.target[1].info.latitude);
  EXPECT_DOUBLE_EQ(2.5, pool.target[0].info.cpa);
}

TEST_F(AisTable, StaticDataNeedsAHeldTarget)
{
  ais_test::Static5 s;
  s.mmsi = 351759000;
  for (const std::string &l : s.sentences()) EXPECT_EQ(QMX_SUCCESS, Decode(l));
  EXPECT_EQ(0u, pool.targetCount);
  Report(351759000);
  for (const std::string &l : s.sentences()) EXPECT_EQ(QMX_SUCCESS, Decode(l));
  ASSERT_EQ(1u, pool.targetCount);
  EXPECT_STREQ("EVER DIADEM", pool.target[0].info.name);
  EXPECT_EQ(5, pool.target[0].info.lastMsg);
}

TEST_F(AisTable, FullTableReplacesTheFarthestTarget)
{
  ShipAt(50.0, 0.0);
  // 150 targets spread north of the ship; target 1000+k at 50 + k/1000 degrees.
  for (uint32_t k = 0; k < NUM_TARGETS; ++k) Report(1000 + k, 50.0 + 0.001 * (k + 1), 0.0);
  ASSERT_EQ(150u, pool.targetCount);

  // Farther than all: dropped.
  Report(5, 52.0, 0.0);
  EXPECT_EQ(150u, pool.targetCount);
  EXPECT_EQ(1149u, pool.target[149].info.mmsi);

  // Nearer than the farthest: takes its entry, order not restored.
  testing::internal::CaptureStderr();
  Report(7, 50.0005, 0.0);
  EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "a busy feed writes no line per target";
  EXPECT_EQ(7u, pool.target[149].info.mmsi);
  EXPECT_EQ(150u, pool.targetCount);

  // Equal distances: the later entry goes.
  pool.target[10].info.latitude = 51.0;
  pool.target[20].info.latitude = 51.0;
  Report(9, 50.9, 0.0);
  EXPECT_EQ(9u, pool.target[20].info.mmsi);
  EXPECT_EQ(1010u, pool.target[10].info.mmsi);
}

TEST_F(AisTable, RemoveMovesLaterTargetsDown)
{
  Report(100);
  now = 600;
  Report(200);
  now = 700;
  Report(300);
  EXPECT_EQ(QMX_SUCCESS, ais_RemoveTarget(&pool, 0));
  EXPECT_EQ((std::vector<uint32_t>{200, 300}), Mmsis());
  EXPECT_EQ(600u, pool.target[0].updateTick);
  EXPECT_EQ(700u, pool.target[1].updateTick);
  EXPECT_EQ(0u, pool.target[2].info.inUse);

  EXPECT_EQ(QMX_NOTHING, ais_RemoveTarget(&pool, 2));
  EXPECT_EQ(2u, pool.targetCount);
  AISPOOL empty;
  ais_InitStruct(&empty);
  EXPECT_EQ(QMX_NOTHING, ais_RemoveTarget(&empty, 0));
  EXPECT_EQ(0u, empty.targetCount);

  for (uint32_t k = 0; k < NUM_TARGETS; ++k) pool.target[k].info.inUse = 1;
  pool.targetCount = NUM_TARGETS;
  EXPECT_EQ(QMX_SUCCESS, ais_RemoveTarget(&pool, 149));
  EXPECT_EQ(149u, pool.targetCount);
  EXPECT_EQ(0u, pool.target[149].info.inUse);
}

TEST_F(AisTable, CopyTargetAndTable)
{
  Report(100);
  aisTargetINFO dst = pool.target[5].info;
  dst.mmsi = 77;
  dst.inUse = 1;
  EXPECT_EQ(QMX_SUCCESS, ais_CopyTarget(&dst, &pool.target[5].info));  // unused source
  EXPECT_EQ(0u, dst.inUse);
  EXPECT_EQ(77u, dst.mmsi);
  EXPECT_EQ(QMX_SUCCESS, ais_CopyTarget(&dst, &pool.target[0].info));
  EXPECT_EQ(100u, dst.mmsi);
  EXPECT_EQ(1u, dst.inUse);

  static AISPOOL copy;
  EXPECT_EQ(QMX_SUCCESS, ais_CopyData(&pool, &copy));
  EXPECT_EQ(0, std::memcmp(&pool, &copy, sizeof copy));
}

// A held target is found wherever the table's other changes moved it:
// inserted before, aged out around it, emptied by another task and filled
// again, taken over by a nearer target in a full table. No MMSI is ever
// held twice.
TEST_F(AisTable, AHeldTargetIsFoundAfterEveryChangeOfTheTable)
{
  auto expectOnce = [&](uint32_t mmsi, double lat) {
    int held = 0;
    for (unsigned i = 0; i < pool.targetCount; ++i) {
      if (pool.target[i].info.mmsi != mmsi) continue;
      held++;
      EXPECT_DOUBLE_EQ(lat, pool.target[i].info.latitude) << mmsi;
    }
    EXPECT_EQ(1, held) << mmsi;
  };
  Report(500, 50.1);
  Report(300, 50.2);
  Report(400, 50.3);
  Report(300, 50.4);  // moved down by 400's insertion after 300's
  expectOnce(300, 50.4);
  ASSERT_EQ(QMX_SUCCESS, ais_RemoveTarget(&pool, 0));  // 300 goes
  Report(500, 50.5);
  expectOnce(500, 50.5);
  EXPECT_EQ((std::vector<uint32_t>{400, 500}), Mmsis());

  // Another task empties the table; it fills again to the same count.
  std::thread other([&] { ais_InitStruct(&pool); });
  other.join();
  Report(600, 50.6);
  Report(500, 50.7);
  Report(600, 50.8);
  EXPECT_EQ((std::vector<uint32_t>{500, 600}), Mmsis());
  expectOnce(600, 50.8);

  // A full table: a nearer target takes the farthest one's entry, out of
  // order, and is found there.
  ShipAt(50.0, 0.0);
  for (uint32_t k = 0; k < NUM_TARGETS - 2; ++k) Report(1000 + k, 50.0 + 0.001 * (k + 1), 0.0);
  ASSERT_EQ(150u, pool.targetCount);
  Report(7, 50.0005, 0.0);
  expectOnce(7, 50.0005);
  Report(7, 50.0006, 0.0);
  expectOnce(7, 50.0006);
  EXPECT_EQ(150u, pool.targetCount);
  // Its record's MMSI changed behind the table's back: the old MMSI is new
  // again, the changed one is found.
  for (unsigned i = 0; i < pool.targetCount; ++i) {
    if (pool.target[i].info.mmsi == 1000) pool.target[i].info.mmsi = 8;
  }
  Report(8, 50.0002, 0.0);
  expectOnce(8, 50.0002);
}
