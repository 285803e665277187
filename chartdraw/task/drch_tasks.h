// Entries of the chart drawing task and its controller.
#pragma once

// DRAWCH (slot 10, priority 45): records its thread for the chart readers,
// sets up its chart areas and caches, posts DRC_INT, then serves the
// requests of the DRAWCH queue forever, the newest first.
void *Task_DrawChart(void *argument);

// CNTDRCH (slot 11, priority 60): sets the split status 3, posts CDR_INT,
// then every 30 ticks lends time to the background module while the chart
// has the focus.
void *Task_ControlDrawChart(void *argument);
