// Least forms of the front-end calls of the menus (replaced when the
// car-navigation link is built).
#include "frontend/pages/fe_menu_calls.h"

#include "frontend/task/fe_context.h"
#include "menus/menubar/mm_dialog.h"

QMX_Status fe_OpenCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SelectOptOnCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_MoveOptOnCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
