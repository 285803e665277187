// Least forms of what the status machines use here (replaced when this part
// is built).
#include "userdata/ud_status_services.h"

#include "menus/mm_dialog.h"

int32_t CtrlOnSortBar = 0;
int32_t FirstEntry = 0;
uint32_t InitialMkrSortBarFcsTime = 0;

QMX_Status fd_GotoWpStart(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_RouteInfoClearOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_GotoPortReleasedOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ConfirmNewMarker(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ContinueTracking(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_EditMarkerClearOptEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_EditMarkerSelect(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_OpenEditMarkerDialog(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessMarkerLeaveEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_ProcessTrackInfoLeaveEvent(FrontEndDB *ctx) { return mm_LeaveOneLevel(ctx); }
QMX_Status fe_TrackInfoSelectEvent(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status gm_MARK_Clear(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status gm_MARK_ClearConfirm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status gm_TRACK_Clear(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status gm_TRACK_ClearConfirm(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GNUpdateRouteValueWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GNUpdateShipPos(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseOtherServ(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GotoPortClear(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_GotoWpCheckInit(FrontEndDB *, int32_t *answer)
{
  *answer = 2;
  return QMX_SUCCESS;
}
int32_t fe_CheckInsertMark(FrontEndDB *, int32_t, int32_t) { return 0; }
QMX_Status fe_ProcessNewMarkerEvent(FrontEndDB *, int32_t, int32_t) { return QMX_SUCCESS; }
int32_t fe_EditMarkerChanged(FrontEndDB *) { return 2; }
int32_t fe_EditedMarkerShape(FrontEndDB *) { return 1; }
int32_t fe_HomeMarkerExists(void) { return 0; }
QMX_Status fe_MarkerMoveOptEvent(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_TrackInfoMoveOptEvent(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_RedrawMarkers(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
int32_t gm_MARK_IsActive(FrontEndDB *) { return 0; }
int32_t gm_TRACK_IsActive(FrontEndDB *) { return 0; }
