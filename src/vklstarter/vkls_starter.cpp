// The network daemon starter; see vkls_starter.h.
#include "src/vklstarter/vkls_starter.h"

#include <sys/ipc.h>
#include <sys/sem.h>

#include <cerrno>
#include <cstdio>

#include "src/vkld/vkl_daemon.h"
#include "src/vkld/vkl_db.h"

namespace {

// A set of one semaphore with the key, created when missing, set to 0.
int Make(int key)
{
  const int id = semget(key, 1, IPC_CREAT | 0600);
  if (id >= 0) semctl(id, 0, SETVAL, 0);
  return id;
}

// One operation on semaphore 0; failures are left for the next step.
void Step(int id, short op)
{
  if (id < 0) return;
  sembuf b{};
  b.sem_num = 0;
  b.sem_op = op;
  b.sem_flg = SEM_UNDO;
  while (semop(id, &b, 1) != 0 && errno == EINTR) {
  }
}

}  // namespace

int vkls_Run(void)
{
  const int a = Make(SEM_VKLD_FORK);
  const int b = Make(SEM_VKL_READY);
  Step(a, -1);
  const ERRORTYPE r = NETUSRID_Init(nullptr);
  if (r == 0)
    std::printf("\n NetUserID initialized \n");
  else
    std::printf("\n Error From NetUserIDInit %x \n", (unsigned)r);
  std::fflush(stdout);
  Step(b, +1);
  Step(a, -1);
  if (a >= 0) semctl(a, 0, IPC_RMID);
  if (b >= 0) semctl(b, 0, IPC_RMID);
  return 0;
}
