// Entry of the backup task (least form of): settings backups
// write a new settings block from the front end's snapshot of page 11
//; every request sets its RTM_MGT bit when served.
#include "userdata/bk_task.h"

#include "frontend/fe_constdb.h"
#include "frontend/fe_main.h"
#include "kernel/kernel.h"
#include "userdata/bk_flash.h"

QMX_Status bk_ServeRequest(uint32_t kind)
{
  QMX_Status st = QMX_SUCCESS;
  uint32_t bit = 0;
  switch (kind) {
  case FE_BKP_SETTINGS:
  case FE_BKP_ROUTE:
  case FE_BKP_AUTO_TRACK: {
    ConstDB record;
    fe_GetConstDBSnapshot(&record);
    st = bkm_WriteSettingsBlock(&record);
    bit = 1;
    break;
  }
  case FE_BKP_MARKERS: bit = 2; break;
  case FE_BKP_TRACKS:
  case FE_BKP_TRACK_CYCLE_STOP: bit = 4; break;
  default: break;
  }
  if (qmx_IsFatal(st)) return st;
  if (bit != 0) Set_Event(RTM_MGT, bit);
  return st;
}

void *Task_Backup(void *argument)
{
  BackupRequest request;
  for (;;) {
    QMX_Status st = Receive_From_Queue(QMX_QUEUE_BACKUP, &request, 103);
    if (st == QMX_SUCCESS) st = bk_ServeRequest(request.kind);
    Handle_Error(st);
  }
  return nullptr;
}
