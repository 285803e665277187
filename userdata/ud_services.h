// What the subsystems below routes, marks and tracks use of them: the
// backup task, which the shell's loader starts. Those who need it
// include this header (the chart's have memory/rtm_chart_services.h) and no
// other of routes, marks and tracks; it includes nothing above the kernel.
#pragma once

#include "kernel/utilities/qmx_status.h"

// The backup task FL_BKP (slot 9, priority 20); backup/bk_task.h says what
// it does.
void *Task_Backup(void *argument);
