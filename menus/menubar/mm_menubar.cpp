// The menu bar: its window, drawing, the moves between its nine items, the
// opening and closing of each item's window and of the whole menu.
#include "menus/menubar/mm_menubar.h"

#include <algorithm>
#include <cstring>

#include "chart/card/cfa_card.h"
#include "frontend/fe_upcalls.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_setup.h"
#include "menus/mm_upcalls.h"
#include "menus/mm_status_services.h"
#include "menus/menubar/mm_submenus.h"
#include "menus/mm_window.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

// Runs the menu bar: fe_OpenDialogMenu closes the data page, opens the bar and the window of the
// chosen item, fe_MenuMoveEvent steps sideways between items or moves the focus down into the
// item's window, and the closing functions undo this. CurrentMenu is the item the bar stands on,
// and each step closes its window before another opens. The dialog record links the parts: mode
// tells a real window from a mere message, id says who has the focus, and subState where the focus
// came from. mm_CreateMenuBar has to run before the bar is opened.
const MmMenuBox MenuStringFull[MM_MENU_ITEMS] = {
    {174, 0, 36},   {183, 36, 63},  {178, 99, 45},  {179, 144, 45}, {742, 189, 49},
    {180, 238, 67}, {181, 305, 67}, {182, 372, 63}, {184, 435, 36},
};

ToolkitWindow MenuWD;

namespace {

// The bar reaches down to the windows its items open below it (the page
// selection's top edge is at y = 214): no row of the chart shows between.
// Its items keep their 18-pixel boxes at the top; the two rows below them
// are the bar's ground, which the item strips cover.
constexpr int32_t kBarY = 214, kBarHeight = 20, kTextY = 2, kBoxHeight = kBarHeight - kTextY;
constexpr int32_t kFont = 4;
constexpr int32_t kGotoNearestService = 200, kTideService = 201;

// The item the bar stands on, 0 to 8. Opening takes it from the dialog's word5, after which only
// sideways moves change it.
int32_t CurrentMenu = 3;
// The data page the menu bar closed when it opened over the navigation
// screen: leaving the menus shows it again.
int32_t gPageUnderMenu = FE_PAGE_NONE;
bool gBarOpen = false;

const WinInit kBarInit = {0, kBarY, 480, kBarHeight, 0, 0, 83, 0, 0, 0, 0, {MM_BAR_BACK, 0, 0, 0, 0, 0, 0, 0}};
const DrawAreaInitRecord kBarArea = {
    {0, 0, 480, kBarHeight, 0, MM_BAR_BACK, MM_BAR_TEXT}, 0, 0, 0, 0, MM_BAR_BACK, MM_BAR_TEXT};
// Static because the window description built by mm_CreateBarWindow points into it.
MmBarStorage gBar;
// 480 by 20 pixels at two bytes each make 19200 bytes. A change of kBarHeight has to be matched by
// the size of the buffer in MmBarStorage.
static_assert(sizeof gBar.pixels == sizeof(uint32_t) * 480 * kBarHeight / 2);

QMX_Status Colour(uint16_t c)
{
  const ColorRecord r = {10, c};
  return WN_DASetColor(&MenuWD, 0, &r, &scrfull);
}

bool DataWindowShown(const FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Any status other than plan is judged by the navigation page, so callers must have the right
  // status set before asking.
  return fe_CtxHeader(ctx)->status == FE_ST_PLAN ? wins->planWinId != FE_PAGE_NONE : wins->navWinId != FE_PAGE_NONE;
}

// The steps that both closings share: the item's window, the bar, the
// settings backup and the goto sort bars.
QMX_Status CloseItemAndBar(FrontEndDB *ctx)
{
  // The item's window goes first, while the dialog's id, mode and subState still describe it; the
  // callers reset id only after this function. CurrentMenu stays unchanged, so the tests below
  // still see the item just closed.
  MM_TRY(fe_CloseSubMenuWindow(ctx, CurrentMenu));
  MM_TRY(mm_CloseMenuBarWindow());
  MM_TRY(fe_FlashBackup(0));
  // The sort bars belong to the goto-mark and goto-track lists, which
  // close with the "Marker" and "Track" items' windows.
  if (CurrentMenu == MM_ITEM_MARKER) MM_TRY(fd_SortBarClose(FE_DLG_GOTO_MARK));
  if (CurrentMenu == MM_ITEM_TRACK) MM_TRY(fd_SortBarClose(FE_DLG_GOTO_TRACK));
  return QMX_SUCCESS;
}

// The coordinate windows come back as plan status shows them.
QMX_Status EnableCoordsAsPlan(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const int32_t status = hdr->status;
  // The status is borrowed for one call. Its result is kept in st instead of being returned at
  // once, so the real status comes back on failure too.
  hdr->status = FE_ST_PLAN;
  const QMX_Status st = fe_EnableCoordsWindows(ctx);
  hdr->status = status;
  return st;
}

// The echo-sounder graph only with a depth it can show: the depth source
// is NMEA here, which needs depth data and a fix.
bool EchoSounderUsable(const FrontEndDB *ctx)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  return fix->depthStatus == 2 && fix->fixState != 6;
}

