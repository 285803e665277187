// The setup pages: entering a page from the setup menu, the highlight
// moving along its rows with the value window of the highlighted row, the
// focus into a value window and back, leaving the page, and the value
// windows set from the settings record.
#include <cmath>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_redraw.h"
#include "frontend/task/fe_ctx_windows.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_display_setup.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/menubar/mm_setup_items.h"
#include "menus/mm_window.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/pages/fe_tags.h"

// Moves the focus between the setup menu, a page and the value window of a page's row, and fills
// the value windows from the settings. The item tables join a page and row to a window, a frame
// number and a dialog id. The dialog state carries the focus: its id names the page or value
// window that has the keys, and subState the one just left. On the way in a value window is framed
// and gets the id; on the way back its frame is erased before its list is reset. A few rows differ
// and are tested by page and row number.
uint8_t setupItem = 0;
// A redraw that is owed but held back while settings are changed; mm_HandRedrawFlag passes it on.
int32_t redrawFlag = 0;

namespace {

constexpr int32_t kArrowCode = 12;
// Positions in SetupSubWin, which follow the rows of the setup menu.
constexpr int32_t kNavigationPage = 2, kGeneralPage = 3, kOtherPage = 4, kAisPage = 5;

ToolkitWindow *Page(int32_t index) { return &SetupSubWin[index].window->win; }

QMX_Status Label(ToolkitWindow *w, int32_t label) { return WN_TLSetTextCode(w, label, kArrowCode, &scrfull); }

// A row without a value window: "Chart Info ..." and "Targets List...".
bool NoValueWindow(int32_t index, int32_t row)
{
  return (index == kOtherPage && row == 2) || (index == kAisPage && row == 3);
}

// The arrow label of a row: the Other page has none on row 2 and shows row
// 3's on label 2; the AIS page has none on row 3.
int32_t ArrowLabel(int32_t index, int32_t row)
{
  if (index == kOtherPage) return row == 2 ? -1 : row == 3 ? 2 : row;
  if (index == kAisPage) return row == 3 ? -1 : row;
  return row;
}

// The page and row of a value window's dialog id (false when none).
bool FindItem(int32_t dialog, int32_t *index, int32_t *row)
{
  // Searches the pages in order and takes the first row whose window has this id. Rows without a
  // window are skipped, so an id kept in such a row is not found.
  for (int32_t p = 0; p < MM_SETUP_PAGES; ++p) {
    const SetupSubItem *items = mm_PageItems(p);
    for (int32_t r = 0; r < SetupSubWin[p].rows; ++r) {
      if (items[r].window && items[r].dialogId == dialog) {
        *index = p;
        *row = r;
        return true;
      }
    }
  }
  // The welcome on/off window runs under its own id, not under its row's.
  if (dialog == FE_DLG_WELCOME_ON_OFF) {
    *index = kOtherPage;
    *row = 3;
    return true;
  }
  return false;
}

// Position of a stored value in a choice table; a value that is not in the table gives the
// fallback element, so the list gets a valid one.
int32_t IndexOf(const int32_t *values, int32_t count, int32_t value, int32_t otherwise)
{
  for (int32_t i = 0; i < count; ++i)
    if (values[i] == value) return i;
  return otherwise;
}

// The element a row's value window shows for the stored setting.
int32_t StoredElement(FrontEndDB *ctx, int32_t index, int32_t row)
{
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  // Switches are stored as 2 for on, while the lists show "On" as element 0.
  const auto onOff = [](uint32_t v) { return v == 2 ? 0 : 1; };
  const uint32_t unit = fe_PCONST_GetDepthUnit(db);
  const int32_t u = unit == 2 ? 1 : unit == 3 ? 2 : 0;
  // One line per depth unit (metres, feet, fathoms), with the same element for matching depths: 10
  // m, 30 ft and 5 fathoms are all element 1 of the safety contour. The values must agree with
  // those stored after a change of unit, otherwise the fallback element is shown.
  static const int32_t kSafety[3][5] = {{20, 10, 5, 2, 0}, {60, 30, 18, 6, 0}, {10, 5, 2, 1, 0}};
  static const int32_t kContour[3][4] = {{255, 20, 10, 5}, {255, 60, 30, 18}, {255, 10, 5, 2}};
  // Page and row packed into one number: row 5 of page 3 is 53. This holds as long as a page has
  // no more than 16 rows.
  switch (index * 16 + row) {
  case 0: {
    const uint32_t m = fe_PCONST_GetDispMode(db);
    return m == 3 ? 0 : m == 2 ? 2 : 1;
  }
  case 1: return IndexOf(kSafety[u], 5, fe_PCONST_GetSafetyContour(db), 4);
  case 2: return IndexOf(kContour[u], 4, fe_PCONST_GetDepthContour(db), 0);
  // The remainder keeps an out-of-range stored value within the seven choices.
  case 3: return static_cast<int32_t>(fe_PCONST_GetDepthContOnFly(db) % 7);
  case 4: return static_cast<int32_t>(fe_PCONST_GetAerialPhotos(db) % 3);
  case 5: return onOff(fe_PROTMODE_GetRotationOn(fe_PCONST_GetRotModePtr(db)));
  case 6: {
    const uint32_t d = fe_PCONST_GetChartDetail(db);
    return d == 1 ? 0 : d == 2 ? 1 : 2;
  }
  case 7: return onOff(fe_PCONST_GetOldEyes(db));
  case 8: return onOff(fe_PCONST_GetOverzoomOn(db));
  case 9: return fe_PCONST_GetPresentationINT(db) == 1 ? 1 : 0;
  // Icons up to 2 are their own element; higher values share element 3.
  case 10: return fe_PCONST_GetShipIcon(db) <= 2 ? fe_PCONST_GetShipIcon(db) : 3;
  case 16: return onOff(fe_PCONST_Get3DDisplayStatus(db, 0));
  case 17: return onOff(fe_PCONST_Get3DDisplayStatus(db, 1));
  case 18: return fe_PCONST_Get3DTextureMode(db) == 1 ? 1 : 0;
  case 32: return onOff(fe_PCALIB_GetCalibOnOff(fe_PCONST_GetCalibDataPtr(db)));
  case 34: return onOff(fe_PXTDLMT_GetXTDLimOnOff(fe_PCONST_GetXTDLimPtr(db)));
  case 48: return fe_PCONST_GetTimeMode(db) == 2 ? 0 : 1;
  case 49: {
    // The list order differs from the unit codes in its last two places: unit 4 is element 2 and
    // unit 3 is element 3.
    static const int32_t kUnits[4] = {1, 2, 4, 3};
    return IndexOf(kUnits, 4, static_cast<int32_t>(fe_PCONST_GetMDistUnit(db)), 0);
  }
  case 50: return u;
  case 51: return fe_PCONST_GetTempUnit(db) == 1 ? 1 : 0;
  case 52: return fe_PCONST_GetAngleMode(db) == 1 ? 1 : 0;
  case 53: {
    // Language codes in table order; the tags are listed En Fr Es De It
    // Dk Sv Nl Su No Gr.
    static const int32_t kTag[11] = {0, 1, 2, 3, 4, 5, 7, 9, 8, 6, 10};
    const uint32_t code = fe_PCONST_GetLanguage(db);
    // Code 7 gives tag 9, "No". A code of 11 or more would read past the table, so it shows tag 0,
    // "En".
    return code < 11 ? kTag[code] : 0;
  }
  case 64: return fe_PCONST_GetOtherGpsMode(db) == 3 ? 1 : 0;
  case 67: return 1;  // the welcome choice always opens on "Off"
  case 80: return onOff(fe_PCONST_GetAisActivateOn(db));
  case 81: return onOff(fe_PCONST_GetAisSetCpaOn(db));
  case 82: return onOff(fe_PCONST_GetAisSetTcpaOn(db));
  // The anchor alarm, case 33, ends here with element 0; mm_InitNavigSetupWindow sets it from the
  // radius afterwards.
  default: return 0;
  }
}

}  // namespace

