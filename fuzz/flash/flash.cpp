// The flash backup blocks and the settings restore: the first input byte
// chooses what the rest is.
//   0  the settings block's contents after its tag (settings record, route
//      region, automatic track), sealed as the writer seals it
//   1  a marker stream, 2 a track stream: sealed over one to three blocks
//   3  raw writes: (block, offset, length, bytes) again and again, tags and
//      seals as the input has them
// Then the start-up restore rebuilds every item from the blocks, the pages
// are walked, and the restored settings record is read as its first users
// read it (the Track menu's density fields, the AIS limits).
#include <algorithm>
#include <cstring>

#include "frontend/settings/fe_constdb.h"
#include "fuzz/user_file.h"
#include "userdata/tracks/tk_density.h"
#include "userdata/ud_frontend_calls.h"

namespace {

void Seal(uint8_t *at, const uint8_t *bytes, uint32_t length)
{
  BkmSeal seal = {BKM_SEAL_MAGIC, 1, length, bkm_Crc(bytes, length)};
  std::memcpy(at, &seal, sizeof seal);
}

void SettingsBlock(const uint8_t *data, size_t size)
{
  static uint8_t block[BKM_SETTINGS_END + sizeof(BkmSeal)];
  std::memset(block, 0, sizeof block);
  std::memcpy(block + 4, data, std::min(size, (size_t)BKM_SETTINGS_END - 4));
  Seal(block + BKM_SETTINGS_END, block + 4, BKM_SETTINGS_END - 4);
  sys_WriteFlashBlock(0, block, 0, sizeof block);
  bkm_SetFlashTag(0, BKM_TAG_SETTINGS);
}

void StreamBlocks(int32_t firstTag, const uint8_t *data, size_t size)
{
  static uint8_t stream[BKM_STREAM_MAX];
  std::memset(stream, 0, sizeof stream);
  std::memcpy(stream, data, std::min(size, sizeof stream));
  int32_t length = bkm_GetBytesToWrite(stream, firstTag == BKM_TAG_MARKERS ? 2 : 4);
  if (length <= 0 || length > BKM_STREAM_MAX) length = (int32_t)std::min(size, sizeof stream);
  int32_t need = 1;
  while (need < BKM_MAX_SET && length > (need - 1) * BKM_PAYLOAD + (BKM_STREAM_SEAL_AT - 4)) ++need;
  static uint8_t block[SYS_FLASH_BLOCK_SIZE];
  for (int32_t i = 0; i < need; ++i) {
    std::memset(block, 0, sizeof block);
    std::memcpy(block + 4, stream + i * BKM_PAYLOAD, BKM_PAYLOAD);
    if (i == need - 1) Seal(block + BKM_STREAM_SEAL_AT, stream, (uint32_t)length);
    sys_WriteFlashBlock(1 + i, block, 0, SYS_FLASH_BLOCK_SIZE);
    bkm_SetFlashTag(1 + i, firstTag + i);
  }
}

void RawWrites(FuzzBytes in)
{
  while (in.size > 0) {
    int n = in.u8() % SYS_FLASH_BLOCKS;
    int32_t offset = (int32_t)(in.u8() | in.u8() << 8);
    int32_t length = (int32_t)std::min<size_t>(in.u8() | in.u8() << 8, in.size);
    if (offset + length > SYS_FLASH_BLOCK_SIZE) length = SYS_FLASH_BLOCK_SIZE - offset;
    sys_WriteFlashBlock(n, in.data, offset, length);
    in.data += length;
    in.size -= (size_t)length;
  }
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  static const bool ready = [] {
    fuzz_UserDataObjects();
    sys_FlashInit();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  sys_EraseFlashBlocks();
  fuzz_FormatUserPages();
  ConstDB *db = reinterpret_cast<ConstDB *>(QMXPage_ConstPageID);
  std::memset(db->bytes, 0, CONSTDB_SIZE);

  switch (data[0] & 3) {
  case 0: SettingsBlock(data + 1, size - 1); break;
  case 1: StreamBlocks(BKM_TAG_MARKERS, data + 1, size - 1); break;
  case 2: StreamBlocks(BKM_TAG_TRACKS, data + 1, size - 1); break;
  default: RawWrites(FuzzBytes{data + 1, size - 1}); break;
  }
  bkm_FlashRestore(31);
  fuzz_WalkUserPages();

  // The Track menu's fields and the AIS limits of the restored record.
  CDBTracking *tracking = fe_PCONST_GetTrackingDataPtr(db);
  uint32_t unit = fe_PCONST_GetMDistUnit(db);
  volatile int32_t field = tk_DensityTimeToField(fe_TRACK_GetTimeTracking(tracking));
  field = tk_DensityDistToField(fe_TRACK_GetDistTracking(tracking), unit);
  field = static_cast<int32_t>(fe_PCONST_AisGetTCPAVal(db));
  (void)field;
  return 0;
}
