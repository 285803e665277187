// The calls the navigation subsystem makes up to the subsystems above it:
// today only the erase of a flash backup block that an armed test mode asks
// for at power-on. The subsystem owns this table and includes nothing above
// it; the shell fills it at start (shell/startup/sh_hosts.h), before any
// task runs.
//
// A slot left empty (a test or tool that runs the subsystem alone) takes
// what the subsystem alone does, as said at the slot.
//
//   static const BeHost host = {.eraseFlashBlock = sys_EraseFlashBlock};
//   be_SetHost(&host);   // used in place: the table must outlive its use
#pragma once

#include "kernel/utilities/qmx_status.h"

struct BeHost {
  // Rewrites flash backup block n (0-9) in place with 0xFF. Empty: no
  // backup store, nothing erased, success.
  QMX_Status (*eraseFlashBlock)(int n);
};

// Sets the table the subsystem calls through (null: every slot empty). The
// table is used in place, not copied, and may be set again while tasks run.
void be_SetHost(const BeHost *host);
// The table in use; never null (an empty one when none was set).
const BeHost *be_GetHost(void);
