// The loader's four queues: posting with cache reuse, picking by priority,
// withdrawal, collection and release of items.
#include "view3d/tiles/loader_queue.h"

#include <cstdlib>
#include <cstring>

#include "imaging/terrain/terrain.h"
#include "kernel/tasks/qmx.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/tile_res_mgr.h"

// Carries TxtItems from the posting side to a loader and back through linked lists that share one
// mutex. A post either copies a cached slot into a result item or queues a request and raises the
// semaphore. Picking a request unlinks it and records it as the one loading, and finishing it
// appends it to the results of the same kind. The collector then owns the item until releasing it
// drops the claim on its slot. LoaderQueues_Init has to run first, since the list walks rely on
// linked sentinels.
LoaderQueue gLoaderInQueueWT, gLoaderInQueue, gLoaderOutQueueWT, gLoaderOutQueue;
sem_t gLoaderInSem;
pthread_mutex_t gLoaderMutex = PTHREAD_MUTEX_INITIALIZER;
TxtItem *gLoaderLoadingItem;
// Keeps its last value after a request finishes, so it means something only while
// gLoaderLoadingItem is set.
int32_t gTileLoading;

namespace {

// Scoped lock, so early returns release it too. gLoaderMutex is not recursive: code holding it
// must not call a function here that takes it again.
struct Hold {
  pthread_mutex_t *m;
  explicit Hold(pthread_mutex_t *mutex) : m(mutex) { pthread_mutex_lock(m); }
  ~Hold() { pthread_mutex_unlock(m); }
};

// The sentinels live inside the queue and point at each other, so a LoaderQueue must not be copied
// or moved once set up. Items still linked are dropped, not freed.
void queueInit(LoaderQueue *q)
{
  std::memset(q, 0, sizeof *q);
  q->newest.key = q->oldest.key = -1;
  q->newest.older = &q->oldest;
  q->oldest.newer = &q->newest;
}

void queueFree(LoaderQueue *q)
{
  if (q->newest.older == nullptr) return;  // never set up
  for (TxtItem *i = q->newest.older; i != &q->oldest;) {
    // The link is read first because the item is gone after the delete.
    TxtItem *older = i->older;
    TxtItem_Delete(i);
    i = older;
  }
  queueInit(q);
}

// The caller holds gLoaderMutex, here and in take. The count has to match the links: picking
// chooses its queue by it and collecting bounds its loop with it.
void append(LoaderQueue *q, TxtItem *item)
{
  TxtList_InsertNewest(&q->newest, item);
  q->count++;
}

void take(LoaderQueue *q, TxtItem *item)
{
  TxtList_Unlink(item);
  q->count--;
}

// Newest toward oldest, stopping at the oldest end or a cancelled item.
TxtItem *search(LoaderQueue *q, int32_t key, int32_t resolution)
{
  for (TxtItem *i = q->newest.older; i != &q->oldest && i->key != -1; i = i->older)
    if (i->key == key && i->resolution == resolution) return i;
  return nullptr;
}

LoaderQueue *requests(int32_t kind) { return kind == LOADER_TILE ? &gLoaderInQueueWT : &gLoaderInQueue; }

LoaderQueue *results(int32_t kind) { return kind == LOADER_TILE ? &gLoaderOutQueueWT : &gLoaderOutQueue; }

}  // namespace

// The low 16 bits choose the dataset tile, so its sub-tiles share one count. The reference lock
// stays held through the load; otherwise two callers could both read 0 and load the tile twice.
int32_t TileResMgr_HoldTile(int32_t tile)
{
  TileResMgr &m = gTileResMgr;
  const uint32_t index = static_cast<uint32_t>(tile) & 0xFFFF;
  Hold hold(&m.referenceLock);
  const uint32_t count = VirtualTab_Get(&m.tileRefTable, index);
  if (count != 0) {
    VirtualTab_Set(&m.tileRefTable, index, count + 1);
    return 1;
  }
  int32_t loaded;
  {
    TerrainHold terrain;
    loaded = dam::LoadTile(static_cast<int32_t>(index));
  }
  // The count stays 0 after a failed load, so the next call tries again.
  if (!loaded) return 0;
  VirtualTab_Set(&m.tileRefTable, index, 1);
  return 1;
}

namespace {

// A slot of the cache still holding this texture, newest first.
TxtItem *cached(TileTxtCache *cache, int32_t key, int32_t source, int32_t resolution)
{
  // Comparing the source as well keeps a slot filled from another source from being reused for the
  // same key.
  for (TxtItem *s = cache->newest.older; s != &cache->oldest && s->key != -1; s = s->older)
    if (s->key == key && s->source == source && s->resolution == resolution) return s;
  return nullptr;
}

}  // namespace

