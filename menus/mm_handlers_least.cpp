// Least forms of the menus' handlers not built yet.
#include "menus/mm_handlers.h"

#include "menus/mm_dialog.h"

QMX_Status mm_OpenChartListInfo(FrontEndDB *) { return QMX_SUCCESS; }
