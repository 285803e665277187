// The flash backup blocks: what each of the ten blocks holds (its tag),
// the writers of the settings block (settings record, route, automatic
// track) and of the marker and track streams, and the restore at start.
//
// A store never overwrites valid data. The new copy (a "set": one settings
// block, or one to three marker or track blocks) is written into free or
// obsolete blocks with their tags still erased, then the tags are written,
// and only then the blocks of the previous copy are made obsolete. Every
// write is synced before the next. Each set carries a seal in bytes the
// block layout leaves unused: a generation number and a checksum of what
// it holds. The restore takes per item the complete, valid set with the
// newest generation; a set that a power cut left incomplete or damaged
// counts as absent, so an interrupted store leaves the previous copy.
//
// Callers hold BKP_SEM and the pages involved (route, markers, tracks in
// that order).
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "userdata/memory/rtm_side_tables.h"

struct ConstDB;

constexpr QMX_Status BKM_ERR_BLOCK = 0x04000091u;  // no block to write, or an erase failed

// Tags: what a block holds.
enum : int32_t {
  BKM_TAG_FREE = 0,
  BKM_TAG_SETTINGS = 1,
  BKM_TAG_TRACKS = 2,   // 2, 3, 4: first, second, third track block
  BKM_TAG_MARKERS = 5,  // 5, 6, 7: first, second, third marker block
  BKM_TAG_OBSOLETE = 8,
  BKM_TAG_UNKNOWN = 100,
  BKM_TAG_UNREADABLE = -1,
};

// Items of the backup: the pending-flag indexes of the backup task.
enum : int32_t {
  BKM_ITEM_SETTINGS = 0,
  BKM_ITEM_ROUTE = 1,
  BKM_ITEM_MARKERS = 2,
  BKM_ITEM_TRACKS = 3,
  BKM_ITEM_AUTO_TRACK = 6,
};

// Places in the settings block.
constexpr int32_t BKM_SETTINGS_AT = 4;
constexpr int32_t BKM_ROUTE_AT = 1248;
constexpr int32_t BKM_ROUTE_BYTES = 36 + 48 * 100;
constexpr int32_t BKM_AUTO_TRACK_AT = 6084;
constexpr int32_t BKM_SETTINGS_END = 25296;  // first unused byte
constexpr int32_t BKM_PAYLOAD = 65532;       // bytes of a block after its tag

// Tag of block n: the first 4 bytes compared with the nine tags as strings
// of at most 4 bytes, the last match winning; 100 unknown, -1 unreadable.
int32_t bkm_GetFlashTag(int n);
QMX_Status bkm_SetFlashTag(int n, int32_t tag);
// The first block with the tag (for tag 8 a free block too); *out is left
// as it was when there is none.
QMX_Status bkm_GetOldGoodBlock(int32_t *out, int32_t tag);
// The first block that is free, unreadable (it is erased before use) or
// has the tag; 0x04000091 when there is none.
QMX_Status bkm_GetAvailableBlock(int32_t *out, int32_t tag);
// out[0] := first; out[1], out[2]: the next two other blocks as above
// (-1 when missing).
QMX_Status bkm_GetFreeBlock(int32_t first, int32_t out[3], int32_t tag);
// Stream length from its first record: kind 1 route 48 n + 36, 2 markers
// 48 n + 120, 4 tracks 28 points + 60 segments + 64; else 0.
int32_t bkm_GetBytesToWrite(const uint8_t *header, int32_t kind);
// Offset and length in the settings block of item 8 settings, 1 route,
// 16 automatic track.
QMX_Status bkm_GetItemDetails(int32_t kind, int32_t *offset, int32_t *length);
TrackInfo *bkm_GetTrackInfoPtr(ExtraPage *extra);
TrackPointInfo *bkm_GetTrackPointInfoPtr(ExtraPage *extra);

// Writes item 0 settings (from the front end's snapshot of page 11), 1
// route, 2 markers, 3 tracks or 6 automatic track, starting in `block`
// (already erased); 4 and 5 do nothing.
QMX_Status bkm_RTMtoMeta(int32_t item, int32_t block);
// Clears the lowest pending flag of flags[0..6] and writes its item.
QMX_Status bkm_FlashBlockBackup(int32_t block, uint32_t flags[7]);
// A new settings block holding this record; the route and automatic track
// come from the current settings block (from memory without one).
QMX_Status bkm_WriteSettingsBlock(const ConstDB *record);

// Restores the selected stores (bits: 1 route, 2 marks, 4 tracks, 8
// settings, 16 automatic track) from the flash blocks
// (userdata/ud_frontend_calls.h names it too, for the front end's start).
QMX_Status bkm_FlashRestore(uint32_t what);

// Replaces one item (flags 8 settings, 1 route, 2 markers, 4 tracks) in
// flash, starting in the first free-or-obsolete block (`block` is not
// used): mode 1 from memory, otherwise from the card file at path.
QMX_Status bkm_UpdateFlashBlock(int32_t block, int32_t flags, int32_t mode, const char *path);
// The same from a stream in memory (route, markers, tracks), starting in
// `block`, which must hold nothing current. 0x1800111C when the buffer is
// missing or shorter than its stream.
QMX_Status bkm_UpdateFlashBlockFromBuffer(int32_t block, int32_t flags, const uint8_t *buffer, int32_t length);
