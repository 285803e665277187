// Graphics contexts and window creation at start and the
// welcome texts and warning window.
#pragma once

#include "frontend/fe_context.h"

QMX_Status fe_InitializeGraphicItems(void);
QMX_Status fe_PrintRevisionString(void);
