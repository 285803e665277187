// Least forms of what the setup pages use of the fishfinder's depth-limit
// window (replaced when that window is built).
#include "fishfinder/ff_setup_services.h"

QMX_Status ff_FormatUprLwrLimits(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_UpdateSnrFtrsElem(FrontEndDB *, double, double) { return QMX_SUCCESS; }
