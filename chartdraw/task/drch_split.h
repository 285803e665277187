// The split screen: the priority of the drawing task by the 2D module's
// place on the screen, the sharing of time with the module in the
// background pane, and the notices by which the 3D view and the fishfinder
// say that a new picture of theirs is ready.
//
// gCntDrchMutex guards g2dModuleStatus and the priority changes of the
// drawing task; gSplitMutex (front end) the background requests. Order:
// gCntDrchMutex before gSplitMutex.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// Split status of the 2D module.
enum : int32_t {
  I2D_FOCUSED = 0,     // shown in the pane that has the focus
  I2D_BACKGROUND = 1,  // shown in the other pane
  I2D_HIDDEN = 2,      // not shown
  I2D_ALONE = 3,       // the 2D chart alone on the screen
};

// Modules of the background sharing.
enum : int32_t { SS_MODULE_3D = 0, SS_MODULE_FISHFINDER = 1, SS_MODULE_2D = 2, SS_MODULE_NONE = 3 };
// Request levels.
enum : int32_t { SS_BG_TIME_NONE = 0, SS_BG_TIME_MIN = 1, SS_BG_TIME_MED = 2, SS_BG_TIME_MAX = 3 };

enum : int32_t { DRCH_LENT_PRIORITY = 20 };

extern pthread_mutex_t gCntDrchMutex;
extern int32_t g2dModuleStatus;
extern int32_t sCurrentBgRequest[3];
extern int32_t sCurrentBgModule;

// Under gCntDrchMutex: a new status is stored and the drawing task's
// priority set; a change to 1 records 2D request level 2.
QMX_Status I2D_SetSplitScreenStatus(int32_t status);
// Round-robin priority of the drawing task for the status: 0 -> 49,
// 1 -> 39, 2 -> 15, 3 -> 49, others 15. Success.
QMX_Status Set2dThreadsPriority(int32_t status);
int32_t drch_PriorityOfSplitStatus(int32_t status);

// Under gSplitMutex: the module's level; the module becomes the current
// background module.
QMX_Status Ss_SetBackgroundStatus(int32_t module, int32_t level);
// Under gSplitMutex: the time share of the current background module's
// level (0.0, 0.1, 0.2, 0.3; a level outside 0-3 counts as 1), 0 when there
// is none. The module argument is not used.
QMX_Status Ss_GetBackgroundNeededTime(int32_t module, float *share);

// Under gCntDrchMutex, while the split status is 1: records the 2D module's
// background request level (called by the drawing task).
void drch_NoteBackgroundLevel(int32_t level);

// Source 0 (3D view) posts the 3D notice on 3DMERGE, source 1 (fishfinder)
// its notice on FFMERGE, only when that queue is empty; otherwise the queue
// number (8 or 7) is returned and nothing sent. Other sources give 8. A
// fatal send status stops the system; else the send status.
QMX_Status ut_CopyOnScreen(int32_t source);

QMX_Status I2D_Start2D(void);
QMX_Status I2D_Stop2D(QMX_Status value);

// One pass of the controller: while the chart has the focus the drawing task
// runs at priority 20 for the ticks of the background module's share, then
// at 49 again. Returns the ticks lent (0, 30, 61 or 92).
int32_t drch_ControllerCycle(void);
// Returns once the chart has the focus (split status 0): at once when it has
// it, else when I2D_SetSplitScreenStatus gives it. A controller pass does
// nothing under any other status, so the controller sleeps here meanwhile.
void drch_WaitForFocus(void);
// The ticks a share stands for: share x 309, truncated.
int32_t drch_LentTicks(float share);
