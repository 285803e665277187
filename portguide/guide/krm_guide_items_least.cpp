// Least forms of the photo index and the pilot book as the guide calls
// them: no photos and no pilot book, their message lines shown (replaced
// when the photo index and the pilot book are built).
#include "portguide/guide/krm_guide.h"

QMX_Status Init_KRM3_Photo_Menu(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status pag_InitPilotMenu(FrontEndDB *) { return QMX_SUCCESS; }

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
QMX_Status krm_PilotCloseforNoFix(void) { return QMX_SUCCESS; }
QMX_Status krm_PilotOpenforNoFix(void) { return QMX_SUCCESS; }
