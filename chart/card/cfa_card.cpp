// The card: directories and paths, card state with insertion and removal,
// and the card alarms.
#include "chart/card/cfa_card.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "chart/card/cfa_upcalls.h"
#include "chart/files/cha_upcalls.h"
#include "kernel/devices/pc_file.h"
#include "kernel/tasks/qmx.h"
#include "kernel/startup/startup.h"
#include "kernel/devices/sys_board.h"

// Builds card paths from a fixed directory table and turns changes in card presence into moves of
// CF_Status. cfa_Init must run first: it fills CF_Control, which the path calls read, and gives
// CFINT_SEM the count that cfa_CheckStatus takes. On a change, cfa_CheckStatus holds that
// semaphore while it restarts drawing and then closes or mounts the card's file system. Failures
// reach the user as alarm numbers through the showAlarm upcall.
CardDirectoryTable CF_Control;
int32_t CF_Status = CFA_UNKNOWN;

namespace {

const char kCardRoot[] = "/mnt/CF";
// Indexed by CardDirectory, so the order must match that enum. The empty entry is CFA_DIR_ROOT,
// which leaves just "/mnt/CF".
const char *const kSuffix[CFA_DIR_COUNT] = {"/OSTRANDI/CHARTS",
                                            "/TALVOR",
                                            "/TALVOR/DATA",
                                            "/TALVOR/DATA/ROUTES",
                                            "/TALVOR/DATA/MARKERS",
                                            "/TALVOR/DATA/TRACKS",
                                            "/OSTRANDI/CHARTS/PB",
                                            "",
                                            "/OSTRANDI/CHARTS/TOPDOWN",
                                            "/OSTRANDI/CHARTS"};

// Alarms of the front end's table for the card statuses.
int32_t AlarmOf(QMX_Status status)
{
  switch (status) {
  case CFA_NO_CARD: return 34;
  case CFA_CARD_FULL: return 35;
  case CFA_BAD_CARTRIDGE:
  case 0x18000118u:
  case 0x18000119u: return 37;
  case CFA_CHART_GONE: return 41;
  case CFA_NO_CHART_FILE: return 43;
  case CFA_INVALID_CHART: return 42;
  default: return 36;
  }
}

// Stops the drawing task and starts it again, so that no drawing reads the
// card while its files change.
QMX_Status RestartDrawing(void)
{
  // With no drawing task registered there is nothing to stop, and the card change goes on.
  void *(*task)(void *) = cha_GetUpcalls()->drawingTask;
  if (task == nullptr) return QMX_SUCCESS;
  return Restart_QMX_Task(DRAWCH, "DRAWCH", task, 0, nullptr, 16384, 45, DRC_INT);
}

}  // namespace

QMX_Status cfa_Init(void)
{
  std::memset(&CF_Control, 0, sizeof CF_Control);
  for (int32_t i = 0; i < CFA_DIR_COUNT; ++i)
    std::snprintf(CF_Control.dir[i], CFA_DIR_LENGTH, "%s%s", kCardRoot, kSuffix[i]);
  CF_Control.count = CFA_DIR_COUNT;
  CF_Status = CFA_UNKNOWN;
  // The hand-over count is there from the start, with or without a card, and
  // every handled card change gives it back: each later change finds it.
  return Release_Semaphore(CFINT_SEM);
}

QMX_Status cfa_MakeFullPath(const char *name, const char *extension, int32_t dir, char *out)
{
  out[0] = '\0';
  if (dir < 0 || dir >= CFA_DIR_COUNT) return CFA_FILE_FAILURE;
  // Names come from card data too: a name never leaves its directory.
  if (std::strchr(name, '/') != nullptr || std::strstr(name, "..") != nullptr || std::strchr(extension, '/') != nullptr)
    return CFA_FILE_FAILURE;
  // The pilot-book entry acts as a prefix: name "12" with extension ".kt2" gives
  // "/mnt/CF/OSTRANDI/CHARTS/PB12.kt2".
  const char *separator = dir == CFA_DIR_PILOT_BOOK ? "" : "/";
  int n = std::snprintf(out, CFA_PATH_MAX, "%s%s%s%s", CF_Control.dir[dir], separator, name, extension);
  // snprintf returns the length the whole path needs, so a value of CFA_PATH_MAX or more means it
  // was cut; a cut path could name another file.
  if (n < 0 || n >= CFA_PATH_MAX) {
    out[0] = '\0';
    return CFA_FILE_FAILURE;
  }
  return QMX_SUCCESS;
}

QMX_Status cfa_GetPath(int32_t dir, char *out)
{
  if (dir == -1) {
    std::memcpy(out, CF_Control.root, sizeof CF_Control.root);
    out[sizeof CF_Control.root - 1] = '\0';
    return QMX_SUCCESS;
  }
  if (dir < 0 || dir >= CFA_DIR_COUNT) {
    out[0] = '\0';
    return CFA_FILE_FAILURE;
  }
  std::strcpy(out, CF_Control.dir[dir]);
  return QMX_SUCCESS;
}

// Both tests are needed: CF_Status stays CFA_MOUNTED after the card is pulled until the next poll,
// and a card is present before it is mounted.
int32_t cfa_IsPresent(void) { return sys_Removable_Card_Presence() == 1 && CF_Status == CFA_MOUNTED ? 1 : 0; }

QMX_Status cfa_CheckStatus(int32_t, int32_t *state)
{
  bool present = sys_Removable_Card_Presence() == 1;
  // CFA_MOUNTING counts as known, so a card whose mount failed is not tried again on each poll;
  // taking it out is still handled as a removal.
  bool known = CF_Status == CFA_MOUNTING || CF_Status == CFA_MOUNTED;
  QMX_Status result = QMX_SUCCESS;

  if (!present && known) {
    CF_Status = CFA_REMOVED;
    QMX_Status s = Obtain_Semaphore(CFINT_SEM, -1);
    if (qmx_IsFatal(s)) return s;
    s = RestartDrawing();
    if (qmx_IsFatal(s)) return s;
    ut_CallSlot(cfa_GetUpcalls()->closeChartFiles, QMX_SUCCESS);
    ut_CallSlot(cha_GetUpcalls()->closeImageFiles, 0);
    sync();
    // Comes last, after the chart and image files are closed and pending writes flushed, since
    // those steps still need the file system.
    pc_system_close(0);
    s = Release_Semaphore(CFINT_SEM);
    if (qmx_IsFatal(s)) return s;
    result = CFA_CARD_REMOVED;
  } else if (present && !known) {
    CF_Status = CFA_MOUNTING;
    QMX_Status s = Obtain_Semaphore(CFINT_SEM, -1);
    if (qmx_IsFatal(s)) return s;
    s = RestartDrawing();
    if (qmx_IsFatal(s)) return s;
    // A failed mount leaves CFA_MOUNTING and raises alarm 36, yet the call still returns
    // CFA_CARD_INSERTED; callers must look at *state before loading charts.
    if (pc_system_init() == 1)
      CF_Status = CFA_MOUNTED;
    else
      cfa_WarningManager(CFA_FILE_FAILURE);
    s = Release_Semaphore(CFINT_SEM);
    if (qmx_IsFatal(s)) return s;
    result = CFA_CARD_INSERTED;
  }
  if (state != nullptr) *state = CF_Status;
  return result;
}

QMX_Status cfa_WarningManager(QMX_Status status)
{
  return ut_CallSlot(cha_GetUpcalls()->showAlarm, QMX_SUCCESS, AlarmOf(status));
}