void LoaderQueues_Init(void)
{
  Hold hold(&gLoaderMutex);
  queueFree(&gLoaderInQueueWT);
  queueFree(&gLoaderInQueue);
  queueFree(&gLoaderOutQueueWT);
  queueFree(&gLoaderOutQueue);
  queueInit(&gLoaderInQueueWT);
  queueInit(&gLoaderInQueue);
  queueInit(&gLoaderOutQueueWT);
  queueInit(&gLoaderOutQueue);
  gLoaderLoadingItem = nullptr;
  gTileLoading = 0;
  sem_destroy(&gLoaderInSem);
  sem_init(&gLoaderInSem, 0, 0);
}

void LoaderInterfacePostReq(int32_t kind, const int32_t *keys, int32_t n, TxtItem **items, int32_t *count,
                            int32_t resolution, int32_t, int32_t side, int32_t reuse)
{
  Hold hold(&gLoaderMutex);
  *count = 0;
  TileTxtCache *cache = TxtCache_BySide(side);
  if (!cache) return;
  for (int32_t k = 0; k < n; k++) {
    const int32_t key = keys[k];
    // The _Locked variant fits here because gLoaderMutex is already held.
    const uint32_t source = TileResMgr_SourceGet_Locked(static_cast<uint32_t>(key));
    TxtItem *item = nullptr;
    if (reuse) {
      TxtItem *slot = cached(cache, key, static_cast<int32_t>(source >> 16), resolution);
      if (slot && (item = TxtItem_New()) != nullptr) {
        // Copying the whole slot overwrites the new item's handle and links. The handle is put
        // back, and the links are cleared because they would point at the slot's neighbours in the
        // cache list.
        const uint32_t handle = item->handle;
        // This claim keeps the slot counted as in use until TileResMgr_RestoreToCache drops it
        // through the item's parent.
        slot->refCount++;
        *item = *slot;
        item->handle = handle;
        item->newer = item->older = nullptr;
        item->refCount = 0;
        item->parent = slot;
        append(results(kind), item);
        if (kind == LOADER_TILE) item->tileRef = TileResMgr_HoldTile(key);
      }
    }
    if (!item) {
      item = TxtItem_New();
      // A key whose item cannot be allocated is skipped and leaves no gap: if the second of three
      // keys fails, items holds the first and third and count is 2.
      if (!item) continue;
      item->key = key;
      item->resolution = resolution;
      item->source = static_cast<int32_t>(source >> 16);
      item->texture.width = item->texture.height = side;
      item->texture.widthBits = item->texture.heightBits = TxtLog2(side);
      append(requests(kind), item);
      sem_post(&gLoaderInSem);
    }
    if (items) items[*count] = item;
    (*count)++;
  }
}

// One hold of the mutex spans all three lookups, so the item cannot move from one stage to the
// next between them. The caller takes over the item for QUEUED and DONE; otherwise it gets null.
int32_t LoaderInterfaceFetch(int32_t kind, int32_t key, int32_t resolution, TxtItem **item)
{
  *item = nullptr;
  Hold hold(&gLoaderMutex);
  if (TxtItem *queued = search(requests(kind), key, resolution)) {
    take(requests(kind), queued);
    // Its unit goes with it; when the loader has taken the unit already and
    // not yet picked, it finds one request fewer.
    sem_trywait(&gLoaderInSem);
    *item = queued;
    return LOADER_FETCH_QUEUED;
  }
  if (gLoaderLoadingItem && gTileLoading == kind && gLoaderLoadingItem->key == key &&
      gLoaderLoadingItem->resolution == resolution)
    return LOADER_FETCH_LOADING;
  if (TxtItem *done = search(results(kind), key, resolution)) {
    take(results(kind), done);
    *item = done;
    return LOADER_FETCH_DONE;
  }
  ut_PrintError(0, 1, 0, "LoaderInterfaceFetch error: scrambled!");
  return LOADER_FETCH_NOWHERE;
}

void LoaderInterfaceGetTxt(int32_t kind, TxtItem **items, int32_t max, int32_t *count)
{
  Hold hold(&gLoaderMutex);
  LoaderQueue *q = results(kind);
  // With 5 results and max 3, the three oldest leave and two stay. A negative max takes nothing
  // and reports 0.
  const int32_t n = q->count < max ? q->count : max;
  for (int32_t i = 0; i < n; i++) {
    TxtItem *oldest = q->oldest.newer;
    take(q, oldest);
    items[i] = oldest;
  }
  *count = n > 0 ? n : 0;
}