// Gives the route item a result to return when it shows no window: nothing is closed and success
// is reported.
QMX_Status HideMessage(void) { return QMX_SUCCESS; }

// The go-to-port dialog of the "Port" item (nothing without a port guide).
QMX_Status PortCall(QMX_Status (*MmUpcalls::*slot)(FrontEndDB *), FrontEndDB *ctx)
{
  return ut_CallSlot(mm_GetUpcalls()->*slot, QMX_SUCCESS, ctx);
}

}  // namespace

// The description holds pointers into the same storage, so the storage must not be moved or copied
// and has to last as long as the window. Position and size come from kBarInit, whichever window is
// passed.
QMX_Status mm_CreateBarWindow(ToolkitWindow *window, MmBarStorage *storage)
{
  storage->info = WindowInfo{
      {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      storage->pixels,
      &kBarInit,
      {nullptr, nullptr, nullptr, &kBarArea},
      {nullptr, nullptr, nullptr, &storage->areaHandle},
      {nullptr, nullptr, nullptr, &storage->areaObject},
  };
  *window = ToolkitWindow{};
  return WN_WinCreate(window, &storage->info);
}

QMX_Status mm_CreateMenuBar(void) { return mm_CreateBarWindow(&MenuWD, &gBar); }

int32_t fe_GetMenuItem(void) { return CurrentMenu; }
int32_t mm_IsMenuBarOpen(void) { return gBarOpen ? 1 : 0; }

QMX_Status mm_CloseMenuBarWindow(void)
{
  // Cleared before the window is closed, so mm_IsMenuBarOpen reports a closed bar even if closing
  // fails.
  gBarOpen = false;
  return mm_CloseWindow(&MenuWD);
}
// Only notes the item; the bar goes to it at the next fe_OpenDialogMenu.
void fe_SelectMenuItem(FrontEndDB *ctx, int32_t item) { fe_CtxWindows(ctx)->dialog.word5 = item; }

// Draws a frame two pixels thick from two hollow rectangles, the second one pixel further in: 36
// by 18 at (0, 2) is followed by 34 by 16 at (1, 3). The area keeps this colour afterwards, so the
// caller has to set its own again.
QMX_Status mm_SetFocus(ToolkitWindow *window, int32_t area, const RectRecord *rect, uint16_t colour)
{
  const ColorRecord c = {10, colour};
  MM_TRY(WN_DASetColor(window, area, &c, &scrfull));
  MM_TRY(WN_DADrawHollowRect(window, area, rect, &scrfull));
  const RectRecord inner = {rect->x + 1, rect->y + 1, rect->width - 2, rect->height - 2};
  return WN_DADrawHollowRect(window, area, &inner, &scrfull);
}

QMX_Status fe_UpdateMenuList(int32_t item, int32_t highlight, int32_t focus)
{
  // Focus without highlight is not a state of the bar: the frame needs the box of a highlighted
  // item.
  if (highlight == 0 && focus == 1) highlight = 1;
  MM_TRY(WN_WinRefresh(&MenuWD, 0, &scrfull));
  MM_TRY(WN_DAClearAll(&MenuWD, 0, &scrfull));
  MM_TRY(Colour(MM_BAR_TEXT));
  MM_TRY(WN_DASetGMode(&MenuWD, 0, 0, &scrfull));
  // The texts are printed without their cell backgrounds.
  const TranspRecord transparent = {1, MM_BAR_TEXT}, opaque = {0, MM_BAR_TEXT};
  const FontRecord font = {kFont, 1, 1, 0};
  const int32_t charWidth = gr_GetFontWidth(kFont);
  RectRecord focusBox = {0, kTextY, 0, kBoxHeight};
  for (int32_t i = 0; i < MM_MENU_ITEMS; ++i) {
    // The boxes adjoin, each x being the previous x plus its width (36 + 63 = 99), and the last
    // ends at 471 of the bar's 480 pixels. A new width shifts all the boxes after it.
    const MmMenuBox &box = MenuStringFull[i];
    const uint8_t *text = cl_GetLangString(box.textId);
    char buffer[11] = {};
    // The first byte of a language string is its length and the text follows. The cap of 10 leaves
    // the last of the 11 bytes as terminator, and a missing string prints as empty.
    const int32_t length = text ? std::min<int32_t>(text[0], 10) : 0;
    if (length > 0) std::memcpy(buffer, text + 1, static_cast<size_t>(length));
    const int32_t textWidth = charWidth * length;
    // The chosen item is shown inverted: its box is filled with the text colour, then the text is
    // printed in the ground colour. The fill needs the opaque setting and the print the
    // transparent one, hence the switching.
    if (i == item && highlight) {
      const RectRecord fill = {box.x, kTextY, box.width, kBoxHeight};
      MM_TRY(WN_DASetTransparency(&MenuWD, 0, &opaque));
      MM_TRY(WN_DADrawRectangle(&MenuWD, 0, &fill, &scrfull));
      MM_TRY(Colour(MM_BAR_BACK));
      focusBox = fill;
    }
    // Centres the text in its box. With characters 8 pixels wide, 5 of them in the 63-pixel box at
    // 36 start at 36 + (63 - 40) / 2 = 47.
    const PointRecord at = {box.x + (box.width - textWidth) / 2, kTextY};
    MM_TRY(WN_DASetTransparency(&MenuWD, 0, &transparent));
    MM_TRY(WN_DAPrintString(&MenuWD, 0, &font, &at, buffer, &scrfull));
    MM_TRY(WN_DASetTransparency(&MenuWD, 0, &opaque));
    // Undoes the inverted colour, or the items after the chosen one would be printed in the ground
    // colour and vanish.
    MM_TRY(Colour(MM_BAR_TEXT));
  }
  // Red marks the bar as having the focus. With highlight alone the frame takes the colour of the
  // fill and merges with it; with neither it takes the ground colour.
  const uint16_t frame = !highlight && !focus ? MM_BAR_BACK : highlight && !focus ? MM_BAR_TEXT : MM_FOCUS_RED;
  MM_TRY(mm_SetFocus(&MenuWD, 0, &focusBox, frame));
  MM_TRY(Colour(MM_BAR_TEXT));
  return WN_WinRefresh(&MenuWD, 1, &scrfull);
}

QMX_Status fe_OpenDialogMenu(FrontEndDB *ctx, int32_t highlight)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (DataWindowShown(ctx)) {
    if (hdr->status == FE_ST_PLAN) {
      MM_TRY(fe_CloseSpotWindow(ctx));
      edit->spotState = 1;
      MM_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_PLAN_PAGE_CLOSE, 0));
      MM_TRY(fe_CloseSpotWindow(ctx));
      edit->spotState = 1;
    } else if (hdr->status == FE_ST_NAVIGATION) {
      // Has to be read before the close request, after which there is no current page to remember.
      gPageUnderMenu = wins->navWinId;
      MM_TRY(fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_CLOSE, 0));
    }
  }
  MM_TRY(fe_ShuttleRescaling(ctx, 0, 0, 0, 0));
  if (wins->navWinId == FE_PAGE_TIDE_INFO && fe_CtxPortDb(ctx)->portDbPresent == 2) {
    // From the general-information window the menu key goes straight to the
    // goto-nearest search.
    hdr->prevStatus = hdr->status;
    hdr->status = FE_ST_DIALOG;
    QMX_Status st = QMX_SUCCESS;
    if (GN_IsServicePresent(kGotoNearestService)) {
      // The list gets shorter by one, and by one more for each of the other two services present:
      // a length of 8 becomes 5 when both are there.
      int32_t length = GN_ServicesListLength() - 1;
      if (GN_IsServicePresent(kTideService)) --length;
      if (fe_OtherServicePresent()) --length;
      GN_SetServicesListLength(length);
      st = fe_GotoNearestSelectOptEvent(ctx);
      if (qmx_IsFatal(st)) return st;
    }
    hdr->status = hdr->prevStatus;
    hdr->prevStatus = FE_ST_DIALOG;
    return st;
  }
  // word5 is set by other code, so it is forced into 0 to 8 before it indexes the table: -1 gives
  // 0 and 12 gives 8.
  CurrentMenu = std::clamp(wins->dialog.word5, 0, MM_MENU_ITEMS - 1);
  MM_TRY(mm_OpenWindow(&MenuWD, -1, -1));
  gBarOpen = true;
  MM_TRY(fe_UpdateMenuList(CurrentMenu, highlight, highlight));
  return fe_OpenSubMenuWindow(ctx, CurrentMenu);
}

