// User files on the card and in buffers: store from flash, recall through
// a scratch page into flash and then memory.
#include "userdata/cardfiles/bkm_card.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "chart/card/cfa_card.h"
#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_main.h"
#include "kernel/kernel.h"
#include "kernel/devices/pc_file.h"
#include "kernel/devices/sys_path.h"
#include "userdata/backup/bkm_internal.h"
#include "userdata/records/mtf_record.h"
#include "userdata/memory/rtm_track.h"
#include "userdata/ud_frontend_calls.h"

namespace {

constexpr int32_t kPiece = 512;
constexpr const char *kTemporary = "_STORE_.TMP";  // matches no user-file extension
constexpr int kTrackBackupWait = 1030;             // ticks for the track backup to finish

// These buffers are shared by all stores, recalls and checks. They may be used only while a
// BkmHold is in force, whose BKP_SEM keeps two operations from mixing their data.
uint8_t gStream[BKM_STREAM_MAX];
uint8_t gSettings[BKM_SETTINGS_END + sizeof(BkmSeal)];
// Check formats this area as a route, marker or track page in turn, so the marker page size must
// not fall below the other two. The alignment is for the cast to RTMPage.
alignas(8) uint8_t gScratch[FD_MARKER_PAGE_SIZE];
ExtraPage gScratchExtra;

// Keeps the file inside its folder: no separator, and no ".." anywhere, so even "A..B.rut" is
// refused.
bool NameOk(const char *name)
{
  return name != nullptr && name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strstr(name, "..") == nullptr;
}

// Only the file name is examined; the folder is taken as given unless null. On false, out is
// unchanged.
bool PathOf(const char *folder, const char *file, std::string *out)
{
  if (folder == nullptr || !NameOk(file)) return false;
  *out = std::string(folder) + "/" + file;
  return true;
}

// Each missing level of the folder, from the root down.
QMX_Status MakeFolder(const char *folder)
{
  if (pc_isdir(folder)) return QMX_SUCCESS;
  std::string path(folder);
  // The search starts at 1 to skip the leading slash. "/mnt/CF/log" gives "/mnt", then "/mnt/CF",
  // and at npos the whole path, after which the loop ends.
  for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    std::string level = path.substr(0, at);
    if (!level.empty() && !pc_isdir(level.c_str()) && !pc_mkdir(level.c_str())) return BKM_CARD_FILE_FAILURE;
    if (at == std::string::npos) break;
  }
  po_flush();
  return QMX_SUCCESS;
}

// Meant for markers and tracks only. A route has no stream tag here, as FlashStream takes it from
// the settings block.
int32_t TagOf(int32_t flags) { return flags == 2 ? BKM_TAG_MARKERS : BKM_TAG_TRACKS; }

// The item's stream as last backed up in flash, into gStream. An item
// never backed up is backed up first.
QMX_Status FlashStream(int32_t flags, int32_t *length)
{
  // The first pass may find nothing and make a backup; the second reads that backup. If it is
  // still not there, the result is BKM_ERR_BLOCK.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (flags == 1) {
      uint32_t generation = 0;
      // The route is a region inside the settings block, so the whole block is read into gSettings
      // and the route cut out of it.
      if (bkm_CurrentSettings(&generation, gSettings) >= 0) {
        const uint8_t *route = gSettings + BKM_ROUTE_AT;
        *length = bkm_GetBytesToWrite(route, 1);
        // Type and length come from the stored bytes, so both are tested before the copy. The
        // limit keeps the copy within the route's region.
        if (mtf_GetType(route) != MTF_TYPE_ROUTE || *length > BKM_ROUTE_BYTES) return BKM_CARD_UNFIT;
        std::memcpy(gStream, route, (size_t)*length);
        return QMX_SUCCESS;
      }
    } else {
      BkmSet set;
      if (bkm_CurrentStream(TagOf(flags), &set, gStream)) {
        *length = set.length;
        return QMX_SUCCESS;
      }
    }
    if (attempt == 0) {
      QMX_Status st = bkm_UpdateFlashBlock(0, flags, 1, nullptr);
      if (st != QMX_SUCCESS) return st;
    }
  }
  return BKM_ERR_BLOCK;
}

