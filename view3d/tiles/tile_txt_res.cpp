// Texture resolution of the world's sub-tiles: the level each should have
// from the ground length one screen pixel covers at its distance, the
// requests for finer or coarser textures, their results, and the texture
// type of the whole view.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "imaging/terrain/terrain.h"
#include "kernel/tasks/qmx.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/loader_queue.h"
#include "view3d/tiles/tile_world.h"

namespace {

// The 3D frame buffer's focal length in pixels (40 degrees over 234 rows).
constexpr uint32_t kFocal = 321;

// Result buffer of TileResMgr_ProcessLoadedTextures, kept between calls so that its storage is
// reused.
std::vector<TxtItem *> sResults;

// Locks for the length of a scope, so an early continue or return also unlocks. Copying is
// forbidden because a copy would unlock the mutex a second time.
struct Hold {
  pthread_mutex_t *m;
  explicit Hold(pthread_mutex_t *mutex) : m(mutex) { pthread_mutex_lock(m); }
  ~Hold() { pthread_mutex_unlock(m); }
  Hold(const Hold &) = delete;
  Hold &operator=(const Hold &) = delete;
};

TxtItem *itemOf(VirtualTab *table, int32_t key)
{
  const uint32_t handle = VirtualTab_Get(table, static_cast<uint32_t>(key));
  // Handle 0 is the default value of these tables and means that the key has no item.
  return handle ? TxtItem_FromHandle(handle) : nullptr;
}

// A sub-tile's extents in eighths (x0, y0, x1, y1); false without them.
bool subtileExtents(int32_t key, int64_t out[4])
{
  const TileResMgr &m = gTileResMgr;
  int32_t e[4];
  int32_t ok;
  {
    TerrainHold hold;
    ok = dam::GetTileExtents_Fix(key & 0xFFFF, e);
  }
  if (!ok) return false;
  // The unsigned shift keeps a sub-tile number with its top bit set from turning negative. With b
  // = 2, sub-tile 6 is column 2, row 1.
  const uint32_t sub = static_cast<uint32_t>(key) >> 16;
  const int64_t column = static_cast<int64_t>(sub) & (m.subtilesPerSide - 1);
  const int64_t row = static_cast<int64_t>(sub >> m.subdivShift);
  out[0] = e[0] + m.subtileSide * column;
  out[1] = e[1] + m.subtileSide * row;
  out[2] = out[0] + m.subtileSide;
  out[3] = out[1] + m.subtileSide;
  return true;
}

// Withdraws the pending texture request of a key unless it is for `level`;
// false when the caller is to leave the sub-tile alone this pass.
bool withdrawPending(int32_t key, int32_t level, const char *message)
{
  TileResMgr &m = gTileResMgr;
  TxtItem *pending = itemOf(&m.loadTxtTable, key);
  if (!pending) return true;
  // The wanted level is already on its way, so asking again would only repeat the request.
  if (pending->resolution == level) return false;
  TxtItem *item = nullptr;
  const int32_t r = LoaderInterfaceFetch(LOADER_TEXTURE, key, pending->resolution, &item);
  if (item) {
    // The item is cut loose from the key before it goes back to the cache, and the table entry and
    // the count are dropped together so that they keep agreeing.
    item->key = -1;
    VirtualTab_Remove(&m.loadTxtTable, static_cast<uint32_t>(key));
    m.pendingTxtCount--;
    TileResMgr_RestoreToCache(item, 0);
    return true;
  }
  // The loader is working on this request, so its entry stays until the result arrives in
  // TileResMgr_ProcessLoadedTextures.
  if (r == LOADER_FETCH_LOADING) return false;
  std::printf(message, r);
  // Nothing will come back for the request: it is forgotten.
  VirtualTab_Remove(&m.loadTxtTable, static_cast<uint32_t>(key));
  m.pendingTxtCount--;
  return true;
}

void post(int32_t key, int32_t level)
{
  TileResMgr &m = gTileResMgr;
  // Keeps the level inside txtSide, which is indexed with it below.
  if (level < 0 || level >= m.levels || level >= TXT_LEVELS) return;
  const uint32_t source = TileResMgr_SourceGet(static_cast<uint32_t>(key));
  TxtItem *item = nullptr;
  int32_t n = 0;
  LoaderInterfacePostReq(LOADER_TEXTURE, &key, 1, &item, &n, level, static_cast<int32_t>(source >> 16),
                         m.txtSide[level], 1);
  // No item came back, so there is nothing to record as pending.
  if (n == 0) return;
  VirtualTab_Set(&m.loadTxtTable, static_cast<uint32_t>(key), item->handle);
  m.pendingTxtCount++;
}

}  // namespace

