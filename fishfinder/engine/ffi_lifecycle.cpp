// The engine's lifecycle: start, stop, the two threads, the split-screen
// status and the image hand-over.
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "chartdraw/task/drch_split.h"
#include "fishfinder/engine/ff_drawmgr.h"
#include "fishfinder/engine/ff_iomgr.h"
#include "kernel/tasks/qmx.h"

FFIOMgr gFFIOMgr;

namespace {

const int kRoundRobin = 2;

pthread_t gFFIOThreadID;
pthread_t gFFDrawThreadID;
bool gIOThreadUp = false;
std::atomic<bool> gDrawThreadUp{false};  // also read by the I/O thread
bool gIOQueueUp = false;
bool gDrawQueueUp = false;

struct Locked {
  explicit Locked(pthread_mutex_t *m) : m(m) { pthread_mutex_lock(m); }
  ~Locked() { pthread_mutex_unlock(m); }
  pthread_mutex_t *m;
};

void SetStartValues()
{
  {
    Locked hold(&gDisplayMutex);
    gDisplayStatus.w[FFDS_FISH_SYMBOL] = 3;
  }
  {
    Locked hold(&gAlarmMutex);
    FF_Word *w = gAlarmStatus.w;
    w[FFAS_FISH_CLASS].i = 1;
    w[FFAS_SHALLOW].f = 1.0f;
    w[FFAS_DEEP].f = 100.0f;
    w[FFAS_RESERVED_3].i = 10;
    w[FFAS_FISH_ON].i = 0;
    w[FFAS_SHALLOW_ON].i = 0;
    w[FFAS_DEEP_ON].i = 0;
    w[FFAS_RESERVED_9].i = 0;
  }
  {
    Locked hold(&gScrUpdatedMutex);
    gScrUpdated = 1;
  }
  {
    Locked hold(&gMeasureDBMutex);
    for (int i = 0; i < 4; ++i) gMeasureDB.w[i].i = 0;
  }
  Locked hold(&gColorlineMutex);
  delete[] gColorLine.fishDepths;
  delete[] gColorLine.fishClasses;
  gColorLine.fishPending = 0;
  gColorLine.fishDepths = nullptr;
  gColorLine.fishClasses = nullptr;
}

}  // namespace

void *IOMgrMainLoop(void *)
{
  gFFIOMgr.MainLoop();
  return nullptr;
}

void *DrawMainLoop(void *)
{
  gFFDrawMgr.MainLoop();
  return nullptr;
}

void ff_EngineHalt(void)
{
  if (gDrawThreadUp.load()) ff_PostDraw(FFDR_QUIT, 0);
  if (gIOThreadUp) {
    gFFIOMgr.RequestQuit();
    pthread_join(gFFIOThreadID, nullptr);
    gIOThreadUp = false;
  } else {
    gFFIOMgr.DropLink();
  }
  if (gIOQueueUp) {
    mqDestroy(&gFFIOQueue);
    gIOQueueUp = false;
  }
  if (gDrawThreadUp.load()) {
    pthread_join(gFFDrawThreadID, nullptr);
    gDrawThreadUp.store(false);
  }
  gDrawCounter.store(0);
  if (gDrawQueueUp) {
    mqDestroy(&gFFDrawQueue);
    gDrawQueueUp = false;
  }
}

uint32_t FFI_Init(int32_t width, int32_t height, uint32_t mode, const char *device)
{
  // An engine left from an earlier start (one that never connected) is
  // cleared first.
  ff_EngineHalt();
  // The sonar record starts as at the first start: nothing known of the
  // module until its first reply, and the engine's own words (the
  // automatic ping rate among them) off. An earlier engine's automatic
  // rate would otherwise take the rate away from the caller's setting.
  {
    Locked hold(&gBBMutex);
    gBBStatus = FF_BlackboxStatus{};
  }
  if (mqInit(&gFFIOQueue, FF_QUEUE_SLOTS) != 0) return FFI_ERROR;
  gIOQueueUp = true;
  if (mqInit(&gFFDrawQueue, FF_QUEUE_SLOTS) != 0) return FFI_ERROR;
  gDrawQueueUp = true;
  if (mode > FF_MODE_FILE) return FFI_ERROR;

  gFFIOMgr.Init(mode, device);
  // The charts and their picture (about 0.4 MB once filled with the
  // background) are made once the sonar has answered: without a module the
  // engine stays not initialised, nothing is ever drawn, and the draw
  // thread only waits for its end.
  if (gFFIOMgr.IsInitialized()) gFFDrawMgr.Init(width, height);

  // Without a module the I/O thread ends at once, maybe before its priority
  // is set again (ESRCH): it was made all the same, and is joined later.
  int err = mtThread_Create(&gFFIOThreadID, kRoundRobin, 60, IOMgrMainLoop, nullptr);
  if (err != 0 && !(err == ESRCH && !gFFIOMgr.IsInitialized())) return FFI_THREAD_FAILED;
  gIOThreadUp = true;
  if (err == 0) pthread_setname_np(gFFIOThreadID, "ff-io");  // for profilers and the page's benchmark
  if (mtThread_Create(&gFFDrawThreadID, kRoundRobin, 15, DrawMainLoop, nullptr) != 0) return FFI_THREAD_FAILED;
  pthread_setname_np(gFFDrawThreadID, "ff-draw");
  gDrawThreadUp.store(true);
  gFFDrawPriority.store(15);
  // An I/O thread that found no module ends at once: nothing to set then.
  if (gFFIOMgr.IsInitialized() && mtThread_SetPriority(gFFIOThreadID, kRoundRobin, 60) != 0) return FFI_THREAD_FAILED;

  SetFFStatus(FF_IDLE);

  QD350_InitBlackBoxUpperLimit();
  QD350_InitBlackBoxLowerLimit();
  QD350_InitDisplayUpperLimit();
  QD350_InitDisplayLowerLimit();
  QD350_InitAlarmUpperLimit();
  QD350_InitAlarmLowerLimit();
  SetStartValues();
  return FFI_OK;
}

