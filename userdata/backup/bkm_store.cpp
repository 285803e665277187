// The flash backup blocks: writing the settings block and the marker and
// track streams from memory.
#include <cstring>

#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "userdata/backup/bkm_internal.h"
#include "userdata/records/mtf_record.h"

namespace {

// Writes new copies of the settings block and of the marker and track sets, either from the pages
// in memory or from a stream already built. The entry points at the end pick a block and lead to
// StoreSettings, which rebuilds the whole settings block, or to WriteSet, which spreads a stream
// over up to three blocks. Both write the contents first, then the tags, and retire the earlier
// copy last, so a store that stops halfway leaves that copy tagged. The images and streams lie in
// static buffers shared by these calls, so two stores must not run at the same time.
uint8_t gImage[BKM_MAX_SET][SYS_FLASH_BLOCK_SIZE];
uint8_t gStream[BKM_STREAM_MAX];
// Has room for the seal behind the regions, because bkm_CurrentSettings copies both.
uint8_t gCurrent[BKM_SETTINGS_END + sizeof(BkmSeal)];

RTMPage *Page(uint8_t *storage) { return reinterpret_cast<RTMPage *>(storage); }
ExtraPage *Extra() { return reinterpret_cast<ExtraPage *>(QMXPage_ExtraPageID); }

// The route stream: header (target index 0, flag 1) and one record a point.
QMX_Status RouteStream(uint8_t *out)
{
  RTMPage *page = Page(QMXPage_RTMRoutePageID);
  uint32_t words = 0;
  QMX_Status st = SetRecordHeaderRM(out, page, nullptr, 1, &words);
  if (st != QMX_SUCCESS) return st;
  int16_t i = 0;
  RTMShapePoint *p = nullptr;
  st = rtm_GetFirstOfLine(page, &p);
  // Stops at 100 points, the capacity the restore passes for a route.
  for (; st == QMX_SUCCESS && p != nullptr && i < 100; ++i) {
    st = SetRecordChildR(out + MTF_RM_HEADER_BYTES, page, p, i);
    if (st == QMX_SUCCESS) st = rtm_SHPH_GetNext(page, p, &p);
  }
  // RTM_EMPTY counts as success, so a route without points is stored as a header alone.
  return st == RTM_EMPTY ? (QMX_Status)QMX_SUCCESS : st;
}

QMX_Status MarkerStream(int32_t *length)
{
  RTMPage *page = Page(QMXPage_RTMMarkerPageID);
  uint32_t words = 0;
  QMX_Status st = SetRecordHeaderRM(gStream, page, nullptr, 0, &words);
  if (st != QMX_SUCCESS) return st;
  int16_t count = page->line.count;
  RTMShapePoint *p = nullptr;
  for (int16_t i = 0; i < count; ++i) {
    st = i == 0 ? rtm_GetFirstOfLine(page, &p) : rtm_SHPH_GetNext(page, p, &p);
    if (st == QMX_SUCCESS) st = SetRecordChildM(gStream + MTF_RM_HEADER_BYTES, page, p, i, Extra()->markers);
    if (st != QMX_SUCCESS) return st;
  }
  // The extension follows the last marker directly; with no markers it comes right after the
  // header.
  int32_t at = (int32_t)MTF_RM_HEADER_BYTES + count * (int32_t)MTF_POINT_BYTES;
  mtf_InitBuffer(gStream + at, MTF_MARKER_EXT_BYTES);
  st = SetMarkerNewest(gStream + at);
  *length = at + (int32_t)MTF_MARKER_EXT_BYTES;
  return st;
}

QMX_Status TrackStream(int32_t *length)
{
  RTMPage *page = Page(QMXPage_RTMTrackPageID);
  // There is no stored count to read: segments are probed from 0 until one has no pen-down
  // position, and the header needs the total before any segment is written.
  int32_t segments = 0;
  MeterPos pos;
  while (rtm_TKSD_GetPenDownPos(page, segments, &pos) == QMX_SUCCESS) ++segments;
  mtf_InitBuffer(gStream, MTF_TRACK_HEADER_BYTES);
  QMX_Status st = SetRecordHeaderT(gStream, page, segments);
  if (st != QMX_SUCCESS) return st;
  int32_t at = MTF_TRACK_HEADER_BYTES;
  for (int32_t s = 0; s < segments; ++s) {
    int32_t n = 0;
    mtf_InitBuffer(gStream + at, MTF_SEGMENT_BYTES);
    st = SetRecordSeg(gStream + at, page, s, &n, Extra()->tracks, Extra()->points);
    if (st != QMX_SUCCESS) return st;
    at += MTF_SEGMENT_BYTES;
    for (int32_t k = 0; k < n; ++k, at += MTF_TRACK_POINT_BYTES) {
      // The test includes the extension that is added after the loops, so a point cannot take its
      // room. A track that is too long ends here, before WriteSet touches any block.
      if (at + (int32_t)(MTF_TRACK_POINT_BYTES + MTF_TRACK_EXT_BYTES) > BKM_STREAM_MAX) return BKM_ERR_BLOCK;
      mtf_InitBuffer(gStream + at, MTF_TRACK_POINT_BYTES);
      st = SetRecordTpoint(gStream + at, page, s, k, Extra()->points);
      if (st != QMX_SUCCESS) return st;
    }
  }
  mtf_InitBuffer(gStream + at, MTF_TRACK_EXT_BYTES);
  st = SetTrackNewest(gStream + at);
  *length = at + (int32_t)MTF_TRACK_EXT_BYTES;
  return st;
}

// Makes obsolete every block with one of the tags but the kept ones.
QMX_Status Retire(int32_t firstTag, int32_t tags, const int32_t *kept, int32_t keptCount)
{
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    int32_t t = bkm_GetFlashTag(n);
    // The range is firstTag up to firstTag + tags - 1: for markers, first tag 5 with three tags
    // covers 5, 6 and 7, and leaves the track tags 2 to 4 alone.
    if (t < firstTag || t >= firstTag + tags) continue;
    bool keep = false;
    for (int32_t i = 0; i < keptCount; ++i) keep = keep || kept[i] == n;
    if (keep) continue;
    QMX_Status st = bkm_SetFlashTag(n, BKM_TAG_OBSOLETE);
    if (st != QMX_SUCCESS) return st;
  }
  return QMX_SUCCESS;
}

