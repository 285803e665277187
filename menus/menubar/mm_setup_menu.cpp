// The setup menu beside the bar's "Setup" item: its creation with the other
// setup windows, opening and closing, the moves between its six pages and
// the red double frame around the current row of every setup window.
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/pages/fe_menu_calls.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/menubar/mm_submenus.h"
#include "menus/mm_upcalls.h"
#include "menus/mm_window.h"
#include "frontend/task/fe_dialog_ids.h"

namespace {

// Runs the setup menu and draws the frame that marks the current row of a setup window. A cursor
// key reads the current row from the menu's text list, erases the frame there, steps the list,
// then closes the old page and opens the new one. Opening or closing a page writes that page's id
// into the shared dialog state, so the handlers put the id of the menu or the bar back afterwards.
// The frame functions take a frame number, which a table turns into a window, a row count and a
// height.
constexpr int32_t kArrowCode = 12;
// Set after the last creation step, so a call that returned early runs the whole sequence again.
bool gCreated = false;

ToolkitWindow *Menu() { return &SetupMenuWD.win; }

QMX_Status Label(int32_t row) { return WN_TLSetTextCode(Menu(), row, kArrowCode, &scrfull); }

// The focus back on the bar with "Setup" highlighted and its frame red.
QMX_Status BackToBar(FrontEndDB *ctx)
{
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_MENU_BAR;
  return fe_UpdateMenuList(MM_ITEM_SETUP, 1, 1);
}

}  // namespace

QMX_Status mm_CreateSetupWindows(FrontEndDB *ctx)
{
  if (gCreated) return QMX_SUCCESS;
  MM_TRY(mm_CreateMenuBar());
  MM_TRY(mm_CreateDisplayWindow());
  mm_InitSubWindows(ctx);
  MM_TRY(mm_CreateSubMenuWindows());
  MM_TRY(ut_CallSlot(mm_GetUpcalls()->createFishfinderWindows, QMX_SUCCESS, ctx));
  gCreated = true;
  return QMX_SUCCESS;
}

QMX_Status mm_ShowPopUp(int32_t) { return QMX_SUCCESS; }

QMX_Status mm_ShowSetupMenu(int32_t hook, int32_t selected)
{
  // The old selection is cleared first; with selected 0, as mm_OpenSetupMenuWindows passes it, the
  // menu opens with no row highlighted.
  MM_TRY(WN_TXSelect(Menu(), 0, 0, &scrfull));
  MM_TRY(WN_TXSelect(Menu(), 0, selected, &scrfull));
  MM_TRY(WN_TXSetElem(Menu(), 0, 0, &scrfull));
  MM_TRY(WN_WinSetPos(Menu(), 42, RDV_IsPresent() ? 83 : 99, &scrfull));
  MM_TRY(mm_OpenWindow(Menu(), -82, -1));
  MM_TRY(Label(0));
  if (RDV_IsPresent()) MM_TRY(fe_OpenCarNavigMenuItemWin(fe_GetFrontendDB()));
  if (hook != -1) return mm_ShowPopUp(0);
  return QMX_SUCCESS;
}

QMX_Status mm_HideSetupMenu(void)
{
  int32_t element = 0;
  // The row is read before the selection is cleared, because its arrow label has to be drawn again
  // without the highlight.
  MM_TRY(WN_TXGetElem(Menu(), 0, &element, &scrfull));
  MM_TRY(WN_TXSelect(Menu(), 0, 0, &scrfull));
  MM_TRY(Label(element));
  return mm_CloseWindow(Menu());
}

QMX_Status mm_OpenSetupMenuWindows(int32_t, int32_t open, int32_t hook)
{
  MM_TRY(WN_WinSetPos(Menu(), 42, RDV_IsPresent() ? 83 : 99, &scrfull));
  return open ? mm_ShowSetupMenu(hook, 0) : mm_HideSetupMenu();
}

QMX_Status mm_ActivateSetupMenu(FrontEndDB *ctx, int32_t row)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  d.id = MM_DLG_SETUP_MENU;
  d.mode = 2;
  d.word4 = row == 1 ? 1 : 0;
  d.word5 = 0;
  MM_TRY(WN_TXSetElem(Menu(), 0, 0, &scrfull));
  MM_TRY(WN_TXSelect(Menu(), 0, 1, &scrfull));
  MM_TRY(Label(0));
  MM_TRY(mm_OpenSetupSubWin(ctx, 0, 0, 1));
  MM_TRY(mm_MENU_DrawHilightBorder(0, 0, 1));
  // mm_OpenSetupSubWin has put the id of page 0 in dialog.id; without this the next key would go
  // to the page instead of the menu.
  d.id = MM_DLG_SETUP_MENU;
  d.mode = 2;
  return QMX_SUCCESS;
}

