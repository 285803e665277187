// Whether the fishfinder can be used.
#include "fishfinder/ff_services.h"

int32_t feFFIsInCriticalError(void) { return FFI_IsInitialized() == 0 ? 1 : 0; }
