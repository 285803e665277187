// The image toolkit's tile caches: creation, release and the list
// operations of the readers.
#include "imaging/toolkit/iit_cache.h"

#include <cstring>

// Strings the slots of each cache on a doubly linked list between two sentinels inside the cache
// record, so linking code needs no end cases. A reader finds a slot and touches it, or takes the
// one before the tail, fills its image and hands it back through iitCacheFillInsert or
// iitCachePutBack; in between, the slot is on no list. Used slots enter at the head and freed ones
// at the tail, which is why a walk may stop at the first empty name.
TileCache *gTileCacheArr = nullptr;
int32_t gTileCacheArrCount = 0;

namespace {

void Unlink(TileCacheSlot *slot)
{
  slot->prev->next = slot->next;
  slot->next->prev = slot->prev;
  slot->prev = slot->next = nullptr;
}

void InsertAfter(TileCacheSlot *at, TileCacheSlot *slot)
{
  // The node at must be linked and must not be the tail, because its successor is written to.
  slot->prev = at;
  slot->next = at->next;
  at->next->prev = slot;
  at->next = slot;
}

// An empty record: no slots, the sentinels linked to each other.
void ResetRecord(TileCache *cache)
{
  cache->slots = nullptr;
  cache->slotCount = 0;
  cache->tileSide = 0;
  std::memset(&cache->head, 0, sizeof cache->head);
  std::memset(&cache->tail, 0, sizeof cache->tail);
  // These links point into the record itself, so a record must not be copied or moved while in
  // use.
  cache->head.next = &cache->tail;
  cache->tail.prev = &cache->head;
}

// Here count is the number of slots whose images exist, which is below slotCount when creation
// stopped halfway.
void ReleaseSlots(TileCache *cache, int32_t count)
{
  for (int32_t i = 0; i < count; ++i) itlDeallocateImage(&cache->slots[i].tileImage);
  itlFree(cache->slots);
  ResetRecord(cache);
}

bool SlotCountValid(int32_t n) { return n >= 1 && n <= IIT_CACHE_MAX_SLOTS; }

}  // namespace

int32_t InitTileCache(TileCache *cache, int32_t side, int32_t slotCount)
{
  // Both this return and the next leave the record untouched; past them its old slots are
  // overwritten, so they must be released beforehand.
  if (!SlotCountValid(slotCount)) return -8;
  void *table = itlMalloc(sizeof(TileCacheSlot) * (size_t)slotCount);
  if (table == nullptr) return -1;
  std::memset(table, 0, sizeof(TileCacheSlot) * (size_t)slotCount);
  ResetRecord(cache);
  cache->slots = static_cast<TileCacheSlot *>(table);
  cache->tileSide = side;
  cache->slotCount = slotCount;
  // Each slot goes in right after the head: head, n - 1, ..., 0, tail.
  for (int32_t i = 0; i < slotCount; ++i) {
    TileCacheSlot *slot = &cache->slots[i];
    if (!itlAllocateImage(&slot->tileImage, side, side, 2, 0)) {
      // Only slots before i own an image: a failure at i = 2 frees the images of slots 0 and 1.
      ReleaseSlots(cache, i);
      return -1;
    }
    InsertAfter(&cache->head, slot);
  }
  return 0;
}

int32_t InitTileCaches(const int32_t *sides, const int32_t *slots, int32_t count)
{
  gTileCacheArrCount = 0;
  if (count < 1) return 0;
  gTileCacheArr = static_cast<TileCache *>(itlMalloc(sizeof(TileCache) * (size_t)count));
  if (gTileCacheArr == nullptr) return -1;
  std::memset(static_cast<void *>(gTileCacheArr), 0, sizeof(TileCache) * (size_t)count);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t st = InitTileCache(&gTileCacheArr[i], sides[i], slots[i]);
    if (st != 0) {
      ReleaseAllTileCaches();
      return st;
    }
    // Counted only once complete, so the cleanup above never reaches the failed cache, which has
    // released its own slots.
    ++gTileCacheArrCount;
  }
  return 0;
}

void ReleaseTileCache(TileCache *cache)
{
  if (cache->slots != nullptr)
    ReleaseSlots(cache, cache->slotCount);
  else
    ResetRecord(cache);
}

void ReleaseAllTileCaches(void)
{
  for (int32_t i = 0; i < gTileCacheArrCount; ++i) ReleaseTileCache(&gTileCacheArr[i]);
  itlFree(gTileCacheArr);
  gTileCacheArr = nullptr;
  gTileCacheArrCount = 0;
}

int32_t ResizeCache(TileCache *cache, int32_t slotCount)
{
  if (slotCount == cache->slotCount) return 0;
  if (!SlotCountValid(slotCount)) return -8;
  // Saved first because the release sets tileSide to 0.
  const int32_t side = cache->tileSide;
  ReleaseTileCache(cache);
  return InitTileCache(cache, side, slotCount);
}

void EmptyCache(TileCache *cache)
{
  for (TileCacheSlot *s = cache->head.next; s != &cache->tail && s->name[0] != '\0'; s = s->next) s->name[0] = '\0';
}

TileCache *iitCacheBySide(int32_t side)
{
  for (int32_t i = 0; i < gTileCacheArrCount; ++i)
    if (gTileCacheArr[i].tileSide == side && gTileCacheArr[i].slots != nullptr) return &gTileCacheArr[i];
  return nullptr;
}

TileCacheSlot *iitCacheFind(TileCache *cache, const char *name, int32_t x, int32_t y)
{
  for (TileCacheSlot *s = cache->head.next; s != &cache->tail && s->name[0] != '\0'; s = s->next)
    if (s->x == x && s->y == y && std::strcmp(s->name, name) == 0) return s;
  return nullptr;
}

void iitCacheTouch(TileCache *cache, TileCacheSlot *slot)
{
  Unlink(slot);
  InsertAfter(&cache->head, slot);
}

TileCacheSlot *iitCacheTake(TileCache *cache)
{
  // This slot may still hold a used tile, whose name stays in it until the slot is filled or put
  // back.
  TileCacheSlot *slot = cache->tail.prev;
  if (slot == &cache->head) return nullptr;
  Unlink(slot);
  return slot;
}

int32_t iitCacheFillInsert(TileCache *cache, TileCacheSlot *slot, const char *name, int32_t x, int32_t y)
{
  const size_t len = std::strlen(name);
  // An empty name would mark the slot free, and the terminator needs a byte, so 259 characters is
  // the longest name.
  if (len == 0 || len >= sizeof slot->name) {
    iitCachePutBack(cache, slot);
    return 0;
  }
  std::memcpy(slot->name, name, len + 1);
  slot->x = x;
  slot->y = y;
  slot->extent = 0;
  InsertAfter(&cache->head, slot);
  return 1;
}

void iitCachePutBack(TileCache *cache, TileCacheSlot *slot)
{
  slot->name[0] = '\0';
  slot->extent = 0;
  InsertAfter(cache->tail.prev, slot);
}
