// The small windows over the chart that the status machines open and close
// as a group: the navaid-abbreviation and port-name pop-ups, the operation
// in progress window, and the object-information and details windows.
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_context.h"

QMX_Status fe_ClosePopUpWindows(FrontEndDB *)
{
  QMX_Status st = AbbrvStingWin_Close();
  if (qmx_IsFatal(st)) return st;
  return Ports_PopUPWin_Close();
}

QMX_Status fe_OpenProgressWindow(FrontEndDB *) { return OperationInProgress_OpenInCenter(); }

QMX_Status fe_CloseProgressWindow(FrontEndDB *) { return OperationInProgress_Close(); }

// A box never created has nothing on the screen to close.
QMX_Status fe_CloseDetailsWindows(FrontEndDB *)
{
  QMX_Status st = QMX_SUCCESS;
  if (DetailsTBox.state != XP_TB_UNINIT) st = Details_Close();
  if (qmx_IsFatal(st) || ObjectInfoTBox.state == XP_TB_UNINIT) return st;
  return ObjInfo_Close();
}
