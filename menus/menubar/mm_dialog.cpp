// The dialog dispatch: one row per dialog id with its ENTER, exit and
// cursor handler, and the cases the dispatchers carry out themselves.
#include "menus/menubar/mm_dialog.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "chart/card/cfa_card.h"
#include "chartdraw/presentation/pl_popups.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_upcalls.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_redraw.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/status/fe_status.h"
#include "kernel/tasks/qmx_page.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/mm_upcalls.h"
#include "menus/mm_status_services.h"
#include "menus/menubar/mm_submenus.h"
#include "menus/mm_window.h"
#include "userdata/memory/rtm_chart_services.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

namespace {

// Alarm numbers handed to fe_SetAlarmToShow when an ENTER has to warn or ask first. In those cases
// the alarm call ends the handler and nothing is stored or recalled by it.
constexpr int32_t kAlarmOverwrite = 12, kAlarmRecallRoute = 45, kAlarmRecallTrack = 46, kAlarmRecallMarks = 47,
                  kAlarmStopTrack = 67;
// Only this many leading characters decide whether two card names collide; mm_CardNameExists
// ignores the rest.
constexpr size_t kCardNameLength = 8;

// Holds just the pointer, never a copy, so a handler name must outlive the dispatch, including the
// names in rows supplied by a feature. It is null after mm_ClearLastDialogHandler.
const char *gLastHandler = "none";

using MmCall = MmDialogCall;
using MmRow = MmDialogRow;

// ---- The dispatchers' own cases ------------------------------------------------------------

QMX_Status CloseMenu(FrontEndDB *ctx) { return fe_CloseDialogMenu(ctx, 1); }

// Steps back from the mark selection to the RTM menu instead of closing the whole menu. The mark
// is deselected while the old dialog id is still set, the id changes before the focus call, and
// mode is written last, once the focus call has passed MM_TRY.
QMX_Status ExitGotoMark(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(wm_DeselectGotoMark(ctx));
  wins->dialog.id = FE_DLG_RTM_MENU;
  MM_TRY(fe_SetFocusToSaveAll(ctx, MM_ITEM_MARKER));
  wins->dialog.mode = MM_ITEM_SHOWN;
  return QMX_SUCCESS;
}

// Same order as ExitGotoMark, with the select bar displayed first and the focus put on the track
// item.
QMX_Status ExitGotoTrack(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(fe_DisplaySelectBar(ctx));
  wins->dialog.id = FE_DLG_RTM_MENU;
  MM_TRY(fe_SetFocusToSaveAll(ctx, MM_ITEM_TRACK));
  wins->dialog.mode = MM_ITEM_SHOWN;
  return QMX_SUCCESS;
}

// Returns to the RTM menu with the focus on the route item. The focus status is passed on
// unchanged, and mode becomes MM_ITEM_SHOWN only on plain success, so a warning leaves the old
// mode in place.
QMX_Status ExitRouteInfo(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(fe_rtInfo_RemoveFocus(ctx));
  wins->dialog.id = FE_DLG_RTM_MENU;
  const QMX_Status st = fe_SetFocusToSaveAll(ctx, MM_ITEM_ROUTE);
  if (st == QMX_SUCCESS) wins->dialog.mode = MM_ITEM_SHOWN;
  return st;
}

// The highlighted row is read and its border drawn before CloseMenu, while the setup window is
// still the open dialog.
QMX_Status ExitSetupMenu(FrontEndDB *ctx)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&SetupMenuWD, &element));
  MM_TRY(mm_MENU_DrawHilightBorder(0, element, 0));
  return CloseMenu(ctx);
}

QMX_Status ExitRoute1(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // When the route window was opened from the route recall, the id is set to the menu bar first,
  // so fe_CloseDialogMenu runs with the bar as the open dialog. For any other subState it runs
  // with the id as it stands.
  if (wins->dialog.subState == FE_DLG_RECALL_ROUTE) wins->dialog.id = FE_DLG_MENU_BAR;
  return CloseMenu(ctx);
}

// Leaves the second route window and normally stays in the menu with the item shown. Only when
// CurrRteDel is 1 does it go on to close the menu.
QMX_Status ExitRoute2(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const QMX_Status st = mm_SubRoute2WinLeave(ctx);
  if (qmx_IsFatal(st)) return st;
  wins->dialog.mode = MM_ITEM_SHOWN;
  if (CurrRteDel != 1) return st;
  // The flag is used up here, so the next exit does not close the menu again. From this point the
  // status of the close replaces the one from mm_SubRoute2WinLeave.
  CurrRteDel = 0;
  wins->dialog.id = FE_DLG_ROUTE_MENU;
  return CloseMenu(ctx);
}

