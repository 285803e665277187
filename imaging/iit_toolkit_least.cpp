// Least form of the image toolkit's start.
#include "imaging/iit_toolkit.h"

QMX_Status InitializeIIToolkit(void) { return QMX_SUCCESS; }
QMX_Status ShutdownIIT(void) { return QMX_SUCCESS; }
