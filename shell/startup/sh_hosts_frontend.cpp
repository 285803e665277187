// The shell fills the front end's table of calls up with the features'
// functions.
#include "shell/startup/sh_hosts.h"

#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_page.h"
#include "fishfinder/ff_services.h"
#include "frontend/fe_host.h"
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
  fe_SetHost(&host);
}
