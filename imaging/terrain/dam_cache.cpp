// The block cache shared by every tile of the open dataset: equal slots in
// one area, a stack of free slots, and a list of occupied slots from most to
// least recently used with a marker that separates the blocks of the current
// refinement from older ones. Also the load buffer and reading one block.
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

// The first usedCount entries of freeStack are stale; the slot numbers from there on are free.
// listCount counts the linked entries including the marker, so it can be one more than usedCount.
DamBlockCache gBlockCache;
// Stands in for a block when no slot is free, so DamBlock_Acquire never returns null. Callers test
// for BLOCK_UNUSABLE, and slot -1 makes touching or discarding it do nothing.
DamBlock gNullBlock = {-1, nullptr, nullptr, nullptr, nullptr, -1, BLOCK_UNUSABLE};
uint8_t *gLoadBuffer = nullptr;
int32_t gLoadBufferSize = 0;
int32_t gOwnsLoadBuffer = 0;
DamLoadBlockFn gLoadBlockCallback = DoLoadBlock;

namespace {

uint8_t sBlockTmp[kBlockScratchSize];

// The block must be linked. The list ends are real entries, so neither neighbour is null, and the
// cleared prev afterwards is the sign for "not in the list" that other functions test.
void Unlink(DamBlock *b)
{
  b->prev->next = b->next;
  b->next->prev = b->prev;
  b->prev = b->next = nullptr;
}

void LinkAfterHead(DamBlock *b)
{
  DamBlock *head = &gBlockCache.head;
  b->prev = head;
  b->next = head->next;
  head->next->prev = b;
  head->next = b;
}

}  // namespace

// Returns the size of the slot area in bytes, or 0 on failure. Memory passed in must hold count x
// size bytes and stays the caller's. Four slots of 1000 bytes give 4000, with slot 3 starting at
// byte 3000.
int32_t InitBlockCache(int32_t count, int32_t size, void *memory)
{
  DamBlockCache &c = gBlockCache;
  std::memset(&c, 0, sizeof c);
  if (count <= 0 || size <= 0) return 0;
  const size_t total = (size_t)count * (size_t)size;
  c.data = memory != nullptr ? (uint8_t *)memory : (uint8_t *)std::malloc(total);
  c.ownsData = memory == nullptr;
  c.blocks = (DamBlock *)std::calloc((size_t)count, sizeof(DamBlock));
  c.freeStack = (int32_t *)std::malloc((size_t)count * sizeof(int32_t));
  if (c.data == nullptr || c.blocks == nullptr || c.freeStack == nullptr) {
    // Works on a half-built cache: ownsData is already set and freeing a null pointer does
    // nothing.
    ReleaseBlockCache();
    return 0;
  }
  c.slotCount = count;
  c.blockSize = size;
  for (int32_t i = 0; i < count; i++) {
    c.blocks[i] = {i, nullptr, nullptr, c.data + (size_t)i * size, nullptr, -1, BLOCK_FREE};
    c.freeStack[i] = i;
  }
  c.head = {-1, nullptr, &c.tail, nullptr, nullptr, -1, BLOCK_UNUSABLE};
  c.tail = {-1, &c.head, nullptr, nullptr, nullptr, -1, BLOCK_UNUSABLE};
  // The marker starts outside the list; its null prev tells DamTile_ReleaseUnusedBlocks that no
  // refinement has begun.
  c.marker = {-1, nullptr, nullptr, nullptr, nullptr, -1, BLOCK_UNUSABLE};
  return (int32_t)total;
}

void ReleaseBlockCache(void)
{
  DamBlockCache &c = gBlockCache;
  if (c.ownsData) std::free(c.data);
  std::free(c.blocks);
  std::free(c.freeStack);
  std::memset(&c, 0, sizeof c);
}

// The previous buffer is released first, so it is gone even when this call returns 0.
int32_t InitLoadBuffer(int32_t size, void *memory)
{
  ReleaseLoadBuffer();
  if (size <= 0) return 0;
  gLoadBuffer = memory != nullptr ? (uint8_t *)memory : (uint8_t *)std::malloc((size_t)size);
  gOwnsLoadBuffer = memory == nullptr;
  if (gLoadBuffer == nullptr) {
    gOwnsLoadBuffer = 0;
    return 0;
  }
  gLoadBufferSize = size;
  return 1;
}

void ReleaseLoadBuffer(void)
{
  if (gOwnsLoadBuffer) std::free(gLoadBuffer);
  gLoadBuffer = nullptr;
  gLoadBufferSize = 0;
  gOwnsLoadBuffer = 0;
}

