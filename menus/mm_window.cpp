// Showing and hiding the menus' windows.
#include "menus/mm_window.h"

// Compares WidgetState by order, with DrawnOnScreen and above counting as shown, so a repeated
// open or close succeeds without calling the toolkit.
QMX_Status mm_OpenWindow(ToolkitWindow *window, int32_t x, int32_t y)
{
  if (window->core.state >= WidgetState::DrawnOnScreen) return QMX_SUCCESS;
  return WN_WinOpen(window, x, y, &scrfull);
}

QMX_Status mm_CloseWindow(ToolkitWindow *window)
{
  if (window->core.state < WidgetState::DrawnOnScreen) return QMX_SUCCESS;
  return WN_WinClose(window, -1, -1, &scrfull);
}
