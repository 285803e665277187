// The loader's request queues: the 3D loop asks the texture loader thread
// for tile requests (a sub-tile into the world: its dataset tile loaded,
// its coarsest texture ready) and texture requests (another resolution for
// a sub-tile in the world). Requests and results are TxtItems moving
// through four queues under gLoaderMutex; gLoaderInSem counts the waiting
// requests. A request whose texture is still in a slot cache is served at
// once into the result queue, without waking the loader.
//
//   TxtItem *items[8]; int32_t n;
//   LoaderInterfacePostReq(LOADER_TILE, keys, 8, items, &n, 0, 0, side0, 1);
//   ... later ...
//   LoaderInterfaceGetTxt(LOADER_TILE, results, 64, &n);
//   ... each result, once done with: TileResMgr_RestoreToCache(item, 0);
//
// Lock order: the resource manager's world and release locks, then
// gLoaderMutex (which also guards the source table), then its reference
// lock.
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include <cstdint>

#include "view3d/tiles/txt_cache.h"

enum LoaderKind : int32_t {
  LOADER_TEXTURE = 0,
  LOADER_TILE = 1,
};

// Results of LoaderInterfaceFetch.
enum LoaderFetchResult : int32_t {
  LOADER_FETCH_LOADING = 1,  // being loaded now: ask again later
  LOADER_FETCH_DONE = 2,     // finished: the result item handed back
  LOADER_FETCH_QUEUED = 3,   // still queued: the request item handed back
  LOADER_FETCH_NOWHERE = 4,  // neither queued, loading nor finished: drop the key
};

struct LoaderQueue {
  int32_t count;
  TxtItem newest;  // sentinel
  TxtItem oldest;  // sentinel
};

extern LoaderQueue gLoaderInQueueWT;   // tile requests
extern LoaderQueue gLoaderInQueue;     // texture requests
extern LoaderQueue gLoaderOutQueueWT;  // tile results
extern LoaderQueue gLoaderOutQueue;    // texture results
extern sem_t gLoaderInSem;             // one unit per queued request
extern pthread_mutex_t gLoaderMutex;   // also the source table's lock
extern TxtItem *gLoaderLoadingItem;    // under gLoaderMutex
extern int32_t gTileLoading;

// Empties the four queues (their items freed), clears the loading fields
// and sets the semaphore to 0. Called before the loader thread starts.
void LoaderQueues_Init(void);

// One request per key (a cache hit goes straight to the result queue);
// writes the items made into `items` (when given) and their number into
// `count`. Nothing when no cache has slots `side` texels wide.
void LoaderInterfacePostReq(int32_t kind, const int32_t *keys, int32_t n, TxtItem **items, int32_t *count,
                            int32_t resolution, int32_t unused, int32_t side, int32_t reuse);
// Withdraws the request or result of the key and resolution (LoaderFetchResult).
int32_t LoaderInterfaceFetch(int32_t kind, int32_t key, int32_t resolution, TxtItem **item);
// Up to max finished results of a kind, oldest first.
void LoaderInterfaceGetTxt(int32_t kind, TxtItem **items, int32_t max, int32_t *count);
// The key of the tile (texture) request being loaded, or -1.
int32_t Loader_GetTileUnderLoading(void);
int32_t Loader_GetTextureUnderLoading(void);
void LoderInterfacePrintQueues(void);

// The loader's side, after it has taken a unit of gLoaderInSem: the best
// request (tile requests first; in view, then lower resolution, then
// nearer, then newer), unlinked and recorded as the one being loaded; none
// when both queues are empty.
TxtItem *Loader_PickRequest(void);
// The loader's side: the request being loaded goes to its result queue.
void Loader_FinishRequest(TxtItem *item);

// Releases an item and its claim on its slot: 1, or 0 when no cache has
// its width (the item is kept).
int32_t TileResMgr_RestoreToCache(TxtItem *item, int32_t unused);
// Counts one more holder of a dataset tile, loading it when none held it:
// 1 held, 0 when it could not be loaded.
int32_t TileResMgr_HoldTile(int32_t tile);
// Refreshes in-view flag and distance of every request of the queue.
void TileResMgr_UpdateLoaderItemsDist(LoaderQueue *queue);
