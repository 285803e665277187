// The route, track and mark menu: the strip of cells under the menu bar's
// "Route", "Track" and "Marker" items, its keys and its actions.
#include "userdata/menu/ud_rtm_menu.h"

#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/fe_dialog_ids.h"
#include "gui/gui.h"
#include "kernel/tasks/qmx_page.h"
#include "userdata/menu/cat_catalogue.h"
#include "userdata/windows/mk_window.h"
#include "userdata/windows/palette_pads.h"
#include "userdata/routes/ri_route_info.h"
#include "userdata/routes/rt_route.h"
#include "userdata/tracks/tk_list.h"
#include "userdata/tracks/trk_track.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

// Paints and operates a single strip window, gStrip, whose cells depend on gItem, the item it is
// open for, and on CurrentRTMMenu, the current cell. fe_ShowRTMMenu opens and fills it, and later
// repaints go through fe_UpdateRTMMenu, which ignores requests for an item that is not open.
// Moving sideways opens and closes the recall list and the colour palette along with their cells,
// DOWN hands the keys to the window below, and selecting a cell acts on the route, tracks or
// marks. Setting dialog.id back to FE_DLG_RTM_MENU returns the keys to the strip.
int32_t CurrentRTMMenu = 2;
// Set after the first opening of the track strip, so that fe_ShowRTMMenu calls mm_ColorBox only
// that once.
int32_t InitColor = 0;
// 1 while the vertical palette hangs under the colour cell. It is set in MoveAlong and cleared
// wherever that palette is closed on leaving the cell.
int32_t ColorFlag = 0;

namespace {

#define RM_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kStripY = 196, kStripHeight = 20, kFont = 4;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x000E, kRed = 0xF800, kBlack = 0x0000;
constexpr int32_t kReverse = 634, kRecall = 635, kSaveAll = 492, kDeleteAll = 482, kStart = 636, kStop = 637;
constexpr int32_t kColourCell = 3, kStartStopCell = 2;
constexpr int32_t kAlarmDeleteRoute = 5, kAlarmDeleteTracks = 7, kAlarmDeleteMarks = 10, kAlarmNoRoute = 20,
                  kAlarmMarksDisabled = 59, kAlarmNoTrack = 72, kAlarmNoMarks = 74;

// The position in each table is the cell number that the select functions switch on, so reordering
// a table means changing their cases, the recall cell numbers and fe_CheckForRTMStoreOption too.
const int32_t RouteLangIdx[4] = {kReverse, kRecall, kSaveAll, kDeleteAll};
// The 0 stands for the colour cell, which shows a colour box and no text. The start entry is not
// read for display, as fe_RTMCellLabel picks start or stop itself.
const int32_t TrackLangIdx[5] = {kRecall, kSaveAll, kStart, 0, kDeleteAll};
const int32_t MarkerLangIdx[3] = {kRecall, kSaveAll, kDeleteAll};
// With the margin of 2 the cells end at 2 + 470 = 472, inside the strip's 480 pixels.
const int32_t kTrackWidth[5] = {118, 118, 91, 25, 118};

MkDrawWindow gStrip;
int32_t gItem = 0;  // the item whose strip is open (0 none)

FrontEndDB *Ctx() { return fe_GetFrontendDB(); }

QMX_Status Fill(int32_t x, int32_t w, uint16_t colour)
{
  const ColorRecord c = {WDA_DRAW, colour};
  RM_TRY(WN_DASetColor(&gStrip.win, 0, &c, &scrfull));
  const RectRecord r = {x, 0, w, kStripHeight};
  return WN_DADrawRectangle(&gStrip.win, 0, &r, &scrfull);
}

// The number of marks, under the marker page's lock.
QMX_Status CountMarks(int16_t *count)
{
  *count = 0;
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_MARKS];
  QMX_Status st = qmx_LockPage(page);
  if (qmx_IsFatal(st)) return st;
  // page->data is read only under the lock. Without data the count stays 0 and callers see no
  // marks.
  if (page->data) st = rtm_GetCountOfLine(static_cast<const RTMPage *>(page->data), count);
  const QMX_Status unlock = qmx_UnlockPage(page);
  // A failed count takes precedence over the unlock status, but the page is unlocked either way.
  return qmx_IsFatal(st) ? st : unlock;
}