int32_t FFI_IsInitialized(void) { return gFFIOMgr.IsInitialized(); }

uint32_t FFI_Shutdown(void)
{
  if (!FFI_IsInitialized()) return FFI_NOT_STARTED;
  gFFIOMgr.Stop();
  ff_PostDraw(FFDR_STOP, 0);
  // The draw thread clears its drawing flag when it takes the stop; a draw
  // thread that is gone already does not hold the shutdown up.
  for (int i = 0; i < 100 && (gFFIOMgr.Running() || gFFDrawMgr.Drawing()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ff_EngineHalt();
  return FFI_OK;
}

uint32_t FFI_StartIO(void)
{
  if (!FFI_IsInitialized()) return FFI_NOT_STARTED;
  return gFFIOMgr.Start() ? FFI_OK : FFI_ERROR;
}

uint32_t FFI_StopIO(void)
{
  if (!FFI_IsInitialized()) return FFI_NOT_STARTED;
  gFFIOMgr.Stop();
  return FFI_OK;
}

uint32_t FFI_StartDraw(void)
{
  if (!FFI_IsInitialized()) return FFI_NOT_STARTED;
  ff_PostDraw(FFDR_START, 0);
  return FFI_OK;
}

uint32_t FFI_StopDraw(void)
{
  if (!FFI_IsInitialized()) return FFI_NOT_STARTED;
  ff_PostDraw(FFDR_STOP, 0);
  return FFI_OK;
}

uint32_t FFI_ResetFishFinder(int32_t kind)
{
  if (!FFI_IsInitialized()) return FFI_NOT_STARTED;
  if (kind != 1) return FFI_ERROR;
  Locked hold(&gBBMutex);
  ff_PostIO(FFIO_RESET, 1);
  gBBStatus.w[FFBB_VALID].i = 0;
  return FFI_OK;
}

uint32_t FFI_SetSplitScreenStatus(uint32_t status)
{
  if (!FFI_IsInitialized()) return FFI_NOT_STARTED;
  return SetFFStatus(status);
}

uint32_t SetFFStatus(uint32_t status)
{
  if (!FFI_IsInitialized()) return FFI_NOT_STARTED;
  int32_t priority;
  switch (status) {
  case FF_FOREGROUND:
    ut_PrintError(1, 0, 0, "FF Module <Foreground>");
    priority = 49;
    break;
  case FF_BACKGROUND:
    ut_PrintError(1, 0, 0, "FF Module <Background>");
    Ss_SetBackgroundStatus(SS_MODULE_FISHFINDER, SS_BG_TIME_MED);
    priority = 39;
    break;
  case FF_IDLE:
    ut_PrintError(1, 0, 0, "FF Module <Idle>");
    priority = 15;
    break;
  case FF_NO_SPLIT:
    ut_PrintError(1, 0, 0, "FF Module <eSs_NoSplitScreen>");
    priority = 49;
    break;
  default: ut_PrintError(1, 0, 0, "FF Module <Invalid Status>"); return FFI_OUT_OF_LIMITS;
  }
  gFFModuleStatus.store(status);
  return SetFFThreadsPriorities(priority) == 0 ? FFI_OK : FFI_THREAD_FAILED;
}

int SetFFThreadsPriorities(int32_t priority)
{
  gFFDrawPriority.store(priority);
  if (!gDrawThreadUp.load()) return 0;
  return mtThread_SetPriority(gFFDrawThreadID, kRoundRobin, priority);
}

uint16_t *FFI_LockScreenBitmap(void)
{
  pthread_mutex_lock(&gScrBitmapMutex);
  return gFFDrawMgr.Pixels();
}

void FFI_UnLockScreenBitmap(void) { pthread_mutex_unlock(&gScrBitmapMutex); }

uint32_t FFI_ScreenBitmapUpdated(void)
{
  Locked hold(&gScrUpdatedMutex);
  gScrUpdated = 1;
  return FFI_OK;
}

uint32_t FFI_ResizeFramebuffer(uint32_t width, uint32_t height)
{
  Locked hold(&gScrBitmapMutex);
  try {
    gFFDrawMgr.ResizeImgBuffer(width, height);
  } catch (...) {
    return FFI_EXCEPTION;
  }
  return FFI_OK;
}

uint32_t FFI_SendKeyboardQueue(int32_t key)
{
  switch (key) {
  case 0: ff_PostDraw(FFDR_ROW_MARKER, -1); break;
  case 1: ff_PostDraw(FFDR_ROW_MARKER, 1); break;
  case 2: ff_PostDraw(FFDR_COLUMN_MARKER, -1); break;
  case 3: ff_PostDraw(FFDR_COLUMN_MARKER, 1); break;
  default: break;
  }
  return FFI_OK;
}

float FFI_GetKeelOffset(void) { return gFFIOMgr.KeelOffset(); }
