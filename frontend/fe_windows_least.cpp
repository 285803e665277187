// Least form of the window creation and the welcome texts
// (the alarm and window module replaces this file).
#include "frontend/fe_windows.h"

QMX_Status fe_InitializeGraphicItems(void) { return QMX_SUCCESS; }
QMX_Status fe_PrintRevisionString(void) { return QMX_SUCCESS; }