// Writes the bytes under a temporary name in the folder, syncs, and
// renames the file over `path`: a cut leaves the old file or the new one.
QMX_Status WriteWhole(const char *folder, const std::string &path, const uint8_t *bytes, int32_t length)
{
  std::string temporary = std::string(folder) + "/" + kTemporary;
  int fd = po_open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return BKM_CARD_FILE_FAILURE;
  QMX_Status st = QMX_SUCCESS;
  // Pieces of at most 512 bytes: a stream of 1300 goes out as 512, 512 and 276. The first short
  // write ends the loop.
  for (int32_t at = 0; at < length && st == QMX_SUCCESS; at += kPiece) {
    int32_t n = length - at < kPiece ? length - at : kPiece;
    if (po_write(fd, bytes + at, n) != n) st = BKM_CARD_SHORT_WRITE;
  }
  // The data must be on the card before the rename, or a power cut could leave the final name on a
  // file without its contents.
  if (st == QMX_SUCCESS) pc_fsync(fd);
  // The file is closed on every path, but a close error does not replace an earlier status.
  if (po_close(fd) != 0 && st == QMX_SUCCESS) st = BKM_CARD_FILE_FAILURE;
  // std::rename works on host paths, so both names are translated here, unlike those given to the
  // po_ and pc_ calls.
  if (st == QMX_SUCCESS &&
      std::rename(sys_HostPath(temporary.c_str()).c_str(), sys_HostPath(path.c_str()).c_str()) != 0)
    st = BKM_CARD_FILE_FAILURE;
  if (st != QMX_SUCCESS) {
    // Only the temporary file is removed; an older file under the final name is still there.
    pc_unlink(temporary.c_str());
    return st;
  }
  // The rename itself reaches the card.
  int dir = ::open(sys_HostPath(folder).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return QMX_SUCCESS;
}

// The item emptied in memory and in flash.
QMX_Status ClearItem(int32_t flags)
{
  uint8_t *storage = flags == 1   ? QMXPage_RTMRoutePageID
                     : flags == 2 ? QMXPage_RTMMarkerPageID
                                  : QMXPage_RTMTrackPageID;
  uint32_t size = flags == 1 ? FD_ROUTE_PAGE_SIZE : flags == 2 ? FD_MARKER_PAGE_SIZE : FD_TRACK_PAGE_SIZE;
  uint32_t kind = flags == 1 ? RTM_KIND_ROUTE : flags == 2 ? RTM_KIND_MARKERS : RTM_KIND_FIFO_TRACK;
  RTMPage *page = reinterpret_cast<RTMPage *>(storage);
  QMX_Status st = rtm_InitPage(page, size);
  if (st == QMX_SUCCESS) st = rtm_InitLine(page, kind);
  if (st == QMX_SUCCESS && flags == 4) {
    st = rtm_TRAK_InitTrack(page);
    // The extra page keeps a point count of its own, which has to go to zero together with the
    // track page.
    reinterpret_cast<ExtraPage *>(QMXPage_ExtraPageID)->pointCount = 0;
  }
  // The empty page is backed up at once; otherwise flash would still hold the old item and a later
  // restore could bring it back.
  if (st == QMX_SUCCESS) st = bkm_UpdateFlashBlock(0, flags, 1, nullptr);
  return st;
}

size_t HeaderBytes(int32_t flags) { return flags == 4 ? MTF_TRACK_HEADER_BYTES : MTF_RM_HEADER_BYTES; }

// The whole stream read into a scratch page: what a recall would give,
// with nothing of the plotter's own pages or flash touched.
// A card file must be marked complete (protect 1); a buffer, whole by the
// time it is handed over, may also carry the backup's protect byte 0.
QMX_Status Check(int32_t flags, const uint8_t *stream, int32_t length, bool card)
{
  if (flags != 1 && flags != 2 && flags != 4) return BKM_CARD_UNFIT;
  // The length must cover the header before any field of it is read.
  if (stream == nullptr || length < (int32_t)HeaderBytes(flags)) return BKM_CARD_UNFIT;
  const uint32_t protect = mtf_GetProtect(stream);
  if (protect != 1 && (card || protect != 0)) return BKM_CARD_UNFIT;  // left incomplete by its writer
  int32_t kind = 0;
  if (bkm_SetItemAndCompatible(&kind, flags, stream) != 1) return BKM_CARD_UNFIT;
  if (flags == 4) {
    MtfTrackHeader h;
    std::memcpy(&h, stream, sizeof h);
    // Tested before the stream's length is worked out and its records are read.
    if (h.segments > MTF_MAX_SEGMENTS) return MTF_BAD_SEGMENTS;
  }
  int32_t bytes = bkm_GetBytesToWrite(stream, flags);
  // The length the stream claims must fit in the bytes supplied; surplus bytes at the end are
  // accepted. A route has the tighter limit because it must fit its region of the settings block.
  if (bytes > length || bytes > BKM_STREAM_MAX || (flags == 1 && bytes > BKM_ROUTE_BYTES)) return BKM_CARD_UNFIT;
  uint32_t size = flags == 1 ? FD_ROUTE_PAGE_SIZE : flags == 2 ? FD_MARKER_PAGE_SIZE : FD_TRACK_PAGE_SIZE;
  RTMPage *scratch = reinterpret_cast<RTMPage *>(gScratch);
  rtm_InitPage(scratch, size);
  rtm_InitLine(scratch, flags == 1 ? RTM_KIND_ROUTE : flags == 2 ? RTM_KIND_MARKERS : RTM_KIND_FIFO_TRACK);
  std::memset(&gScratchExtra, 0, sizeof gScratchExtra);
  // The same reader as for a real page runs over every record, with scratch targets, and its
  // status is the verdict.
  return bkm_ReadItem(flags, stream, bytes, gScratch, &gScratchExtra);
}

// A checked stream made the item in flash, then in memory.
QMX_Status Recall(int32_t flags, const uint8_t *stream, int32_t length, bool card)
{
  BkmHold hold(flags == 1, flags == 2, flags == 4);
  if (hold.status != QMX_SUCCESS) return hold.status;
  // The order matters: a refused stream returns before flash is touched, and memory is rebuilt
  // from flash only after the flash update has succeeded.
  QMX_Status st = Check(flags, stream, length, card);
  if (st != QMX_SUCCESS) return st;
  int32_t block = -1;
  st = bkm_GetAvailableBlock(&block, BKM_TAG_OBSOLETE);
  if (st == QMX_SUCCESS) st = bkm_UpdateFlashBlockFromBuffer(block, flags, stream, length);
  if (st == QMX_SUCCESS) st = bkm_FlashRestore((uint32_t)flags);
  return st;
}

QMX_Status StoreName(int32_t dir, int32_t flags, const char *name, const char *extension)
{
  if (name == nullptr) return BKM_CARD_FILE_FAILURE;
  // Names are cut to eight characters before the extension: "MORNINGTRACK" with ".trk" becomes
  // "MORNINGT.trk". Names with the same first eight characters therefore mean the same file.
  std::string file = std::string(name).substr(0, 8) + extension;
  return bkm_Store(flags, CF_Control.dir[dir], file.c_str(), 0, 1);
}

}  // namespace

