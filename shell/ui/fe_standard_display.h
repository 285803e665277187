// The standard display configuration that goes with the standard window
// (page 35): the full chart with its details, a depth contour the window
// can show, no chart boundaries and no dynamic tide icons, applied once and
// the user's settings restored when the window goes.
//
//   fe_SetSTWDisplayConfig(ctx);     // page 35 opened
//   fe_ResetSTWDisplayConfig(ctx);   // page 35 closed: the user's settings
#pragma once

#include <cstdint>

#include "frontend/task/fe_context.h"

// Applies the standard display configuration once; restores the user's.
QMX_Status fe_SetSTWDisplayConfig(FrontEndDB *ctx);
QMX_Status fe_ResetSTWDisplayConfig(FrontEndDB *ctx);

// While set (1), closing the page keeps the standard configuration: the
// transition to the plan status sets it around the page's closing.
void fe_SetDontReset(int32_t on);

// The state of the standard display configuration (tests).
int32_t fe_GetChartBoundariesFlag(void);
int32_t fe_GetDontReset(void);
