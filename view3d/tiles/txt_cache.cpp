// Carving of the texture memory and the texture slot caches.
#include "view3d/tiles/txt_cache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/tasks/qmx.h"
#include "view3d/tiles/tile_res_mgr.h"

// Divides one block of memory into a reserve for the loader followed by one cache of equal texture
// slots for each level, two bytes a texel. TxtCache_Plan works out the counts without touching
// anything, InitTileTxtCachesFromMemory applies them, and laySlots points each slot at its texels.
// The slots of a cache hang on a doubly linked list between two sentinels, newest and oldest, and
// a key of -1 marks an empty one. The caches own their slot arrays but not the texels, so the
// block must outlive them.
TileTxtCache *gTileTxtCacheArr;
int32_t gTileTxtCacheArrCount;
uint8_t *gTxtMemoryBuffer;
uint8_t *gTxtLoaderImgBuff;
int32_t gTxtLoaderImgBuffDim;

// Rounds down: 256 gives 8, 300 also gives 8, and anything below 2 gives 0.
int32_t TxtLog2(int32_t v)
{
  int32_t bits = 0;
  while (v > 1) {
    v >>= 1;
    bits++;
  }
  return bits;
}

// The sentinels at both ends mean a linked item has two neighbours, so no end needs a special
// case. The item must be on a list: after an unlink its links are null.
void TxtList_Unlink(TxtItem *item)
{
  item->older->newer = item->newer;
  item->newer->older = item->older;
  item->newer = item->older = nullptr;
}

void TxtList_InsertNewest(TxtItem *newestSentinel, TxtItem *item)
{
  item->newer = newestSentinel;
  item->older = newestSentinel->older;
  // The old newest item is reached through the sentinel, so this must come before the sentinel's
  // link is changed.
  newestSentinel->older->newer = item;
  newestSentinel->older = item;
}

namespace {

// The sentinels point at each other and live inside the cache, so a cache must not be copied or
// moved once it is set up.
void emptyList(TileTxtCache *cache)
{
  std::memset(&cache->newest, 0, sizeof cache->newest);
  std::memset(&cache->oldest, 0, sizeof cache->oldest);
  cache->newest.key = cache->oldest.key = -1;
  cache->newest.older = &cache->oldest;
  cache->oldest.newer = &cache->newest;
}

// Lays `count` slots over the texels, oldest first, all empty.
void laySlots(TileTxtCache *cache, uint8_t *texels, int32_t side, int32_t count)
{
  emptyList(cache);
  cache->side = side;
  cache->count = 0;
  const size_t bytes = static_cast<size_t>(side) * static_cast<size_t>(side) * 2;
  for (int32_t i = 0; i < count; i++) {
    TxtItem *slot = &cache->slots[i];
    std::memset(slot, 0, sizeof *slot);
    slot->key = -1;
    slot->texture.width = slot->texture.height = side;
    slot->texture.widthBits = slot->texture.heightBits = TxtLog2(side);
    slot->texture.texels = reinterpret_cast<uint16_t *>(texels + bytes * static_cast<size_t>(i));
    slot->texture.mask = nullptr;
    // Each slot goes in as the newest, so slot 0 ends up the oldest.
    TxtList_InsertNewest(&cache->newest, slot);
    cache->count++;
  }
}

}  // namespace

int32_t InitTileTxtCache(uint8_t *texels, TileTxtCache *cache, int32_t side, int32_t count)
{
  if (!cache) return 0;
  if (count < 1) return -10;
  if (!texels) return -9;
  cache->slots = static_cast<TxtItem *>(std::calloc(static_cast<size_t>(count), sizeof(TxtItem)));
  if (!cache->slots) return -9;
  laySlots(cache, texels, side, count);
  return 0;
}

int32_t InitTileTxtCaches(uint8_t *texels, const int32_t *sides, const int32_t *counts, int32_t n)
{
  // The earlier caches go first, as the array pointer is about to be overwritten.
  ReleaseAllTileTxtCaches();
  if (n < 1) return -10;
  gTileTxtCacheArr = static_cast<TileTxtCache *>(std::calloc(static_cast<size_t>(n), sizeof(TileTxtCache)));
  if (!gTileTxtCacheArr) return -9;
  for (int32_t i = 0; i < n; i++) {
    int32_t err = InitTileTxtCache(texels, &gTileTxtCacheArr[i], sides[i], counts[i]);
    if (err != 0) {
      // Counts only the caches already set up, so the release frees those and no half-made one.
      gTileTxtCacheArrCount = i;
      ReleaseAllTileTxtCaches();
      return err;
    }
    gTileTxtCacheArrCount = i + 1;
    texels += static_cast<size_t>(sides[i]) * static_cast<size_t>(sides[i]) * 2 * static_cast<size_t>(counts[i]);
  }
  return 0;
}

