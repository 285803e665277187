// The geometry double buffer and the refiner thread.
#include <pthread.h>

#include <cstdlib>
#include <utility>

#include "imaging/terrain/terrain.h"
#include "kernel/tasks/qmx.h"
#include "view3d/render/renderer.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/tile_world.h"

// Turns the list of resident sub-tiles into triangle meshes, packed one after another into the
// half the renderer is not reading. Each pass takes the list, refines it and then confirms pending
// releases, between a wait on gRefinerGoSem and a post of gRefinerReadySem. The halves carry no
// lock of their own, so that token order is what keeps the two threads apart.
GeoDataBuffer gGeoDataBuffDouble[2];
GeoDataBuffer *gRefinerGeoDataPtr = &gGeoDataBuffDouble[0];
GeoDataBuffer *gRendererGeoDataPtr = &gGeoDataBuffDouble[1];
sem_t gRefinerGoSem;
int32_t gWireOn = 0;

namespace {

void emptyHalf(GeoDataBuffer *b)
{
  b->vertexCount = 0;
  b->indexCount = 0;
  b->itemCount = 0;
}

}  // namespace

int32_t GeoBuffer_Init(int32_t itemCapacity)
{
  GeoBuffer_Release();
  if (itemCapacity < 0) itemCapacity = 0;
  for (GeoDataBuffer &b : gGeoDataBuffDouble) {
    // At least one element is requested, so a null result means failure even when the capacity is
    // 0.
    b.items = static_cast<GeoTileItem *>(std::calloc(itemCapacity > 0 ? itemCapacity : 1, sizeof(GeoTileItem)));
    if (b.items == nullptr) {
      GeoBuffer_Release();
      return -9;
    }
    b.itemCapacity = itemCapacity;
    emptyHalf(&b);
  }
  return 0;
}

void GeoBuffer_Release(void)
{
  for (GeoDataBuffer &b : gGeoDataBuffDouble) {
    std::free(b.items);
    b.items = nullptr;
    // With capacity 0 the loop in Refiner_DoRefine ends at once and never touches the null items.
    b.itemCapacity = 0;
    emptyHalf(&b);
  }
}

void GeoBuffer_EmptyHalves(void)
{
  if (gRendererGeoDataPtr) emptyHalf(gRendererGeoDataPtr);
  if (gRefinerGeoDataPtr) emptyHalf(gRefinerGeoDataPtr);
}

// Only the pointers change places; each item points into the arrays of its own half and so stays
// valid.
void Refiner_SwapHalves(void) { std::swap(gRefinerGeoDataPtr, gRendererGeoDataPtr); }

int32_t Refiner_Init(void)
{
  if (sem_init(&gRefinerGoSem, 0, 0) != 0 || sem_init(&gRefinerReadySem, 0, 1) != 0) {
    ut_PrintError(0, 3, -19, "Refiner_Init: semaphores not created");
    return -19;
  }
  return 0;
}

void Refiner_DoRefine(const int32_t *keys, int32_t count, GeoDataBuffer *buffer)
{
  buffer->vertexCount = 0;
  buffer->indexCount = 0;
  buffer->itemCount = 0;
  const TileResMgr &m = gTileResMgr;
  const int32_t side = m.subtileSide;
  const int32_t perSide = m.subtilesPerSide > 0 ? m.subtilesPerSide : 1;
  for (int32_t k = 0; k < count && buffer->itemCount < buffer->itemCapacity; ++k) {
    const uint32_t key = static_cast<uint32_t>(keys[k]);
    const int32_t tile = static_cast<int32_t>(key & 0xFFFF);
    // The terrain library is held for one sub-tile at a time, so that the
    // loader and the main loop get their turns during a long refinement.
    TerrainHold terrain;
    // A skipped tile does not advance itemCount, so the next key reuses this slot and the items
    // stay without gaps.
    if (dam::GetTileStatus(tile) != 1) continue;
    GeoTileItem &item = buffer->items[buffer->itemCount];
    item.vertices = &buffer->vertices[buffer->vertexCount];
    item.texCoords = &buffer->texCoords[buffer->vertexCount];
    item.indices = &buffer->indices[buffer->indexCount];
    item.indexCount = 0;
    item.key = key;
    int32_t extent[4];
    dam::GetTileExtents_Fix(tile, extent);
    const int32_t high = static_cast<int32_t>(key >> 16);
    // The mask works only for a power-of-two perSide with subdivShift as its log2. With perSide 4
    // and shift 2, key 0x60003 is tile 3, sub-tile 6: column 2, row 1.
    const int32_t column = high & (perSide - 1);
    const int32_t row = high >> m.subdivShift;
    const int32_t rect[4] = {extent[0] + column * side, extent[1] + row * side, extent[0] + (column + 1) * side,
                             extent[1] + (row + 1) * side};
    // The limits are the room left in the shared arrays: after 12000 vertices and 36000 indices,
    // the next sub-tile may use 18000 and 54000.
    item.vertexCount = dam::RefineSubTileStrip_Fix(tile, rect, &item.vertices[0].x, nullptr, &item.texCoords[0].u, 1,
                                                   GEO_MAX_VERTICES - buffer->vertexCount, item.indices,
                                                   GEO_MAX_INDICES - buffer->indexCount, &item.indexCount);
    buffer->vertexCount += item.vertexCount;
    buffer->indexCount += item.indexCount;
    buffer->itemCount++;
  }
}

void Refiner_ValidateReleasingTiles(void) { TileResMgr_RefinerConfirmReleases(); }

void Refiner_Pass(void)
{
  const int32_t count = TileResMgr_RefinerTakeWorld(gRefinerTilesToRefArr, gTileResMgr.listCapacity);
  Refiner_DoRefine(gRefinerTilesToRefArr, count, gRefinerGeoDataPtr);
  // Confirming comes after the refinement because it allows the main loop to drop the sub-tiles
  // waiting for release.
  Refiner_ValidateReleasingTiles();
}

void *Refiner_ThreadFunc(void *)
{
  for (;;) {
    // sem_wait also returns nonzero when a signal interrupts it; without the retry a pass would
    // start without the token and could write while the halves are being swapped.
    while (sem_wait(&gRefinerGoSem) != 0) {}
    Refiner_Pass();
    sem_post(&gRefinerReadySem);
  }
  return nullptr;
}

void Refiner_ShutDown(void) { dam::ShutDownDamLib(); }
