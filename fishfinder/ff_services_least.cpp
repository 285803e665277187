// Least forms of the fishfinder page's services the front end uses.
#include "fishfinder/ff_services.h"

int32_t feFFIsInCriticalError(void) { return 1; }
