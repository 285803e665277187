// The image toolkit's state, its tile caches and its lock.
#include <gtest/gtest.h>

#include <cerrno>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "imaging/toolkit/iit_cache.h"
#include "imaging/toolkit/iit_toolkit.h"

namespace {

// Checks the toolkit's state, the order of its slot lists and its lock. The fixture's tests create
// small caches through Init, key slots through Fill, and read the list back through Order as
// indices into the slot table. TearDown releases the buffer and caches after each of them, but the
// interpolation method and the threshold outlive it, so the tests that change these set them back
// at their end.
class IitToolkit : public ::testing::Test {
 protected:
  void TearDown() override { iitShutdown(); }
  // Initialises caches of the given slot counts with sides 256, 128, ...
  int32_t Init(const std::vector<int32_t> &slots)
  {
    std::vector<int32_t> sides;
    for (size_t i = 0; i < slots.size(); ++i) sides.push_back(256 >> i);
    return iitInitToolkit(4096, (int32_t)slots.size(), sides.data(), slots.data());
  }
  // The slots from the most to the least recently used, by index.
  static std::vector<int> Order(const TileCache *c)
  {
    std::vector<int> v;
    for (const TileCacheSlot *s = c->head.next; s != &c->tail; s = s->next) v.push_back((int)(s - c->slots));
    return v;
  }
  // Takes a slot and keys it (name, x, 0); the slot's index.
  static int Fill(TileCache *c, const char *name, int32_t x)
  {
    TileCacheSlot *s = iitCacheTake(c);
    EXPECT_NE(s, nullptr);
    EXPECT_EQ(iitCacheFillInsert(c, s, name, x, 0), 1);
    return (int)(s - c->slots);
  }
};

TEST_F(IitToolkit, BadSlotCountsLeaveNoToolkit)
{
  // The bad count stands in the first, second and third cache in turn, so the last two cases also
  // check that caches already created are released.
  for (const std::vector<int32_t> &slots : {std::vector<int32_t>{0, 4}, {4, 1001}, {4, 4, -3}}) {
    EXPECT_EQ(Init(slots), -8);
    EXPECT_EQ(gTileCacheArr, nullptr);
    EXPECT_EQ(gTileCacheArrCount, 0);
    EXPECT_EQ(gIITLoadBuffer, nullptr);
    EXPECT_EQ(gIITLoadBufferSize, 0);
  }
}

TEST_F(IitToolkit, StartUpConfigurationAndShutdown)
{
  EXPECT_EQ(InitializeIIToolkit(), QMX_SUCCESS);
  EXPECT_EQ(gIITLoadBufferSize, 0x300000);
  EXPECT_EQ(gIITInterpMethod, ITL_BILINEAR);
  ASSERT_EQ(gTileCacheArrCount, 4);
  const int32_t sides[] = {256, 128, 64, 32}, slots[] = {14, 16, 32, 64};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(iitCacheBySide(sides[i]), &gTileCacheArr[i]);
    EXPECT_EQ(gTileCacheArr[i].slotCount, slots[i]);
    const itlImage &tile = gTileCacheArr[i].slots[0].tileImage;
    // For the 256-pixel cache the expected size is 256 * 256 * 2 = 131072 bytes.
    EXPECT_EQ((std::array{tile.width, tile.height, tile.bytesPerPixel, tile.size}),
              (std::array{sides[i], sides[i], 2, sides[i] * sides[i] * 2}));
  }
  EXPECT_EQ(iitCacheBySide(512), nullptr);
  EXPECT_EQ(ShutdownIIT(), QMX_SUCCESS);
  EXPECT_EQ(gTileCacheArr, nullptr);
  EXPECT_EQ(gIITLoadBuffer, nullptr);
  EXPECT_EQ(iitCacheBySide(256), nullptr);
  // The returned value shows that the method survived the shutdown, and the call restores the
  // initial one for later tests.
  EXPECT_EQ(iitSetInterpolationMethod(ITL_NEAREST), ITL_BILINEAR);
}

TEST_F(IitToolkit, ResamplingThresholdRefusesOutOfRangeAndReturnsThePrevious)
{
  for (float bad : {2.5f, 0.99f, -1.0f, NAN}) EXPECT_EQ(iitSetResamplingThreshold(bad), -1.0f) << bad;
  // The previous value is twice the initial 0.65, which also shows that the refused values changed
  // nothing.
  EXPECT_FLOAT_EQ(iitSetResamplingThreshold(2.0f), 1.3f);
  EXPECT_FLOAT_EQ(gIITResamplingThresh, 1.0f);
  EXPECT_FLOAT_EQ(iitSetResamplingThreshold(1.3f), 2.0f);
  EXPECT_FLOAT_EQ(gIITResamplingThresh, 0.65f);
}

TEST_F(IitToolkit, FreshCacheTakesSlotsFromTheTailAndFindsByNameAndPosition)
{
  ASSERT_EQ(Init({3}), 0);
  TileCache *c = iitCacheBySide(256);
  // Creation inserts each slot right after the head, so the last one, 2, comes first and slot 0 is
  // taken first.
  EXPECT_EQ(Order(c), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Fill(c, "/a.jpg", 0), 0);
  // The first fill moved slot 0 to the head, giving 0, 2, 1, so slot 1 is next at the tail.
  EXPECT_EQ(Fill(c, "/a.jpg", 256), 1);
  EXPECT_EQ(iitCacheFind(c, "/a.jpg", 256, 0), &c->slots[1]);
  EXPECT_EQ(iitCacheFind(c, "/A.jpg", 256, 0), nullptr);  // case counts
  EXPECT_EQ(iitCacheFind(c, "/a.jpg", 512, 0), nullptr);  // stops at the free slot
  EXPECT_EQ(iitCacheFind(c, "/b.jpg", 0, 0), nullptr);
}

