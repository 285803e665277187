// Entries of the chart drawing task and its controller.
#include "chartdraw/drch_tasks.h"

#include "chart/cha_reader.h"
#include "chartdraw/drch_split.h"
#include "kernel/kernel.h"

void *Task_DrawChart(void *argument)
{
  SetDCthreadID(pthread_self());
  Handle_Error(Release_Semaphore(DRC_INT));
  uint8_t request[QMX_MESSAGE_MAX];
  for (;;) {
    Handle_Error(Receive_From_Queue(QMX_QUEUE_DRAWCH, request, -1));
  }
  return nullptr;
}

void *Task_ControlDrawChart(void *argument)
{
  // gCntDrchMutex is an error-checking mutex from the start of the program.
  I2D_SetSplitScreenStatus(I2D_ALONE);
  Handle_Error(Release_Semaphore(CDR_INT));
  for (;;) {
    drch_ControllerCycle();
    Qmx_Sleep(30);
  }
  return nullptr;
}
