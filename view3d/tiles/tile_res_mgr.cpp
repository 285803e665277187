// The tile resource manager's state: configuration, sizing for a world
// dimension and alignment to the open dataset.
#include "view3d/tiles/tile_res_mgr.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imaging/terrain/terrain.h"
#include "view3d/i3d_config.h"
#include "kernel/tasks/qmx.h"
#include "view3d/tiles/loader_queue.h"

// Holds the one shared manager state and sets it up in a fixed order. TileResMgr_Init stores the
// configuration, TileResMgr_SetupResParam then sizes the lists, tables and work arrays from it,
// and TileResMgr_AlignToDataset comes last, because it needs the step and setup clears the odd
// flags it computes. Later focus changes go through TileResMgr_CalcResCenter, which snaps with
// those flags. The source table is shared with the loader under gLoaderMutex. The three locks are
// made here and not in TileResMgr_Init, so configuring again does not initialise a mutex twice.
TileResMgr gTileResMgr = [] {
  TileResMgr m{};
  m.worldLock = PTHREAD_MUTEX_INITIALIZER;
  m.releaseLock = PTHREAD_MUTEX_INITIALIZER;
  m.referenceLock = PTHREAD_MUTEX_INITIALIZER;
  m.cameraX = m.cameraY = m.cameraZ = 0x7FFFFFFF;
  return m;
}();

int32_t *gCompArr1, *gCompArr2, *gCompArr3, *gCompArr4;
int32_t *sSortVisible, *sSortHidden, *sSortDistVisible, *sSortDistHidden;
int32_t *gRefinerTilesToRefArr;
int32_t *sDamTilesInRect;
int32_t sDamTilesInRectCount;

int32_t gAverageTerrainHeight = static_cast<int32_t>(0x80000000u);
int32_t gAverageTerrainHeightDirty;

namespace {

// Copies at most size - 1 characters and terminates.
void copyBounded(char *to, const char *from, size_t size)
{
  if (!from) from = "";
  // The size must be at least 1, since size - 1 would wrap at 0. A folder field of 9 keeps 8
  // characters, and txtExt with its 4 bytes keeps 3.
  size_t n = strnlen(from, size - 1);
  std::memcpy(to, from, n);
  to[n] = '\0';
}

// Setup allocates and release frees through this one table, so an array added here gets both.
// sDamTilesInRect is left out because it has a different length.
int32_t **workArrays[] = {&gCompArr1,        &gCompArr2,       &gCompArr3,
                          &gCompArr4,        &sSortVisible,    &sSortHidden,
                          &sSortDistVisible, &sSortDistHidden, &gRefinerTilesToRefArr};

int32_t *zeroedInts(int32_t n)
{
  // At least one element is requested, so a null result means that memory ran out and not that n
  // was 0.
  return static_cast<int32_t *>(std::calloc(static_cast<size_t>(n > 0 ? n : 1), sizeof(int32_t)));
}

bool makeList(TileResMgrList *list, int32_t capacity, int32_t size, int32_t b)
{
  list->count = 0;
  list->keys = zeroedInts(capacity);
  // The table is initialised before the keys are checked, so it is set up even if their allocation
  // failed. Keys already held are overwritten, so a list must be released before it is made again.
  return VirtualTab_Init(&list->table, size, 0, 0, b) == 1 && list->keys;
}

void releaseList(TileResMgrList *list)
{
  list->count = 0;
  std::free(list->keys);
  list->keys = nullptr;
  VirtualTab_Release(&list->table);
}

}  // namespace

