// Least form of the go-to-port list's CLEAR key (the port guide's keyboard,
// not built yet): nothing happens.
#include "userdata/ud_status_services.h"

QMX_Status fe_GotoPortClear(FrontEndDB *) { return QMX_SUCCESS; }
