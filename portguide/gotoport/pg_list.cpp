// The go-to-port list: the newest ports and the found ports in pages of 8
// rows, the moves in the list, opening, closing and confirming, and the
// newest-ports list kept in the settings.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chart/ports/sx_sites.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_goto_ports.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_windows.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_display_setup.h"
#include "portguide/gotoport/pg_gotoport.h"
#include "portguide/gotoport/pg_window.h"
#include "portguide/krm_menu_services.h"
#include "portguide/krm_status_services.h"
#include "userdata/routes/mk_goto.h"

// Builds the 8-row page of newest and found ports and moves the selection, the focus and the
// windows around it. PgGoto holds the state shared with the keyboard and the drawing code, and
// PortIndexes the result of the last search. fe_PORT_Print is the centre: it searches or pages
// through Walk, lets Compose turn the delivered codes into rows, then updates the scroll bar and
// draws. It leaves the selection to its callers, which set it afterwards and draw that row.
// Confirming a row puts the port at the head of the newest list and starts the goto.
#define PG_TRY(expr)                        \
  do {                                      \
    const QMX_Status pg_st_ = (expr);       \
    if (qmx_IsFatal(pg_st_)) return pg_st_; \
  } while (0)

PgGotoPort PgGoto;
int32_t PortIndexes[FE_PORT_SEARCH];

