// Least forms of the fishfinder page's services the front end uses.
#include "fishfinder/ff_services.h"

int32_t ffenter = 0;
uint32_t fftime = 0;
int32_t ffsendcommand = 0;

int32_t feFFIsInCriticalError(void) { return FFI_IsInitialized() == 0 ? 1 : 0; }
