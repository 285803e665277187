// The tile world cycle: the world following the focus, tiles in and out,
// two-step release, and the emptying of the manager.
#include "view3d/tiles/tile_world.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "imaging/terrain/terrain.h"
#include "kernel/tasks/qmx.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/loader_queue.h"

// Keeps the keys of gTileResMgr in four lists, wanted, loading, world and releasing, each paired
// with a table for look-up by key. TileResMgr_UpdateTiles compares a new wanted list with world
// and loading, posts what is absent and withdraws or asks release of what is surplus;
// TileResMgr_ProcessLoadedTiles then carries finished items from loading to world. A key in
// releasing stays in world until TileResMgr_RefinerConfirmReleases clears its item's release flag
// and TileResMgr_DoReleaseTiles gives the item back to the texture cache. Where the world and
// release locks are both held, the world lock is taken first.
sem_t gRefinerReadySem;

namespace {

// The items a posting returns (gCompArr3's role: pointers do not fit it).
std::vector<TxtItem *> sPosted;

// Holds a mutex for the length of a scope, so an early return or continue inside still unlocks it.
// Copying is deleted because a copy would unlock the same mutex twice.
struct Hold {
  pthread_mutex_t *m;
  explicit Hold(pthread_mutex_t *mutex) : m(mutex) { pthread_mutex_lock(m); }
  ~Hold() { pthread_mutex_unlock(m); }
  Hold(const Hold &) = delete;
  Hold &operator=(const Hold &) = delete;
};

// The format must consume exactly one long (%ld); a text longer than 159 characters is cut by
// snprintf.
void report(unsigned level, const char *format, long value)
{
  char text[160];
  std::snprintf(text, sizeof text, format, value);
  ut_PrintError(0, level, 0, text);
}

TxtItem *itemOf(VirtualTab *table, int32_t key)
{
  const uint32_t handle = VirtualTab_Get(table, static_cast<uint32_t>(key));
  // A handle of 0 stands for no entry, so callers must expect a null item.
  return handle ? TxtItem_FromHandle(handle) : nullptr;
}

// Removes the last occurrence of key (later entries move down); whether it
// was there.
bool removeFromEnd(TileResMgrList *list, int32_t key)
{
  for (int32_t i = list->count - 1; i >= 0; i--) {
    if (list->keys[i] != key) continue;
    // Closes the gap and keeps the order of the rest: with keys 5 7 5 9, removing 5 leaves 5 7 9.
    // The matching table entry is the caller's to remove.
    for (int32_t j = i + 1; j < list->count; j++) list->keys[j - 1] = list->keys[j];
    list->count--;
    return true;
  }
  return false;
}

// Same as removeFromEnd but from the front, so the two differ only when a key occurs more than
// once or in how soon they find it.
bool removeFirst(TileResMgrList *list, int32_t key)
{
  for (int32_t i = 0; i < list->count; i++) {
    if (list->keys[i] != key) continue;
    for (int32_t j = i + 1; j < list->count; j++) list->keys[j - 1] = list->keys[j];
    list->count--;
    return true;
  }
  return false;
}

// The dataset tile reference a finished tile item holds goes with it.
void dropItemTileRef(TxtItem *item)
{
  if (!item->tileRef) return;
  // Cleared before the drop, so a second call for the same item cannot lower the count again. The
  // low 16 bits of a key are the dataset tile and the bits above are the sub-tile, so key
  // 0x00050012 drops tile 0x12.
  item->tileRef = 0;
  TileResMgr_DropTileRef(item->key & 0xFFFF);
}

// Gives a withdrawn texture request's item back.
void dropPendingTxt(int32_t key, TxtItem *item)
{
  TileResMgr &m = gTileResMgr;
  // From here the item no longer knows its key, which is why the table entry is removed through
  // the parameter.
  item->key = -1;
  VirtualTab_Remove(&m.loadTxtTable, static_cast<uint32_t>(key));
  m.pendingTxtCount--;
  TileResMgr_RestoreToCache(item, 0);
}

// The bookkeeping of dropPendingTxt for a request that has no item to hand back; the table entry
// and pendingTxtCount must change together.
void forgetPendingTxt(int32_t key)
{
  TileResMgr &m = gTileResMgr;
  VirtualTab_Remove(&m.loadTxtTable, static_cast<uint32_t>(key));
  m.pendingTxtCount--;
}

// Takes the key out of both the list and its table, since TileResMgr_UpdateTiles tests the table
// and walks the list.
void forgetLoading(int32_t key)
{
  TileResMgr &m = gTileResMgr;
  removeFromEnd(&m.loading, key);
  VirtualTab_Remove(&m.loading.table, static_cast<uint32_t>(key));
}

void recomputeAverageHeight(void)
{
  TerrainHold hold;
  TileResMgr_UpdateAverageHeight();
}

}  // namespace