// The fishfinder page's own handler of the menu bar while the page is on
// screen, else none.
MmHandler FishfinderBar(MmHandler MmUpcalls::*slot)
{
  // The slot is a pointer to member, so one test serves both the close and the move handler. An
  // unfilled slot gives null just as a hidden page does, and the callers then fall back to the
  // front end's handler.
  const MmUpcalls *upcalls = mm_GetUpcalls();
  if (upcalls->fishfinderShown == nullptr || upcalls->fishfinderShown() != 1) return nullptr;
  return upcalls->*slot;
}

// Exit of the menu bar and of the RTM menu. The row only carries the name "inline", so the handler
// actually chosen is written to gLastHandler here; this works because Call stores the row's name
// before it runs the function.
QMX_Status ExitMenu(FrontEndDB *ctx)
{
  if (MmHandler close = FishfinderBar(&MmUpcalls::closeFishfinderMenu)) {
    gLastHandler = "ff_CloseFFDialogMenu";
    return close(ctx);
  }
  gLastHandler = "fe_CloseDialogMenu";
  return CloseMenu(ctx);
}

// Cursor counterpart of ExitMenu for the menu bar, with the same fallback and the same overwriting
// of the traced name.
QMX_Status MoveBar(FrontEndDB *ctx)
{
  if (MmHandler move = FishfinderBar(&MmUpcalls::moveFishfinderMenu)) {
    gLastHandler = "ff_FFMenuMoveEvent";
    return move(ctx);
  }
  gLastHandler = "fe_MenuMoveEvent";
  return fe_MenuMoveEvent(ctx);
}

QMX_Status EnterGotoNearest(FrontEndDB *ctx)
{
  if (fe_CtxPortDb(ctx)->portDbPresent == 1) return QMX_SUCCESS;
  int32_t otherServices = 0;
  MM_TRY(fe_CheckforOtherServ(ctx, &otherServices));
  // A nonzero answer opens the other-services window and ends this ENTER. The search then
  // continues from that window: its own ENTER, EnterOtherServices, closes it and calls the same
  // fe_GotoNearestSelectOptEvent.
  if (otherServices) return fe_OpenOtherService(ctx);
  MM_TRY(fe_CloseSimpleMenu(ctx));
  return fe_GotoNearestSelectOptEvent(ctx);
}

// The bearing lines and range marker come back after a card window when
// the dialog was opened in navigation status.
void RedrawFlagInNavigation(const FrontEndDB *ctx)
{
  if (fe_CtxHeader(ctx)->prevStatus == FE_ST_NAVIGATION) fe_EnableEblVrmFlag();
}

// Store on the card: a name whose first eight characters are those of a
// card file asks before overwriting it.
QMX_Status EnterStore(FrontEndDB *ctx)
{
  // Done before the name is fetched, so the flag is set whether the store goes ahead, stops at the
  // overwrite alarm or fails.
  RedrawFlagInNavigation(ctx);
  char name[32] = {};
  MM_TRY(fd_GetConfirmedName(ctx, name, sizeof name));
  if (mm_CardNameExists(name)) return fe_SetAlarmToShow(kAlarmOverwrite);
  return fd_StoreCatSelOptEvent(ctx);
}

// The number of lines of a route or marks page, under its lock; the lock
// is given back on every path.
QMX_Status CountLines(int32_t pageIndex, int16_t *count)
{
  *count = 0;
  // The count is zeroed before the lock is tried, so the caller reads 0 if the lock fails or the
  // page has no data.
  QMX_Page *page = &QMX_Pages_Table[pageIndex];
  QMX_Status st = qmx_LockPage(page);
  // A fatal lock status returns at once, since there is no lock to give back.
  if (qmx_IsFatal(st)) return st;
  if (page->data) st = rtm_GetCountOfLine(static_cast<const RTMPage *>(page->data), count);
  const QMX_Status unlock = qmx_UnlockPage(page);
  // A fatal status from the count takes precedence over the unlock status. Otherwise the unlock
  // status is returned, and a mere warning from the lock or the count is dropped.
  return qmx_IsFatal(st) ? st : unlock;
}

// The recall shows "Operation in progress" while it reads the card (a
// second opening of the notice would be refused).
QMX_Status RecallWithProgress(FrontEndDB *ctx) { return fd_RecallCatSelOptEvent(ctx); }

