// The menus' hooks in the front end's model.
#include "menus/connect/mm_connect_frontend.h"

#include "frontend/chartscreen/fe_screen.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"
#include "frontend/task/fe_try.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_ids.h"
#include "frontend/task/fe_types.h"
#include "menus/ais/mm_ais.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/datawindows/mm_depth_graph.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/eblvrm/mm_vrm.h"
#include "menus/mm_chart_view.h"
#include "menus/mm_services.h"
#include "menus/mm_status_services.h"
#include "menus/mob/mm_mob.h"

namespace {

// The search under the cursor at its overlay stage (`database` 1: a port
// database present): the items in the plan status, else the port for the
// port guide's menu while the cursor shows.
QMX_Status SearchUnderCursor(FrontEndDB *ctx, int32_t database)
{
  if (fe_CtxHeader(ctx)->status == FE_ST_PLAN) {
    const PointingRecord &cursor = fe_CtxPointers(ctx)->cursor;
    return fe_SearchingForItems(ctx, cursor.screenX, cursor.screenY);
  }
  int32_t shown = 0;
  FE_TRY(fe_SUB_DrawCursor(ctx, &shown));
  if (shown == 1 && fe_CtxWindows(ctx)->dialog.id == FE_DLG_GUIDE_MENU && database == 1)
    return fe_SearchingForPort(ctx);
  return QMX_SUCCESS;
}

// The AIS input stopped: the targets off the chart, and their details
// left when open.
QMX_Status TargetsLost(FrontEndDB *ctx, int32_t)
{
  QMX_Status st = AIS_CancelCursor(ctx);
  if (!qmx_IsFatal(st) && fe_CtxWindows(ctx)->dialog.id == FE_DLG_AIS_TARGET) st = fe_ProcessLeaveTargetInfo(ctx);
  return st;
}

}  // namespace

void mm_ConnectFrontend(void)
{
  fe_HookAdd(FE_HOOK_PALETTE,
             [](FrontEndDB *, int32_t mode) { return wm_SetDataWindowsPalette(static_cast<uint32_t>(mode)); });
  fe_HookAdd(FE_HOOK_SENSOR_DATA, [](FrontEndDB *ctx, int32_t) -> QMX_Status {
    fe_AddValESGraph(fe_CtxNav(ctx)->live.depth);
    return QMX_SUCCESS;
  });
  // What the old picture carries by XOR: every bearing line, the range ring.
  fe_HookAdd(FE_HOOK_REDRAW_CLEAR, [](FrontEndDB *ctx, int32_t) {
    FE_TRY(en_EBL_ClearAll(ctx));
    return en_VRM_Disable(ctx);
  });
  fe_HookAdd(FE_HOOK_REDRAW_FORGET, [](FrontEndDB *, int32_t) -> QMX_Status {
    AIS_ForgetPlaced();
    return QMX_SUCCESS;
  });
  fe_HookAdd(FE_HOOK_SHIP_PLACED, [](FrontEndDB *ctx, int32_t) { return fe_PlaceMobShape(ctx); });
  fe_HookAdd(FE_HOOK_SHIP_CANCELLED, [](FrontEndDB *ctx, int32_t) { return fe_CancelMobShape(ctx); });
  fe_HookAdd(FE_HOOK_SHIP_MOVED, [](FrontEndDB *ctx, int32_t) {
    FE_TRY(en_EBL_Update(ctx));
    return en_VRM_Update(ctx);
  });
  fe_HookAdd(FE_HOOK_OVERLAY_TARGETS, [](FrontEndDB *ctx, int32_t) {
    return cdb_GetU32(fe_CtxHeader(ctx)->constDB, CDB_AIS_ON) == 2 ? AIS_PlaceCursor(ctx) : QMX_SUCCESS;
  });
  fe_HookAdd(FE_HOOK_OVERLAY_BEARINGS, [](FrontEndDB *ctx, int32_t) {
    FE_TRY(en_EBL_DisplayAll(ctx));
    return en_VRM_Enable(ctx);
  });
  fe_HookAdd(FE_HOOK_OVERLAY_CURSOR, SearchUnderCursor);
  fe_HookAdd(FE_HOOK_TARGETS_LOST, TargetsLost);
  fe_HookAdd(FE_HOOK_VIEW_CHANGED, [](FrontEndDB *ctx, int32_t) { return mm_SetOverZoomStatus(ctx); });
  fe_HookAdd(FE_HOOK_RANGE_CHANGED, [](FrontEndDB *ctx, int32_t force) { return fe_RefreshViewRange(ctx, force); });
  fe_HookAdd(FE_HOOK_CURSOR_STOPPED, [](FrontEndDB *ctx, int32_t) -> QMX_Status {
    if (fe_CtxHeader(ctx)->status == FE_ST_CALIBRATION) mm_UpdateCalibWindow(ctx);
    return QMX_SUCCESS;
  });
  fe_HookAdd(FE_HOOK_CURSOR_JUMPED, [](FrontEndDB *ctx, int32_t) { return fe_DisableItemSelection(ctx); });
  fe_HookAdd(FE_HOOK_NAV_RESUMING, [](FrontEndDB *ctx, int32_t) { return fe_CloseSpotWindow(ctx); });
  // An AIS target for the automatic zoom.
  fe_AnswerAdd(FE_ASK_ZOOM_TARGET, [](FrontEndDB *, int32_t, void *answer) -> QMX_Status {
    if (get_ais_target_exists() != 0) *static_cast<int32_t *>(answer) += 1;
    return QMX_SUCCESS;
  });
}