// Every value window of a page set from the settings again.
QMX_Status mm_InitSetupPage(FrontEndDB *ctx, int32_t index)
{
  if (index < 0 || index >= MM_SETUP_PAGES) return MM_NOT_A_PAGE;
  const SetupSubItem *items = mm_PageItems(index);
  for (int32_t r = 0; r < SetupSubWin[index].rows; ++r) {
    MmSetupWin *w = items[r].window;
    // Left out are rows with no list and the Input row of the Other page, whose list picks a
    // source window and holds no setting.
    if (!w || w->spec.kind == MM_WIN_AREA || (index == kOtherPage && r == 1)) continue;
    // The item map names the check list that shows the item's choice.
    const int32_t checkList = mm_GetCLIndexFromSetupItem(r, SetupSubWin[index].dialogId);
    if (checkList != MM_NO_CHECK_LIST)
      MM_TRY(WN_CLSetElem(&w->win, checkList, StoredElement(ctx, index, r), &scrfull));
    else
      MM_TRY(mm_SetListElem(w, StoredElement(ctx, index, r)));
  }
  return QMX_SUCCESS;
}

namespace {

QMX_Status InitPage(FrontEndDB *ctx, int32_t index) { return mm_InitSetupPage(ctx, index); }

}  // namespace

// Moves a row's value window by one choice, wrapping at both ends, and reports the element before
// and after. Nothing is stored, so the caller applies the new element. For moves other than up and
// down both results are the current element.
QMX_Status mm_StepPageItem(FrontEndDB *ctx, int32_t index, int32_t row, int32_t *before, int32_t *after)
{
  const SetupSubItem *items = mm_PageItems(index);
  if (!items || row < 0 || row >= SetupSubWin[index].rows || !items[row].window) return MM_NOT_A_PAGE;
  const SetupSubItem &item = items[row];
  MM_TRY(mm_GetListElem(item.window, before));
  *after = *before;
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (move != 1 && move != 2) return QMX_SUCCESS;
  // The frame is erased at the old element before the list changes.
  MM_TRY(mm_MENU_DrawHilightBorder(item.hilightWin, *before, 0));
  const int32_t n = item.choiceCount;
  // Adding n - 1 avoids a negative remainder: with 4 choices, up from 0 gives 3 and down from 3
  // gives 0. choiceCount must not be 0, as it is the divisor.
  MM_TRY(mm_SetListElem(item.window, move == 1 ? (*before + n - 1) % n : (*before + 1) % n));
  MM_TRY(mm_GetListElem(item.window, after));
  return mm_MENU_DrawHilightBorder(item.hilightWin, *after, 1);
}

