// Tiles of the open dataset: their records, lookups by position and by
// rectangle, their file names, and loading and releasing tile objects.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"
#include "kernel/devices/sys_log.h"

namespace dam {

namespace {

// Edges count as inside, so a point on the border shared by two tiles lies in both; the position
// lookup settles this by returning the first match.
bool Contains(double x0, double y0, double x1, double y1, double x, double y)
{
  return x0 <= x && x <= x1 && y0 <= y && y <= y1;
}

// The overlap runs from the larger minimum to the smaller maximum and must have a positive length
// on both axes. Spans 0..10 and 10..20 give 10 < 10 and do not overlap, while 0..10 and 9..20 give
// 9 < 10 and do. A rectangle of zero width or height therefore overlaps nothing.
bool Overlaps(const DamRect &r, double x0, double y0, double x1, double y1)
{
  return std::fmax(r.x0, x0) < std::fmin(r.x1, x1) && std::fmax(r.y0, y0) < std::fmin(r.y1, y1);
}

// The tiles of a supertile are consecutive in m->tiles, so this number plus k, for k below
// tileCount, reaches each of them.
int32_t FirstTile(const DamSupertileRecord &s) { return s.firstTileBase + s.firstTileOffset; }

}  // namespace

// Null stands both for a bad number and for a tile not loaded, so callers need one test. The
// manager keeps ownership: the pointer is dead once DatasetMgr_ReleaseTile has freed the tile.
DamTile *DatasetMgr_LoadedTile(const DatasetMgr *m, int32_t tile)
{
  return DatasetMgr_ValidTile(m, tile) ? m->loaded[tile] : nullptr;
}

// Takes a point in the dataset frame and returns the lowest matching tile in search order, or -1.
// With supertiles present their boxes are tested first, so that tiles of distant supertiles are
// not scanned.
int32_t DatasetMgr_FindTileByPos(const DatasetMgr *m, double x, double y)
{
  const DamRect &e = m->header.extents;
  // The extents are in world metres while x and y are relative to the origin, so the origin is
  // added for this test only: x = 5 with origin 1000 is compared as 1005. The tile boxes below
  // take x and y unchanged.
  if (!Contains(e.x0, e.y0, e.x1, e.y1, x + m->header.originX, y + m->header.originY)) return -1;
  if (m->supertileCount == 0) {
    for (int32_t t = 0; t < m->tileCount; t++) {
      const DamTileRecord &r = m->tiles[t];
      if (Contains(r.x0, r.y0, r.x1, r.y1, x, y)) return t;
    }
    return -1;
  }
  for (int32_t s = 0; s < m->supertileCount; s++) {
    const DamSupertileRecord &st = m->supertiles[s];
    // A box that holds the point is no guarantee that one of its tiles does; if none matches, the
    // search goes on with the next supertile.
    if (st.tileCount == 0 || !Contains(st.x0, st.y0, st.x1, st.y1, x, y)) continue;
    for (int32_t k = 0; k < st.tileCount; k++) {
      const DamTileRecord &r = m->tiles[FirstTile(st) + k];
      if (Contains(r.x0, r.y0, r.x1, r.y1, x, y)) return FirstTile(st) + k;
    }
  }
  return -1;
}

// Writes tile numbers until max is reached, then stops; a result equal to max may thus mean that
// more tiles overlap. The caller's rectangle is left unchanged, as the shift to the dataset frame
// is made on a copy.
int32_t DatasetMgr_GetTilesInRect(DatasetMgr *m, const DamRect *rect, int32_t kind, int32_t out[], int32_t max)
{
  DamRect r = *rect;
  if (kind == 0) {
    const double ox = dam_Float(m->header.originX), oy = dam_Float(m->header.originY);
    r = {r.x0 - ox, r.y0 - oy, r.x1 - ox, r.y1 - oy};
  } else if (kind != 1) {
    return -1;
  }
  int32_t written = 0;
  if (m->supertileCount == 0) {
    for (int32_t t = 0; t < m->tileCount && written < max; t++) {
      const DamTileRecord &tr = m->tiles[t];
      if (Overlaps(r, tr.x0, tr.y0, tr.x1, tr.y1)) out[written++] = t;
    }
    return written;
  }
  for (int32_t s = 0; s < m->supertileCount && written < max; s++) {
    const DamSupertileRecord &st = m->supertiles[s];
    if (st.tileCount == 0 || !Overlaps(r, st.x0, st.y0, st.x1, st.y1)) continue;
    for (int32_t k = 0; k < st.tileCount && written < max; k++) {
      const DamTileRecord &tr = m->tiles[FirstTile(st) + k];
      if (Overlaps(r, tr.x0, tr.y0, tr.x1, tr.y1)) out[written++] = FirstTile(st) + k;
    }
  }
  return written;
}

int32_t DatasetMgr_GetTileSuperTileId(const DatasetMgr *m, int32_t tile)
{
  if (m->supertileCount == 0 || !DatasetMgr_ValidTile(m, tile)) return -1;
  return m->index[tile].supertile;
}

// Builds the path of the file that holds the tile and the tile's start in it. Without supertiles
// each tile has its own file and starts at 0; with them the file is named after the supertile and
// the index gives the start. path must have room for DAM_PATH_SIZE bytes.
int32_t DatasetMgr_GetTileFileInfo(const DatasetMgr *m, int32_t tile, char *path, int32_t *offset)
{
  if (!DatasetMgr_ValidTile(m, tile)) return 0;
  int n;
  if (m->supertileCount == 0) {
    n = std::snprintf(path, DAM_PATH_SIZE, "%s%s.dam", m->dataPath, m->tiles[tile].name);
    *offset = 0;
  } else {
    const DamSupertileRecord &s = m->supertiles[m->index[tile].supertile];
    // The precision stops the copy after 8 characters even if the name field has no terminator.
    n = std::snprintf(path, DAM_PATH_SIZE, "%s%.8s.tdm", m->dataPath, s.name);
    *offset = (int32_t)m->index[tile].offset;
  }
  // snprintf returns the length it needed, so a result of DAM_PATH_SIZE or more means the path was
  // cut. It is emptied so that no wrong file can be opened with it.
  if (n < 0 || n >= DAM_PATH_SIZE) {
    path[0] = '\0';
    return 0;
  }
  return 1;
}

// Builds the tile object aside and enters it in m->loaded only after its data was read, so other
// methods never find a half-loaded tile. Loading a loaded tile again does nothing and gives 1;
// there is no use count, so one release undoes any number of loads.
int32_t DatasetMgr_LoadTile(DatasetMgr *m, int32_t tile)
{
  if (!DatasetMgr_ValidTile(m, tile)) return 0;
  if (m->loaded[tile] != nullptr) return 1;
  DamTile *t = (DamTile *)std::malloc(sizeof(DamTile));
  if (t == nullptr) return 0;
  DamTile_DamTile(t, tile);
  char path[DAM_PATH_SIZE] = "";
  int32_t offset = 0;
  // The scale level: how many times finer than this tile's grid the
  // dataset's finest grid is, in halvings of the step.
  const double ratio = m->tiles[tile].gridStep / m->header.resolution;
  const double level = std::round(ratio);
  // The loader below is handed this entry, so it must be filled first. It stays filled after a
  // release and is not computed again on a reload.
  if (!m->tileFix[tile].ready) DatasetMgr_InitTileInfoFix(m, tile);
  int32_t result = DAM_ERR_TILE_FILE;
  if (DatasetMgr_GetTileFileInfo(m, tile, path, &offset)) {
    result = (level >= 0 && level <= (double)DAM_MAX_LEVELS)
                 ? DamTile_LoadDamData(t, path, offset, (int32_t)level, &m->tileFix[tile])
                 : DAM_ERR_LEVELS;
  }
  if (result != 0) {
    DamTile_Destructor(t);
    std::free(t);
    // A tile file that is missing or damaged is told once while the
    // dataset is open; the view asks how many were refused.
    if (result != DAM_ERR_MEMORY && !m->refused[tile]) {
      m->refused[tile] = 1;
      m->refusedCount++;
      sys_Log(SYS_LOG_WARNING, "terrain: tile %s refused (%d): %s", m->tiles[tile].name, (int)result, path);
    }
    return 0;
  }
  m->loaded[tile] = t;
  // Kept equal to the number of non-null entries in m->loaded, which GetLoadedTiles relies on.
  m->loadedCount++;
  return 1;
}

// Gives 1 when nothing is loaded under this number, a bad number included. While a stage is being
// loaded the tile must stay, since the loading still uses it, and the result is 0.
int32_t DatasetMgr_ReleaseTile(DatasetMgr *m, int32_t tile)
{
  DamTile *t = DatasetMgr_LoadedTile(m, tile);
  if (t == nullptr) return 1;
  if (DamTile_StageBeingLoaded(t)) return 0;
  DamTile_Destructor(t);
  std::free(t);
  m->loaded[tile] = nullptr;
  m->loadedCount--;
  return 1;
}

// A tile with a stage still being loaded refuses the release and remains in m->loaded.
void DatasetMgr_ReleaseAllTileInfo(DatasetMgr *m)
{
  for (int32_t t = 0; t < m->tileCount; t++)
    if (m->loaded[t] != nullptr) DatasetMgr_ReleaseTile(m, t);
}

int32_t DatasetMgr_DiscardAllTileBlocks(DatasetMgr *m, int32_t tile)
{
  if (!DatasetMgr_ValidTile(m, tile)) return -1;
  if (m->loaded[tile] != nullptr) DamTile_DiscardAllBlocks(m->loaded[tile]);
  return 0;
}

// ---- Public tile operations ------------------------------------------------------

int32_t GetDatasetTileNum(void) { return gDatasetMgr.tileCount; }
int32_t GetTileNum(void) { return gDatasetMgr.tileCount; }

int32_t GetRefusedTileCount(void) { return gDatasetMgr.open ? gDatasetMgr.refusedCount : 0; }

int32_t GetTileStatus(int32_t tile)
{
  if (!DatasetMgr_ValidTile(&gDatasetMgr, tile)) return -1;
  return gDatasetMgr.loaded[tile] != nullptr;
}

int32_t GetTileName(int32_t tile, char *buffer)
{
  if (!DatasetMgr_ValidTile(&gDatasetMgr, tile)) return 0;
  std::memcpy(buffer, gDatasetMgr.tiles[tile].name, 24);
  return 1;
}

// Tiles packed in one supertile file all give the same name; their offset is dropped here.
int32_t GetTileFileName(int32_t tile, char *buffer)
{
  int32_t offset;
  return DatasetMgr_GetTileFileInfo(&gDatasetMgr, tile, buffer, &offset);
}

int32_t GetTileExtents(int32_t tile, DamRect *out)
{
  if (!DatasetMgr_ValidTile(&gDatasetMgr, tile)) return 0;
  const DamTileRecord &r = gDatasetMgr.tiles[tile];
  *out = {r.x0, r.y0, r.x1, r.y1};
  return 1;
}

// A loaded tile answers from its own integer extents, another from the record in metres, so the
// call works in both states.
int32_t GetTileExtents_Fix(int32_t tile, int32_t out[4])
{
  if (!DatasetMgr_ValidTile(&gDatasetMgr, tile)) return 0;
  if (const DamTile *t = gDatasetMgr.loaded[tile]) {
    out[0] = t->x0;
    out[1] = t->y0;
    out[2] = t->x1;
    out[3] = t->y1;
    return 1;
  }
  const DamTileRecord &r = gDatasetMgr.tiles[tile];
  const double v[4] = {r.x0, r.y0, r.x1, r.y1};
  for (int32_t i = 0; i < 4; i++) out[i] = dam_TruncSat(std::trunc(v[i]) * 8.0);
  return 1;
}

int32_t GetTileMinMaxZ(int32_t tile, double *min, double *max)
{
  if (!DatasetMgr_ValidTile(&gDatasetMgr, tile)) return 0;
  *min = gDatasetMgr.tiles[tile].minZ;
  *max = gDatasetMgr.tiles[tile].maxZ;
  return 1;
}

// Unlike GetTileMinMaxZ, this needs the tile loaded, because the integer heights are read from the
// tile object.
int32_t GetTileMinMaxZ_Fix(int32_t tile, int32_t *min, int32_t *max)
{
  const DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  if (t == nullptr) return 0;
  *min = t->minZ;
  *max = t->maxZ;
  return 1;
}

int32_t GetTileGridSize(int32_t tile)
{
  return DatasetMgr_ValidTile(&gDatasetMgr, tile) ? gDatasetMgr.tiles[tile].gridSize : 0;
}

double GetTileGridStep(int32_t tile)
{
  return DatasetMgr_ValidTile(&gDatasetMgr, tile) ? gDatasetMgr.tiles[tile].gridStep : 0.0;
}

int32_t GetTileDataSize(int32_t tile)
{
  return DatasetMgr_ValidTile(&gDatasetMgr, tile) ? gDatasetMgr.tiles[tile].dataSize : 0;
}

// A bad number gives -1 here, which cannot be mistaken for a tile with 0 stages.
int32_t GetTileStageNum(int32_t tile)
{
  return DatasetMgr_ValidTile(&gDatasetMgr, tile) ? gDatasetMgr.tiles[tile].stageCount : -1;
}

int32_t GetLoadedTiles(int32_t out[], int32_t max)
{
  const DatasetMgr &m = gDatasetMgr;
  int32_t written = 0;
  // With nothing loaded the scan is skipped. The return value is the full count even when max cut
  // the list short, so a caller can tell that its array was too small.
  for (int32_t t = 0; t < m.tileCount && m.loadedCount > 0 && written < max; t++)
    if (m.loaded[t] != nullptr) out[written++] = t;
  return m.loadedCount;
}

int32_t GetTilesInRect(const DamRect *rect, int32_t kind, int32_t out[], int32_t max)
{
  return DatasetMgr_GetTilesInRect(&gDatasetMgr, rect, kind, out, max);
}

int32_t LoadTile(int32_t tile) { return DatasetMgr_LoadTile(&gDatasetMgr, tile); }
int32_t ReleaseTile(int32_t tile) { return DatasetMgr_ReleaseTile(&gDatasetMgr, tile); }

}  // namespace dam
