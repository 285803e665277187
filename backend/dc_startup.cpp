// The start-up steps the loader asks of the NMEA subsystem: the hardware
// description and the flash preparation for an armed test mode.
#include <fcntl.h>

#include "backend/be_tasks.h"
#include "kernel/kernel.h"

// Status of a card file that cannot be opened or closed.
static const QMX_Status DC_FILE_ERROR = 0x18000105u;

QMX_Status dc_fe_SUB_HwSysDescInit(void)
{
  return QMX_SUCCESS;
}

static bool dc_Exists(const char *path)
{
  return pc_isdir(path) == 1;
}

// Reads the one line of "repmode"; the read's status.
static QMX_Status dc_ReadRepmode(void)
{
  int fd = po_open("/mnt/CF/log/repmode", O_RDONLY, 0);
  if (fd < 0) return DC_FILE_ERROR;
  char line[64];
  int got = po_read(fd, line, sizeof line - 1);
  if (po_close(fd) != 0 || got < 0) return DC_FILE_ERROR;
  return QMX_SUCCESS;
}

QMX_Status dc_ScratchNoScratch(void)
{
  bool logging = dc_Exists("/mnt/CF/log/acquire.flg") && dc_Exists("/mnt/CF/log/repmode");
  bool replay = dc_Exists("/mnt/CF/log/replay.flg") && dc_Exists("/mnt/CF/log/keyboard.log") &&
                dc_Exists("/mnt/CF/log/repmode");
  if (!logging && !replay) return QMX_SUCCESS;
  return dc_ReadRepmode();
}
