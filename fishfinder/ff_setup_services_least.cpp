// Least forms of what the setup pages use of the fishfinder.
#include "fishfinder/ff_setup_services.h"

int32_t FFI_SetUnit(int32_t, int32_t) { return 0; }
int32_t FFI_SetCalibrationParameter(int32_t, int32_t) { return 0; }
int32_t FFI_Depth_DBUpdate(int32_t) { return 0; }
int32_t FFI_Temp_DBUpdate(int32_t) { return 0; }
QMX_Status Handle_FF_Error(int32_t) { return QMX_SUCCESS; }
void ff_ResetDepthNMEADB(void) {}
void ff_ResetTempNMEADB(void) {}
QMX_Status ff_FormatUprLwrLimits(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_UpdateSnrFtrsElem(FrontEndDB *, double, double) { return QMX_SUCCESS; }
