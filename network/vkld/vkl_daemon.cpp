// The daemon process and its start; see vkl_daemon.h.
#include "network/vkld/vkl_daemon.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/tasks/qmx.h"
#include "kernel/devices/sys_path.h"
#include "network/vkld/vkl_conf.h"
#include "network/vkld/vkl_ipc.h"
#include "network/vkld/vkl_log.h"
#include "network/vkld/vkl_net.h"

int sem_VKL_FORK = -1;
std::atomic<bool> gbNetUsrModuleClose{false};
std::atomic<bool> gbFileSyncThreadClose{false};

namespace {

pthread_t gstrNetThread;
pthread_t gstrFSThread;
std::atomic<ERRORTYPE> gNetLoopResult{VKL_ERROR_NO_ERROR};
FILE *gLogFile = nullptr;

// Set by SIGTERM or SIGINT; the main thread stops the daemon.
std::atomic<bool> gbStopSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

int SemStep(int id, short op, const timespec *limit)
{
  sembuf b{};
  b.sem_num = 0;
  b.sem_op = op;
  b.sem_flg = SEM_UNDO;
  return limit != nullptr ? semtimedop(id, &b, 1, limit) : semop(id, &b, 1);
}

// Removes what a failed start made.
void StartCleanUp(void)
{
  if (gs32APISemID >= 0 && semctl(gs32APISemID, 0, IPC_RMID) != 0 && errno != EINVAL && errno != EIDRM)
    std::fprintf(stderr, "Failed to delete sempahore.\n");
  if (gs32APIShmID >= 0 && shmctl(gs32APIShmID, IPC_RMID, nullptr) != 0 && errno != EINVAL && errno != EIDRM)
    std::fprintf(stderr, "Failed to delete shared memory block.\n");
  vklShmClose();
  gs32APISemID = gs32APIShmID = -1;
}

// True when the database semaphore was left by a daemon that is gone.
bool StaleSemaphore(void)
{
  if (vklShMemInit() != 0) return false;
  const int32_t pid = vklDbDaemonPid(gpstrAPIPlotterDB);
  vklShmClose();
  if (pid <= 0) return false;
  return kill(pid, 0) != 0 && errno == ESRCH;
}

void DaemonCleanUp(void)
{
  if (gs32MsgQID >= 0 && msgctl(gs32MsgQID, IPC_RMID, nullptr) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errorno %d.\n", __func__, __LINE__, errno);
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error deleting message queue.\n", __func__, __LINE__);
  }
  if (gs32ShmID >= 0 && shmctl(gs32ShmID, IPC_RMID, nullptr) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errorno %d.\n", __func__, __LINE__, errno);
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error deleting shared memory.\n", __func__, __LINE__);
  }
  if (gs32SemID >= 0 && semctl(gs32SemID, 0, IPC_RMID) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: SysCall Errorno %d.\n", __func__, __LINE__, errno);
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error deleting semaphore.\n", __func__, __LINE__);
  }
  gs32MsgQID = gs32ShmID = gs32SemID = -1;
}

[[noreturn]] void DaemonExit(ERRORTYPE code)
{
  if (gLogFile != nullptr) std::fflush(gLogFile);
  std::fflush(stderr);
  _exit((int)code);
}

}  // namespace

void *vklNetUsrIdInitThread(void *)
{
  gNetLoopResult = vklServerLoop();
  gbNetUsrModuleClose = true;
  return nullptr;
}

void vklKillSigHandler(int)
{
  // The threads may hold the database semaphore or wait on the queue: the
  // main thread stops and joins them before it removes those objects.
  gbStopSignalled = true;
}

