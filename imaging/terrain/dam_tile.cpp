// The tile object: its 192-byte header, block table, stage table, corner
// water levels and per-level radius table.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

namespace {

// Grid sizes 2^n + 1 with 1 <= n <= 12: a tree of at most 24 levels cannot
// refine a finer grid.
bool GoodGridSize(uint32_t g)
{
  if (g < 3 || g > 4097) return false;
  uint32_t n = g - 1;
  // A power of two shares no bit with the number below it: 257 passes as 256 & 255 = 0, while 100
  // fails as 99 & 98 = 98.
  return (n & (n - 1)) == 0;
}

// Reads one 12-byte record: position and size in four bytes each, then width and format in two
// each.
void ReadImageDesc(const uint8_t *h, int32_t at, DamImageDesc *d)
{
  d->position = le_I32(h + at);
  d->size = le_I32(h + at + 4);
  d->width = le_U16(h + at + 8);
  d->format = le_U16(h + at + 10);
}

struct Corner {
  int32_t x, y, z;
};

// Water starts at 0 and stays so for a tile without water data, so SetRootWater has to run after
// this. The normals are kept on the tree, not in the root node.
void SetRoot(DamTree *tree, const Corner &apex, const Corner &first, const Corner &second, uint16_t n0, uint16_t n1,
             uint16_t n2)
{
  DamNode &root = tree->nodes[1];
  root.apexX = apex.x;
  root.apexY = apex.y;
  root.apexZ = apex.z;
  root.v0X = first.x;
  root.v0Y = first.y;
  root.v0Z = first.z;
  root.v1X = second.x;
  root.v1Y = second.y;
  root.v1Z = second.z;
  root.apexWater = root.v0Water = root.v1Water = root.midWater = 0;
  tree->rootNormals[0] = n0;
  tree->rootNormals[1] = n1;
  tree->rootNormals[2] = n2;
}

void SetRootWater(DamTree *tree, int32_t apex, int32_t first, int32_t second)
{
  DamNode &root = tree->nodes[1];
  root.apexWater = apex;
  root.v0Water = first;
  root.v1Water = second;
}

// Rounds up to a whole number, clamped to the int32 range.
int32_t CeilSat(double v)
{
  double c = std::ceil(v);
  return dam_TruncSat(c);
}

}  // namespace

// A tree that cannot be allocated stays null, and DamTile_LoadDamData then reports the lack of
// memory. The level count starts at 0, so the first load of a mesh with levels fills the radius
// table.
void DamTile_DamTile(DamTile *tile, int32_t number)
{
  std::memset(tile, 0, sizeof *tile);
  tile->number = number;
  tile->scale = 8;
  tile->lastUsedStage = -1;
  // Slot 0 is a real slot, so -1 has to mark a block that is not cached.
  for (int16_t &s : tile->slots) s = -1;
  tile->tree0 = (DamTree *)std::malloc(sizeof(DamTree));
  tile->tree1 = (DamTree *)std::malloc(sizeof(DamTree));
  if (tile->tree0 != nullptr) DamTree_DamTree(tile->tree0, tile, 0);
  if (tile->tree1 != nullptr) DamTree_DamTree(tile->tree1, tile, 1);
}

// Frees what the tile owns but not the tile itself. The block cache may already be gone, hence the
// test before discarding.
void DamTile_Destructor(DamTile *tile)
{
  for (DamTree **tree : {&tile->tree0, &tile->tree1}) {
    if (*tree == nullptr) continue;
    DamTree_Destructor(*tree);
    std::free(*tree);
    *tree = nullptr;
  }
  DamTile_ReleaseStageInfo(tile);
  std::free(tile->positions);
  tile->positions = nullptr;
  if (gBlockCache.blocks != nullptr) DamTile_DiscardAllBlocks(tile);
  DamTile_ReleaseValidityMap(tile);
}

int32_t DamTile_ReadTileHeader(const char *path, int32_t offset, uint8_t *buffer)
{
  FILE *f = dam_OpenFile(path);
  if (f == nullptr) return DAM_ERR_TILE_FILE;
  // The offset is taken as unsigned, so headers beyond 2 GB can be reached. The buffer must hold
  // kTileHeaderSize bytes.
  bool ok = dam_ReadAt(f, (uint32_t)offset, buffer, kTileHeaderSize);
  std::fclose(f);
  return ok ? 0 : DAM_ERR_TILE_HEADER;
}

// Builds bounding radii in eighths from the finest level up. Scale 8, k = 0 and two levels give
// ceil(5.66) = 6 at level 2 and ceil(8 + 6) = 14 at level 1.
void DamTile_SetRadii(DamTile *tile, int32_t k)
{
  const int32_t top = tile->levelCount + k;
  if (k < 0 || top > DAM_MAX_LEVELS) return;  // refused by the loader
  // Half the diagonal of one grid cell, in metres.
  float rf = (float)(tile->scale / 8) * 0.70710677f;
  double r = rf;
  // Each scale level below the stored ones makes the triangles smaller by the square root of two.
  for (int32_t i = 0; i < k; i++) r /= 1.4142135381698608;
  tile->radius[top] = CeilSat(r * 8.0);
  for (int32_t i = top - 1; i >= 1; i--) {
    r *= 1.4142135381698608;
    // Adding the radius of the level below lets a node's sphere hold those of its children;
    // rounding up keeps it from falling short.
    tile->radius[i] = CeilSat(r * 8.0 + tile->radius[i + 1]);
  }
}