QMX_Status fe_MenuMoveEvent(FrontEndDB *ctx)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  const int32_t move = d.moveDir;
  if (move == 3 || move == 4) {
    MM_TRY(fe_CloseSubMenuWindow(ctx, CurrentMenu));
    // Both directions wrap round. Adding the item count first keeps the left move from going
    // negative: from item 0 it gives (0 + 9 - 1) % 9 = 8, and right from 8 gives 0.
    CurrentMenu = move == 3 ? (CurrentMenu + MM_MENU_ITEMS - 1) % MM_MENU_ITEMS : (CurrentMenu + 1) % MM_MENU_ITEMS;
    MM_TRY(fe_OpenSubMenuWindow(ctx, CurrentMenu));
    return fe_UpdateMenuList(CurrentMenu, 1, 1);
  }
  if (move != 2) return QMX_SUCCESS;
  const int32_t item = CurrentMenu;
  // An item that could only show a message has nothing to take the focus, so the down key leaves
  // the bar as it is.
  const bool messageOnly = d.mode == MM_ITEM_MESSAGE;
  if ((item == MM_ITEM_LATLON || item == MM_ITEM_PORT || item == MM_ITEM_NEAR || item == MM_ITEM_RANGE_BEARING) &&
      messageOnly)
    return QMX_SUCCESS;
  // The focus leaves the bar: the red frame goes, but the item stays highlighted above its window.
  MM_TRY(fe_UpdateMenuList(CurrentMenu, 1, 0));
  // Remembers who had the focus. fe_DeactivateSubMenu reads it to decide whether the focus returns
  // to the bar, so it must be saved before id changes below.
  d.subState = d.id;
  const bool shown = d.mode == MM_ITEM_SHOWN;
  switch (item) {
  case MM_ITEM_LATLON:
    if (shown) {
      d.id = FE_DLG_GOTO_LATLON;
      return gm_LATLON_SetFocus(ctx);
    }
    return QMX_SUCCESS;
  case MM_ITEM_SETUP: return mm_ActivateSetupMenu(ctx, 2);
  case MM_ITEM_PORT:
    if (shown) {
      d.id = FE_DLG_GOTO_PORT;
      return PortCall(&MmUpcalls::focusPort, ctx);
    }
    return QMX_SUCCESS;
  case MM_ITEM_NEAR:
    if (!shown) return QMX_SUCCESS;
    d.id = FE_DLG_NEAREST_MENU;
    return fd_GotoNearestMoveOptEvent(ctx);
  case MM_ITEM_WIN: return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_SELECTION_FOCUS, 2);
  case MM_ITEM_ROUTE:
  case MM_ITEM_TRACK:
  case MM_ITEM_MARKER: return fe_RTM_SetFocus(ctx, item);
  case MM_ITEM_RANGE_BEARING:
    if (shown) {
      d.id = FE_DLG_GOTO_RANGE_BEARING;
      return gm_RandB_SetFocus(ctx);
    }
    return QMX_SUCCESS;
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_OpenSubMenuWindow(FrontEndDB *ctx, int32_t item)
{
  // Set ahead of the opening call, so that a later change to the message mode is not overwritten.
  fe_CtxWindows(ctx)->dialog.mode = MM_ITEM_SHOWN;
  switch (item) {
  case MM_ITEM_LATLON: return gm_LATLON_Open(ctx);
  case MM_ITEM_SETUP: return mm_ShowSetupMenu(-1, 0);
  case MM_ITEM_PORT: return PortCall(&MmUpcalls::openPort, ctx);
  case MM_ITEM_NEAR: return fe_OpenGotoNearestWindow(ctx);
  case MM_ITEM_WIN: return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_SELECTION_OPEN, 0);
  case MM_ITEM_ROUTE: MM_TRY(fd_DrawRouteInfo(ctx)); return fe_ShowRTMMenu(ctx, MM_ITEM_ROUTE, 1);
  case MM_ITEM_TRACK:
    MM_TRY(fe_ShowRTMMenu(ctx, MM_ITEM_TRACK, 1));
    GotoTrkInfo = 0;
    return gm_TRACK_Open(ctx);
  case MM_ITEM_MARKER:
    MM_TRY(fe_ShowRTMMenu(ctx, MM_ITEM_MARKER, 1));
    MM_TRY(gm_MARK_Open(ctx));
    return fe_ShowSubMarkWindow(ctx, 1);
  case MM_ITEM_RANGE_BEARING: return gm_RandB_Open(ctx);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_CloseSubMenuWindow(FrontEndDB *ctx, int32_t item)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  // Only the position and route items look at this. The other windows are closed the same way
  // whether they show a dialog or a message.
  const bool shown = d.mode == MM_ITEM_SHOWN;
  switch (item) {
  case MM_ITEM_LATLON: return shown ? gm_LATLON_Close(ctx) : QMX_SUCCESS;
  case MM_ITEM_SETUP:
    if (d.id == MM_DLG_SETUP_MENU) {
      // The row the setup list stands on picks the sub-window to deal with, so it is read before
      // the list is hidden.
      int32_t element = 0;
      MM_TRY(mm_GetListElem(&SetupMenuWD, &element));
      if (d.word4 == 0) MM_TRY(mm_OpenSetupSubWin(ctx, element, 0, 0));
    }
    return mm_HideSetupMenu();
  case MM_ITEM_PORT: return PortCall(&MmUpcalls::closePort, ctx);  // the dialog or its message
  case MM_ITEM_NEAR: return fe_CloseGotoNearestWindow(ctx);        // the menu or its message
  case MM_ITEM_RANGE_BEARING: return gm_RandB_Close(ctx);          // the dialog or its message
  case MM_ITEM_WIN: return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_SELECTION_CLOSE, 0);
  case MM_ITEM_ROUTE:
    if (d.id == FE_DLG_ROUTE_MENU) {
      if (d.subState == FE_DLG_ROUTE_OPTIONS) MM_TRY(mm_SubRoute2WinLeave(ctx));
      MM_TRY(fe_ShowRTMMenu(ctx, MM_ITEM_ROUTE, 0));
      d.id = FE_DLG_MENU_BAR;
      MM_TRY(fe_ShowRTMMenu(ctx, MM_ITEM_ROUTE, 0));
      d.id = FE_DLG_MENU_BAR;
    } else {
      MM_TRY(fe_ShowRTMMenu(ctx, MM_ITEM_ROUTE, 0));
      if (RecallOpenFlag == 1) MM_TRY(mm_CloseRecallWindow(ctx));
    }
    return shown ? fd_RouteInfoLeaveEvent(ctx) : HideMessage();
  case MM_ITEM_TRACK:
    MM_TRY(gm_TRACK_Close(ctx, d.moveDir));  // the list or its "no track" line
    // The recall list is closed here only with a card present and the dialog in the track options.
    if (cfa_IsPresent() == 1 && d.id == MM_DLG_TRACK_OPTIONS) MM_TRY(fd_CloseRecallTracks(ctx));
    MM_TRY(fe_ShowRTMMenu(ctx, MM_ITEM_TRACK, 0));
    if (RecallOpenFlag == 1) MM_TRY(mm_CloseRecallWindow(ctx));
    if (ColorFlag == 1) {
      MM_TRY(fd_ClosePaletteMenu2(ctx));
      // Cleared after the palette has closed, so a failed closing leaves the flag set.
      ColorFlag = 0;
    }
    return QMX_SUCCESS;
  case MM_ITEM_MARKER:
    MM_TRY(gm_MARK_Close(ctx, d.moveDir));  // the list or its message
    if (RecallOpenFlag == 1) MM_TRY(mm_CloseRecallWindow(ctx));
    MM_TRY(fe_ShowSubMarkWindow(ctx, 0));
    // The marker item's own menu was opened first and closes last, after the windows that were
    // opened over it.
    return fe_ShowRTMMenu(ctx, MM_ITEM_MARKER, 0);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_CloseSimpleMenu(FrontEndDB *ctx)
{
  MM_TRY(CloseItemAndBar(ctx));
  // Unlike fe_CloseDialogMenu this leaves status and prevStatus alone. The plan status is
  // therefore still in prevStatus, and the coordinate windows have to be enabled as if it were
  // current.
  if (fe_CtxHeader(ctx)->prevStatus == FE_ST_PLAN) MM_TRY(EnableCoordsAsPlan(ctx));
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
  return QMX_SUCCESS;
}

QMX_Status fe_CloseDialogMenu(FrontEndDB *ctx, int32_t restore)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(CloseItemAndBar(ctx));
  // The status from before the menu becomes current again, and the branches below depend on it.
  // Without restore the function stops after this, and no page or coordinate window is brought
  // back.
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  wins->dialog.id = FE_DLG_NONE;
  if (!restore) return QMX_SUCCESS;
  if (hdr->status == FE_ST_PLAN) {
    MM_TRY(fe_ChooseWhichWindowToSwap(ctx));
    int32_t x = 0, y = 0, w = 0, h = 0;
    fe_GetMergedChartArea(&x, &y, &w, &h);
    // Recentres the chart on the middle of the merged area: one that starts at x 100 and is 380
    // wide gives 100 + 190 = 290.
    MM_TRY(fe_ShuttleCentering(ctx, x + w / 2, y + h / 2));
    return fe_EnableCoordsWindows(ctx);
  }
  if (hdr->status == FE_ST_NAVIGATION) {
    // Closing the page left no current page: the one under the menu comes
    // back (with its data column, range window and datum label), unless a
    // menu item chose another.
    if (wins->navWinId == FE_PAGE_NONE) wins->navWinId = gPageUnderMenu;
    // Forgotten once used, so that a later closing cannot bring back a page from an earlier menu.
    gPageUnderMenu = FE_PAGE_NONE;
    // The depth graph gives way to the satellites page when there is no depth or no fix to draw
    // from.
    if (wins->navWinId == FE_PAGE_DEPTH_GRAPH && !EchoSounderUsable(ctx)) wins->navWinId = FE_PAGE_SATELLITES;
    return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_OPEN, 0);
  }
  gPageUnderMenu = FE_PAGE_NONE;
  return QMX_SUCCESS;
}

