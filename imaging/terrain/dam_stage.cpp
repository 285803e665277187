// Loading stages of a tile: ranges of blocks of both trees read together,
// and the tile's texture handle.
#include <cstdlib>

#include "imaging/terrain/dam_records.h"

namespace dam {

// Any earlier table is dropped first, and a count of 0 or less leaves the tile without stages. The
// records start zeroed. Allocation is not checked here, so the caller must test both pointers.
void DamTile_InitStageInfo(DamTile *tile, int32_t count)
{
  DamTile_ReleaseStageInfo(tile);
  if (count <= 0) return;
  tile->stages = (DamStageRecord *)std::calloc((size_t)count, sizeof(DamStageRecord));
  tile->stageStates = (int32_t *)std::calloc((size_t)count, sizeof(int32_t));
  tile->stageCount = (uint16_t)count;
}

// Can be repeated, or called on a tile that never had stages, because the pointers are null then.
void DamTile_ReleaseStageInfo(DamTile *tile)
{
  std::free(tile->stages);
  std::free(tile->stageStates);
  tile->stages = nullptr;
  tile->stageStates = nullptr;
  tile->stageCount = 0;
}

void DamTile_ReleaseTreeData(DamTile *tile)
{
  if (tile->tree0 != nullptr) DamTree_ReleaseDamTree(tile->tree0);
  if (tile->tree1 != nullptr) DamTree_ReleaseDamTree(tile->tree1);
}

int32_t DamTile_StageBeingLoaded(const DamTile *tile)
{
  for (int32_t s = 0; s < tile->stageCount; s++)
    if (tile->stageStates[s] == STAGE_LOADING) return 1;
  return 0;
}

// Works from the last stage down to the requested one, so that no later stage outlives an earlier
// one. A stage still loading ends the walk: with stages 0 to 4 and stage 3 loading, releasing
// stage 1 frees only stage 4 and still returns 1.
int32_t DamTile_ReleaseStage(DamTile *tile, int32_t stage)
{
  if (stage < 0 || stage >= tile->stageCount || tile->stageStates[stage] != STAGE_LOADED) return 0;
  int32_t released = 0;
  for (int32_t i = tile->stageCount - 1; i >= stage; i--) {
    if (tile->stageStates[i] == STAGE_LOADING) break;
    if (tile->stageStates[i] != STAGE_LOADED) continue;
    DamTree_ReleaseStage(tile->tree0, i);
    DamTree_ReleaseStage(tile->tree1, i);
    tile->stageStates[i] = STAGE_NOT_LOADED;
    released = 1;
  }
  return released;
}

namespace {

// Acquires and reads every uncached block of one range: 0 or a code.
int32_t LoadRange(DamTile *tile, int32_t first, int32_t count)
{
  // The 64-bit counter keeps first + count from overflowing. A count of 0 or less reads nothing
  // and succeeds.
  for (int64_t k = first; k < (int64_t)first + count; k++) {
    // Checked block by block, so blocks ahead of a bad number have already been read.
    if (k < 0 || k >= tile->blockCount) return DAM_ERR_RANGE;
    // -1 marks a block that has no cache slot.
    if (tile->slots[k] != -1) continue;
    DamBlock *b = DamBlock_Acquire(tile, (int32_t)k);
    if (b->state == BLOCK_UNUSABLE) return DAM_ERR_NO_SLOT;
    // Only a free block is read here; one in another state is passed over.
    if (b->state != BLOCK_FREE) continue;
    b->state = BLOCK_READING;
    int32_t result = gLoadBlockCallback(tile->number, (int32_t)k);
    if (result != 0) return result;
  }
  return 0;
}

}  // namespace

// Argument errors return before the callback is swapped, so from there on a single path restores
// it. On failure the stage goes back to not loaded, but blocks already read are not released here.
int32_t DoLoadStage(int32_t tile, int32_t stage)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  if (t == nullptr) return DAM_ERR_NOT_LOADED;
  if (stage < 0 || stage >= t->stageCount) return DAM_ERR_RANGE;
  DamLoadBlockFn previous = SetLoadBlockCallback(DoLoadBlock);
  // While this state is set, DamTile_ReleaseStage will not go past this stage.
  t->stageStates[stage] = STAGE_LOADING;
  const DamStageRecord &r = t->stages[stage];
  int32_t result = LoadRange(t, r.first0, r.count0);
  if (result == 0) result = LoadRange(t, r.first1, r.count1);
  t->stageStates[stage] = result == 0 ? STAGE_LOADED : STAGE_NOT_LOADED;
  if (result == 0) t->lastUsedStage = (int16_t)stage;
  SetLoadBlockCallback(previous);
  return result;
}