// A new settings block in `block`: the item's region from memory (record
// for the settings when given; the route from `route` when given, the rest
// of its region left erased), the other regions from the current block.
QMX_Status StoreSettings(int32_t item, int32_t block, const ConstDB *record, const uint8_t *route = nullptr,
                         int32_t routeLength = 0)
{
  uint32_t generation = 0;
  // Without a current copy (-1) there is nothing to carry over, so each region below is filled
  // from memory whatever the item is.
  int32_t current = bkm_CurrentSettings(&generation, gCurrent);
  uint8_t *image = gImage[0];
  std::memset(image, 0xFF, SYS_FLASH_BLOCK_SIZE);
  // The first four bytes stay out of the copy, the checksum and the write; the tag is set by its
  // own call afterwards.
  if (current >= 0) std::memcpy(image + 4, gCurrent + 4, BKM_SETTINGS_END - 4);
  if (current < 0 || item == BKM_ITEM_SETTINGS) {
    ConstDB snapshot;
    if (record == nullptr) {
      fe_GetConstDBSnapshot(&snapshot);
      record = &snapshot;
    }
    std::memcpy(image + BKM_SETTINGS_AT, record->bytes, CONSTDB_SIZE);
  }
  if (route != nullptr) {
    // Clears the whole region first, or the end of a longer earlier route would remain behind a
    // shorter new one.
    std::memset(image + BKM_ROUTE_AT, 0xFF, BKM_ROUTE_BYTES);
    std::memcpy(image + BKM_ROUTE_AT, route, (size_t)routeLength);
  } else if (current < 0 || item == BKM_ITEM_ROUTE) {
    std::memset(image + BKM_ROUTE_AT, 0, BKM_ROUTE_BYTES);
    QMX_Status st = RouteStream(image + BKM_ROUTE_AT);
    // Without a usable route page the block still keeps the settings; its
    // route region stays erased and restores as an empty route.
    if (qmx_IsFatal(st) && item == BKM_ITEM_ROUTE) return st;
    if (qmx_IsFatal(st)) std::memset(image + BKM_ROUTE_AT, 0xFF, BKM_ROUTE_BYTES);
  }
  if (current < 0 || item == BKM_ITEM_AUTO_TRACK)
    std::memcpy(image + BKM_AUTO_TRACK_AT, QMXPage_AUTOTrackPageID, FD_AUTOTRACK_PAGE_SIZE);
  // The generation must exceed the current one to be listed first: 7 gives 8, an unsealed block
  // counts as 0 and gives 1, and so does having no copy at all.
  BkmSeal seal = {BKM_SEAL_MAGIC, current >= 0 ? generation + 1 : 1, BKM_SETTINGS_END - 4, 0};
  seal.crc = bkm_Crc(image + 4, seal.length);
  std::memcpy(image + BKM_SETTINGS_END, &seal, sizeof seal);

  // Contents first, then the tag, then the old block goes.
  QMX_Status st = sys_WriteFlashBlock(block, image + 4, 4, SYS_FLASH_BLOCK_SIZE - 4);
  if (st == QMX_SUCCESS) st = bkm_SetFlashTag(block, BKM_TAG_SETTINGS);
  // If the power goes before this, two sealed settings blocks remain and the higher generation is
  // used.
  if (st == QMX_SUCCESS) st = Retire(BKM_TAG_SETTINGS, 1, &block, 1);
  return st;
}

