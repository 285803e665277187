// Least forms of the guide's own openers of the photo index and the pilot
// book: their message lines shown (the index and the book themselves are
// reached from the chart's photo markers and the dialogs; these openers are
// joined to them next).
#include "portguide/guide/krm_guide.h"


QMX_Status krm_OpenPhIdxMenu(FrontEndDB *, int32_t *content)
{
  *content = 0;
  return krm_OpenMsgWindow(451, 0, 177);
}
QMX_Status krm_ClosePhIdxMenu(FrontEndDB *) { return krm_CloseMsgWindow(); }
QMX_Status krm_SetFocusOnPHIdxsMenu(FrontEndDB *) { return QMX_SUCCESS; }

QMX_Status krm_KRMIIIOpenPilotWin(FrontEndDB *, int32_t *content)
{
  *content = 0;
  return krm_OpenMsgWindow(452, 0, 174);
}
QMX_Status krm_KRMIIIClosePilotWin(FrontEndDB *) { return krm_CloseMsgWindow(); }
QMX_Status krm_KRMIIIPilotProcessEvent(FrontEndDB *) { return QMX_SUCCESS; }
