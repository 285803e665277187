// Goto a point: the order of the route operations, the status change and
// the view moved to show the goto.
#include "userdata/routes/mk_goto.h"

#include "frontend/fe_upcalls.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_targets.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

namespace {

#define MK_TRY(expr)                  \
  do {                                \
    QMX_Status st_ = (expr);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr QMX_Status kNoSimpleView = 0x140000A0u;
constexpr int32_t kGotoView = 5;
constexpr int32_t kGotoRoutePoint = 3;  // a route point and the point before it

}  // namespace

QMX_Status fe_SettingForPlanStatus(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  hdr->prevStatus = hdr->status;
  hdr->status = FE_ST_PLAN;
  MK_TRY(fe_DisableAutoZoom(ctx));
  MK_TRY(fe_SelectBackEndDataMessages(FE_ST_NAVIGATION, FE_ST_PLAN));
  if (wins->navWinId == FE_PAGE_SATELLITES || wins->navWinId != FE_PAGE_NONE)
    MK_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_CLOSE, 0));
  return fe_ChooseWhichWindowToSwap(ctx);
}

QMX_Status fe_GotoSelectedPoint(FrontEndDB *ctx, int32_t kind, const GotoTargetPoint *target)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxTargets *targets = fe_CtxTargets(ctx);
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  // 1. Back to the status the dialog came from; nav status goes to plan.
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  if (hdr->status == FE_ST_NAVIGATION)
    MK_TRY(fe_SettingForPlanStatus(ctx));
  else
    MK_TRY(fe_ChooseWhichWindowToSwap(ctx));
  // 2. No item stays picked.
  fe_CtxRouteEdit(ctx)->spotState = 1;
  // 3-4. The goto point appended, then the goto finished (target, leg to
  // the navigation engine, alarms 21 and 22, route backup).
  MK_TRY(fe_RouteManagement(ctx, 5, kind, target));
  fe_UnlockSaveRoute();
  MK_TRY(fe_RouteManagement(ctx, 4, kind, nullptr));
  // 5. The chart shows the goto: its target and the ship it is reached
  // from, panned, or centred when no view of the chart set can simply be
  // moved there; the cursor goes onto the target. The goto view is kept
  // only for this move.
  const int32_t kindBefore = targets->gotoKind;
  if (target != nullptr) {
    targets->gotoKind = kGotoRoutePoint;
    targets->gotoX = target->x;
    targets->gotoY = target->y;
    targets->gotoHasPrev = 1;
    targets->gotoPrevX = ptrs->ship.x;
    targets->gotoPrevY = ptrs->ship.y;
  }
  QMX_Status pan = fe_PanScrollRequest(ctx, kGotoView, 0);
  if (!qmx_IsFatal(pan) && pan == kNoSimpleView) pan = fe_CenterViewPoints(ctx, kGotoView);
  targets->gotoKind = kindBefore;
  MK_TRY(pan);
  // 6. Pop-ups closed.
  MK_TRY(fe_ClosePopUpWindows(ctx));
  // 7. Planning from the ship when the route stayed empty.
  if (fe_PCONST_GetLockMode(hdr->constDB) == 1 && fe_IsRouteEmpty()) MK_TRY(fd_StartRoutePlanningMode(ctx));
  return QMX_SUCCESS;
}

// A key released in the go-to-port list: nothing to do.
QMX_Status fd_GotoPortReleasedOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
