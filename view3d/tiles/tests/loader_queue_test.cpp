// The loader's queues: posting with cache reuse, picking by priority,
// withdrawal at every stage, collection, release to the cache, and a
// stand-in loader thread working the real queues.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "view3d/tiles/tests/tiles_fixture.h"

namespace {

// What the loader thread does with a request: claims the oldest slot of
// the level's cache that no item shows, fills it and links it at the
// newest end; the item shows the slot. None free: the request fails.
void StandInLoad(TxtItem *item)
{
  TileTxtCache *cache = TxtCache_BySide(item->texture.width);
  TxtItem *slot = nullptr;
  pthread_mutex_lock(&gLoaderMutex);
  for (TxtItem *s = cache->oldest.newer; s != &cache->newest; s = s->newer)
    if (s->refCount == 0) {
      slot = s;
      break;
    }
  if (slot) {
    TxtList_Unlink(slot);
    slot->refCount = 1;
  }
  pthread_mutex_unlock(&gLoaderMutex);
  if (!slot) {
    // The real loader falls back to the embedded texture here: a source
    // table write from the loader's thread.
    TileResMgr_SourceSet(static_cast<uint32_t>(item->key), 1 << 16 | 2);
    item->status = TXT_FAILED;
    return;
  }
  slot->texture.texels[0] = static_cast<uint16_t>(item->key);  // the decoding
  pthread_mutex_lock(&gLoaderMutex);
  slot->key = item->key;
  slot->resolution = item->resolution;
  slot->source = item->source;
  slot->status = TXT_LOADED;
  TxtList_InsertNewest(&cache->newest, slot);
  item->texture = slot->texture;
  item->parent = slot;
  item->status = TXT_LOADED;
  pthread_mutex_unlock(&gLoaderMutex);
}

// Puts a texture of a key into the oldest slot of a level's cache.
TxtItem *FillSlot(int level, int32_t key, int32_t source = 0)
{
  TileTxtCache &cache = gTileTxtCacheArr[level];
  TxtItem *slot = cache.oldest.newer;
  TxtList_Unlink(slot);
  slot->key = key;
  slot->resolution = level;
  slot->source = source;
  slot->status = TXT_LOADED;
  TxtList_InsertNewest(&cache.newest, slot);
  return slot;
}

}  // namespace

using LoaderQueues = TilesTest;

TEST_F(LoaderQueues, CachedTextureIsServedWithoutTheLoader)
{
  const int32_t key = 0x50007;
  TxtItem *slot = FillSlot(2, key);
  TxtItem *items[4];
  int32_t n = -1;
  LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, items, &n, 2, 0, Side(2), 1);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(items[0]->parent, slot);
  EXPECT_EQ(items[0]->texture.texels, slot->texture.texels);
  EXPECT_EQ(items[0]->status, TXT_LOADED);
  EXPECT_EQ(slot->refCount, 1);
  EXPECT_EQ(gLoaderOutQueue.count, 1);
  EXPECT_EQ(gLoaderInQueue.count, 0);
  EXPECT_EQ(SemCount(), 0) << "no unit: the loader is not woken";

  // Another source, another level, or no reuse: queued for the loader.
  TileResMgr_SourceSet(key, 1 << 16 | 5);
  LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, items + 1, &n, 2, 0, Side(2), 1);
  TileResMgr_SourceSet(key, 5);
  LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, items + 2, &n, 3, 0, Side(3), 1);
  LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, items + 3, &n, 2, 0, Side(2), 0);
  EXPECT_EQ(gLoaderInQueue.count, 3);
  EXPECT_EQ(SemCount(), 3);
  EXPECT_EQ(items[1]->source, 1);
  EXPECT_EQ(items[1]->texture.texels, nullptr);
  EXPECT_EQ(items[2]->texture.width, 256);
  EXPECT_EQ(items[2]->texture.widthBits, 8);

  // No cache of that side: nothing posted.
  LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, items, &n, 2, 0, 100, 1);
  EXPECT_EQ(n, 0);

  // Releasing the last item that shows the slot frees it for the loader,
  // but its texture is still found until the slot is refilled.
  int32_t got = 0;
  TxtItem *done[4];
  LoaderInterfaceGetTxt(LOADER_TEXTURE, done, 4, &got);
  ASSERT_EQ(got, 1);
  EXPECT_EQ(TileResMgr_RestoreToCache(done[0], 0), 1);
  EXPECT_EQ(slot->refCount, 0);
  LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, items, &n, 2, 0, Side(2), 1);
  EXPECT_EQ(items[0]->parent, slot);
  EXPECT_EQ(SemCount(), 3);

  // After the caches are reset nothing is found, though the texels stay.
  uint16_t *texels = slot->texture.texels;
  ResetAllTileTxtCaches();
  EXPECT_EQ(slot->texture.texels, texels);
  LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, items + 1, &n, 2, 0, Side(2), 1);
  EXPECT_EQ(items[1]->parent, nullptr);
  EXPECT_EQ(SemCount(), 4);
}

