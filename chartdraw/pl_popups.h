// The small message windows the chart drawing opens over the chart for
// other modules.
//
// Least forms until they are built (pl_popups_least.cpp): nothing is shown.
#pragma once

#include "kernel/qmx_status.h"

// The "operation in progress" window in the centre of the chart area, and
// its closing when it is open.
QMX_Status OperationInProgress_OpenInCenter(void);
QMX_Status OperationInProgress_Close(void);