// The answer is a snapshot: the load may finish as soon as the lock is released.
int32_t Loader_GetTileUnderLoading(void)
{
  Hold hold(&gLoaderMutex);
  return gLoaderLoadingItem && gTileLoading == 1 ? gLoaderLoadingItem->key : -1;
}

int32_t Loader_GetTextureUnderLoading(void)
{
  Hold hold(&gLoaderMutex);
  return gLoaderLoadingItem && gTileLoading == 0 ? gLoaderLoadingItem->key : -1;
}

void LoderInterfacePrintQueues(void) {}

TxtItem *Loader_PickRequest(void)
{
  Hold hold(&gLoaderMutex);
  // Texture requests wait for as long as any tile request is queued.
  LoaderQueue *q = gLoaderInQueueWT.count > 0 ? &gLoaderInQueueWT : &gLoaderInQueue;
  TxtItem *best = nullptr;
  // Strict comparisons on a newest-first walk let the newer item win a tie. In view, resolution 1
  // at distance 5000 beats resolution 2 at 900, and both beat anything out of view.
  for (TxtItem *i = q->newest.older; i != &q->oldest; i = i->older) {
    if (!best || i->inView > best->inView ||
        (i->inView == best->inView &&
         (i->resolution < best->resolution || (i->resolution == best->resolution && i->distance < best->distance))))
      best = i;
  }
  if (!best) return nullptr;
  take(q, best);
  // Recorded under the same lock as the unlinking, so LoaderInterfaceFetch cannot find the request
  // in neither place.
  gLoaderLoadingItem = best;
  gTileLoading = q == &gLoaderInQueueWT ? 1 : 0;
  return best;
}

// Relies on the kind stored by Loader_PickRequest, so a picked request must be finished before the
// next is picked.
void Loader_FinishRequest(TxtItem *item)
{
  Hold hold(&gLoaderMutex);
  append(results(gTileLoading), item);
  gLoaderLoadingItem = nullptr;
}

int32_t TileResMgr_RestoreToCache(TxtItem *item, int32_t)
{
  if (!TxtCache_BySide(item->texture.width)) return 0;
  Hold hold(&gLoaderMutex);
  if (!item->parent) {
    if (item->texture.texels)
      ut_PrintError(0, 3, 0, "TxtCacheNew_PushFrontTile - TxtItem texture whitout parent - error\n");
    TxtItem_Delete(item);
    return 1;
  }
  // A slot with no claims left is reported and its count left alone, so it does not go below zero.
  if (item->parent->refCount < 1)
    ut_PrintError(0, 3, 0, "TxtCacheNew_PushFrontTile - TxtItem mismatch - error\n");
  else
    item->parent->refCount--;
  TxtItem_Delete(item);
  return 1;
}

void TileResMgr_UpdateLoaderItemsDist(LoaderQueue *queue)
{
  const TileResMgr &m = gTileResMgr;
  Hold hold(&gLoaderMutex);
  for (TxtItem *i = queue->newest.older; i != &queue->oldest; i = i->older) {
    const int32_t tile = i->key & 0xFFFF;
    int32_t e[4], low, high, extents, heights;
    {
      TerrainHold terrain;
      i->inView = dam::TileIsInViewFrustum(tile, 0.0f) ? 1 : 0;
      extents = dam::GetTileExtents_Fix(tile, e);
      heights = dam::GetTileMinMaxZ_Fix(tile, &low, &high);
    }
    // With no extents the item sorts last among those equal in view and resolution.
    if (!extents) {
      i->distance = 0x7FFFFFFF;
      continue;
    }
    // The key's high half numbers the sub-tile row by row. With 4 per side and a shift of 2,
    // number 6 is column 6 & 3 = 2, row 6 >> 2 = 1.
    const uint32_t sub = static_cast<uint32_t>(i->key) >> 16;
    const int64_t column = (m.subtilesPerSide - 1) & static_cast<int32_t>(sub);
    const int64_t row = static_cast<int64_t>(sub >> m.subdivShift);
    const int64_t x0 = e[0] + m.subtileSide * column, y0 = e[1] + m.subtileSide * row;
    const int64_t cx = (x0 + x0 + m.subtileSide) >> 1, cy = (y0 + y0 + m.subtileSide) >> 1;
    // Sum of the axis distances from the sub-tile's centre to the camera, in 64 bits. The clamp
    // below stops a far tile from wrapping negative and sorting as nearest.
    int64_t d = std::llabs(cx - m.cameraX) + std::llabs(cy - m.cameraY);
    if (heights) d += std::llabs(((static_cast<int64_t>(low) + high) >> 1) - m.cameraZ);
    i->distance = d > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(d);
  }
}
