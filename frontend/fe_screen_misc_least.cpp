// Least forms of the chart-screen parts not built yet: the coordinate
// windows and the wind items.
#include "frontend/fe_screen.h"

QMX_Status fe_EnableCoordsWindows(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_InitWindData(FrontEndDB *) { return QMX_SUCCESS; }