// One cursor key in the menu. Stepping past either end closes the open page and returns to the
// bar; in between, the page shown follows the row, so down on row 2 closes page 2 and opens page
// 3.
QMX_Status mm_SetupMenuMove(FrontEndDB *ctx)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  int32_t v = 0;
  MM_TRY(WN_TXGetElem(Menu(), 0, &v, &scrfull));
  const int32_t last = MM_SETUP_PAGES - 1;
  int32_t item = 0;
  switch (d.moveDir) {
  case 2:  // down
    if (v == last) {
      MM_TRY(mm_OpenSetupSubWin(ctx, last, 0, 0));
      MM_TRY(mm_MENU_DrawHilightBorder(0, last, 0));
      MM_TRY(WN_TXSelect(Menu(), 0, 0, &scrfull));
      MM_TRY(Label(last));
      d.word5 = 0;
      d.word4 = 0;
      return BackToBar(ctx);
    }
    // The frame is erased while v is still the framed row, since its position is worked out from
    // the row number.
    MM_TRY(mm_MENU_DrawHilightBorder(0, v, 0));
    MM_TRY(WN_TXKbdDown(Menu(), 0, &item, &scrfull));
    MM_TRY(Label(v + 1));
    MM_TRY(Label(v));
    MM_TRY(mm_MENU_DrawHilightBorder(0, v + 1, 1));
    MM_TRY(mm_OpenSetupSubWin(ctx, v, 0, 0));
    MM_TRY(mm_OpenSetupSubWin(ctx, v + 1, 0, 1));
    break;
  case 1:  // up
    if (v == 0) {
      MM_TRY(mm_OpenSetupSubWin(ctx, 0, 0, 0));
      // Comes after the page is closed, because closing writes the page's id over dialog.id.
      MM_TRY(BackToBar(ctx));
      MM_TRY(mm_MENU_DrawHilightBorder(0, 0, 0));
      MM_TRY(WN_TXSelect(Menu(), 0, 0, &scrfull));
      return Label(0);
    }
    MM_TRY(mm_MENU_DrawHilightBorder(0, v, 0));
    MM_TRY(WN_TXKbdUp(Menu(), 0, &item, &scrfull));
    MM_TRY(Label(v - 1));
    MM_TRY(Label(v));
    MM_TRY(mm_MENU_DrawHilightBorder(0, v - 1, 1));
    MM_TRY(mm_OpenSetupSubWin(ctx, v, 0, 0));
    MM_TRY(mm_OpenSetupSubWin(ctx, v - 1, 0, 1));
    break;
  case 4: return mm_SetupSelectOptEvent(ctx);
  case 3: return QMX_SUCCESS;  // left: nothing
  default: return MM_UNKNOWN_MOVE;
  }
  // Both page calls above changed dialog.id, so the menu takes the keys back here.
  d.id = MM_DLG_SETUP_MENU;
  d.mode = 2;
  return QMX_SUCCESS;
}

QMX_Status mm_SetupSelectOptEvent(FrontEndDB *ctx)
{
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  // A nonzero word4 makes this key do nothing; mm_OpenSetupSubWin sets it to 0 when it opens a
  // page.
  if (d.word4 != 0) return QMX_SUCCESS;
  int32_t v = 0;
  MM_TRY(WN_TXGetElem(Menu(), 0, &v, &scrfull));
  SetupMenuWD.textListObject.highlightColour = 0x0000;
  SetupMenuWD.textListObject.highlightTextColour = 0xFFFF;
  d.word5 = v;
  d.word4 = 0;
  MM_TRY(WN_TXSetElem(Menu(), 0, v, &scrfull));
  MM_TRY(WN_TXSelect(Menu(), 0, 1, &scrfull));
  MM_TRY(Label(v));
  return mm_SetupSubMenuSetFocus(ctx, v);
}

// Gives the frame number of a page, as mm_MENU_DrawHilightBorder takes it, or -1 for an element
// outside the menu.
int32_t mm_GetSetupSubMenuWinID(int32_t element)
{
  if (element < 0 || element >= MM_SETUP_PAGES) return -1;
  return SetupSubWin[element].hilightWin;
}

