// Entry of the backup task.
#pragma once

#include <cstdint>

#include "kernel/qmx_status.h"

// FL_BKP (slot 9, priority 20): never posts its init semaphore (BKP_INT
// starts at 1, so its creation returns at once); takes backup requests
// from the BACKUP queue with a wait of 103.
void *Task_Backup(void *argument);

// Serves one backup request of that kind. Its status.
QMX_Status bk_ServeRequest(uint32_t kind);
