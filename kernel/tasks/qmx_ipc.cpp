// System V semaphore sets shared with the network daemon's starter program.
// Member 0 of the set is used; every call returns 0 or -1.
#include "kernel/tasks/qmx.h"

#include <sys/sem.h>

#include <cerrno>

union SemArgument {
  int val;
  struct semid_ds *buf;
  unsigned short *array;
};

int IPC_SemInit(int id, int value)
{
  unsigned short values[1] = {(unsigned short)value};
  SemArgument arg;
  arg.array = values;
  return semctl(id, 0, SETALL, arg) == -1 ? -1 : 0;
}

// Decrements by 1, blocking while the count is 0; a signal only restarts
// the wait. The count comes back if the process ends holding it.
int IPC_SemWait(int id)
{
  struct sembuf op = {0, -1, SEM_UNDO};
  for (;;) {
    if (semop(id, &op, 1) == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

int IPC_SemPost(int id)
{
  struct sembuf op = {0, 1, SEM_UNDO};
  return semop(id, &op, 1) == -1 ? -1 : 0;
}

int IPC_SemDelete(int id) { return semctl(id, 0, IPC_RMID) == -1 ? -1 : 0; }
