// A tile's validity map: one bit a grid cell, zlib-compressed in the tile
// file, inflated on first use.
#include <cstdlib>
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

namespace {

// One buffer shared by all tiles, filled and used up within a single load; two loads at the same
// time would overwrite each other's data.
uint8_t sMapScratch[kMaxValidityMapSize];

// Bytes of the inflated map: one bit a cell, (g - 1)^2 cells, rounded up to
// whole bytes (a 3-point grid has 4 cells).
int32_t MapBytes(const DamTile *tile)
{
  const int32_t cells = (tile->gridSize - 1) * (tile->gridSize - 1);
  return (cells + 7) / 8;
}

}  // namespace

void DamTile_ReleaseValidityMap(DamTile *tile)
{
  std::free(tile->validity);
  tile->validity = nullptr;
}

// Gives 0 when the map is ready, but also when the tile has none (position 0), so validity may
// still be null. Every failure frees the map again, which lets the next use try afresh.
int32_t DamTile_LoadValidityMap(DamTile *tile)
{
  if (tile->validityPosition == 0 || tile->validity != nullptr) return 0;
  const int32_t bytes = MapBytes(tile);
  tile->validity = (uint8_t *)std::calloc((size_t)bytes, 1);
  if (tile->validity == nullptr) return DAM_ERR_MEMORY;
  // Checked before the read, since the compressed bytes must fit sMapScratch.
  if (tile->validitySize > kMaxValidityMapSize) {
    DamTile_ReleaseValidityMap(tile);
    return DAM_ERR_MAP_SIZE;
  }
  char path[DAM_PATH_SIZE];
  int32_t offset = 0;
  FILE *f = DatasetMgr_GetTileFileInfo(&gDatasetMgr, tile->number, path, &offset) ? dam_OpenFile(path) : nullptr;
  if (f == nullptr) {
    DamTile_ReleaseValidityMap(tile);
    return DAM_ERR_TILE_FILE;
  }
  const int32_t size = tile->validitySize > 0 ? tile->validitySize : 0;
  // The map's position counts from the start of the tile, which in a packed file lies at offset.
  // Going through uint32_t keeps offsets of 2 GB and more positive.
  const bool read = dam_ReadAt(f, (int64_t)(uint32_t)offset + tile->validityPosition, sMapScratch, (size_t)size);
  std::fclose(f);
  int32_t out = bytes;
  // A map cut short or of the wrong size leaves cells undefined: refused.
  if (!read || size == 0 || Zipper_DecodeData(sMapScratch, size, tile->validity, &out) != 0 || out != bytes) {
    DamTile_ReleaseValidityMap(tile);
    return DAM_ERR_LEVELS;
  }
  return 0;
}

// A tile without a map counts as valid everywhere, whatever x and y are. With a map, cells outside
// it are invalid, and so is every cell if the map cannot be loaded.
int32_t DamTile_IsValidPoint(DamTile *tile, int32_t x, int32_t y)
{
  if (tile->validityPosition == 0) return 1;
  if (tile->validity == nullptr && DamTile_LoadValidityMap(tile) != 0) return 0;
  const int32_t side = tile->gridSize - 1;
  if (x < 0 || y < 0 || x >= side || y >= side) return 0;
  const int32_t bit = x + y * side;
  // Cells run row by row without padding, the highest bit of a byte first. On a 5-point grid (side
  // 4) cell x = 1, y = 2 is bit 9: byte 1, mask 0x40.
  return (tile->validity[bit >> 3] & (0x80 >> (bit & 7))) != 0;
}

int32_t DamTile_GetValidityMap(DamTile *tile, DamTexture *image)
{
  if (tile->validityPosition == 0) return 0;
  if (tile->validity == nullptr && DamTile_LoadValidityMap(tile) != 0) return 0;
  const int32_t side = tile->gridSize - 1;
  if (image == nullptr || image->data == nullptr || image->width != side || image->height != side) return 0;
  const int32_t bpp = image->bytesPerPixel;
  if (bpp < 1 || bpp > 3) return 1;
  // The image rows are packed like the map's, so one running pointer serves for both axes.
  uint8_t *p = image->data;
  for (int32_t bit = 0; bit < side * side; bit++) {
    const bool set = (tile->validity[bit >> 3] & (0x80 >> (bit & 7))) != 0;
    const uint8_t v = set ? 0xFF : 0;
    for (int32_t k = 0; k < bpp; k++) *p++ = v;
  }
  return 1;
}

int32_t GetValidityMap(int32_t tile, DamTexture *image)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  return t != nullptr ? DamTile_GetValidityMap(t, image) : 0;
}

// Looks only at whether the tile has a map, without inflating it.
int32_t TileHasInvalidPoints(int32_t tile)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  return t != nullptr && t->validityPosition != 0;
}

}  // namespace dam
