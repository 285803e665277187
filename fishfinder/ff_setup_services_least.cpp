// Least forms of what the setup pages use of the fishfinder page.
#include "fishfinder/ff_setup_services.h"

QMX_Status Handle_FF_Error(int32_t) { return QMX_SUCCESS; }
void ff_ResetDepthNMEADB(void) {}
void ff_ResetTempNMEADB(void) {}
QMX_Status ff_FormatUprLwrLimits(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_UpdateSnrFtrsElem(FrontEndDB *, double, double) { return QMX_SUCCESS; }