// Guards a recall against replacing lines already in memory: with 0 lines the card is read
// straight away, with 1 or more only the given alarm is shown. CountLines has released the page
// lock before either happens.
QMX_Status RecallInto(FrontEndDB *ctx, int32_t pageIndex, int32_t alarm)
{
  int16_t lines = 0;
  MM_TRY(CountLines(pageIndex, &lines));
  if (lines > 0) return fe_SetAlarmToShow(alarm);
  return RecallWithProgress(ctx);
}

QMX_Status EnterRecallRoute(FrontEndDB *ctx) { return RecallInto(ctx, QMX_PAGE_ROUTE, kAlarmRecallRoute); }

QMX_Status EnterRecallMarks(FrontEndDB *ctx)
{
  RedrawFlagInNavigation(ctx);
  return RecallInto(ctx, QMX_PAGE_MARKS, kAlarmRecallMarks);
}

QMX_Status EnterRecallTrack(FrontEndDB *ctx)
{
  RedrawFlagInNavigation(ctx);
  // Track status 2 is tested before the presence of a track, so the stop-track alarm wins even
  // when a track is also in memory.
  if (fe_PCONST_GetTrackStat(fe_CtxHeader(ctx)->constDB) == 2) return fe_SetAlarmToShow(kAlarmStopTrack);
  // The flag is inverted: 0 means a track is present and asks first. Starting at 1 means "no
  // track" unless the check writes otherwise.
  int32_t noTrack = 1;
  MM_TRY(fe_CheckTrackPresence(&noTrack));
  if (!noTrack) return fe_SetAlarmToShow(kAlarmRecallTrack);
  return RecallWithProgress(ctx);
}

// Second half of the path begun in EnterGotoNearest: the services window must close before the
// nearest search starts.
QMX_Status EnterOtherServices(FrontEndDB *ctx)
{
  MM_TRY(fe_CloseOtherServ(ctx));
  return fe_GotoNearestSelectOptEvent(ctx);
}

// Applies the row chosen in the chart-detail window. Row 0 is standard and row 2 opens the user
// page; every other row is treated as detailed. The first and last cases return to the display
// page, while row 2 leaves the menu altogether.
QMX_Status EnterChartDetail(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  FeCtxRedraw *redraw = fe_CtxRedraw(ctx);
  FeCtxChart *chart = fe_CtxChart(ctx);
  int32_t element = 0;
  // The row is read before anything closes, because the row 2 branch closes this very window.
  MM_TRY(mm_GetListElem(&SetupDisplaychartdetailWD, &element));
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  if (element == 2) {
    // The windows are taken down in order, submenu, menu bar, display page and then the detail
    // window, before the user page is shown. A failure that MM_TRY returns on stops the sequence
    // and leaves the dialog id unchanged.
    MM_TRY(fe_CloseSubMenuWindow(ctx, fe_GetMenuItem()));
    MM_TRY(mm_CloseMenuBarWindow());
    MM_TRY(fe_FlashBackup(0));
    MM_TRY(mm_CloseWindow(mm_Window(&SetupDisplayWD)));
    MM_TRY(mm_CloseWindow(mm_Window(&SetupDisplaychartdetailWD)));
    const QMX_Status st = mm_ShowChartDetails(ctx);
    // The id moves to the user page only if that page really opened; any other status goes back to
    // the caller with the old id.
    if (st == QMX_SUCCESS) wins->dialog.id = MM_DLG_CHART_DETAILS;
    return st;
  }
  // The settings record and the live context must agree, so both are written together. Row 0 gives
  // boundary 1 and detail 1 with light sectors off; row 1 gives 2 and 2 with light sectors on.
  if (element == 0) {
    fe_PCONST_ChartDtStd(db);
    fe_PCONST_LightSectorsOFF(db);
    redraw->chartBoundary = 1;
    chart->chartDetail = 1;
  } else {
    fe_PCONST_ChartDtDetail(db);
    fe_PCONST_LightSectorsON(db);
    redraw->chartBoundary = 2;
    chart->chartDetail = 2;
    // The outlines are asked for; whether they are already drawn is the
    // chart screen's to know.
    redraw->boundaryRedraw = 1;
  }
  // Or-ed in so that redraw requests already pending are kept.
  redraw->redrawRequest |= 0x10;
  MM_TRY(mm_MENU_DrawHilightBorder(11, element, 0));
  MM_TRY(mm_SetHilightOnSetupSubMenuWin(ctx));
  // Keys now go to the display page, and subState records that the chart-detail window is the one
  // just left.
  wins->dialog.id = FE_DLG_DISPLAY_PAGE;
  wins->dialog.subState = FE_DLG_CHART_DETAIL;
  return QMX_SUCCESS;
}