// A new marker or track set holding `stream` from `block` on; the rest of
// each block is `fill` (0 from memory, erased for a copied stream).
QMX_Status WriteSet(int32_t firstTag, int32_t block, const uint8_t *stream, int32_t length, uint8_t fill)
{
  QMX_Status st = QMX_SUCCESS;
  // Every block but the last carries BKM_PAYLOAD bytes; the last must also hold the seal, which
  // leaves it BKM_STREAM_SEAL_AT - 4.
  int32_t need = 1;
  while (length > (need - 1) * BKM_PAYLOAD + (BKM_STREAM_SEAL_AT - 4)) ++need;
  if (need > BKM_MAX_SET) return BKM_ERR_BLOCK;
  int32_t blocks[3];
  st = bkm_GetFreeBlock(block, blocks, BKM_TAG_OBSOLETE);
  if (st != QMX_SUCCESS) return st;
  // Starts at 1 because the first block is the caller's to erase.
  for (int32_t i = 1; i < need; ++i) {
    if (blocks[i] < 0) return BKM_ERR_BLOCK;
    if (sys_EraseFlashBlock(blocks[i]) != QMX_SUCCESS) return BKM_ERR_BLOCK;
  }
  // The checksum covers the stream only, not the fill behind it.
  BkmSeal seal = {BKM_SEAL_MAGIC, bkm_NextStreamGeneration(firstTag), (uint32_t)length, bkm_Crc(stream, length)};
  for (int32_t i = 0; i < need; ++i) {
    uint8_t *image = gImage[i];
    std::memset(image, fill, SYS_FLASH_BLOCK_SIZE);
    int32_t from = i * BKM_PAYLOAD, bytes = length - from < BKM_PAYLOAD ? length - from : BKM_PAYLOAD;
    // A stream that fits the payload but leaves no room for the seal gets one more block. There
    // bytes is zero or negative, and the block holds just fill and seal.
    if (bytes > 0) std::memcpy(image + 4, stream + from, (size_t)bytes);
    if (i == need - 1) std::memcpy(image + BKM_STREAM_SEAL_AT, &seal, sizeof seal);
    st = sys_WriteFlashBlock(blocks[i], image + 4, 4, SYS_FLASH_BLOCK_SIZE - 4);
    if (st != QMX_SUCCESS) return st;
  }
  // Tags wait until every block is written. They also give the order within the set: a marker set
  // of two blocks gets 5 and 6.
  for (int32_t i = 0; i < need && st == QMX_SUCCESS; ++i) st = bkm_SetFlashTag(blocks[i], firstTag + i);
  // Covers all three tags, so when a set of two replaces one of three, the old third block is
  // retired too.
  if (st == QMX_SUCCESS) st = Retire(firstTag, BKM_MAX_SET, blocks, need);
  return st;
}

// A new marker or track set from memory, from `block` on.
QMX_Status StoreStream(int32_t firstTag, int32_t block)
{
  int32_t length = 0;
  QMX_Status st = firstTag == BKM_TAG_MARKERS ? MarkerStream(&length) : TrackStream(&length);
  if (st != QMX_SUCCESS) return st;
  return WriteSet(firstTag, block, gStream, length, 0);
}

// Takes the same bits as bkm_FlashRestore, except that 16, the automatic track, has no item here
// and gives -1.
int32_t ItemOfFlags(int32_t flags)
{
  switch (flags) {
  case 8: return BKM_ITEM_SETTINGS;
  case 1: return BKM_ITEM_ROUTE;
  case 2: return BKM_ITEM_MARKERS;
  case 4: return BKM_ITEM_TRACKS;
  default: return -1;
  }
}

