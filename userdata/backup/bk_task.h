// The backup task FL_BKP (slot 9, priority 20): takes BackupRequest
// messages from the BACKUP queue and writes the items into the flash
// blocks, backs the tracks up every 5 minutes while the cyclic backup is
// on, and writes everything once more when SHUT_MGT bit 1 asks for the
// final backup (then sets bit 2). After a batch it sets RTM_MGT bit 1
// (route page: settings, route, automatic track), 2 (markers) or 4
// (tracks). It never posts its init semaphore (BKP_INT starts at 1).
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

constexpr uint32_t BK_CYCLE_TICKS = 300 * 103;  // five minutes

// Pending flags by index: 0 settings, 1 route, 2 markers, 3 tracks, 6
// automatic track (4 and 5 never select work).
struct BackupAction {
  uint32_t pending[7];
};

struct BackupCyclic {
  uint32_t on;
  uint32_t clock;   // tick of the last cyclic store
  uint32_t action;  // of the cyclic message: 3 once started
};

// The task's entry (userdata/ud_services.h names it too, for the loader).
void *Task_Backup(void *argument);

// One pass of the task loop: a request received within `wait` ticks (-1:
// no limit) served as a batch, else the cyclic store when due. SHUT_MGT
// bit 1 ends the wait at once; *leave 1 when it is set. A fatal status
// ends the pass.
QMX_Status bk_TaskPass(BackupCyclic *cyclic, int wait, int32_t *leave);
// The wait of the task's next pass: until the cyclic store is due, or
// without limit while the cycle is off.
int bk_PassWait(const BackupCyclic *cyclic);
// The final backup: every item, then SHUT_MGT bit 2.
QMX_Status bk_FinalBackup(BackupCyclic *cyclic);

// Records a request's action into the pending flags and the cyclic state.
void be_SUB_SetBackupAction(uint32_t action, BackupAction *flags, BackupCyclic *cyclic);
// Due when on and more than five minutes passed; a due test restarts it.
bool be_SUB_CheckCyclicBackup(BackupCyclic *cyclic);
// One batch: the action's pages locked, BKP_SEM taken, one item a freshly
// erased block in the order settings, route, markers, tracks, automatic
// track; then the RTM_MGT bits.
QMX_Status be_SUB_FlashStore(BackupAction *flags, uint32_t action, BackupCyclic *cyclic);
