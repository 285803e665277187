// The flash backup blocks: tags, the choice of blocks, seals and the search
// for the newest valid copy of each item.
#include <sys/mman.h>
#include <zlib.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "frontend/task/fd_heap.h"
#include "userdata/backup/bkm_internal.h"
#include "userdata/records/mtf_record.h"

namespace {

const uint8_t kTags[9][4] = {{0xFF, 0xFF, 0xFF, 0xFF}, {0xAA, 0xAA, 0x00, 0x00}, {0xAA, 0xAA, 0x55, 0x00},
                             {0xAA, 0xAA, 0x55, 0x55}, {0xAA, 0xAA, 0x55, 0xAA}, {0xAA, 0xAA, 0xAA, 0x00},
                             {0xAA, 0xAA, 0xAA, 0x55}, {0xAA, 0xAA, 0xAA, 0xAA}, {0x00, 0x00, 0x00, 0x00}};

// Compared as strings of at most 4 bytes.
bool TagMatches(const uint8_t *bytes, const uint8_t *tag)
{
  for (int i = 0; i < 4; ++i) {
    if (bytes[i] != tag[i]) return false;
    if (tag[i] == 0) return true;
  }
  return true;
}

bool Usable(int32_t tag, int32_t wanted) { return tag == BKM_TAG_FREE || tag == BKM_TAG_UNREADABLE || tag == wanted; }

void KeptLevels(int32_t level[SYS_FLASH_BLOCKS]);

// Up to `wanted` blocks that are free, unreadable or have the tag, in
// block order, leaving out `skip`.
void ChooseBlocks(int32_t skip, int32_t *out, int32_t tag, int32_t wanted)
{
  // An obsolete block that holds an item's previous copy is taken last,
  // so that a copy damaged later can still be restored from it.
  int32_t level[SYS_FLASH_BLOCKS] = {};
  if (tag == BKM_TAG_OBSOLETE) {
    KeptLevels(level);
    bkm_ReleaseBlocks();
  }
  int32_t found = 0;
  for (int32_t keep = 0; keep <= 2 && found < wanted; ++keep)
    for (int n = 0; n < SYS_FLASH_BLOCKS && found < wanted; ++n)
      if (n != skip && level[n] == keep && Usable(bkm_GetFlashTag(n), tag)) out[found++] = n;
}

}  // namespace

int32_t bkm_GetFlashTag(int n)
{
  uint8_t bytes[4];
  if (sys_ReadFlashBlock(n, bytes, 0, 4) != QMX_SUCCESS) return BKM_TAG_UNREADABLE;
  int32_t found = BKM_TAG_UNKNOWN;
  for (int32_t t = 0; t < 9; ++t)
    if (TagMatches(bytes, kTags[t])) found = t;
  return found;
}

QMX_Status bkm_SetFlashTag(int n, int32_t tag)
{
  if (tag < 0 || tag > 8) return BKM_ERR_BLOCK;
  return sys_WriteFlashBlock(n, kTags[tag], 0, 4);
}

QMX_Status bkm_GetOldGoodBlock(int32_t *out, int32_t tag)
{
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    int32_t t = bkm_GetFlashTag(n);
    if (t == tag || (tag == BKM_TAG_OBSOLETE && t == BKM_TAG_FREE)) {
      *out = n;
      return QMX_SUCCESS;
    }
  }
  return QMX_SUCCESS;
}

QMX_Status bkm_GetAvailableBlock(int32_t *out, int32_t tag)
{
  int32_t chosen = -1;
  ChooseBlocks(-1, &chosen, tag, 1);
  if (chosen < 0) return BKM_ERR_BLOCK;
  *out = chosen;
  return QMX_SUCCESS;
}

QMX_Status bkm_GetFreeBlock(int32_t first, int32_t out[3], int32_t tag)
{
  out[0] = first;
  out[1] = out[2] = -1;
  ChooseBlocks(first, out + 1, tag, 2);
  return QMX_SUCCESS;
}