// Reads the current element whatever the kind of window. Text lists and choice lists are asked,
// other kinds keep the element in the window record, and a null window gives 0 with success, so
// table rows without a window need no test.
QMX_Status mm_GetListElem(MmSetupWin *w, int32_t *element)
{
  *element = 0;
  if (!w) return QMX_SUCCESS;
  switch (w->spec.kind) {
  case MM_WIN_TEXTLIST: return WN_TXGetElem(&w->win, 0, element, &scrfull);
  case MM_WIN_CHOICE: return WN_CLGetElem(&w->win, 0, element, &scrfull);
  default: *element = w->areaElement; return QMX_SUCCESS;
  }
}

// The counterpart of mm_GetListElem; a null window is ignored. The element is passed on without a
// range check here.
QMX_Status mm_SetListElem(MmSetupWin *w, int32_t element)
{
  if (!w) return QMX_SUCCESS;
  switch (w->spec.kind) {
  case MM_WIN_TEXTLIST: return WN_TXSetElem(&w->win, 0, element, &scrfull);
  case MM_WIN_CHOICE: return WN_CLSetElem(&w->win, 0, element, &scrfull);
  default: w->areaElement = element; return QMX_SUCCESS;
  }
}

// Turns the held flag into a request bit for the front end. Clearing it makes several changes on a
// page cost one request.
void mm_HandRedrawFlag(FrontEndDB *ctx)
{
  if (!redrawFlag) return;
  redrawFlag = 0;
  fe_CtxRedraw(ctx)->redrawRequest |= 0x10;
}

