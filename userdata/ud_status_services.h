// What the status machines and the key coders use of routes, marks and
// tracks: route planning and editing keys, marker dialogs, track
// information, go-to functions. The go-to-port list's CLEAR key
// (fe_GotoPortClear) is the port guide's (portguide/gotoport/pg_list.cpp).
#pragma once

#include <cstdint>

#include "frontend/keys/fe_keys.h"
#include "kernel/utilities/qmx_status.h"

// The sort bars of the mark and track lists: the bar has the focus, on its
// first entry, since that tick.
extern int32_t CtrlOnSortBar;
extern int32_t FirstEntry;
extern uint32_t InitialMkrSortBarFcsTime;

QMX_Status fd_GotoWpStart(FrontEndDB *ctx);
QMX_Status fd_RestartRoutePlanningMode(FrontEndDB *ctx);
QMX_Status fd_RouteInfoClearOptEvent(FrontEndDB *ctx);
QMX_Status fd_StartRoutePlanningMode(FrontEndDB *ctx);
// The loss of the fix: planning from the ship ends when nothing was placed.
QMX_Status fd_ExitRoutePlanningMode(FrontEndDB *ctx);
// The loss of the fix: the go-to-waypoint dialog (29) is left.
QMX_Status fd_GotoManageNoFix(FrontEndDB *ctx);
// The band from the last point (or the ship) to the cursor, drawn or erased.
QMX_Status fe_DisplayRubberBand(FrontEndDB *ctx, int32_t recompute, int32_t *from);
// The route target kept (advance 0) or stepped on, followed in `newState`;
// the second works on the copy of the route kept during an edit.
QMX_Status fe_ChangeTargetWaypoint(FrontEndDB *ctx, int32_t advance, int32_t newState);
QMX_Status fe_ChangeTargetWpInPrevRoute(FrontEndDB *ctx, int32_t advance, int32_t newState);
QMX_Status fd_UpdateRoutePlanningWindow(FrontEndDB *ctx);
QMX_Status fd_GotoPortReleasedOptEvent(FrontEndDB *ctx);
QMX_Status fe_ConfirmNewMarker(FrontEndDB *ctx);
QMX_Status fe_ContinueTracking(FrontEndDB *ctx);
QMX_Status fe_EditMarkerClearOptEvent(FrontEndDB *ctx);
QMX_Status fe_EditMarkerSelect(FrontEndDB *ctx);
QMX_Status fe_OpenEditMarkerDialog(FrontEndDB *ctx);
// Hide the open marker editor while the no-fix bar opens, and show it again.
QMX_Status fe_CloseTempInsertMark(FrontEndDB *ctx);
QMX_Status fe_ReOpenTempInsertMark(FrontEndDB *ctx);
QMX_Status fe_PrepareForRouteEditAbort(FrontEndDB *ctx);
QMX_Status fe_ProcessMarkerLeaveEvent(FrontEndDB *ctx);
QMX_Status fe_ProcessRouteEditAbort(FrontEndDB *ctx);
QMX_Status fe_ProcessRouteEditClear(FrontEndDB *ctx);
QMX_Status fe_ProcessRouteEditConfirm(FrontEndDB *ctx);
QMX_Status fe_ProcessTrackInfoLeaveEvent(FrontEndDB *ctx);
// A new chart: the track window the open dialog names (the palette of the
// track-info menu, the menu, the track data window or the name editor) is
// closed, nothing stays picked, the status before the dialog comes back
// (the no-fix check, and in plan status the items under the cursor picked
// again). Any other dialog: nothing.
QMX_Status fe_CheckOpenedWindows(FrontEndDB *ctx);
QMX_Status fe_RedrawRoute(FrontEndDB *ctx);
QMX_Status fe_TrackInfoSelectEvent(FrontEndDB *ctx);
QMX_Status gm_MARK_Clear(FrontEndDB *ctx);
QMX_Status gm_MARK_ClearConfirm(FrontEndDB *ctx);
QMX_Status gm_TRACK_Clear(FrontEndDB *ctx);
QMX_Status gm_TRACK_ClearConfirm(FrontEndDB *ctx);
QMX_Status fe_GNUpdateRouteValueWindow(FrontEndDB *ctx);
QMX_Status fe_GNUpdateShipPos(FrontEndDB *ctx);
QMX_Status fe_CloseOtherServ(FrontEndDB *ctx);
QMX_Status fe_GotoPortClear(FrontEndDB *ctx);
QMX_Status fd_KeyClearInPlanStatus(FrontEndDB *ctx, int32_t *event);
QMX_Status fd_KeyClearLastWpt(FrontEndDB *ctx, int32_t *event);
QMX_Status fd_KeyEnterInPlanStatus(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event);
QMX_Status fd_KeyEnterInPlanStatusOnItem(FrontEndDB *ctx, int32_t *event);
// Opens the route-planning window, the chart 80 pixels narrower.
QMX_Status fd_ActivateRoutePlanningWindow(FrontEndDB *ctx);
QMX_Status fd_GotoWpCheckInit(FrontEndDB *ctx, int32_t *answer);
int32_t fe_CheckInsertMark(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status fe_ProcessNewMarkerEvent(FrontEndDB *ctx, int32_t x, int32_t y);
int32_t fe_EditMarkerChanged(FrontEndDB *ctx);
int32_t fe_EditedMarkerShape(FrontEndDB *ctx);
int32_t fe_HomeMarkerExists(void);
QMX_Status fe_GetRoutePointCount(int32_t *count);
int32_t fe_IsRouteEmpty(void);
QMX_Status fe_MarkerMoveOptEvent(FrontEndDB *ctx, int32_t event);
QMX_Status fe_TrackInfoMoveOptEvent(FrontEndDB *ctx, int32_t event);
QMX_Status fe_RedrawMarkers(FrontEndDB *ctx, int32_t erase);
QMX_Status fe_RestoreRouteStatus(FrontEndDB *ctx, int32_t mode);
QMX_Status fe_StartRubberBand(FrontEndDB *ctx, int32_t onWaypoint);
void fe_ClearRoutePlanningWords(FrontEndDB *ctx);
int32_t gm_MARK_IsActive(FrontEndDB *ctx);
int32_t gm_TRACK_IsActive(FrontEndDB *ctx);