void TileResMgr_DropTileRef(int32_t tile)
{
  TileResMgr &m = gTileResMgr;
  // Held over the whole read, release and write, so two drops cannot start from the same count.
  // The terrain lock is taken inside it.
  Hold hold(&m.referenceLock);
  const uint32_t count = VirtualTab_Get(&m.tileRefTable, static_cast<uint32_t>(tile));
  // A count of 3 goes to 2, then to 1, and the next drop releases the tile. A tile with no count
  // is released as well. When ReleaseTile returns 0 the entry stays at 1, so a later drop tries
  // again.
  if (count == 1 || count == 0) {
    int32_t released;
    {
      TerrainHold terrain;
      released = dam::ReleaseTile(tile);
    }
    if (count == 1 && released) VirtualTab_Remove(&m.tileRefTable, static_cast<uint32_t>(tile));
  } else {
    VirtualTab_Set(&m.tileRefTable, static_cast<uint32_t>(tile), count - 1);
  }
}

int32_t TileResMgr_UpdatePosition(int32_t x, int32_t y)
{
  TileResMgr &m = gTileResMgr;
  m.focusX = x;
  m.focusY = y;
  int32_t moved = 0;
  // Widened to 64 bits because a focus of 0x7FFFFFFF minus a negative centre would overflow 32. A
  // drift equal to the threshold does not move the world yet.
  if (std::llabs(static_cast<int64_t>(x) - m.centreX) > m.threshold ||
      std::llabs(static_cast<int64_t>(y) - m.centreY) > m.threshold) {
    m.centreX = TileResMgr_SnapCentre(x, m.oddX, m.step);
    m.centreY = TileResMgr_SnapCentre(y, m.oddY, m.step);
    moved = 1;
  }
  // Runs on each call, moved or not, and before the update, so confirmed items are back in the
  // cache and out of the world list before the wanted set is compared with it. Both functions also
  // use gCompArr1 as scratch, so they must not be nested.
  TileResMgr_DoReleaseTiles();
  if (moved || m.forcedUpdate) TileResMgr_UpdateTiles();
  return moved;
}