namespace {

constexpr int32_t kNoPortText = 108;
constexpr int32_t kMessageW = 220, kMessageH = 19, kMessageY = 196;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000;

MkDrawWindow gMessage;
// The extra last element carries the number of codes a walk delivered.
int32_t gCodes[FE_PORT_NAMES + 1];

// The stored count is limited here, so loops over the newest entries stay inside the array
// whatever the settings held.
int32_t Newest() { return std::clamp(NewestGPList.count, 0, static_cast<int32_t>(FE_NEWEST_PORTS)); }

void TitleCase(const char *in, char *out, int32_t size) { fe_ConverttoLowerString(in, out, size); }

// Rows: the `newest` most recent newest ports shown, oldest of them first
// up to entry 0 at row 0... then the found ports the walker delivered.
// Codes 0 and codes beyond the 8 rows are inconsistent data: skipped.
void Compose(int32_t newest)
{
  PgGotoPort &g = PgGoto;
  PgGotoPage &p = g.page;
  p.rows = 0;
  const int32_t n = Newest();
  newest = std::clamp(newest, 0, n);
  // Remembered for the next page's start, the scroll position and ListUp.
  g.newestShown = newest;
  // A partial count shows the end of the list: with 4 entries and newest 1 only entry 3 appears,
  // with newest 4 entries 0 to 3 fill rows 0 to 3.
  for (int32_t e = n - newest; e < n && p.rows < PG_ROWS; ++e) {
    p.code[p.rows] = 0;
    p.source[p.rows] = e;
    TitleCase(NewestGPList.entry[e].name, p.name[p.rows], FE_PORT_NAME_BYTES);
    ++p.rows;
  }
  const int32_t delivered = std::clamp(gCodes[FE_PORT_NAMES], 0, FE_PORT_NAMES);
  for (int32_t k = 0; k < delivered && p.rows < PG_ROWS; ++k) {
    // Counted from k and not from the row, so a skipped code does not give the ports after it the
    // wrong names.
    const int32_t position = g.walker.start + k;
    if (gCodes[k] == 0 || position >= g.foundCount) continue;
    char raw[FE_PORT_NAME_BYTES];
    fe_GetPortNameFromIndexes(PortIndexes[position], raw);
    p.code[p.rows] = gCodes[k];
    p.source[p.rows] = position;
    TitleCase(raw, p.name[p.rows], FE_PORT_NAME_BYTES);
    ++p.rows;
  }
}

QMX_Status Walk(int32_t mode, int32_t size)
{
  // Cleared first, so a walk that reports no count gives an empty page and not the codes of the
  // one before.
  gCodes[FE_PORT_NAMES] = 0;
  return fe_GetPortCodesFromIndexes(PortIndexes, &PgGoto.walker, mode, gCodes, std::max(size, 0));
}

// The first page with `newest` newest rows above the first found ports.
QMX_Status FirstPage(int32_t newest)
{
  // Only the rows left over are asked for: 4 newest rows leave room for 4 found ports.
  PG_TRY(Walk(FE_PAGE_FIRST, PG_ROWS - std::clamp(newest, 0, Newest())));
  Compose(newest);
  return QMX_SUCCESS;
}

void FollowScrollBar()
{
  PgGotoPort &g = PgGoto;
  const int32_t n = Newest();
  g.scrollTotal = g.foundCount + n;
  // Positions count the newest ports first, then the found ones. With 4 newest and 16 found ports,
  // a page starting at found port 4 stands at 8; one starting at 12 would be 16 and is held at 12,
  // the last position that fills 8 rows.
  const int32_t first = g.firstPage ? n - g.newestShown : n + g.walker.start;
  g.scrollPos = std::clamp(first, 0, std::max(g.scrollTotal - PG_ROWS, 0));
}

QMX_Status ShowSelectedName()
{
  const PgGotoPort &g = PgGoto;
  // Without a valid row the field falls back to the typed text.
  if (g.selected < 0 || g.selected >= g.page.rows) return pg_ShowText(g.text);
  return pg_ShowText(g.page.name[g.selected]);
}

QMX_Status ShowMessage(int32_t open)
{
  if (!open) {
    // Closing is harmless when no message is up, so fe_PORT_Open and fe_PORT_Close can ask for it
    // unconditionally.
    if (!gMessage.shown) return QMX_SUCCESS;
    gMessage.shown = 0;
    PgGoto.message = 0;
    return WN_WinClose(&gMessage.win, -1, -1, &scrfull);
  }
  char text[64];
  mk_LangText(kNoPortText, text, sizeof text);
  PG_TRY(mk_MakeDrawWindow(&gMessage, kMessageW, kMessageH));
  ColorRecord c = {WDA_DRAW, kPaper};
  PG_TRY(WN_DASetColor(&gMessage.win, 0, &c, &scrfull));
  const RectRecord all = {0, 0, kMessageW, kMessageH};
  PG_TRY(WN_DADrawRectangle(&gMessage.win, 0, &all, &scrfull));
  c.colour = kInk;
  PG_TRY(WN_DASetColor(&gMessage.win, 0, &c, &scrfull));
  PG_TRY(WN_DADrawHollowRect(&gMessage.win, 0, &all, &scrfull));
  PG_TRY(mk_PrintOnDrawWindow(&gMessage, 4, 6, 3, text));
  // Just under the menu bar, at the left edge, in the item's place (a
  // window stands on its lower-left corner, y upward).
  if (!gMessage.shown) PG_TRY(WN_WinOpen(&gMessage.win, 0, kMessageY, &scrfull));
  gMessage.shown = 1;
  PgGoto.message = 1;
  return WN_WinRefresh(&gMessage.win, 1, &scrfull);
}

QMX_Status ShowWindow(int32_t open)
{
  if (open) {
    // The window must be made before anything is drawn, since pg_Fill and pg_Text draw into it
    // without checking.
    PG_TRY(pg_MakeWindow());
    if (!PgGotoWindow.shown) PG_TRY(WN_WinOpen(&PgGotoWindow.win, PG_WINDOW_X, PG_WINDOW_Y, &scrfull));
    PgGotoWindow.shown = 1;
    return QMX_SUCCESS;
  }
  // The shown flag also decides whether pg_DrawList and pg_DrawKeyboard refresh the screen, so it
  // changes together with the window.
  if (!PgGotoWindow.shown) return QMX_SUCCESS;
  PgGotoWindow.shown = 0;
  return WN_WinClose(&PgGotoWindow.win, -1, -1, &scrfull);
}

void ResetState()
{
  PgGotoPort &g = PgGoto;
  // These values describe the windows and the chart, not the typing, so they outlive the reset;
  // the rest returns to zero.
  const int32_t qualifier = g.oldQualifier, open = g.open, message = g.message;
  const int32_t total = g.scrollTotal;
  g = PgGotoPort{};
  g.oldQualifier = qualifier;
  g.open = open;
  g.message = message;
  // Zero would mean the first row and the first key, so "none" has to be set explicitly.
  g.selected = -1;
  g.highlight = -1;
  g.scrollTotal = total;
}

QMX_Status ListUp(FrontEndDB *ctx)
{
  PgGotoPort &g = PgGoto;
  // Up has four outcomes: the row above, one more newest port on the first page, the keyboard once
  // all newest ports are shown, or the last row of the previous page.
  if (g.selected > 0) {
    --g.selected;
    return QMX_SUCCESS;
  }
  if (g.firstPage) {
    if (g.newestShown < Newest()) {
      // The newest ports come back above the found ports one at a time,
      // the oldest first.
      PG_TRY(FirstPage(g.newestShown + 1));
      g.shifted = 1;
      g.selected = 0;
      FollowScrollBar();
      PG_TRY(pg_DrawList());
      return pg_DrawKeyboard();
    }
    g.selected = -1;
    // Makes the keyboard start on its lower row, the one beside the list.
    g.fromPort = 1;
    PG_TRY(pg_DrawList());
    return fe_PORT_KeyboardActivate(ctx, 1);
  }
  PG_TRY(fe_PORT_Print(ctx, 3));
  g.selected = std::max(g.page.rows - 1, 0);
  return QMX_SUCCESS;
}

QMX_Status ListDown(FrontEndDB *ctx)
{
  PgGotoPort &g = PgGoto;
  // A page with fewer than 8 rows ends the list, so down from its last row goes to the menu bar.
  // This also covers an empty page, where rows - 1 is -1. A full page turns to the next one
  // instead.
  if (g.selected >= g.page.rows - 1 && g.page.rows < PG_ROWS) return pg_FocusToMenuBar(ctx);
  if (g.selected >= PG_ROWS - 1) {
    PG_TRY(fe_PORT_Print(ctx, 2));
    g.selected = 0;
    return QMX_SUCCESS;
  }
  ++g.selected;
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status fe_PORT_Print(FrontEndDB *, int32_t mode)
{
  PgGotoPort &g = PgGoto;
  const int32_t n = Newest();
  switch (mode) {
  case 0: {
    // Searches with the current text, so callers must store a changed text before asking for mode
    // 0.
    PG_TRY(fe_GetSiteCodesByNameFromBuffer(g.text, PortIndexes, &g.foundCount));
    g.walker = PortPage{0, g.foundCount, 0, 0};
    g.shifted = 0;
    PG_TRY(FirstPage(n));
    break;
  }
  case 1:
  case 2:
  case 3: {
    // Everything fits on one page, so each paging mode shows that page again.
    if (g.foundCount + n <= PG_ROWS) {
      PG_TRY(FirstPage(n));
      break;
    }
    // The size of the last page. With 16 found and 4 newest ports the total of 20 leaves 4 rows;
    // with 20 found the total of 24 divides evenly and the last page is a full 8.
    const int32_t remainder = (g.foundCount + n) % PG_ROWS == 0 ? PG_ROWS : (g.foundCount + n) % PG_ROWS;
    // Going back from the first page wraps round to the last.
    if (mode == 1 || (mode == 3 && g.walker.start == 0)) {
      PG_TRY(Walk(FE_PAGE_LAST, remainder));
      Compose(0);
    } else if (mode == 2) {
      // From a first page the next page begins after its found rows.
      if (g.walker.start == 0) g.walker.end = PG_ROWS - g.newestShown;
      // With 4 newest rows shown, the end set above is 4 and this page begins at found port 4. The
      // end has to be set again because after a wrap the walk covered 8 ports while the newest
      // rows left room for fewer.
      PG_TRY(Walk(FE_PAGE_NEXT, PG_ROWS));
      Compose(g.walker.start == 0 ? n : 0);  // after the last page: the first page again
    } else {
      // The previous page; before the second page it is the first found
      // ports without the newest rows, and it counts as the first page.
      PG_TRY(Walk(FE_PAGE_PREVIOUS, PG_ROWS));
      Compose(0);
    }
    break;
  }
  default: break;  // 4: the page on show redrawn
  }
  // Must be settled before FollowScrollBar, which counts a first page differently.
  g.firstPage = g.walker.start == 0 ? 1 : 0;
  FollowScrollBar();
  return pg_DrawList();
}

QMX_Status fe_PORT_Open(FrontEndDB *ctx)
{
  FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Comes before the qualifier is stored, because the reset carries the old one over.
  ResetState();
  PgGotoPort &g = PgGoto;
  g.oldQualifier = portDb->sxDraw.qualifier;
  // Without a port database in this state, or with an empty name index, only the message is opened
  // and PgGoto.open stays as it was.
  if (portDb->portDbPresent == 2 && IndxBuff.count > 0) {
    sx_SetSiteFilters(&portDb->sxDraw, g.oldQualifier, SX_SITE_ALL, nullptr);
    wins->dialog.mode = MM_ITEM_SHOWN;
    PG_TRY(ShowMessage(0));
    // Opened before the list, text and keys are drawn, since this call also makes the window.
    PG_TRY(ShowWindow(1));
    g.open = 1;
    PG_TRY(fe_PORT_Print(ctx, 0));
    g.selected = -1;
    PG_TRY(pg_ShowText(""));
    // The focus is still on the menu bar, so the keys are all drawn disabled until
    // fe_PORT_SetFocus.
    PG_TRY(pg_DrawKeyboard());
    PG_TRY(WN_WinRefresh(&PgGotoWindow.win, 1, &scrfull));
    return en_DIALOG_SetChange(FE_DLG_MENU_BAR, 1);
  }
  wins->dialog.mode = MM_ITEM_MESSAGE;
  PG_TRY(ShowMessage(1));
  return en_DIALOG_SetChange(FE_DLG_MENU_BAR, 0);
}

QMX_Status fe_PORT_Close(FrontEndDB *)
{
  PgGotoPort &g = PgGoto;
  PG_TRY(ShowMessage(0));
  if (g.open) {
    g.keyboardActive = 0;
    g.selected = -1;
    g.text[0] = '\0';
    // The text field is emptied while the window is still up, so the next opening does not begin
    // with the old text.
    PG_TRY(pg_ShowText(""));
    PG_TRY(ShowWindow(0));
  }
  g.open = 0;
  g.scrollPos = 0;
  return QMX_SUCCESS;
}

// PgGoto.open stays 1 while hidden, which lets fe_PORT_ShowWindows bring the window back with its
// state.
QMX_Status fe_PORT_HideWindows(void) { return PgGoto.open ? ShowWindow(0) : QMX_SUCCESS; }

QMX_Status fe_PORT_ShowWindows(void)
{
  if (!PgGoto.open) return QMX_SUCCESS;
  PG_TRY(ShowWindow(1));
  return WN_WinRefresh(&PgGotoWindow.win, 1, &scrfull);
}

QMX_Status fe_PORT_SetFocus(FrontEndDB *ctx)
{
  PG_TRY(fe_PDLOGWID_SetType(&fe_CtxWindows(ctx)->dialog.id, FE_DLG_GOTO_PORT));
  PgGoto.selected = 0;
  // Activating the keyboard sets the selection back to -1, so the focus ends on a key and not on
  // row 0.
  return fe_PORT_KeyboardActivate(ctx, 0);
}

QMX_Status fe_PORT_MoveList(FrontEndDB *ctx, int32_t)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  PgGotoPort &g = PgGoto;
  const int32_t direction = wins->dialog.moveDir;
  if (!g.open) return QMX_SUCCESS;
  // The keyboard takes every direction; the list answers only up (1), down (2), next page (5) and
  // previous page (6).
  if (g.keyboardActive) return pg_KeyboardMove(ctx, direction);
  if (direction != 1 && direction != 2 && direction != 5 && direction != 6) return QMX_SUCCESS;
  // The old row loses its highlight before the move changes the selection or the page.
  if (g.selected >= 0 && g.selected < g.page.rows) PG_TRY(pg_DrawRow(g.selected, 0));
  switch (direction) {
  case 1: PG_TRY(ListUp(ctx)); break;
  case 2: PG_TRY(ListDown(ctx)); break;
  case 5:
  case 6:
    PG_TRY(fe_PORT_Print(ctx, direction == 5 ? 2 : 3));
    g.selected = 0;
    break;
  default: break;
  }
  // The focus may have left the list (keyboard or menu bar).
  if (g.keyboardActive || wins->dialog.id != FE_DLG_GOTO_PORT || g.selected < 0) return QMX_SUCCESS;
  PG_TRY(pg_DrawRow(g.selected, 1));
  PG_TRY(ShowSelectedName());
  return WN_WinRefresh(&PgGotoWindow.win, 1, &scrfull);
}

QMX_Status fe_GOTOPORT_EnterKeyEvent(FrontEndDB *ctx)
{
  if (!PgGoto.open) return QMX_SUCCESS;
  return PgGoto.keyboardActive ? pg_KeyboardType(ctx) : fe_PORT_ListConfirm(ctx);
}

QMX_Status fe_PORT_ListConfirm(FrontEndDB *ctx)
{
  PgGotoPort &g = PgGoto;
  if (g.selected < 0 || g.selected >= g.page.rows) return QMX_SUCCESS;
  GotoTargetPoint target{};
  // Comes first because it reads the selected row, and closing the dialog clears the selection.
  PG_TRY(fe_PORT_AddNewest(ctx, &target));
  PG_TRY(fe_DeactivateSubMenu(ctx, MM_ITEM_PORT));
  PG_TRY(fe_CloseSimpleMenu(ctx));
  PG_TRY(fe_GotoSelectedPoint(ctx, GOTO_KIND_PORT, &target));
  return fe_PORT_ResetAllVariable();
}

QMX_Status fe_PORT_AddNewest(FrontEndDB *ctx, GotoTargetPoint *target, int32_t siteCode)
{
  const FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  PgGotoPort &g = PgGoto;
  NewestPortEntry entry{};
  char raw[FE_PORT_NAME_BYTES] = "";
  if (siteCode != 0) {
    sx_GetPortName(&portDb->sxDraw, siteCode, raw, sizeof raw);
    PG_TRY(sx_GetPortCoord(&portDb->sxDraw, siteCode, &entry.x, &entry.y));
  } else {
    const int32_t row = g.selected;
    // No row is selected: the call succeeds but leaves the target untouched.
    if (row < 0 || row >= g.page.rows) return QMX_SUCCESS;
    if (g.page.code[row] == 0) {
      // A newest row brings its coordinates from the stored entry, so the chart is not asked for
      // them.
      entry = NewestGPList.entry[std::clamp(g.page.source[row], 0, FE_NEWEST_PORTS - 1)];
      std::snprintf(raw, sizeof raw, "%.49s", entry.name);
    } else {
      PG_TRY(fe_LoadChartFileName(ctx, PortIndexes[g.page.source[row]], 0));
      std::snprintf(raw, sizeof raw, "%s", g.page.name[row]);
      PG_TRY(sx_GetPortCoord(&portDb->sxDraw, g.page.code[row], &entry.x, &entry.y));
    }
  }
  raw[sizeof raw - 1] = '\0';
  // Both sources are brought to the same letter case, since the search for a duplicate below
  // compares exactly.
  TitleCase(raw, entry.name, FE_PORT_NAME_SIZE);

  const int32_t before = Newest();
  NewestGPListRec &list = NewestGPList;
  list.count = before;
  int32_t at = -1;
  for (int32_t k = 0; k < before; ++k)
    if (std::strcmp(list.entry[k].name, entry.name) == 0) at = k;
  // Entries above the place freed move down one place; the port becomes
  // entry 0 (a fifth port drops the oldest).
  const int32_t last = at >= 0 ? at : std::min(before, FE_NEWEST_PORTS - 1);
  // Choosing C from A, B, C, D gives C, A, B, D; a new E gives E, A, B, C. With only A and B
  // stored, both move down and the count becomes 3.
  for (int32_t k = last; k > 0; --k) list.entry[k] = list.entry[k - 1];
  list.entry[0] = entry;
  if (at < 0 && before < FE_NEWEST_PORTS) ++list.count;
  // Without a settings database the new order lives only in memory.
  if (hdr->constDB != nullptr) fe_PCONST_SetNewestGotoPortList(hdr->constDB, &list, 1);

  if (target != nullptr) {
    *target = GotoTargetPoint{};
    // The goto target takes at most the first 8 characters of the name.
    std::snprintf(target->name, sizeof target->name, "%.8s", entry.name);
    target->x = entry.x;
    target->y = entry.y;
  }
  // With the dialog closed there is no page to rebuild.
  if (!g.open) return QMX_SUCCESS;
  const int32_t total = g.scrollTotal;
  PG_TRY(fe_PORT_Print(ctx, 0));
  // A changed total sets the bar again over the whole name index, with its position at the top.
  if (g.scrollTotal != total) PG_TRY(fe_PORT_ScrollBarsInit(ctx));
  return QMX_SUCCESS;
}

QMX_Status fe_PORT_ScrollBarsInit(FrontEndDB *)
{
  PgGotoPort &g = PgGoto;
  const int32_t total = IndxBuff.count + Newest();
  // With no ports at all the previous values of the bar stay.
  if (total == 0) return QMX_SUCCESS;
  g.scrollTotal = total;
  g.scrollPos = 0;
  return QMX_SUCCESS;
}

QMX_Status fe_PORT_ResetAllVariable(void)
{
  ResetState();
  // The window itself decides whether the dialog counts as open, in place of the flag carried
  // over.
  PgGoto.open = PgGotoWindow.shown;
  return QMX_SUCCESS;
}

int32_t fe_GetPortKeyBoard_Status(void) { return PgGoto.keyboardActive; }

int32_t fe_PORT_IsActive(FrontEndDB *ctx)
{
  // True for the keyboard and the list alike, but not while the open dialog leaves the focus on
  // the menu bar; a null context gives 0.
  return ctx != nullptr && fe_CtxWindows(ctx)->dialog.id == FE_DLG_GOTO_PORT ? 1 : 0;
}

QMX_Status fe_GotoPortClear(FrontEndDB *ctx)
{
  if (fe_GetPortKeyBoard_Status() == 1) return fe_Keyboard_KeyClearEvent(ctx);
  return fe_CloseDialogMenu(ctx);
}

QMX_Status pg_FocusToMenuBar(FrontEndDB *ctx)
{
  PgGotoPort &g = PgGoto;
  g.keyboardActive = 0;
  g.highlight = -1;
  g.selected = -1;
  // Emptied before the final fe_PORT_Print, so that its search is no longer narrowed by the typed
  // text.
  g.text[0] = '\0';
  PG_TRY(pg_ShowText(""));
  PG_TRY(pg_DrawKeyboard());
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_MENU_BAR;
  PG_TRY(fe_UpdateMenuList(MM_ITEM_PORT, 1, 1));
  return fe_PORT_Print(ctx, 0);
}

QMX_Status pg_FocusToList(FrontEndDB *ctx, int32_t)
{
  PgGotoPort &g = PgGoto;
  g.keyboardActive = 0;
  g.highlight = -1;
  // The typed text is kept, so the list stays narrowed to its matches while the text field shows
  // the selected row's name.
  PG_TRY(fe_PORT_Print(ctx, 0));
  g.selected = 0;
  // Drawn after keyboardActive is cleared, which shows all keys disabled.
  PG_TRY(pg_DrawKeyboard());
  PG_TRY(pg_DrawRow(0, 1));
  PG_TRY(ShowSelectedName());
  return PgGotoWindow.shown ? WN_WinRefresh(&PgGotoWindow.win, 1, &scrfull) : QMX_SUCCESS;
}
