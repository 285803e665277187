// Least form of the flash layer and the settings half of the flash backup
// blocks: block files, tags, the settings block written from
// the front end's snapshot of page 11 and restored at start.
#include <fcntl.h>

#include <cstdio>
#include <cstring>

#include "frontend/fd_heap.h"
#include "frontend/fe_constdb.h"
#include "kernel/pc_file.h"
#include "userdata/bk_flash.h"
#include "userdata/sys_flash.h"
#include "userdata/ud_frontend_calls.h"

namespace {

// Code counts blocks from 0 and file names count from 1, so block 0 is Backup_block_1 and block 9
// is Backup_block_10.
void BlockPath(int n, char *path, size_t size) { snprintf(path, size, "/mnt/NAND/Backup_block_%d", n + 1); }

// True only when the seek lands on offset and all length bytes arrive. After a false the buffer
// may be partly filled.
bool ReadAt(int n, void *buffer, long offset, int length)
{
  char path[48];
  BlockPath(n, path, sizeof path);
  int fd = po_open(path, O_RDONLY, 0);
  if (fd < 0) return false;
  bool ok = po_lseek(fd, offset, SEEK_SET) == offset && po_read(fd, buffer, length) == length;
  po_close(fd);
  return ok;
}

// Opens without O_CREAT, so the block file must already exist; sys_FlashInit sees to that at
// start. A failed close counts as a failed write.
bool WriteAt(int n, const void *buffer, long offset, int length)
{
  char path[48];
  BlockPath(n, path, sizeof path);
  int fd = po_open(path, O_WRONLY, 0);
  if (fd < 0) return false;
  bool ok = po_lseek(fd, offset, SEEK_SET) == offset && po_write(fd, buffer, length) == length;
  if (po_close(fd) != 0) ok = false;
  return ok;
}

// The row number is the tag value, so the order of the rows must not change.
const uint8_t kTags[9][4] = {{0xFF, 0xFF, 0xFF, 0xFF}, {0xAA, 0xAA, 0x00, 0x00}, {0xAA, 0xAA, 0x55, 0x00},
                             {0xAA, 0xAA, 0x55, 0x55}, {0xAA, 0xAA, 0x55, 0xAA}, {0xAA, 0xAA, 0xAA, 0x00},
                             {0xAA, 0xAA, 0xAA, 0x55}, {0xAA, 0xAA, 0xAA, 0xAA}, {0x00, 0x00, 0x00, 0x00}};

// Compared as strings of at most 4 bytes; the last match wins.
bool TagMatches(const uint8_t *bytes, const uint8_t *tag)
{
  // A zero in the tag ends the comparison. Tag 1 therefore matches AA AA 00 whatever the fourth
  // byte is, and tag 8 matches any block whose first byte is 0.
  for (int i = 0; i < 4; ++i) {
    if (bytes[i] != tag[i]) return false;
    if (tag[i] == 0) return true;
  }
  return true;
}

}  // namespace

int32_t bkm_GetFlashTag(int n)
{
  uint8_t bytes[4];
  if (!ReadAt(n, bytes, 0, 4)) return -1;
  int32_t found = 100;
  for (int32_t t = 0; t < 9; ++t) {
    if (TagMatches(bytes, kTags[t])) found = t;
  }
  return found;
}

QMX_Status bkm_SetFlashTag(int n, int32_t tag)
{
  // Keeps the index inside the nine rows of kTags.
  if (tag < 0 || tag > 8) return 0x04000091u;
  return WriteAt(n, kTags[tag], 0, 4) ? (QMX_Status)QMX_SUCCESS : (QMX_Status)46;
}

QMX_Status sys_FlashInit(void)
{
  // Opening for reading is the test for existence. A block that opens keeps its contents; one that
  // does not is made by erasing it.
  for (int n = 0; n < 10; ++n) {
    char path[48];
    BlockPath(n, path, sizeof path);
    int fd = po_open(path, O_RDONLY, 0);
    if (fd >= 0) {
      po_close(fd);
      continue;
    }
    printf("Backup_block_%u not found. Creating \n", (unsigned)n + 1);
    if (sys_EraseFlashBlock(n) != QMX_SUCCESS) return 40;
  }
  return QMX_SUCCESS;
}

QMX_Status bkm_WriteSettingsBlock(const ConstDB *record)
{
  int current = -1, target = -1;
  for (int n = 0; n < 10; ++n) {
    int32_t tag = bkm_GetFlashTag(n);
    // One unreadable block ends the search before anything has been erased or written.
    if (tag < 0) return 0x04000091u;
    if (tag == 1 && current < 0) current = n;
    else if ((tag == 0 || tag == 8) && target < 0) target = n;
  }
  if (target < 0) return 0x04000091u;
  QMX_Status st = sys_EraseFlashBlock(target);
  if (st != QMX_SUCCESS) return st;
  // The regions of the route and automatic track follow the current block.
  if (current >= 0) {
    uint8_t piece[1024];
    // Copies from the end of the record up to byte 25296 in pieces of at most 1024 bytes; if 1300
    // bytes were left, the pieces would be 1024 and 276.
    for (long off = 4 + CONSTDB_SIZE; off < 25296; off += sizeof piece) {
      int len = (int)(25296 - off < (long)sizeof piece ? 25296 - off : (long)sizeof piece);
      if (!ReadAt(current, piece, off, len) || !WriteAt(target, piece, off, len)) return 46;
    }
  }
  if (!WriteAt(target, record->bytes, 4, CONSTDB_SIZE)) return 46;
  // The tag goes on after the contents, and the old block is retired last. A failure while copying
  // thus leaves the old block with tag 1.
  st = bkm_SetFlashTag(target, 1);
  if (st != QMX_SUCCESS) return st;
  if (current >= 0) return bkm_SetFlashTag(current, 8);
  return QMX_SUCCESS;
}

// Acts on bit 8 alone. When no block has tag 1, or its record cannot be read, the settings page
// stays as it is and the result is still success.
QMX_Status bkm_FlashRestore(uint32_t what)
{
  if ((what & 8) == 0) return QMX_SUCCESS;
  for (int n = 0; n < 10; ++n) {
    if (bkm_GetFlashTag(n) != 1) continue;
    ConstDB stored;
    if (!ReadAt(n, stored.bytes, 4, CONSTDB_SIZE)) return QMX_SUCCESS;
    // The check works on the local copy, so the live page receives the record only after it.
    fd_CheckRestoredConstDB(&stored);
    std::memcpy(QMXPage_ConstPageID, stored.bytes, CONSTDB_SIZE);
    return QMX_SUCCESS;
  }
  return QMX_SUCCESS;
}