// Row 1 of the time window hands the focus back to the general page; with any other row the dialog
// id and mode are left untouched here. The row is read after mm_OpenLocalTimeWin has run.
QMX_Status EnterSetTime(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(mm_OpenLocalTimeWin(ctx));
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&setupgenwindowTimeWD, &element));
  if (element != 1) return QMX_SUCCESS;
  MM_TRY(mm_MENU_DrawHilightBorder(21, 1, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(4, 0, 1));
  // Mode 2 is one of the values by which a setup window marks that it has handed the focus back.
  wins->dialog.mode = 2;
  wins->dialog.id = MM_DLG_GENERAL_PAGE;
  return QMX_SUCCESS;
}

QMX_Status MoveLoadChart(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  // Folds the record's move into the list's two directions. For example moveDir 3 (left) becomes
  // ME_OPTION_UP and 4 (right) becomes ME_OPTION_DOWN; every code other than 1, 3 and 6, even 0,
  // counts as down.
  return wm_LDCHA_MoveOptEvent(ctx, move == 1 || move == 3 || move == 6 ? ME_OPTION_UP : ME_OPTION_DOWN);
}

// ---- The table ------------------------------------------------------------------------------

#define H(fn) MM_DIALOG_CALL(fn)
#define HA(fn, ...) MM_DIALOG_CALL_WITH(fn, __VA_ARGS__)
// For functions of this file. The trace shows just "inline" unless the function writes a better
// name itself, as ExitMenu and MoveBar do.
#define IN(fn) \
  MmCall { fn, "inline" }
#define NONE \
  MmCall { nullptr, nullptr }
// Names the front end function behind the wrapper, so the trace shows what really closes the menu.
#define CLOSE \
  MmCall { CloseMenu, "fe_CloseDialogMenu" }
// ENTER and exit share one handler here, as in GENERAL and PAGE, so both keys leave the window the
// same way.
#define DISPLAY \
  MmRow { H(fe_DisplaySubWinLeaveOptEvent), H(fe_DisplaySubWinLeaveOptEvent), H(fe_DisplaySubWinMoveOptEvent) }
#define GENERAL \
  MmRow { H(fe_GeneralSubWinLeaveOptEvent), H(fe_GeneralSubWinLeaveOptEvent), H(fe_GeneralSubWinMoveOptEvent) }
#define PAGE \
  MmRow { H(mm_SetupSubMenuLeaveEvent), H(mm_SetupSubMenuLeaveEvent), H(mm_SetupSubWinMoveOptEvent) }
// With such a row ENTER and cursor succeed without doing anything, and exit takes the default
// branch.
#define EMPTY \
  MmRow { NONE, NONE, NONE }
// Shared by the three store dialogs, 12, 14 and 16, which differ only in the dialog id the
// handlers find in the context.
#define STORE \
  MmRow { IN(EnterStore), H(fd_StoreCatLeaveEvent), H(fd_ProcessStRcMoveOptEvent) }

