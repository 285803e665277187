// The image toolkit's start.
#pragma once

#include "kernel/qmx_status.h"

QMX_Status InitializeIIToolkit(void);
// Stops the image toolkit at shutdown.
QMX_Status ShutdownIIT(void);
