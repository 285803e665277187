// Entries of the front-end task and the keyboard task.
#pragma once

// FR_END (slot 7, priority 50): records its thread for the chart readers,
// posts FE_INT, then takes the messages of the front-end queues in their
// priority order, waiting up to 103 ticks for each. The program lives as
// long as this task.
void *Task_Frontend(void *argument);

// KBD_MGR (slot 8, priority 60): posts KBD_INT first, then waits. The
// keypad and the encoder are opened by the loader for it.
void *Task_Keyboard(void *argument);
