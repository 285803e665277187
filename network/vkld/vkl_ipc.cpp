// The plotter network's System V objects; see vkl_ipc.h.
#include "network/vkld/vkl_ipc.h"

#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "network/vkld/vkl_log.h"

thread_local PLOTTERDB *gpstrAPIPlotterDB = nullptr;
thread_local int gs32APIShmID = -1;
thread_local int gs32APISemID = -1;

PLOTTERDB *gpstrPlotterDB = nullptr;
int gs32ShmID = -1;
int gs32SemID = -1;
int gs32MsgQID = -1;

namespace {

// The database is readable and writable by its owner only: any other local
// process could otherwise rewrite the names the daemon moves and sends.
constexpr int kShmMode = 0600;
constexpr int kSemMode = 0660;
constexpr int kQueueMode = 0660;

int SemOp(int id, short op)
{
  sembuf strSemBuf{};
  strSemBuf.sem_num = 0;
  strSemBuf.sem_op = op;
  strSemBuf.sem_flg = SEM_UNDO;
  for (;;) {
    if (semop(id, &strSemBuf, 1) == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

// The database a thread keeps attached for its calls through
// vklWithDatabase: attaching and detaching maps and unmaps the segment, and
// the front end's calls come on every pass. Detached when the thread ends,
// or when the key names another segment (the daemon's stop removed the one
// attached and a start made a new one). The key is looked up again only
// when the thread's semaphore id is not the one it was last looked up
// with (every stop of the daemon removes the semaphore, and the next lock
// finds that out, its id no longer working, and gets the new one by key) or
// the thread got another segment by key itself.
struct KeptDatabase {
  int id = -1;
  int semId = -1;
  PLOTTERDB *db = nullptr;
  void Drop()
  {
    if (db != nullptr && shmdt(db) != 0) std::fprintf(stderr, "%s:%d: SysCall Errno %d.\n", __func__, __LINE__, errno);
    db = nullptr;
    id = -1;
    semId = -1;
  }
  ~KeptDatabase() { Drop(); }
};

thread_local KeptDatabase gKeptDatabase;

// When the thread last found no daemon (no semaphore under the key): when,
// and the daemon's process id the kept segment held then. While it stays
// so, the calls answer 43 without looking the key up again; a start on the
// kept segment writes its process id there, which ends that at once, and
// a start on a new segment is found by the look-up made once a second.
struct MissingDaemon {
  bool found = false;
  timespec at{};
  int32_t pid = 0;
};

thread_local MissingDaemon gMissingDaemon;

constexpr long kMissingLookMs = 1000;

long MsSince(const timespec &then)
{
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - then.tv_sec) * 1000L + (now.tv_nsec - then.tv_nsec) / 1000000L;
}

// Whether the key is to be looked up again while no semaphore is known.
bool MissingLookDue()
{
  const MissingDaemon &m = gMissingDaemon;
  if (!m.found || gKeptDatabase.db == nullptr || gs32APISemID >= 0) return true;
  if (vklDbDaemonPid(gKeptDatabase.db) != m.pid) return true;
  const long ms = MsSince(m.at);
  return ms < 0 || ms >= kMissingLookMs;
}

}  // namespace

// ---- Client side ----------------------------------------------------------------

ERRORTYPE vklShMemInit(void)
{
  gs32APIShmID = shmget(VKL_SHMKEY, VKL_DB_SIZE, IPC_CREAT | kShmMode);
  if (gs32APIShmID < 0) return VKL_ERROR_SHMGET_FAIL;
  void *p = shmat(gs32APIShmID, nullptr, 0);
  if (p == reinterpret_cast<void *>(-1)) {
    // The segment may be the daemon's: it stays.
    std::fprintf(stderr, "Syscall error no : %d\n", errno);
    gpstrAPIPlotterDB = nullptr;
    return VKL_ERROR_SHM_ATTACH_FAIL;
  }
  gpstrAPIPlotterDB = static_cast<PLOTTERDB *>(p);
  return VKL_ERROR_NO_ERROR;
}

ERRORTYPE vklShMemKept(PLOTTERDB **db)
{
  *db = nullptr;
  // A segment this thread got by key since (vklShMemInit) is a sign too.
  if (gKeptDatabase.db != nullptr && (gs32APIShmID < 0 || gs32APIShmID == gKeptDatabase.id) &&
      ((gs32APISemID >= 0 && gKeptDatabase.semId == gs32APISemID) || !MissingLookDue())) {
    *db = gKeptDatabase.db;
    return VKL_ERROR_NO_ERROR;
  }
  const int id = shmget(VKL_SHMKEY, VKL_DB_SIZE, IPC_CREAT | kShmMode);
  if (id < 0) {
    gKeptDatabase.Drop();
    return VKL_ERROR_SHMGET_FAIL;
  }
  if (id != gKeptDatabase.id) {
    gKeptDatabase.Drop();
    void *p = shmat(id, nullptr, 0);
    if (p == reinterpret_cast<void *>(-1)) {
      std::fprintf(stderr, "Syscall error no : %d\n", errno);
      return VKL_ERROR_SHM_ATTACH_FAIL;
    }
    gKeptDatabase.id = id;
    gKeptDatabase.db = static_cast<PLOTTERDB *>(p);
  }
  gKeptDatabase.semId = gs32APISemID;
  *db = gKeptDatabase.db;
  return VKL_ERROR_NO_ERROR;
}

ERRORTYPE vklAPISemInit(void)
{
  gs32APISemID = semget(VKL_SEM_KEY, 1, IPC_CREAT | kSemMode);
  if (gs32APISemID < 0) return VKL_ERROR_SEM_CREAT_FAIL;
  if (semctl(gs32APISemID, 0, SETVAL, 1) != 0) return VKL_ERROR_SEM_INIT_FAIL;
  return VKL_ERROR_NO_ERROR;
}

ERRORTYPE vklAPISemLock(void)
{
  gs32APISemID = semget(VKL_SEM_KEY, 1, kSemMode);
  if (gs32APISemID < 0) return VKL_ERROR_SEM_INIT_FAIL;
  return vklSemLock(gs32APISemID);
}

ERRORTYPE vklAPISemLockKept(void)
{
  if (gs32APISemID >= 0) {
    if (vklSemLock(gs32APISemID) == 0) return VKL_ERROR_NO_ERROR;
    // Any failure but a removed set is the lock's own.
    if (errno != EINVAL && errno != EIDRM) return VKL_ERROR_SEM_LOCK_FAIL;
  } else if (!MissingLookDue()) {
    return VKL_ERROR_SEM_INIT_FAIL;
  }
  const ERRORTYPE r = vklAPISemLock();
  MissingDaemon &m = gMissingDaemon;
  m.found = r == VKL_ERROR_SEM_INIT_FAIL;
  if (m.found) {
    clock_gettime(CLOCK_MONOTONIC, &m.at);
    m.pid = gKeptDatabase.db != nullptr ? vklDbDaemonPid(gKeptDatabase.db) : 0;
  }
  return r;
}

ERRORTYPE vklAPISemUnlock(void)
{
  const ERRORTYPE r = vklSemUnlock(gs32APISemID);
  if (r != 0) std::fprintf(stderr, "%s:%d: Semaphore unlock failed \n", __func__, __LINE__);
  return r;
}

void vklShmClose(void)
{
  if (gpstrAPIPlotterDB == nullptr) return;
  if (shmdt(gpstrAPIPlotterDB) != 0) std::fprintf(stderr, "%s:%d: SysCall Errno %d.\n", __func__, __LINE__, errno);
  gpstrAPIPlotterDB = nullptr;
}

ERRORTYPE vklSemLock(int id) { return SemOp(id, -1) == 0 ? VKL_ERROR_NO_ERROR : VKL_ERROR_SEM_LOCK_FAIL; }

ERRORTYPE vklSemUnlock(int id) { return SemOp(id, +1) == 0 ? VKL_ERROR_NO_ERROR : VKL_ERROR_SEM_UNLOCK_FAIL; }

// ---- Daemon side ----------------------------------------------------------------

ERRORTYPE vklShmInit(void)
{
  gs32ShmID = shmget(VKL_SHMKEY, VKL_DB_SIZE, kShmMode);
  if (gs32ShmID < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d Shared Memory could not be obtained\n", __func__, __LINE__);
    return VKL_ERROR_SHMGET_FAIL;
  }
  void *p = shmat(gs32ShmID, nullptr, 0);
  if (p == reinterpret_cast<void *>(-1)) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Attaching to shared Memory failed\n", __func__, __LINE__);
    return VKL_ERROR_SHM_ATTACH_FAIL;
  }
  gpstrPlotterDB = static_cast<PLOTTERDB *>(p);
  return VKL_ERROR_NO_ERROR;
}

ERRORTYPE vklSemInit(void)
{
  gs32SemID = semget(VKL_SEM_KEY, 1, kSemMode);
  if (gs32SemID < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d Semaphore  creation failed\n", __func__, __LINE__);
    return VKL_ERROR_SEM_CREAT_FAIL;
  }
  if (semctl(gs32SemID, 0, SETVAL, 1) != 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d Semaphore initialisation failed\n", __func__, __LINE__);
    return VKL_ERROR_SEM_INIT_FAIL;
  }
  return VKL_ERROR_NO_ERROR;
}

ERRORTYPE vklMsgQInit(void)
{
  gs32MsgQID = msgget(VKL_MSGKEY, IPC_CREAT | kQueueMode);
  if (gs32MsgQID < 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s : %d Message queue cannot be initialised\n", __func__, __LINE__);
    return VKL_ERROR_MSGQ_CREAT_FAIL;
  }
  return VKL_ERROR_NO_ERROR;
}

ERRORTYPE vklIPCResourceInit(void)
{
  ERRORTYPE r = VKL_ERROR_NO_ERROR;
  ERRORTYPE step = vklShmInit();
  if (step != 0) r = step;
  step = vklSemInit();
  if (step != 0) r = step;
  step = vklMsgQInit();
  if (step != 0) r = step;
  if (r != 0) {
    if (gs32MsgQID >= 0) msgctl(gs32MsgQID, IPC_RMID, nullptr);
    if (gs32ShmID >= 0) shmctl(gs32ShmID, IPC_RMID, nullptr);
    if (gs32SemID >= 0) semctl(gs32SemID, 0, IPC_RMID);
    gs32MsgQID = gs32ShmID = gs32SemID = -1;
  }
  return r;
}

ERRORTYPE vklIPCResourceDestroy(void)
{
  const int shm = shmget(VKL_SHMKEY, VKL_DB_SIZE, kShmMode);
  if (shm >= 0 && shmctl(shm, IPC_RMID, nullptr) != 0)
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error deleting shared memory.\n", __func__, __LINE__);
  const int sem = semget(VKL_SEM_KEY, 1, kSemMode);
  if (sem >= 0 && semctl(sem, 0, IPC_RMID) != 0)
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error deleting semaphore.\n", __func__, __LINE__);
  const int queue = msgget(VKL_MSGKEY, kQueueMode);
  if (queue >= 0 && msgctl(queue, IPC_RMID, nullptr) != 0)
    vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: Error deleting message queue.\n", __func__, __LINE__);
  return VKL_ERROR_NO_ERROR;
}

// ---- Memory ---------------------------------------------------------------------

void *vklMemAlloc(size_t size) { return std::malloc(size); }

void vklMemFree(void *p) { std::free(p); }

void vklMemCpy(void *dst, const void *src, size_t n)
{
  if (dst == nullptr || src == nullptr || n == 0) {
    vklLogError(VKL_LOG_LEVEL_LEVEL1, "%s:%d: Invalid args passed.\n", __func__, __LINE__);
    return;
  }
  std::memmove(dst, src, n);
}

int vklMemCmp(const void *a, const void *b, size_t n) { return std::memcmp(a, b, n); }

// ---- Database helpers -------------------------------------------------------------

void vklDbReset(PLOTTERDB *db, uint32_t first, uint32_t last, uint32_t own)
{
  std::memset(static_cast<void *>(db), 0, VKL_DB_SIZE);
  db->u32ServerIPAddress = VKL_INVALID_IP_ADDR;
  for (int i = 0; i < VKL_MAX_PLOTTERS; ++i) {
    db->strNeighbourList[i].strPlotter.u32OwnerIPAddress = VKL_INVALID_IP_ADDR;
    db->strNeighbourList[i].s8AgeCount = 0;
  }
  db->strPlotterAddressRange.u32FirstPlotterAddr = first;
  db->strPlotterAddressRange.u32LastPlotterAddr = last;
  db->u32PlotterAddress = own;
}

int32_t vklDbDaemonPid(const PLOTTERDB *db)
{
  int32_t pid = 0;
  std::memcpy(&pid, db->reserved, sizeof pid);
  return pid;
}

void vklDbSetDaemonPid(PLOTTERDB *db, int32_t pid) { std::memcpy(db->reserved, &pid, sizeof pid); }

bool vklDbSafeName(const char *field, char *out)
{
  out[0] = '\0';
  char copy[VKL_MAX_FILE_NAME_LEN];
  std::memcpy(copy, field, sizeof copy);
  const size_t n = strnlen(copy, sizeof copy);
  if (n == 0 || n == sizeof copy || copy[0] != '/') return false;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(copy[i]);
    if (c < 0x20 || c == 0x7F) return false;
  }
  // No "." or ".." component.
  for (size_t i = 0; i < n; ++i) {
    if (copy[i] != '/') continue;
    size_t j = i + 1;
    while (j < n && copy[j] == '.') ++j;
    if ((j == i + 2 || j == i + 3) && (j == n || copy[j] == '/')) return false;
  }
  std::memcpy(out, copy, n + 1);
  return true;
}
