// What the subsystems below routes, marks and tracks use of them: the
// backup task, which the shell's loader starts, and the erasing of a flash
// backup block, which the test modes ask for at power-on (the shell puts it
// in their table of calls up, backend/testmodes/be_host.h). Those who need them
// include this header (the chart's have memory/rtm_chart_services.h) and no
// other of routes, marks and tracks; it includes nothing above the kernel.
#pragma once

#include "kernel/utilities/qmx_status.h"

// The backup task FL_BKP (slot 9, priority 20); backup/bk_task.h says what
// it does.
void *Task_Backup(void *argument);

// Rewrites flash backup block n (0-9) in place with 0xFF (backup/sys_flash.h).
QMX_Status sys_EraseFlashBlock(int n);