// Rows are indexed directly by dialog id, so slot 0 exists but is never looked up. The ids below
// are plain numbers and must stay in step with the dialog id constants.
std::array<MmRow, MM_DLG_LAST + 1> MakeTable()
{
  std::array<MmRow, MM_DLG_LAST + 1> t{};
  // Ids that no later line sets, such as 3, 23 and 26, keep this empty row.
  for (MmRow &r : t) r = EMPTY;
  // Both ends are included: set(102, 105, DISPLAY) fills four rows. There is no range check, so
  // last must not exceed MM_DLG_LAST, and a later call for the same id replaces the earlier row.
  auto set = [&t](int32_t first, int32_t last, const MmRow &row) {
    for (int32_t id = first; id <= last; ++id) t[id] = row;
  };
  set(1, 1, {H(gm_MARK_Confirm), IN(ExitGotoMark), H(gm_MARK_Move)});
  set(2, 2, {H(gm_TRACK_Confirm), IN(ExitGotoTrack), H(gm_TRACK_Move)});
  set(4, 4, {IN(EnterGotoNearest), CLOSE, H(fd_GotoNearestMoveOptEvent)});
  set(5, 5, {H(gm_RandB_Confirm), H(gm_RandB_Exit), H(gm_RandB_Move)});
  set(6, 6, {H(gm_LATLON_Confirm), H(gm_LATLON_Exit), H(gm_LATLON_Move)});
  set(7, 8, {H(fe_RouteInfoGotoEvent), IN(ExitRouteInfo), H(fd_RouteInfoMoveOptEvent)});
  set(9, 9, {H(mm_InputSpeedConfirm), H(mm_InputSpeedAbort), H(mm_InputSpeedMove)});
  set(10, 10, {H(mm_InputPowerConfirm), H(mm_InputPowerAbort), H(mm_InputPowerMove)});
  set(11, 11, {H(mm_InputPowerConfirm), H(mm_InputPowerAbort), H(mm_InputCapacityMove)});
  set(12, 12, STORE);
  set(13, 13, {IN(EnterRecallRoute), H(fd_RecallCatLeaveEvent), H(fd_ProcessStRcMoveOptEvent)});
  set(14, 14, STORE);
  set(15, 15, {IN(EnterRecallTrack), H(fd_RecallCatLeaveEvent), H(fd_ProcessStRcMoveOptEvent)});
  set(16, 16, STORE);
  set(17, 17, {IN(EnterRecallMarks), H(fd_RecallCatLeaveEvent), H(fd_ProcessStRcMoveOptEvent)});
  set(18, 18, {H(mm_SetupSelectOptEvent), IN(ExitSetupMenu), H(mm_SetupMenuMove)});
  set(19, 19, {H(fe_SelectOptOnCarNavigMenuItemWin), CLOSE, H(fe_MoveOptOnCarNavigMenuItemWin)});
  set(20, 20, {H(mm_RotationModeConfirm), H(mm_RotationModeAbort), H(mm_RotationModeMove)});
  // Nothing opens the filter dialogs; their rows stay as they are.
  set(21, 22, {NONE, NONE, H(mm_FilterMove)});
  set(24, 24, {H(fd_PaletteMenuSelOptEvent), H(fd_PaletteMenuLeaveEvent), H(fd_PaletteMenuMoveOptEvent)});
  set(25, 25, {H(mm_TimeRefConfirm), H(mm_TimeRefConfirm), H(mm_TimeRefMove)});
  set(28, 28, {H(fe_GNSelectIconEvent), H(fe_GNProcessLeaveEvent), H(fe_GNChangeSelectedIcon)});
  set(29, 29, {H(fd_GotoWpSelectEvent), H(fd_GotoWpLeaveEvent), H(fd_GotoWpMoveOptEvent)});
  set(41, 41, {IN(EnterOtherServices), H(fe_ProcessLeaveToNear), H(fe_OtherServMoveOpt)});
  set(45, 47, {NONE, H(fe_ProcessTrackInfoLeaveEvent), NONE});
  set(48, 48, {H(wm_LDCHA_GotoOptEvent), H(mm_LodiChartAbort), MmCall{MoveLoadChart, "wm_LDCHA_MoveOptEvent"}});
  set(50, 50, {H(mm_TimeTrackConfirm), H(mm_TimeTrackAbort), H(mm_TrackDensityMove)});
  set(51, 51, {H(mm_DistTrackConfirm), H(mm_DistTrackAbort), H(mm_TrackDensityMove)});
  set(52, 52, {H(fe_RouteInfoGotoEvent), NONE, H(fd_RouteInfoMoveOptEvent)});
  set(53, 53, {H(mm_ProcessWlMsgSelectEvent), H(mm_ProcessWlMsgLeaveEvent), H(mm_ProcessWlMsgMoveOptEvent)});
  set(54, 55, PAGE);
  set(74, 75, PAGE);
  set(76, 76, {H(mm_OpenChartListInfo), H(mm_SetupSubMenuLeaveEvent), H(mm_SetupSubWinMoveOptEvent)});
  set(77, 77, {H(fe_RouteInfoGotoEvent), NONE, H(fd_RouteInfoMoveOptEvent)});
  set(78, 78, {H(mm_XTDLimitConfirm), H(mm_XTDLimitAbort), H(mm_XTDLimitMove)});
  set(79, 79, {H(mm_ChartDetailsSelectEvent), H(mm_ChartDetailsLeaveEvent), H(mm_ChartDetailsMoveOptEvent)});
  set(80, 80, {H(mm_DistUnitsSelectEvent), H(mm_DistUnitsLeaveEvent), H(mm_DistUnitsMoveOptEvent)});
  set(81, 81, {NONE, IN(ExitMenu), IN(MoveBar)});
  set(82, 82, {H(fe_RTMMenuSelectEvent), IN(ExitMenu), H(fe_RTMMenuMoveEvent)});
  set(83, 83, {H(mm_IPAddressConfirm), H(mm_IPAddressConfirm), H(mm_IPaddressMove)});
  set(84, 84, {H(mm_CloseIpConfigWin), H(mm_CloseIpConfigWin), H(mm_CloseIpConfigWin)});
  set(85, 85, {H(mm_PingWinSelectOptEvent), H(mm_PingWinLeaveEvent), H(mm_PingWinMoveOptEvent)});
  set(86, 86, {H(mm_ClosePingInfoWin), H(mm_ClosePingInfoWin), H(mm_ClosePingInfoWin)});
  set(90, 90, PAGE);
  set(91, 91, {H(mm_AutoTrackConfirm), H(fd_TDensityMenuLeaveEvent), H(fd_TDensityMenuMoveOptEvent)});
  set(93, 93, {H(mm_SubMark1SelectOptEvent), CLOSE, H(mm_SubMarker1Move)});
  set(94, 94, {H(mm_SubMark2SelectOptEvent), H(mm_Submark2WinLeave), H(mm_SubMarker2Move)});
  set(95, 95, {H(mm_SubRoute1SelectOptEvent), IN(ExitRoute1), H(mm_SubRoute1Move)});
  set(96, 96, {H(fe_ProcessRouteMenuSelectEvent), IN(ExitRoute2), H(mm_SubRoute2Move)});
  set(97, 97, {H(fe_SubTrack1SelectEvent), CLOSE, H(fe_SubTrack1Move)});
  set(98, 98, {H(fe_SubTrack2SelectEvent), H(mm_SubTrack2WinLeave), H(mm_SubTrack2Move)});
  set(99, 100, {H(fd_DeleteCatSelOptEvent), H(fd_DeleteCatLeaveEvent), H(fd_ProcessStRcMoveOptEvent)});
  set(101, 101, {H(fd_DeleteCatSelOptEvent), H(fd_CloseRecallMarks), H(fd_ProcessStRcMoveOptEvent)});
  set(102, 105, DISPLAY);
  set(106, 106, {H(fe_DisplaySubWinLeaveOptEvent), H(fe_DisplaySubWinLeaveOptEvent), NONE});
  set(107, 107, {H(mm_EnableOrDisableRotationMode), H(fe_DisplaySubWinLeaveOptEvent), H(fe_DisplaySubWinMoveOptEvent)});
  set(108, 108, {IN(EnterChartDetail), H(fe_DisplaySubWinLeaveOptEvent), H(fe_DisplaySubWinMoveOptEvent)});
  set(109, 112, DISPLAY);
  set(113, 114, {H(fe_OthersSubWinLeaveOptEvent), H(fe_OthersSubWinLeaveOptEvent), H(fe_OthersSubWinMoveOptEvent)});
  set(120, 120, {IN(EnterSetTime), H(fe_GeneralSubWinLeaveOptEvent), H(fe_GeneralSubWinMoveOptEvent)});
  set(121, 125, GENERAL);
  set(126, 128, {H(fe_3DSubWinLeaveOptEvent), H(fe_3DSubWinLeaveOptEvent), H(fe_3DSubWinMoveOptEvent)});
  set(129, 129,
      {H(mm_CalibOnOffSelectOptEvent), H(fe_NavigationSubWinLeaveOptEvent), H(fe_NavigationSubWinMoveOptEvent)});
  set(130, 130,
      {H(fe_NavigationSubWinLeaveOptEvent), H(fe_NavigationSubWinLeaveOptEvent), H(fe_NavigationSubWinMoveOptEvent)});
  set(132, 133,
      {H(fe_OthersSubWinLeaveOptEvent), H(fe_OthersSubWinLeaveOptEvent), H(fe_OthersInputSubWinMoveOptEvent)});
  set(167, 167, {H(fe_WelcomeOnOffSelectOptEvent), H(fe_OthersSubWinLeaveOptEvent), H(fe_OthersSubWinMoveOptEvent)});
  set(168, 168,
      {H(fe_XTDOnOFFSelectOptEvent), H(fe_NavigationSubWinLeaveOptEvent), H(fe_NavigationSubWinMoveOptEvent)});
  set(169, 169, DISPLAY);
  set(170, 170, {H(mm_OpenListTargetWin), H(mm_SetupSubMenuLeaveEvent), H(mm_SetupSubWinMoveOptEvent)});
  set(171, 171, {H(fe_AISActivateOnOFFSelectOptEvent), H(fe_AISSubWinLeaveOptEvent), H(fe_AISSubWinMoveOptEvent)});
  set(172, 172, {H(fe_AISSetCpaOnOFFSelectOptEvent), H(fe_AISSubWinLeaveOptEvent), H(fe_AISSubWinMoveOptEvent)});
  set(173, 173, {H(fe_AISSetTCpaOnOFFSelectOptEvent), H(fe_AISSubWinLeaveOptEvent), H(fe_AISSubWinMoveOptEvent)});
  set(174, 174, {NONE, NONE, H(fe_AISSubWinMoveOptEvent)});
  set(175, 175, {H(fe_SelectEventCpaWin), H(fe_SetCpaLeaveOptEvent), H(fe_moveSetCpa)});
  set(176, 176, {H(fe_SelectEventTCpaWin), H(fe_SetTCpaLeaveOptEvent), H(fe_moveSetTCpa)});
  set(177, 177, {H(fe_ListTarSelectOptEvent), H(fe_ListTarLeaveOptEvent), H(fe_moveListTar)});
  set(178, 178, {NONE, H(fe_TargetWinLeaveOptEvent), NONE});
  return t;
}

