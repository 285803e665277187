// What the front end uses of the tide windows and chart tide icons.
#pragma once

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

QMX_Status tca_InitGraph(void);
// Creates the tide, current and Set Date windows.
QMX_Status tca_InitAllObjects(void);
QMX_Status fe_SetTideCurrentCyclicTime(void);
QMX_Status fe_CheckTCCyclicInfoCaliculations(FrontEndDB *ctx);
