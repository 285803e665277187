// The plan status's data windows: the window of dialog `id` opened over the
// chart, closed, and the plan data window (ship to cursor).
#pragma once

#include <cstdint>

#include "frontend/task/fe_context.h"

QMX_Status fe_OpenPlanWindow(FrontEndDB *ctx, int32_t id);
QMX_Status fe_ClosePlanWindow(FrontEndDB *ctx);
// The plan data window (ship to cursor) with 80 pixels beside the chart;
// nothing while the standard window is shown.
QMX_Status fe_ActivatePlanGenericWindow(FrontEndDB *ctx);
// The page on screen and the plan windows brought up to date after the
// cursor moved: a page of its own alone, else the 3D view or fishfinder
// shown and the window of the route edit (`a`, `b` passed on).
QMX_Status fe_UpdatePlanWindows(FrontEndDB *ctx, int32_t a, int32_t b);
// The plan window closed and the one the route edit needs opened.
QMX_Status fe_SwapPlanWindow(FrontEndDB *ctx);
