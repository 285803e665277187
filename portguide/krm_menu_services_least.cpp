// Least forms of the go-to-port list (replaced when the port guide is built).
#include "portguide/krm_menu_services.h"

#include <cstdint>

QMX_Status fe_PORT_Open(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_PORT_Close(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_PORT_SetFocus(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GOTOPORT_EnterKeyEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_PORT_MoveList(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