void TileResMgr_UpdateTiles(void)
{
  TileResMgr &m = gTileResMgr;
  // forcedUpdate is left set here, so the update still takes place once there is a world.
  if (m.worldDim == 0) return;
  // Centre and radius are in eighths, so the shift by 3 gives whole dataset units: centre 8000 and
  // radius 1600 give 800 to 1200. The sums are made in 64 bits so that an extreme centre does not
  // overflow.
  double rect[4] = {static_cast<double>((static_cast<int64_t>(m.centreX) - m.radius) >> 3),
                    static_cast<double>((static_cast<int64_t>(m.centreY) - m.radius) >> 3),
                    static_cast<double>((static_cast<int64_t>(m.centreX) + m.radius) >> 3),
                    static_cast<double>((static_cast<int64_t>(m.centreY) + m.radius) >> 3)};
  {
    TerrainHold hold;
    dam::DatasetToWorld(&rect[0], &rect[1]);
    dam::DatasetToWorld(&rect[2], &rect[3]);
  }

  // The old keys must leave the table before the list is overwritten, for afterwards nothing says
  // which entries to remove.
  for (int32_t i = 0; i < m.wanted.count; i++)
    VirtualTab_Remove(&m.wanted.table, static_cast<uint32_t>(m.wanted.keys[i]));
  m.wanted.count = TileResMgr_GetSubTilesInRect(rect, 0, m.wanted.keys, m.listCapacity);

  int32_t fresh = 0, present = 0;
  for (int32_t i = 0; i < m.wanted.count; i++) {
    const int32_t key = m.wanted.keys[i];
    VirtualTab_Set(&m.wanted.table, static_cast<uint32_t>(key), 1);
    if (VirtualTab_Has(&m.world.table, static_cast<uint32_t>(key)) ||
        VirtualTab_Has(&m.loading.table, static_cast<uint32_t>(key))) {
      // The sub-tile is wanted again while its release is pending, so the request is taken back
      // and the tile simply stays in the world. The look-up's lock ends before
      // TileResMgr_EraseReleaseReq, which takes the same lock itself.
      TxtItem *releasing = nullptr;
      {
        Hold hold(&m.releaseLock);
        releasing = itemOf(&m.releasing.table, key);
      }
      if (releasing) TileResMgr_EraseReleaseReq(releasing);
      gCompArr2[present++] = key;
    } else {
      gCompArr1[fresh++] = key;
    }
  }

  for (int32_t i = 0; i < m.world.count; i++) {
    const int32_t key = m.world.keys[i];
    if (VirtualTab_Get(&m.wanted.table, static_cast<uint32_t>(key)) != 0) continue;
    bool releasing;
    {
      Hold hold(&m.releaseLock);
      // Skipping keys already filed keeps each key in the releasing list once.
      releasing = VirtualTab_Has(&m.releasing.table, static_cast<uint32_t>(key));
    }
    // This files a request and leaves the world list as it is; the key goes later, in
    // TileResMgr_DoReleaseTiles. The loop can therefore run forward.
    if (!releasing) TileResMgr_RemoveTileFromWorld(key);
  }

  // Runs backwards because a withdrawal shortens the list: the keys that move down have already
  // been looked at.
  for (int32_t i = m.loading.count - 1; i >= 0; i--) {
    if (i >= m.loading.count) continue;  // a withdrawal dropped more than one
    const int32_t key = m.loading.keys[i];
    if (VirtualTab_Get(&m.wanted.table, static_cast<uint32_t>(key)) == 0) TileResMgr_RemoveTileFromLoading(key);
  }

  // Keeps the loading list within its capacity: with room for 100, 90 loading and 25 fresh, only
  // the first 10 are posted in this pass.
  if (fresh > m.listCapacity - m.loading.count) fresh = m.listCapacity - m.loading.count;
  if (fresh > 0) {
    sPosted.resize(static_cast<size_t>(m.listCapacity));
    int32_t posted = 0;
    LoaderInterfacePostReq(LOADER_TILE, gCompArr1, fresh, sPosted.data(), &posted, 0, 0, m.txtSide[0], 1);
    // Goes by what the post returned, not by what was asked, so the loading list holds just the
    // requests the loader took.
    for (int32_t i = 0; i < posted; i++) {
      // The key read under the queues' lock: the loader may be at work on the item.
      int32_t key;
      {
        Hold hold(&gLoaderMutex);
        key = sPosted[static_cast<size_t>(i)]->key;
      }
      m.loading.keys[m.loading.count++] = key;
      VirtualTab_Set(&m.loading.table, static_cast<uint32_t>(key), 1);
    }
  }
  TileResMgr_UpdateLoaderItemsDist(&gLoaderInQueueWT);
  m.forcedUpdate = 0;
}

