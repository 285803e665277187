// Entries of the chart drawing task and its controller.
#include "chartdraw/task/drch_tasks.h"

#include "chartdraw/task/drch_draw.h"
#include "chartdraw/task/drch_split.h"
#include "chartdraw/task/drch_state.h"
#include "kernel/kernel.h"

void *Task_DrawChart(void * /*argument*/)
{
  // The thread may be stopped (card change) only where it holds no lock:
  // while it waits idle for a request and between drawing steps.
  drch_CancelOff();
  drch_StartUp();
  for (;;) drch_ServeOnce();
  return nullptr;
}

void *Task_ControlDrawChart(void * /*argument*/)
{
  // gCntDrchMutex is an error-checking mutex from the start of the program.
  I2D_SetSplitScreenStatus(I2D_ALONE);
  Handle_Error(Release_Semaphore(CDR_INT));
  for (;;) {
    drch_WaitForFocus();
    drch_ControllerCycle();
    Qmx_Sleep(30);
  }
  return nullptr;
}
