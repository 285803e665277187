// Least forms of what the status machines use here (replaced when this part
// is built).
#include "userdata/ud_status_services.h"

#include "menus/mm_dialog.h"


QMX_Status fd_RestartRoutePlanningMode(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_RouteInfoClearOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_StartRoutePlanningMode(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_UpdateRoutePlanningWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_GotoPortReleasedOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ContinueTracking(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_PrepareForRouteEditAbort(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessRouteEditAbort(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessRouteEditClear(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessRouteEditConfirm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessTrackInfoLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status fe_RedrawRoute(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_TrackInfoSelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status gm_TRACK_Clear(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status gm_TRACK_ClearConfirm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GNUpdateRouteValueWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GNUpdateShipPos(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseOtherServ(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GotoPortClear(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_KeyClearInPlanStatus(FrontEndDB *, int32_t *) { return QMX_SUCCESS; }
QMX_Status fd_KeyClearLastWpt(FrontEndDB *, int32_t *) { return QMX_SUCCESS; }
QMX_Status fd_KeyEnterInPlanStatus(const FeKeyEvent *, FrontEndDB *, int32_t *) { return QMX_SUCCESS; }
QMX_Status fd_KeyEnterInPlanStatusOnItem(FrontEndDB *, int32_t *) { return QMX_SUCCESS; }
QMX_Status fe_GetRoutePointCount(int32_t *count)
{
  *count = 0;
  return QMX_SUCCESS;
}
int32_t fe_IsRouteEmpty(void) { return 1; }
QMX_Status fe_TrackInfoMoveOptEvent(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_RestoreRouteStatus(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_StartRubberBand(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
void fe_ClearRoutePlanningWords(FrontEndDB *) {}
int32_t gm_TRACK_IsActive(FrontEndDB *) { return 0; }
