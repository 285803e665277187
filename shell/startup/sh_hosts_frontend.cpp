// The shell fills the front end's table of calls up with the features'
// functions.
#include "shell/startup/sh_hosts.h"

#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_page.h"
#include "fishfinder/ff_services.h"
#include "frontend/fe_host.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/pages/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/pages/fe_selection_window.h"
#include "frontend/pages/fe_view3d_page.h"
#include "frontend/status/fe_coding.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/status/fe_transitions.h"
#include "menus/ais/mm_ais.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/datawindows/mm_filter.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/eblvrm/mm_vrm.h"
#include "menus/mm_chart_view.h"
#include "menus/mm_services.h"
#include "menus/mm_status_services.h"
#include "menus/mob/mm_mob.h"
#include "menus/pick/mm_pick.h"
#include "portguide/gotoport/pg_gotoport.h"
#include "tides/icons/tca_icons.h"
#include "tides/stations/tc_portcode.h"
#include "tides/tca_services.h"
#include "userdata/nearest/gn_services.h"
#include "userdata/routes/rt_route.h"
#include "userdata/tracks/trk_track.h"
#include "userdata/ud_chart_overlays.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_status_services.h"

void sh_ConnectFrontendHost(void)
{
  FeHost host = {};
  host.dataWindowsPalette = wm_SetDataWindowsPalette;
  host.fishfinderInError = feFFIsInCriticalError;
  host.createFishfinderWindow = wm_CreateFFWindow;
  host.fishfinderSimulationAnswer = ff_AnswerSimulationQuestion;
  host.fishfinderRestoreAnswer = ff_AnswerRestoreQuestion;
  host.fishfinderDefaultDisplayMode = ff_SetDefaultDisplayMode;
  host.initTideObjects = tca_InitAllObjects;
  host.routePointCount = fe_GetRoutePointCount;
  host.storeToCard = fe_StoreCurrentToCard;
  host.anchorNewPosition = fe_AnchorInfo_AsgNewPosition;
  host.searchItems = fe_SearchingForItems;
  host.overZoomStatus = mm_SetOverZoomStatus;
  host.eblUpdate = en_EBL_Update;
  host.vrmUpdate = en_VRM_Update;
  host.forgetAisPlaced = AIS_ForgetPlaced;
  host.filterValue = mm_FilterValueSet;
  host.addDepthToGraph = fe_AddValESGraph;
  host.codeEvent = fe_EventCoding;
  host.processAlarmEvent = fe_ProcessAlarmEvent;
  host.processEvent = PLMOD_ProcessEvent;
  host.drawTideCurrentIcons = Display_Dynamic_T_C;
  host.openCurrentNavWindow = fe_OpenCurrentNavWindow;
  host.closeCurrentNavWindow = fe_CloseCurrentNavWindow;
  host.openPlanWindow = fe_OpenPlanWindow;
  host.closePlanWindow = fe_ClosePlanWindow;
  host.switchToRouteWindows = fe_SwitchToRouteWindows;
  host.switchToNoRouteWindows = fe_SwitchToNoRouteWindows;
  host.openSelectionWin = fe_OpenSelectionWin;
  host.closeSelectionWin = fe_CloseSelectionWin;
  host.activateSelectionWin = fe_ActivateSelectionWin;
  host.openSelectWinInTransition = fe_OpenSelectWinInTransition;
  host.closeFixBar = fe_CloseFixBarWindow;
  host.showFixBar = fe_ShowFixBarWindow;
  host.planStatusTransition = fe_PlanStatusTransition;
  host.checkForNoFix = fe_CheckForNoFixReceived;
  host.standardWindowUpdate = wm_STWND_Update;
  host.standardWindowClose = wm_STWNDClose;
  host.newData3D = wm_MngNewData3DWindow;
  host.forget3DWindow = wm_Forget3DWindow;
  host.route3DChanged = wm_MngRouteChange3DWindow;
  host.refreshViewRange = fe_RefreshViewRange;
  host.eblClearAll = en_EBL_ClearAll;
  host.vrmDisable = en_VRM_Disable;
  host.placeMobShape = fe_PlaceMobShape;
  host.cancelMobShape = fe_CancelMobShape;
  host.displayAutoTrack = fe_DisplayAutoTrack;
  host.drawRouteEditFromShip = fe_DrawRouteEditGraphicFromShip;
  host.routeTarget = fe_GetRouteTarget;
  host.distAndTimeToGo = fe_CalcsDistAndTimeToGo;
  host.aisTargetExists = get_ais_target_exists;
  host.placeAisCursor = AIS_PlaceCursor;
  host.cancelAisCursor = AIS_CancelCursor;
  host.leaveAisTargetInfo = fe_ProcessLeaveTargetInfo;
  host.eblDisplayAll = en_EBL_DisplayAll;
  host.vrmEnable = en_VRM_Enable;
  host.drawTemporaryRoute = fe_DrawTemporaryRoute;
  host.drawRoute = fe_DrawRoute;
  host.drawEditingConnections = fe_DrawEditingConnections;
  host.redrawMarkers = fe_RedrawMarkers;
  host.displayTrack = fe_DisplayTrack;
  host.nearestBlinkStart = fe_GNBlinkingIconStart;
  host.routeEditAbort = fe_ProcessRouteEditAbort;
  host.searchPort = fe_SearchingForPort;
  host.tideStationIcon = fe_GetDynamicTideInfo;
  host.currentStationIcon = fe_GetDynamicCurrentInfo;
  host.tideIconsRefreshTime = fe_SetTideCurrentCyclicTime;
  host.updatePlanDataWindow = fe_UpdatePlanGenericWindow;
  host.updateRoutePlanningWindow = fd_UpdateRoutePlanningWindow;
  host.updateCalibWindow = mm_UpdateCalibWindow;
  host.drawRouteEdit = fe_DrawRouteEditGraphic;
  host.setMiddleWaypoint = fe_SetMiddleWaypointPosition;
  host.closeSpotWindow = static_cast<QMX_Status (*)(FrontEndDB *)>(fe_CloseSpotWindow);
  host.portScrollBarsInit = fe_PORT_ScrollBarsInit;
  host.loadServicesList = GN_LoadServicesList;
  host.tideLocalOffset = static_cast<QMX_Status (*)(SerrindexContext *, int32_t)>(tc_SetLocalTimeOffset);
  host.formatLinePage = rtm_FormatLinePage;
  host.clearMarkerInfo = fe_ClearMarkerInfoTable;
  host.clearMarkerAddInfo = fe_ClearMarkerAddInfo;
  host.clearTrackPointInfo = fe_ClearTrackPointInfo;
  host.initAutoTrackPage = fe_InitializeAutoTrackPage;
  fe_SetHost(&host);
}
