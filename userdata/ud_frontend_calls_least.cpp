// Least forms of what the front end calls of routes, marks and tracks at
// start and in its loop; routes, marks and tracks replace them. The go-to
// lists, tracks and route sharing do nothing.
#include "userdata/ud_frontend_calls.h"

QMX_Status fe_SetSyncRouteFile(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_RouteTransferManagement(FrontEndDB *) { return QMX_SUCCESS; }
