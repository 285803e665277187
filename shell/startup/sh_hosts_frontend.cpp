// The shell fills the front end's table of calls up with the features'
// functions.
#include "shell/ui/fe_plan_windows.h"
#include "shell/startup/sh_hosts.h"

#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_page.h"
#include "fishfinder/ff_services.h"
#include "frontend/fe_host.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/pages/fe_menu_calls.h"
#include "shell/ui/fe_page_open.h"
#include "frontend/pages/fe_pages.h"
#include "shell/ui/fe_selection_window.h"
#include "shell/ui/fe_view3d_page.h"
#include "frontend/status/fe_coding.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "shell/ui/fe_alarm_handlers.h"
#include "shell/ui/fe_event_coding.h"
#include "shell/ui/fe_fixbar.h"
#include "shell/controller/fe_status_machines.h"
#include "shell/ui/fe_manual_steering.h"
#include "shell/controller/fe_transitions.h"
#include "menus/ais/mm_ais.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/datawindows/mm_filter.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/eblvrm/mm_vrm.h"
#include "menus/mm_chart_view.h"
#include "menus/mm_services.h"
#include "menus/mm_status_services.h"
#include "menus/mob/mm_mob.h"
#include "menus/datawindows/mm_overzoom.h"
#include "menus/datawindows/mm_range_group.h"
#include "userdata/tracks/tk_windows.h"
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

