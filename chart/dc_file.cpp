// Checks and deletion of single card files.
#include "chart/dc_file.h"

#include <fcntl.h>

#include "kernel/kernel.h"

QMX_Status dc_Check_File(const char *path)
{
  int fd = po_open(path, O_RDONLY, 0);
  if (fd < 0) return DC_FILE_NOT_OPENED;
  if (po_close(fd) != 0) return DC_FILE_NOT_CLOSED;
  return QMX_SUCCESS;
}

QMX_Status dc_Delete_File(const char *path)
{
  // A file that stays on the card is a warning, never a fatal status.
  return pc_unlink(path) == 1 ? QMX_Status{QMX_SUCCESS} : QMX_Status{DC_FILE_NOT_CLOSED};
}
