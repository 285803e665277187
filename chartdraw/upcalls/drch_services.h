// What the subsystems below the chart drawing use of it: the entries of the
// drawing task and its controller, which the kernel's loader starts and the
// card code restarts, and the chart texts in the description language,
// which the chart files hand out. Those subsystems include this header and
// no other of the chart drawing; it includes nothing above the kernel.
//
// The chart-text lookup is declared again in objinfo/xp_chart_texts.h; its
// file includes both, so the compiler holds the two to one form.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct ResourceContext;

// DRAWCH (slot 10, priority 45): records its thread for the chart readers,
// sets up its chart areas and caches, posts DRC_INT, then serves the
// requests of the DRAWCH queue forever, the newest first.
void *Task_DrawChart(void *argument);

// CNTDRCH (slot 11, priority 60): sets the split status 3, posts CDR_INT,
// then every 30 ticks lends time to the background module while the chart
// has the focus.
void *Task_ControlDrawChart(void *argument);

// Copies text `id` into buffer. *length holds the most characters wanted on
// entry and the characters delivered on return. Ids above 8 are the chart's
// own texts (ch2_GetResourceText: no terminator, its status). Ids 0-8 are
// the built-in texts in the current language, copied with a terminator after
// *length characters (the buffer holds *length + 1 bytes), status 0x10008115
// (objinfo/xp_chart_texts.h).
QMX_Status xp_ch2_GetResourceText(uint32_t id, const ResourceContext *rc, char *buffer, uint32_t *length);