// The ends do not wrap: on the track strip, cell 5 becomes 4 and cell -1 becomes 0.
int32_t Clamp(int32_t cell, int32_t item)
{
  const int32_t last = fe_RTMCellCount(item) - 1;
  return cell < 0 ? 0 : cell > last ? last : cell;
}

// Cell `cell` drawn focused (the keys on the strip), the others plain.
QMX_Status FocusCell(FrontEndDB *ctx, int32_t cell)
{
  const int32_t old = CurrentRTMMenu;
  CurrentRTMMenu = cell;
  // The old cell is painted plain first, otherwise two cells would look focused. When the cell is
  // unchanged this is skipped and the cell just gets the focus back.
  if (old != cell) RM_TRY(fe_UpdateRTMMenu(gItem, old, 0, 0));
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_RTM_MENU;
  return fe_UpdateRTMMenu(gItem, cell, 0, 1);
}

// The cell stays current while the keys go to a window below it.
QMX_Status CurrentBelow(void) { return fe_UpdateRTMMenu(gItem, CurrentRTMMenu, 1, 0); }

QMX_Status LeaveMenu(FrontEndDB *ctx) { return ud_CloseDialogMenu(ctx, 1); }

QMX_Status MoveAlong(FrontEndDB *ctx, int32_t move)
{
  const int32_t item = gItem;
  const int32_t from = CurrentRTMMenu;
  const int32_t to = Clamp(from + (move == 4 ? 1 : -1), item);
  // At either end of the strip nothing is closed or reopened, so a list or palette under the end
  // cell stays as it is.
  if (to == from) return QMX_SUCCESS;
  // The palette belongs to the colour cell alone and is closed before the focus moves on. Going
  // right from cell 2 opens it at 3, and going right again closes it on the way to 4.
  if (item == MM_ITEM_TRACK && from == kColourCell) {
    RM_TRY(fd_ClosePaletteMenu2(ctx));
    ColorFlag = 0;
  }
  // Recall is the second cell on the route strip but the first on the track and marker strips.
  const int32_t recallCell = item == MM_ITEM_ROUTE ? 1 : 0;
  if (RecallOpenFlag == 1 && to != recallCell) RM_TRY(mm_CloseRecallWindow(ctx));
  RM_TRY(FocusCell(ctx, to));
  if (to == recallCell) RM_TRY(mm_OpenRecallWindow(ctx, item));
  if (item == MM_ITEM_TRACK && to == kColourCell) {
    RM_TRY(fd_OpenPaletteMenu(ctx));
    // fd_OpenPaletteMenu has made the palette the current dialog. This takes the keys back, so
    // left and right still move along the strip until DOWN enters the palette.
    fe_CtxWindows(ctx)->dialog.id = FE_DLG_RTM_MENU;
    ColorFlag = 1;
  }
  return QMX_SUCCESS;
}

QMX_Status TrackDown(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t cell = CurrentRTMMenu;
  // Without tracks only the recall and colour cells lead anywhere, since neither needs a recorded
  // track.
  if (TrackCount < 1 && cell != 0 && cell != kColourCell) return QMX_SUCCESS;
  if (cell == 0 && RecallOpenFlag != 1) return QMX_SUCCESS;
  if (cell == kColourCell) {
    RM_TRY(CurrentBelow());
    return fd_SetFocustoTrackColorWin(ctx);
  }
  if (cell == 0) {
    RM_TRY(CurrentBelow());
    return fd_RecallTrackFocus(ctx);
  }
  // The remaining cells lead to the track window, and only while it is on display.
  if (wins->dialog.mode != MM_ITEM_SHOWN || TrackCount < 1) return QMX_SUCCESS;
  RM_TRY(CurrentBelow());
  wins->dialog.subState = FE_DLG_RTM_MENU;
  return gm_TRACK_SetFocus(ctx, 0, 1);
}

