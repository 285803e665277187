// The module status of the 3D view and the priorities of its threads.
#include <cstdio>

#include "view3d/state/i3d_state.h"

// Holds the 3D view's status, priority table and thread ids, and maps a status to priorities for
// the main thread and its two workers. The ids must belong to running threads before
// Set3dThreadsPriority is called; it leaves g3dModuleStatus as it is.
int32_t g3dModuleStatus = M3D_IDLE;
Priority3dTable gPriority3d = {39, 38, 37, 49, 48, 47, 15};
pthread_t gMain3dTid, gRefinerTid, gTxtLoaderTid;

void InitPriority3d(void)
{
  gPriority3d = {39, 38, 37, 49, 48, 47, 15};
  g3dModuleStatus = M3D_IDLE;
}

int32_t Set3dThreadsPriority(int32_t status)
{
  // A status matched by neither branch below keeps the idle priority.
  int32_t main = gPriority3d.idle, workers = gPriority3d.idle;
  if (status == M3D_FOREGROUND || status == M3D_NO_SPLIT_SCREEN) {
    main = gPriority3d.foregroundMain;
    workers = gPriority3d.foregroundWorkers;
  } else if (status == M3D_BACKGROUND) {
    main = gPriority3d.backgroundMain;
    workers = gPriority3d.backgroundWorkers;
  }
  const struct {
    pthread_t tid;
    int32_t priority;
    const char *message;
  } threads[] = {
      {gMain3dTid, main, "ERR3D gMain3dTid mtThread_SetPriority failed # %d "},
      {gRefinerTid, workers, "ERR3D gRefinerTid mtThread_SetPriority failed # %d "},
      {gTxtLoaderTid, workers, "ERR3D gTxtLoaderTid mtThread_SetPriority failed # %d "},
  };
  // The first failure ends the loop, so threads before it keep their new priority and later ones
  // their old.
  for (const auto &t : threads) {
    if (mtThread_SetPriority(t.tid, 2, t.priority) != 0) {
      char text[80];
      std::snprintf(text, sizeof text, t.message, -1);
      ut_PrintError(0, 1, -1, text);
      return -1;
    }
  }
  return 0;
}