namespace {

// Designated initialisers must follow the order in which FeHost declares its members, so a new
// entry goes at its declared place, not at the end. An entry left out still compiles and is null
// unless FeHost gives that member a default, so a new member of FeHost needs its line here too.
// The two casts, at closeSpotWindow and tideLocalOffset, spell out the signature wanted: the spot
// window's close taking a FrontEndDB pointer, and the offset call taking a SerrindexContext
// pointer and an int32_t. A change to either signature then stops the build here instead of
// binding another function of that name.
const FeHost kFrontendHost = {
    .dataWindowsPalette = wm_SetDataWindowsPalette,
    .fishfinderInError = feFFIsInCriticalError,
    .createFishfinderWindow = wm_CreateFFWindow,
    .fishfinderSimulationAnswer = ff_AnswerSimulationQuestion,
    .fishfinderRestoreAnswer = ff_AnswerRestoreQuestion,
    .fishfinderDefaultDisplayMode = ff_SetDefaultDisplayMode,
    .fishfinderUpdateConfigWindow = ff_UpdateConfigWindow,
    .initTideObjects = tca_InitAllObjects,
    .routePointCount = fe_GetRoutePointCount,
    .storeToCard = fe_StoreCurrentToCard,
    .anchorNewPosition = fe_AnchorInfo_AsgNewPosition,
    .searchItems = fe_SearchingForItems,
    .overZoomStatus = mm_SetOverZoomStatus,
    .eblUpdate = en_EBL_Update,
    .vrmUpdate = en_VRM_Update,
    .forgetAisPlaced = AIS_ForgetPlaced,
    .filterValue = mm_FilterValueSet,
    .addDepthToGraph = fe_AddValESGraph,
    .codeEvent = fe_EventCoding,
    .processAlarmEvent = fe_ProcessAlarmEvent,
    .processEvent = PLMOD_ProcessEvent,
    .drawTideCurrentIcons = Display_Dynamic_T_C,
    .openCurrentNavWindow = fe_OpenCurrentNavWindow,
    .closeCurrentNavWindow = fe_CloseCurrentNavWindow,
    .openPlanWindow = fe_OpenPlanWindow,
    .closePlanWindow = fe_ClosePlanWindow,
    .switchToRouteWindows = fe_SwitchToRouteWindows,
    .switchToNoRouteWindows = fe_SwitchToNoRouteWindows,
    .openSelectionWin = fe_OpenSelectionWin,
    .closeSelectionWin = fe_CloseSelectionWin,
    .activateSelectionWin = fe_ActivateSelectionWin,
    .openSelectWinInTransition = fe_OpenSelectWinInTransition,
    .closeFixBar = fe_CloseFixBarWindow,
    .showFixBar = fe_ShowFixBarWindow,
    .planStatusTransition = fe_PlanStatusTransition,
    .checkForNoFix = fe_CheckForNoFixReceived,
    .standardWindowUpdate = wm_STWND_Update,
    .standardWindowClose = wm_STWNDClose,
    .newData3D = wm_MngNewData3DWindow,
    .forget3DWindow = wm_Forget3DWindow,
    .route3DChanged = wm_MngRouteChange3DWindow,
    .refreshViewRange = fe_RefreshViewRange,
    .eblClearAll = en_EBL_ClearAll,
    .vrmDisable = en_VRM_Disable,
    .placeMobShape = fe_PlaceMobShape,
    .cancelMobShape = fe_CancelMobShape,
    .displayAutoTrack = fe_DisplayAutoTrack,
    .drawRouteEditFromShip = fe_DrawRouteEditGraphicFromShip,
    .routeTarget = fe_GetRouteTarget,
    .distAndTimeToGo = fe_CalcsDistAndTimeToGo,
    .aisTargetExists = get_ais_target_exists,
    .placeAisCursor = AIS_PlaceCursor,
    .cancelAisCursor = AIS_CancelCursor,
    .leaveAisTargetInfo = fe_ProcessLeaveTargetInfo,
    .eblDisplayAll = en_EBL_DisplayAll,
    .vrmEnable = en_VRM_Enable,
    .drawTemporaryRoute = fe_DrawTemporaryRoute,
    .drawRoute = fe_DrawRoute,
    .drawEditingConnections = fe_DrawEditingConnections,
    .redrawMarkers = fe_RedrawMarkers,
    .displayTrack = fe_DisplayTrack,
    .nearestBlinkStart = fe_GNBlinkingIconStart,
    .routeEditAbort = fe_ProcessRouteEditAbort,
    .searchPort = fe_SearchingForPort,
    .tideStationIcon = fe_GetDynamicTideInfo,
    .currentStationIcon = fe_GetDynamicCurrentInfo,
    .tideIconsRefreshTime = fe_SetTideCurrentCyclicTime,
    .updatePlanDataWindow = fe_UpdatePlanGenericWindow,
    .updateRoutePlanningWindow = fd_UpdateRoutePlanningWindow,
    .updateCalibWindow = mm_UpdateCalibWindow,
    .drawRouteEdit = fe_DrawRouteEditGraphic,
    .setMiddleWaypoint = fe_SetMiddleWaypointPosition,
    .closeSpotWindow = static_cast<QMX_Status (*)(FrontEndDB *)>(fe_CloseSpotWindow),
    .portScrollBarsInit = fe_PORT_ScrollBarsInit,
    .loadServicesList = GN_LoadServicesList,
    .tideLocalOffset = static_cast<QMX_Status (*)(SerrindexContext *, int32_t)>(tc_SetLocalTimeOffset),
    .formatLinePage = rtm_FormatLinePage,
    .clearMarkerInfo = fe_ClearMarkerInfoTable,
    .clearMarkerAddInfo = fe_ClearMarkerAddInfo,
    .clearTrackPointInfo = fe_ClearTrackPointInfo,
    .initAutoTrackPage = fe_InitializeAutoTrackPage,
    .cursorUnderRangeWindow = Is_CurosrUnderRangeZWin,
    .trackPointWindow = fe_GetTrackPointInfWD,
    .disableItemSelection = fe_DisableItemSelection,
    .updatePlanWindows = fe_UpdatePlanWindows,
    .swapPlanWindow = fe_SwapPlanWindow,
    .openCurrentPlanWindow = fe_OpenCurrentPlanWindow,
    .rangeWindowY = mm_RangeWindowY,
};

}  // namespace

// Hands over the address of the one constant table. It has static storage, so the pointer stays
// valid until the program ends, and a second call passes the same address again. A table built
// inside this function would be gone on return if the receiver kept the pointer. sh_ConnectHosts
// calls this last, after the chart, navigation and chart drawing tables are set. It stands outside
// the unnamed namespace because that caller is in another source file, while the table itself can
// be named only here. Front-end code that calls through the table needs this to have run first.
void sh_ConnectFrontendHost(void) { fe_SetHost(&kFrontendHost); }
