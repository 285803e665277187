// Erasing the flash backup blocks.
#include "userdata/sys_flash.h"

#include <fcntl.h>

#include <cstdio>
#include <cstring>

#include "kernel/pc_file.h"

// Fills one backup file with 0xFF from its beginning and creates it if absent; the range check
// comes before any file is touched, and block 9 opens Backup_block_10.
QMX_Status sys_EraseFlashBlock(int n)
{
  if (n < 0 || n > 9) return SYS_FLASH_ERASE_FAILED;
  char path[48];
  snprintf(path, sizeof path, "/mnt/NAND/Backup_block_%d", n + 1);
  int fd = po_open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return SYS_FLASH_ERASE_FAILED;
  char piece[1024];
  memset(piece, 0xFF, sizeof piece);
  bool ok = true;
  for (int i = 0; i < 64 && ok; ++i) ok = po_write(fd, piece, sizeof piece) == (int)sizeof piece;
  // The descriptor is closed even after a short write, and a failed close also makes the erase
  // fail.
  if (po_close(fd) != 0) ok = false;
  return ok ? (QMX_Status)QMX_SUCCESS : (QMX_Status)SYS_FLASH_ERASE_FAILED;
}
