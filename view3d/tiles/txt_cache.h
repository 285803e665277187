// Texture slot caches of the 3D view: the texture memory handed over by the
// 3D window is carved once into the loader's 24-bit work image and one
// cache of fixed-size RGB565 slots per resolution level, choosing at the
// same time how many sub-tiles the world around the camera holds. A slot
// keeps its texture after use, so a sub-tile coming back into view is served
// without decoding again.
//
// TxtItem is the one record that is a cache slot, a loader request, a
// loader result and a sub-tile's in-world record.
//
//   int32_t B;
//   if (InitTileTxtCachesFromMemory(memory, 0x4000000, &B) == 0)
//     TileResMgr_SetupResParam(side, threshold, B);
//
// Carving and release happen while the 3D threads are stopped; during
// operation the slot lists, keys and reference counts change only under
// gLoaderMutex (loader_queue.h).
#pragma once

#include <cstdint>

#include "view3d/tre_raster.h"

constexpr int TXT_LEVELS = 6;

enum TxtStatus : int32_t {
  TXT_LOADED = 2,
  TXT_FAILED = 4,
  TXT_UNREADABLE = 5,  // the external texture could not be read
};

struct TxtItem {
  TxtItem *newer;      // toward the newest end of its list
  TxtItem *older;      // toward the oldest end
  int32_t key;         // sub-tile key; -1 empty slot or cancelled request
  int32_t resolution;  // level
  int32_t source;      // 0 external file, 1 embedded in the terrain tile
  TreTexture texture;  // mask always null here
  int32_t status;      // TxtStatus
  int32_t release;     // 1 while a release of the sub-tile is pending
  int32_t refCount;    // slots: items showing this slot's texels
  TxtItem *parent;     // the slot whose texels this item shows
  int32_t inView;      // queued requests: tile inside the view frustum
  int32_t distance;    // queued requests: eighths from the camera
  uint32_t handle;     // items: the 32-bit value keyed tables keep (0 slots)
  int32_t tileRef;     // tile results: 1 while the item holds a reference to its dataset tile
};

struct TileTxtCache {
  int32_t side;  // texels
  TxtItem *slots;
  int32_t count;
  TxtItem newest;  // sentinel at the newest end
  TxtItem oldest;  // sentinel at the oldest end
};

extern TileTxtCache *gTileTxtCacheArr;
extern int32_t gTileTxtCacheArrCount;
extern uint8_t *gTxtMemoryBuffer;
extern uint8_t *gTxtLoaderImgBuff;
extern int32_t gTxtLoaderImgBuffDim;

constexpr uint32_t TXT_MEMORY_MIN = 0xA00000;

// How `size` bytes of texture memory are carved for the level sides
// `sides` (TXT_LEVELS of them) and the sub-tile division shift (0..3):
// the highest level with a cache, the bytes of the loader's work image
// before the caches, the world dimension and the slots of each level.
struct TxtCachePlan {
  int32_t top;
  uint64_t reserve;
  int32_t worldDim;
  int32_t counts[TXT_LEVELS];
};
// The carving, worked out without touching any memory: 0, or -1 when the
// size is below 10 MiB, level 0 has no texel or does not fit, the shift is
// out of range, or a level would get no slot.
int32_t TxtCache_Plan(const int32_t *sides, int32_t subdivShift, uint32_t size, TxtCachePlan *plan);

// Carves `size` bytes at `memory` with the level sides of gTileResMgr and
// writes the world dimension B (odd, 3 << b - 1 .. 23). 0; -1 below 10 MiB
// or when the smallest world's coarsest textures do not fit (nothing
// built); or an error of InitTileTxtCaches.
int32_t InitTileTxtCachesFromMemory(uint8_t *memory, uint32_t size, int32_t *worldDim);
// Builds n caches one after the other in `texels`; 0, -9 or -10 (all built
// so far released).
int32_t InitTileTxtCaches(uint8_t *texels, const int32_t *sides, const int32_t *counts, int32_t n);
// One cache of `count` slots; 0, -10 for count < 1, -9 without memory.
int32_t InitTileTxtCache(uint8_t *texels, TileTxtCache *cache, int32_t side, int32_t count);
// Forget every cached texture (keys -1); memory kept.
void ResetAllTileTxtCaches(void);
void ResetTileTxtCache(TileTxtCache *cache);
// Newest toward oldest, keys -1 until an empty slot or the end.
void EmptyTxtCache(TileTxtCache *cache);
void ReleaseAllTileTxtCaches(void);
void ReleaseTileTxtCache(TileTxtCache *cache);
int32_t IsTileTxtInitialized(void);
// Rebuilds one cache with another slot count over its own texels (the
// first min(old, new) slots' worth); 0 unchanged or done, -10 below 1 or
// beyond the texels it had, -9 without memory.
int32_t ResizeTxtCache(TileTxtCache *cache, int32_t count);

// Items (requests, results, in-world records) come from the heap with a
// handle of their own: keyed tables hold 32-bit values, so they keep the
// handle and TxtItem_FromHandle gives the item back. New items are zeroed
// but for the handle; none when memory runs out.
TxtItem *TxtItem_New(void);
void TxtItem_Delete(TxtItem *item);
TxtItem *TxtItem_FromHandle(uint32_t handle);
// Items alive now (a check for tests).
int32_t TxtItem_Count(void);

// The cache whose slots are `side` texels wide, or none.
TileTxtCache *TxtCache_BySide(int32_t side);
// List operations (the caller holds gLoaderMutex).
void TxtList_Unlink(TxtItem *item);
void TxtList_InsertNewest(TxtItem *newestSentinel, TxtItem *item);
// floor(log2 v), 0 for v < 2.
int32_t TxtLog2(int32_t v);
