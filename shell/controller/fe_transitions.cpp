// Status transitions and the standard display configuration.
#include "shell/controller/fe_transitions.h"
#include "shell/controller/fe_page_open.h"
#include "shell/controller/fe_plan_windows.h"
#include "shell/controller/fe_status_machines.h"

#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "kernel/kernel.h"
#include "menus/mm_status_services.h"
#include "menus/menubar/mm_menubar.h"
#include "userdata/ud_status_services.h"

namespace {

int32_t ChartBoundariesFlag = 0;
int32_t DontReset = 0;

#define FE_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

void CursorToShip(FrontEndDB *ctx)
{
  ctx->cursor.x = ctx->ship.x;
  ctx->cursor.y = ctx->ship.y;
  ctx->cursor.latitude = ctx->ship.latitude;
  ctx->cursor.longitude = ctx->ship.longitude;
}

bool ViewInActiveHalf(const FrontEndDB *ctx)
{
  if (ctx->activeHalf < 0 || ctx->activeHalf > 1) return false;
  int32_t w = ctx->splitWinId[ctx->activeHalf];
  return w == FE_WIN_3D || w == FE_WIN_FISHFINDER;
}

// Page 35 in place of the current page; the event is consumed on success.
QMX_Status OpenStandardWindow(FrontEndDB *ctx)
{
  ctx->navWinId = FE_WIN_STANDARD;
  QMX_Status st = fe_OpenCurrentNavWindow(ctx);
  if (st == QMX_SUCCESS) ctx->event = ME_NONE;
  return st;
}

QMX_Status ZoomToShipRange(FrontEndDB *ctx) { return fe_ZoomUpDownRequest(ctx, fe_GetCurrentNavMode(ctx), 0.125); }

}  // namespace

int32_t fe_GetChartBoundariesFlag(void) { return ChartBoundariesFlag; }
int32_t fe_GetDontReset(void) { return DontReset; }

QMX_Status fe_PlanStatusTransition(FrontEndDB *ctx)
{
  ctx->prevStatus = ctx->status;
  ctx->status = FE_ST_PLAN;
  FE_TRY(fe_DisableAutoZoom(ctx));
  FE_TRY(fe_SelectBackEndDataMessages(FE_ST_NAVIGATION, FE_ST_PLAN));
  CursorToShip(ctx);
  const int32_t page = ctx->navWinId;
  if (page == FE_PAGE_SATELLITES || page == FE_PAGE_TIDE_INFO || page == FE_WIN_3D || page == FE_WIN_FISHFINDER ||
      ViewInActiveHalf(ctx)) {
    FE_TRY(fe_DisableCoordsWindows(ctx));
  } else {
    if (page > FE_PAGE_NONE) {
      if (ctx->stdWinMode == 2) DontReset = 1;
      QMX_Status st = fe_CloseCurrentNavWindow(ctx);
      DontReset = 0;
      FE_TRY(st);
    }
    FE_TRY(fe_OpenPlanWindow(ctx, FE_PAGE_PLANNING_BASE));
  }
  FE_TRY(fe_ChooseCorrectView(ctx, 1));
  FE_TRY(fe_CreateManualCursor(ctx));
  return fe_StopChartRotation(ctx);
}

QMX_Status fe_PrevPlanStatusTransition(FrontEndDB *ctx)
{
  ctx->prevStatus = FE_ST_PLAN;
  FE_TRY(fe_DisableAutoZoom(ctx));
  FE_TRY(fe_SelectBackEndDataMessages(FE_ST_NAVIGATION, FE_ST_PLAN));
  CursorToShip(ctx);
  FE_TRY(fe_CreateManualCursor(ctx));
  return fe_StopChartRotation(ctx);
}

QMX_Status fe_CheckForNoFixReceived(FrontEndDB *ctx)
{
  if (ctx->status == FE_ST_NAVIGATION && ctx->fixState == 6) return fe_PlanStatusTransition(ctx);
  return QMX_SUCCESS;
}

