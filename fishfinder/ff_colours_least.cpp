// Least form of the fishfinder page's error reporter.
#include "fishfinder/ff_colours.h"

void Handle_FF_Error(QMX_Status) {}
