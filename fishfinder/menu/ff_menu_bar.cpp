// The fishfinder menu's bar: its drawing, the moves between its six tabs,
// the opening and closing of each tab's window and of the whole menu, and
// the state the tabs share (the delayed commit, the settings block, the
// engine-call log, the drawing of values).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_services.h"
#include "fishfinder/ff_setup_services.h"
#include "fishfinder/ff_status_services.h"
#include "fishfinder/menu/ff_menu.h"
#include "fishfinder/menu/ff_menu_windows.h"
#include "frontend/fe_upcalls.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/pages/fe_pages.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/status/fe_status.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_main.h"
#include "kernel/tasks/qmx.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/mm_window.h"

// The delayed commit of stepped values (the front-end loop posts the
// commit key once ffenter has rested long enough).
int32_t ffenter = 0;
// Clock reading of the latest step, from which the pause before the commit is measured.
uint32_t fftime = 0;
// 1 while the posted commit key waits to be handled; ff_StepAllowed then answers 0.
int32_t ffsendcommand = 0;

namespace {

constexpr int32_t kFont = 4, kBoxHeight = 18, kLabelChars = 14;
constexpr uint16_t kTabText = 0x000E;
constexpr int32_t kLogSize = 64;

struct TabBox {
  int32_t textId, x, width;
};
// In the order of the FFM_TAB_ numbers. The boxes touch, each x being the previous x plus its
// width (5 + 69 = 74, 74 + 78 = 152), so a new width shifts the boxes after it.
const TabBox kTabs[FFM_TABS] = {
    {571, 5, 69}, {572, 74, 78}, {742, 152, 51}, {573, 203, 87}, {574, 290, 109}, {441, 399, 72},
};

// The tab shown last. It keeps its value when the menu closes, and the open, close and move
// functions all go by it.
int32_t gTab = FFM_TAB_SETTINGS;
// True from the opening of the bar until ff_CloseFFDialogMenu or ffm_HideMenu.
bool gOpen = false;
std::vector<std::string> gLog;

QMX_Status Colour(uint16_t c)
{
  const ColorRecord r = {10, c};
  return WN_DASetColor(&FFMenuWD, 0, &r, &scrfull);
}

// The tab windows the bar opens, with the number of ">" labels each shows.
MmSetupWin *TabWindow(int32_t tab, int32_t *arrows)
{
  switch (tab) {
  case FFM_TAB_SONAR: *arrows = 2; return &ffsonarwindowWD;
  case FFM_TAB_SETTINGS: *arrows = 3; return &ffsettingwindowWD;
  case FFM_TAB_DISPLAY: *arrows = 4; return &ffdisplaywindowWD;
  case FFM_TAB_ALARM: *arrows = 6; return &ffalamwindowWD;
  case FFM_TAB_OTHER: *arrows = 1; return &ffotherwindowWD;
  // The Win tab has no window here; its callers handle it with an upcall beforehand. For other
  // numbers the null makes opening and closing do nothing and succeed.
  default: *arrows = 0; return nullptr;
  }
}

QMX_Status Arrows(MmSetupWin *w, int32_t count)
{
  for (int32_t i = 0; i < count; ++i) MM_TRY(WN_TLSetTextCode(mm_Window(w), i, 12, &scrfull));
  return QMX_SUCCESS;
}

}  // namespace

// ---- Shared state -----------------------------------------------------------------------------

int32_t ffm_Get(const FrontEndDB *ctx, uint32_t field)
{
  // The field is an offset within the fishfinder block, not a full settings id.
  return cdb_GetI32(fe_CtxHeader(ctx)->constDB, CDB_FISHFINDER + field);
}

void ffm_Set(FrontEndDB *ctx, uint32_t field, int32_t value)
{
  // Changes the stored value only; telling the engine is up to the caller.
  cdb_SetI32(fe_CtxHeader(ctx)->constDB, CDB_FISHFINDER + field, value);
}