int32_t TxtCache_Plan(const int32_t *sides, int32_t subdivShift, uint32_t size, TxtCachePlan *plan)
{
  if (size < TXT_MEMORY_MIN) return -1;
  uint64_t bytes[TXT_LEVELS];
  for (int i = 0; i < TXT_LEVELS; i++) {
    const uint64_t side = sides[i] > 0 ? static_cast<uint64_t>(sides[i]) : 0;
    bytes[i] = side * side * 2;
  }
  // A sub-tile side from the configuration too small for one texel, or so
  // large that one texture outgrows the memory, leaves nothing to carve.
  if (bytes[0] == 0 || bytes[0] > size) return -1;
  if (subdivShift < 0 || subdivShift > 3) return -1;

  // Finds the highest level of which at least four textures would fit in the whole memory.
  int32_t j = 0;
  while (j < TXT_LEVELS - 1 && bytes[j + 1] > 0 && size / bytes[j + 1] >= 4) j++;
  // One and a half textures of the highest level: for a side of 1024 that is 3 MiB.
  const uint64_t reserve = bytes[j] / 2 * 3;
  if (reserve >= size) return -1;
  const uint64_t avail = size - reserve;

  // Sizes the world so that level 0 takes about 11% of the memory. With avail 30408704 and
  // bytes[0] 2048 the root is 20.2, cut to 20 and made odd: 21.
  int32_t m = static_cast<int32_t>(std::sqrt(static_cast<double>(avail) * 0.055 / bytes[0] * 0.5));
  if (m % 2 == 0) m++;
  // Gives 3, 5, 11 and 23 for shifts 0 to 3. The limit below is 23 as well, so a shift of 3 has
  // just one possible size, and the side stays odd in each case.
  const int32_t least = subdivShift == 0 ? 3 : (3 << subdivShift) - 1;
  if (m < least) m = least;
  if (m > 22) m = 23;

  // Four level 0 textures for each sub-tile of the world.
  const uint64_t level0 = 4ull * static_cast<uint64_t>(m * m) * bytes[0];
  // Sub-tiles so large that the smallest world's coarsest textures do not
  // fit: too little memory for them.
  if (level0 > avail) return -1;
  // Filled aside, so the caller's plan is untouched when a later check fails.
  TxtCachePlan p = {};
  int64_t rem = static_cast<int64_t>(avail - level0);
  // Shares out what is left from the highest level down. With top level 3, level 3 gets 57%, level
  // 2 gets 65% of the rest and level 1 gets 95% of what then remains. Only whole textures are
  // charged, so the cut-off parts stay in rem.
  for (int32_t k = j; k >= 1; k--) {
    const double f = k == 1 ? 0.95 : k == j ? 0.57 : k == 2 ? 0.65 : 0.4;
    const uint32_t share = static_cast<uint32_t>(static_cast<double>(rem) * f);
    p.counts[k] = static_cast<int32_t>(share / bytes[k]);
    rem -= static_cast<int64_t>(static_cast<uint64_t>(p.counts[k]) * bytes[k]);
  }
  // Level 0 gets its fixed part plus all that the other levels left over.
  p.counts[0] = static_cast<int32_t>((level0 + static_cast<uint64_t>(rem)) / bytes[0]);
  // Every level carved holds at least one texture.
  for (int32_t i = 0; i <= j; i++)
    if (p.counts[i] < 1) return -1;
  p.top = j;
  p.reserve = reserve;
  p.worldDim = m;
  *plan = p;
  return 0;
}

