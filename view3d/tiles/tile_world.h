// The tile world cycle and texture resolution: every frame the 3D loop
// hands the resource manager a focus point ahead of the camera; the square
// world of B x B sub-tiles follows it by whole sub-tiles, new sub-tiles are
// asked from the loader, finished ones enter the world, sub-tiles no longer
// wanted leave it in two steps (a release request, then, once the mesh
// refiner has confirmed it no longer draws them, the release), and the
// textures of the world are made finer near the camera and coarser far
// away.
//
// The 3D loop, every frame:
//   TileResMgr_ProcessLoadedTiles();
//   TileResMgr_ProcessLoadedTextures();
//   TileResMgr_UpdatePosition(x, y);        // (0x7FFFFFFF, 0x7FFFFFFF) at stop
//   if (still || 3000 ms passed) TileResMgr_UpdateTextures();
//
// The mesh refiner, each pass (gRefinerReadySem is its idle token, given
// back when the pass is over):
//   sem_wait(&gRefinerGoSem);
//   n = TileResMgr_RefinerTakeWorld(gRefinerTilesToRefArr, capacity);
//   ... refine the n sub-tiles ...
//   TileResMgr_RefinerConfirmReleases();
//   sem_post(&gRefinerReadySem);
//
// Locks: the refiner and the 3D loop both take the world lock before the
// release lock (the 3D loop releases sub-tiles only while the refiner is
// parked). gLoaderMutex may be taken under both, the reference lock under
// gLoaderMutex, and the terrain lock (view3d/state/terrain_lock.h)
// innermost of all.
#pragma once

#include <semaphore.h>

#include <cstdint>

#include "view3d/tiles/tile_res_mgr.h"

// The refiner's idle token: 1 while the refiner is parked. Made by the
// refiner's initialisation (count 1); taken by TileResMgr_RemoveAllTiles to
// park it.
extern sem_t gRefinerReadySem;

// ---- The world ---------------------------------------------------------------

// Focus point in eighths (dataset coordinates). Moves the world when the
// focus has drifted past the threshold, releases confirmed sub-tiles and
// rebuilds the wanted set when needed; 1 when the centre moved.
int32_t TileResMgr_UpdatePosition(int32_t x, int32_t y);
// Rebuilds the wanted set and acts on the differences.
void TileResMgr_UpdateTiles(void);
// Keys of the open dataset's sub-tiles overlapping a world rectangle
// (minimum x, minimum y, maximum x, maximum y); their number, at most
// capacity.
int32_t TileResMgr_GetSubTilesInRect(const double rect[4], int32_t unused, int32_t *keys, int32_t capacity);
// Collects finished tile requests into the world; how many.
int32_t TileResMgr_ProcessLoadedTiles(void);
// Files a release request: 1 done, 0 not now (retried by the next update).
int32_t TileResMgr_RemoveTileFromWorld(int32_t key);
void TileResMgr_AddReleaseReq(TxtItem *item);
void TileResMgr_EraseReleaseReq(TxtItem *item);
// Releases every sub-tile whose release the refiner has confirmed.
void TileResMgr_DoReleaseTiles(void);
// Withdraws a tile request: 1 done (or not to be retried), 0 while the
// loader works on it.
int32_t TileResMgr_RemoveTileFromLoading(int32_t key);
// Withdraws every tile request, waiting for the loader when needed; always
// ends.
void TileResMgr_EmptyLoadTileQueue(void);
// Withdraws every pending texture request, waiting for the loader when
// needed.
void TileResMgr_EmptyLoadTextureQueue(void);
// Parks the refiner, releases confirmed sub-tiles and drops the rest of
// the world; the number left because a release was pending.
int32_t TileResMgr_RemoveAllTiles(void);
// Empties the manager completely: requests withdrawn, world dropped, the
// dataset tiles it held released and the reference table emptied. Called
// while the 3D loop is stopped, the refiner idle.
void TileResMgr_Reset(void);
// Drops one reference to a dataset tile (releasing it with the last one).
void TileResMgr_DropTileRef(int32_t tile);

// ---- The refiner's side --------------------------------------------------------

// Under the world lock, then the release lock: the world's sub-tiles that
// have no release request, at most capacity of them; their number.
int32_t TileResMgr_RefinerTakeWorld(int32_t *keys, int32_t capacity);
// Under the release lock: every sub-tile waiting for release is confirmed
// (no longer drawn by the refiner).
void TileResMgr_RefinerConfirmReleases(void);
// The in-world item of a sub-tile (its texture), or none; the renderer's
// look-up, on the 3D loop's thread.
TxtItem *TileResMgr_WorldItem(int32_t key);

// ---- Texture resolution ------------------------------------------------------

// One pass over the world: finer textures for near visible sub-tiles,
// coarser for far or hidden ones.
void TileResMgr_UpdateTextures(void);
// Reorders keys into visible then hidden sub-tiles, each part by distance
// from the camera; writes the visible count.
void TileResMgr_SortTiles(int32_t *keys, int32_t count, int32_t frustumTest, int32_t *visible, int32_t updateBounds);
// The level a sub-tile should have.
int32_t TileResMgr_TxtResFromDistance(int32_t key, int32_t current, int32_t hysteresis);
void TileResMgr_HandleResolutionIncrease(int32_t key, int32_t wanted);
void TileResMgr_HandleResolutionDecrease(int32_t key, int32_t wanted);
// Collects finished texture requests; how many.
int32_t TileResMgr_ProcessLoadedTextures(void);
// 0 external textures, 1 embedded; the previous type.
int32_t TileResMgr_SetTextureType(int32_t type);
