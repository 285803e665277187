// The flash backup blocks as files of the host tree.
#include "kernel/devices/sys_flash.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "kernel/devices/pc_file.h"

namespace {

// Keeps fixed-size blocks in one file each, with a lock per block and a simulated power cut.
// Erases and writes pass Writable and then WriteSynced, which numbers them in gWrites; reads
// ignore both the locks and the cut. sys_FlashInit has to come first, since sys_WriteFlashBlock
// does not create a missing file. If it fails, gUsable turns false, and erases, writes, reads and
// lock changes are refused until a later sys_FlashInit succeeds.
bool gUsable = true;
bool gLocked[SYS_FLASH_BLOCKS];
int32_t gWrites = 0;
// Numbers start at 0 after sys_FlashCutAfter. With gCutAt 2 and gCutKeep 100, writes 0 and 1 are
// whole, write 2 leaves at most 100 bytes and write 3 onwards leaves nothing. Negative means no
// cut.
int32_t gCutAt = -1;  // write number that the power cut hits
int32_t gCutKeep = 0;

void BlockPath(int n, char *path, size_t size) { snprintf(path, size, "/mnt/NAND/Backup_block_%d", n + 1); }

bool Valid(int n) { return n >= 0 && n < SYS_FLASH_BLOCKS; }

bool Writable(int n) { return gUsable && Valid(n) && !gLocked[n]; }

// Writes in place and syncs; the file is created when missing.
// (create: made when missing; fresh: cut to nothing first).
QMX_Status WriteSynced(int n, const void *data, int32_t offset, int32_t length, bool create, bool fresh = false)
{
  char path[48];
  BlockPath(n, path, sizeof path);
  int flags = O_WRONLY | (create ? O_CREAT : 0) | (fresh ? O_TRUNC : 0);
  int fd = po_open(path, flags, 0666);
  if (fd < 0) {
    printf("Error in opening file Backup_block_%u for writing\n", (unsigned)n);
    return SYS_FLASH_ERASE_FAILED;
  }
  if (po_lseek(fd, offset, SEEK_SET) != offset) {
    printf("Error in fseek\n");
    po_close(fd);
    return SYS_FLASH_SEEK_FAILED;
  }
  // Taken only after the open and the seek worked, so a call that fails earlier does not use up a
  // number.
  int32_t number = gWrites++;
  if (gCutAt >= 0 && number >= gCutAt) {
    if (number == gCutAt && gCutKeep > 0) po_write(fd, data, gCutKeep < length ? gCutKeep : length);
    po_close(fd);
    return SYS_FLASH_IO_FAILED;
  }
  bool ok = po_write(fd, data, length) == length;
  if (ok) pc_fsync(fd);
  if (po_close(fd) != 0) ok = false;
  if (!ok) printf("Error in writing to Backup_block\n");
  return ok ? (QMX_Status)QMX_SUCCESS : SYS_FLASH_IO_FAILED;
}

// Any failure, a simulated cut included, comes back as SYS_FLASH_ERASE_FAILED, not as the seek or
// I/O code of WriteSynced.
QMX_Status Erase(int n, bool fresh)
{
  if (!Writable(n)) return SYS_FLASH_ERASE_FAILED;
  // Static to keep 64 KiB off the task's stack; the initialiser of `filled` sets the bytes once,
  // on the first erase.
  static uint8_t erased[SYS_FLASH_BLOCK_SIZE];
  static const bool filled = (std::memset(erased, 0xFF, sizeof erased), true);
  (void)filled;
  // `fresh` decides what an interrupted erase leaves. Cut after 100 bytes, an in-place erase keeps
  // a file of full length with old data behind the 0xFF bytes, while a fresh one leaves a 100-byte
  // file that the next sys_FlashInit sees as incomplete and remakes.
  QMX_Status st = WriteSynced(n, erased, 0, SYS_FLASH_BLOCK_SIZE, true, fresh);
  return st == QMX_SUCCESS ? st : SYS_FLASH_ERASE_FAILED;
}

}  // namespace