int32_t bkm_GetBytesToWrite(const uint8_t *header, int32_t kind)
{
  if (kind == 1 || kind == 2) {
    MtfRMHeader h;
    std::memcpy(&h, header, sizeof h);
    // A count from a foreign file may be huge: never wrap to a small length.
    int64_t bytes = 48 * (int64_t)h.points + (kind == 1 ? 36 : 120);
    return bytes > INT32_MAX ? INT32_MAX : (int32_t)bytes;
  }
  if (kind == 4) {
    MtfTrackHeader h;
    std::memcpy(&h, header, sizeof h);
    return 28 * h.totalPoints + 60 * h.segments + 64;
  }
  return 0;
}

QMX_Status bkm_GetItemDetails(int32_t kind, int32_t *offset, int32_t *length)
{
  switch (kind) {
  case 8:
    *offset = BKM_SETTINGS_AT;
    *length = FD_CONST_PAGE_SIZE;
    return QMX_SUCCESS;
  case 1:
    *offset = BKM_ROUTE_AT;
    *length = BKM_ROUTE_BYTES;
    return QMX_SUCCESS;
  case 16:
    *offset = BKM_AUTO_TRACK_AT;
    *length = FD_AUTOTRACK_PAGE_SIZE;
    return QMX_SUCCESS;
  default: return BKM_ERR_BLOCK;
  }
}

TrackInfo *bkm_GetTrackInfoPtr(ExtraPage *extra) { return extra->tracks; }
TrackPointInfo *bkm_GetTrackPointInfoPtr(ExtraPage *extra) { return extra->points; }

uint32_t bkm_Crc(const uint8_t *bytes, uint32_t length) { return (uint32_t)crc32(0L, bytes, length); }

bool bkm_SealHolds(const BkmSeal &seal, const uint8_t *bytes, uint32_t length)
{
  return seal.magic == BKM_SEAL_MAGIC && seal.length == length && seal.crc == bkm_Crc(bytes, length);
}

namespace {

// Every block read whole once per search, with its tag. The copy is
// mapped by a search and given back once the search's reader is done
// (bkm_ReleaseBlocks), so that it takes no memory between searches.
using Block = uint8_t[SYS_FLASH_BLOCK_SIZE];
Block *gBlock = nullptr;
int32_t gTag[SYS_FLASH_BLOCKS];

void ReadAllBlocks()
{
  if (gBlock == nullptr) {
    void *copy =
        mmap(nullptr, sizeof(Block) * SYS_FLASH_BLOCKS, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy != MAP_FAILED) gBlock = static_cast<Block *>(copy);
  }
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    gTag[n] = BKM_TAG_UNREADABLE;
    if (gBlock == nullptr) continue;
    if (sys_ReadFlashBlock(n, gBlock[n], 0, SYS_FLASH_BLOCK_SIZE) != QMX_SUCCESS) continue;
    gTag[n] = BKM_TAG_UNKNOWN;
    for (int32_t t = 0; t < 9; ++t)
      if (TagMatches(gBlock[n], kTags[t])) gTag[n] = t;
  }
}

// A settings image whose seal holds in block n.
bool SettingsSealed(int n, uint32_t *generation)
{
  BkmSeal seal;
  std::memcpy(&seal, gBlock[n] + BKM_SETTINGS_END, sizeof seal);
  if (!bkm_SealHolds(seal, gBlock[n] + 4, BKM_SETTINGS_END - 4)) return false;
  *generation = seal.generation;
  return true;
}

// Newest generation first, keeping the order of equal ones.
template <typename T>
void NewestFirst(T *items, int32_t from, int32_t to)
{
  for (int32_t i = from + 1; i < to; ++i)
    for (int32_t j = i; j > from && items[j].generation > items[j - 1].generation; --j)
      std::swap(items[j], items[j - 1]);
}

int32_t ListSettings(BkmCopy *copies, int32_t *damaged)
{
  int32_t count = 0, unsealed = -1;
  *damaged = 0;
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    if (gTag[n] != BKM_TAG_SETTINGS) continue;
    uint32_t generation = 0;
    if (SettingsSealed(n, &generation)) {
      copies[count++] = {n, generation, false};
      continue;
    }
    // A block written without a seal (its unused bytes still erased)
    // stands in when no sealed block exists; anything else is damage.
    bool erased = true;
    for (size_t k = 0; k < sizeof(BkmSeal); ++k) erased = erased && gBlock[n][BKM_SETTINGS_END + k] == 0xFF;
    if (!erased)
      ++*damaged;
    else if (unsealed < 0)
      unsealed = n;
  }
  NewestFirst(copies, 0, count);
  if (count == 0 && unsealed >= 0) copies[count++] = {unsealed, 0, false};
  int32_t older = count;
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    uint32_t generation = 0;
    if (gTag[n] == BKM_TAG_OBSOLETE && SettingsSealed(n, &generation)) copies[count++] = {n, generation, true};
  }
  NewestFirst(copies, older, count);
  return count;
}

