// Least forms of the fix status bar.
#include "frontend/fe_bedata.h"

QMX_Status fe_StatusBarInit(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_FixStatusBarUpdate(FrontEndDB *) { return QMX_SUCCESS; }