// Draws the frame of the window one level up from the value window named by dialog.id. Callers
// must therefore run it before they change dialog.id to the page. The two source windows lead to
// frame 30, the Input window, rather than to the page; an id outside the listed ranges draws
// nothing and succeeds.
QMX_Status mm_SetHilightOnSetupSubMenuWin(FrontEndDB *ctx)
{
  const int32_t id = fe_CtxWindows(ctx)->dialog.id;
  int32_t n = -1;
  if ((id >= FE_DLG_DISPLAY_MODE && id <= FE_DLG_OWN_SHIP_ICON) || id == FE_DLG_FISHING_BATHY)
    n = 1;
  else if (id == FE_DLG_GPS_SOURCE || id == FE_DLG_INPUT_SOURCE || id == FE_DLG_WELCOME_ON_OFF)
    n = 5;
  else if (id >= FE_DLG_SET_TIME && id <= FE_DLG_LANGUAGE)
    n = 4;
  else if (id >= FE_DLG_3D_NAME && id <= FE_DLG_3D_PHOTO)
    n = 2;
  else if (id == FE_DLG_CALIBRATION || id == FE_DLG_ANCHOR_ALARM || id == FE_DLG_XTD_ALARM)
    n = 3;
  else if (id == FE_DLG_OTHER_INPUT_1 || id == FE_DLG_OTHER_INPUT_2)
    n = 30;
  else if (id >= FE_DLG_AIS_ACTIVATE && id <= FE_DLG_EMPTY_174)
    n = 59;
  if (n < 0) return QMX_SUCCESS;
  int32_t element = 0;
  MM_TRY(mm_GetListElem(kFrameWindows[n].window, &element));
  return mm_MENU_DrawHilightBorder(n, element, 1);
}

namespace {

// Frame n: the fishfinder menu's from its table of calls up (none without it), the
// others from the table.
const MmFrameWindow &Frame(int32_t n)
{
  // Static, so that the returned reference stays valid; its null window makes mm_HilightWindow
  // answer with nullptr.
  static const MmFrameWindow kNone{};
  if (n >= MM_FF_FRAME_FIRST && n < MM_FF_FRAME_FIRST + MM_FF_FRAME_COUNT) {
    const MmFrameWindow *frames = mm_GetUpcalls()->fishfinderFrames;
    return frames != nullptr ? frames[n - MM_FF_FRAME_FIRST] : kNone;
  }
  return kFrameWindows[n];
}

}  // namespace

ToolkitWindow *mm_HilightWindow(int32_t n)
{
  // The range test must come first, as Frame indexes its table without one.
  if (n < 0 || n >= MM_HILIGHT_WINDOWS || !Frame(n).window) return nullptr;
  return &Frame(n).window->win;
}

int32_t mm_HilightFrameY(int32_t n, int32_t item)
{
  // These three frames need no table entry: item 0 is at y 1 and item 1 at -17.
  if (n >= 32 && n <= 34) return 1 - 18 * item;
  if (!mm_HilightWindow(n)) return -1;
  const MmFrameWindow &f = Frame(n);
  // Items are 19 apart and y falls as the item number rises. With 3 rows and offset 0, items 0, 1
  // and 2 are at 38, 19 and 0.
  return 18 * f.rows + f.offset - 16 - 19 * item;
}

QMX_Status mm_MENU_DrawHilightBorder(int32_t n, int32_t item, int32_t draw)
{
  ToolkitWindow *w = mm_HilightWindow(n);
  if (!w) return MM_NOT_A_PAGE;
  // The frame goes into the window's pixels; the area's own pen and mode
  // are put back afterwards, so that its other drawings are not changed.
  DrawAreaObject &area = Frame(n).window->areaObject;
  const uint16_t pen = area.drawColour;
  const int32_t mode = area.gMode;
  int32_t dim[2] = {0, 0};
  // Failures are carried in st instead of returned at once, so that the pen and mode are restored
  // on every path from here.
  QMX_Status st = WN_DAGetDim(w, 0, dim, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_DASetGMode(w, 0, 0, &scrfull);
  // Erasing draws the same two rectangles in colour 0, so item must be the row that was framed.
  const ColorRecord colour = {10, draw ? 0xF800u : 0x0000u};
  if (!qmx_IsFatal(st)) st = WN_DASetColor(w, 0, &colour, &scrfull);
  const int32_t y = mm_HilightFrameY(n, item);
  const int32_t h = Frame(n).height;
  const RectRecord outer = {0, y, dim[0] - 1, h};
  // One pixel inside the outer rectangle on each side: for a width of 100 and height 18 the outer
  // is 99 by 18 at x 0, the inner 97 by 16 at x 1.
  const RectRecord inner = {1, y + 1, dim[0] - 3, h - 2};
  if (!qmx_IsFatal(st)) st = WN_DADrawHollowRect(w, 0, &outer, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_DADrawHollowRect(w, 0, &inner, &scrfull);
  area.drawColour = pen;
  area.gMode = mode;
  return st;
}
