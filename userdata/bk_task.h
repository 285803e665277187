// Entry of the backup task.
#pragma once

// FL_BKP (slot 9, priority 20): never posts its init semaphore (BKP_INT
// starts at 1, so its creation returns at once); takes backup requests
// from the BACKUP queue with a wait of 103.
void *Task_Backup(void *argument);
