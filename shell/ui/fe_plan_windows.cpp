// The data window beside the chart in the plan status: the plan data
// window (ship to cursor), the route-planning window, the full-width chart
// of the insert and move pages, and the trip and navigation windows.
#include "shell/ui/fe_plan_windows.h"
#include "frontend/task/fe_context.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status_services.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/datawindows/mm_depth_graph.h"
#include "menus/datawindows/mm_route_plan_window.h"
#include "menus/mm_status_services.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

namespace {

constexpr int32_t kDataWindowWidth = 80;

}  // namespace

QMX_Status fe_ActivatePlanGenericWindow(FrontEndDB *ctx)
{
  if (ctx->stdWinDisplay == 1) return QMX_SUCCESS;
  QMX_Status st = wm_OpenPlanGenericWindow(ctx);
  if (qmx_IsFatal(st)) return st;
  return fe_ShuttleRescaling(ctx, 0, kDataWindowWidth, 0, 0);
}

QMX_Status fe_OpenPlanWindow(FrontEndDB *ctx, int32_t id)
{
  // The route-planning window narrows the chart only when it is not
  // already there.
  const int32_t old = ctx->planWinId;
  ctx->planWinId = id;
  switch (id) {
  case FE_PAGE_PLANNING_BASE: return fe_ActivatePlanGenericWindow(ctx);
  case FE_PAGE_PLANNING:
    return old == FE_PAGE_PLANNING && wm_RoutePlanWindow() != nullptr ? QMX_SUCCESS
                                                                      : fd_ActivateRoutePlanningWindow(ctx);
  case FE_PAGE_PLAN_INSERT:
  case FE_PAGE_PLAN_MOVE: return fe_ShuttleRescaling(ctx, 0, 0, 0, 0);
  case FE_PAGE_NAVIGATION: return wm_SLCFGWNDEND_Open(ctx);
  case FE_PAGE_TRIP: return wm_OpenTripData(ctx);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_ClosePlanWindow(FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  switch (ctx->planWinId) {
  case FE_PAGE_PLANNING_BASE:
    st = wm_ClosePlanGenericWindow();
    if (!qmx_IsFatal(st)) st = fe_ShuttleRescaling(ctx, 0, 0, 0, 0);
    break;
  case FE_PAGE_PLANNING:
    st = wm_CloseRoutePlanWindow();
    if (!qmx_IsFatal(st)) st = fe_ShuttleRescaling(ctx, 0, 0, 0, 0);
    break;
  case FE_PAGE_NAVIGATION: st = wm_SLCFGWNDEND_Close(ctx); break;
  case FE_PAGE_TRIP: st = wm_CloseTripData(ctx); break;
  default: break;
  }
  ctx->planWinId = FE_PAGE_NONE;
  return st;
}

QMX_Status fe_UpdatePlanWindows(FrontEndDB *ctx, int32_t a, int32_t b)
{
  const int32_t page = ctx->navWinId;
  const auto shows = [ctx, page](int32_t id) {
    return page == id || ctx->splitWinId[0] == id || ctx->splitWinId[1] == id;
  };
  // A page of its own takes the place of the plan windows.
  if (page == FE_PAGE_DEPTH_GRAPH) return fe_UpdateWinESGraph(ctx, a);
  if (page == FE_PAGE_SATELLITES || page == FE_PAGE_SHIP_INFO || page == FE_PAGE_TIDE_INFO || page == FE_PAGE_RUNWAY)
    return fe_UpdateNavWindows(ctx, 0);
  // The fishfinder's and the 3D view's pages, alone or in the split screen.
  if (shows(FE_PAGE_FISHFINDER) || shows(FE_PAGE_3D)) {
    QMX_Status st = fe_UpdateNavWindows(ctx, 0);
    if (qmx_IsFatal(st)) return st;
  }
  switch (ctx->routeEditState) {
  case 1: return fe_UpdatePlanGenericWindow(ctx);
  case 2:
  case 5:
    if (ctx->planWinId != FE_PAGE_PLANNING && ctx->route.secondDataPage != FE_PAGE_PLANNING) return QMX_SUCCESS;
    return fd_UpdateRoutePlanCoreWindow(ctx, b, a);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_SwapPlanWindow(FrontEndDB *ctx)
{
  QMX_Status st = fe_CloseCurrentPlanWindow(ctx, 1);
  if (qmx_IsFatal(st)) return st;
  return fe_ChooseWhichWindowToSwap(ctx);
}
