// Entries of the front-end task and the keyboard task.
#pragma once

// FR_END (slot 7, priority 50): posts FE_INT, then runs the front end's
// loop on its queues. The program lives as long as this task.
void *Task_Frontend(void *argument);

// KBD_MGR (slot 8, priority 60): posts KBD_INT first, then serves the
// keypad and the encoder.
void *Task_Keyboard(void *argument);
