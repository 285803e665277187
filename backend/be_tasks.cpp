// Entries of the NMEA output task, the NMEA input tasks and the simulator
// (the navigation engine's is in be_engine.cpp).
#include "backend/be_tasks.h"

#include "kernel/kernel.h"

void *Task_External_Output(void *argument)
{
  Handle_Error(Release_Semaphore(EO_INIT));
  for (;;) {
    uint32_t updated = 0;
    Handle_Error(Retrieve_Event(NMEA_EV, 0x307, &updated, 103));
  }
  return nullptr;
}

void *Task_External_Input(void *argument)
{
  // Read the number first: the loader reuses its storage for the next task.
  const int n = *(const int *)argument;
  Handle_Error(Release_Semaphore(EI1_INT + (n - 1)));
  for (;;) {
    Qmx_Sleep(103);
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