// Records a call already made. FFM_SEND passes the engine's answer as the last argument and writes
// its own arguments out twice, once for the log and once for the call, so they must have no side
// effects.
void ffm_Sent(const char *call, const std::vector<double> &args, uint32_t result)
{
  std::string line = call;
  line += '(';
  for (size_t i = 0; i < args.size(); ++i) {
    char number[32];
    // The separator goes before every number but the first, and %g drops trailing zeros: 20 and
    // 4.5 give "(20, 4.5)".
    std::snprintf(number, sizeof number, "%s%g", i ? ", " : "", args[i]);
    line += number;
  }
  line += ')';
  // At 64 entries the oldest goes before the new one is added.
  if (gLog.size() >= kLogSize) gLog.erase(gLog.begin());
  gLog.push_back(line);
  Handle_FF_Error(static_cast<int32_t>(result));
}

void ffm_Note(const char *call)
{
  if (gLog.size() >= kLogSize) gLog.erase(gLog.begin());
  gLog.push_back(std::string(call) + "()");
}

const std::vector<std::string> &ffm_EngineLog(void) { return gLog; }
void ffm_ClearEngineLog(void) { gLog.clear(); }

// Picks out digits and skips everything else, the decimal point and sign included: "12.0" gives
// 120 and "-5" gives 5. The cap of 99999 at each digit keeps a long text from overflowing. Where
// decimals count, use ffm_FieldValue.
int32_t ffm_FieldNumber(const char *text)
{
  int32_t value = 0;
  for (const char *p = text; p && *p; ++p)
    if (*p >= '0' && *p <= '9') value = std::min(value * 10 + (*p - '0'), 99999);
  return value;
}

double ffm_FieldValue(const char *text)
{
  if (text == nullptr) return 0.0;
  while (*text == ' ') ++text;
  char *end = nullptr;
  const double v = std::strtod(text, &end);
  // end == text means no number was found. Text after a number is ignored, and "inf" or "nan"
  // counts as 0.
  return end == text || !std::isfinite(v) ? 0.0 : v;
}

// Each step restarts the pause, so a run of quick steps leads to one commit after the last of
// them.
void ff_ArmCommit(void)
{
  ffenter = 1;
  ffsendcommand = 0;
  fftime = Qmx_Retrieve_Clock();
}

int32_t ff_StepAllowed(void) { return ffsendcommand == 1 ? 0 : 1; }

// Ask this before handling the move, because the commit key looks like an ordinary up. The answer
// 1 is given once; the next call returns 0.
int32_t ff_TakeCommit(void)
{
  if (ffsendcommand != 1) return 0;
  ffsendcommand = 0;
  ffenter = 0;
  return 1;
}

void ff_CancelCommit(void) { ffenter = 0; }

int32_t ff_GetFishFinderView(void)
{
  const FrontEndDB *ctx = fe_GetFrontendDB();
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (wins->navWinId == FE_PAGE_FISHFINDER) return 1;
  // The range check comes first because activeHalf indexes splitWinId.
  return wins->activeHalf >= 0 && wins->activeHalf <= 1 && wins->splitWinId[wins->activeHalf] == FE_PAGE_FISHFINDER;
}

int32_t ff_GetCurrentMenu(void) { return gTab; }
int32_t ff_IsMenuOpen(void) { return gOpen ? 1 : 0; }

// ---- The bar ------------------------------------------------------------------------------------

