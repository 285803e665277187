// The user data's hooks in the front end's model.
#include "userdata/connect/ud_connect_frontend.h"

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"
#include "frontend/task/fe_try.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_ids.h"
#include "frontend/task/fe_route_fields.h"
#include "frontend/task/fe_types.h"
#include "userdata/nearest/gn_services.h"
#include "userdata/routes/rt_route.h"
#include "userdata/tracks/tk_windows.h"
#include "userdata/tracks/trk_track.h"
#include "userdata/ud_chart_overlays.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_status_services.h"

namespace {

// The route's line stage: in the go-to-waypoint dialog the temporary route
// to the target, else the route with the connections of the point edited.
QMX_Status DrawRouteLines(FrontEndDB *ctx, int32_t)
{
  if (fe_CtxHeader(ctx)->status == FE_ST_DIALOG && fe_CtxWindows(ctx)->dialog.id == FE_DLG_GOTO_WAYPOINT) {
    FeRouteTarget target{};
    FE_TRY(fe_GetRouteTarget(&target));
    return target.set == 1 ? fe_DrawTemporaryRoute(ctx, target.index) : QMX_SUCCESS;
  }
  FE_TRY(fe_DrawRoute(ctx, 0));
  return fe_DrawEditingConnections(ctx);
}

}  // namespace

void ud_ConnectFrontend(void)
{
  fe_HookAdd(FE_HOOK_SETTINGS_CLEARED, [](FrontEndDB *, int32_t) -> QMX_Status {
    fe_ClearMarkerInfoTable();
    return QMX_SUCCESS;
  });
  fe_HookAdd(FE_HOOK_SETTINGS_PAGES, [](FrontEndDB *, int32_t) -> QMX_Status {
    fe_ClearTrackPointInfo();
    fe_ClearMarkerAddInfo();
    return fe_InitializeAutoTrackPage();
  });
  // The anchor alarm closed: the boat is anchored where it now is.
  fe_HookAdd(FE_HOOK_ALARM_CLOSED, [](FrontEndDB *ctx, int32_t alarm) {
    return alarm == FE_ALARM_ANCHOR ? fe_AnchorInfo_AsgNewPosition(ctx) : QMX_SUCCESS;
  });
  fe_HookAdd(FE_HOOK_OVERLAY_LINES, DrawRouteLines);
  fe_HookAdd(FE_HOOK_OVERLAY_POINTS, [](FrontEndDB *ctx, int32_t) { return fe_RedrawMarkers(ctx, 1); });
  fe_HookAdd(FE_HOOK_OVERLAY_TRAILS, [](FrontEndDB *ctx, int32_t) {
    FE_TRY(fe_DisplayTrack(ctx));
    return fe_DisplayAutoTrack(ctx);
  });
  fe_HookAdd(FE_HOOK_NEAREST_SHOWN, [](FrontEndDB *ctx, int32_t) { return fe_GNBlinkingIconStart(ctx); });
  fe_HookAdd(FE_HOOK_EDIT_ABANDONED, [](FrontEndDB *ctx, int32_t) { return fe_ProcessRouteEditAbort(ctx); });
  fe_HookAdd(FE_HOOK_SHIP_BAND, [](FrontEndDB *ctx, int32_t) { return fe_DrawRouteEditGraphicFromShip(ctx, 0); });
  fe_HookAdd(FE_HOOK_CURSOR_BAND, [](FrontEndDB *ctx, int32_t) { return fe_DrawRouteEditGraphic(ctx); });
  // The point being inserted or moved follows the cursor.
  fe_HookAdd(FE_HOOK_CURSOR_MOVED, [](FrontEndDB *ctx, int32_t) {
    const PointingRecord &cursor = fe_CtxPointers(ctx)->cursor;
    return fe_SetMiddleWaypointPosition(ctx, cursor.x, cursor.y);
  });
  fe_HookAdd(FE_HOOK_PORTDB_SELECTED, [](FrontEndDB *ctx, int32_t) { return GN_LoadServicesList(ctx); });

  // The route's points and target, and the track point's window that the
  // position windows keep clear of.
  fe_AnswerAdd(FE_ASK_ROUTE_POINTS, [](FrontEndDB *, int32_t, void *answer) -> QMX_Status {
    int32_t points = 0;
    FE_TRY(fe_GetRoutePointCount(&points));
    *static_cast<int32_t *>(answer) += points;
    return QMX_SUCCESS;
  });
  fe_AnswerAdd(FE_ASK_ROUTE_TARGET, [](FrontEndDB *, int32_t, void *answer) -> QMX_Status {
    FeRouteTarget target{};
    FE_TRY(fe_GetRouteTarget(&target));
    if (target.set == 1) *static_cast<FeRouteTarget *>(answer) = target;
    return QMX_SUCCESS;
  });
  fe_AnswerAdd(FE_ASK_WINDOW_TO_CLEAR, [](FrontEndDB *, int32_t, void *answer) -> QMX_Status {
    ToolkitWindow *window = nullptr;
    FE_TRY(fe_GetTrackPointInfWD(&window));
    if (window != nullptr) *static_cast<ToolkitWindow **>(answer) = window;
    return QMX_SUCCESS;
  });
}
