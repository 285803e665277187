// The "Car Navigator" item of the setup menu (dialog 19) belongs to the
// other navigation program of the device, which this plotter does not have:
// RDV_IsPresent stays 0, the setup menu never opens the item, and these
// calls, reached only through the dialog table, do nothing.
#include "frontend/pages/fe_menu_calls.h"

#include "frontend/task/fe_context.h"

QMX_Status fe_OpenCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SelectOptOnCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_MoveOptOnCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
