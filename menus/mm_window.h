// Showing and hiding the menus' windows.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

// A window shown (at x, y; -1 keeps the place) or hidden; showing a shown
// window or hiding a hidden one does nothing.
QMX_Status mm_OpenWindow(ToolkitWindow *window, int32_t x, int32_t y);
QMX_Status mm_CloseWindow(ToolkitWindow *window);