QMX_Status mm_InitSubWindows(FrontEndDB *ctx)
{
  for (int32_t p = 0; p < MM_SETUP_PAGES; ++p) {
    const QMX_Status st = InitPage(ctx, p);
    // A fatal status on the Other page does not stop the remaining page from being set; on another
    // page it ends the loop.
    if (qmx_IsFatal(st) && p != kOtherPage) return st;
  }
  return QMX_SUCCESS;
}

// Finds the page that has the focus. While a value window has it, dialog.id matches no page, the
// result is MM_NOT_A_PAGE and index is left unchanged.
QMX_Status mm_GetSetupSubWinIndex(const FrontEndDB *ctx, int32_t *index)
{
  for (int32_t p = 0; p < MM_SETUP_PAGES; ++p) {
    if (SetupSubWin[p].dialogId == fe_CtxWindows(ctx)->dialog.id) {
      *index = p;
      return QMX_SUCCESS;
    }
  }
  return MM_NOT_A_PAGE;
}

int32_t mm_GetTLIndexFromSetupItem(int32_t, int32_t) { return 0; }
int32_t mm_GetTLElemFromSetupItem(int32_t, int32_t) { return 0; }

// The item map of a page: one entry {text list, check list, element} per
// row. Every row takes text list 0 and element 0; the check list is the
// value window's own (0) where that window is a choice list, else none.
int32_t mm_GetCLIndexFromSetupItem(int32_t item, int32_t dialog)
{
  for (int32_t p = 0; p < MM_SETUP_PAGES; ++p) {
    if (SetupSubWin[p].dialogId != dialog) continue;
    const SetupSubItem *items = mm_PageItems(p);
    if (!items || item < 0 || item >= SetupSubWin[p].rows || !items[item].window) return MM_NO_CHECK_LIST;
    return items[item].window->spec.kind == MM_WIN_CHOICE ? 0 : MM_NO_CHECK_LIST;
  }
  return MM_NO_CHECK_LIST;  // the window-layout map: no check list in it
}

// Rounds half up, also below zero: 2.5 gives 3 and -2.5 gives -2.
double mm_ValueRounding(double value) { return std::floor(value + 0.5); }

// Puts the arrow on the labels of one window. The selector is a frame number: 0 is the menu, 1 to
// 5 and 59 are the pages. The Other and AIS pages get three arrows, since one row of each has no
// value window. Another selector does nothing and succeeds.
QMX_Status mm_SetTextCodesOnSetupWins(int32_t selector)
{
  ToolkitWindow *w = nullptr;
  int32_t labels = 0;
  switch (selector) {
  case 0:
    w = &SetupMenuWD.win;
    labels = 6;
    break;
  case 1:
    w = Page(0);
    labels = 11;
    break;
  case 2:
    w = Page(1);
    labels = 3;
    break;
  case 3:
    w = Page(2);
    labels = 3;
    break;
  case 4:
    w = Page(3);
    labels = 6;
    break;
  case 5:
    w = Page(4);
    labels = 3;
    break;
  case 59:
    w = Page(5);
    labels = 3;
    break;
  default: return QMX_SUCCESS;
  }
  for (int32_t i = 0; i < labels; ++i) MM_TRY(Label(w, i));
  return QMX_SUCCESS;
}

// Opens or closes a page window and clears its selection. The focus is not moved into the page;
// mm_SetupSubMenuSetFocus does that. dialog.id becomes the page's id even when closing, so callers
// that stay in the menu must set it back.
QMX_Status mm_OpenSetupSubWin(FrontEndDB *ctx, int32_t index, int32_t item, int32_t open)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (index < 0 || index >= MM_SETUP_PAGES) return MM_NOT_A_PAGE;
  const SetupSubWinEntry &page = SetupSubWin[index];
  // Just the value 1 opens; anything else closes.
  const bool opening = open == 1;
  wins->dialog.id = page.dialogId;
  setupItem = static_cast<uint8_t>(opening ? item : 0);
  for (int32_t l = 0; l < page.listCount; ++l) MM_TRY(WN_TXSelect(Page(index), l, 0, &scrfull));
  if (opening) {
    wins->dialog.word4 = mm_GetTLIndexFromSetupItem(item, page.dialogId);
    wins->dialog.word5 = item;
    // Both lookups return 0, so the page's list starts on row 0 whatever item was passed; word5
    // and setupItem take the item itself.
    MM_TRY(WN_TXSetElem(Page(index), wins->dialog.word4, mm_GetTLElemFromSetupItem(item, page.dialogId), &scrfull));
  }
  MM_TRY(opening ? mm_OpenWindow(Page(index), -1, -1) : mm_CloseWindow(Page(index)));
  return mm_SetTextCodesOnSetupWins(page.hilightWin);
}