// Reorders keys in place: those in view first, then the rest, each part nearest first, with the
// size of the first part in *visible. If the extents of even one key are missing, the order stays
// as it was and *visible is 0, but the bounds still take in the keys that have extents.
void TileResMgr_SortTiles(int32_t *keys, int32_t count, int32_t frustumTest, int32_t *visible, int32_t updateBounds)
{
  TileResMgr &m = gTileResMgr;
  *visible = 0;
  // The four sort arrays have listCapacity entries, so no more keys than that can be handled.
  if (count > m.listCapacity) count = m.listCapacity;
  int32_t nv = 0, nh = 0;
  bool leftOut = false, any = false;
  int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
  for (int32_t i = 0; i < count; i++) {
    int64_t e[4];
    if (!subtileExtents(keys[i], e)) {
      leftOut = true;
      continue;
    }
    any = true;
    minX = std::min(minX, e[0]);
    minY = std::min(minY, e[1]);
    maxX = std::max(maxX, e[2]);
    maxY = std::max(maxY, e[3]);
    // The sum of the x and y distances from the camera to the sub-tile's middle, capped below to
    // fit the 32-bit sort arrays.
    const int64_t d = std::llabs(((e[0] + e[2]) >> 1) - m.cameraX) + std::llabs(((e[1] + e[3]) >> 1) - m.cameraY);
    const int32_t distance = d > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(d);
    bool inView = true;
    if (frustumTest) {
      TerrainHold hold;
      // The test is made for the whole dataset tile, so a sub-tile counts as in view whenever its
      // tile does.
      inView = dam::TileIsInViewFrustum(keys[i] & 0xFFFF, 0.0f) != 0;
    }
    if (inView) {
      sSortVisible[nv] = keys[i];
      sSortDistVisible[nv++] = distance;
    } else {
      sSortHidden[nh] = keys[i];
      sSortDistHidden[nh++] = distance;
    }
  }
  if (any && updateBounds) {
    // From eighths to whole metres; the shift rounds down, also for negative positions on the
    // usual arithmetic shift.
    m.boundMaxX = static_cast<int32_t>(maxX >> 3);
    m.boundMinX = static_cast<int32_t>(minX >> 3);
    m.boundMaxY = static_cast<int32_t>(maxY >> 3);
    m.boundMinY = static_cast<int32_t>(minY >> 3);
  }
  if (leftOut) return;
  // By distance, equal distances in list order (a stable sort: the order
  // a selection sort taking the first of equal distances gives).
  int32_t out = 0;
  static std::vector<int32_t> order;
  const auto pick = [&](const int32_t *part, const int32_t *dist, int32_t n) {
    order.resize(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; k++) order[static_cast<size_t>(k)] = k;
    std::stable_sort(order.begin(), order.end(), [dist](int32_t a, int32_t b) { return dist[a] < dist[b]; });
    // Overwriting keys is possible here because the parts were copied to the sort arrays first.
    for (int32_t k : order) keys[out++] = part[k];
  };
  pick(sSortVisible, sSortDistVisible, nv);
  pick(sSortHidden, sSortDistHidden, nh);
  *visible = nv;
}