QMX_Status fe_DeactivateSubMenu(FrontEndDB *ctx, int32_t item)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  // The track and port dialogs always give the focus back to the bar. The other four do so only if
  // subState shows that they were entered from it, as fe_MenuMoveEvent records; otherwise their id
  // stays.
  if (d.id == FE_DLG_GOTO_TRACK || d.id == FE_DLG_GOTO_PORT)
    d.id = FE_DLG_MENU_BAR;
  else if ((d.id == FE_DLG_GOTO_MARK || d.id == FE_DLG_NEAREST_MENU || d.id == FE_DLG_GOTO_RANGE_BEARING ||
            d.id == FE_DLG_GOTO_LATLON) &&
           d.subState == FE_DLG_MENU_BAR)
    d.id = FE_DLG_MENU_BAR;
  // The item is noted in word5, so the next opening of the menu starts on it.
  d.word5 = item;
  d.mode = MM_ITEM_SHOWN;
  return QMX_SUCCESS;
}

QMX_Status fe_RouteInfoGotoEvent(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // This test and the answer below come before anything is closed, so a refused goto leaves the
  // menu as it was.
  if (fe_CtxFix(ctx)->fixState == 6) return QMX_SUCCESS;
  int32_t answer = 0;
  MM_TRY(fd_GotoWpCheckInit(ctx, &answer));
  if (answer == 2) return QMX_SUCCESS;
  int32_t index = 0;
  // The waypoint is read while the route window is still open; the next call closes it.
  MM_TRY(fd_GetWayPoint(ctx, &index));
  MM_TRY(CloseItemAndBar(ctx));
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  // Asked only after the status has been put back, because DataWindowShown and the choice of
  // request both go by it.
  if (DataWindowShown(ctx)) {
    MM_TRY(hdr->status == FE_ST_PLAN ? fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_PLAN_PAGE_CLOSE, 0)
                                     : fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_CLOSE, 0));
  }
  MM_TRY(fd_GotoWpInit(ctx));
  const QMX_Status st = fd_RouteInfoSelOptEvent(ctx, index);
  // The navigation page becomes current only when the goto has started; on any other result
  // navWinId is not set here.
  if (st == QMX_SUCCESS) fe_CtxWindows(ctx)->navWinId = FE_PAGE_NAVIGATION;
  return st;
}
