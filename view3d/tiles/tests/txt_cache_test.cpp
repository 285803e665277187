// Carving of the texture memory into the loader's work image and the slot
// caches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "view3d/i3d_config.h"
#include "view3d/tiles/tests/tiles_fixture.h"

TEST(TxtCarving, MemoryGivesWorldAndSlots)
{
  const struct {
    int32_t subtileSide, b;
    uint32_t size;
    int32_t result, world;
    std::vector<int32_t> counts;
  } cases[] = {
      {8192, 2, 0x4000000, 0, 23, {2200, 394, 192, 49, 19, 16}},
      {8192, 2, 0xA00000, 0, 11, {500, 67, 32, 8, 3, 1}},
      {8192, 2, 0xA00000 - 1, -1, 0, {}},
      // Eight sub-tiles a side: the 23 x 23 world leaves no 1024-texel slot
      // in 10 MiB, and a cache of no slots is refused before anything is
      // built.
      {8192, 3, 0xA00000, -1, 0, {}},
      // Sub-tiles of 9216 m: sides 288, 576, 1152 ...; only levels 0 and 1
      // fit, and level 1 takes 95 % of what level 0 leaves.
      {73728, 0, 0xA00000, 0, 3, {37, 5}},
      // The same in quarters: the smallest world (11 x 11) does not fit.
      {73728, 2, 0xA00000, -1, 0, {}},
  };
  std::unique_ptr<uint8_t[]> memory(new uint8_t[0x4000000]);  // untouched pages cost nothing
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.subtileSide << " " << c.size);
    TilesConfigure(c.subtileSide, c.b);
    int32_t world = 0;
    ASSERT_EQ(InitTileTxtCachesFromMemory(memory.get(), c.size, &world), c.result);
    EXPECT_EQ(world, c.world);
    ASSERT_EQ(gTileTxtCacheArrCount, static_cast<int32_t>(c.counts.size()));
    EXPECT_EQ(IsTileTxtInitialized(), c.result == 0 ? 1 : 0);
    uint64_t used = 0;
    for (size_t i = 0; i < c.counts.size(); i++) {
      const TileTxtCache &cache = gTileTxtCacheArr[i];
      EXPECT_EQ(cache.count, c.counts[i]) << "level " << i;
      EXPECT_EQ(cache.side, gTileResMgr.txtSide[i]);
      used += uint64_t(cache.count) * cache.side * cache.side * 2;
    }
    if (c.result == 0) {
      const int32_t top = gTileResMgr.txtSide[c.counts.size() - 1];
      EXPECT_EQ(gTxtLoaderImgBuffDim, 3 * top * top);
      EXPECT_EQ(gTxtLoaderImgBuff, memory.get());
      used += uint64_t(gTxtLoaderImgBuffDim);
      EXPECT_LE(used, c.size);
      EXPECT_LT(c.size - used, uint64_t(gTileResMgr.txtSide[0]) * gTileResMgr.txtSide[0] * 2);
      // The last slot of the last cache ends inside the memory.
      const TileTxtCache &last = gTileTxtCacheArr[c.counts.size() - 1];
      const uint8_t *end = reinterpret_cast<const uint8_t *>(last.slots[last.count - 1].texture.texels) +
                           size_t(last.side) * last.side * 2;
      EXPECT_EQ(end, memory.get() + used);
    }
    ReleaseAllTileTxtCaches();
    EXPECT_EQ(IsTileTxtInitialized(), 0);
  }
  TilesConfigure();
}

TEST(TxtCarving, WorldIsOddAndBounded)
{
  std::unique_ptr<uint8_t[]> memory(new uint8_t[0x8000000]);
  for (int32_t b = 0; b <= 3; b++)
    for (uint32_t size : {0xA00000u, 0xC00000u, 0x1000000u, 0x2345678u, 0x4000000u, 0x8000000u}) {
      if (b == 3 && size == 0xA00000u) continue;  // refused, above
      TilesConfigure(8192, b);
      int32_t world = 0;
      ASSERT_EQ(InitTileTxtCachesFromMemory(memory.get(), size, &world), 0) << b << " " << size;
      EXPECT_EQ(world % 2, 1) << b << " " << size;
      EXPECT_GE(world, b == 0 ? 3 : (3 << b) - 1);
      EXPECT_LE(world, 23);
      EXPECT_GE(gTileTxtCacheArr[0].count, 4 * world * world) << "the whole world's coarsest textures";
      ReleaseAllTileTxtCaches();
    }
  TilesConfigure();
}