// Filled during static initialisation. Static initialisers in other source files must not dispatch
// a dialog event, because their order relative to this one is not fixed.
const std::array<MmRow, MM_DLG_LAST + 1> kRows = MakeTable();

// A feature's row for its own dialogs, the menus' own for the others.
const MmRow *RowOf(int32_t id)
{
  // Id 0, negative ids and ids past the table have no row. The check comes before the feature is
  // asked, so a feature cannot supply rows outside this range.
  if (id <= FE_DLG_NONE || id > MM_DLG_LAST) return nullptr;
  const MmUpcalls *upcalls = mm_GetUpcalls();
  // A feature's row replaces the menus' row as a whole. A null handler in it is not filled from
  // kRows; it means no handler for that event.
  if (upcalls->dialogRow != nullptr)
    if (const MmRow *row = upcalls->dialogRow(id)) return row;
  return &kRows[static_cast<size_t>(id)];
}

// The function pointer must not be null; the three dispatchers test it first. The name is stored
// before the call so that the handler can replace it with a more exact one.
QMX_Status Call(const MmCall &call, FrontEndDB *ctx)
{
  gLastHandler = call.name;
  return call.fn(ctx);
}

// Both bounds belong to the range.
bool In(int32_t id, int32_t low, int32_t high) { return id >= low && id <= high; }

}  // namespace