QMX_Status RouteDown(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t cell = CurrentRTMMenu;
  const bool empty = fe_IsRouteEmpty() != 0;
  // An empty route blocks every cell but recall, which works on stored routes.
  if (empty && cell != 1) return QMX_SUCCESS;
  if (cell == 1 && RecallOpenFlag != 1) return QMX_SUCCESS;
  RM_TRY(CurrentBelow());
  if (cell == 1) return fe_SetFocusToRecallWindow(ctx);
  if (wins->dialog.mode != MM_ITEM_SHOWN) return QMX_SUCCESS;
  // Records the strip as the dialog the route information was entered from.
  wins->dialog.subState = FE_DLG_RTM_MENU;
  wins->dialog.id = FE_DLG_ROUTE_INFO;
  return QMX_SUCCESS;
}

QMX_Status MarkDown(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t cell = CurrentRTMMenu;
  int16_t marks = 0;
  RM_TRY(CountMarks(&marks));
  // Same rule as for tracks: without marks only the recall cell can be left downwards.
  if (marks == 0 && cell != 0) return QMX_SUCCESS;
  if (cell == 0 && RecallOpenFlag != 1) return QMX_SUCCESS;
  RM_TRY(CurrentBelow());
  if (cell == 0) return fd_RecallMarkFocus(ctx);
  if (wins->dialog.mode != MM_ITEM_SHOWN) return QMX_SUCCESS;
  wins->dialog.subState = FE_DLG_RTM_MENU;
  return gm_MARK_SetFocus(ctx);
}

QMX_Status TrackSelect(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (CurrentRTMMenu) {
  case kStartStopCell:
    if (hdr->prevStatus == FE_ST_NAVIGATION) fe_EnableEblVrmFlag();
    // The label is refreshed last, after tracking has changed; if the menu has closed the strip by
    // then, fe_SetTrackLabel does nothing.
    RM_TRY(fe_ToggleTracking(ctx));
    RM_TRY(LeaveMenu(ctx));
    return fe_SetTrackLabel(ctx);
  case 4:
    if (hdr->prevStatus == FE_ST_NAVIGATION) fe_EnableEblVrmFlag();
    // Nothing is deleted here. The cell only raises an alarm, a different one when there are no
    // tracks.
    return fe_SetAlarmToShow(TrackCount < 1 ? kAlarmNoTrack : kAlarmDeleteTracks);
  case 1:
    // An automatic track is enough to open the store catalogue, even when TrackCount is 0.
    if (TrackCount < 1 && fe_Check_AutoTrackPresence() == 0) return fe_SetAlarmToShow(kAlarmNoTrack);
    wins->dialog.subState = FE_DLG_RTM_MENU;
    return fd_OpenStoreCatalogue(ctx, MM_ITEM_TRACK);
  default: return QMX_SUCCESS;
  }
}

QMX_Status RouteSelect(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const bool empty = fe_IsRouteEmpty() != 0;
  switch (CurrentRTMMenu) {
  case 0:
    if (empty) return fe_SetAlarmToShow(kAlarmNoRoute);
    RM_TRY(fe_ReverseRoute(ctx));
    return LeaveMenu(ctx);
  case 2:
    if (empty) return fe_SetAlarmToShow(kAlarmNoRoute);
    wins->dialog.subState = FE_DLG_RTM_MENU;
    return fd_OpenStoreCatalogue(ctx, MM_ITEM_ROUTE);
  case 3:
    if (fe_CtxHeader(ctx)->prevStatus == FE_ST_NAVIGATION) fe_EnableEblVrmFlag();
    return fe_SetAlarmToShow(empty ? kAlarmNoRoute : kAlarmDeleteRoute);
  // MoveAlong stops at cell 3 on the route strip, so this value does not come from moving along
  // the cells.
  case 4: return mm_ShowInputSpeed(ctx);  // the route information's speed field
  default: return QMX_SUCCESS;
  }
}

