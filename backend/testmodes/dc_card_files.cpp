// Card files of the simulator and the test modes.
#include "backend/testmodes/dc_card_files.h"

#include <fcntl.h>

#include "backend/testmodes/dc_simul.h"
#include "kernel/devices/pc_file.h"
#include "kernel/devices/sys_card.h"

// Checks, creates and deletes card files by path. Each call stands alone: it asks for the card
// first, so that a missing card is told apart from a failed file operation, and it closes the file
// it opened before returning.
const char *const DC_SIMUL_CNF = "/mnt/CF/log/simul.cnf";
const char *const DC_SIMUL_FLG = "/mnt/CF/log/simul.flg";
const char *const DC_ACQUIRE_FLG = "/mnt/CF/log/acquire.flg";
const char *const DC_REPLAY_FLG = "/mnt/CF/log/replay.flg";
const char *const DC_REPMODE = "/mnt/CF/log/repmode";
const char *const DC_KEYBOARD_LOG = "/mnt/CF/log/keyboard.log";

QMX_Status dc_CardFileCheck(const char *path)
{
  if (sys_Removable_Card_Presence() != 1) return DC_NO_CARD;
  int fd = po_open(path, O_RDONLY, 0);
  if (fd < 0) return DC_NO_FILE;
  return po_close(fd) == 0 ? (QMX_Status)QMX_SUCCESS : (QMX_Status)DC_FILE_ERROR;
}

// False also when the card is out or the file opens but does not close.
bool dc_CardFileExists(const char *path) { return dc_CardFileCheck(path) == QMX_SUCCESS; }

QMX_Status dc_CardFileCreate(const char *path)
{
  if (sys_Removable_Card_Presence() != 1) return DC_NO_CARD;
  int fd = po_open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return DC_FILE_ERROR;
  pc_fsync(fd);
  return po_close(fd) == 0 ? (QMX_Status)QMX_SUCCESS : (QMX_Status)DC_FILE_ERROR;
}

QMX_Status dc_CardFileDelete(const char *path)
{
  if (sys_Removable_Card_Presence() != 1) return DC_NO_CARD;
  // pc_unlink reports success with 1, where po_close reports it with 0.
  return pc_unlink(path) == 1 ? (QMX_Status)QMX_SUCCESS : (QMX_Status)DC_FILE_ERROR;
}
