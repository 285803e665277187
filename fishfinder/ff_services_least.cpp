// Least forms of the fishfinder services the front end uses.
#include "fishfinder/ff_services.h"

int32_t ffenter = 0;
uint32_t fftime = 0;
int32_t ffsendcommand = 0;

int32_t feFFIsInCriticalError(void) { return 1; }

int32_t FFI_IsInitialized(void) { return 0; }
QMX_Status FFI_StopDraw(void) { return QMX_SUCCESS; }
QMX_Status FFI_StopIO(void) { return QMX_SUCCESS; }
