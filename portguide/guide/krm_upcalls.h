// The calls the guide's items (the port list, the service details, the
// photo viewer) make up to the guide's windows as a whole: leaving the
// guide. The guide owns this table and includes nothing above it; the
// shell fills it at start (shell/startup/sh_upcalls.h), before any task runs.
//
// A slot left empty (a test that runs an item alone) takes what an item
// alone does, as said at the slot.
//
//   static const KrmUpcalls upcalls = {.leaveGuide = krm_ProcessLeaveKRMIIIMenu};
//   krm_SetUpcalls(&upcalls);   // used in place: the table must outlive its use
#pragma once

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

struct KrmUpcalls {
  // Leaves the guide: its windows closed, back to the plan status. Empty:
  // the guide stays as it is, success.
  QMX_Status (*leaveGuide)(FrontEndDB *ctx);
};

// Sets the table the guide calls through (null: every slot empty). The
// table is used in place, not copied, and may be set again while tasks run.
void krm_SetUpcalls(const KrmUpcalls *upcalls);
// The table in use; never null (an empty one when none was set).
const KrmUpcalls *krm_GetUpcalls(void);
// Leaves the guide through the table (success when its slot is empty).
QMX_Status krm_LeaveGuide(FrontEndDB *ctx);