QMX_Status MarkSelect(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Comes before the count, so with this display setting every marker cell gives the same alarm.
  if (fe_CtxChart(ctx)->markerDisplay == 1) return fe_SetAlarmToShow(kAlarmMarksDisabled);
  int16_t marks = 0;
  RM_TRY(CountMarks(&marks));
  switch (CurrentRTMMenu) {
  case 2: return fe_SetAlarmToShow(marks == 0 ? kAlarmNoMarks : kAlarmDeleteMarks);
  case 1:
    if (marks == 0) return fe_SetAlarmToShow(kAlarmNoMarks);
    wins->dialog.subState = FE_DLG_RTM_MENU;
    return fd_OpenStoreCatalogue(ctx, MM_ITEM_MARKER);
  default: return QMX_SUCCESS;
  }
}

}  // namespace

// Also serves as the test for a valid item: 0 means that the item has no strip, and callers then
// return without doing anything.
int32_t fe_RTMCellCount(int32_t item)
{
  switch (item) {
  case MM_ITEM_ROUTE: return 4;
  case MM_ITEM_TRACK: return 5;
  case MM_ITEM_MARKER: return 3;
  default: return 0;
  }
}

int32_t fe_RTMCellLabel(int32_t item, int32_t cell, uint32_t trackStatus)
{
  // Guards the table reads below. Items without a strip have no cells and leave here, so the
  // default case is reached for tracks only.
  if (cell < 0 || cell >= fe_RTMCellCount(item)) return 0;
  switch (item) {
  case MM_ITEM_ROUTE: return RouteLangIdx[cell];
  case MM_ITEM_MARKER: return MarkerLangIdx[cell];
  default:
    // Track states 2 and 4 offer stop; any other state offers start.
    if (cell == kStartStopCell) return trackStatus == 2 || trackStatus == 4 ? kStop : kStart;
    return TrackLangIdx[cell];
  }
}

void fe_RTMCellBox(int32_t item, int32_t cell, int32_t *x, int32_t *y, int32_t *w, int32_t *h)
{
  *y = kStripY;
  *h = kStripHeight;
  if (item == MM_ITEM_TRACK) {
    int32_t at = 2;
    // Track cells differ in width, so the left edge is the sum of those before it. The colour cell
    // gets 2 + 118 + 118 + 91 = 329, which is also where its palette is opened.
    for (int32_t c = 0; c < cell && c < 5; ++c) at += kTrackWidth[c];
    *x = at;
    *w = kTrackWidth[cell < 0 || cell > 4 ? 0 : cell];
    return;
  }
  *w = item == MM_ITEM_MARKER ? 158 : 118;
  *x = 2 + *w * cell;
}

QMX_Status fe_UpdateRTMMenu(int32_t item, int32_t cell, int32_t current, int32_t focused)
{
  // Requests for a closed strip, another item or a missing cell succeed without drawing. Callers
  // rely on this when they pass an old cell number or repaint after the strip may have gone.
  if (!gStrip.shown || item != gItem || cell < 0 || cell >= fe_RTMCellCount(item)) return QMX_SUCCESS;
  FrontEndDB *ctx = Ctx();
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  int32_t x = 0, y = 0, w = 0, h = 0;
  fe_RTMCellBox(item, cell, &x, &y, &w, &h);
  const bool reverse = current || focused;
  // Filling the whole cell wipes the previous text and frame, so a cell can be repainted in any
  // state without clearing the strip.
  RM_TRY(Fill(x, w, reverse ? kInk : kPaper));
  const bool colourCell = item == MM_ITEM_TRACK && cell == kColourCell;
  if (colourCell) {
    const ColorRecord c = {WDA_DRAW, fe_PCONST_GetDefaultTrackColor(hdr->constDB)};
    RM_TRY(WN_DASetColor(&gStrip.win, 0, &c, &scrfull));
    const RectRecord box = {x + 4, 6, 18, 8};
    RM_TRY(WN_DADrawRectangle(&gStrip.win, 0, &box, &scrfull));
  } else {
    // The first byte of the string is its length and the text follows it. At most 15 characters
    // are copied, which leaves the last byte of the 16 as terminator; a null string gives an empty
    // label.
    const uint8_t *s = cl_GetLangString(fe_RTMCellLabel(item, cell, fe_PCONST_GetTrackStat(hdr->constDB)));
    char label[16] = {};
    const int32_t length = s == nullptr ? 0 : (s[0] < 15 ? s[0] : 15);
    if (length > 0) std::memcpy(label, s + 1, static_cast<size_t>(length));
    const int32_t cw = gr_GetFontWidth(kFont);
    const ColorRecord c = {WDA_DRAW, reverse ? kPaper : kInk};
    RM_TRY(WN_DASetColor(&gStrip.win, 0, &c, &scrfull));
    // Centred by character count times font width. If the font were 8 wide, 7 characters in a cell
    // of 118 would start at (118 - 56) / 2 = 31.
    RM_TRY(mk_PrintOnDrawWindow(&gStrip, kFont, x + (w - cw * length) / 2, 3, label));
  }
  // Focus wins over current: red while the keys are on the cell, black while they are in a window
  // below it, and paper colour when it is neither.
  const uint16_t frame = focused ? kRed : current ? kBlack : kPaper;
  const RectRecord r = {x, 0, w, kStripHeight};
  RM_TRY(ud_SetFocus(&gStrip.win, 0, &r, frame));
  return WN_WinRefresh(&gStrip.win, 1, &scrfull);
}

