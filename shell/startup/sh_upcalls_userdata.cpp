// The shell fills the user data's table of calls up (userdata/ud_upcalls.h)
// with the menus', the tide windows', the port guide's and the plotter
// network's functions.
#include <algorithm>

#include "frontend/task/fe_context.h"
#include "menus/ais/mm_ais.h"
#include "menus/datawindows/mm_datawin.h"
#include "menus/datawindows/mm_route_plan_window.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_submenus.h"
#include "menus/mm_status_services.h"
#include "menus/pages/wm_runway.h"
#include "menus/pick/mm_pick.h"
#include "network/vkld/vkl_client.h"
#include "portguide/gotoport/pg_gotoport.h"
#include "shell/startup/sh_upcalls.h"
#include "tides/tca_status_services.h"
#include "userdata/ud_upcalls.h"

namespace {

int32_t SubWinShown(const MmSubWin *w) { return w->shown; }

// The close of the current pick's window (of the two overloads).
QMX_Status CloseSpotWindow(FrontEndDB *ctx) { return fe_CloseSpotWindow(ctx); }

// The count of plotters present; the client fills a vector of them.
int32_t Presences(uint16_t most)
{
  PRESENCEVECTOR vector[VKL_MAX_PLOTTERS];
  return GetPresences(vector, std::min<uint16_t>(most, VKL_MAX_PLOTTERS));
}

const UdUpcalls kUserDataUpcalls = {
    // The menu bar and its sub-menu windows.
    .closeDialogMenu = fe_CloseDialogMenu,
    .closeSimpleMenu = fe_CloseSimpleMenu,
    .menuItem = fe_GetMenuItem,
    .updateMenuList = fe_UpdateMenuList,
    .menuMoveEvent = fe_MenuMoveEvent,
    .leaveOneLevel = mm_LeaveOneLevel,
    .setFocus = mm_SetFocus,
    .menuBarOpen = mm_IsMenuBarOpen,
    .routeSubMenu = &ROUTE1MenuWD,
    .trackMenu = &TrackMenuWD,
    .trackSubMenu = &TrackMenuWD1,
    .subWinShow = mm_SUBW_Show,
    .subWinSetElem = mm_SUBW_SetElem,
    .subWinGetElem = mm_SUBW_GetElem,
    .subWinSelect = mm_SUBW_Select,
    .subWinSetColours = mm_SUBW_SetColours,
    .subWinShown = SubWinShown,
    .trackCurrentSelect = mm_SubTrack1SelectOptEvent,
    // The pick and the pop-ups.
    .searchItems = fe_SearchingForItems,
    .disableItemSelection = fe_DisableItemSelection,
    .closeSpotWindow = CloseSpotWindow,
    .spotWindowPosition = fe_GetSpotWindowPosition,
    .spotWindowPositionFor = fe_GetSpotWindowPositionFor,
    // The data windows.
    .updateNavWindows = fe_UpdateNavWindows,
    .updatePlanGenericWindow = fe_UpdatePlanGenericWindow,
    .distanceUnit = fe_GetCurrentDistUnit,
    .updateDistance = wu_UpdateDistance,
    .updateTimeToGo = wu_UpdateTimeToGo,
    .updateSpeed = wu_UpdateSpeed,
    .updateWptName = wu_UpdateWptName,
    .angleValue = wu_AngleValue,
    .openRoutePlanWindow = fd_ActivateRoutePlanCoreWindow,
    .routePlanWindow = wm_RoutePlanWindow,
    // The bearing lines, the AIS targets and the runway page.
    .eblStatus = en_EBL_GetStatus,
    .eblStatusOf = en_EBL_StatusOf,
    .eblBearing = en_EBL_GetBod,
    .eblStop = en_EBL_Stop,
    .eblUpdateRemote = en_EBL_UpdateRemote,
    .aisTargetFlashing = AIS_IsAnyTargetFlashing,
    .runwayAlarmFlag = wm_RunwayWndSetAlarmFlag,
    // The plotter network's client.
    .ownAddress = GetIPAddress,
    .missedUploads = GetMissedUploads,
    .presences = Presences,
    .setSyncFile = SetSyncFile,
    .updateSyncFile = UpdateSyncFile,
    .alignSyncFile = AlignSyncFile,
    // The tide windows and the port guide.
    .openTideCurrent = tca_OpenTideCurrent,
    .addNewestPort = fe_PORT_AddNewest,
};

}  // namespace

void sh_ConnectUserDataUpcalls(void) { ud_SetUpcalls(&kUserDataUpcalls); }
