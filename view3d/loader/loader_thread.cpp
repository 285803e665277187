// The loader thread: one request at a time from the queues, tile loads
// with their first texture, and the fall-back to embedded textures.
#include <cerrno>
#include <cstdlib>

#include "imaging/terrain/terrain.h"
#include "kernel/tasks/qmx.h"
#include "view3d/loader/texture_loader.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/loader_queue.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/tile_world.h"

int32_t *gLoaderSubtileIdxBuff;
TxtItem **gLoaderSubtileItemsBuff;
int32_t gLoaderSubtileBuffSize;

namespace {

bool sRunning;

int32_t tileStatus(int32_t tile)
{
  TerrainHold hold;
  return dam::GetTileStatus(tile);
}

// A failed tile request gives back the reference it took on a tile that
// was not loaded before.
void dropNewReference(TxtItem *item, int32_t was)
{
  if (was != 0 || !item->tileRef) return;
  item->tileRef = 0;
  TileResMgr_DropTileRef(item->key & 0xFFFF);
}

int32_t serveTile(TxtItem *item)
{
  const int32_t tile = item->key & 0xFFFF;
  const int32_t was = tileStatus(tile);
  item->tileRef = TileResMgr_HoldTile(tile);
  if (!item->tileRef) return TXT_FAILED;
  if (item->source == 1) {
    if (LoadEmbeddedTxt(item) == LOADER_OK) return TXT_LOADED;
    dropNewReference(item, was);
    return TXT_FAILED;
  }
  if (LoadExternalTxt(item) == LOADER_OK) return TXT_LOADED;
  // No external texture for this sub-tile: embedded ones from now on, at
  // most level 2.
  TileResMgr_SourceSet(static_cast<uint32_t>(item->key), 0x10002);
  if (LoadEmbeddedTxt(item) == LOADER_OK) {
    item->source = 1;
    return TXT_LOADED;
  }
  dropNewReference(item, was);
  return TXT_UNREADABLE;
}

int32_t serveTexture(TxtItem *item)
{
  if (item->source == 0) return LoadExternalTxt(item) == LOADER_OK ? TXT_LOADED : TXT_UNREADABLE;
  if (tileStatus(item->key & 0xFFFF) != 1) return TXT_FAILED;
  return LoadEmbeddedTxt(item) == LOADER_OK ? TXT_LOADED : TXT_FAILED;
}

}  // namespace

int32_t Loader_ResizeAuxBuffers(int32_t n)
{
  if (n <= gLoaderSubtileBuffSize) return 1;
  auto *keys = static_cast<int32_t *>(std::malloc(sizeof(int32_t) * static_cast<size_t>(n)));
  auto *items = static_cast<TxtItem **>(std::malloc(sizeof(TxtItem *) * static_cast<size_t>(n)));
  if (!keys || !items) {
    std::free(keys);
    std::free(items);
    return 0;
  }
  std::free(gLoaderSubtileIdxBuff);
  std::free(gLoaderSubtileItemsBuff);
  gLoaderSubtileIdxBuff = keys;
  gLoaderSubtileItemsBuff = items;
  gLoaderSubtileBuffSize = n;
  return 1;
}

void LoaderDoLoad(void)
{
  const int32_t n = gTileResMgr.subtilesPerSide;
  Loader_ResizeAuxBuffers(n * n);

  // The thread may be ended only while it waits.
  int old;
  pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &old);
  while (sem_wait(&gLoaderInSem) != 0 && errno == EINTR) {}
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &old);

  TxtItem *item = Loader_PickRequest();
  if (!item) return;                              // its request was withdrawn meanwhile
  const bool tile = gTileLoading == LOADER_TILE;  // written by this thread only
  item->status = tile ? serveTile(item) : serveTexture(item);
  Loader_FinishRequest(item);
}

void *LoaderThreadFunc(void *)
{
  int old;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &old);
  for (;;) LoaderDoLoad();
  return nullptr;
}

int32_t LoaderInit(int32_t policy, int32_t)
{
  LoaderQueues_Init();
  Loader_ResizeAuxBuffers(gTileResMgr.subtilesPerSide * gTileResMgr.subtilesPerSide);
  if (mtThread_Create(&gTxtLoaderTid, policy, 15, LoaderThreadFunc, nullptr) != 0) {
    ut_PrintError(0, 3, -1, "LoaderInit - pthread_create or pthread_setschedparam - error\n");
    return -1;
  }
  sRunning = true;
  return 0;
}

int32_t LoaderShutDown(void)
{
  if (!sRunning) return 0;
  if (mtThread_Kill(gTxtLoaderTid) != 0) {
    ut_PrintError(0, 3, -1, "LoaderShutDown - mtThread_Kill - Error \n");
    return -1;
  }
  sRunning = false;
  return 0;
}
