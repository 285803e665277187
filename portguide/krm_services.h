// What the front end uses of the port guide and HTML pages.
#pragma once

#include "kernel/utilities/qmx_status.h"

QMX_Status krm_InitHTMLToolkit(void);
