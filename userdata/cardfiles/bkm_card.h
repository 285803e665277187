// User files on the removable card: a route (".rut"), a marker set
// (".mrk") or a group of tracks (".trk") is the item's record stream as it
// lies in the flash backup blocks, with byte 3 (the protect byte) 1 when
// the file is complete. A store copies the item from flash to the card; a
// recall checks the file whole, copies it into new flash blocks and then
// rebuilds the page from flash. Buffers serve the same way for files that
// come from elsewhere.
//
// Items by flags: 1 route, 2 markers, 4 tracks. Store and recall run in
// the front-end task; they lock the pages (route, markers, tracks in that
// order) and then take BKP_SEM.
//
//   bkm_Store(1, CF_Control.dir[CFA_DIR_ROUTES], "ROUTE001.rut", 0, 1);
//   bkm_Recall(1, CF_Control.dir[CFA_DIR_ROUTES], "ROUTE001.rut");
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

constexpr QMX_Status BKM_CARD_SHORT_WRITE = 0x18000104u;
constexpr QMX_Status BKM_CARD_FILE_FAILURE = 0x18000105u;  // open, read, seek, close, create, folder
constexpr QMX_Status BKM_CARD_FULL = 0x18001117u;
constexpr QMX_Status BKM_CARD_UNFIT = 0x1800111Cu;  // item does not fit its page, or a buffer problem

// Copies the item as last backed up in flash into folder/file (folders
// made as needed). The file is written under a temporary name, synced and
// renamed over the name, so the card holds the old file or the complete
// new one. With clear = 1 the item is then emptied in memory and flash.
// An item never backed up is backed up first. `sync` is kept for callers:
// the file always reaches the card before the rename.
QMX_Status bkm_Store(int32_t flags, const char *folder, const char *file, int32_t clear, int32_t sync);
// Loads folder/file as the item. The file is checked whole first (protect
// byte, counts, lengths, every record); a refused file leaves memory and
// flash as they were and gives the reader's status.
QMX_Status bkm_Recall(int32_t flags, const char *folder, const char *file);
QMX_Status bkm_Delete(int32_t kind, const char *folder, const char *file);
// The item's stream from flash with byte 3 set to 1; *length in: the
// buffer's size, out: the stream's length (0 on failure).
QMX_Status bkm_StoreIntoBuffer(int32_t flags, uint8_t *buffer, int32_t *length);
// A stream from a buffer made the item, like a card recall; its protect
// byte may be 1 (a stored copy) or 0 (as the backup writes it).
QMX_Status bkm_RecallFromBuffer(int32_t flags, const uint8_t *buffer, int32_t length);
// The checks of bkm_RecallFromBuffer alone: the stream read whole into a
// scratch page, nothing of memory or flash touched.
QMX_Status bkm_CheckBuffer(int32_t flags, const uint8_t *buffer, int32_t length);
// Writes the low `length` bytes of value at offset (file created if needed).
QMX_Status bkm_SetProtectionCF(uint32_t value, const char *path, int32_t length, int32_t offset);
// 1 when the stream header's item fits its page (route at most 100
// points, markers 3000, tracks 4999 stored points); *kind its backup
// index (1 route, 2 markers, 3 tracks). Other flags give 0.
int32_t bkm_SetItemAndCompatible(int32_t *kind, int32_t flags, const uint8_t *header);
// The target word of a route file's header, rewritten or read in place.
QMX_Status bkm_WriteRouteTargetInfo(const char *folder, const char *file, int16_t index, uint8_t flag);
QMX_Status bkm_ReadRouteTargetInfo(const char *folder, const char *file, int16_t *index, uint8_t *flag);

// Store name + extension in the item's card folder, without clearing. The
// track variant first asks for a track backup and waits for its RTM_MGT
// bit, so the file holds the newest points.
QMX_Status fe_BackupRouteIntoFile(const char *name);
QMX_Status fe_BackupMarkerIntoFile(const char *name);
QMX_Status fe_BackupTrackIntoFile(const char *name);
