// The image toolkit's tile caches: decoded tiles kept as RGB565 so that
// panning over a photo or a texture does not decode them again.
//
// Each cache holds tiles of one side in a fixed number of slots whose pixel
// buffers are allocated once, at creation. The slots form a list from the
// most recently used (after head) to the least recently used (before tail);
// used slots always stand ahead of free ones (an empty name marks a free
// slot). A tile is found by the triple (file path, x, y), x and y in the
// coordinates the reader uses for that cache. None of this locks: every
// reader runs under ut_LockIIT (iit_toolkit.h).
//
// A reader getting one tile:
//   TileCache *cache = iitCacheBySide(side);
//   TileCacheSlot *slot = iitCacheFind(cache, path, x, y);
//   if (slot) iitCacheTouch(cache, slot);
//   else if ((slot = iitCacheTake(cache)) != nullptr) {
//     if (decode into slot->tileImage fails) iitCachePutBack(cache, slot);
//     else iitCacheFillInsert(cache, slot, path, x, y);
//   }
#pragma once

#include <cstdint>

#include "imaging/transform/itl_image.h"

enum : int32_t {
  IIT_CACHE_NAME_SIZE = 260,
  IIT_CACHE_MAX_SLOTS = 1000,
};

struct TileCacheSlot {
  TileCacheSlot *prev;
  TileCacheSlot *next;
  itlImage tileImage;              // side x side, 2 bytes a pixel, owns its pixels
  char name[IIT_CACHE_NAME_SIZE];  // the file the tile came from; empty: free
  int32_t x;
  int32_t y;
  // The width (high 16 bits) and height (low 16 bits) of the part of the
  // tile that lies inside its image, where the reader knows it (the JPEG
  // reader, whose edge tiles stick out of the image); 0 elsewhere.
  int32_t extent;
};

struct TileCache {
  int32_t tileSide;  // 0 in a record that holds no slots
  TileCacheSlot *slots;
  int32_t slotCount;
  TileCacheSlot head;  // sentinels: head.next is the most recently used
  TileCacheSlot tail;
};

extern TileCache *gTileCacheArr;
extern int32_t gTileCacheArrCount;

// The first cache (in array order) whose tile side is side; null when none.
TileCache *iitCacheBySide(int32_t side);
// The slot holding (name, x, y), searched from the most recently used and
// stopping at the first free slot; null when absent. Does not touch it.
TileCacheSlot *iitCacheFind(TileCache *cache, const char *name, int32_t x, int32_t y);
// Moves a found slot to the head (most recently used).
void iitCacheTouch(TileCache *cache, TileCacheSlot *slot);
// Unlinks the slot before the tail (least recently used, or free) for a
// new tile; null when the list is empty.
TileCacheSlot *iitCacheTake(TileCache *cache);
// Stores the key of a taken slot and inserts it at the head: 1. A name that
// does not fit into the slot is never cached: the slot goes back free
// before the tail (its pixels stay usable until the next take) and the
// result is 0.
int32_t iitCacheFillInsert(TileCache *cache, TileCacheSlot *slot, const char *name, int32_t x, int32_t y);
// Puts a taken slot whose fill failed back before the tail, free.
void iitCachePutBack(TileCache *cache, TileCacheSlot *slot);

// Creation and release (the toolkit's start and shutdown use them).
// 0; -8 for a slot count outside 1..1000; -1 when an allocation fails
// (everything created so far is released).
int32_t InitTileCaches(const int32_t *sides, const int32_t *slots, int32_t count);
int32_t InitTileCache(TileCache *cache, int32_t side, int32_t slotCount);
int32_t ResizeCache(TileCache *cache, int32_t slotCount);
void EmptyCache(TileCache *cache);
void ReleaseTileCache(TileCache *cache);
void ReleaseAllTileCaches(void);