// Finds the block's slot or pops a free one. It doesn't evict: a full cache gives gNullBlock until
// blocks are discarded. A block that already has a slot keeps its place in the list, and the block
// number must be in range. With usedCount 2 and a fresh stack 0, 1, 2, 3, slot 2 is taken and
// usedCount becomes 3.
DamBlock *DamBlock_Acquire(DamTile *tile, int32_t block)
{
  DamBlockCache &c = gBlockCache;
  if (tile->slots[block] >= 0) return &c.blocks[tile->slots[block]];
  if (c.blocks == nullptr || c.usedCount >= c.slotCount) return &gNullBlock;
  DamBlock *b = &c.blocks[c.freeStack[c.usedCount]];
  c.usedCount++;
  c.listCount++;
  LinkAfterHead(b);
  b->state = BLOCK_FREE;
  b->owner = tile;
  b->block = (int16_t)block;
  tile->slots[block] = (int16_t)b->slot;
  return b;
}

// Moving a block to the front also carries it ahead of the marker, which protects it from
// DamTile_ReleaseUnusedBlocks. The number of entries stays the same, so listCount is not changed.
void DamBlock_Touch(DamBlock *b)
{
  if (b->slot < 0 || gBlockCache.head.next == b) return;
  if (b->prev != nullptr) Unlink(b);
  LinkAfterHead(b);
}

void DamTile_DiscardBlock(DamBlock *b)
{
  DamBlockCache &c = gBlockCache;
  if (b->slot < 0 || b->owner == nullptr) return;
  DamTile *owner = b->owner;
  // Taken before the state is reset below, since the tile's count is corrected last.
  const bool wasLoaded = b->state == BLOCK_LOADED;
  owner->slots[b->block] = -1;
  if (c.usedCount > 0 && b->prev != nullptr) {
    Unlink(b);
    c.listCount--;
    c.usedCount--;
    // The slot goes back on top of the stack and is the next one handed out. Discarding slot 0 at
    // usedCount 3 makes usedCount 2 and stores 0 in entry 2.
    c.freeStack[c.usedCount] = b->slot;
    b->state = BLOCK_FREE;
    b->owner = nullptr;
    b->block = -1;
  }
  // Only blocks that were read count as loaded.
  if (wasLoaded) owner->loadedBlocks--;
}

void DamTile_DiscardAllBlocks(DamTile *tile)
{
  for (int32_t k = 0; k < 1024; k++)
    if (tile->slots[k] >= 0) DamTile_DiscardBlock(&gBlockCache.blocks[tile->slots[k]]);
  tile->loadedBlocks = 0;
}

// A result of 0 also covers a block that is already loaded or being read. Otherwise the result is
// the callback's own.
int32_t DamTile_LoadBlock(DamTile *tile, int32_t block)
{
  if (block < 0 || block >= tile->blockCount) return DAM_ERR_RANGE;
  DamBlock *b = DamBlock_Acquire(tile, block);
  if (b->state == BLOCK_UNUSABLE) return DAM_ERR_NO_SLOT;
  if (b->state != BLOCK_FREE) return 0;
  // Set before the callback runs, so another request for the same block returns 0 instead of
  // starting a second read.
  b->state = BLOCK_READING;
  return gLoadBlockCallback(tile->number, block);
}

// Frees from the least recently used end and stops at the marker, returning the number freed. For
// the list A, B, marker, C, D a max of 5 frees D and C and returns 2; a max of 1 frees D alone.
int32_t DamTile_ReleaseUnusedBlocks(int32_t max)
{
  DamBlockCache &c = gBlockCache;
  if (c.marker.prev == nullptr) return 0;
  const int32_t before = c.listCount;
  while (max > 0 && c.tail.prev != &c.marker) {
    DamTile_DiscardBlock(c.tail.prev);
    max--;
  }
  return before - c.listCount;
}

// destLength carries the room in dest on entry and the bytes produced on return. The result is
// zlib's code, 0 for success.
int32_t Zipper_DecodeData(const uint8_t *src, int32_t length, uint8_t *dest, int32_t *destLength)
{
  uLongf out = (uLongf)*destLength;
  int result = uncompress(dest, &out, src, (uLong)length);
  *destLength = (int32_t)out;
  return result;
}