int32_t DamTile_LoadCornerWaterLevel(DamTile *tile, FILE *file, int64_t position)
{
  uint8_t b[16];
  if (!dam_ReadAt(file, position, b, sizeof b)) return DAM_ERR_TILE_HEADER;
  int32_t w[4];
  for (int32_t i = 0; i < 4; i++) w[i] = le_I32(b + 4 * i) >> 1;
  // The corners are handed out in the same order as in the SetRoot calls. Corners 1 and 3 belong
  // to both trees, so the water levels agree along the shared diagonal.
  SetRootWater(tile->tree0, w[0], w[1], w[3]);
  SetRootWater(tile->tree1, w[2], w[3], w[1]);
  return 0;
}

int32_t DamTile_LoadAuxiliaryData(DamTile *tile, FILE *file, int32_t offset, int32_t position)
{
  // The directory is a 4-byte count followed by 12-byte entries, so entry 2 starts at base + 28.
  // Its own position and those inside its entries are relative to the tile header.
  const int64_t base = (int64_t)(uint32_t)offset + position;
  uint8_t b[12];
  if (!dam_ReadAt(file, base, b, 4)) return DAM_ERR_TILE_HEADER;
  const int32_t count = le_I32(b);
  for (int32_t i = 0; i < count; i++) {
    // A directory cut short ends the reading; what was read stays.
    if (!dam_ReadAt(file, base + 4 + 12LL * i, b, 12)) break;
    // Only entries of kind 1 are used. A failed read is ignored and leaves the root water at 0.
    if (le_I32(b) == 1) DamTile_LoadCornerWaterLevel(tile, file, (int64_t)(uint32_t)offset + le_I32(b + 4));
  }
  return 0;
}