// Only for a tile that is not loaded yet; a loaded one returns 0. Stages are read in order from 0,
// and a failure returns 0 with the tile itself still loaded. A negative stage loads the tile
// alone.
int32_t DatasetMgr_LoadTileStage(DatasetMgr *m, int32_t tile, int32_t stage)
{
  if (!DatasetMgr_ValidTile(m, tile) || m->loaded[tile] != nullptr) return 0;
  if (!DatasetMgr_LoadTile(m, tile)) return 0;
  DamTile *t = m->loaded[tile];
  for (int32_t i = 0; i <= stage; i++) {
    if (i < t->stageCount && t->stageStates[i] == STAGE_LOADED) continue;
    if (DoLoadStage(tile, i) != 0) return 0;
  }
  return 1;
}

int32_t DatasetMgr_ReleaseTileStage(DatasetMgr *m, int32_t tile, int32_t stage)
{
  DamTile *t = DatasetMgr_LoadedTile(m, tile);
  return t != nullptr ? DamTile_ReleaseStage(t, stage) : 0;
}

// Gives the last stage of the unbroken run from stage 0: loaded, loaded, not loaded, loaded gives
// 1. -1 means that stage 0 or the tile is not loaded.
int32_t DatasetMgr_GetTileLoadedStages(DatasetMgr *m, int32_t tile)
{
  DamTile *t = DatasetMgr_LoadedTile(m, tile);
  if (t == nullptr) return -1;
  int32_t s = -1;
  while (s + 1 < t->stageCount && t->stageStates[s + 1] == STAGE_LOADED) s++;
  return s;
}

// Unlike DatasetMgr_GetTileLoadedStages, this also counts loaded stages that come after a gap.
int32_t DatasetMgr_GetTileLoadedSize(DatasetMgr *m, int32_t tile)
{
  DamTile *t = DatasetMgr_LoadedTile(m, tile);
  if (t == nullptr) return 0;
  int32_t size = 0;
  for (int32_t s = 0; s < t->stageCount && s < kMaxStages; s++)
    if (t->stageStates[s] == STAGE_LOADED) size += t->tree0->stageSize[s] + t->tree1->stageSize[s];
  return size;
}

// Set by each successful DoLoadStage and left alone by DamTile_ReleaseStage, so the stage named
// may no longer be loaded.
int32_t DatasetMgr_GetTileLastUsedStage(DatasetMgr *m, int32_t tile)
{
  DamTile *t = DatasetMgr_LoadedTile(m, tile);
  return t != nullptr ? t->lastUsedStage : -1;
}

int32_t LoadTileStage(int32_t tile, int32_t stage) { return DatasetMgr_LoadTileStage(&gDatasetMgr, tile, stage); }
int32_t ReleaseTileStage(int32_t tile, int32_t stage) { return DatasetMgr_ReleaseTileStage(&gDatasetMgr, tile, stage); }
int32_t GetTileLoadedStages(int32_t tile) { return DatasetMgr_GetTileLoadedStages(&gDatasetMgr, tile); }

// 0 stands both for a tile that is not loaded and for one whose handle was never set.
int32_t GetTileTexture(int32_t tile)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  return t != nullptr ? t->texture : 0;
}

// Overwrites the old handle without releasing it; that is left to the caller.
int32_t SetTileTexture(int32_t tile, int32_t handle)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  if (t == nullptr) return 0;
  t->texture = handle;
  return 1;
}

}  // namespace dam
