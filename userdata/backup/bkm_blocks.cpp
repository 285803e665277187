// The flash backup blocks: tags, the choice of blocks, seals and the search
// for the newest valid copy of each item.
#include <zlib.h>

#include <cstring>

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

// Reads the payload of a set's blocks into one stream.
bool ReadStream(const int32_t *blocks, int32_t count, uint8_t *stream)
{
  for (int32_t i = 0; i < count; ++i)
    if (sys_ReadFlashBlock(blocks[i], stream + i * BKM_PAYLOAD, 4, BKM_PAYLOAD) != QMX_SUCCESS) return false;
  return true;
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
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    if (Usable(bkm_GetFlashTag(n), tag)) {
      *out = n;
      return QMX_SUCCESS;
    }
  }
  return BKM_ERR_BLOCK;
}

QMX_Status bkm_GetFreeBlock(int32_t first, int32_t out[3], int32_t tag)
{
  out[0] = first;
  out[1] = out[2] = -1;
  int32_t found = 1;
  for (int n = 0; n < SYS_FLASH_BLOCKS && found < 3; ++n)
    if (n != first && Usable(bkm_GetFlashTag(n), tag)) out[found++] = n;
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

int32_t bkm_CurrentSettings(uint32_t *generation, uint8_t *image)
{
  static uint8_t read[BKM_SETTINGS_END + sizeof(BkmSeal)];
  int32_t best = -1, unsealed = -1;
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    if (bkm_GetFlashTag(n) != BKM_TAG_SETTINGS) continue;
    if (sys_ReadFlashBlock(n, read, 0, sizeof read) != QMX_SUCCESS) continue;
    BkmSeal seal;
    std::memcpy(&seal, read + BKM_SETTINGS_END, sizeof seal);
    if (!bkm_SealHolds(seal, read + 4, BKM_SETTINGS_END - 4)) {
      // A block written without a seal (its unused bytes still erased):
      // the first such block stands in when no sealed block exists.
      bool erased = true;
      for (size_t k = 0; k < sizeof seal; ++k) erased = erased && read[BKM_SETTINGS_END + k] == 0xFF;
      if (erased && unsealed < 0) unsealed = n;
      continue;
    }
    if (best >= 0 && seal.generation <= *generation) continue;
    best = n;
    *generation = seal.generation;
    if (image != nullptr) std::memcpy(image, read, sizeof read);
  }
  if (best >= 0 || unsealed < 0) return best;
  if (image != nullptr && sys_ReadFlashBlock(unsealed, image, 0, sizeof read) != QMX_SUCCESS) return -1;
  *generation = 0;
  return unsealed;
}

bool bkm_CurrentStream(int32_t firstTag, BkmSet *set, uint8_t *stream)
{
  static uint8_t work[BKM_STREAM_MAX];
  int32_t byPlace[BKM_MAX_SET][SYS_FLASH_BLOCKS];
  int32_t counts[BKM_MAX_SET] = {};
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    int32_t t = bkm_GetFlashTag(n) - firstTag;
    if (t >= 0 && t < BKM_MAX_SET) byPlace[t][counts[t]++] = n;
  }
  bool found = false;
  int32_t kind = firstTag == BKM_TAG_MARKERS ? 2 : 4;
  // Every combination of a first, second and third block; few blocks.
  for (int32_t a = 0; a < counts[0]; ++a) {
    int32_t blocks[BKM_MAX_SET] = {byPlace[0][a], -1, -1};
    if (!ReadStream(blocks, 1, work)) continue;
    int32_t length = bkm_GetBytesToWrite(work, kind);
    if (length <= 0 || length > BKM_STREAM_MAX) continue;
    int32_t need = 1;
    while (length > (need - 1) * BKM_PAYLOAD + (BKM_STREAM_SEAL_AT - 4)) ++need;
    if (need > BKM_MAX_SET) continue;
    int32_t bCount = need >= 2 ? counts[1] : 1, cCount = need >= 3 ? counts[2] : 1;
    for (int32_t b = 0; b < bCount; ++b) {
      for (int32_t c = 0; c < cCount; ++c) {
        if (need >= 2) blocks[1] = byPlace[1][b];
        if (need >= 3) blocks[2] = byPlace[2][c];
        if (!ReadStream(blocks + 1, need - 1, work + BKM_PAYLOAD)) continue;
        BkmSeal seal;
        std::memcpy(&seal, work + (need - 1) * BKM_PAYLOAD + BKM_STREAM_SEAL_AT - 4, sizeof seal);
        if (!bkm_SealHolds(seal, work, (uint32_t)length)) continue;
        if (found && seal.generation <= set->generation) continue;
        found = true;
        std::memcpy(set->blocks, blocks, sizeof blocks);
        set->generation = seal.generation;
        set->length = length;
        if (stream != nullptr) std::memcpy(stream, work, (size_t)length);
      }
    }
  }
  return found;
}

uint32_t bkm_NextStreamGeneration(int32_t firstTag)
{
  BkmSet set;
  return bkm_CurrentStream(firstTag, &set, nullptr) ? set.generation + 1 : 1;
}