// Takes the chosen pages in one fixed order and the semaphore last, so that two holders cannot
// each wait for the other. It stops at the first failure and leaves the reason in status, which
// the caller must test before touching pages or shared buffers.
BkmHold::BkmHold(bool route, bool markers, bool tracks) : status(QMX_SUCCESS)
{
  for (int page : {route ? QMX_PAGE_ROUTE : -1, markers ? QMX_PAGE_MARKS : -1, tracks ? QMX_PAGE_TRACKS : -1}) {
    if (page < 0) continue;
    status = qmx_LockPage(&QMX_Pages_Table[page]);
    if (status != QMX_SUCCESS) return;
    pages_[locked_++] = &QMX_Pages_Table[page];
  }
  status = Obtain_Semaphore(BKP_SEM, -1);
  semaphore_ = status == QMX_SUCCESS;
}

// Gives back only what was obtained, in reverse order, so it also suits a constructor that stopped
// halfway.
BkmHold::~BkmHold()
{
  if (semaphore_) Release_Semaphore(BKP_SEM);
  while (locked_ > 0) qmx_UnlockPage(pages_[--locked_]);
}

// Reads until the end of the file or until capacity is reached; a longer file gives its first
// capacity bytes and success. After an error *length may already count some bytes, so the status
// must be tested first.
QMX_Status bkm_ReadCardFile(const char *path, uint8_t *buffer, int32_t capacity, int32_t *length)
{
  *length = 0;
  if (path == nullptr) return BKM_CARD_FILE_FAILURE;
  int fd = po_open(path, O_RDONLY, 0);
  if (fd < 0) return BKM_CARD_FILE_FAILURE;
  QMX_Status st = QMX_SUCCESS;
  while (*length < capacity) {
    int n = po_read(fd, buffer + *length, capacity - *length < 65536 ? capacity - *length : 65536);
    if (n < 0) st = BKM_CARD_FILE_FAILURE;
    if (n <= 0) break;
    *length += n;
  }
  if (po_close(fd) != 0) st = BKM_CARD_FILE_FAILURE;
  return st;
}

