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
#include "tides/tca_services.h"
#include "userdata/tracks/trk_track.h"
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
  fe_SetHost(&host);
}
