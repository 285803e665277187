// The route-planning window of the plan status, beside the chart while a
// route is drawn: the rubber band's leg, the route length with it, its
// time to go at the boat speed, the boat speed and the name of the point
// the band starts from.
#pragma once

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"
#include "userdata/routes/rt_plan_window.h"  // its update fields, labels and width

struct FrontEndDB;
struct MmDataWin;

// The window (its widgets read by tests).
extern MmDataWin ManToWaypointWD;

// Opens the window at the right edge (an open one stays) with the over-zoom
// label brought up to date, and moves the range window into the chart
// beside it; the caller narrows the chart and fills the fields.
QMX_Status fd_ActivateRoutePlanCoreWindow(FrontEndDB *ctx);
// Closes it when open.
QMX_Status wm_CloseRoutePlanWindow(void);
// The window while it is open, else null.
ToolkitWindow *wm_RoutePlanWindow(void);
