// Least forms of the chart-screen parts not built yet: the coordinate
// windows, the wind items and the manual steering coding.
#include "frontend/fe_screen.h"

QMX_Status fe_EnableCoordsWindows(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ManualModeCoding(const FeKeyEvent *, FrontEndDB *, int32_t *) { return FE_NOT_MINE; }
