// Least forms of what the status machines use here (replaced when this part
// is built).
#include "tides/tca_status_services.h"

QMX_Status tca_HelpEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status tca_MoveGraphCursor(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status tca_NewData(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status tca_OpenSetDate(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status tca_ProcessDialogEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status tca_ProcessLeaveSetDateEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status tca_ProcessLeaveTideCurrentEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status tca_SelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status tca_MoveOptEvent(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status tca_OpenTideCurrent(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