QMX_Status fe_ReturnNavFromDialog(FrontEndDB *ctx)
{
  ctx->navWinId = ctx->depthStatus == 2 ? FE_PAGE_DEPTH_GRAPH : FE_PAGE_TRIP;
  FE_TRY(fe_OpenCurrentNavWindow(ctx));
  return fe_UpdateNavWindows(ctx, 1);
}

QMX_Status fe_SUB_ActivateGotoMenu(FrontEndDB *ctx)
{
  if (ctx->dialog.id != FE_DLG_MENU_BAR) return QMX_SUCCESS;
  FE_TRY(fe_DisableCoordsWindows(ctx));
  fe_SelectMenuItem(ctx, 3);
  QMX_Status st = fe_OpenDialogMenu(ctx, 1);
  if (st == QMX_SUCCESS) {
    ctx->event = ME_NONE;
    ctx->prevStatus = ctx->status;
    ctx->status = FE_ST_DIALOG;
  }
  return st;
}

QMX_Status fe_StartupPlanTransition(FrontEndDB *ctx)
{
  FE_TRY(fe_SelectBackEndDataMessages(FE_ST_STARTUP, FE_ST_PLAN));
  FE_TRY(fe_CloseCurrentNavWindow(ctx));
  FE_TRY(fe_OpenChartLayoutWindow(ctx));
  FE_TRY(fe_OpenPlanWindow(ctx, FE_PAGE_PLANNING_BASE));
  FE_TRY(fe_DisableAutoZoom(ctx));
  ctx->status = FE_ST_PLAN;
  ctx->prevStatus = FE_ST_STARTUP;
  FE_TRY(fe_SUB_ActivateGotoMenu(ctx));
  return fe_ZoomUpDownRequest(ctx, 4, 512.0);
}

QMX_Status fe_StartupNavTransition(FrontEndDB *ctx)
{
  FE_TRY(fe_SelectBackEndDataMessages(FE_ST_STARTUP, FE_ST_NAVIGATION));
  FE_TRY(fe_CloseCurrentNavWindow(ctx));
  FE_TRY(fe_OpenChartLayoutWindow(ctx));
  FE_TRY(fe_EnableAutoZoom(ctx));
  ctx->navWinId = ctx->stdWinMode == 1 ? FE_WIN_STANDARD : 21;
  fe_OpenCurrentNavWindow(ctx);  // its outcome does not stop the change
  FE_TRY(fe_UpdateNavWindows(ctx, 0));
  FE_TRY(fe_RefreshViewRange(ctx, 1));
  ctx->prevStatus = FE_ST_STARTUP;
  ctx->status = FE_ST_NAVIGATION;
  FE_TRY(ZoomToShipRange(ctx));
  return fe_SUB_ActivateGotoMenu(ctx);
}

QMX_Status fe_StwFromDlg(FrontEndDB *ctx)
{
  ctx->pageOpenLock = 0;
  FE_TRY(fe_CloseCurrentNavWindow(ctx));
  return OpenStandardWindow(ctx);
}

QMX_Status fe_StwFromEntry(FrontEndDB *ctx)
{
  FE_TRY(fe_OpenChartLayoutWindow(ctx));
  FE_TRY(fe_EnableAutoZoom(ctx));
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_ENTRY;
  ctx->navWinId = FE_WIN_STANDARD;
  FE_TRY(fe_OpenCurrentNavWindow(ctx));
  return ZoomToShipRange(ctx);
}

QMX_Status fe_StwFromStartUp(FrontEndDB *ctx)
{
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_STARTUP;
  FE_TRY(fe_CloseCurrentNavWindow(ctx));
  FE_TRY(fe_OpenChartLayoutWindow(ctx));
  FE_TRY(fe_EnableAutoZoom(ctx));
  ctx->prevStatus = FE_ST_ENTRY;
  FE_TRY(OpenStandardWindow(ctx));
  return ZoomToShipRange(ctx);
}