TEST_F(IitToolkit, TouchedTileIsEvictedAfterTheOlderOnes)
{
  ASSERT_EQ(Init({3}), 0);
  TileCache *c = iitCacheBySide(256);
  Fill(c, "/a", 0);
  Fill(c, "/b", 0);
  Fill(c, "/c", 0);
  // The fills left the order 2, 1, 0 with /a in slot 0; the touch makes it 0, 2, 1.
  iitCacheTouch(c, iitCacheFind(c, "/a", 0, 0));
  // /b and /c go before /a.
  Fill(c, "/d", 0);
  Fill(c, "/e", 0);
  // Finding does not touch, so /a stays last in the order 2, 1, 0 and the next fill evicts it.
  EXPECT_NE(iitCacheFind(c, "/a", 0, 0), nullptr);
  EXPECT_EQ(iitCacheFind(c, "/b", 0, 0), nullptr);
  EXPECT_EQ(iitCacheFind(c, "/c", 0, 0), nullptr);
  Fill(c, "/f", 0);
  EXPECT_EQ(iitCacheFind(c, "/a", 0, 0), nullptr);
}

TEST_F(IitToolkit, PutBackAndUnfittingNamesLeaveTheSlotFreeAtTheTail)
{
  ASSERT_EQ(Init({3}), 0);
  TileCache *c = iitCacheBySide(256);
  Fill(c, "/a", 0);
  TileCacheSlot *s = iitCacheTake(c);
  iitCachePutBack(c, s);
  EXPECT_EQ(c->tail.prev, s);
  // With its terminator this name needs 261 bytes, one more than the slot's 260.
  const std::string longName(IIT_CACHE_NAME_SIZE, 'x');
  s = iitCacheTake(c);
  EXPECT_EQ(iitCacheFillInsert(c, s, longName.c_str(), 0, 0), 0);
  EXPECT_EQ(c->tail.prev, s);
  EXPECT_EQ(iitCacheFind(c, longName.c_str(), 0, 0), nullptr);
  EXPECT_NE(iitCacheFind(c, "/a", 0, 0), nullptr);
}

// Emptying frees the slots where they stand: they are taken from the tail
// as in a fresh cache, and no old tile is found again.
TEST_F(IitToolkit, EmptiedCacheTakesSlotsFromTheTailLikeAFreshOne)
{
  ASSERT_EQ(Init({4, 3}), 0);
  TileCache *c = iitCacheBySide(128);
  for (int x = 0; x < 3; ++x) Fill(c, "/a", x);
  // The touch turns the order 2, 1, 0 into 0, 2, 1, which a newly built list would not have, so
  // the comparison below shows that emptying leaves the links alone.
  iitCacheTouch(c, iitCacheFind(c, "/a", 0, 0));
  const std::vector<int> before = Order(c);
  EXPECT_EQ(iitEmptyCache(128), 0);
  EXPECT_EQ(Order(c), before);
  std::vector<int> taken;
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(iitCacheFind(c, "/a", x, 0), nullptr);
    taken.push_back(Fill(c, "/b", x));
  }
  // Taking from the tail visits the old order backwards: slots 1, 2, 0.
  EXPECT_EQ(taken, (std::vector<int>{before.rbegin(), before.rend()}));
  EXPECT_EQ(iitEmptyCache(100), -8);
}

TEST_F(IitToolkit, ResizeKeepsTilesOnlyWhenTheCountIsUnchanged)
{
  ASSERT_EQ(Init({3, 2}), 0);
  TileCache *c = iitCacheBySide(256);
  Fill(c, "/a", 0);
  EXPECT_EQ(iitResizeCache(256, 3), 0);
  EXPECT_NE(iitCacheFind(c, "/a", 0, 0), nullptr);
  // Bad counts are refused before anything is released, so the cache is still there for the later
  // resize to 5.
  EXPECT_EQ(iitResizeCache(256, 1001), -8);
  EXPECT_EQ(iitResizeCache(256, 0), -8);
  // Init made caches of sides 256 and 128 only.
  EXPECT_EQ(iitResizeCache(64, 3), -8);
  EXPECT_EQ(iitResizeCache(256, 5), 0);
  // The pointer c is still good because a resize replaces the slots but keeps the record in its
  // place in the array.
  EXPECT_EQ(c->slotCount, 5);
  EXPECT_EQ(iitCacheFind(c, "/a", 0, 0), nullptr);
  EXPECT_EQ(Order(c), (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST(IitLock, ErrorCheckingNotRecursive)
{
  ASSERT_EQ(ut_LockIIT(), 0);
  // The owner gets an error at once where a plain mutex could block forever.
  EXPECT_EQ(ut_LockIIT(), EDEADLK);
  // The refused second lock added no level, so one unlock frees the mutex and the next finds it
  // not held.
  EXPECT_EQ(ut_UnlockIIT(), 0);
  EXPECT_EQ(ut_UnlockIIT(), EPERM);
}

}  // namespace