// Shows or hides the page window alone; the dialog state, the selection and the labels stay as
// they are.
QMX_Status mm_ShowSetupSubMenuWindows(FrontEndDB *, int32_t index, int32_t open)
{
  if (index < 0 || index >= MM_SETUP_PAGES) return MM_NOT_A_PAGE;
  return open ? mm_OpenWindow(Page(index), -1, -1) : mm_CloseWindow(Page(index));
}

// Opens or closes the value window beside a row, without giving it the focus. The Display page has
// its own function for this.
QMX_Status mm_OpenPageItemWin(FrontEndDB *ctx, int32_t index, int32_t row, int32_t open)
{
  const SetupSubItem *items = mm_PageItems(index);
  if (!items || row < 0 || row >= SetupSubWin[index].rows) return MM_NOT_A_PAGE;
  if (index == 0) return mm_OpenDisplaySubWin(ctx, row, open);
  MmSetupWin *w = items[row].window;
  if (!w || NoValueWindow(index, row)) return QMX_SUCCESS;
  MM_TRY(open ? mm_OpenWindow(&w->win, -1, -1) : mm_CloseWindow(&w->win));
  // Closing the Input row also closes its source windows. Opening it leaves them closed until the
  // focus moves in.
  if (!open) return index == kOtherPage && row == 1 ? mm_OthersInputOpened(ctx, 0) : QMX_SUCCESS;
  // The language list is the front end's select bar; the anchor choices
  // follow the distance unit.
  if (index == kGeneralPage && row == 5) return fe_PrintTags(ctx, MM_DLG_GENERAL_PAGE, 1);
  if (index == kNavigationPage && row == 1) return mm_ChangeAnchorAlarmCL(ctx);
  return QMX_SUCCESS;
}

// Gives the keys to the value window that is already open beside the row. The page's frame is not
// erased here; the caller does that. subState keeps the page's id.
QMX_Status mm_PageItemSetFocus(FrontEndDB *ctx, int32_t index, int32_t row)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const SetupSubItem *items = mm_PageItems(index);
  if (!items || row < 0 || row >= SetupSubWin[index].rows) return MM_NOT_A_PAGE;
  // Such a row keeps the focus on the page and reports success.
  if (NoValueWindow(index, row)) return QMX_SUCCESS;
  if (index == 0 && row == 10) return mm_DisplaySubWinSetFocus(ctx, row);
  const SetupSubItem &item = items[row];
  if (index == kGeneralPage && row == 5) {
    // The language choices are tags of the select bar, so their highlight is placed there instead
    // of drawing a frame.
    MM_TRY(fe_TAGS_PlaceHilight(1));
    wins->dialog.subState = wins->dialog.id;
    wins->dialog.id = item.dialogId;
    return QMX_SUCCESS;
  }
  int32_t element = 0;
  // The frame goes on the choice the window currently shows.
  MM_TRY(mm_GetListElem(item.window, &element));
  MM_TRY(mm_MENU_DrawHilightBorder(item.hilightWin, element, 1));
  if (index == kOtherPage && row == 1) MM_TRY(mm_OthersInputOpened(ctx, 1));
  wins->dialog.subState = wins->dialog.id;
  // The welcome on/off value window runs under its own dialog.
  wins->dialog.id = index == kOtherPage && row == 3 ? 167 : item.dialogId;
  return QMX_SUCCESS;
}

