// What the front end uses of the tide windows and chart tide icons.
// Least forms until the tide windows are built.
#pragma once

#include "kernel/qmx_status.h"

struct FrontEndDB;

QMX_Status tca_InitGraph(void);
QMX_Status fe_SetTideCurrentCyclicTime(void);
QMX_Status fe_CheckTCCyclicInfoCaliculations(FrontEndDB *ctx);
