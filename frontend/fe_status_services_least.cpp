// Least forms of what the status machines use here (replaced when this part
// is built).
#include "frontend/fe_status_services.h"

#include "frontend/fe_coding.h"
#include "frontend/fe_status.h"
#include "frontend/fe_transitions.h"
#include "menus/mm_datawin.h"

QMX_Status fe_MoveCursorToStartPosition(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_DemoInit(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessDemoEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessDemoExit(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseDetailsWindows(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_UpdateSatellitesWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_MngNewData3DWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_SwitchSplitWindow(FrontEndDB *) { return QMX_SUCCESS; }
int32_t fe_AutoZoomWanted(FrontEndDB *) { return 0; }
// The data windows of the pages built so far.
QMX_Status fe_OpenCurrentNavWindow(FrontEndDB *ctx)
{
  switch (ctx->navWinId) {
  case 21: return wm_SLCFGWNDEND_Open(ctx);
  case 22: return wm_OpenTripData(ctx);
  case 24: return wm_OpenShipInfo(ctx);
  default: return QMX_SUCCESS;
  }
}
QMX_Status fe_CloseCurrentNavWindow(FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  switch (ctx->navWinId) {
  case FE_WIN_STANDARD: st = fe_ResetSTWDisplayConfig(ctx); break;
  case 21: st = wm_SLCFGWNDEND_Close(ctx); break;
  case 22: st = wm_CloseTripData(ctx); break;
  case 24: st = wm_CloseShipInfo(); break;
  default: break;
  }
  if (!qmx_IsFatal(st)) ctx->navWinId = 1;  // no page shown after the close
  return st;
}
QMX_Status fe_OpenPlanWindow(FrontEndDB *ctx, int32_t id)
{
  ctx->planWinId = id;
  switch (id) {
  case 21: return wm_SLCFGWNDEND_Open(ctx);
  case 22: return wm_OpenTripData(ctx);
  default: return QMX_SUCCESS;
  }
}
QMX_Status fe_ClosePlanWindow(FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  switch (ctx->planWinId) {
  case 21: st = wm_SLCFGWNDEND_Close(ctx); break;
  case 22: st = wm_CloseTripData(ctx); break;
  default: break;
  }
  ctx->planWinId = 1;
  return st;
}
int32_t fe_GetRecentSelectionWinID(FrontEndDB *ctx) { return ctx->navWinId == 21 ? 22 : 21; }
void fe_SetDynamicTCIcons(int32_t) {}
void fe_KeepOverZoomStatus(FrontEndDB *) {}
QMX_Status wm_MngKeyboard3DWindow(const FeKeyEvent *, FrontEndDB *, int32_t *) { return FE_NOT_MINE; }
QMX_Status wm_Update3DWindow(void)
{
  fe_GetFrontendDB()->event = ME_NONE;
  return QMX_SUCCESS;
}
