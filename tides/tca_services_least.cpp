// Least forms of the tide-window services.
#include "tides/tca_services.h"

QMX_Status tca_InitGraph(void) { return QMX_SUCCESS; }
