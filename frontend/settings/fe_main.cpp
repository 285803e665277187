// The front-end task's model services: the settings getters and snapshot
// and the backup request (the chart loading and the merge of the chart
// picture are the chart screen's). The task's loop lives with the shell
// (shell/controller/fe_loop.cpp).
#include "frontend/settings/fe_main.h"

#include <pthread.h>

#include <atomic>
#include <cstring>

#include "frontend/hooks/fe_hooks.h"
#include "frontend/settings/fe_constdb.h"
#include "kernel/kernel.h"

int32_t BackUpBlkCheck = 2;

namespace {

int32_t FreezeRouteBackup = 0;

// The backup requests sent and those the backup task has finished, in the
// queue's order: a store that waits for its own request waits until the
// task has finished as many as were sent, not for a bit that an earlier
// request may set after it asked.
pthread_mutex_t gAskLock = PTHREAD_MUTEX_INITIALIZER;
std::atomic<uint32_t> gBackupsAsked{0};
std::atomic<uint32_t> gBackupsDone{0};

pthread_mutex_t gSnapshotLock = PTHREAD_MUTEX_INITIALIZER;
ConstDB gSnapshot;

}  // namespace

// ---- Getters and small services ------------------------------------------------

uint32_t fe_GetDispModeFromConstDB(void)
{
  const ConstDB *db = FrontEndDBase.constDB;
  return db != nullptr ? fe_PCONST_GetDispMode(db) : 3;
}

uint32_t fe_GetPresentationModeFromConstDB(void)
{
  const ConstDB *db = FrontEndDBase.constDB;
  return db != nullptr ? fe_PCONST_GetPresentationINT(db) : 2;
}

uint32_t fe_GetDepthUnitsFromConstDB(void)
{
  const ConstDB *db = FrontEndDBase.constDB;
  return db != nullptr ? fe_PCONST_GetDepthUnit(db) : 1;
}

void fe_SnapshotConstDB(void)
{
  pthread_mutex_lock(&gSnapshotLock);
  std::memcpy(gSnapshot.bytes, fe_GetConstDB()->bytes, CONSTDB_SIZE);
  pthread_mutex_unlock(&gSnapshotLock);
}

void fe_GetConstDBSnapshot(ConstDB *out)
{
  pthread_mutex_lock(&gSnapshotLock);
  std::memcpy(out->bytes, gSnapshot.bytes, CONSTDB_SIZE);
  pthread_mutex_unlock(&gSnapshotLock);
}

QMX_Status fe_FlashBackup(int32_t kind)
{
  fe_SnapshotConstDB();
  Reset_Events(RTM_MGT);
  BackupRequest request = {1, (uint32_t)kind};
  pthread_mutex_lock(&gAskLock);
  QMX_Status st = Send_To_Queue(QMX_QUEUE_BACKUP, &request, -1);
  if (st == QMX_SUCCESS) gBackupsAsked.fetch_add(1);
  pthread_mutex_unlock(&gAskLock);
  FrontEndDB *ctx = &FrontEndDBase;
  if (kind == FE_BKP_ROUTE &&
      (ctx->navWinId == FE_PAGE_3D || ctx->splitWinId[0] == FE_PAGE_3D || ctx->splitWinId[1] == FE_PAGE_3D)) {
    return fe_HookRun(FE_HOOK_ROUTE_STORED, ctx, 1);
  }
  return st;
}

void fe_FlashBackupsIdle(void)
{
  pthread_mutex_lock(&gAskLock);
  gBackupsDone.store(gBackupsAsked.load() - qmx_QueueLength(QMX_QUEUE_BACKUP));
  pthread_mutex_unlock(&gAskLock);
}

void fe_WaitForFlashBackups(int tries)
{
  const uint32_t asked = gBackupsAsked.load();
  for (int i = 0; i < tries && (int32_t)(gBackupsDone.load() - asked) < 0; ++i) Qmx_Sleep(1);
}

void fe_LockSaveRoute(void) { FreezeRouteBackup = 1; }
void fe_UnlockSaveRoute(void) { FreezeRouteBackup = 0; }
int32_t fe_GetFreezeRouteBackup(void) { return FreezeRouteBackup; }
