// The front-end task's model: the settings getters other subsystems use,
// the settings snapshot and the backup request. (The
// task's loop, its event processing and periodic jobs are the controller's:
// shell/controller/fe_loop.h.)
#pragma once

#include <cstdint>

#include "frontend/task/fe_context.h"
#include "kernel/utilities/qmx_status.h"

// Exit status of the look-up of "/mnt/NAND/Backup*" at task start: 0 when
// flash backup blocks already exist (read by the entry status,).
extern int32_t BackUpBlkCheck;

// Kinds of fe_FlashBackup.
enum : int32_t {
  FE_BKP_SETTINGS = 0,
  FE_BKP_ROUTE = 1,
  FE_BKP_MARKERS = 2,
  FE_BKP_TRACKS = 3,
  FE_BKP_TRACK_CYCLE_START = 4,
  FE_BKP_TRACK_CYCLE_STOP = 5,
  FE_BKP_AUTO_TRACK = 6,
};

// The BACKUP queue message: type word 1 and the kind (4-byte payload).
struct BackupRequest {
  uint32_t type;
  uint32_t kind;
};
static_assert(sizeof(BackupRequest) == 8);

// Settings read by the drawing, object information and 3D view.
uint32_t fe_GetDispModeFromConstDB(void);
uint32_t fe_GetPresentationModeFromConstDB(void);
uint32_t fe_GetDepthUnitsFromConstDB(void);

// Clears RTM_MGT and sends BackupRequest {1, kind} on BACKUP, waiting for
// room. Kind 1 with the 3D page shown also refreshes the 3D route.
QMX_Status fe_FlashBackup(int32_t kind);
// Waits, at most `tries` ticks, until the backup task has finished every
// request sent so far: a store from flash that follows its fe_FlashBackup
// reads what that request wrote, also when an earlier request ends while
// it waits.
void fe_WaitForFlashBackups(int tries);
// The backup task at the end of a pass: every request it took is in flash,
// so the ones not finished are those still in its queue.
void fe_FlashBackupsIdle(void);
void fe_LockSaveRoute(void);
void fe_UnlockSaveRoute(void);
int32_t fe_GetFreezeRouteBackup(void);

// The settings record reaches the backup task as a snapshot. FR_END
// (the only writer of page 11) copies the record into the snapshot at each
// fe_FlashBackup; the backup task copies the snapshot out. Both copies run
// under one short lock, so the backup never sees a half-written record.
void fe_SnapshotConstDB(void);
void fe_GetConstDBSnapshot(ConstDB *out);
