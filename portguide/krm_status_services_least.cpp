// Least forms of what the status machines use here (replaced when this part
// is built).
#include "portguide/krm_status_services.h"

QMX_Status krm_OpenKRMIIIMenu(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status krm_OpenPhoto(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status krm_SelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status krm_LeaveEvent(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status krm_MoveOptEvent(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
