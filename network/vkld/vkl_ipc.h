// The System V objects of the plotter network: the shared plotter database
// (key VKL_SHMKEY) and its semaphore (VKL_SEM_KEY, 1 free, 0 locked), and
// inside the daemon the queue (VKL_MSGKEY) from the network thread to the
// file-sync thread.
//
// A client call attaches, locks, works, unlocks and detaches:
//
//   ERRORTYPE r = vklShMemInit();
//   if (r != 0) return r;
//   r = vklAPISemLock();
//   if (r == 0) {
//     ... gpstrAPIPlotterDB->... ...
//     r = vklAPISemUnlock();
//   }
//   vklShmClose();
//
// Client code never removes the objects and never ends the process: a
// failed attach answers 24, a failed unlock 40.
#pragma once

#include "network/vkld/vkl_db.h"

// ---- Client side ------------------------------------------------------------
// Each thread attaches on its own: the main program calls these from its
// front-end task and from the worker that uploads a changed route file.
extern thread_local PLOTTERDB *gpstrAPIPlotterDB;
extern thread_local int gs32APIShmID;
extern thread_local int gs32APISemID;

// Gets (creating it when missing, mode 0600) and attaches the database.
ERRORTYPE vklShMemInit(void);
// The database kept attached for the calling thread (got as vklShMemInit
// gets it): attached on the first call and again only when the key names
// another segment; detached when the thread ends. The key is looked up only
// when the thread's semaphore id (gs32APISemID) changed since the last look
// or is unknown (as vklAPISemLockKept looks for a missing daemon), so a call
// made with the semaphore kept makes no system call. 0 or the codes of vklShMemInit.
ERRORTYPE vklShMemKept(PLOTTERDB **db);
// Creates the database semaphore (mode 0600) with the value 1.
ERRORTYPE vklAPISemInit(void);
// Opens the existing semaphore and locks it: 43 when it does not exist.
ERRORTYPE vklAPISemLock(void);
// Locks the semaphore this thread found last, without looking it up; only
// when that set is gone (the daemon stopped) or none was found is it opened
// by key as vklAPISemLock does. While none is found the key is looked up
// again once a second, or at once when the kept segment's daemon process
// id changed (a daemon started on it). 0, 43 or the lock's failure.
ERRORTYPE vklAPISemLockKept(void);
// Unlocks what vklAPISemLock locked: 0 or 40.
ERRORTYPE vklAPISemUnlock(void);
void vklShmClose(void);
ERRORTYPE vklSemLock(int id);
// vklAPISemLock for a client call: the first failure after a success (or
// at the start) says the daemon's not-initialised line on standard error
// (without the blank before its end when `shortLine`), the first success
// after it says that the daemon is there again; other calls say nothing.
ERRORTYPE vklAPILockSaid(const char *caller, int line, bool shortLine);
// Attaches the database kept for the thread (vklShMemKept) and locks it
// with the semaphore kept (vklAPISemLockKept), saying the daemon's absence
// as vklAPILockSaid does; a semaphore found anew has the segment looked up
// again before *db is set. 0 (locked: vklAPISemUnlock), the attach code or
// 43.
ERRORTYPE vklLockKeptDatabase(const char *caller, int line, bool shortLine, PLOTTERDB **db);
// Locks the database kept attached (vklLockKeptDatabase), runs `work` on it
// and unlocks: 0, the attach code, 43 or 40. A template, so that a call on
// every pass makes no function object on the heap.
template <typename Work>
ERRORTYPE vklWithDatabase(const char *caller, Work &&work, bool shortLine)
{
  PLOTTERDB *db = nullptr;
  const ERRORTYPE r = vklLockKeptDatabase(caller, __LINE__, shortLine, &db);
  if (r != 0) return r;
  work(db);
  return vklAPISemUnlock();
}
ERRORTYPE vklSemUnlock(int id);

// ---- Daemon side ------------------------------------------------------------
extern PLOTTERDB *gpstrPlotterDB;
extern int gs32ShmID;
extern int gs32SemID;
extern int gs32MsgQID;

ERRORTYPE vklIPCResourceInit(void);
ERRORTYPE vklShmInit(void);
ERRORTYPE vklSemInit(void);
ERRORTYPE vklMsgQInit(void);
ERRORTYPE vklIPCResourceDestroy(void);

// ---- Memory -------------------------------------------------------------------
void *vklMemAlloc(size_t size);
void vklMemFree(void *p);
void vklMemCpy(void *dst, const void *src, size_t n);
int vklMemCmp(const void *a, const void *b, size_t n);

// ---- Database helpers ---------------------------------------------------------
// The database as a start leaves it: all zero, no server, every neighbour
// entry free (owner VKL_INVALID_IP_ADDR, age 0), the range and own address.
void vklDbReset(PLOTTERDB *db, uint32_t first, uint32_t last, uint32_t own);

// The daemon's process id kept in the reserved bytes (0 none).
int32_t vklDbDaemonPid(const PLOTTERDB *db);
void vklDbSetDaemonPid(PLOTTERDB *db, int32_t pid);

// Copies a name field of the database into `out` (VKL_MAX_FILE_NAME_LEN
// bytes) when it is a sound absolute board path: terminated within the
// field, printable, no "." or ".." component. Otherwise `out` is empty and
// the answer false. The segment may have been written by any process.
bool vklDbSafeName(const char *field, char *out);