// Checks and copies the header, then reads the stage table, block table and auxiliary data. Fields
// are filled in as the reading goes on, so after an error the tile is only partly set and must not
// be used.
int32_t DamTile_LoadDamData(DamTile *tile, const char *path, int32_t offset, int32_t scaleLevel,
                            const DamExtentFix *extents)
{
  FILE *f = dam_OpenFile(path);
  if (f == nullptr) return DAM_ERR_TILE_FILE;
  uint8_t h[kTileHeaderSize];
  // Every error return after the file is opened goes through here, so that the file gets closed.
  auto fail = [f](int32_t code) {
    std::fclose(f);
    return code;
  };
  if (tile->tree0 == nullptr || tile->tree1 == nullptr) return fail(DAM_ERR_MEMORY);
  if (!dam_ReadAt(f, (uint32_t)offset, h, sizeof h)) return fail(DAM_ERR_TILE_HEADER);
  tile->headerOffset = offset;

  const uint16_t grid = le_U16(h + 104);
  // Has to come before the scale is worked out, which divides by grid - 1.
  if (!GoodGridSize(grid)) return fail(DAM_ERR_TILE_HEADER);
  tile->gridSize = grid;
  tile->x0 = extents->x0;
  tile->y0 = extents->y0;
  tile->x1 = extents->x1;
  tile->y1 = extents->y1;
  const int64_t metres = ((int64_t)extents->x1 - extents->x0) >> 3;
  // Cell size in whole metres, stored in eighths: an extent of 8192 is 1024 metres, and with a
  // grid of 257 that gives 4 metres, or 32. Fractions of a metre are dropped.
  const int32_t scale = (int32_t)(metres / (grid - 1) * 8);
  tile->minZ = dam_ToEighths(dam_Float(le_F64(h + 40)));
  tile->maxZ = dam_ToEighths(dam_Float(le_F64(h + 48)));
  // Summed in 64 bits because two large coordinates can exceed the int32 range.
  tile->centreX = (int32_t)(((int64_t)tile->x0 + tile->x1) >> 1);
  tile->centreY = (int32_t)(((int64_t)tile->y0 + tile->y1) >> 1);
  tile->centreZ = (int32_t)(((int64_t)tile->minZ + tile->maxZ) >> 1);

  const uint8_t levels = h[106];
  // The radius table has one entry a level, scale levels included.
  if (scaleLevel < 0 || levels + scaleLevel > DAM_MAX_LEVELS) return fail(DAM_ERR_LEVELS);
  if (levels != tile->levelCount || scale != tile->scale) {
    tile->scale = scale;
    tile->levelCount = levels;
    DamTile_SetRadii(tile, scaleLevel);
  }

  const uint16_t n0 = le_U16(h + 116), n1 = le_U16(h + 118);
  const uint16_t blockSize = le_U16(h + 124);
  const uint8_t stageCount = h[127];
  // The position table below has 1024 entries and needs one more than there are blocks, so
  // DAM_MAX_BLOCKS must not exceed 1023.
  if (n0 + n1 > DAM_MAX_BLOCKS) return fail(DAM_ERR_TILE_HEADER);
  // A slot holds exactly one block of the cache's size.
  if (n0 + n1 > 0 && blockSize != gBlockCache.blockSize) return fail(DAM_ERR_TILE_HEADER);
  if (stageCount > kMaxStages) return fail(DAM_ERR_TILE_HEADER);

  Corner c[4];
  for (int32_t i = 0; i < 4; i++) {
    const uint8_t *p = h + 56 + 12 * i;
    c[i] = {le_I32(p), le_I32(p + 4), dam_ToEighths(le_F32(p + 8))};
    // The corners, and so every vertex of the trees, lie on the tile's grid.
    if (c[i].x < 0 || c[i].y < 0 || c[i].x > grid - 1 || c[i].y > grid - 1) return fail(DAM_ERR_TILE_HEADER);
  }
  const uint16_t nc[4] = {le_U16(h + 108), le_U16(h + 110), le_U16(h + 112), le_U16(h + 114)};
  tile->tree0->levelCount = levels;
  tile->tree1->levelCount = levels;
  // The square is cut along the diagonal from corner 1 to corner 3, with one tree's apex at corner
  // 0 and the other's at corner 2.
  SetRoot(tile->tree0, c[0], c[1], c[3], nc[0], nc[1], nc[3]);
  SetRoot(tile->tree1, c[2], c[3], c[1], nc[2], nc[3], nc[1]);

  tile->normalFlag = h[107] != 0;
  tile->blockSize = blockSize;
  tile->tree0->blockCount = n0;
  tile->tree1->blockCount = n1;
  tile->tree0->firstBlock = 0;
  // Both trees share one block numbering: with 10 and 7 blocks, the second tree has numbers 10 to
  // 16.
  tile->tree1->firstBlock = n0;
  tile->blockCount = (uint16_t)(n0 + n1);
  tile->layout = h[126];
  ReadImageDesc(h, 136, &tile->rgb);
  tile->validityPosition = le_I32(h + 148);
  tile->validitySize = le_I32(h + 152);
  ReadImageDesc(h, 156, &tile->heightMap);
  tile->heightLow = le_F32(h + 168);
  tile->heightHigh = le_F32(h + 172);
  ReadImageDesc(h, 180, &tile->shading);

  DamTile_InitStageInfo(tile, stageCount);
  if (stageCount > 0 && (tile->stages == nullptr || tile->stageStates == nullptr)) return fail(DAM_ERR_MEMORY);
  const int32_t stageTable = le_I32(h + 128);
  // Without a table the records stay zeroed, so every stage has two empty ranges and loads without
  // reading a block.
  if (stageTable != 0) {
    uint8_t s[kStageRecordSize];
    for (int32_t i = 0; i < stageCount; i++) {
      if (!dam_ReadAt(f, (int64_t)(uint32_t)offset + stageTable + (int64_t)kStageRecordSize * i, s, sizeof s))
        return fail(DAM_ERR_TILE_HEADER);
      DamStageRecord &r = tile->stages[i];
      r = {le_I32(s), le_I32(s + 4), le_I32(s + 8), le_I32(s + 12), le_I32(s + 16), le_I32(s + 20), le_I32(s + 24)};
    }
  }

  const int64_t table = (int64_t)(uint32_t)offset + le_I32(h + 120);
  // In the fixed layout the table holds a single value, which becomes blockTable; otherwise it is
  // a list of positions and blockTable is its own place in the file.
  if (tile->layout & LAYOUT_FIXED) {
    uint8_t b[4];
    if (!dam_ReadAt(f, table, b, 4)) return fail(DAM_ERR_TILE_HEADER);
    tile->blockTable = le_I32(b);
  } else {
    tile->blockTable = le_I32(h + 120);
    // Allocated at full size once, so loading the tile again reuses it whatever the block count.
    if (tile->positions == nullptr) tile->positions = (int32_t *)std::calloc(1024, sizeof(int32_t));
    if (tile->positions == nullptr) return fail(DAM_ERR_MEMORY);
    uint8_t b[4 * 1024];
    // One entry more than there are blocks, so the last block has a following entry too.
    const size_t bytes = 4 * ((size_t)tile->blockCount + 1);
    if (!dam_ReadAt(f, table, b, bytes)) return fail(DAM_ERR_TILE_HEADER);
    for (int32_t k = 0; k <= tile->blockCount; k++) tile->positions[k] = le_I32(b + 4 * k);
  }

  const int32_t aux = le_I32(h + 132);
  // Comes after SetRoot, which would clear the water levels. The result is ignored: a tile loads
  // without this data.
  if (aux != 0) DamTile_LoadAuxiliaryData(tile, f, offset, aux);
  std::fclose(f);
  return 0;
}

}  // namespace dam