QMX_Status fe_StwFromPlan(FrontEndDB *ctx)
{
  ctx->pageOpenLock = 0;
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_PLAN;
  FE_TRY(fe_CloseCurrentNavWindow(ctx));
  return OpenStandardWindow(ctx);
}

QMX_Status fe_StwFromCalib(FrontEndDB *ctx)
{
  if (ctx->status == FE_ST_PLAN) return MOTOR_PLAN_StwEvent(ctx);
  ctx->pageOpenLock = 0;
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_CALIBRATION;
  FE_TRY(fe_CloseCurrentNavWindow(ctx));
  ctx->navWinId = FE_WIN_STANDARD;
  QMX_Status st = fe_OpenCurrentNavWindow(ctx);
  FE_TRY(st);
  FE_TRY(fe_SetSTWDisplayConfig(ctx));
  if (st == QMX_SUCCESS) ctx->event = ME_NONE;
  return st;
}

QMX_Status fe_SetSTWDisplayConfig(FrontEndDB *ctx)
{
  if (ctx->stdWinDisplay == 1) return QMX_SUCCESS;
  ctx->chartDetail = 1;
  const uint32_t contour = fe_PCONST_GetDepthContour(ctx->constDB);
  if (contour != 5 && contour != 10 && contour != 30) {
    const uint32_t unit = fe_PCONST_GetDepthUnit(ctx->constDB);
    ctx->depthContour = unit == 2 ? 30 : unit == 3 ? 5 : 10;
  }
  fe_SetFullChartDisplay(1);
  if (ctx->chartBoundary == 2) {
    ctx->chartBoundary = 1;
    ChartBoundariesFlag = 1;
  }
  ctx->redrawRequest |= 0x10;
  fe_SetDynamicTCIcons(0);
  if (ctx->stdWinMode == 1) {
    const bool markers = fe_PCONST_GetMarkersDispOn(ctx->constDB) == 2;
    if (markers) {
      FE_TRY(fe_RedrawMarkers(ctx, 1));
      FE_TRY(fe_RedrawRoute(ctx));
    }
    ctx->markerDisplay = 3;
    if (markers) FE_TRY(fe_RedrawRoute(ctx));
  }
  ctx->stdWinDisplay = 1;
  return QMX_SUCCESS;
}

QMX_Status fe_ResetSTWDisplayConfig(FrontEndDB *ctx)
{
  if (ctx->stdWinMode == 2 && DontReset) {
    DontReset = 0;
    return QMX_SUCCESS;
  }
  if (ctx->stdWinDisplay != 1) return QMX_SUCCESS;
  ctx->chartDetail = static_cast<int32_t>(fe_PCONST_GetChartDetail(ctx->constDB));
  ctx->depthContour = static_cast<uint8_t>(fe_PCONST_GetDepthContour(ctx->constDB));
  fe_SetFullChartDisplay(2);
  if (ChartBoundariesFlag) {
    ChartBoundariesFlag = 0;
    ctx->chartBoundary = 2;
    ctx->boundaryRedraw = 1;  // the boundaries are drawn again
  }
  ctx->redrawRequest |= 0x10;
  fe_SetDynamicTCIcons(1);
  const int32_t markers = static_cast<int32_t>(fe_PCONST_GetMarkersDispOn(ctx->constDB));
  if (ctx->stdWinMode == 1 && ctx->markerDisplay != markers) {
    if (markers == 2) {
      FE_TRY(fe_RedrawRoute(ctx));
      ctx->markerDisplay = 2;
      FE_TRY(fe_RedrawMarkers(ctx, 0));
      FE_TRY(fe_RedrawRoute(ctx));
    } else {
      ctx->markerDisplay = 1;
    }
  }
  ctx->stdWinDisplay = 0;
  return QMX_SUCCESS;
}
