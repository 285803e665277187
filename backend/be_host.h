// The calls the navigation subsystem makes up to the subsystems above it:
// today only the erase of a flash backup block that an armed test mode asks
// for at power-on. The subsystem owns this table and includes nothing above
// it; the shell fills it at start (shell/startup/sh_hosts.h), before any
// task runs.
//
// A slot left empty (a test or tool that runs the subsystem alone) takes
// what the subsystem alone does, as said at the slot.
//
//   BeHost host = {};
//   host.eraseFlashBlock = sys_EraseFlashBlock;
//   be_SetHost(&host);
#pragma once

#include "kernel/tasks/qmx_status.h"

struct BeHost {
  // Rewrites flash backup block n (0-9) in place with 0xFF. Empty: no
  // backup store, nothing erased, success.
  QMX_Status (*eraseFlashBlock)(int n);
};

// Copies the table (null: every slot empty). Called before any task runs.
void be_SetHost(const BeHost *host);
// The table as set; never null.
const BeHost *be_GetHost(void);