TEST_F(LoaderQueues, WithdrawalAtEveryStage)
{
  const int32_t key = 0x30001;
  TxtItem *posted, *item;
  int32_t n;
  LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, &posted, &n, 1, 0, Side(1), 1);
  EXPECT_EQ(LoaderInterfaceFetch(LOADER_TEXTURE, key, 2, &item), LOADER_FETCH_NOWHERE) << "another level";
  EXPECT_EQ(LoaderInterfaceFetch(LOADER_TILE, key, 1, &item), LOADER_FETCH_NOWHERE) << "another kind";
  EXPECT_EQ(SemCount(), 1) << "a search that finds nothing keeps the unit";
  EXPECT_EQ(LoaderInterfaceFetch(LOADER_TEXTURE, key, 1, &item), LOADER_FETCH_QUEUED);
  EXPECT_EQ(item, posted);
  EXPECT_EQ(SemCount(), 0);
  EXPECT_EQ(TileResMgr_RestoreToCache(item, 0), 1);

  LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, &posted, &n, 1, 0, Side(1), 1);
  ASSERT_EQ(sem_trywait(&gLoaderInSem), 0);  // the loader's wait
  ASSERT_EQ(Loader_PickRequest(), posted);
  EXPECT_EQ(Loader_GetTextureUnderLoading(), key);
  EXPECT_EQ(Loader_GetTileUnderLoading(), -1);
  EXPECT_EQ(LoaderInterfaceFetch(LOADER_TEXTURE, key, 1, &item), LOADER_FETCH_LOADING);
  EXPECT_EQ(item, nullptr);
  StandInLoad(posted);
  Loader_FinishRequest(posted);
  EXPECT_EQ(Loader_GetTextureUnderLoading(), -1);
  EXPECT_EQ(LoaderInterfaceFetch(LOADER_TEXTURE, key, 1, &item), LOADER_FETCH_DONE);
  EXPECT_EQ(item, posted);
  EXPECT_EQ(item->parent->refCount, 1);
  EXPECT_EQ(TileResMgr_RestoreToCache(item, 0), 1);

  // Never posted, nothing queued: a result of its own, so that the caller
  // drops the key rather than wait for it.
  EXPECT_EQ(LoaderInterfaceFetch(LOADER_TILE, 0x77, 0, &item), LOADER_FETCH_NOWHERE);
  EXPECT_EQ(item, nullptr);

  // The loader has taken the unit of the only request but not yet picked
  // it: the request is still withdrawn, and the loader finds none.
  LoaderInterfacePostReq(LOADER_TILE, &key, 1, &posted, &n, 0, 0, Side(0), 1);
  ASSERT_EQ(sem_trywait(&gLoaderInSem), 0);
  EXPECT_EQ(LoaderInterfaceFetch(LOADER_TILE, key, 0, &item), LOADER_FETCH_QUEUED);
  EXPECT_EQ(Loader_PickRequest(), nullptr);
  EXPECT_EQ(SemCount(), 0);
  TileResMgr_RestoreToCache(item, 0);
}

