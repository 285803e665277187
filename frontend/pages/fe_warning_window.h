// The full-screen warning window with the navigation disclaimer, shown
// while the plotter starts until the user acknowledges it with ENTER (or
// leaves for the demo with ZOOM+).
#pragma once

#include "frontend/task/fe_ids.h"
#include "gui/gui.h"

struct FrontEndDB;

extern ToolkitWindow WarningWD;
extern const WindowInfo WarningInfo;

QMX_Status fe_CreateWarningWindow(void);
// Opens the window: current page 31, focus on the window, its context
// control, shown.
QMX_Status fe_OpenMainWarningWindow(FrontEndDB *ctx);
// Hides it and gives its picture's memory back (the next opening makes the
// window again); on success the current page becomes 1 and the previous 31.
QMX_Status fe_CloseMainWarningWindow(FrontEndDB *ctx);