QMX_Status fe_UpdateFFMenuList(int32_t tab, int32_t highlight, int32_t barFocus)
{
  // A bar with the focus needs a marked tab, so (tab, 0, 1) draws the same as (tab, 1, 1).
  if (highlight == 0 && barFocus == 1) highlight = 1;
  MM_TRY(WN_WinRefresh(&FFMenuWD, 0, &scrfull));
  MM_TRY(WN_DAClearAll(&FFMenuWD, 0, &scrfull));
  MM_TRY(Colour(MM_BAR_TEXT));
  const TranspRecord transparent = {1, MM_BAR_TEXT}, opaque = {0, MM_BAR_TEXT};
  MM_TRY(WN_DASetTransparency(&FFMenuWD, 0, &transparent));
  MM_TRY(WN_DASetGMode(&FFMenuWD, 0, 0, &scrfull));
  const FontRecord font = {kFont, 1, 1, 0};
  const int32_t charWidth = gr_GetFontWidth(kFont);
  // A width of 0 means no tab is highlighted, and then no frame is drawn after the loop.
  RectRecord focusBox = {0, 0, 0, 0};
  for (int32_t i = 0; i < FFM_TABS; ++i) {
    char label[kLabelChars + 1] = {};
    // A label too long for the buffer is left out rather than cut.
    const uint8_t *text = cl_GetLangString(kTabs[i].textId);
    // The first byte is the length; 14 characters still fit with the closing zero.
    const int32_t length = text && text[0] <= kLabelChars ? text[0] : 0;
    if (length > 0) std::memcpy(label, text + 1, static_cast<size_t>(length));
    if (i == tab && highlight) {
      const RectRecord fill = {kTabs[i].x, 0, kTabs[i].width, kBoxHeight};
      // Opaque for the fill only. The label is printed transparent again, in its own colour, so
      // the fill shows around the letters.
      MM_TRY(WN_DASetTransparency(&FFMenuWD, 0, &opaque));
      MM_TRY(WN_DADrawRectangle(&FFMenuWD, 0, &fill, &scrfull));
      MM_TRY(WN_DASetTransparency(&FFMenuWD, 0, &transparent));
      MM_TRY(Colour(kTabText));
      focusBox = fill;
    }
    // Centres the label: five letters of width 6 in the first tab start at 5 + (69 - 30) / 2 = 24.
    const PointRecord at = {kTabs[i].x + (kTabs[i].width - length * charWidth) / 2, 0};
    MM_TRY(WN_DAPrintString(&FFMenuWD, 0, &font, &at, label, &scrfull));
    MM_TRY(Colour(MM_BAR_TEXT));
  }
  MM_TRY(WN_DASetTransparency(&FFMenuWD, 0, &opaque));
  if (focusBox.width > 0) MM_TRY(mm_SetFocus(&FFMenuWD, 0, &focusBox, barFocus ? MM_FOCUS_RED : MM_BAR_TEXT));
  MM_TRY(Colour(MM_BAR_TEXT));
  return WN_WinRefresh(&FFMenuWD, 1, &scrfull);
}

QMX_Status fe_OpenFFSubMenuWindow(FrontEndDB *ctx, int32_t, int32_t tab)
{
  if (tab == FFM_TAB_WIN) return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_SELECTION_OPEN, 0);
  int32_t arrows = 0;
  MmSetupWin *w = TabWindow(tab, &arrows);
  if (!w) return QMX_SUCCESS;
  // The window opens with its list unselected, since the focus is still on the bar; entering the
  // tab turns the selection on.
  MM_TRY(WN_TXSelect(mm_Window(w), 0, 0, &scrfull));
  MM_TRY(mm_OpenWindow(mm_Window(w), -1, -1));
  return Arrows(w, arrows);
}

QMX_Status fe_CloseFFSubMenuWindow(FrontEndDB *ctx, int32_t tab)
{
  if (tab == FFM_TAB_WIN) return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_SELECTION_CLOSE, 0);
  int32_t arrows = 0;
  MmSetupWin *w = TabWindow(tab, &arrows);
  if (!w) return QMX_SUCCESS;
  return mm_CloseWindow(mm_Window(w));
}