// Entry from the menu into a page, starting on row 0: the menu's frame is erased, the page's list
// is selected, the first value window is opened and the page's frame drawn.
QMX_Status mm_SetupSubMenuSetFocus(FrontEndDB *ctx, int32_t index)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (index < 0 || index >= MM_SETUP_PAGES) return MM_NOT_A_PAGE;
  const SetupSubWinEntry &page = SetupSubWin[index];
  wins->dialog.word4 = 0;
  wins->dialog.word5 = 0;
  MM_TRY(mm_MENU_DrawHilightBorder(0, index, 0));
  MM_TRY(WN_TXSelect(Page(index), 0, 1, &scrfull));
  wins->dialog.id = page.dialogId;
  const QMX_Status st = mm_OpenPageItemWin(ctx, index, 0, 1);
  // A fatal failure to open the first value window stops the entry on the Display page; the other
  // pages go on without it.
  if (index == 0 && qmx_IsFatal(st)) return st;
  MM_TRY(Label(Page(index), 0));
  return mm_MENU_DrawHilightBorder(page.hilightWin, 0, 1);
}

// ENTER on the Other page: "Chart Info ..." (row 2) opens the load-chart
// dialog; the other rows take their value windows with the cursor keys.
QMX_Status mm_OpenChartListInfo(FrontEndDB *ctx)
{
  int32_t row = 0;
  MM_TRY(WN_TXGetElem(Page(kOtherPage), fe_CtxWindows(ctx)->dialog.word4, &row, &scrfull));
  return row == 2 ? mm_LodiChartSet(ctx) : QMX_SUCCESS;
}

QMX_Status mm_SetupSubWinMoveOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t index = 0;
  // A value window's id is no page, so such a key ends here with MM_NOT_A_PAGE and changes
  // nothing.
  const QMX_Status found = mm_GetSetupSubWinIndex(ctx, &index);
  if (found != QMX_SUCCESS) return found;
  const SetupSubWinEntry &page = SetupSubWin[index];
  ToolkitWindow *w = Page(index);
  int32_t row = 0;
  MM_TRY(WN_TXGetElem(w, wins->dialog.word4, &row, &scrfull));
  const int32_t n = page.rows;
  const int32_t move = wins->dialog.moveDir;
  if (move == 3) return mm_SetupSubMenuLeaveEvent(ctx);
  if (move == 4) {
    MM_TRY(mm_PageItemSetFocus(ctx, index, row));
    // With no value window the focus has not moved, so the page keeps its frame.
    if (NoValueWindow(index, row)) return QMX_SUCCESS;
    return mm_MENU_DrawHilightBorder(page.hilightWin, row, 0);
  }
  if (move != 1 && move != 2) return MM_UNKNOWN_MOVE;
  // Unlike the value windows, the rows do not wrap: up on the first row and down on the last do
  // nothing.
  if ((move == 1 && row == 0) || (move == 2 && row == n - 1)) return QMX_SUCCESS;
  MM_TRY(mm_MENU_DrawHilightBorder(page.hilightWin, row, 0));
  int32_t next = 0;
  MM_TRY(move == 1 ? WN_TXKbdUp(w, 0, &next, &scrfull) : WN_TXKbdDown(w, 0, &next, &scrfull));
  // The row is worked out from the one read before the key, replacing what the list call returned;
  // labels, frame and value windows below use this number.
  next = row + (move == 1 ? -1 : 1);
  // The General page changes its value windows before the labels and the frame are drawn, the
  // other pages after them. In both cases the old window closes before the new one opens.
  if (page.dialogId == MM_DLG_GENERAL_PAGE) {
    MM_TRY(mm_OpenPageItemWin(ctx, index, row, 0));
    MM_TRY(mm_OpenPageItemWin(ctx, index, next, 1));
  }
  // On the first four pages a row number is also its label number. On the Other and AIS pages
  // three labels serve four rows, so the three are drawn again instead of picking two.
  if (index <= 3) {
    MM_TRY(Label(w, next));
    MM_TRY(Label(w, row));
  } else {
    for (int32_t l = 0; l < 3; ++l) MM_TRY(Label(w, l));
  }
  MM_TRY(mm_MENU_DrawHilightBorder(page.hilightWin, next, 1));
  wins->dialog.word5 = next;
  if (page.dialogId != MM_DLG_GENERAL_PAGE) {
    MM_TRY(mm_OpenPageItemWin(ctx, index, row, 0));
    MM_TRY(mm_OpenPageItemWin(ctx, index, next, 1));
  }
  // Follows the highlight. The end-of-list test above keeps it from stepping below 0 when the page
  // was entered on row 0.
  setupItem = static_cast<uint8_t>(setupItem + (move == 1 ? -1 : 1));
  return QMX_SUCCESS;
}