int32_t BlocksFor(int32_t length)
{
  int32_t need = 1;
  while (length > (need - 1) * BKM_PAYLOAD + (BKM_STREAM_SEAL_AT - 4)) ++need;
  return need;
}

// The set whose first block is `first` and whose other blocks are taken
// from `candidates` for each place, when its seal holds.
bool SetFrom(int32_t first, int32_t kind, const int32_t candidates[BKM_MAX_SET][SYS_FLASH_BLOCKS],
             const int32_t counts[BKM_MAX_SET], BkmSet *set)
{
  int32_t length = bkm_GetBytesToWrite(gBlock[first] + 4, kind);
  if (length <= 0 || length > BKM_STREAM_MAX) return false;
  int32_t need = BlocksFor(length);
  if (need > BKM_MAX_SET) return false;
  int32_t bCount = need >= 2 ? counts[1] : 1, cCount = need >= 3 ? counts[2] : 1;
  for (int32_t b = 0; b < bCount; ++b) {
    for (int32_t c = 0; c < cCount; ++c) {
      int32_t blocks[BKM_MAX_SET] = {first, need >= 2 ? candidates[1][b] : -1, need >= 3 ? candidates[2][c] : -1};
      if (blocks[1] == first || blocks[2] == first || (need >= 3 && blocks[1] == blocks[2])) continue;
      BkmSeal seal;
      std::memcpy(&seal, gBlock[blocks[need - 1]] + BKM_STREAM_SEAL_AT, sizeof seal);
      if (seal.magic != BKM_SEAL_MAGIC || seal.length != (uint32_t)length) continue;
      uLong crc = crc32(0L, Z_NULL, 0);
      for (int32_t i = 0; i < need; ++i) {
        int32_t bytes = length - i * BKM_PAYLOAD < BKM_PAYLOAD ? length - i * BKM_PAYLOAD : BKM_PAYLOAD;
        crc = crc32(crc, gBlock[blocks[i]] + 4, (uInt)bytes);
      }
      if ((uint32_t)crc != seal.crc) continue;
      std::memcpy(set->blocks, blocks, sizeof blocks);
      set->generation = seal.generation;
      set->length = length;
      return true;
    }
  }
  return false;
}

// The header's type says which stream an obsolete block began.
bool BeginsStream(int n, int32_t firstTag)
{
  uint8_t type = gBlock[n][4 + 2];
  return firstTag == BKM_TAG_MARKERS ? type == MTF_TYPE_MARKERS : (type == 4 || type == 5);
}

int32_t ListSets(int32_t firstTag, BkmSet *sets, int32_t *damaged)
{
  int32_t kind = firstTag == BKM_TAG_MARKERS ? 2 : 4;
  int32_t count = 0;
  *damaged = 0;
  for (int pass = 0; pass < 2; ++pass) {
    // Current sets by the place their tags give, then older sets among
    // the obsolete blocks, whose place only the stream tells.
    int32_t candidates[BKM_MAX_SET][SYS_FLASH_BLOCKS], counts[BKM_MAX_SET] = {};
    for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
      for (int32_t p = 0; p < BKM_MAX_SET; ++p) {
        bool fits = pass == 0 ? gTag[n] == firstTag + p : gTag[n] == BKM_TAG_OBSOLETE;
        if (fits) candidates[p][counts[p]++] = n;
      }
    }
    int32_t from = count;
    for (int32_t a = 0; a < counts[0] && count < BKM_MAX_SETS; ++a) {
      int32_t first = candidates[0][a];
      if (pass == 1 && !BeginsStream(first, firstTag)) continue;
      if (SetFrom(first, kind, candidates, counts, &sets[count])) {
        sets[count++].older = pass == 1;
      } else if (pass == 0) {
        ++*damaged;
      }
    }
    NewestFirst(sets, from, count);
  }
  return count;
}

