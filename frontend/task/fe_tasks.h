// Entries of the front-end task and the keyboard task, and the shared pages
// the loader has the front end allocate first: what the kernel's loader
// uses of the front end.
#pragma once

#include "kernel/tasks/qmx_status.h"

// FR_END (slot 7, priority 50): records its thread for the chart readers,
// posts FE_INT, then takes the messages of the front-end queues in their
// priority order, waiting up to 103 ticks for each. The program lives as
// long as this task.
void *Task_Frontend(void *argument);

// KBD_MGR (slot 8, priority 60): posts KBD_INT first, then waits. The
// keypad and the encoder are opened by the loader for it.
void *Task_Keyboard(void *argument);

// Registers, in this order, page 11 (settings, no mutex, 1244 bytes,
// capacity 1), 8 (route, mutex 5, capacity 100), 9 (markers, mutex 6,
// 3000), 10 (tracks, mutex 7, 4999), 12 (side tables, mutex 8, 0) and 13
// (automatic track, no mutex, 19212 bytes, capacity 1). Returns the first
// failing status, else 0x80000000.
QMX_Status fd_Alloc_Frontend_Heap(void);