namespace {

// Reads block `block` of the tile into the descriptor's slot: 0 or a code.
int32_t ReadBlock(FILE *f, const DamTile *tile, int64_t base, int32_t block, DamBlock *b)
{
  const int32_t size = tile->blockSize;
  if (tile->layout & LAYOUT_FIXED) {
    // Fixed blocks lie back to back: with blockTable 512 and size 1000, block 3 starts at base +
    // 3512.
    int64_t at = base + tile->blockTable + (int64_t)block * size;
    return dam_ReadAt(f, at, b->data, (size_t)size) ? 0 : DAM_ERR_SHORT_READ;
  }
  // The length comes from the next block's position, so the table needs one entry more than there
  // are blocks.
  const int64_t from = tile->positions[block];
  const int64_t length = (int64_t)tile->positions[block + 1] - from;
  if (tile->layout & LAYOUT_ZLIB) {
    // The compressed bytes must fit the scratch buffer before they are read into it.
    if (length < 1 || length > kBlockScratchSize) return DAM_ERR_SHORT_READ;
    if (!dam_ReadAt(f, base + from, sBlockTmp, (size_t)length)) return DAM_ERR_SHORT_READ;
    int32_t out = size;
    int32_t result = Zipper_DecodeData(sBlockTmp, (int32_t)length, b->data, &out);
    if (result == Z_OK && out != size) return Z_DATA_ERROR;  // a block is always whole
    return result;
  }
  if (length < 0 || length > size) return DAM_ERR_SHORT_READ;
  if (!dam_ReadAt(f, base + from, b->data, (size_t)length)) return DAM_ERR_SHORT_READ;
  // A block stored short is filled up with zeros, so nothing from the slot's previous block
  // remains: 700 stored bytes of 1000 leave 300 zeros.
  std::memset(b->data + length, 0, (size_t)(size - length));
  return 0;
}

}  // namespace

// The default callback. The tile must already be loaded; the file is opened for this one block and
// closed again on every path after that. DamBlock_Acquire finds the slot DamTile_LoadBlock has
// taken, or takes one when this is called directly.
int32_t DoLoadBlock(int32_t tile, int32_t block)
{
  DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  if (t == nullptr) return DAM_ERR_NOT_LOADED;
  if (block < 0 || block >= t->blockCount) return DAM_ERR_RANGE;
  char path[DAM_PATH_SIZE];
  int32_t offset = 0;
  if (!DatasetMgr_GetTileFileInfo(&gDatasetMgr, tile, path, &offset)) return DAM_ERR_BLOCK_FILE;
  FILE *f = dam_OpenFile(path);
  if (f == nullptr) return DAM_ERR_BLOCK_FILE;
  DamBlock *b = DamBlock_Acquire(t, block);
  if (b->state == BLOCK_UNUSABLE) {
    std::fclose(f);
    return DAM_ERR_NO_SLOT;
  }
  b->state = BLOCK_READING;
  // The offset is taken as unsigned, so files past 2 GB work: a stored -2147483648 means position
  // 2147483648.
  int32_t result = ReadBlock(f, t, (uint32_t)offset, block, b);
  std::fclose(f);
  if (result == 0) {
    t->loadedBlocks++;
    b->state = BLOCK_LOADED;
  }
  return result;
}

// ---- Public block operations -------------------------------------------------

int32_t GetLoadedBlocks(void) { return gBlockCache.listCount; }

int32_t DiscardUnusedBlocks(int32_t max) { return DamTile_ReleaseUnusedBlocks(max); }

// Puts the marker at the front, which makes every block now in the list older than the new
// refinement. Blocks touched or acquired later land ahead of it. If it is already first, nothing
// has been used since the last call.
void BeginNewRefinement(void)
{
  DamBlockCache &c = gBlockCache;
  if (c.blocks == nullptr || c.head.next == &c.marker) return;
  if (c.marker.prev != nullptr) {
    Unlink(&c.marker);
    c.listCount--;
  }
  LinkAfterHead(&c.marker);
  c.listCount++;
}

DamLoadBlockFn SetLoadBlockCallback(DamLoadBlockFn fn)
{
  DamLoadBlockFn previous = gLoadBlockCallback;
  // Null restores the default, so the pointer can be called without a test.
  gLoadBlockCallback = fn != nullptr ? fn : DoLoadBlock;
  return previous;
}

int32_t DiscardAllTileBlocks(int32_t tile) { return DatasetMgr_DiscardAllTileBlocks(&gDatasetMgr, tile); }

// Tells an invalid tile number (-1) from a valid tile that is not loaded (0).
int32_t GetTileLoadedBlocks(int32_t tile)
{
  if (!DatasetMgr_ValidTile(&gDatasetMgr, tile)) return -1;
  DamTile *t = gDatasetMgr.loaded[tile];
  return t != nullptr ? t->loadedBlocks : 0;
}

int32_t GetTileBlocks(int32_t tile)
{
  if (!DatasetMgr_ValidTile(&gDatasetMgr, tile)) return -1;
  DamTile *t = gDatasetMgr.loaded[tile];
  return t != nullptr ? t->blockCount : 0;
}

}  // namespace dam