// How much an obsolete block is worth keeping: 2 when it holds the
// previous copy of the settings block or of the marks, 1 of the tracks.
void KeptLevels(int32_t level[SYS_FLASH_BLOCKS])
{
  ReadAllBlocks();
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) level[n] = 0;
  BkmCopy copies[SYS_FLASH_BLOCKS];
  int32_t damaged = 0, count = ListSettings(copies, &damaged);
  for (int32_t i = 0; i < count; ++i) {
    if (!copies[i].older) continue;
    level[copies[i].block] = 2;
    break;
  }
  for (int32_t firstTag : {BKM_TAG_MARKERS, BKM_TAG_TRACKS}) {
    BkmSet sets[BKM_MAX_SETS];
    count = ListSets(firstTag, sets, &damaged);
    for (int32_t i = 0; i < count; ++i) {
      if (!sets[i].older) continue;
      for (int32_t b : sets[i].blocks)
        if (b >= 0 && level[b] == 0) level[b] = firstTag == BKM_TAG_MARKERS ? 2 : 1;
      break;
    }
  }
}

}  // namespace

int32_t bkm_ListSettingsCopies(BkmCopy copies[SYS_FLASH_BLOCKS], int32_t *damaged)
{
  ReadAllBlocks();
  return ListSettings(copies, damaged);
}

int32_t bkm_ListSets(int32_t firstTag, BkmSet sets[BKM_MAX_SETS], int32_t *damaged)
{
  ReadAllBlocks();
  return ListSets(firstTag, sets, damaged);
}

void bkm_ReleaseBlocks(void)
{
  if (gBlock == nullptr) return;
  munmap(gBlock, sizeof(Block) * SYS_FLASH_BLOCKS);
  gBlock = nullptr;
}

bool bkm_BlocksHeld(void) { return gBlock != nullptr; }

void bkm_CopySettings(const BkmCopy &copy, uint8_t *image)
{
  if (gBlock == nullptr) return;
  std::memcpy(image, gBlock[copy.block], BKM_SETTINGS_END + sizeof(BkmSeal));
}

void bkm_CopySet(const BkmSet &set, uint8_t *stream)
{
  if (gBlock == nullptr) return;
  for (int32_t i = 0; i < BKM_MAX_SET && set.blocks[i] >= 0; ++i) {
    int32_t at = i * BKM_PAYLOAD, bytes = set.length - at < BKM_PAYLOAD ? set.length - at : BKM_PAYLOAD;
    if (bytes > 0) std::memcpy(stream + at, gBlock[set.blocks[i]] + 4, (size_t)bytes);
  }
}

int32_t bkm_CurrentSettings(uint32_t *generation, uint8_t *image)
{
  BkmCopy copies[SYS_FLASH_BLOCKS];
  int32_t damaged = 0;
  const bool found = bkm_ListSettingsCopies(copies, &damaged) > 0;
  if (found) {
    *generation = copies[0].generation;
    if (image != nullptr) bkm_CopySettings(copies[0], image);
  }
  bkm_ReleaseBlocks();
  return found ? copies[0].block : -1;
}

bool bkm_CurrentStream(int32_t firstTag, BkmSet *set, uint8_t *stream)
{
  BkmSet sets[BKM_MAX_SETS];
  int32_t damaged = 0;
  const bool found = bkm_ListSets(firstTag, sets, &damaged) > 0;
  if (found) {
    *set = sets[0];
    if (stream != nullptr) bkm_CopySet(sets[0], stream);
  }
  bkm_ReleaseBlocks();
  return found;
}

uint32_t bkm_NextStreamGeneration(int32_t firstTag)
{
  // Older copies count too, so that a copy made after the item was
  // emptied is newer than every copy left behind.
  BkmSet sets[BKM_MAX_SETS];
  int32_t damaged = 0, count = bkm_ListSets(firstTag, sets, &damaged);
  bkm_ReleaseBlocks();
  uint32_t newest = 0;
  for (int32_t i = 0; i < count; ++i) newest = sets[i].generation > newest ? sets[i].generation : newest;
  return newest + 1;
}
