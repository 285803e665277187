// The guide's opening on the picked port, the moves along its menu bar
// with the current item's window opened and closed, and its leaving.
#include "portguide/krm_guide_control.h"

#include "chartdraw/presentation/pl_popups.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_types.h"
#include "menus/mm_status_services.h"
#include "menus/pick/mm_pick.h"
#include "menus/menubar/mm_display_setup.h"
#include "portguide/guide/krm_draw.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/krm_info.h"
#include "portguide/guide/krm_service_table.h"
#include "portguide/photos/pg_photos.h"
#include "portguide/pilot/pg_pilot.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_menu_services.h"

namespace {

// The current item's window opened; SubMenu tells whether it has content.
QMX_Status OpenItem(FrontEndDB *ctx)
{
  int32_t content = 0;
  switch (MenuLocation) {
  case KRM_ITEM_PORTS:
    KRM_TRY(krm_OpenKRMIIIPort(ctx));
    // The port list counts as having content without being asked, so it can always be entered from
    // the menu bar.
    content = 1;
    break;
  case KRM_ITEM_PHOTOS:
    KRM_TRY(krm_OpenPhIdxMenu());
    content = krm_IsPhotosExist();
    break;
  case KRM_ITEM_PILOTS:
    KRM_TRY(krm_KRMIIIOpenPilotWin());
    content = krm_IsDataPresent();
    break;
  default:
    KRM_TRY(krm_OpenInfoWindows(ctx));
    content = krm_IsServicesPresent();
    break;
  }
  // krm_KRMIIIMenuMove reads this to decide whether the item can be entered, so it has to be set
  // again for each item opened.
  SubMenu = content;
  return QMX_SUCCESS;
}

// Closes by MenuLocation, so it must run before that changes. The 1 left in SubMenu by photos and
// pilots does not last: a move along the bar opens the next item, which sets it again, and leaving
// the guide clears it.
QMX_Status CloseItem(FrontEndDB *)
{
  switch (MenuLocation) {
  case KRM_ITEM_PORTS: return krm_CloseKRMIIIPorts();
  case KRM_ITEM_PHOTOS: KRM_TRY(krm_ClosePhIdxMenu()); break;
  case KRM_ITEM_PILOTS: KRM_TRY(krm_KRMIIIClosePilotWin()); break;
  default: return krm_CloseInfoWindows();
  }
  SubMenu = 1;
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status krm_OpenKRMIIIMenu(FrontEndDB *ctx)
{
  // The progress window stays up while the port's data and the three other menus are prepared, and
  // is closed before the chart windows are touched.
  KRM_TRY(OperationInProgress_OpenInCenter());
  KRM_TRY(krm_MakeGuideBars());
  MenuLocation = KRM_ITEM_PORTS;
  SubMenu = 0;
  KRM_TRY(fe_KRMIIILoadPortInfo(ctx));
  // -1 stands for no previous item, as the bar is being drawn for the first time. A move along it
  // passes the item it came from.
  KRM_TRY(krm_UpdateKRMIIIMenu(ctx, -1));
  KRM_TRY(krm_GetPortCodes(ctx));
  KRM_TRY(pag_InitPilotMenu(ctx));
  KRM_TRY(Init_KRM3_Photo_Menu(ctx));
  KRM_TRY(Init_KRM3_Info(ctx));
  KRM_TRY(OperationInProgress_Close());
  KRM_TRY(fe_DisableCoordsWindows(ctx));
  KRM_TRY(fe_CloseCurrentPlanWindow(ctx, 1));
  KRM_TRY(fe_CloseSpotWindow(ctx));
  // Keeps the route-edit state in step with the spot window just closed.
  fe_CtxRouteEdit(ctx)->spotState = SPOT_NONE;
  KRM_TRY(fe_ShuttleRescaling(ctx, 0, 0, 0, 0));
  KRM_TRY(krm_ShowGuideBars(1));
  krm_SetGuideOpen(1);
  KRM_TRY(OpenItem(ctx));
  // From here on krm_MoveOptEvent sends moves to the menu bar. It is set last, after the first
  // item's window is open.
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_GUIDE_MENU;
  return QMX_SUCCESS;
}

QMX_Status krm_KRMIIIMenuMove(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t move = wins->dialog.moveDir;
  if (move == 3 || move == 4) {
    const int32_t previous = MenuLocation;
    KRM_TRY(CloseItem(ctx));
    // Move 3 steps back and 4 steps on, both wrapping over four items. Adding 3 instead of taking
    // 1 away avoids a negative remainder: from 0 it gives 3, while move 4 from 3 gives 0.
    MenuLocation = move == 3 ? (MenuLocation + 3) % 4 : (MenuLocation + 1) % 4;
    KRM_TRY(krm_UpdateKRMIIIMenu(ctx, previous));
    return OpenItem(ctx);
  }
  // Moves 3 and 4 have returned above, so 1, 2, 5 and 6 are left. They enter the item's window,
  // unless it has no content.
  if (move < 1 || move > 6 || SubMenu == 0) return QMX_SUCCESS;
  KRM_TRY(fe_KRMIIISetMenuItem(MenuLocation, 1, 1));
  QMX_Status st = QMX_SUCCESS;
  switch (MenuLocation) {
  case KRM_ITEM_PORTS: st = krm_KRMIIIPortProcessEvent(ctx); break;
  case KRM_ITEM_PHOTOS: st = krm_SetFocusOnPHIdxsMenu(ctx, &wins->dialog); break;
  case KRM_ITEM_PILOTS: st = krm_KRMIIIPilotProcessEvent(ctx, &wins->dialog); break;
  default:
    // With a negative icon count there is nothing to enter, and st stays QMX_SUCCESS.
    if (krm_GetIconCount() >= 0) st = krm_InfoProcessEnterEvent(ctx);
    break;
  }
  KRM_TRY(st);
  return fe_KRMIIISetMenuItem(MenuLocation, 1, 0);
}

// Undoes krm_OpenKRMIIIMenu: the guide's windows and bars go first, then the chart is centred on
// the cursor and its spot and coordinate windows come back.
QMX_Status krm_ProcessLeaveKRMIIIMenu(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  hdr->event = 1;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
  hdr->status = FE_ST_PLAN;
  hdr->prevStatus = FE_ST_DIALOG;
  KRM_TRY(krm_UpdateKRMIIIMenu(ctx, MenuLocation));
  // Still needs the current MenuLocation to pick the window to close, which is why the reset to
  // the port list waits until the end.
  KRM_TRY(CloseItem(ctx));
  KRM_TRY(krm_CloseMsgWindow());
  KRM_TRY(krm_ShowGuideBars(0));
  krm_SetGuideOpen(0);
  KRM_TRY(fe_ChooseWhichWindowToSwap(ctx));
  KRM_TRY(fe_ShuttleCentering(ctx, ptrs->cursor.screenX, ptrs->cursor.screenY));
  KRM_TRY(fe_OpenSpotWindow(ctx));
  KRM_TRY(fe_EnableCoordsWindows(ctx));
  // The items under the cursor are looked up afresh once the chart is back in place.
  KRM_TRY(fe_SearchingForItems(ctx, ptrs->cursor.screenX, ptrs->cursor.screenY));
  // The next opening starts on the port list again.
  SubMenu = 0;
  MenuLocation = KRM_ITEM_PORTS;
  return QMX_SUCCESS;
}

// Pilots and info have a window to close here; for ports and photos nothing is done.
// krm_MenuOpenforNoFix tests the same two items, so the pair matches as long as MenuLocation has
// not changed in between.
QMX_Status krm_MenuCloseforNoFix(void)
{
  if (MenuLocation == KRM_ITEM_PILOTS) return krm_PilotCloseforNoFix();
  if (MenuLocation == KRM_ITEM_INFO) return krm_InfoCloseforNoFix();
  return QMX_SUCCESS;
}

QMX_Status krm_MenuOpenforNoFix(void)
{
  if (MenuLocation == KRM_ITEM_PILOTS) return krm_PilotOpenforNoFix();
  if (MenuLocation == KRM_ITEM_INFO) return krm_InfoOpenforNoFix();
  return QMX_SUCCESS;
}
