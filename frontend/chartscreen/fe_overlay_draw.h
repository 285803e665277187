// Line, circle and pattern drawing on a chart window's chart area, for the
// overlays drawn in XOR mode (ship, heading vector, cursor, wind items).
//
//   fe_SetChartAreaMode(&ChartLayoutWin, GR_MODE_XOR);
//   DrawLineRecord r = {x, y, 0, 40};
//   fe_DrawLineOnChartArea(&ChartLayoutWin, &r);   // a second call erases it
#pragma once

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

QMX_Status fe_DrawLineOnChartArea(ToolkitWindow *window, const DrawLineRecord *line);
// Line type (index, zoom x, zoom y) and the use of its pattern (1 on, 0 off).
QMX_Status fe_SetChartAreaLinetype(ToolkitWindow *window, const LinetypeRecord *type);
QMX_Status fe_SetChartAreaPattern(ToolkitWindow *window, int32_t on);