QMX_Status fe_ShowRTMMenu(FrontEndDB *ctx, int32_t item, int32_t open)
{
  if (fe_RTMCellCount(item) == 0) return QMX_SUCCESS;
  if (!open) {
    // Closing names its item, so a request for one item cannot close the strip of another opened
    // since.
    if (!gStrip.shown || gItem != item) return QMX_SUCCESS;
    gStrip.shown = 0;
    gItem = 0;
    return WN_WinClose(&gStrip.win, 0, kStripY, &scrfull);
  }
  RM_TRY(mk_MakeDrawWindow(&gStrip, 480, kStripHeight));
  if (!gStrip.shown) RM_TRY(WN_WinOpen(&gStrip.win, 0, kStripY, &scrfull));
  gStrip.shown = 1;
  // Must be set, like the shown flag, before the cells are painted, because fe_UpdateRTMMenu skips
  // any item that is not the open one.
  gItem = item;
  // The window is reused when the item changes, and the cells of the items differ in number and
  // width, so remains of the old strip have to go.
  RM_TRY(WN_DAClearAll(&gStrip.win, 0, &scrfull));
  // The starting cell is "Save All" for routes and markers, but start/stop for tracks.
  CurrentRTMMenu = item == MM_ITEM_MARKER ? 1 : 2;
  for (int32_t c = 0; c < fe_RTMCellCount(item); ++c) RM_TRY(fe_UpdateRTMMenu(item, c, 0, 0));
  if (item == MM_ITEM_TRACK && !InitColor) {
    RM_TRY(mm_ColorBox(ctx));
    InitColor = 1;
  }
  return QMX_SUCCESS;
}

QMX_Status mm_ColorBox(FrontEndDB *ctx)
{
  fe_PCONST_SetItemToColor(fe_CtxHeader(ctx)->constDB, 2);
  if (gItem != MM_ITEM_TRACK) return QMX_SUCCESS;
  // While the keys are in the palette the dialog id is a different one, so the cell is then drawn
  // without focus.
  const bool focused = CurrentRTMMenu == kColourCell && fe_CtxWindows(ctx)->dialog.id == FE_DLG_RTM_MENU;
  return fe_UpdateRTMMenu(MM_ITEM_TRACK, kColourCell, 0, focused ? 1 : 0);
}

QMX_Status fe_RTM_SetFocus(FrontEndDB *ctx, int32_t item)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  wins->dialog.id = FE_DLG_RTM_MENU;
  wins->dialog.word4 = CurrentRTMMenu;
  // Opening a strip resets CurrentRTMMenu, so the cell focused below can differ from the one a
  // caller set beforehand.
  if (gItem != item) RM_TRY(fe_ShowRTMMenu(ctx, item, 1));
  return fe_UpdateRTMMenu(gItem, CurrentRTMMenu, 0, 1);
}

