// Entry of the simulator (the navigation engine's is in be_engine.cpp, the
// NMEA input and output tasks' in nm_input_task.cpp and nm_output_task.cpp).
#include "backend/be_tasks.h"

#include "kernel/kernel.h"

void *dc_Start_Simulation(void *argument)
{
  Handle_Error(Release_Semaphore(EI2_INT));
  for (;;) {
    Qmx_Sleep(103);
  }
  return nullptr;
}
