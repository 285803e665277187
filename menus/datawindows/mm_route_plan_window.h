// The route-planning window of the plan status, beside the chart while a
// route is drawn: the rubber band's leg, the route length with it, its
// time to go at the boat speed, the boat speed and the name of the point
// the band starts from.
#pragma once

#include "gui/gui.h"
#include "kernel/tasks/qmx_status.h"

struct FrontEndDB;
struct MmDataWin;

// The window (its widgets read by tests).
extern MmDataWin ManToWaypointWD;

// Its update fields, unit labels and the draw area of the name.
enum : int32_t {
  WM_RP_FIELD_TOTAL = 0,
  WM_RP_FIELD_SPEED = 1,
  WM_RP_FIELD_TTG = 2,
  WM_RP_FIELD_LEG = 3,
  WM_RP_LABEL_LEG = 0,
  WM_RP_LABEL_TOTAL = 1,
  WM_RP_LABEL_TTG = 2,  // and 3, the second unit of the time
  WM_RP_LABEL_SPEED = 4,
  WM_RP_AREA_NAME = 0,
  WM_RP_WIDTH = 80
};

// Opens the window at the right edge (an open one stays) and moves the
// range window into the chart beside it; the caller narrows the chart.
QMX_Status wm_OpenRoutePlanWindow(FrontEndDB *ctx);
// Closes it when open.
QMX_Status wm_CloseRoutePlanWindow(void);
// The window while it is open, else null.
ToolkitWindow *wm_RoutePlanWindow(void);