void TileResMgr_Init(int32_t subtileSide, int32_t b, const char *path, const char *ext, int32_t levelFolders,
                     int32_t textureLevels, const char *const *names, int32_t useTpg)
{
  TileResMgr &m = gTileResMgr;
  // The shift is only defined for this range of b; other values give 0 sub-tiles per side.
  m.subtilesPerSide = b >= 0 && b < 31 ? 1 << b : 0;
  m.subdivShift = b;
  m.subtileSide = subtileSide;
  copyBounded(m.txtPath, path, sizeof m.txtPath);
  copyBounded(m.txtExt, ext, sizeof m.txtExt);
  for (int i = 0; i < TXT_LEVELS; i++) {
    m.metresPerTexel[i] = 32 >> i;
    // For a side of 8192 eighths, 1024 metres, level 0 gets 1024 / 32 = 32 texels and level 5 gets
    // 1024. 32 >> i becomes 0 at i = 6, so more than six levels would divide by zero.
    m.txtSide[i] = (subtileSide >> 3) / m.metresPerTexel[i];
  }
  m.levelFolders = levelFolders;
  std::memset(m.levelFolder, 0, sizeof m.levelFolder);
  m.levels = textureLevels;
  if (textureLevels > 0) {
    // Level 0 shares the first level's folder; at most six levels.
    if (textureLevels > TXT_LEVELS - 1) textureLevels = TXT_LEVELS - 1;
    m.levels = textureLevels + 1;
    copyBounded(m.levelFolder[0], names[0], TRM_FOLDER_SIZE);
    for (int i = 1; i <= textureLevels; i++) copyBounded(m.levelFolder[i], names[i - 1], TRM_FOLDER_SIZE);
  }
  m.useTpg = useTpg;
  m.embeddedKind = 0;
  m.cameraX = m.cameraY = m.cameraZ = 0x7FFFFFFF;
  // A zero dimension makes the next setup allocate everything without releasing first, so tables
  // from an earlier setup have to be released before this call.
  m.worldDim = 0;
  m.listCapacity = 0;
}

int32_t TileResMgr_ConfigSubtile(int32_t *side, int32_t *shift)
{
  const int32_t tileSize = gConfigData[CFG_TILESIZE].intValue;
  int32_t factor = gConfigData[CFG_SUBTILE_FACTOR].intValue, b = 0;
  // Counts the halvings down to 1, so a factor that is no power of two is rounded down: 4 gives 2,
  // and so do 5, 6 and 7.
  while (factor > 1) {
    factor >>= 1;
    ++b;
  }
  *shift = b;
  *side = 0;
  // Checked before multiplying, so that the product fits 32 bits. On failure the side stays 0 but
  // the shift is already set. A tile size of 512 with b = 2 gives 32768 >> 2 = 8192.
  if (tileSize < 1 || tileSize > INT32_MAX / 64) return -1;
  *side = (tileSize * 64) >> b;
  return 0;
}

int32_t TileResMgr_ConfigFits(uint32_t size, char *error, size_t errorSize)
{
  if (errorSize > 0) error[0] = '\0';
  const int32_t tileSize = gConfigData[CFG_TILESIZE].intValue;
  const int32_t factor = gConfigData[CFG_SUBTILE_FACTOR].intValue;
  int32_t levels = gConfigData[CFG_TEXTURELEVELS].intValue;
  int32_t side = 0, b = 0;
  if (TileResMgr_ConfigSubtile(&side, &b) != 0) {
    std::snprintf(error, errorSize, "TILESIZE %d gives no sub-tile", tileSize);
    return -1;
  }
  int32_t sides[TXT_LEVELS];
  // The same formula as for txtSide in TileResMgr_Init; the two must stay alike, or this check
  // would judge other texture sizes than the manager requests.
  for (int32_t i = 0; i < TXT_LEVELS; i++) sides[i] = (side >> 3) / (32 >> i);
  TxtCachePlan plan;
  if (TxtCache_Plan(sides, b, size, &plan) != 0) {
    std::snprintf(error, errorSize,
                  "TILESIZE %d with SUBTILE_FACTOR %d gives textures of %d to %d texels that %u bytes of "
                  "texture memory cannot hold",
                  tileSize, factor, sides[0], sides[TXT_LEVELS - 1], size);
    return -1;
  }
  // The resource manager asks for level 0 and the configured levels.
  if (levels > TXT_LEVELS - 1) levels = TXT_LEVELS - 1;
  // Five configured levels need six caches, because level 0 comes on top. With plan.top = 4 there
  // are only five, and the configuration is refused.
  if (levels + 1 > plan.top + 1) {
    std::snprintf(error, errorSize,
                  "TEXTURELEVELS %d needs %d texture caches; %u bytes of texture memory hold %d with TILESIZE %d",
                  gConfigData[CFG_TEXTURELEVELS].intValue, levels + 1, size, plan.top + 1, tileSize);
    return -1;
  }
  return 0;
}

// A little over half a side: 8192 gives 4096 * 1.15 = 4710.4, cut to 4710.
int32_t TileResMgr_Threshold(int32_t subtileSide) { return static_cast<int32_t>((subtileSide / 2) * 1.15); }

