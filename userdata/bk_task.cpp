// Entry of the backup task.
#include "userdata/bk_task.h"

#include "kernel/kernel.h"

void *Task_Backup(void * /*argument*/)
{
  uint8_t request[QMX_MESSAGE_MAX];
  for (;;) {
    QMX_Status st = Receive_From_Queue(QMX_QUEUE_BACKUP, request, 103);
    Handle_Error(st);
  }
  return nullptr;
}
