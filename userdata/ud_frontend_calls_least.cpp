// Least forms of what the front end calls of routes, marks and tracks at
// start and in its loop; routes, marks and tracks replace them. The go-to
// lists, tracks and route sharing do nothing.
#include "userdata/ud_frontend_calls.h"

void fe_ClearMarkerInfoTable(void) {}
void fe_ClearMarkerAddInfo(void) {}
QMX_Status fe_SetTheUserSelectedColorToMarker(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_RestoreMrkGotoList(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fd_GotoWpCheckTimeOut(FrontEndDB *) { return QMX_SUCCESS; }
void fe_ClearTrackPointInfo(void) {}
QMX_Status fe_InitializeTrackVolatile(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_InitializeTrack(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status gm_InitTrackNewest(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_RestoreTrkGotoList(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_InitTrackCount(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_InitializeAutoTrackPage(void) { return QMX_SUCCESS; }
QMX_Status fe_DisplayAutoTrack(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_SetTrackLabel(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_StoreCurrentToCard(FrontEndDB *, int32_t, const char *) { return QMX_SUCCESS; }
QMX_Status fe_SetSyncRouteFile(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_RouteTransferManagement(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_GNBlinkSelectedIcon(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_AnchorInfo_PeriodicCheck(FrontEndDB *) { return QMX_SUCCESS; }
