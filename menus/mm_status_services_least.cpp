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
QMX_Status fe_UpdateMobWindows(FrontEndDB *) { return QMX_SUCCESS; }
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
QMX_Status en_EBL_Clear(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ClosePopUpWindows(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_LDCHA_MoveOptEvent(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
int32_t wm_LDCHA_InfoIsOpen(FrontEndDB *) { return 0; }
QMX_Status fe_JumpToMobStatus(FrontEndDB *ctx)
{
  const int32_t from = ctx->status;
  if (from == FE_ST_MOB) return QMX_SUCCESS;
  ctx->prevStatus = from == FE_ST_DIALOG ? ctx->prevStatus : from;
  ctx->status = FE_ST_MOB;
  return fe_SelectBackEndDataMessages(from == FE_ST_PLAN ? FE_ST_PLAN : FE_ST_NAVIGATION, FE_ST_MOB);
}
QMX_Status fe_LeaveFromMobStatus(FrontEndDB *ctx)
{
  ctx->status = ctx->prevStatus == FE_ST_PLAN ? FE_ST_PLAN : FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_MOB;
  return QMX_SUCCESS;
}
void mm_UpdateCalibWindow(FrontEndDB *) {}
QMX_Status mm_XTDLimitSet(const FeKeyEvent *, FrontEndDB *, int32_t *) { return QMX_SUCCESS; }
QMX_Status en_VRM_AddMrk(FrontEndDB *) { return 0x140000A4u; }
