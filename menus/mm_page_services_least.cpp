// Least forms of the data pages and of the bearing line and range marker.
#include "menus/mm_page_services.h"

QMX_Status wm_SLCFGWND_Open(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status wm_SLCFGWND_Close(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_OpenSatellitesWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseSatellitesWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_OpenRunway(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_CloseRunway(FrontEndDB *) { return QMX_SUCCESS; }