QMX_Status fe_ActivateFFDownSubMenu(FrontEndDB *ctx, int32_t tab)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Keeps the id of the dialog being left. It has to be saved before the tab is entered, because
  // ffm_EnterDisplayTab, for one, overwrites dialog.id.
  wins->dialog.subState = wins->dialog.id;
  switch (tab) {
  case FFM_TAB_SONAR: return ffm_EnterSonarTab(ctx);
  case FFM_TAB_SETTINGS: return ffm_EnterSettingsTab(ctx);
  case FFM_TAB_WIN: return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_SELECTION_FOCUS, wins->dialog.id);
  case FFM_TAB_DISPLAY: return ffm_EnterDisplayTab(ctx);
  case FFM_TAB_ALARM: return ffm_EnterAlarmTab(ctx);
  case FFM_TAB_OTHER: return ffm_EnterOtherTab(ctx);
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_OpenFFDialogMenu(FrontEndDB *ctx, int32_t menuPos, int32_t focus)
{
  const int32_t tab = fe_CtxWindows(ctx)->dialog.word5;
  // A number out of range leaves the previous tab in place.
  if (tab >= 0 && tab < FFM_TABS) gTab = tab;
  MM_TRY(mm_OpenWindow(&FFMenuWD, -1, -1));
  gOpen = true;
  MM_TRY(fe_UpdateFFMenuList(gTab, focus, focus));
  return fe_OpenFFSubMenuWindow(ctx, menuPos, gTab);
}

QMX_Status ff_CloseFFDialogMenu(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // Guards the status swap below: a second run would copy prevStatus, by then FE_ST_DIALOG, into
  // status and lose the real one.
  if (!gOpen) return QMX_SUCCESS;
  MM_TRY(fe_CloseFFSubMenuWindow(ctx, gTab));
  gOpen = false;
  MM_TRY(mm_CloseWindow(&FFMenuWD));
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
  return fe_FlashBackup(0);
}

QMX_Status ff_FFMenuMoveEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.moveDir) {
  case 3:
  case 4:
    // Closes by gTab, so it must run before gTab changes. Left adds 5 modulo 6: from tab 0 it
    // leads to 5, and right from 5 leads to 0.
    MM_TRY(fe_CloseFFSubMenuWindow(ctx, gTab));
    gTab = (gTab + (wins->dialog.moveDir == 3 ? FFM_TABS - 1 : 1)) % FFM_TABS;
    MM_TRY(fe_OpenFFSubMenuWindow(ctx, 0, gTab));
    MM_TRY(fe_UpdateFFMenuList(gTab, 1, 1));
    break;
  case 2: {
    // Entering comes before the bar is redrawn, because the dialog id it leaves behind decides the
    // frame's colour.
    MM_TRY(fe_ActivateFFDownSubMenu(ctx, gTab));
    // Tabs that take no focus leave the bar focused.
    const bool entered = wins->dialog.id != FE_DLG_MENU_BAR;
    MM_TRY(fe_UpdateFFMenuList(gTab, 1, entered ? 0 : 1));
    break;
  }
  default: break;
  }
  wins->dialog.word5 = gTab;
  return QMX_SUCCESS;
}

QMX_Status ff_OpenMenus(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // Set before the call, which reads its tab from word5.
  wins->dialog.word5 = FFM_TAB_WIN;
  MM_TRY(ff_OpenFFDialogMenu(ctx, 0, 1));
  wins->dialog.id = FE_DLG_MENU_BAR;
  return QMX_SUCCESS;
}

QMX_Status ffm_BackToBar(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(fe_UpdateFFMenuList(gTab, 1, 1));
  wins->dialog.id = FE_DLG_MENU_BAR;
  wins->dialog.word5 = gTab;
  return QMX_SUCCESS;
}

int32_t ffm_TabItem(const FfmTab &tab)
{
  int32_t item = 0;
  WN_TXGetElem(mm_Window(tab.win), 0, &item, &scrfull);
  // An element outside the tab's items counts as the first, so callers can use the result as an
  // index.
  return item >= 0 && item < tab.items ? item : 0;
}

