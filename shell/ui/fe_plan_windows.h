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
