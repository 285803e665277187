// The backup task: requests, the cyclic track backup, batches of flash
// writes and the final backup at shutdown.
#include "userdata/backup/bk_task.h"

#include <algorithm>

#include "frontend/settings/fe_main.h"
#include "kernel/kernel.h"
#include "userdata/backup/bkm_internal.h"
#include "kernel/devices/sys_flash.h"

namespace {

bool Pending(const BackupAction &f)
{
  return f.pending[0] || f.pending[1] || f.pending[2] || f.pending[3] || f.pending[6];
}

}  // namespace

void be_SUB_SetBackupAction(uint32_t action, BackupAction *flags, BackupCyclic *cyclic)
{
  switch (action) {
  case 0:
  case 1:
  case 2:
  case 6: flags->pending[action] = 1; break;
  case 3:
    flags->pending[3] = 1;
    cyclic->clock = Qmx_Retrieve_Clock();
    break;
  case 4:
    cyclic->on = 1;
    cyclic->clock = Qmx_Retrieve_Clock();
    cyclic->action = 3;
    break;
  case 5:
    flags->pending[3] = 1;
    cyclic->on = 0;
    break;
  default: break;
  }
}

bool be_SUB_CheckCyclicBackup(BackupCyclic *cyclic)
{
  uint32_t now = Qmx_Retrieve_Clock();
  if (cyclic->on == 0 || now - cyclic->clock <= BK_CYCLE_TICKS) return false;
  cyclic->clock = now;
  return true;
}

namespace {

// Items a freshly erased block each while any is pending, with the pages
// and BKP_SEM held.
QMX_Status Batch(BackupAction *flags, BackupCyclic *cyclic, bool route, bool markers, bool tracks)
{
  BkmHold hold(route, markers, tracks);
  QMX_Status st = hold.status;
  while (st == QMX_SUCCESS && Pending(*flags)) {
    int32_t block = -1;
    st = bkm_GetAvailableBlock(&block, BKM_TAG_OBSOLETE);
    if (st != QMX_SUCCESS) break;
    if (sys_EraseFlashBlockNoWait(block) != QMX_SUCCESS) {
      st = BKM_ERR_BLOCK;
      break;
    }
    // While the device erases, later requests join the batch.
    while (sys_EraseFlashCheckStatus() != QMX_SUCCESS) {
      BackupRequest request;
      if (Receive_From_Queue(QMX_QUEUE_BACKUP, &request, 10) == QMX_SUCCESS)
        be_SUB_SetBackupAction(request.kind, flags, cyclic);
    }
    // A due cyclic store joins only when the track page is held already:
    // taking it now would break the lock order.
    if (tracks && be_SUB_CheckCyclicBackup(cyclic)) be_SUB_SetBackupAction(3, flags, cyclic);
    st = bkm_FlashBlockBackup(block, flags->pending);
  }
  return st;
}

}  // namespace

QMX_Status be_SUB_FlashStore(BackupAction *flags, uint32_t action, BackupCyclic *cyclic)
{
  be_SUB_SetBackupAction(action, flags, cyclic);
  const bool route = flags->pending[0] || flags->pending[1] || flags->pending[6];
  const bool markers = flags->pending[2] != 0, tracks = flags->pending[3] != 0;
  QMX_Status st = Batch(flags, cyclic, route, markers, tracks);
  if (qmx_IsFatal(st)) return st;
  uint32_t bits = (route ? 1u : 0u) | (markers ? 2u : 0u) | (tracks ? 4u : 0u);
  if (bits != 0) Handle_Error(Set_Event(RTM_MGT, bits));
  return st;
}

QMX_Status bk_TaskPass(BackupCyclic *cyclic, int wait, int32_t *leave)
{
  BackupAction flags = {};
  BackupRequest request;
  QMX_Status st = Receive_From_Queue_Or_Event(QMX_QUEUE_BACKUP, &request, wait, SHUT_MGT, 1);
  if (st == QMX_NOTHING) {
    st = be_SUB_CheckCyclicBackup(cyclic) ? be_SUB_FlashStore(&flags, cyclic->action, cyclic) : (QMX_Status)QMX_SUCCESS;
  } else if (st == QMX_SUCCESS && request.kind == 4) {
    be_SUB_SetBackupAction(4, &flags, cyclic);
  } else if (st == QMX_SUCCESS) {
    st = be_SUB_FlashStore(&flags, request.kind, cyclic);
  }
  fe_FlashBackupsIdle();
  uint32_t events = 0;
  *leave = Retrieve_Events_WithOption(SHUT_MGT, 1, QMX_EVENT_ANY, &events, 0) == QMX_SUCCESS ? 1 : 0;
  return st;
}

int bk_PassWait(const BackupCyclic *cyclic)
{
  if (cyclic->on == 0) return -1;
  // Due one tick after the five minutes.
  const int64_t left = int64_t{BK_CYCLE_TICKS} + 1 - (Qmx_Retrieve_Clock() - cyclic->clock);
  return static_cast<int>(std::clamp<int64_t>(left, 0, BK_CYCLE_TICKS + 1));
}

QMX_Status bk_FinalBackup(BackupCyclic *cyclic)
{
  BackupAction flags;
  for (uint32_t &f : flags.pending) f = 1;
  QMX_Status st = be_SUB_FlashStore(&flags, cyclic->action, cyclic);
  if (qmx_IsFatal(st)) return st;
  return Set_Event(SHUT_MGT, 2);
}

void *Task_Backup(void * /*argument*/)
{
  BackupCyclic cyclic = {0, 0, 0};
  int32_t leave = 0;
  // Asleep until a request, the shutdown or the cyclic store.
  while (leave == 0) Handle_Error(bk_TaskPass(&cyclic, bk_PassWait(&cyclic), &leave));
  Handle_Error(bk_FinalBackup(&cyclic));
  for (;;) Qmx_Sleep(61800);
  return nullptr;
}