QMX_Status fe_SetFocusToSaveAll(FrontEndDB *ctx, int32_t item)
{
  if (fe_RTMCellCount(item) == 0) return QMX_SUCCESS;
  const int32_t old = CurrentRTMMenu;
  CurrentRTMMenu = item == MM_ITEM_MARKER ? 1 : 2;
  // The cell losing the focus is repainted here, because fe_RTM_SetFocus paints only the new one.
  if (old != CurrentRTMMenu) RM_TRY(fe_UpdateRTMMenu(gItem, old, 0, 0));
  return fe_RTM_SetFocus(ctx, item);
}

// The way back from the vertical palette when a step leaves its end.
QMX_Status fe_SetFocusOnTrkColor(FrontEndDB *ctx)
{
  fe_CtxWindows(ctx)->dialog.subState = MM_DLG_PALETTE;
  CurrentRTMMenu = kColourCell;
  return fe_RTM_SetFocus(ctx, MM_ITEM_TRACK);
}

QMX_Status fe_SetTrackLabel(FrontEndDB *)
{
  if (gItem != MM_ITEM_TRACK) return QMX_SUCCESS;
  return fe_UpdateRTMMenu(MM_ITEM_TRACK, kStartStopCell, 0, CurrentRTMMenu == kStartStopCell ? 1 : 0);
}

// Tells whether the current cell is "Save All": cell 2 for routes, cell 1 for tracks and markers,
// matching the label tables.
int32_t fe_CheckForRTMStoreOption(void)
{
  switch (gItem) {
  case MM_ITEM_ROUTE: return CurrentRTMMenu == 2 ? 1 : 0;
  case MM_ITEM_TRACK:
  case MM_ITEM_MARKER: return CurrentRTMMenu == 1 ? 1 : 0;
  default: return 0;
  }
}

// Gives the recall cell its focused look again for the recall dialog named; it leaves
// CurrentRTMMenu and the dialog id alone.
QMX_Status fe_UpdateRecall(FrontEndDB *, int32_t dialog)
{
  switch (dialog) {
  case FE_DLG_RECALL_ROUTE: return fe_UpdateRTMMenu(MM_ITEM_ROUTE, 1, 0, 1);
  case FE_DLG_RECALL_TRACK: return fe_UpdateRTMMenu(MM_ITEM_TRACK, 0, 0, 1);
  case FE_DLG_RECALL_MARKS: return fe_UpdateRTMMenu(MM_ITEM_MARKER, 0, 0, 1);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_DoSelectEffect(void) { return QMX_SUCCESS; }

QMX_Status fe_RTMMenuMoveEvent(FrontEndDB *ctx)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  switch (d.moveDir) {
  case 1:
    // The cell is drawn plain but CurrentRTMMenu is kept, so coming back from the menu bar to the
    // same open strip focuses the same cell.
    RM_TRY(fe_UpdateRTMMenu(gItem, CurrentRTMMenu, 0, 0));
    if (gItem == MM_ITEM_TRACK && CurrentRTMMenu == kColourCell && ColorFlag == 1) {
      RM_TRY(fd_ClosePaletteMenu2(ctx));
      ColorFlag = 0;
    }
    d.id = FE_DLG_MENU_BAR;
    return ud_UpdateMenuList(ud_GetMenuItem(), 1, 1);
  case 3:
  case 4: return MoveAlong(ctx, d.moveDir);
  case 2:
    switch (gItem) {
    case MM_ITEM_TRACK: return TrackDown(ctx);
    case MM_ITEM_ROUTE: return RouteDown(ctx);
    case MM_ITEM_MARKER: return MarkDown(ctx);
    default: return QMX_SUCCESS;
    }
  default: return QMX_SUCCESS;
  }
}

QMX_Status fe_RTMMenuSelectEvent(FrontEndDB *ctx)
{
  switch (gItem) {
  case MM_ITEM_TRACK: return TrackSelect(ctx);
  case MM_ITEM_ROUTE: return RouteSelect(ctx);
  case MM_ITEM_MARKER: return MarkSelect(ctx);
  default: return QMX_SUCCESS;
  }
}
