// Least forms of what the status machines use here (replaced when this part
// is built).
#include "frontend/status/fe_status_services.h"

#include "frontend/status/fe_coding.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_transitions.h"

QMX_Status wm_SwitchSplitWindow(FrontEndDB *) { return QMX_SUCCESS; }
