// The split screen and the draw controller's pass.
#include "chartdraw/task/drch_split.h"

#include "chartdraw/upcalls/drch_upcalls.h"
#include "kernel/kernel.h"

// Decides how much processor time the drawing task gets. I2D_SetSplitScreenStatus stores the
// status, sets the task's priority and wakes drch_WaitForFocus, after which the controller runs
// drch_ControllerCycle. That pass turns the request level of the current background module into
// ticks and lowers the drawing task's priority for that long. ut_CopyOnScreen stands apart from
// this and only posts notices to the merge queues.
pthread_mutex_t gCntDrchMutex = PTHREAD_ERRORCHECK_MUTEX_INITIALIZER_NP;
int32_t g2dModuleStatus = I2D_ALONE;
// Signalled under gCntDrchMutex whenever g2dModuleStatus changes.
static pthread_cond_t sStatusChanged = PTHREAD_COND_INITIALIZER;
// Indexed by module number 0 to 2. SS_MODULE_NONE is 3, one past the end, so a module number has
// to be range-checked before it is used here.
int32_t sCurrentBgRequest[3] = {SS_BG_TIME_MED, SS_BG_TIME_NONE, SS_BG_TIME_NONE};
int32_t sCurrentBgModule = SS_MODULE_NONE;

namespace {

// A lock failure of these error-checking mutexes means a thread took one
// twice or the mutex is broken: a fault of the program.
constexpr QMX_Status kLockFailure = 0x0400001D;

void Lock(pthread_mutex_t *m)
{
  if (pthread_mutex_lock(m) != 0) Handle_Error(kLockFailure);
}

void Unlock(pthread_mutex_t *m)
{
  if (pthread_mutex_unlock(m) != 0) Handle_Error(kLockFailure);
}

// A thread cancelled inside pthread_cond_wait owns the mutex again when its cleanup handlers run,
// so it has to be released here or the other users would block.
void UnlockOnCancel(void *m) { pthread_mutex_unlock(static_cast<pthread_mutex_t *>(m)); }

float ShareOfLevel(int32_t level)
{
  switch (level) {
  case SS_BG_TIME_NONE: return 0.0f;
  case SS_BG_TIME_MED: return 0.2f;
  case SS_BG_TIME_MAX: return 0.3f;
  default: return 0.1f;
  }
}

}  // namespace

int32_t drch_PriorityOfSplitStatus(int32_t status)
{
  switch (status) {
  case I2D_FOCUSED: return 49;
  case I2D_BACKGROUND: return 39;
  case I2D_ALONE: return 49;
  default: return 15;
  }
}

QMX_Status Set2dThreadsPriority(int32_t status)
{
  Change_QMX_TaskPriority(DRAWCH, drch_PriorityOfSplitStatus(status));
  return QMX_SUCCESS;
}

QMX_Status I2D_SetSplitScreenStatus(int32_t status)
{
  Lock(&gCntDrchMutex);
  if (status != g2dModuleStatus) {
    g2dModuleStatus = status;
    Set2dThreadsPriority(status);
    // Called directly because drch_NoteBackgroundLevel would lock gCntDrchMutex a second time,
    // which an error-checking mutex refuses.
    if (status == I2D_BACKGROUND) Ss_SetBackgroundStatus(SS_MODULE_2D, SS_BG_TIME_MED);
    pthread_cond_broadcast(&sStatusChanged);
  }
  Unlock(&gCntDrchMutex);
  return QMX_SUCCESS;
}

QMX_Status Ss_SetBackgroundStatus(int32_t module, int32_t level)
{
  // SS_MODULE_NONE is ignored with success too, so this call cannot take the current module back
  // to none.
  if (module < 0 || module > SS_MODULE_2D) return QMX_SUCCESS;
  Lock(&gSplitMutex);
  sCurrentBgRequest[module] = level;
  sCurrentBgModule = module;
  Unlock(&gSplitMutex);
  return QMX_SUCCESS;
}

QMX_Status Ss_GetBackgroundNeededTime(int32_t, float *share)
{
  Lock(&gSplitMutex);
  int32_t module = sCurrentBgModule;
  *share = module >= 0 && module <= SS_MODULE_2D ? ShareOfLevel(sCurrentBgRequest[module]) : 0.0f;
  Unlock(&gSplitMutex);
  return QMX_SUCCESS;
}

void drch_NoteBackgroundLevel(int32_t level)
{
  Lock(&gCntDrchMutex);
  if (g2dModuleStatus == I2D_BACKGROUND) Ss_SetBackgroundStatus(SS_MODULE_2D, level);
  Unlock(&gCntDrchMutex);
}

QMX_Status ut_CopyOnScreen(int32_t source)
{
  int32_t queue;
  uint8_t marker;
  if (source == 0) {
    queue = QMX_QUEUE_3DMERGE;
    marker = 61;
  } else if (source == 1) {
    queue = QMX_QUEUE_FFMERGE;
    marker = 255;
  } else {
    return QMX_QUEUE_3DMERGE;
  }
  if (FEQ_GetNumberOfMessages(queue) != 0) return static_cast<QMX_Status>(queue);
  struct {
    uint32_t type;
    uint8_t payload[4];
  } notice = {1, {marker, 0, 0, 0}};
  QMX_Status s = Frontend_Queues_Send(queue, &notice);
  Handle_Error(s);
  return s;
}

QMX_Status I2D_Start2D(void) { return QMX_SUCCESS; }

QMX_Status I2D_Stop2D(QMX_Status value) { return value; }

// The fraction is dropped, not rounded: a share of 0.2 gives 61.8 and so 61 ticks.
int32_t drch_LentTicks(float share) { return static_cast<int32_t>(share * 309.0); }

int32_t drch_ControllerCycle(void)
{
  int32_t lent = 0;
  Lock(&gCntDrchMutex);
  if (g2dModuleStatus == I2D_FOCUSED) {
    float share = 0.0f;
    Ss_GetBackgroundNeededTime(SS_MODULE_2D, &share);
    lent = drch_LentTicks(share);
    Change_QMX_TaskPriority(DRAWCH, DRCH_LENT_PRIORITY);
    // Released for the sleep so that a status change need not wait until the lent time is over.
    Unlock(&gCntDrchMutex);
    Qmx_Sleep(static_cast<uint32_t>(lent));
    Lock(&gCntDrchMutex);
    // The status may have changed while the time was lent: its priority.
    Change_QMX_TaskPriority(DRAWCH, drch_PriorityOfSplitStatus(g2dModuleStatus));
  }
  Unlock(&gCntDrchMutex);
  return lent;
}

void drch_WaitForFocus(void)
{
  // The status is tested again after each wake-up, since the broadcast comes for any change and a
  // wait can also end without one.
  Lock(&gCntDrchMutex);
  pthread_cleanup_push(UnlockOnCancel, &gCntDrchMutex);
  while (g2dModuleStatus != I2D_FOCUSED) pthread_cond_wait(&sStatusChanged, &gCntDrchMutex);
  pthread_cleanup_pop(0);
  Unlock(&gCntDrchMutex);
}
