// Entries of the chart drawing task and its controller.
#pragma once

// DRAWCH (slot 10, priority 45): records its thread for the chart readers,
// posts DRC_INT, then takes the requests of the DRAWCH queue forever.
void *Task_DrawChart(void *argument);

// CNTDRCH (slot 11, priority 60): posts CDR_INT, then waits.
void *Task_ControlDrawChart(void *argument);
