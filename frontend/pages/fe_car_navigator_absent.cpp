// The "Car Navigator" item of the setup menu (dialog 19) belongs to the
// other navigation program of the device, which this plotter does not have:
// RDV_IsPresent stays 0 (the start marks the program absent), the setup
// menu never opens the item, and these calls, reached only through the
// dialog table, do nothing.
#include "frontend/pages/fe_menu_calls.h"

#include "frontend/task/fe_context.h"

int32_t RDV_IsPresentFlag = 0;

QMX_Status fd_IsRDVPresent(FrontEndDB *)
{
  RDV_IsPresentFlag = 0;
  return QMX_SUCCESS;
}

int32_t RDV_IsPresent(void) { return RDV_IsPresentFlag; }

QMX_Status fe_OpenCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SelectOptOnCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_MoveOptOnCarNavigMenuItemWin(FrontEndDB *) { return QMX_SUCCESS; }
