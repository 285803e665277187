// The route sub-menu: its first level (dialog 95) and its window
// `ROUTE1MenuWD` (dialog 96) with the route information on row 0 and
// "Save All", "Delete All", "Reverse", "Speed" on row 1.
//
//   95 ENTER  (and left/right) into row 0 of the window; alarm 20 without
//             a route
//   95 UP     back to the menu bar; DOWN the card's route files
//   96 UP/DN  through row 0 and the four options of row 1 (the speed input
//             shows while "Speed" is current)
//   96 L/R    "Save All": the name of the card file; "Speed": the speed
//   96 ENTER  the current entry carried out
#include "chart/card/cfa_card.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/fe_dialog_ids.h"
#include "userdata/menu/cat_catalogue.h"
#include "userdata/routes/ri_route_info.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/menu/ud_rtm_menu.h"
#include "userdata/ud_status_services.h"

int32_t CurrentRouteMenu = 0;
int32_t CurrRteDel = 0;

namespace {

// The route sub-menu's window (none while the menus are not there).
MmSubWin *RouteSubMenu(void) { return ud_GetUpcalls()->routeSubMenu; }

#define RS_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kSaveAll = 0, kDeleteAll = 1, kReverse = 2, kSpeed = 3, kOptions = 4;
constexpr int32_t kAlarmDeleteRoute = 5, kAlarmNoRoute = 20, kAlarmNoCard = 34;

bool RouteEmpty(void) { return fe_IsRouteEmpty() != 0; }

// Position p: 0 row 0, 1-4 row 1 on option p - 1; the speed input shows
// on "Speed" only.
QMX_Status Goto(FrontEndDB *ctx, int32_t p)
{
  const int32_t was = CurrentRouteMenu;
  CurrentRouteMenu = p;
  if (was == 1 + kSpeed && p != was) RS_TRY(mm_HideInputSpeed());
  if (p == 0) {
    RS_TRY(ud_SubWinSelect(RouteSubMenu(), 1, 0));
    RS_TRY(ud_SubWinSetElem(RouteSubMenu(), 0, 0));
    return ud_SubWinSelect(RouteSubMenu(), 0, 1);
  }
  RS_TRY(ud_SubWinSelect(RouteSubMenu(), 0, 0));
  RS_TRY(ud_SubWinSetElem(RouteSubMenu(), 1, p - 1));
  RS_TRY(ud_SubWinSelect(RouteSubMenu(), 1, 1));
  return p == 1 + kSpeed && was != p ? mm_ShowInputSpeed(ctx) : QMX_SUCCESS;
}

// The card's route files in the recall list; the first level stays the
// dialog when nothing is listed.
QMX_Status OldRoutes(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (cfa_IsPresent() != 1) return fe_SetAlarmToShow(kAlarmNoCard);
  const int32_t dialog = wins->dialog.id;
  RS_TRY(fd_OpenRecallCatalogue(ctx, MM_ITEM_ROUTE));
  if (RecallOpenFlag != 1)
    wins->dialog.id = dialog;
  else
    wins->dialog.subState = FE_DLG_ROUTE_MENU;
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status fe_ShowSubRouteWindow(FrontEndDB *ctx, int32_t open)
{
  if (!open) return ud_SubWinShow(RouteSubMenu(), 0);
  RS_TRY(ud_SubWinShow(RouteSubMenu(), 1));
  if (fe_CtxWindows(ctx)->dialog.id != FE_DLG_ROUTE_MENU) return QMX_SUCCESS;
  RS_TRY(ud_SubWinSelect(RouteSubMenu(), 0, 0));
  return ud_SubWinSelect(RouteSubMenu(), 1, 0);
}

QMX_Status mm_SubRoute1SelectOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (RouteEmpty()) return fe_SetAlarmToShow(kAlarmNoRoute);
  if (!ud_SubWinShown(RouteSubMenu())) RS_TRY(fe_ShowSubRouteWindow(ctx, 1));
  wins->dialog.subState = FE_DLG_ROUTE_MENU;
  wins->dialog.id = FE_DLG_ROUTE_OPTIONS;
  CurrentRouteMenu = 0;
  return Goto(ctx, 0);
}

QMX_Status mm_SubRoute1Move(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.moveDir) {
  case 1:
    RS_TRY(fe_ShowSubRouteWindow(ctx, 0));
    RS_TRY(ud_UpdateMenuList(MM_ITEM_ROUTE, 1, 1));
    wins->dialog.id = FE_DLG_MENU_BAR;
    return QMX_SUCCESS;
  case 2:
    if (wins->dialog.mode == MM_ITEM_SHOWN) RS_TRY(fd_RouteInfoLeaveEvent(ctx));
    return OldRoutes(ctx);
  default: return mm_SubRoute1SelectOptEvent(ctx);
  }
}

QMX_Status mm_SubRoute2Move(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t p = CurrentRouteMenu;
  switch (wins->dialog.moveDir) {
  case 1: return Goto(ctx, p == 0 ? kOptions : p - 1);
  case 2: return Goto(ctx, p == kOptions ? 0 : p + 1);
  case 3:
  case 4:
    if (p == 1 + kSaveAll) {
      if (cfa_IsPresent() != 1) return fe_SetAlarmToShow(kAlarmNoCard);
      wins->dialog.subState = FE_DLG_ROUTE_MENU;
      wins->dialog.id = FE_DLG_STORE_ROUTE;
      return fd_SelectNameField(ctx);
    }
    if (p == 1 + kSpeed) {
      wins->dialog.subState = FE_DLG_ROUTE_OPTIONS;
      wins->dialog.id = FE_DLG_ROUTE_INFO_SPEED;
      return mm_ShowInputSpeed(ctx);
    }
    return QMX_SUCCESS;
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_ProcessRouteMenuSelectEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const bool empty = RouteEmpty();
  switch (CurrentRouteMenu) {
  case 0:
    if (empty) return fe_SetAlarmToShow(kAlarmNoRoute);
    return fd_DrawRouteInfo(ctx);
  case 1 + kSaveAll:
    if (empty) return fe_SetAlarmToShow(kAlarmNoRoute);
    if (cfa_IsPresent() != 1) return fe_SetAlarmToShow(kAlarmNoCard);
    wins->dialog.subState = FE_DLG_ROUTE_MENU;
    wins->dialog.id = FE_DLG_STORE_ROUTE;
    return fd_SelectNameField(ctx);
  case 1 + kDeleteAll:
    if (fe_CtxHeader(ctx)->prevStatus == FE_ST_NAVIGATION) fe_EnableEblVrmFlag();
    return fe_SetAlarmToShow(empty ? kAlarmNoRoute : kAlarmDeleteRoute);
  case 1 + kReverse:
    if (empty) return fe_SetAlarmToShow(kAlarmNoRoute);
    RS_TRY(fe_ReverseRoute(ctx));
    return ud_CloseDialogMenu(ctx, 1);
  default:
    wins->dialog.subState = FE_DLG_ROUTE_OPTIONS;
    wins->dialog.id = FE_DLG_ROUTE_INFO_SPEED;
    return mm_ShowInputSpeed(ctx);
  }
}

QMX_Status mm_SubRoute2WinLeave(FrontEndDB *ctx)
{
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_ROUTE_MENU;
  if (CurrentRouteMenu == 1 + kSpeed) RS_TRY(mm_HideInputSpeed());
  CurrentRouteMenu = 0;
  RS_TRY(ud_SubWinSelect(RouteSubMenu(), 0, 0));
  return ud_SubWinSelect(RouteSubMenu(), 1, 0);
}
