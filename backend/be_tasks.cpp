// Entries of the navigation engine, the NMEA output task, the NMEA input
// tasks and the simulator.
#include "backend/be_tasks.h"

#include "kernel/kernel.h"

void *Task_Navigation_Engine(void *argument)
{
  Handle_Error(Release_Semaphore(NE_INIT));
  uint8_t command[QMX_MESSAGE_MAX];
  for (;;) {
    Handle_Error(Receive_From_Queue(QMX_QUEUE_COMMAND, command, -1));
  }
  return nullptr;
}

void *dc_Start_Simulation(void *argument)
{
  Handle_Error(Release_Semaphore(EI2_INT));
  for (;;) {
    Qmx_Sleep(103);
  }
  return nullptr;
}
