// The shell fills the user data's table of calls up (userdata/ud_host.h)
// with the menus', the tide windows', the port guide's and the plotter
// network's functions.
#include <algorithm>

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
#include "shell/startup/sh_hosts.h"
#include "tides/tca_status_services.h"
#include "tides/windows/tca_station.h"
#include "userdata/ud_host.h"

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

}  // namespace

void sh_ConnectUserDataHost(void)
{
  UdHost host = {};
  // The menu bar and its sub-menu windows.
  host.closeDialogMenu = fe_CloseDialogMenu;
  host.closeSimpleMenu = fe_CloseSimpleMenu;
  host.menuItem = fe_GetMenuItem;
  host.updateMenuList = fe_UpdateMenuList;
  host.menuMoveEvent = fe_MenuMoveEvent;
  host.leaveOneLevel = mm_LeaveOneLevel;
  host.setFocus = mm_SetFocus;
  host.menuBarOpen = mm_IsMenuBarOpen;
  host.routeSubMenu = &ROUTE1MenuWD;
  host.trackMenu = &TrackMenuWD;
  host.trackSubMenu = &TrackMenuWD1;
  host.subWinShow = mm_SUBW_Show;
  host.subWinSetElem = mm_SUBW_SetElem;
  host.subWinGetElem = mm_SUBW_GetElem;
  host.subWinSelect = mm_SUBW_Select;
  host.subWinSetColours = mm_SUBW_SetColours;
  host.subWinShown = SubWinShown;
  host.trackCurrentSelect = mm_SubTrack1SelectOptEvent;
  // The pick and the pop-ups.
  host.searchItems = fe_SearchingForItems;
  host.disableItemSelection = fe_DisableItemSelection;
  host.closePopUpWindows = fe_ClosePopUpWindows;
  host.closeSpotWindow = CloseSpotWindow;
  host.spotWindowPosition = fe_GetSpotWindowPosition;
  host.spotWindowPositionFor = fe_GetSpotWindowPositionFor;
  // The data windows.
  host.updateNavWindows = fe_UpdateNavWindows;
  host.updatePlanGenericWindow = fe_UpdatePlanGenericWindow;
  host.distanceUnit = fe_GetCurrentDistUnit;
  host.updateDistance = wu_UpdateDistance;
  host.updateTimeToGo = wu_UpdateTimeToGo;
  host.updateSpeed = wu_UpdateSpeed;
  host.updateWptName = wu_UpdateWptName;
  host.angleValue = wu_AngleValue;
  host.openRoutePlanWindow = wm_OpenRoutePlanWindow;
  host.routePlanWindow = wm_RoutePlanWindow;
  // The bearing lines, the AIS targets and the runway page.
  host.eblStatus = en_EBL_GetStatus;
  host.eblStatusOf = en_EBL_StatusOf;
  host.eblBearing = en_EBL_GetBod;
  host.eblStop = en_EBL_Stop;
  host.eblUpdateRemote = en_EBL_UpdateRemote;
  host.aisTargetFlashing = AIS_IsAnyTargetFlashing;
  host.runwayAlarmFlag = wm_RunwayWndSetAlarmFlag;
  // The plotter network's client.
  host.ownAddress = GetIPAddress;
  host.missedUploads = GetMissedUploads;
  host.presences = Presences;
  host.setSyncFile = SetSyncFile;
  host.updateSyncFile = UpdateSyncFile;
  host.alignSyncFile = AlignSyncFile;
  // The tide windows and the port guide.
  host.tideStationQuality = tca_STATION_SetSiteQual;
  host.tideStationCode = tca_STATION_SetSiteCode;
  host.openTideCurrent = tca_OpenTideCurrent;
  host.addNewestPort = fe_PORT_AddNewest;
  ud_SetHost(&host);
}
