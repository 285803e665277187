// Inside the flash backup blocks: seals, sets and block images.
#pragma once

#include <cstdint>

#include "userdata/backup/bk_flash.h"
#include "userdata/backup/sys_flash.h"

// The seal of a set: in the settings block at its first unused byte, in a
// marker or track set at the end of its last block.
struct BkmSeal {
  uint32_t magic;  // BKM_SEAL_MAGIC
  uint32_t generation;
  uint32_t length;  // bytes covered: the settings regions, or the stream
  uint32_t crc;     // CRC-32 of them
};
static_assert(sizeof(BkmSeal) == 16);
constexpr uint32_t BKM_SEAL_MAGIC = 0x4C414553u;  // "SEAL"
constexpr int32_t BKM_STREAM_SEAL_AT = SYS_FLASH_BLOCK_SIZE - (int32_t)sizeof(BkmSeal);
constexpr int32_t BKM_MAX_SET = 3;
constexpr int32_t BKM_STREAM_MAX = BKM_MAX_SET * BKM_PAYLOAD;

uint32_t bkm_Crc(const uint8_t *bytes, uint32_t length);
// A seal whose magic, length and checksum agree with the bytes.
bool bkm_SealHolds(const BkmSeal &seal, const uint8_t *bytes, uint32_t length);

// The newest valid settings block (-1 none) and its generation; with
// image, its first BKM_SETTINGS_END + 16 bytes are read into it. Without
// any sealed block, the first settings block whose seal bytes are still
// erased (written without a seal) is taken, with generation 0.
int32_t bkm_CurrentSettings(uint32_t *generation, uint8_t *image);

// The newest valid marker (first tag 5) or track (first tag 2) set: its
// blocks (-1 when unused), generation and stream, read into stream.
struct BkmSet {
  int32_t blocks[BKM_MAX_SET];
  uint32_t generation;
  int32_t length;
};
bool bkm_CurrentStream(int32_t firstTag, BkmSet *set, uint8_t *stream);
// The generation after every set of the item.
uint32_t bkm_NextStreamGeneration(int32_t firstTag);

// A stream (flags 1 route, 2 markers, 4 tracks) read into the page at
// storage with its side tables in extra; a refused stream leaves the page
// empty and gives the reader's status.
QMX_Status bkm_ReadItem(int32_t flags, const uint8_t *stream, int32_t length, uint8_t *storage, ExtraPage *extra);
// Reads up to capacity bytes of a card file; 0x18000105 when it cannot be
// opened or read.
QMX_Status bkm_ReadCardFile(const char *path, uint8_t *buffer, int32_t capacity, int32_t *length);

struct QMX_Page;

// The pages asked for, locked in the order route, markers, tracks, then
// BKP_SEM taken, waiting as long as needed; all given back in reverse
// order when the hold ends. status: the first failure (nothing then held).
class BkmHold {
 public:
  BkmHold(bool route, bool markers, bool tracks);
  ~BkmHold();
  BkmHold(const BkmHold &) = delete;
  BkmHold &operator=(const BkmHold &) = delete;
  QMX_Status status;

 private:
  QMX_Page *pages_[3];
  int locked_ = 0;
  bool semaphore_ = false;
};