// The header is copied out with memcpy because the stream may have any alignment. With a valid
// flag *kind is set even when the count is too large and the result is 0.
int32_t bkm_SetItemAndCompatible(int32_t *kind, int32_t flags, const uint8_t *header)
{
  if (header == nullptr) return 0;
  if (flags == 1 || flags == 2) {
    MtfRMHeader h;
    std::memcpy(&h, header, sizeof h);
    *kind = flags == 1 ? 1 : 2;
    return h.points <= (flags == 1 ? 100u : 3000u) ? 1 : 0;
  }
  if (flags == 4) {
    MtfTrackHeader h;
    std::memcpy(&h, header, sizeof h);
    *kind = 3;
    return h.totalPoints <= 4999 ? 1 : 0;
  }
  return 0;
}

QMX_Status bkm_Store(int32_t flags, const char *folder, const char *file, int32_t clear, int32_t /*sync*/)
{
  std::string path;
  if ((flags != 1 && flags != 2 && flags != 4) || !PathOf(folder, file, &path)) return BKM_CARD_FILE_FAILURE;
  QMX_Status st = MakeFolder(folder);
  if (st != QMX_SUCCESS) return st;
  // The locks add up: a route takes the route page, markers take route and markers, tracks take
  // all three.
  BkmHold hold(true, flags != 1, flags == 4);
  if (hold.status != QMX_SUCCESS) return hold.status;
  int32_t length = 0;
  st = FlashStream(flags, &length);
  if (st != QMX_SUCCESS) return st;
  int32_t free = pc_free("/mnt/CF");
  if (free < 0) return BKM_CARD_FILE_FAILURE;
  // The old file and the temporary one exist side by side until the rename, so replacing a file
  // also needs room for a full second copy.
  if (free < length) return BKM_CARD_FULL;
  // Marks only the copy in gStream as complete; the blocks in flash are not changed.
  mtf_SetProtect(gStream, 1);
  st = WriteWhole(folder, path, gStream, length);
  // The item is emptied only once its file is in place, so a failed store loses nothing.
  if (st == QMX_SUCCESS && clear == 1) st = ClearItem(flags);
  return st;
}

QMX_Status bkm_Recall(int32_t flags, const char *folder, const char *file)
{
  std::string path;
  if (!PathOf(folder, file, &path)) return BKM_CARD_FILE_FAILURE;
  // Filled before Recall takes its locks, so BKP_SEM does not protect this buffer and calls must
  // stay within one task.
  static uint8_t bytes[BKM_STREAM_MAX];
  int32_t length = 0;
  QMX_Status st = bkm_ReadCardFile(path.c_str(), bytes, sizeof bytes, &length);
  if (st != QMX_SUCCESS) return st;
  return Recall(flags, bytes, length, true);
}

// Removes the card file only; the item in memory and flash stays, which is why no page is locked.
QMX_Status bkm_Delete(int32_t /*kind*/, const char *folder, const char *file)
{
  std::string path;
  if (!PathOf(folder, file, &path) || !pc_unlink(path.c_str())) return BKM_CARD_FILE_FAILURE;
  po_flush();
  return QMX_SUCCESS;
}

QMX_Status bkm_StoreIntoBuffer(int32_t flags, uint8_t *buffer, int32_t *length)
{
  if (length == nullptr) return BKM_CARD_UNFIT;
  // The size is saved before *length is cleared, so that every later failure reports length 0.
  int32_t room = *length;
  *length = 0;
  if (buffer == nullptr || (flags != 1 && flags != 2 && flags != 4)) return BKM_CARD_UNFIT;
  BkmHold hold(flags == 1, flags == 2, flags == 4);
  if (hold.status != QMX_SUCCESS) return hold.status;
  int32_t bytes = 0;
  QMX_Status st = FlashStream(flags, &bytes);
  if (st != QMX_SUCCESS) return st;
  // A buffer that is too small is refused before a byte is written to it.
  if (bytes > room) return BKM_CARD_UNFIT;
  std::memcpy(buffer, gStream, (size_t)bytes);
  mtf_SetProtect(buffer, 1);
  *length = bytes;
  return QMX_SUCCESS;
}

