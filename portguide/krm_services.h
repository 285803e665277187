// What the front end uses of the port guide and HTML pages.
#pragma once

#include "kernel/tasks/qmx_status.h"

QMX_Status krm_InitHTMLToolkit(void);
