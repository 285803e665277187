// Status transitions.
#include "shell/controller/fe_transitions.h"
#include "shell/ui/fe_page_open.h"
#include "shell/ui/fe_plan_windows.h"
#include "shell/ui/fe_standard_display.h"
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

// Carries out the changes between start-up, entry, navigation, plan, dialog and calibration as
// fixed sequences of window, zoom and data request calls. FE_TRY leaves the function at the first
// fatal status and drops any other, so a non-fatal result does not stop a sequence. Nothing is
// rolled back: words and windows changed before a failure stay changed. The page calls take their
// target from ctx->navWinId, which therefore has to be set before a page is opened. Most of the
// entries to the standard window share OpenStandardWindow, and those from entry and start-up also
// switch on the automatic zoom and zoom to the ship.
#define FE_TRY(call)                  \
  do {                                \
    QMX_Status st_ = (call);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

void CursorToShip(FrontEndDB *ctx)
{
  // Both forms of the position are copied together, so that x, y and latitude, longitude name the
  // same point.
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
  // Tests for plain success: after any other status, fatal or not, the event stays in the context.
  if (st == QMX_SUCCESS) ctx->event = ME_NONE;
  return st;
}

QMX_Status ZoomToShipRange(FrontEndDB *ctx) { return fe_ZoomUpDownRequest(ctx, fe_GetCurrentNavMode(ctx), 0.125); }

}  // namespace

QMX_Status fe_PlanStatusTransition(FrontEndDB *ctx)
{
  // Saved before the next line overwrites it; fe_PrevPlanStatusTransition sets this word to plan
  // instead.
  ctx->prevStatus = ctx->status;
  ctx->status = FE_ST_PLAN;
  FE_TRY(fe_DisableAutoZoom(ctx));
  FE_TRY(fe_SelectBackEndDataMessages(FE_ST_NAVIGATION, FE_ST_PLAN));
  CursorToShip(ctx);
  const int32_t page = ctx->navWinId;
  // These pages stay open in plan, so just the coordinate windows are switched off. Any other page
  // is closed and the planning base page is opened.
  if (page == FE_PAGE_SATELLITES || page == FE_PAGE_TIDE_INFO || page == FE_WIN_3D || page == FE_WIN_FISHFINDER ||
      ViewInActiveHalf(ctx)) {
    FE_TRY(fe_DisableCoordsWindows(ctx));
  } else {
    if (page > FE_PAGE_NONE) {
      if (ctx->stdWinMode == 2) fe_SetDontReset(1);
      QMX_Status st = fe_CloseCurrentNavWindow(ctx);
      // Lowered before the result is looked at, so that a fatal close cannot leave the flag
      // raised.
      fe_SetDontReset(0);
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
  // ctx->status is not touched, so the dialog stays open. A leave that copies prevStatus back, as
  // the one for other services does, then ends in plan.
  ctx->prevStatus = FE_ST_PLAN;
  FE_TRY(fe_DisableAutoZoom(ctx));
  FE_TRY(fe_SelectBackEndDataMessages(FE_ST_NAVIGATION, FE_ST_PLAN));
  CursorToShip(ctx);
  FE_TRY(fe_CreateManualCursor(ctx));
  return fe_StopChartRotation(ctx);
}

QMX_Status fe_CheckForNoFixReceived(FrontEndDB *ctx)
{
  // Success in every other case lets callers run this after any dialog is closed, without testing
  // the status first.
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
  // The status becomes dialog once the menu is really open; otherwise both status words stay as
  // they were.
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
  // Has to be set before fe_SUB_ActivateGotoMenu, which copies the status into prevStatus: with
  // the menu open the words end as dialog and plan, not dialog and start-up.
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
  // The closing above runs with start-up as the previous status; from here on the words match
  // those that fe_StwFromEntry leaves.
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
  // The calibration machine runs mm_ExitFromCalibStatus first, which may already have led to plan;
  // the plan machine then opens the window.
  if (ctx->status == FE_ST_PLAN) return MOTOR_PLAN_StwEvent(ctx);
  ctx->pageOpenLock = 0;
  ctx->status = FE_ST_NAVIGATION;
  ctx->prevStatus = FE_ST_CALIBRATION;
  FE_TRY(fe_CloseCurrentNavWindow(ctx));
  ctx->navWinId = FE_WIN_STANDARD;
  // The result is kept past the display configuration, because the event is consumed only if the
  // page opened with plain success and the configuration did not fail.
  QMX_Status st = fe_OpenCurrentNavWindow(ctx);
  FE_TRY(st);
  FE_TRY(fe_SetSTWDisplayConfig(ctx));
  if (st == QMX_SUCCESS) ctx->event = ME_NONE;
  return st;
}
