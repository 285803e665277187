// Keyed tables: sizing, the sub-tile hash, recency with capacity, node
// reuse, and a model check over random sequences.
#include <gtest/gtest.h>

#include <list>
#include <random>
#include <unordered_map>

#include "view3d/tiles/virtual_tab.h"

namespace {

// Checks the VirtualTab calls from outside: what a size gives, where keys land, which keys survive
// when the table is full, and how nodes are reused. The smaller tests use hand-picked keys, while
// the last one runs random operations on a table and on a map with a list and compares the two as
// it goes. Each test pairs VirtualTab_Init with VirtualTab_Release. The helper here puts the
// dataset tile in the low 16 bits of a key and the sub-tile above it: tile 5, column 1, row 2 and
// b = 2 give 0x00090005.
uint32_t SubtileKey(uint32_t tile, uint32_t column, uint32_t row, int b) { return tile | (column | row << b) << 16; }

}  // namespace

// The expected numbers follow from the size squared, rounded up to a power of two: 47 * 47 = 2209
// gives 4096 buckets. Capacity is half of that, and the shift is 16 less the bucket count's
// exponent, 16 - 12 = 4.
TEST(VirtualTab, SizesGiveBucketsAndCapacity)
{
  const struct {
    int32_t size, buckets;
    uint32_t capacity;
    int32_t shift;
  } cases[] = {{0, 1, 0, 16}, {1, 1, 0, 16}, {2, 4, 2, 14}, {47, 4096, 2048, 4}, {70, 8192, 4096, 3}};
  for (const auto &c : cases) {
    VirtualTab t;
    ASSERT_EQ(VirtualTab_Init(&t, c.size, 0, 1, 2), 1);
    EXPECT_EQ(t.bucketCount, c.buckets) << c.size;
    EXPECT_EQ(t.capacity, c.capacity) << c.size;
    EXPECT_EQ(t.hashShift, c.shift) << c.size;
    // Every key stays inside the bucket array, sub-tile numbers too large
    // for the table's direct bits included.
    for (uint32_t key : {0u, 0xFFFFu, 0xFFFF0000u, 0x0003FFFFu})
      EXPECT_LT(VirtualTab_Bucket(&t, key), uint32_t(t.bucketCount));
    // Works for capacity 0 as well, because a table with recency keeps capacity + 1 keys.
    VirtualTab_Set(&t, 0xFFFF0007u, 9);
    EXPECT_EQ(VirtualTab_Get(&t, 0xFFFF0007u), 9u);
    EXPECT_EQ(VirtualTab_Check(&t), 1);
    VirtualTab_Release(&t);
    EXPECT_EQ(t.bucketCount, 0);
    EXPECT_EQ(VirtualTab_Get(&t, 1), 0u) << "a released table answers the default";
  }
}

TEST(VirtualTab, SubtilesOfOneTileShareAGroupOfBuckets)
{
  VirtualTab t;
  ASSERT_EQ(VirtualTab_Init(&t, 47, 0, 0, 2), 1);
  for (uint32_t tile : {0u, 1u, 77u, 65535u}) {
    // With b = 2 a tile has 4 x 4 sub-tiles, so clearing the low four bits of a bucket leaves the
    // number of its group of 16.
    const uint32_t group = VirtualTab_Bucket(&t, tile) & ~15u;
    std::vector<bool> seen(16);
    for (uint32_t row = 0; row < 4; row++)
      for (uint32_t column = 0; column < 4; column++) {
        uint32_t bucket = VirtualTab_Bucket(&t, SubtileKey(tile, column, row, 2));
        EXPECT_EQ(bucket & ~15u, group);
        EXPECT_FALSE(seen[bucket & 15]) << "no two sub-tiles of a tile collide";
        seen[bucket & 15] = true;
      }
  }
  VirtualTab_Release(&t);
}

TEST(VirtualTab, DefaultValueRecencyAndNodeReuse)
{
  VirtualTab t;
  ASSERT_EQ(VirtualTab_Init(&t, 3, 7, 1, 2), 1);  // 16 buckets, capacity 8
  ASSERT_EQ(t.capacity, 8u);
  VirtualTab_Set(&t, 1, 7);  // the default value is stored all the same
  EXPECT_TRUE(VirtualTab_Has(&t, 1));
  EXPECT_EQ(VirtualTab_Get(&t, 1), 7u);
  for (uint32_t k = 2; k <= 9; k++) VirtualTab_Set(&t, k, k * 10);
  EXPECT_EQ(t.recencyCount, 9) << "capacity + 1 keys are kept";
  // Key 1 was the oldest until this read. Without it the write of 10 below would push out 1
  // instead of 2.
  VirtualTab_Get(&t, 1);      // 2 is now the least recently used
  VirtualTab_Set(&t, 3, 33);  // so is it still after a write of 3
  VirtualTab_Set(&t, 10, 100);
  EXPECT_FALSE(VirtualTab_Has(&t, 2));
  EXPECT_TRUE(VirtualTab_Has(&t, 1));
  EXPECT_EQ(VirtualTab_Get(&t, 3), 33u);
  // Ten different keys have been written by now, so the tenth took over the node of the evicted
  // key 2.
  EXPECT_EQ(t.nodesAllocated, 9u);

  VirtualTab_Reset(&t);
  EXPECT_EQ(VirtualTab_Count(&t), 0);
  EXPECT_EQ(t.recencyCount, 0);
  for (uint32_t k = 100; k < 109; k++) VirtualTab_Set(&t, k, k);
  EXPECT_EQ(t.nodesAllocated, 9u) << "the nodes of before are reused";
  VirtualTab_Remove(&t, 104);
  VirtualTab_Remove(&t, 4444);  // absent: nothing happens
  EXPECT_EQ(VirtualTab_Count(&t), 8);
  VirtualTab_Set(&t, 200, 1);
  EXPECT_EQ(t.nodesAllocated, 9u) << "the removed node is reused";
  VirtualTab_Release(&t);
}

