// Inside the flash backup blocks: seals, sets and block images.
#pragma once

#include <cstdint>

#include "userdata/backup/bk_flash.h"
#include "kernel/devices/sys_flash.h"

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

// A copy of the settings block that passes its checks: its block, its
// generation, and whether it is an older copy left in an obsolete block.
struct BkmCopy {
  int32_t block;
  uint32_t generation;
  bool older;
};
// Every settings copy that passes its checks, in the order of use: sealed
// settings blocks newest first; without any, the first settings block
// whose seal bytes are still erased (written without a seal, generation
// 0); then obsolete blocks still holding a sealed settings image, newest
// first. *damaged: settings blocks that fail their checks. Reads every
// block; bkm_CopySettings copies a listed image (BKM_SETTINGS_END + 16
// bytes) from what was read.
int32_t bkm_ListSettingsCopies(BkmCopy copies[SYS_FLASH_BLOCKS], int32_t *damaged);
void bkm_CopySettings(const BkmCopy &copy, uint8_t *image);
// Gives back the copy of the blocks a search read (the listing calls
// above leave it for the copies that follow them); bkm_BlocksHeld says
// whether a copy is held. The calls below give it back themselves.
void bkm_ReleaseBlocks(void);
bool bkm_BlocksHeld(void);
// The first listed settings copy (-1 none) and its generation; with
// image, its image is copied into it.
int32_t bkm_CurrentSettings(uint32_t *generation, uint8_t *image);

// A marker (first tag 5) or track (first tag 2) set that passes its
// checks: its blocks (-1 when unused), generation, stream length, and
// whether it lies in obsolete blocks.
struct BkmSet {
  int32_t blocks[BKM_MAX_SET];
  uint32_t generation;
  int32_t length;
  bool older;
};
constexpr int32_t BKM_MAX_SETS = SYS_FLASH_BLOCKS;
// Every set of the item that passes its checks, in the order of use: the
// tagged sets newest first, then the older sets left in obsolete blocks,
// newest first. *damaged: tagged first blocks that begin no valid set.
// bkm_CopySet copies a listed set's stream from what was read.
int32_t bkm_ListSets(int32_t firstTag, BkmSet sets[BKM_MAX_SETS], int32_t *damaged);
void bkm_CopySet(const BkmSet &set, uint8_t *stream);
// The first listed set, its stream read into stream.
bool bkm_CurrentStream(int32_t firstTag, BkmSet *set, uint8_t *stream);
// The generation after every listed set of the item.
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