// Picks a level from the ground length per pixel, f, in eighths. A distance of 20544 gives f =
// 20544 / 321 = 64; levels 1 and 2 have texels of 128 and 64 eighths, not finer than that, so the
// search ends at level 3 with 32. Without height or extents the answer is level 0.
int32_t TileResMgr_TxtResFromDistance(int32_t key, int32_t current, int32_t hysteresis)
{
  const TileResMgr &m = gTileResMgr;
  int32_t low, high, cx, cy, cz;
  {
    TerrainHold hold;
    if (!dam::GetTileMinMaxZ_Fix(key & 0xFFFF, &low, &high)) return 0;
    dam::GetCameraPos_Fix(&cx, &cy, &cz);
  }
  int64_t e[4];
  if (!subtileExtents(key, e)) return 0;
  // About 0.7 of a side, 5760 for 8192, is taken off the horizontal distances, so a camera above
  // the sub-tile or close beside it has only its height count.
  const int64_t margin = (static_cast<int64_t>(m.subtileSide) * 45) >> 6;
  const int64_t dx = std::max<int64_t>(std::llabs(cx - ((e[0] + e[2]) >> 1)) - margin, 0);
  const int64_t dy = std::max<int64_t>(std::llabs(cy - ((e[1] + e[3]) >> 1)) - margin, 0);
  const int64_t dz = std::llabs(static_cast<int64_t>(cz) - high);
  const int64_t d = std::max({dx, dy, dz});
  const int64_t f = d / kFocal;
  if (hysteresis && current >= 0 && current < TXT_LEVELS && m.metresPerTexel[current] > 0) {
    const int64_t r = m.metresPerTexel[current];
    // Keeps the current level while f is within two texel eighths-units of its own size, that is,
    // strictly between 6 r and 10 r. At 4 metres per texel, f from 25 to 39 changes nothing, which
    // stops a sub-tile from flipping between two levels.
    if (std::llabs(f - 8 * r) / r < 2) return current;
  }
  int32_t level;
  if (m.levels < 2 || f > 8 * static_cast<int64_t>(m.metresPerTexel[0])) {
    level = 0;
  } else {
    level = 1;
    while (level < m.levels - 1 && level < TXT_LEVELS - 1 && 8 * static_cast<int64_t>(m.metresPerTexel[level]) >= f)
      level++;
  }
  if (hysteresis) return level;
  // Sub-tiles out of view make do with one level less and never more than level 1: level 5 becomes
  // 1, and level 1 becomes 0.
  return std::clamp(level - 1, 0, 1);
}

void TileResMgr_HandleResolutionIncrease(int32_t key, int32_t wanted)
{
  TileResMgr &m = gTileResMgr;
  if (!withdrawPending(key, wanted, "HandleResolutionIncrease error: status=%d\n")) return;
  TxtItem *current = itemOf(&m.world.table, key);
  if (!current) return;
  // Finer textures are requested one level above the current one: at level 1 with 4 wanted, level
  // 2 is posted. The level in use comes from the world item, so a key without one gets no request.
  post(key, std::min(current->resolution + 1, m.levels - 1));
}

void TileResMgr_HandleResolutionDecrease(int32_t key, int32_t wanted)
{
  if (!withdrawPending(key, wanted, "HandleResolutionDecrease error: status=%d\n")) return;
  // A coarser texture is requested at the wanted level directly, without passing through the
  // levels between.
  post(key, wanted);
}

void TileResMgr_UpdateTextures(void)
{
  TileResMgr &m = gTileResMgr;
  if (m.world.count > 0) {
    int32_t visible = 0;
    {
      Hold hold(&m.worldLock);
      // Sorting rearranges the world's key list in place, so it runs under the world lock. The
      // loop below relies on the visible keys being first.
      TileResMgr_SortTiles(m.world.keys, m.world.count, 1, &visible, 1);
    }
    for (int32_t i = 0; i < m.world.count; i++) {
      const int32_t key = m.world.keys[i];
      {
        Hold hold(&m.releaseLock);
        // The release request still holds this sub-tile's item, so its texture is left alone.
        if (VirtualTab_Has(&m.releasing.table, static_cast<uint32_t>(key))) continue;
      }
      TxtItem *item = itemOf(&m.world.table, key);
      if (!item) continue;
      const int32_t current = item->resolution;
      // Keys in the visible part are judged with hysteresis; the others get the reduced levels.
      const int32_t wanted = TileResMgr_TxtResFromDistance(key, current, i < visible);
      if (wanted > current) {
        const uint32_t source = TileResMgr_SourceGet(static_cast<uint32_t>(key));
        // The low half of the source is the highest usable level. At that level no finer texture
        // is requested, which ends retries of levels found unreadable.
        if (current < static_cast<int32_t>(source & 0xFFFF)) TileResMgr_HandleResolutionIncrease(key, wanted);
      } else if (wanted < current) {
        TileResMgr_HandleResolutionDecrease(key, wanted);
      }
    }
  }
  TileResMgr_UpdateLoaderItemsDist(&gLoaderInQueue);
}

