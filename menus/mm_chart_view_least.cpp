// Least forms of the menu services the chart screen calls: nothing drawn.
#include "menus/mm_chart_view.h"

QMX_Status fe_SearchingForPort(FrontEndDB *) { return QMX_SUCCESS; }