TEST_F(LoaderQueues, PickingByPriority)
{
  struct Request {
    int32_t kind, key, inView, resolution, distance;
  };
  const Request requests[] = {
      {0, 1, 0, 0, 10},  {0, 2, 1, 3, 900}, {0, 3, 1, 2, 900}, {0, 4, 1, 2, 800},
      {0, 5, 1, 2, 800}, {1, 6, 0, 0, 50},  {1, 7, 0, 0, 40},
  };
  std::map<int32_t, TxtItem *> items;
  for (const Request &r : requests) {
    TxtItem *item;
    int32_t n;
    LoaderInterfacePostReq(r.kind, &r.key, 1, &item, &n, r.resolution, 0, Side(r.resolution), 1);
    item->inView = r.inView;
    item->distance = r.distance;
    items[r.key] = item;
  }
  // Tile requests first; then in view, lower level, nearer, newer.
  const int32_t order[] = {7, 6, 5, 4, 3, 2, 1};
  for (int32_t key : order) {
    ASSERT_EQ(sem_trywait(&gLoaderInSem), 0);
    TxtItem *picked = Loader_PickRequest();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->key, key);
    EXPECT_EQ(gTileLoading, key >= 6 ? 1 : 0);
    Loader_FinishRequest(picked);
  }
  EXPECT_EQ(Loader_PickRequest(), nullptr);
  TxtItem *done[8];
  int32_t got;
  LoaderInterfaceGetTxt(LOADER_TILE, done, 1, &got);
  ASSERT_EQ(got, 1);
  EXPECT_EQ(done[0]->key, 7) << "results come oldest first";
  TileResMgr_RestoreToCache(done[0], 0);
  LoaderInterfaceGetTxt(LOADER_TILE, done, 8, &got);
  EXPECT_EQ(got, 1);
  TileResMgr_RestoreToCache(done[0], 0);
  LoaderInterfaceGetTxt(LOADER_TEXTURE, done, 8, &got);
  ASSERT_EQ(got, 5);
  for (int i = 0; i < got; i++) {
    EXPECT_EQ(done[i]->key, 5 - i);
    TileResMgr_RestoreToCache(done[i], 0);
  }
}

TEST_F(LoaderQueues, ReleaseOfItems)
{
  TxtItem *item = TxtItem_New();
  item->texture.width = 100;  // no cache of that side: kept
  EXPECT_EQ(TileResMgr_RestoreToCache(item, 0), 0);
  item->texture.width = Side(0);
  const int32_t before = TxtItem_Count();
  EXPECT_EQ(TileResMgr_RestoreToCache(item, 0), 1) << "no texels, no parent: freed";
  EXPECT_EQ(TxtItem_Count(), before - 1);

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  uint16_t texel = 0;
  EXPECT_DEATH(
      {
        TxtItem *orphan = TxtItem_New();
        orphan->texture.width = Side(0);
        orphan->texture.texels = &texel;
        TileResMgr_RestoreToCache(orphan, 0);
      },
      "whitout parent");
  EXPECT_DEATH(
      {
        TxtItem *extra = TxtItem_New();
        extra->texture.width = Side(0);
        extra->parent = &gTileTxtCacheArr[0].slots[0];  // shown by no item
        TileResMgr_RestoreToCache(extra, 0);
      },
      "mismatch");
}