TEST(TxtCarving, BuildingOneCache)
{
  std::vector<uint8_t> texels(4 * 32 * 32 * 2);
  TileTxtCache cache;
  EXPECT_EQ(InitTileTxtCache(texels.data(), nullptr, 32, 4), 0);
  EXPECT_EQ(InitTileTxtCache(texels.data(), &cache, 32, 0), -10);
  EXPECT_EQ(InitTileTxtCache(nullptr, &cache, 32, 4), -9);
  ASSERT_EQ(InitTileTxtCache(texels.data(), &cache, 32, 4), 0);
  int n = 0;
  for (TxtItem *s = cache.oldest.newer; s != &cache.newest; s = s->newer, n++) {
    EXPECT_EQ(s, &cache.slots[n]) << "array order from the oldest end";
    EXPECT_EQ(s->key, -1);
    EXPECT_EQ(s->texture.widthBits, 5);
    EXPECT_EQ(reinterpret_cast<uint8_t *>(s->texture.texels), texels.data() + n * 32 * 32 * 2);
  }
  EXPECT_EQ(n, 4);
  for (int i = 0; i < 4; i++) cache.slots[i].key = 100 + i;
  cache.slots[1].key = -1;  // newest-first emptying stops at an empty slot
  EmptyTxtCache(&cache);
  EXPECT_EQ(cache.slots[0].key, 100);
  EXPECT_EQ(cache.slots[2].key, -1);
  EXPECT_EQ(cache.slots[3].key, -1);
  EXPECT_EQ(ResizeTxtCache(&cache, 4), 0);
  EXPECT_EQ(ResizeTxtCache(&cache, 0), -10);
  EXPECT_EQ(ResizeTxtCache(&cache, 5), -10) << "no texels for a fifth slot";
  EXPECT_EQ(ResizeTxtCache(&cache, 2), 0);
  EXPECT_EQ(cache.count, 2);
  ReleaseTileTxtCache(&cache);
  EXPECT_EQ(cache.count, 0);
}

// The configuration is checked against the texture memory when it is read:
// what it lets through carves, what it refuses would not (a halt of the
// whole program before).
TEST(TxtCarving, ConfigurationsAreCheckedAgainstTheMemory)
{
  const struct {
    const char *what;
    int32_t tileSize, factor, levels;
    uint32_t size;
    bool fits, carves;
  } cases[] = {
      {"the defaults", 512, 4, 5, 0x4000000, true, true},
      {"the defaults in the least memory", 512, 4, 5, 0xA00000, true, true},
      {"every key 1", 1, 1, 1, 0x4000000, false, false},
      {"sub-tiles below a texel", 3, 1, 4, 0x4000000, false, false},
      {"a tile size past 32 bits", 0x7FFFFFFF, 4, 4, 0x4000000, false, false},
      {"a tile size of none", 0, 4, 4, 0x4000000, false, false},
      {"textures too large", 8192, 1, 1, 0x4000000, false, false},
      {"a level left without a slot", 1024, 8, 1, 0xA00000, false, false},
      // Four caches carved, five asked for by level 0 and four levels.
      {"more levels than fit", 512, 1, 4, 0xA00000, false, true},
      {"the levels that fit", 512, 1, 3, 0xA00000, true, true},
  };
  std::unique_ptr<uint8_t[]> memory(new uint8_t[0x4000000]);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    I3D_ConfigDefaults();
    gConfigData[CFG_TILESIZE].intValue = c.tileSize;
    gConfigData[CFG_SUBTILE_FACTOR].intValue = c.factor;
    gConfigData[CFG_TEXTURELEVELS].intValue = c.levels;
    char reason[256] = "x";
    ASSERT_EQ(c.fits ? 0 : -1, TileResMgr_ConfigFits(c.size, reason, sizeof reason)) << reason;
    EXPECT_EQ(c.fits, reason[0] == '\0') << reason;
    int32_t side = 0, b = 0;
    if (TileResMgr_ConfigSubtile(&side, &b) != 0) continue;
    TilesConfigure(side, b, c.levels);
    int32_t world = 0;
    EXPECT_EQ(c.carves, InitTileTxtCachesFromMemory(memory.get(), c.size, &world) == 0);
    if (c.fits) {
      EXPECT_GE(gTileTxtCacheArrCount, std::min(c.levels, TXT_LEVELS - 1) + 1);
    }
    ReleaseAllTileTxtCaches();
  }
  I3D_ConfigDefaults();
}
