// The refresh of the current data window or data page on new back-end
// data: the data windows', the data pages' and, through the tables of calls
// up, the tide, 3D and fishfinder pages'.
#include "frontend/fe_upcalls.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_ids.h"
#include "menus/datawindows/mm_barometer.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_depth_graph.h"
#include "menus/mm_upcalls.h"
#include "menus/mm_status_services.h"
#include "menus/pages/wm_runway.h"
#include "menus/pages/wm_sailing.h"
#include "menus/pages/wm_satellites.h"

namespace {

// The fishfinder page's data windows (none without a fishfinder).
QMX_Status UpdateFishfinderView(FrontEndDB *ctx)
{
  return ut_CallSlot(mm_GetUpcalls()->updateFishfinderView, QMX_SUCCESS, ctx);
}

// The tide information page (nothing without the tide windows).
QMX_Status UpdateTideInfo(FrontEndDB *ctx) { return ut_CallSlot(mm_GetUpcalls()->updateTideInfo, QMX_SUCCESS, ctx); }

}  // namespace

QMX_Status fe_UpdateNavWindows(FrontEndDB *ctx, int32_t arg)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->navWinId) {
  case FE_PAGE_DEPTH_GRAPH: return fe_UpdateWinESGraph(ctx, 0);
  case FE_PAGE_SAILING: return wm_SLCFGWND_Update(ctx);
  case FE_PAGE_NAVIGATION: return wm_SLCFGWNDEND_Update(ctx);
  case FE_PAGE_TRIP: return wm_UpdateTripData(ctx, arg);
  case FE_PAGE_SATELLITES: return fe_UpdateSatellitesWindow(ctx);
  case FE_PAGE_SHIP_INFO: return wm_UpdateShipInfo(ctx);
  case FE_PAGE_TIDE_INFO: return UpdateTideInfo(ctx);
  case FE_PAGE_RUNWAY: return wm_UpdateRunway(ctx);
  case FE_PAGE_3D: return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_3D_PAGE_DATA, 0);
  case FE_PAGE_FISHFINDER: return UpdateFishfinderView(ctx);
  case FE_PAGE_STANDARD: return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_STANDARD_PAGE_UPDATE, 0);
  case FE_PAGE_BAROMETER: return wm_UpdateBarometerWindow(ctx, 0);
  case FE_PAGE_SPLIT_2D3D:
  case FE_PAGE_SPLIT_2DFF:
  case FE_PAGE_SPLIT_3DFF:
    if (wins->splitWinId[0] == FE_PAGE_3D || wins->splitWinId[1] == FE_PAGE_3D)
      MDW_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_3D_PAGE_DATA, 0));
    if (wins->splitWinId[0] == FE_PAGE_FISHFINDER || wins->splitWinId[1] == FE_PAGE_FISHFINDER)
      MDW_TRY(UpdateFishfinderView(ctx));
    if (wins->planWinId == FE_PAGE_NAVIGATION) return wm_SLCFGWNDEND_Update(ctx);
    return QMX_SUCCESS;
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_UpdateDataWindow(FrontEndDB *ctx, int32_t window)
{
  return window == 24 ? wm_UpdateShipInfo(ctx) : QMX_SUCCESS;
}
