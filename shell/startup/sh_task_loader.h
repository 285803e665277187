// The loader: the composition root of the plotter. It alone includes every
// subsystem; the subsystems below it never call up to it.
//
// main maps the frame buffer (Smartcpy_Init) and runs Task_Loader_Creation,
// which starts the loader thread and then lives as long as the front-end
// task. The loader makes, in a fixed order, the semaphores, the message
// queues, the event groups, the mutexes and the shared pages, opens the
// devices and creates the tasks one by one, each creation waiting until the
// new task has posted its init semaphore. Nothing made here is released.
//
//   Handle_Error(Smartcpy_Init());
//   Handle_Error(Task_Loader_Creation());   // returns when the front end ends
#pragma once

#include "kernel/utilities/qmx_status.h"

// Starts Task_Loader as a round-robin thread of priority 45 in slot 0,
// waits for it to end and then for the front-end task to end. 0x80000000,
// or 0x0400000B when the thread cannot be created or a wait fails.
QMX_Status Task_Loader_Creation(void);

// The loader thread. Any fatal status of a step goes to Handle_Error, which
// stops the system. Returns 0 once every task runs.
void *Task_Loader(void *argument);
