// The route-planning window beside the chart.
#include "userdata/rt_internal.h"

QMX_Status rt_ShowRoutePlanWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status rt_HideRoutePlanWindow(FrontEndDB *) { return QMX_SUCCESS; }