// A block that holds nothing current: free, obsolete, unreadable or unknown.
bool Spare(int32_t block)
{
  // An index out of range is refused before its tag is asked for.
  if (block < 0 || block >= SYS_FLASH_BLOCKS) return false;
  int32_t tag = bkm_GetFlashTag(block);
  return tag == BKM_TAG_FREE || tag == BKM_TAG_OBSOLETE || tag == BKM_TAG_UNREADABLE || tag == BKM_TAG_UNKNOWN;
}

uint8_t gFile[BKM_STREAM_MAX];

}  // namespace

// Settings, route and automatic track share one block, so storing any of them rewrites that block
// with the other two carried over. The block is not erased here; bkm_UpdateFlashBlock does that
// before it calls. An unknown item writes nothing and succeeds.
QMX_Status bkm_RTMtoMeta(int32_t item, int32_t block)
{
  switch (item) {
  case BKM_ITEM_SETTINGS:
  case BKM_ITEM_ROUTE:
  case BKM_ITEM_AUTO_TRACK: return StoreSettings(item, block, nullptr);
  case BKM_ITEM_MARKERS: return StoreStream(BKM_TAG_MARKERS, block);
  case BKM_ITEM_TRACKS: return StoreStream(BKM_TAG_TRACKS, block);
  default: return QMX_SUCCESS;
  }
}

// Serves one request a call, the lowest index first: with flags 1 and 3 set, item 1 is stored and
// 3 waits for the next call. The flag is cleared before the store, so a failed store is not
// repeated unless the flag is set again.
QMX_Status bkm_FlashBlockBackup(int32_t block, uint32_t flags[7])
{
  for (int32_t i = 0; i < 7; ++i) {
    if (flags[i] == 0) continue;
    flags[i] = 0;
    return bkm_RTMtoMeta(i, block);
  }
  return QMX_SUCCESS;
}

// Replaces only the settings region; a null record means the current snapshot is written.
QMX_Status bkm_WriteSettingsBlock(const ConstDB *record)
{
  int32_t block = -1;
  QMX_Status st = bkm_GetAvailableBlock(&block, BKM_TAG_OBSOLETE);
  if (st != QMX_SUCCESS) return st;
  if (sys_EraseFlashBlock(block) != QMX_SUCCESS) return BKM_ERR_BLOCK;
  return StoreSettings(BKM_ITEM_SETTINGS, block, record);
}

QMX_Status bkm_UpdateFlashBlockFromBuffer(int32_t block, int32_t flags, const uint8_t *buffer, int32_t length)
{
  if (buffer == nullptr || length < 4) return MTF_NOT_COMPLETE;
  int32_t stream = bkm_GetBytesToWrite(buffer, flags);
  // The stream's own length decides what is stored; bytes behind it in the buffer are ignored.
  if (stream <= 0 || stream > length || stream > BKM_STREAM_MAX) return MTF_NOT_COMPLETE;
  if (flags == 1 && stream > BKM_ROUTE_BYTES) return MTF_NOT_COMPLETE;
  // Erasing comes after all these checks, so a refused stream or a block still in use loses
  // nothing.
  if (!Spare(block)) return BKM_ERR_BLOCK;
  if (sys_EraseFlashBlock(block) != QMX_SUCCESS) return BKM_ERR_BLOCK;
  switch (flags) {
  case 1: return StoreSettings(BKM_ITEM_ROUTE, block, nullptr, buffer, stream);
  case 2: return WriteSet(BKM_TAG_MARKERS, block, buffer, stream, 0xFF);
  case 4: return WriteSet(BKM_TAG_TRACKS, block, buffer, stream, 0xFF);
  default: return MTF_NOT_COMPLETE;
  }
}

// The block argument is ignored and an available one is picked instead. Mode 1 stores from memory,
// any other mode from the card file at path.
QMX_Status bkm_UpdateFlashBlock(int32_t /*block*/, int32_t flags, int32_t mode, const char *path)
{
  int32_t item = ItemOfFlags(flags);
  if (item < 0) return MTF_NOT_COMPLETE;
  int32_t first = -1;
  QMX_Status st = bkm_GetAvailableBlock(&first, BKM_TAG_OBSOLETE);
  if (st != QMX_SUCCESS) return st;
  if (mode == 1) {
    if (sys_EraseFlashBlock(first) != QMX_SUCCESS) return BKM_ERR_BLOCK;
    return bkm_RTMtoMeta(item, first);
  }
  int32_t length = 0;
  // The file is read before any erase, so an unreadable card leaves the flash as it was.
  st = bkm_ReadCardFile(path, gFile, sizeof gFile, &length);
  if (st != QMX_SUCCESS) return st;
  return bkm_UpdateFlashBlockFromBuffer(first, flags, gFile, length);
}
