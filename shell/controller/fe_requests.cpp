// The controller's side of the front end's requests.
#include "shell/controller/fe_requests.h"
#include "fishfinder/ff_status_services.h"

#include "frontend/fe_upcalls.h"
#include "shell/controller/fe_status_machines.h"
#include "shell/controller/fe_transitions.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "shell/ui/fe_fixbar.h"
#include "shell/ui/fe_page_open.h"
#include "shell/ui/fe_plan_windows.h"
#include "shell/ui/fe_selection_window.h"
#include "shell/ui/fe_manual_steering.h"
#include "shell/ui/fe_view3d_page.h"
#include "userdata/routes/rt_route.h"

// Maps a request code to one direct call on the caller's own stack, so the work is finished when
// the function returns. The called function's status goes back unchanged and is not passed to
// Handle_Error here, which leaves a fatal status to the caller. Only opening a plan page, opening
// the current plan page and the selection focus read `arg`; the other requests ignore it.
QMX_Status fe_HandleRequest(FrontEndDB *ctx, int32_t request, int32_t arg)
{
  switch (request) {
  case FE_REQ_NAV_PAGE_OPEN: return fe_OpenCurrentNavWindow(ctx);
  case FE_REQ_NAV_PAGE_CLOSE: return fe_CloseCurrentNavWindow(ctx);
  case FE_REQ_PLAN_PAGE_OPEN: return fe_OpenPlanWindow(ctx, arg);
  case FE_REQ_PLAN_PAGE_CLOSE: return fe_ClosePlanWindow(ctx);
  case FE_REQ_PLAN_PAGE_CURRENT: return fe_OpenCurrentPlanWindow(ctx, arg);
  case FE_REQ_PLAN_PAGE_SWAP: return fe_SwapPlanWindow(ctx);
  // Both extra arguments are fixed at 0, so an `arg` sent with this request has no effect.
  case FE_REQ_PLAN_PAGES_UPDATE: return fe_UpdatePlanWindows(ctx, 0, 0);
  case FE_REQ_ROUTE_PAGES: return fe_SwitchToRouteWindows(ctx);
  case FE_REQ_NO_ROUTE_PAGES: return fe_SwitchToNoRouteWindows(ctx);
  case FE_REQ_SELECTION_OPEN: return fe_OpenSelectionWin(ctx);
  case FE_REQ_SELECTION_CLOSE: return fe_CloseSelectionWin(ctx);
  case FE_REQ_SELECTION_FOCUS: return fe_ActivateSelectionWin(ctx, arg);
  case FE_REQ_SELECTION_IN_TRANSITION: return fe_OpenSelectWinInTransition(ctx);
  case FE_REQ_FIX_BAR_CLOSE: return fe_CloseFixBarWindow();
  case FE_REQ_FIX_BAR_SHOW: return fe_ShowFixBarWindow();
  case FE_REQ_PLAN_STATUS: return fe_PlanStatusTransition(ctx);
  case FE_REQ_NO_FIX_CHECK: return fe_CheckForNoFixReceived(ctx);
  case FE_REQ_STANDARD_PAGE_UPDATE: return wm_STWND_Update(ctx);
  case FE_REQ_STANDARD_PAGE_CLOSE: return wm_STWNDClose();
  case FE_REQ_3D_PAGE_DATA: return wm_MngNewData3DWindow(ctx);
  case FE_REQ_3D_FRAME: return wm_Show3DFrame();
  case FE_REQ_FF_FRAME: return wm_ShowFFFrame();
  case FE_REQ_ALARM_EVENT: return fe_ProcessAlarmEvent(ctx);
  // Works on the event already in ctx->event, so the caller stores it first. This is a single
  // machine step: the redraw checks and periodic jobs stay with the loop in
  // fe_SUB_EventProcessing.
  case FE_REQ_RUN_MACHINE: return PLMOD_ProcessEvent(ctx);
  // The caller cannot tell an unknown code from a request that succeeded.
  default: return QMX_SUCCESS;
  }
}