// Leaves a page for the setup menu. The page is put back to row 0 with its value window closed but
// stays on screen, and the menu's current row gets the highlight, the arrow and the frame again.
QMX_Status mm_SetupSubMenuLeaveEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  SetupMenuWD.textListObject.highlightColour = 0x0000;
  SetupMenuWD.textListObject.highlightTextColour = 0xFFFF;
  mm_HandRedrawFlag(ctx);
  int32_t index = 0;
  // A dialog that names no page has nothing to put back: it is left one
  // level up all the same, so that exits always reach the chart.
  if (mm_GetSetupSubWinIndex(ctx, &index) != QMX_SUCCESS) return mm_LeaveOneLevel(ctx);
  const SetupSubWinEntry &page = SetupSubWin[index];
  ToolkitWindow *w = Page(index);
  int32_t row = 0;
  // Read before the list is reset to row 0 further down; the frame, the label and the value window
  // still belong to this row.
  MM_TRY(WN_TXGetElem(w, 0, &row, &scrfull));
  MM_TRY(mm_MENU_DrawHilightBorder(page.hilightWin, row, 0));
  MM_TRY(WN_TXSelect(w, 0, 0, &scrfull));
  setupItem = 0;
  const int32_t label = ArrowLabel(index, row);
  // Rows without an arrow give -1 and have no label to draw.
  if (label >= 0) MM_TRY(Label(w, label));
  MM_TRY(mm_OpenPageItemWin(ctx, index, row, 0));
  MM_TRY(WN_TXSetElem(w, 0, 0, &scrfull));
  int32_t m = 0;
  MM_TRY(WN_TXGetElem(&SetupMenuWD.win, 0, &m, &scrfull));
  wins->dialog.id = MM_DLG_SETUP_MENU;
  // word5 takes the menu row and word4 goes back to 0, which mm_SetupSelectOptEvent needs before
  // it will enter a page again.
  wins->dialog.word5 = m;
  wins->dialog.word4 = 0;
  MM_TRY(WN_TXSetElem(&SetupMenuWD.win, 0, m, &scrfull));
  MM_TRY(WN_TXSelect(&SetupMenuWD.win, 0, 1, &scrfull));
  MM_TRY(Label(&SetupMenuWD.win, m));
  return mm_MENU_DrawHilightBorder(0, m, 1);
}

// Takes the focus from a value window back to its page and sets the page's windows from the
// settings, which drops a choice that was not stored. A caller that wants to keep a choice must
// store it first. An id that belongs to no row gives MM_NOT_A_PAGE with nothing changed.
QMX_Status mm_ReturnToSetupPage(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t index = 0, row = 0;
  const int32_t itemId = wins->dialog.id;
  if (!FindItem(itemId, &index, &row)) return MM_NOT_A_PAGE;
  const SetupSubItem &item = mm_PageItems(index)[row];
  int32_t element = 0;
  MM_TRY(mm_GetListElem(item.window, &element));
  // Must come before InitPage, which can move the list to another element and leave the old frame
  // standing.
  MM_TRY(mm_MENU_DrawHilightBorder(item.hilightWin, element, 0));
  // Finds the page's frame from the value window's id, so dialog.id is changed after it.
  MM_TRY(mm_SetHilightOnSetupSubMenuWin(ctx));
  wins->dialog.id = SetupSubWin[index].dialogId;
  wins->dialog.subState = itemId;
  // Of the pages, Display hands over the held redraw already here; the others do so when the page
  // is left.
  if (index == 0) mm_HandRedrawFlag(ctx);
  return InitPage(ctx, index);
}