int32_t TileResMgr_GetSubTilesInRect(const double rect[4], int32_t, int32_t *keys, int32_t capacity)
{
  const TileResMgr &m = gTileResMgr;
  if (capacity <= 0) return 0;
  TerrainHold hold;
  dam::DamRect r = {rect[0], rect[1], rect[2], rect[3]};
  // With one sub-tile to a tile the sub-tile part of the key is 0, so the tile number is already
  // the key.
  if (m.subtilesPerSide <= 1) {
    const int32_t n = dam::GetTilesInRect(&r, 0, keys, capacity);
    return n > 0 ? n : 0;
  }
  const int32_t tiles = dam::GetTilesInRect(&r, 0, sDamTilesInRect, sDamTilesInRectCount);
  if (tiles <= 0) return 0;
  double x0 = r.x0, y0 = r.y0, x1 = r.x1, y1 = r.y1;
  dam::WorldToDataset(&x0, &y0);
  dam::WorldToDataset(&x1, &y1);
  const auto eighths = [](double v) -> int64_t {
    const double e = v * 8.0;
    // Clamped because casting a double that is too large for the integer type is undefined. Within
    // range the value is cut towards zero: 12.3 gives 98.4, then 98.
    if (e >= 2147483647.0) return 2147483647;
    if (e <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int64_t>(e);
  };
  const int64_t fx0 = eighths(x0), fy0 = eighths(y0), fx1 = eighths(x1), fy1 = eighths(y1);
  // The shift by s below equals a division by the side only when subtileSide is a power of two.
  const int32_t s = TxtLog2(m.subtileSide);
  const int64_t side = m.subtileSide;
  int32_t n = 0;
  for (int32_t t = 0; t < tiles; t++) {
    const int32_t tile = sDamTilesInRect[t];
    int32_t e[4];
    if (!dam::GetTileExtents_Fix(tile, e)) continue;
    // The start rounds down and the end rounds up and is exclusive. With side 256, a tile from
    // 1000 to 2024 and a rectangle from 1300 to 1600, rowFrom is 300 >> 8 = 1 and rowTo is (600 +
    // 255) >> 8 = 3, so rows 1 and 2 are taken.
    const int64_t rowFrom = (std::max<int64_t>(fy0, e[1]) - e[1]) >> s;
    const int64_t rowTo = (std::min<int64_t>(fy1, e[3]) + side - e[1] - 1) >> s;
    const int64_t colFrom = (std::max<int64_t>(fx0, e[0]) - e[0]) >> s;
    const int64_t colTo = (std::min<int64_t>(fx1, e[2]) + side - e[0] - 1) >> s;
    for (int64_t row = std::max<int64_t>(rowFrom, 0); row < rowTo && row < m.subtilesPerSide; row++)
      for (int64_t col = std::max<int64_t>(colFrom, 0); col < colTo && col < m.subtilesPerSide; col++) {
        // A full list ends the search, leaving out the sub-tiles not reached.
        if (n >= capacity) return n;
        // With subdivShift 2, column 3 of row 1 is sub-tile 7; for tile 18 the key is 7 << 16 | 18
        // = 458770. The tile number must fit in 16 bits or it would run into the sub-tile part.
        const uint32_t sub = static_cast<uint32_t>(col | row << m.subdivShift);
        keys[n++] = static_cast<int32_t>(static_cast<uint32_t>(tile) | sub << 16);
      }
  }
  return n;
}

int32_t TileResMgr_ProcessLoadedTiles(void)
{
  TileResMgr &m = gTileResMgr;
  int32_t collected = 0;
  for (;;) {
    TxtItem *item = nullptr;
    int32_t n = 0;
    LoaderInterfaceGetTxt(LOADER_TILE, &item, 1, &n);
    if (n == 0) break;
    collected++;
    const int32_t key = item->key;
    if (removeFromEnd(&m.loading, key)) VirtualTab_Remove(&m.loading.table, static_cast<uint32_t>(key));
    // Held to the end of the turn, including the continue, because the refiner reads the world
    // list under this lock.
    Hold hold(&m.worldLock);
    if (m.world.count >= m.listCapacity) {
      // No room (never with a sound wanted set): the sub-tile is asked again.
      dropItemTileRef(item);
      TileResMgr_RestoreToCache(item, 0);
      m.forcedUpdate = 1;
      continue;
    }
    m.world.keys[m.world.count++] = key;
    VirtualTab_Set(&m.world.table, static_cast<uint32_t>(key), item->handle);
    gAverageTerrainHeightDirty = 1;
  }
  // Done once after the loop instead of for each tile, and after the world lock is let go.
  // Releases set the same flag, so their change is picked up here too.
  if (gAverageTerrainHeightDirty) recomputeAverageHeight();
  return collected;
}

int32_t TileResMgr_RemoveTileFromWorld(int32_t key)
{
  TileResMgr &m = gTileResMgr;
  // A finer or coarser texture may still be on its way for this tile, and it must be withdrawn
  // before the tile is given up.
  if (TxtItem *pending = itemOf(&m.loadTxtTable, key)) {
    TxtItem *item = nullptr;
    const int32_t r = LoaderInterfaceFetch(LOADER_TEXTURE, key, pending->resolution, &item);
    if (item) {
      dropPendingTxt(key, item);
    } else if (r == LOADER_FETCH_NOWHERE) {
      forgetPendingTxt(key);  // nothing will come back for it
    } else {
      if (r != LOADER_FETCH_LOADING) report(1, "RemoveTileFromWorld error: unexpected status=%ld", r);
      // No release is filed while the loader is at work on the texture; the tile stays in the
      // world, and a later TileResMgr_UpdateTiles that still does not want it tries again.
      return 0;
    }
  }
  TxtItem *item = itemOf(&m.world.table, key);
  if (!item) {
    report(1, "RemoveTileFromWorld error: tile %ld not in world", key);
    return 0;
  }
  TileResMgr_AddReleaseReq(item);
  return 1;
}

void TileResMgr_AddReleaseReq(TxtItem *item)
{
  TileResMgr &m = gTileResMgr;
  Hold hold(&m.releaseLock);
  if (m.releasing.count >= m.listCapacity) return;
  m.releasing.keys[m.releasing.count++] = item->key;
  VirtualTab_Set(&m.releasing.table, static_cast<uint32_t>(item->key), item->handle);
  // While the key is in the releasing list, 1 means the refiner has not confirmed and 0 means it
  // has.
  item->release = 1;
}

void TileResMgr_EraseReleaseReq(TxtItem *item)
{
  TileResMgr &m = gTileResMgr;
  {
    Hold hold(&m.releaseLock);
    if (removeFromEnd(&m.releasing, item->key)) {
      VirtualTab_Remove(&m.releasing.table, static_cast<uint32_t>(item->key));
      item->release = 0;
      return;
    }
  }
  ut_PrintError(0, 1, 0, "ERROR in TileResMgr_EraseReleaseReq:\n\titem not found.");
}

void TileResMgr_DoReleaseTiles(void)
{
  TileResMgr &m = gTileResMgr;
  if (m.releasing.count == 0) return;
  Hold world(&m.worldLock);
  Hold release(&m.releaseLock);
  const int32_t n = m.releasing.count;
  // The keys are copied first because the loop removes entries from the releasing list as it goes.
  for (int32_t i = 0; i < n; i++) gCompArr1[i] = m.releasing.keys[i];
  for (int32_t i = n - 1; i >= 0; i--) {
    const int32_t key = gCompArr1[i];
    TxtItem *item = itemOf(&m.releasing.table, key);
    // Unconfirmed items stay in both the world and the releasing list until a later call.
    if (!item || item->release) continue;
    dropItemTileRef(item);
    if (removeFirst(&m.world, key)) {
      VirtualTab_Remove(&m.world.table, static_cast<uint32_t>(key));
      gAverageTerrainHeightDirty = 1;
    }
    removeFromEnd(&m.releasing, key);
    VirtualTab_Remove(&m.releasing.table, static_cast<uint32_t>(key));
    TileResMgr_RestoreToCache(item, 0);
    gCompArr1[i] = -1;
  }
}

int32_t TileResMgr_RemoveTileFromLoading(int32_t key)
{
  TxtItem *item = nullptr;
  const int32_t r = LoaderInterfaceFetch(LOADER_TILE, key, 0, &item);
  if (item) {
    // Must come before the key is set to -1, since the dataset tile is read from item->key.
    dropItemTileRef(item);  // a finished tile request held its dataset tile
    item->key = -1;
    TileResMgr_RestoreToCache(item, 0);
    forgetLoading(key);
    return 1;
  }
  if (r == LOADER_FETCH_LOADING) return 0;
  // Found nowhere: nothing will come back for the key; it is posted again
  // when wanted.
  forgetLoading(key);
  return 1;
}

void TileResMgr_EmptyLoadTileQueue(void)
{
  TileResMgr &m = gTileResMgr;
  while (m.loading.count > 0) {
    // Taken from the end, where removeFromEnd finds it at once. A withdrawal that returns 1 has
    // removed the key, so the count falls with each turn.
    const int32_t key = m.loading.keys[m.loading.count - 1];
    // The loader finishes what it is loading; the withdrawal then finds the
    // result.
    while (TileResMgr_RemoveTileFromLoading(key) == 0) usleep(50000);
  }
}

// Works in two passes: the first withdraws whatever it can without waiting, the second waits for
// the requests the loader was busy with.
void TileResMgr_EmptyLoadTextureQueue(void)
{
  TileResMgr &m = gTileResMgr;
  bool kept = false;
  for (VirtualTabNode *node = VirtualTab_First(&m.loadTxtTable), *next; node; node = next) {
    // Read before the current node's entry is removed, as the node may not outlive it.
    next = VirtualTab_Next(&m.loadTxtTable, node);
    const int32_t key = static_cast<int32_t>(node->key);
    TxtItem *pending = TxtItem_FromHandle(node->value);
    TxtItem *item = nullptr;
    const int32_t r = pending ? LoaderInterfaceFetch(LOADER_TEXTURE, key, pending->resolution, &item)
                              : static_cast<int32_t>(LOADER_FETCH_NOWHERE);
    if (item)
      dropPendingTxt(key, item);
    else if (r == LOADER_FETCH_LOADING)
      kept = true;
    else
      forgetPendingTxt(key);
  }
  if (!kept) return;
  for (VirtualTabNode *node = VirtualTab_First(&m.loadTxtTable), *next; node; node = next) {
    next = VirtualTab_Next(&m.loadTxtTable, node);
    const int32_t key = static_cast<int32_t>(node->key);
    // Not null here: the first pass has already forgotten entries without an item.
    TxtItem *pending = TxtItem_FromHandle(node->value);
    TxtItem *item = nullptr;
    int32_t r;
    do {
      usleep(50000);
      r = LoaderInterfaceFetch(LOADER_TEXTURE, key, pending->resolution, &item);
    } while (!item && r == LOADER_FETCH_LOADING);
    if (item) {
      dropPendingTxt(key, item);
    } else {
      forgetPendingTxt(key);
      ut_PrintError(0, 1, 0, "TileResMgr_EmptyLoadTextureQueue failure: txtItem mismatch.");
    }
  }
}

int32_t TileResMgr_RemoveAllTiles(void)
{
  TileResMgr &m = gTileResMgr;
  // sem_wait also returns non-zero when a signal interrupts it, so it is repeated until the token
  // is really held.
  while (sem_wait(&gRefinerReadySem) != 0) {}
  // Called before the block below because it takes both locks itself.
  TileResMgr_DoReleaseTiles();
  int32_t left = 0;
  {
    Hold world(&m.worldLock);
    Hold release(&m.releaseLock);
    for (int32_t i = m.world.count - 1; i >= 0; i--) {
      const int32_t key = m.world.keys[i];
      if (VirtualTab_Has(&m.releasing.table, static_cast<uint32_t>(key))) {
        // Still waiting for the refiner's confirmation, so it is left in the world and only
        // counted.
        left++;
        continue;
      }
      TxtItem *item = itemOf(&m.world.table, key);
      for (int32_t j = i + 1; j < m.world.count; j++) m.world.keys[j - 1] = m.world.keys[j];
      m.world.count--;
      VirtualTab_Remove(&m.world.table, static_cast<uint32_t>(key));
      gAverageTerrainHeightDirty = 1;
      if (item) {
        dropItemTileRef(item);
        TileResMgr_RestoreToCache(item, 0);
      }
    }
  }
  // Gives the token back; without it the next wait on the semaphore would block.
  sem_post(&gRefinerReadySem);
  return left;
}

void TileResMgr_Reset(void)
{
  TileResMgr &m = gTileResMgr;
  if (m.worldDim == 0) return;
  // Requests are withdrawn before the world is dropped, so no finished item comes back for a world
  // already emptied.
  TileResMgr_EmptyLoadTextureQueue();
  TileResMgr_EmptyLoadTileQueue();
  TileResMgr_RemoveAllTiles();

  {
    Hold world(&m.worldLock);
    Hold release(&m.releaseLock);
    // Takes what TileResMgr_RemoveAllTiles left, confirmed or not, which is why the refiner must
    // be idle. It walks the table because the nodes carry the handles.
    for (VirtualTabNode *node = VirtualTab_First(&m.world.table), *next; node; node = next) {
      next = VirtualTab_Next(&m.world.table, node);
      TxtItem *item = TxtItem_FromHandle(node->value);
      VirtualTab_Remove(&m.world.table, node->key);
      if (item) {
        dropItemTileRef(item);
        TileResMgr_RestoreToCache(item, 0);
      }
    }
    for (int32_t i = 0; i < m.listCapacity; i++) m.world.keys[i] = 0;
    m.wanted.count = m.loading.count = m.world.count = 0;
    VirtualTab_Reset(&m.wanted.table);
    VirtualTab_Reset(&m.loading.table);
    VirtualTab_Reset(&m.world.table);
    // The releasing items need no giving back here: they were in the world table too and went with
    // the sweep above.
    m.releasing.count = 0;
    VirtualTab_Reset(&m.releasing.table);
  }
  recomputeAverageHeight();

  // The dataset tiles still counted (none when every path dropped its
  // reference) are released, and the table starts empty: a count left from
  // an earlier dataset must never stand for a tile that is not loaded.
  {
    Hold hold(&m.referenceLock);
    for (VirtualTabNode *node = VirtualTab_First(&m.tileRefTable); node;
         node = VirtualTab_Next(&m.tileRefTable, node)) {
      TerrainHold terrain;
      // One call for each tile, whatever its count.
      dam::ReleaseTile(static_cast<int32_t>(node->key));
    }
    VirtualTab_Reset(&m.tileRefTable);
  }

  m.pendingTxtCount = 0;
  VirtualTab_Reset(&m.loadTxtTable);
  m.textureType = 0;
  {
    // Reset and new default share one hold, so nobody taking this lock sees the emptied table with
    // the old default.
    Hold hold(&gLoaderMutex);
    VirtualTab_Reset(&m.sourceTable);
    m.sourceTable.defaultValue = TileResMgr_SourceDefault();
  }
  m.boundMaxX = m.boundMinX = m.boundMaxY = m.boundMinY = 0;
  // Makes the next TileResMgr_UpdatePosition rebuild the wanted set even if the focus has not
  // moved.
  m.forcedUpdate = 1;
}

int32_t TileResMgr_RefinerTakeWorld(int32_t *keys, int32_t capacity)
{
  TileResMgr &m = gTileResMgr;
  Hold world(&m.worldLock);
  Hold release(&m.releaseLock);
  int32_t n = 0;
  // Leaving out the tiles with a release request is what lets the refiner stop drawing them and
  // confirm at the end of its pass.
  for (int32_t i = 0; i < m.world.count && n < capacity; i++)
    if (!VirtualTab_Has(&m.releasing.table, static_cast<uint32_t>(m.world.keys[i]))) keys[n++] = m.world.keys[i];
  return n;
}

void TileResMgr_RefinerConfirmReleases(void)
{
  TileResMgr &m = gTileResMgr;
  Hold release(&m.releaseLock);
  // Only the flag changes; the keys stay in the list for TileResMgr_DoReleaseTiles to take out.
  for (int32_t i = 0; i < m.releasing.count; i++)
    if (TxtItem *item = itemOf(&m.releasing.table, m.releasing.keys[i])) item->release = 0;
}

TxtItem *TileResMgr_WorldItem(int32_t key) { return itemOf(&gTileResMgr.world.table, key); }
