// The calls the card makes up to the chart code above it: the chart files
// it closes when the card is taken out. The card owns this table and
// includes nothing above it; the shell fills it at start
// (shell/startup/sh_upcalls.h), before any task runs.
//
// A slot left empty (a test or tool that runs the card alone) takes what a
// card alone does, as said at the slot.
//
//   static const CfaUpcalls upcalls = {.closeChartFiles = cha_CloseChartFile};
//   cfa_SetUpcalls(&upcalls);   // used in place: the table must outlive its use
#pragma once

#include "kernel/utilities/qmx_status.h"
#include "kernel/utilities/ut_upcall_table.h"

struct CfaUpcalls {
  // Closes every chart file read from the card, on its removal. Empty: no
  // chart open, nothing closed.
  QMX_Status (*closeChartFiles)(void);
};

// Sets the table the card calls through (null: every slot empty). The table
// is used in place, not copied, and may be set again while tasks run.
void cfa_SetUpcalls(const CfaUpcalls *upcalls);
// The table in use; never null (an empty one when none was set).
const CfaUpcalls *cfa_GetUpcalls(void);
