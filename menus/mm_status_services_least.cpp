// Least forms of what the status machines use here (replaced when this part
// is built).
#include "menus/mm_status_services.h"

#include "frontend/status/fe_coding.h"
#include "frontend/status/fe_status.h"
#include "menus/mm_services.h"

QMX_Status fe_OpenProgressWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseProgressWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ClosePopUpWindows(FrontEndDB *) { return QMX_SUCCESS; }