QMX_Status ffm_TabArrows(const FfmTab &tab) { return Arrows(tab.win, tab.arrows); }

QMX_Status ffm_WalkTab(FrontEndDB *ctx, const FfmTab &tab)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const bool up = wins->dialog.moveDir == 1;
  const int32_t item = ffm_TabItem(tab);
  ToolkitWindow *w = mm_Window(tab.win);
  // openClose goes by the list's current element, so the old sub-window has to close before the
  // selection moves. The same callback opens the new one at the end.
  MM_TRY(tab.openClose(ctx, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(tab.frame, item, 0));
  // With four items, up on 0 and down on 3 both return to the bar. The list is unselected and no
  // sub-window is left open.
  if ((up && item == 0) || (!up && item == tab.items - 1)) {
    MM_TRY(WN_TXSelect(w, 0, 0, &scrfull));
    MM_TRY(ffm_TabArrows(tab));
    return ffm_BackToBar(ctx);
  }
  int32_t moved = 0;
  MM_TRY(up ? WN_TXKbdUp(w, 0, &moved, &scrfull) : WN_TXKbdDown(w, 0, &moved, &scrfull));
  MM_TRY(ffm_TabArrows(tab));
  // The item is read back from the list after the move, so border, word4 and sub-window follow
  // what the list shows.
  const int32_t now = ffm_TabItem(tab);
  MM_TRY(mm_MENU_DrawHilightBorder(tab.frame, now, 1));
  wins->dialog.word4 = now;
  return tab.openClose(ctx, 1);
}

// Leaves the UI status, the dialog id and gTab alone, so ffm_ReturnToTab can bring the menu back
// after the edit. Until then ff_CloseFFDialogMenu does nothing.
QMX_Status ffm_HideMenu(FrontEndDB *ctx)
{
  MM_TRY(fe_CloseFFSubMenuWindow(ctx, gTab));
  gOpen = false;
  return mm_CloseWindow(&FFMenuWD);
}

// Call it once per opening: it swaps the status without checking whether the menu is open.
QMX_Status ffm_CloseAll(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  MM_TRY(ffm_HideMenu(ctx));
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
  return QMX_SUCCESS;
}

// The tab's window has to be open before its item is selected. The item's sub-window is not opened
// here; that is left to the caller.
QMX_Status ffm_ReturnToTab(FrontEndDB *ctx, int32_t tab, int32_t dialog, MmSetupWin *win, int32_t frame, int32_t item)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  wins->dialog.word5 = tab;
  MM_TRY(ff_OpenFFDialogMenu(ctx, 0, 0));
  wins->dialog.id = dialog;
  wins->dialog.subState = FE_DLG_MENU_BAR;
  wins->dialog.mode = 2;
  wins->dialog.word4 = item;
  MM_TRY(WN_TXSetElem(mm_Window(win), 0, item, &scrfull));
  MM_TRY(WN_TXSelect(mm_Window(win), 0, 1, &scrfull));
  return mm_MENU_DrawHilightBorder(frame, item, 1);
}

// ---- Creation and the start values ----------------------------------------------------------------

QMX_Status ff_CreateFFWindows(void) { return ffm_CreateWindows(); }

// Sets the choices in the windows from the stored settings, so the windows must have been created
// first.
QMX_Status ff_InitFFWindows(FrontEndDB *ctx)
{
  MM_TRY(ff_InitSonarSubWin(ctx));
  MM_TRY(ff_InitSettingsSubWin(ctx));
  MM_TRY(ff_InitDisplaySubWin(ctx));
  MM_TRY(ff_InitAlarmSubWin(ctx));
  return ff_InitOthersSubWin(ctx, 0, 0);
}

QMX_Status ff_OpenSensitivityWindow(FrontEndDB *ctx) { return ff_OpenSensibilityEditWindow(ctx, 0); }
