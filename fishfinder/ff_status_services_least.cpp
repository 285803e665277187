// Least forms of the fishfinder menu openers (replaced when the menu is
// built).
#include "fishfinder/ff_status_services.h"

QMX_Status ff_OpenLimitWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_OpenMenus(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_OpenSensitivityWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_ShowPingWindow(FrontEndDB *) { return QMX_SUCCESS; }
