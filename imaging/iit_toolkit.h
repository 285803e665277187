// The image toolkit's start.
#pragma once

#include "kernel/qmx_status.h"

QMX_Status InitializeIIToolkit(void);