const char *mm_LastDialogHandler(void) { return gLastHandler; }
// Stores null rather than "none", so a reader of mm_LastDialogHandler must be ready for a null
// pointer until the next dispatch.
void mm_ClearLastDialogHandler(void) { gLastHandler = nullptr; }

int32_t mm_CardNameExists(const char *name)
{
  // The count is limited to the slots of the array, so a count outside that range cannot lead the
  // loop past its end.
  const int32_t count = std::clamp<int32_t>(CFFileInfoArray.count, 0, CFA_LIST_SLOTS);
  for (int32_t i = 0; i < count; ++i) {
    // The extra zeroed byte ends a name that fills its whole field, which would otherwise have no
    // terminator.
    char existing[sizeof CFFileInfoArray.entry[i].name + 1] = {};
    std::memcpy(existing, CFFileInfoArray.entry[i].name, sizeof CFFileInfoArray.entry[i].name);
    // Case matters, and a shorter name has to match completely: HARBOUR12 collides with HARBOUR1,
    // whose eight characters are all equal, but HARB does not, because its terminator differs from
    // the O.
    if (std::strncmp(name, existing, kCardNameLength) == 0) return 1;
  }
  return 0;
}

QMX_Status mm_DefaultLeave(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // A dialog left this way from inside the menu takes the bar with it.
  if (mm_IsMenuBarOpen()) return fe_CloseDialogMenu(ctx, 1);
  // The order matters: the previous status has to be restored before prevStatus is overwritten.
  // Coming from navigation, status becomes FE_ST_NAVIGATION and prevStatus becomes FE_ST_DIALOG.
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
  return QMX_SUCCESS;
}

// With the menu open, the first exit from an inner dialog lands on the menu bar and a second exit
// from there closes the menu. With the menu closed, mm_DefaultLeave restores the previous UI
// status.
QMX_Status mm_LeaveOneLevel(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (mm_IsMenuBarOpen() && wins->dialog.id != FE_DLG_MENU_BAR) {
    // The record is switched to the bar before fe_UpdateMenuList is called for the current menu
    // item.
    wins->dialog.id = FE_DLG_MENU_BAR;
    wins->dialog.mode = MM_ITEM_SHOWN;
    return fe_UpdateMenuList(fe_GetMenuItem(), 1, 1);
  }
  if (mm_IsMenuBarOpen()) return fe_CloseDialogMenu(ctx, 1);
  return mm_DefaultLeave(ctx);
}

QMX_Status fe_MenuProcessSelectEvent(FrontEndDB *ctx)
{
  // Reset first, so a dialog without an ENTER handler does not leave the name from an earlier key
  // in the trace.
  gLastHandler = "none";
  const MmRow *row = RowOf(fe_CtxWindows(ctx)->dialog.id);
  if (!row || !row->enter.fn) return QMX_SUCCESS;
  return Call(row->enter, ctx);
}