TEST(VirtualTab, IterationSurvivesRemovalOfTheCurrentEntry)
{
  VirtualTab t;
  ASSERT_EQ(VirtualTab_Init(&t, 5, 0, 0, 2), 1);
  // The 40 keys are distinct, since each pair of tile (k % 10) and row (k / 10) occurs once.
  // Recency is off, so all of them stay although the capacity for size 5 is only 16.
  for (uint32_t k = 0; k < 40; k++) VirtualTab_Set(&t, SubtileKey(k % 10, k % 4, k / 10 % 4, 2), k + 1);
  int visited = 0;
  for (VirtualTabNode *n = VirtualTab_First(&t), *next; n; n = next) {
    // The successor is taken first, because n may not be used once its entry is removed.
    next = VirtualTab_Next(&t, n);
    if (n->value % 2) VirtualTab_Remove(&t, n->key);
    visited++;
  }
  EXPECT_EQ(visited, 40);
  EXPECT_EQ(VirtualTab_Count(&t), 20);
  EXPECT_EQ(VirtualTab_Check(&t), 1);
  VirtualTab_Release(&t);
}

// The table against a map and a recency list over random operations on
// sub-tile keys of a few tiles.
TEST(VirtualTab, MatchesAMapWithRecencyOverRandomSequences)
{
  for (int recency = 0; recency < 2; recency++)
    for (uint32_t seed = 1; seed <= 12; seed++) {
      std::mt19937 random(seed);
      const int32_t size = 1 + static_cast<int32_t>(random() % 9);  // capacities 0 .. 64
      VirtualTab t;
      ASSERT_EQ(VirtualTab_Init(&t, size, 0xDEAD, recency, 2), 1);
      const size_t keep = t.capacity + 1;
      // Each key maps to its value and its place in the order list. List iterators stay valid
      // while other elements come and go, so the stored places can be kept.
      std::unordered_map<uint32_t, std::pair<uint32_t, std::list<uint32_t>::iterator>> model;
      std::list<uint32_t> order;  // most recent first
      // The key must already be in the model, since model[key] would otherwise create an entry
      // with no valid place in the list.
      auto touch = [&](uint32_t key) {
        order.erase(model[key].second);
        order.push_front(key);
        model[key].second = order.begin();
      };
      for (int step = 0; step < 4000; step++) {
        // Twelve tiles of 16 sub-tiles make 192 possible keys, more than the 65 that the largest
        // table keeps, so evictions happen at every size.
        const uint32_t key = SubtileKey(random() % 12, random() % 4, random() % 4, 2);
        const uint32_t op = random() % 100;
        SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step << " recency " << recency);
        if (op < 40) {
          auto it = model.find(key);
          // Stored values stay below 1000, so the default 0xDEAD cannot be mistaken for one of
          // them.
          ASSERT_EQ(VirtualTab_Get(&t, key), it == model.end() ? 0xDEADu : it->second.first);
          if (recency && it != model.end()) touch(key);
        } else if (op < 80) {
          const uint32_t value = random() % 1000;
          VirtualTab_Set(&t, key, value);
          auto it = model.find(key);
          if (it != model.end()) {
            it->second.first = value;
            if (recency) touch(key);
          } else {
            // Only a new key evicts, and only when the model is full; overwriting a present key
            // never does.
            if (recency && model.size() == keep) {
              model.erase(order.back());
              order.pop_back();
            }
            order.push_front(key);
            model[key] = {value, order.begin()};
          }
        } else if (op < 98) {
          VirtualTab_Remove(&t, key);
          auto it = model.find(key);
          if (it != model.end()) {
            // The list element goes first, because the map entry holds the iterator to it.
            order.erase(it->second.second);
            model.erase(it);
          }
        } else {
          VirtualTab_Reset(&t);
          model.clear();
          order.clear();
        }
        ASSERT_EQ(VirtualTab_Count(&t), static_cast<int32_t>(model.size()));
        if (recency) {
          ASSERT_EQ(t.recencyCount, static_cast<int32_t>(model.size()));
          ASSERT_LE(t.nodesAllocated, keep);
        }
      }
      EXPECT_EQ(VirtualTab_Check(&t), 1);
      // The recency order itself, most recent first.
      if (recency) {
        std::list<uint32_t> walked;
        // The list is a ring through the sentinel: its older link leads to the most recent key,
        // and the walk ends on coming back to it.
        for (VirtualTabNode *n = t.sentinel.older; n != &t.sentinel; n = n->older) walked.push_back(n->key);
        EXPECT_EQ(walked, order);
      }
      VirtualTab_Release(&t);
    }
}