uint32_t TileResMgr_SourceDefault(void)
{
  const TileResMgr &m = gTileResMgr;
  // Type 1 in the high half and level 2 in the low half, whatever number of levels is configured.
  if (m.textureType == 1) return 0x10002;
  return static_cast<uint32_t>(m.textureType) << 16 | static_cast<uint32_t>(m.levels - 1);
}

uint32_t TileResMgr_SourceGet_Locked(uint32_t key) { return VirtualTab_Get(&gTileResMgr.sourceTable, key); }

void TileResMgr_SourceSet_Locked(uint32_t key, uint32_t value) { VirtualTab_Set(&gTileResMgr.sourceTable, key, value); }

uint32_t TileResMgr_SourceGet(uint32_t key)
{
  pthread_mutex_lock(&gLoaderMutex);
  uint32_t v = TileResMgr_SourceGet_Locked(key);
  pthread_mutex_unlock(&gLoaderMutex);
  return v;
}

void TileResMgr_SourceSet(uint32_t key, uint32_t value)
{
  pthread_mutex_lock(&gLoaderMutex);
  TileResMgr_SourceSet_Locked(key, value);
  pthread_mutex_unlock(&gLoaderMutex);
}

void TileResMgr_ReleaseTables(void)
{
  TileResMgr &m = gTileResMgr;
  releaseList(&m.wanted);
  releaseList(&m.loading);
  releaseList(&m.world);
  releaseList(&m.releasing);
  VirtualTab_Release(&m.tileRefTable);
  VirtualTab_Release(&m.loadTxtTable);
  VirtualTab_Release(&m.sourceTable);
  m.pendingTxtCount = 0;
  for (int32_t **a : workArrays) {
    std::free(*a);
    *a = nullptr;
  }
  std::free(sDamTilesInRect);
  sDamTilesInRect = nullptr;
  sDamTilesInRectCount = 0;
  // Zero marks the manager as not set up, so the next TileResMgr_SetupResParam allocates again
  // even for the same B.
  m.worldDim = 0;
  m.listCapacity = 0;
}

int32_t TileResMgr_SetupResParam(int32_t step, int32_t threshold, int32_t B)
{
  TileResMgr &m = gTileResMgr;
  m.threshold = threshold;
  m.focusX = m.focusY = m.centreX = m.centreY = m.oddX = m.oddY = 0;
  m.step = step;
  const float product = static_cast<float>(step) * (static_cast<float>(B) * 0.5f - 0.4f);
  // Adding 1.0 and taking off 0.5 rounds a positive product to the nearest integer. Step 8192 and
  // B = 5 give 8192 * 2.1 = 17203.2, so the radius is 17203.
  double r = product;
  if (r > 0) r += 1.0;
  m.radius = static_cast<int32_t>(r - 0.5);

  if (m.worldDim == 0 || m.worldDim != B) {
    if (m.worldDim != 0) TileResMgr_ReleaseTables();
    const int32_t b = m.subdivShift;
    // B = 5 gives a size of 11 and a capacity of 60. The size squared, 121, is twice the capacity
    // plus one, so the tables have about two buckets for each possible list entry.
    const int32_t size = 2 * B + 1;
    const int32_t capacity = 2 * B * (B + 1);
    m.listCapacity = capacity;
    m.worldDim = B;
    bool ok = makeList(&m.wanted, capacity, size, b);
    // The call stands before ok so that it runs even after an earlier failure. Every table is then
    // initialised by the time the failure path releases them all.
    ok = makeList(&m.loading, capacity, size, b) && ok;
    ok = makeList(&m.world, capacity, size, b) && ok;
    gAverageTerrainHeight = static_cast<int32_t>(0x80000000u);  // the world is empty
    gAverageTerrainHeightDirty = 0;
    ok = makeList(&m.releasing, capacity, size, b) && ok;
    pthread_mutex_lock(&m.referenceLock);
    // The division shift is 0 because the keys are plain dataset tile indices without a sub-tile
    // part.
    ok = VirtualTab_Init(&m.tileRefTable, size, 0, 0, 0) == 1 && ok;
    pthread_mutex_unlock(&m.referenceLock);
    m.pendingTxtCount = 0;
    ok = VirtualTab_Init(&m.loadTxtTable, size, 0, 0, b) == 1 && ok;
    pthread_mutex_lock(&gLoaderMutex);
    // The only table here with recency on: when it is full, the least recently used key is dropped
    // and answers the default source again. For B = 5 its size is 11 * 1.5, cut to 16.
    ok = VirtualTab_Init(&m.sourceTable, static_cast<int32_t>(size * 1.5), TileResMgr_SourceDefault(), 1, b) == 1 && ok;
    pthread_mutex_unlock(&gLoaderMutex);
    for (int32_t **a : workArrays) {
      *a = zeroedInts(capacity);
      ok = *a && ok;
    }
    sDamTilesInRectCount = B * (B + 2);
    sDamTilesInRect = zeroedInts(sDamTilesInRectCount);
    ok = sDamTilesInRect && ok;
    if (!ok) {
      TileResMgr_ReleaseTables();
      ut_PrintError(0, 1, -9, "TileResMgr_SetupResParam: out of memory");
      return -9;
    }
  }
  m.boundMaxX = m.boundMinX = m.boundMaxY = m.boundMinY = 0;
  // Set on every successful call, also when B is unchanged and the entries were kept.
  m.forcedUpdate = 1;
  return 0;
}