// The row is looked up once from the id as it stands on entry, since the exit handler may change
// that id. There is no reset to "none" because both branches store a name.
QMX_Status fe_MenuProcessLeaveEvent(FrontEndDB *ctx)
{
  const MmRow *row = RowOf(fe_CtxWindows(ctx)->dialog.id);
  if (row && row->exit.fn) {
    const QMX_Status st = Call(row->exit, ctx);
    // Only a fatal status stops here. A warning is dropped, and the caller gets the status of the
    // no-fix request instead.
    if (qmx_IsFatal(st)) return st;
  } else {
    // Reached for ids without a row and for rows without an exit handler, such as 52, 77 and 174.
    gLastHandler = "default";
    MM_TRY(mm_DefaultLeave(ctx));
  }
  return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NO_FIX_CHECK, 0);
}

// The direction must already be in the record's moveDir when this is called, as the second
// argument is ignored.
QMX_Status fe_MenuProcessMoveOptEvent(FrontEndDB *ctx, int32_t)
{
  gLastHandler = "none";
  const MmRow *row = RowOf(fe_CtxWindows(ctx)->dialog.id);
  if (!row || !row->cursor.fn) return QMX_SUCCESS;
  return Call(row->cursor, ctx);
}

// Does not consult the handler table: a dialog excluded here is still dispatched through its row,
// and only the family answer changes.
int32_t fe_IsMenuDialog(int32_t id)
{
  if (id <= FE_DLG_NONE || id > MM_DLG_LAST) return 0;
  if (id == FE_DLG_CAR_NAVIGATION || id == FE_DLG_EMPTY_23 || id == FE_DLG_GOTO_NEAREST || id == FE_DLG_GOTO_WAYPOINT ||
      id == FE_DLG_GUIDE_PHOTO || id == FE_DLG_LOAD_CHART || In(id, FE_DLG_FF_COLOUR_LINE, FE_DLG_FF_SHALLOW_POPUP) ||
      In(id, FE_DLG_EMPTY_87, FE_DLG_EMPTY_89) || id == MM_DLG_TRACK_DENSITY || id == FE_DLG_EMPTY_106 ||
      In(id, FE_DLG_EMPTY_115, FE_DLG_EMPTY_119) || id == FE_DLG_FISHING_BATHY)
    return 0;
  // There is no context parameter, so the opener is read from the front end's global context. The
  // answer for the palette therefore depends on the subState at the moment of the call.
  if (id == MM_DLG_PALETTE && fe_CtxWindows(fe_GetFrontendDB())->dialog.subState == FE_DLG_TRACK_INFO) return 0;
  return 1;
}

// Must agree with the table, because an event claimed here does not come to the dispatchers.
// FE_DLG_TRACK_INFO (45), for instance, is claimed for ENTER and cursor, and its row has no
// handler for either.
int32_t mm_FrontEndOwnsEvent(int32_t kind, int32_t id, int32_t chartInfoShown)
{
  // These three dialogs are handled by the front end for all three event kinds.
  const bool common = id == FE_DLG_NEW_MARKER || id == FE_DLG_EDIT_MARKER || id == FE_DLG_LOAD_CHART;
  switch (kind) {
  case MM_EVENT_CURSOR:
    return common || In(id, FE_DLG_PORT_SERVICES, FE_DLG_GUIDE_DETAILS) || In(id, FE_DLG_TIDE, FE_DLG_TRACK_INFO) ||
           id == FE_DLG_TRACK_NAME;
  case MM_EVENT_ENTER:
    // The guide dialogs are split into two ranges for ENTER, so an id lying between them goes to
    // the dispatchers, although its cursor and exit events stay with the front end.
    return common || In(id, FE_DLG_PORT_SERVICES, FE_DLG_GUIDE_CATEGORIES) ||
           In(id, FE_DLG_GUIDE_PILOT_INDEX, FE_DLG_GUIDE_DETAILS) || id == FE_DLG_SET_DATE || id == FE_DLG_TRACK_INFO ||
           id == FE_DLG_TRACK_NAME;
  case MM_EVENT_EXIT:
    return common || In(id, FE_DLG_PORT_SERVICES, FE_DLG_GUIDE_DETAILS) || In(id, FE_DLG_TIDE, FE_DLG_TRACK_NAME) ||
           (id == FE_DLG_LOAD_CHART_LIST && chartInfoShown) || id == FE_DLG_AIS_TARGET;
  // An unknown event kind is not claimed, not even for the common dialogs.
  default: return 0;
  }
}
