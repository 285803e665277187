// Least form of the depth-limit window's opener (replaced when that window
// is built).
#include "fishfinder/ff_status_services.h"

QMX_Status ff_OpenLimitWindow(FrontEndDB *) { return QMX_SUCCESS; }
