// Entries of the front-end task and the keyboard task.
#include "frontend/fe_tasks.h"

#include "chart/cha_reader.h"
#include "chart/cha_reader.h"
#include "kernel/kernel.h"

void *Task_Frontend(void * /*argument*/)
{
  SetFEthreadID(pthread_self());
  Handle_Error(Release_Semaphore(FE_INT));
  uint8_t message[QMX_MESSAGE_MAX];
  for (;;) {
    int queue = 0;
    Handle_Error(Frontend_Queues_Receive(&queue, message, 103));
  }
  return nullptr;
}

void *Task_Keyboard(void * /*argument*/)
{
  Handle_Error(Release_Semaphore(KBD_INT));
  for (;;) {
    Qmx_Sleep(103);
  }
  return nullptr;
}