// Thousands of requests through the real queues with a loader thread:
// every item comes back once, the slots' reference counts match the items
// that show them, and the semaphore counts the queued requests.
TEST_F(LoaderQueues, StandInLoaderThread)
{
  std::atomic<bool> stop{false};
  std::atomic<int> loaded{0};
  std::thread loader([&] {
    for (;;) {
      sem_wait(&gLoaderInSem);
      if (stop) return;
      TxtItem *item = Loader_PickRequest();
      if (!item) continue;  // withdrawn after its unit was taken
      StandInLoad(item);
      Loader_FinishRequest(item);
      loaded++;
    }
  });

  std::mt19937 random(77);
  std::set<TxtItem *> outstanding;                        // posted, not yet back
  std::set<TxtItem *> held;                               // back, shown by the world
  std::map<TxtItem *, std::pair<int32_t, int32_t>> what;  // kind, level
  int posted = 0, returned = 0;
  auto back = [&](TxtItem *item) {
    ASSERT_EQ(outstanding.erase(item), 1u) << "an item came back twice or was never posted";
    returned++;
    if (random() % 3 == 0) {
      held.insert(item);
    } else {
      what.erase(item);
      ASSERT_EQ(TileResMgr_RestoreToCache(item, 0), 1);
    }
  };
  auto collect = [&](int32_t kind) {
    TxtItem *done[16];
    int32_t got;
    LoaderInterfaceGetTxt(kind, done, 16, &got);
    for (int i = 0; i < got; i++) back(done[i]);
  };
  auto quiet = [&] {
    for (;;) {
      pthread_mutex_lock(&gLoaderMutex);
      bool idle = gLoaderInQueue.count == 0 && gLoaderInQueueWT.count == 0 && !gLoaderLoadingItem;
      pthread_mutex_unlock(&gLoaderMutex);
      if (idle) return;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  };
  auto checkCounts = [&] {
    quiet();
    EXPECT_EQ(SemCount(), 0);
    std::map<TxtItem *, int32_t> shown;
    for (TxtItem *i : held)
      if (i->parent) shown[i->parent]++;
    pthread_mutex_lock(&gLoaderMutex);
    for (LoaderQueue *q : {&gLoaderOutQueue, &gLoaderOutQueueWT})
      for (TxtItem *i = q->newest.older; i != &q->oldest; i = i->older)
        if (i->parent) shown[i->parent]++;
    for (int32_t c = 0; c < gTileTxtCacheArrCount; c++)
      for (int32_t s = 0; s < gTileTxtCacheArr[c].count; s++) {
        TxtItem *slot = &gTileTxtCacheArr[c].slots[s];
        EXPECT_EQ(slot->refCount, shown.count(slot) ? shown[slot] : 0);
      }
    pthread_mutex_unlock(&gLoaderMutex);
  };

  for (int round = 0; round < 400; round++) {
    int32_t keys[12];
    const int32_t kind = random() % 4 == 0 ? LOADER_TILE : LOADER_TEXTURE;
    const int32_t level = kind == LOADER_TILE ? 0 : static_cast<int32_t>(random() % 4);
    const int32_t n = 1 + static_cast<int32_t>(random() % 12);
    for (int32_t i = 0; i < n; i++) keys[i] = static_cast<int32_t>(random() % 40 | (random() % 16) << 16);
    TxtItem *items[12];
    int32_t count;
    LoaderInterfacePostReq(kind, keys, n, items, &count, level, 0, Side(level), 1);
    ASSERT_EQ(count, n);
    for (int32_t i = 0; i < count; i++) {
      outstanding.insert(items[i]);
      what[items[i]] = {kind, level};
      posted++;
    }
    // Withdraw a few outstanding requests, whatever their stage.
    for (int w = 0; w < 3 && !outstanding.empty(); w++) {
      auto it = outstanding.begin();
      std::advance(it, static_cast<long>(random() % outstanding.size()));
      TxtItem *target = *it;
      TxtItem *item;
      const auto [k, l] = what[target];
      const int32_t result = LoaderInterfaceFetch(k, target->key, l, &item);
      ASSERT_NE(result, LOADER_FETCH_NOWHERE);
      if (item) back(item);  // may be another item of the same key and level
    }
    collect(LOADER_TEXTURE);
    collect(LOADER_TILE);
    // The texture pass reads and lowers ceilings from the 3D loop's thread.
    TileResMgr_SourceSet(static_cast<uint32_t>(keys[0]),
                         TileResMgr_SourceGet(static_cast<uint32_t>(keys[0])) & 0xFFFF0000u);
    // The world lets go of some sub-tiles.
    while (held.size() > 60) {
      TxtItem *item = *held.begin();
      held.erase(held.begin());
      what.erase(item);
      ASSERT_EQ(TileResMgr_RestoreToCache(item, 0), 1);
    }
    if (round % 50 == 49) checkCounts();
  }
  // Everything comes back.
  while (!outstanding.empty()) {
    quiet();
    collect(LOADER_TEXTURE);
    collect(LOADER_TILE);
  }
  checkCounts();
  EXPECT_EQ(returned, posted);
  EXPECT_GT(posted, 2000);
  EXPECT_GT(loaded, 500);
  for (TxtItem *item : held) TileResMgr_RestoreToCache(item, 0);
  for (int32_t c = 0; c < gTileTxtCacheArrCount; c++)
    for (int32_t s = 0; s < gTileTxtCacheArr[c].count; s++) EXPECT_EQ(gTileTxtCacheArr[c].slots[s].refCount, 0);

  stop = true;
  sem_post(&gLoaderInSem);
  loader.join();
}