int32_t TileResMgr_ProcessLoadedTextures(void)
{
  TileResMgr &m = gTileResMgr;
  if (m.listCapacity <= 0) return 0;
  sResults.resize(static_cast<size_t>(m.listCapacity));
  int32_t n = 0;
  LoaderInterfaceGetTxt(LOADER_TEXTURE, sResults.data(), m.listCapacity, &n);
  for (int32_t i = 0; i < n; i++) {
    TxtItem *item = sResults[static_cast<size_t>(i)];
    const int32_t key = item->key;
    if (itemOf(&m.loadTxtTable, key) != item)
      std::printf("ERROR:\n\tgTileResMgr.loadTxtTable mismatch at id %ld\n", static_cast<long>(key));
    // The count goes down only when an entry is really removed, so it stays equal to the number of
    // pending entries.
    if (VirtualTab_Has(&m.loadTxtTable, static_cast<uint32_t>(key))) {
      VirtualTab_Remove(&m.loadTxtTable, static_cast<uint32_t>(key));
      m.pendingTxtCount--;
    }
    if (item->status == TXT_LOADED) {
      bool releasing;
      {
        Hold hold(&m.releaseLock);
        releasing = VirtualTab_Has(&m.releasing.table, static_cast<uint32_t>(key));
      }
      if (releasing) {
        // The release request holds the sub-tile's item: the new texture
        // is not used.
        TileResMgr_RestoreToCache(item, 0);
        continue;
      }
      TxtItem *old = itemOf(&m.world.table, key);
      if (old) {
        // The new item enters the table before the old one goes back to the cache, so the world
        // entry does not point at a returned item in between.
        VirtualTab_Set(&m.world.table, static_cast<uint32_t>(key), item->handle);
        TileResMgr_RestoreToCache(old, 0);
      } else {
        std::printf("ERROR:\n\tgTileResMgr.tileTable is null at id %ld\n", static_cast<long>(key));
        Hold hold(&m.worldLock);
        // A loaded sub-tile without a world entry is added as a new one if the key list has room.
        // The average height is then out of date, because it is taken over the world's keys.
        if (m.world.count < m.listCapacity) {
          m.world.keys[m.world.count++] = key;
          VirtualTab_Set(&m.world.table, static_cast<uint32_t>(key), item->handle);
          gAverageTerrainHeightDirty = 1;
        } else {
          TileResMgr_RestoreToCache(item, 0);
        }
      }
      continue;
    }
    if (item->status == TXT_UNREADABLE) {
      // An unreadable level lowers the key's highest usable level to the one below and keeps the
      // source type: level 4 failing on type 0 stores 3. Level 1 is the lowest that can be stored
      // this way.
      if (item->resolution > 1) {
        const uint32_t source = TileResMgr_SourceGet(static_cast<uint32_t>(key));
        TileResMgr_SourceSet(static_cast<uint32_t>(key),
                             (source & 0xFFFF0000u) | static_cast<uint32_t>(item->resolution - 1));
      } else {
        ut_PrintError(0, 1, 0, "ERROR in ProcessLoadedTextures:\n   theItem->resolution<2 failed!");
      }
    }
    TileResMgr_RestoreToCache(item, 0);
  }
  return n;
}

int32_t TileResMgr_SetTextureType(int32_t type)
{
  TileResMgr &m = gTileResMgr;
  const int32_t previous = m.textureType;
  // Choosing the type already in use returns before the reset, so the world is kept.
  if (type == previous) return previous;
  TileResMgr_Reset();
  m.textureType = type;
  Hold hold(&gLoaderMutex);
  VirtualTab &table = m.sourceTable;
  if (type == 1) {
    table.defaultValue = 0x10002;
    VirtualTab_Reset(&table);
  } else {
    const uint32_t bits = static_cast<uint32_t>(type) << 16;
    table.defaultValue = bits | (table.defaultValue & 0xFFFF);
    // The default only answers for absent keys, so entries already stored need their type half
    // rewritten one by one; their level half is kept.
    for (VirtualTabNode *node = VirtualTab_First(&table); node; node = VirtualTab_Next(&table, node))
      node->value = bits | (node->value & 0xFFFF);
  }
  return previous;
}
