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

namespace {

const FeHost kFrontendHost = {
  .dataWindowsPalette = wm_SetDataWindowsPalette,
  .fishfinderInError = feFFIsInCriticalError,
  .createFishfinderWindow = wm_CreateFFWindow,
  .fishfinderSimulationAnswer = ff_AnswerSimulationQuestion,
  .fishfinderRestoreAnswer = ff_AnswerRestoreQuestion,
  .fishfinderDefaultDisplayMode = ff_SetDefaultDisplayMode,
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
};

}  // namespace

void sh_ConnectFrontendHost(void) { fe_SetHost(&kFrontendHost); }