void TileResMgr_AlignToDataset(void)
{
  TileResMgr &m = gTileResMgr;
  dam::DamRect r;
  dam::GetDatasetExtents(&r);
  const auto odd = [&](double low, double high) {
    const float w = static_cast<float>(high - low);
    // Scaling by 16 and then halving with + 1 gives eight times the extent, rounded. An extent of
    // 5120 becomes 40960, which is 5 columns of 8192 and therefore odd.
    const int32_t W = static_cast<int32_t>(w * 16.0f);
    const int32_t columns = m.step > 0 ? ((W + 1) >> 1) / m.step : 0;
    return columns & 1;
  };
  m.oddX = odd(r.x0, r.x1);
  m.oddY = odd(r.y0, r.y1);
  m.centreX = m.oddX ? 0 : m.step / 2;
  m.centreY = m.oddY ? 0 : m.step / 2;
}

// Division truncates towards zero, so the half step takes the sign of v to treat both sides alike.
// With step 8192, v = 5000 gives 8192 when odd and 4096 when even, and -5000 gives the same values
// negated.
int32_t TileResMgr_SnapCentre(int32_t v, int32_t odd, int32_t step)
{
  if (step <= 0) return v;
  const int64_t h = step / 2, sign = v < 0 ? -1 : 1;
  int64_t c;
  if (odd)
    c = step * ((v + sign * h) / step);
  else
    c = sign * h + step * (v / step);
  // Moves back by a whole step, so the result fits 32 bits and still lies on the grid.
  if (c > INT32_MAX) c -= step;
  if (c < INT32_MIN) c += step;
  return static_cast<int32_t>(c);
}

int32_t TileResMgr_CalcResCenter(int32_t x, int32_t y)
{
  TileResMgr &m = gTileResMgr;
  const int32_t cx = TileResMgr_SnapCentre(x, m.oddX, m.step);
  const int32_t cy = TileResMgr_SnapCentre(y, m.oddY, m.step);
  const int32_t moved = cx != m.centreX || cy != m.centreY ? 1 : 0;
  m.centreX = cx;
  m.centreY = cy;
  return moved;
}

void TileResMgr_UpdateAverageHeight(void)
{
  const TileResMgr &m = gTileResMgr;
  int64_t sum = 0, count = 0;
  for (int32_t i = 0; i < m.world.count && m.world.keys; i++) {
    int32_t low, high;
    // The low 16 bits of a key name the dataset tile, so a tile with several sub-tiles in the
    // world counts once for each of them.
    if (dam::GetTileMinMaxZ_Fix(m.world.keys[i] & 0xFFFF, &low, &high)) {
      sum += (static_cast<int64_t>(low) + high) >> 1;
      count++;
    }
  }
  gAverageTerrainHeight = count ? static_cast<int32_t>(sum / count) : static_cast<int32_t>(0x80000000u);
  gAverageTerrainHeightDirty = 0;
}

// The locks are initialised only when gTileResMgr is constructed, so the manager must not be used
// after this. Tables and arrays are not freed here.
void TileResMgr_Destroy(void)
{
  pthread_mutex_destroy(&gTileResMgr.worldLock);
  pthread_mutex_destroy(&gTileResMgr.releaseLock);
  pthread_mutex_destroy(&gTileResMgr.referenceLock);
}
