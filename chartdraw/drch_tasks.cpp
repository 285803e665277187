// Entries of the chart drawing task and its controller.
#include "chartdraw/drch_tasks.h"

#include "chart/cha_reader.h"
#include "chart/cha_reader.h"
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
  Handle_Error(Release_Semaphore(CDR_INT));
  for (;;) {
    Qmx_Sleep(103);
  }
  return nullptr;
}