QMX_Status sys_FlashInit(void)
{
  // Locks and gUsable are reset before the loop because Erase refuses a locked block or an
  // unusable device.
  std::memset(gLocked, 0, sizeof gLocked);
  gUsable = true;
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    char path[48];
    BlockPath(n, path, sizeof path);
    int fd = po_open(path, O_RDONLY, 0);
    struct stat st;
    bool whole = fd >= 0 && pc_fstat(fd, &st) == 0 && st.st_size == SYS_FLASH_BLOCK_SIZE;
    if (fd >= 0) po_close(fd);
    if (whole) continue;
    // A missing or cut block (a power cut while it was made) is made anew.
    printf("Backup_block_%u not found. Creating \n", (unsigned)n + 1);
    if (Erase(n, true) != QMX_SUCCESS) {
      gUsable = false;
      return SYS_FLASH_CREATE_FAILED;
    }
  }
  return QMX_SUCCESS;
}

QMX_Status sys_EraseFlashBlock(int n) { return Erase(n, false); }

QMX_Status sys_EraseFlashBlockNoWait(int n) { return sys_EraseFlashBlock(n); }

QMX_Status sys_EraseFlashBlocks(void)
{
  QMX_Status last = QMX_SUCCESS;
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    // A failed block does not stop the loop; the remaining ones are still erased.
    QMX_Status st = sys_EraseFlashBlock(n);
    if (st != QMX_SUCCESS) last = st;
  }
  return last;
}

QMX_Status sys_EraseFlashCheckStatus(void) { return QMX_SUCCESS; }

QMX_Status sys_WriteFlashBlock(int n, const void *data, int32_t offset, int32_t length)
{
  if (!Writable(n) || offset < 0 || length < 0 || offset + length > SYS_FLASH_BLOCK_SIZE) return SYS_FLASH_ERASE_FAILED;
  // No creation here: a block file that has gone missing fails at the open with
  // SYS_FLASH_ERASE_FAILED.
  return WriteSynced(n, data, offset, length, false);
}

QMX_Status sys_ReadFlashBlock(int n, void *buffer, int32_t offset, int32_t length)
{
  if (!gUsable || !Valid(n) || offset < 0 || length < 0 || offset + length > SYS_FLASH_BLOCK_SIZE)
    return SYS_FLASH_ERASE_FAILED;
  char path[48];
  BlockPath(n, path, sizeof path);
  int fd = po_open(path, O_RDONLY, 0);
  if (fd < 0) {
    printf("Error in opening file Backup_block_%u for reading\n", (unsigned)n);
    return SYS_FLASH_ERASE_FAILED;
  }
  if (po_lseek(fd, offset, SEEK_SET) != offset) {
    printf("Error in fseek\n");
    po_close(fd);
    return SYS_FLASH_SEEK_FAILED;
  }
  // A zero length succeeds without touching `buffer`.
  bool ok = length == 0 || po_read(fd, buffer, length) == length;
  if (po_close(fd) != 0) ok = false;
  if (!ok) printf("Error in reading from Backup_block_1\n");
  return ok ? (QMX_Status)QMX_SUCCESS : SYS_FLASH_IO_FAILED;
}

QMX_Status sys_LockFlashBlock(int n)
{
  if (!gUsable || !Valid(n)) return SYS_FLASH_ERASE_FAILED;
  gLocked[n] = true;
  return QMX_SUCCESS;
}

QMX_Status sys_UnlockFlashBlock(int n)
{
  if (!gUsable || !Valid(n)) return SYS_FLASH_ERASE_FAILED;
  gLocked[n] = false;
  return QMX_SUCCESS;
}

QMX_Status sys_FlashDisable(void)
{
  if (!gUsable) return SYS_FLASH_ERASE_FAILED;
  for (bool &l : gLocked) l = true;
  return QMX_SUCCESS;
}

// Clears every lock, including those set singly with sys_LockFlashBlock before a sys_FlashDisable.
QMX_Status sys_FlashEnable(void)
{
  if (!gUsable) return SYS_FLASH_ERASE_FAILED;
  for (bool &l : gLocked) l = false;
  return QMX_SUCCESS;
}

// Restarts the numbering, so `writes` counts from this call. sys_FlashCutAfter(-1, 0) ends a cut
// and just reports the count.
int32_t sys_FlashCutAfter(int32_t writes, int32_t keep)
{
  int32_t made = gWrites;
  gWrites = 0;
  gCutAt = writes;
  gCutKeep = keep;
  return made;
}
