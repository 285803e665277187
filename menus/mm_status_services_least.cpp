// Least forms of what the status machines use here (replaced when this part
// is built).
#include "menus/mm_status_services.h"

#include "frontend/fe_coding.h"
#include "frontend/fe_status.h"
#include "menus/mm_services.h"

QMX_Status fe_OpenProgressWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseProgressWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_DeActivateSensor(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SUB_ActivateBarometer(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_LDCHA_Close(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_LDCHA_GotoOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_LDCHA_ProcessLeaveEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status AIS_Update(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_OpenAISTargetInfo(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_LeaveAISTargetInfo(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_ResetCalibOnSetupMenu(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_CloseCalibWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_ExitFromCalibStatus(FrontEndDB *ctx)
{
  if (ctx->status != FE_ST_CALIBRATION) return QMX_SUCCESS;
  ctx->status = ctx->prevStatus == FE_ST_NAVIGATION ? FE_ST_NAVIGATION : FE_ST_PLAN;
  ctx->prevStatus = FE_ST_CALIBRATION;
  return QMX_SUCCESS;
}
QMX_Status mm_FromCalibToPlanStatus(FrontEndDB *ctx)
{
  ctx->status = FE_ST_PLAN;
  ctx->prevStatus = FE_ST_CALIBRATION;
  return QMX_SUCCESS;
}
QMX_Status mm_Initipaddr(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status mm_SetCalibrationOn(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ClosePopUpWindows(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_LDCHA_MoveOptEvent(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
int32_t wm_LDCHA_InfoIsOpen(FrontEndDB *) { return 0; }
void mm_UpdateCalibWindow(FrontEndDB *) {}
QMX_Status mm_XTDLimitSet(const FeKeyEvent *, FrontEndDB *, int32_t *) { return QMX_SUCCESS; }
