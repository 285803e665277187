// The entry of the keyboard task and the shared pages the loader has the
// front end allocate first: what the loader uses of the front end's model.
// (The front-end task's entry: shell/controller/fe_loop.h.)
#pragma once

#include "kernel/utilities/qmx_status.h"

// KBD_MGR (slot 8, priority 60): posts KBD_INT first, then waits. The
// keypad and the encoder are opened by the loader for it.
void *Task_Keyboard(void *argument);

// Registers, in this order, page 11 (settings, no mutex, 1244 bytes,
// capacity 1), 8 (route, mutex 5, capacity 100), 9 (markers, mutex 6,
// 3000), 10 (tracks, mutex 7, 4999), 12 (side tables, mutex 8, 0) and 13
// (automatic track, no mutex, 19212 bytes, capacity 1). Returns the first
// failing status, else 0x80000000.
QMX_Status fd_Alloc_Frontend_Heap(void);