void vklDaemon(void)
{
  gLogFile = std::fopen(sys_HostPath(VKL_LOG_FILE).c_str(), "a+");
  int init;
  if (gLogFile != nullptr) {
    std::fprintf(stderr, "Logging init in log file.\n");
    vklLogLibTerminate();
    init = vklLogLibInit(gLogFile, VKL_LOG_LEVEL_LEVEL2);
  } else {
    std::fprintf(stderr, "Logging init in stderr.\n");
    vklLogLibTerminate();
    init = vklLogLibInit(stderr, VKL_LOG_LEVEL_LEVEL2);
  }
  if (init != VKL_ERROR_LOGLIB_NO_ERROR) std::fprintf(stderr, "Error initializing log library.\n");

  ERRORTYPE r = vklIPCResourceInit();
  if (r != 0) DaemonExit(r);
  vklDbSetDaemonPid(gpstrPlotterDB, (int32_t)getpid());

  r = vklNetworkResourceInit();
  if (r != 0) {
    DaemonCleanUp();
    vklServerSockClose();
    DaemonExit(r);
  }

  // SIGTERM and SIGINT go to the main thread only: its sleep ends at once.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  if (mtThread_Create(&gstrNetThread, SCHED_RR, VKL_TOP_PRIORITY, vklNetUsrIdInitThread, nullptr) != 0 ||
      mtThread_Create(&gstrFSThread, SCHED_RR, VKL_TOP_PRIORITY, vklFileSyncThread, nullptr) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: Errorno %d occured.\n", __func__, __LINE__, errno);
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Failed to create NetThread.\n", __func__, __LINE__);
    DaemonCleanUp();
    DaemonExit(VKL_ERROR_THREAD_CREAT_FAILED);
  }

  struct sigaction action {};
  action.sa_handler = vklKillSigHandler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);

  SemStep(sem_VKL_FORK, +1, nullptr);

  // The main thread only watches the two threads' end flags and the stop
  // signal.
  const int stepMs = vklHelloIntervalMs() < VKL_HELLO_INTERVAL * 1000 ? vklHelloIntervalMs() : 3000;
  while (!gbNetUsrModuleClose && !gbFileSyncThreadClose && !gbStopSignalled) {
    timespec step{stepMs / 1000, (long)(stepMs % 1000) * 1000000L};
    nanosleep(&step, nullptr);
  }
  // Both threads end before the objects they use are removed.
  if (!gbNetUsrModuleClose && pthread_cancel(gstrNetThread) != 0)
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Errorno %d occured.\n", __func__, __LINE__, errno);
  if (!gbFileSyncThreadClose && pthread_cancel(gstrFSThread) != 0)
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Errorno %d occured.\n", __func__, __LINE__, errno);
  pthread_join(gstrNetThread, nullptr);
  pthread_join(gstrFSThread, nullptr);
  vklServerSockClose();
  if (gbStopSignalled) {
    // Stopped by a signal: the objects are removed by key, the status is 1.
    vklIPCResourceDestroy();
    DaemonExit((ERRORTYPE)1);
  }
  DaemonCleanUp();
  // An orderly stop ends with 0; a loop that ended on an error with its code.
  DaemonExit(gbNetUsrModuleClose ? gNetLoopResult.load() : VKL_ERROR_NO_ERROR);
}

ERRORTYPE NETUSRID_Init(void *)
{
  if (vklAPISemLock() == 0) {
    if (vklSemUnlock(gs32APISemID) != 0) {
      std::fprintf(stderr, "Failed to release the semaphore.\n");
      vklShMemInit();
      StartCleanUp();
      return VKL_ERROR_SEM_UNLOCK_FAIL;
    }
    if (!StaleSemaphore()) return VKL_ERROR_VKL_ALREADY_INIT;
    // The daemon that made these died without its clean-up.
    std::fprintf(stderr, "vkld: the last daemon ended without its clean-up; starting afresh\n");
    semctl(gs32APISemID, 0, IPC_RMID);
    const int queue = msgget(VKL_MSGKEY, 0660);
    if (queue >= 0) msgctl(queue, IPC_RMID, nullptr);
    gs32APISemID = -1;
  }
  ERRORTYPE r = vklShMemInit();
  if (r == 0) r = vklAPISemInit();
  uint32_t first = 0, last = 0, own = 0;
  if (r == 0) r = vklIpAddrReadFromFlash(&first, &last, &own);
  if (r == 0) {
    r = vklSemLock(gs32APISemID);
    if (r != 0) std::fprintf(stderr, "%s:%d: Semaphore lock failed \n", __func__, __LINE__);
  }
  if (r != 0) {
    StartCleanUp();
    return r;
  }
  vklDbReset(gpstrAPIPlotterDB, first, last, own);

  sem_VKL_FORK = semget(SEM_VKLD_FORK, 1, IPC_CREAT | 0600);
  if (sem_VKL_FORK >= 0) semctl(sem_VKL_FORK, 0, SETVAL, 0);

  if (vklSemUnlock(gs32APISemID) != 0) {
    std::fprintf(stderr, "Failed to release the semaphore.\n");
    StartCleanUp();
    return VKL_ERROR_SEM_UNLOCK_FAIL;
  }
  vklShmClose();

  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) vklDaemon();
  if (child < 0) {
    StartCleanUp();
    return VKL_ERROR_THREAD_CREAT_FAILED;
  }
  // Wait for the start signal; a daemon that ends before giving it, or
  // never gives it, must not hold the caller for ever.
  timespec started{};
  clock_gettime(CLOCK_MONOTONIC, &started);
  for (;;) {
    const timespec slice{0, 100 * 1000 * 1000};
    if (SemStep(sem_VKL_FORK, -1, &slice) == 0) return VKL_ERROR_NO_ERROR;
    if (errno != EAGAIN && errno != EINTR) nanosleep(&slice, nullptr);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      StartCleanUp();
      if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return (ERRORTYPE)WEXITSTATUS(status);
      return VKL_ERROR_THREAD_CREAT_FAILED;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec - started.tv_sec >= VKL_START_WAIT_SECONDS) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      StartCleanUp();
      return VKL_ERROR_THREAD_CREAT_FAILED;
    }
  }
}