int32_t InitTileTxtCachesFromMemory(uint8_t *memory, uint32_t size, int32_t *worldDim)
{
  const TileResMgr &mgr = gTileResMgr;
  TxtCachePlan plan;
  if (TxtCache_Plan(mgr.txtSide, mgr.subdivShift, size, &plan) != 0) return -1;
  const int32_t j = plan.top, m = plan.worldDim;

  char text[160];
  std::snprintf(text, sizeof text,
                "World dim in subtiles: %d x %d ;\t Subtiles factor: %d\nTexture cache distrubution: Tot mem: %d", m, m,
                1 << mgr.subdivShift, static_cast<int32_t>(size));
  ut_PrintError(0, 0, 0, text);
  uint64_t used = plan.reserve;
  for (int32_t i = 0; i <= j; i++) {
    std::snprintf(text, sizeof text, "Level %d\tTilesize %d\tMult. %d", i, mgr.txtSide[i], plan.counts[i]);
    ut_PrintError(0, 0, 0, text);
    const uint64_t side = static_cast<uint64_t>(mgr.txtSide[i]);
    used += static_cast<uint64_t>(plan.counts[i]) * side * side * 2;
  }
  const uint64_t side0 = static_cast<uint64_t>(mgr.txtSide[0]);
  // The division for level 0 can leave less than one of its textures unused; any larger gap means
  // plan and sum disagree. It is only reported, and the carving goes on.
  if (used > size || size - used > side0 * side0 * 2) ut_PrintError(0, 1, 0, "Error in InitTileTxtCachesFromMemory");

  gTxtMemoryBuffer = memory;
  // The loader's buffer is the reserve at the front of the block; the caches begin right behind
  // it.
  gTxtLoaderImgBuff = memory;
  gTxtLoaderImgBuffDim = static_cast<int32_t>(plan.reserve);
  int32_t err = InitTileTxtCaches(memory + plan.reserve, mgr.txtSide, plan.counts, j + 1);
  if (err != 0) return err;
  *worldDim = m;
  return 0;
}

// Empties the slots by index and leaves their order on the list alone.
void ResetTileTxtCache(TileTxtCache *cache)
{
  for (int32_t i = 0; i < cache->count; i++) cache->slots[i].key = -1;
}

void ResetAllTileTxtCaches(void)
{
  for (int32_t i = 0; i < gTileTxtCacheArrCount; i++) ResetTileTxtCache(&gTileTxtCacheArr[i]);
}

void EmptyTxtCache(TileTxtCache *cache)
{
  // Stops at the first empty slot, so it relies on the empty slots lying together at the oldest
  // end.
  for (TxtItem *s = cache->newest.older; s != &cache->oldest && s->key != -1; s = s->older) s->key = -1;
}

void ReleaseTileTxtCache(TileTxtCache *cache)
{
  std::free(cache->slots);
  cache->slots = nullptr;
  cache->count = 0;
  // Leaves a valid empty list, so a walk over the released cache ends at once instead of following
  // freed slots.
  emptyList(cache);
}

void ReleaseAllTileTxtCaches(void)
{
  if (gTileTxtCacheArr) {
    ResetAllTileTxtCaches();
    for (int32_t i = 0; i < gTileTxtCacheArrCount; i++) ReleaseTileTxtCache(&gTileTxtCacheArr[i]);
  }
  std::free(gTileTxtCacheArr);
  gTileTxtCacheArr = nullptr;
  gTileTxtCacheArrCount = 0;
}

int32_t IsTileTxtInitialized(void) { return gTileTxtCacheArr && gTileTxtCacheArrCount > 0 ? 1 : 0; }

int32_t ResizeTxtCache(TileTxtCache *cache, int32_t count)
{
  if (count == cache->count) return 0;
  // A cache can only shrink, because the texels behind its last slot may belong to the next one.
  if (count < 1 || count > cache->count) return -10;
  // The slots keep their place in the texels; the cache gives up its last.
  uint8_t *texels = reinterpret_cast<uint8_t *>(cache->slots[0].texture.texels);
  TxtItem *slots = static_cast<TxtItem *>(std::calloc(static_cast<size_t>(count), sizeof(TxtItem)));
  if (!slots) return -9;
  // The old slots are freed only once the new ones exist, so a failed allocation leaves the cache
  // as it was. After this, pointers to the old slots are dead and all contents are forgotten.
  std::free(cache->slots);
  cache->slots = slots;
  laySlots(cache, texels, cache->side, count);
  return 0;
}

TileTxtCache *TxtCache_BySide(int32_t side)
{
  for (int32_t i = 0; i < gTileTxtCacheArrCount; i++)
    if (gTileTxtCacheArr[i].side == side) return &gTileTxtCacheArr[i];
  return nullptr;
}
