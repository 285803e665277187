// Least form of the keyboard task (the key and status module replaces this
// file): it posts KBD_INT and waits.
#include "frontend/fe_tasks.h"

#include "kernel/kernel.h"

void *Task_Keyboard(void * /*argument*/)
{
  Handle_Error(Release_Semaphore(KBD_INT));
  for (;;) {
    Qmx_Sleep(103);
  }
  return nullptr;
}