QMX_Status bkm_RecallFromBuffer(int32_t flags, const uint8_t *buffer, int32_t length)
{
  return Recall(flags, buffer, length, false);
}

QMX_Status bkm_CheckBuffer(int32_t flags, const uint8_t *buffer, int32_t length)
{
  // Even a check needs the hold, because it uses the shared scratch page.
  BkmHold hold(flags == 1, flags == 2, flags == 4);
  if (hold.status != QMX_SUCCESS) return hold.status;
  return Check(flags, buffer, length, false);
}

QMX_Status bkm_SetProtectionCF(uint32_t value, const char *path, int32_t length, int32_t offset)
{
  if (path == nullptr || length < 0 || length > 4 || offset < 0) return BKM_CARD_FILE_FAILURE;
  int fd = po_open(path, O_RDWR | O_CREAT, 0666);
  if (fd < 0) return BKM_CARD_FILE_FAILURE;
  // Low byte first: value 0x0102 with length 2 is written as 02 01.
  uint8_t bytes[4] = {(uint8_t)value, (uint8_t)(value >> 8), (uint8_t)(value >> 16), (uint8_t)(value >> 24)};
  bool ok = po_lseek(fd, offset, SEEK_SET) == offset && po_write(fd, bytes, length) == length;
  if (ok) pc_fsync(fd);
  if (po_close(fd) != 0) ok = false;
  return ok ? (QMX_Status)QMX_SUCCESS : BKM_CARD_FILE_FAILURE;
}

QMX_Status bkm_WriteRouteTargetInfo(const char *folder, const char *file, int16_t index, uint8_t flag)
{
  std::string path;
  if (!PathOf(folder, file, &path)) return BKM_CARD_FILE_FAILURE;
  int fd = po_open(path.c_str(), O_RDWR, 0);
  if (fd < 0) return BKM_CARD_FILE_FAILURE;
  MtfRMHeader h;
  // The whole header is read, two fields are changed and it is written back at offset 0, so the
  // other fields and the points keep their values. After a short read nothing is written.
  bool ok = po_read(fd, &h, sizeof h) == (int)sizeof h;
  h.target = index;
  h.targetFlag = flag;
  ok = ok && po_lseek(fd, 0, SEEK_SET) == 0 && po_write(fd, &h, sizeof h) == (int)sizeof h;
  if (ok) pc_fsync(fd);
  if (po_close(fd) != 0) ok = false;
  return ok ? (QMX_Status)QMX_SUCCESS : BKM_CARD_FILE_FAILURE;
}

// Both outputs are zeroed first and stay zero on failure. Since 0 may also be a stored value, the
// status alone tells whether the file was read.
QMX_Status bkm_ReadRouteTargetInfo(const char *folder, const char *file, int16_t *index, uint8_t *flag)
{
  *index = 0;
  *flag = 0;
  std::string path;
  if (!PathOf(folder, file, &path)) return BKM_CARD_FILE_FAILURE;
  int fd = po_open(path.c_str(), O_RDONLY, 0);
  if (fd < 0) return BKM_CARD_FILE_FAILURE;
  MtfRMHeader h;
  bool ok = po_read(fd, &h, sizeof h) == (int)sizeof h;
  if (po_close(fd) != 0) ok = false;
  if (!ok) return BKM_CARD_FILE_FAILURE;
  *index = h.target;
  *flag = h.targetFlag;
  return QMX_SUCCESS;
}

// Asks for no fresh backup, so the file holds the route as it was last backed up; later changes
// are missing unless the caller has had them backed up.
QMX_Status fe_BackupRouteIntoFile(const char *name) { return StoreName(CFA_DIR_ROUTES, 1, name, ".rut"); }

QMX_Status fe_BackupMarkerIntoFile(const char *name) { return StoreName(CFA_DIR_MARKERS, 2, name, ".mrk"); }

QMX_Status fe_BackupTrackIntoFile(const char *name)
{
  // The backup task finishes this request, and every one before it, once
  // the newest points are in flash.
  QMX_Status st = fe_FlashBackup(FE_BKP_TRACKS);
  // Only a fatal status ends the store here; after any other, the wait and the copy go on.
  if (qmx_IsFatal(st)) return st;
  fe_WaitForFlashBackups(kTrackBackupWait);
  return StoreName(CFA_DIR_TRACKS, 4, name, ".trk");
}
