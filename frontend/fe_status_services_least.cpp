// Least forms of what the status machines use here (replaced when this part
// is built).
#include "frontend/fe_status_services.h"

#include "frontend/fe_coding.h"
#include "frontend/fe_status.h"
#include "frontend/fe_transitions.h"

QMX_Status fe_ProcessNewChartEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessCursorMovEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CreateManualCursor(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_RemoveManualCursor(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_MoveCursorToStartPosition(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_DisableCoordsWindows(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_UpdateShipCursor(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CancelShipCursor(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseDetailsWindows(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CalcsTripData(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseDialogForChartEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_UpdateSatellitesWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_SwitchSplitWindow(FrontEndDB *) { return QMX_SUCCESS; }
int32_t fe_AutoZoomWanted(FrontEndDB *) { return 0; }
QMX_Status fe_OpenPlanWindow(FrontEndDB *ctx, int32_t id)
{
  ctx->planWinId = id;
  return QMX_SUCCESS;
}
QMX_Status fe_ClosePlanWindow(FrontEndDB *ctx)
{
  ctx->planWinId = 1;
  return QMX_SUCCESS;
}

QMX_Status fe_JumpToNavStatus(FrontEndDB *ctx, int32_t *reopened)
{
  *reopened = 0;
  ctx->prevStatus = ctx->status;
  ctx->status = FE_ST_NAVIGATION;
  return fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_NAVIGATION);
}
void fe_SetDynamicTCIcons(int32_t) {}
void fe_KeepOverZoomStatus(FrontEndDB *) {}
QMX_Status wm_SHUTDOWN_SetPos(int32_t, int32_t) { return QMX_SUCCESS; }
int32_t fe_ChartPresent(int32_t *datumFlag)
{
  *datumFlag = 0;
  return 0;
}
