// The small message windows the chart drawing opens over the chart for
// other modules (built with the information windows, xp_popups.cpp).
#pragma once

#include "kernel/utilities/qmx_status.h"

// The "operation in progress" window in the centre of the chart area, and
// its closing when it is open.
QMX_Status OperationInProgress_OpenInCenter(void);
QMX_Status OperationInProgress_Close(void);
