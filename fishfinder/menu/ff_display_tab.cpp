// The Display tab of the fishfinder menu (dialog 136): display mode,
// chart speed, depth cursor and fish symbol (150-153), each applied at once
// as the choice moves.
#include <cstring>

#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_settings.h"
#include "fishfinder/menu/ff_menu.h"
#include "fishfinder/menu/ff_menu_windows.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/mm_window.h"

namespace {

// The numbers do double duty: the tab's list uses them as element numbers, and the code adds them
// to FFM_DLG_DISPLAY_MODE and FFM_FRAME_DISPLAY_MODE. Reordering them means reordering those ids
// too.
enum : int32_t { kModeItem = 0, kSpeedItem = 1, kCursorItem = 2, kSymbolItem = 3 };
constexpr int32_t kSymbolView = 4, kNoFishSymbols = 2, kAlarmSetFishSymbol = 84;

ToolkitWindow *Tab() { return mm_Window(&ffdisplaywindowWD); }

// Falls back to the fish-symbol window for a number it does not know, so callers get a window for
// whatever they pass.
MmSetupWin *SubWindow(int32_t item)
{
  switch (item) {
  case kModeItem: return &ffdisplaymodewindowWD;
  case kSpeedItem: return &ffchartspeedwindowWD;
  case kCursorItem: return &ffdepthcursorwindowWD;
  default: return &FishSymbolWD;
  }
}

// Frames 45, 46 and 47 for the first three items. The fish symbol has no list and draws its own
// frame, so its paths stay away from this.
int32_t SubFrame(int32_t item) { return FFM_FRAME_DISPLAY_MODE + item; }

// Declared ahead because kTab holds its address while its body finds the current item through
// kTab.
QMX_Status OpenCloseSub(FrontEndDB *ctx, int32_t open);
const FfmTab kTab = {&ffdisplaywindowWD, FFM_FRAME_DISPLAY, 4, 4, OpenCloseSub};

QMX_Status Arrows() { return ffm_TabArrows(kTab); }

int32_t CurrentItem() { return ffm_TabItem(kTab); }

// Works on the item selected in the tab's list at the time of the call. Closing therefore has to
// come before the selection moves and opening after it, which is the order ffm_WalkTab keeps.
QMX_Status OpenCloseSub(FrontEndDB *ctx, int32_t open)
{
  const int32_t item = CurrentItem();
  MmSetupWin *sub = SubWindow(item);
  if (!open) return mm_CloseWindow(mm_Window(sub));
  MM_TRY(ff_InitDisplaySubWin(ctx));
  MM_TRY(mm_OpenWindow(mm_Window(sub), -1, -1));
  // The symbol window shows drawn previews, not a list, so it is painted here after it opens,
  // without the focus frame.
  return item == kSymbolItem ? ff_SelectFishSymbol(ctx, 0) : QMX_SUCCESS;
}

// Moves the focus from a sub-window back to its item in the tab; the sub-window stays open. The
// inner mark is taken off first, then the tab's selection and border come on.
QMX_Status BackToItem(FrontEndDB *ctx, int32_t item)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (item == kSymbolItem) {
    MM_TRY(ff_SelectFishSymbol(ctx, 0));
  } else {
    int32_t element = 0;
    MM_TRY(mm_GetListElem(SubWindow(item), &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 0));
  }
  MM_TRY(WN_TXSetElem(Tab(), 0, item, &scrfull));
  MM_TRY(WN_TXSelect(Tab(), 0, 1, &scrfull));
  MM_TRY(Arrows());
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_DISPLAY, item, 1));
  wins->dialog.id = FFM_DLG_DISPLAY;
  wins->dialog.word4 = item;
  return QMX_SUCCESS;
}

// Up and down move the choice of a sub-window with wrap-around; the new
// element.
QMX_Status StepChoice(FrontEndDB *ctx, int32_t item, int32_t count, int32_t *element)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MmSetupWin *w = SubWindow(item);
  MM_TRY(mm_GetListElem(w, element));
  // The border leaves the old element before the number changes. Up adds count - 1 instead of
  // subtracting 1, so the remainder cannot go negative: with count 5, up from 0 gives 4 and down
  // from 4 gives 0.
  MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), *element, 0));
  *element = (*element + (wins->dialog.moveDir == 1 ? count - 1 : 1)) % count;
  MM_TRY(mm_SetListElem(w, *element));
  wins->dialog.word5 = *element;
  return mm_MENU_DrawHilightBorder(SubFrame(item), *element, 1);
}

// The settings block's setter stores and sends the choice; the call goes
// into the trace of the key.
void ApplyDisplayMode(FrontEndDB *ctx, int32_t mode)
{
  // A mode outside 0 to 4 is dropped whole: not stored, not sent, not logged.
  if (mode < 0 || mode > 4) return;
  ff_SetDisplayMode(ctx, mode);
  // Only notes the call, since the setter above has already made it; FFM_SEND here would send it a
  // second time. The logged number is the engine's mode, not the menu's.
  ffm_Sent("FFI_SetDisplayMode", ffm_Args(ff_EngineDisplayMode(mode)), QMX_SUCCESS);
}

// Shared by the three list sub-windows. Left gives the focus back to the tab, up and down step the
// list and apply the new element at once, other moves do nothing.
QMX_Status SubWindowMove(FrontEndDB *ctx, int32_t item, int32_t count)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (move == 3) return ff_DisplaySubWinLeaveOptEvent(ctx, 0);
  if (move != 1 && move != 2) return QMX_SUCCESS;
  int32_t element = 0;
  MM_TRY(StepChoice(ctx, item, count, &element));
  switch (item) {
  case kModeItem:
    ApplyDisplayMode(ctx, element);
    // The mode is already applied at this point; the alarm comes on top of it and does not undo
    // the choice.
    if (element == kSymbolView && ffm_Get(ctx, FFDB_FISH_SYMBOL) == kNoFishSymbols)
      return fe_SetAlarmToShow(kAlarmSetFishSymbol);
    return QMX_SUCCESS;
  case kSpeedItem:
    ff_SetChartSpeed(ctx, element);
    ffm_Sent("FFI_SetChartSpeed", ffm_Args(element), QMX_SUCCESS);
    return QMX_SUCCESS;
  default:
    ffm_Set(ctx, FFDB_CURSOR_MODE, element);
    // The engine's value is the reverse of the stored one: element 0 is stored as 0 and sent as 1,
    // element 1 is stored as 1 and sent as 0.
    FFM_SEND(FFI_SetCursorMode, element == 0 ? 1 : 0);
    return QMX_SUCCESS;
  }
}

}  // namespace

// Only the lists change. A stored value out of range shows as element 0 and stays as it is in the
// settings.
QMX_Status ff_InitDisplaySubWin(FrontEndDB *ctx)
{
  const int32_t mode = ffm_Get(ctx, FFDB_ECHO_MODE), speed = ffm_Get(ctx, FFDB_CHART_SPEED);
  MM_TRY(mm_SetListElem(&ffdisplaymodewindowWD, mode >= 0 && mode <= 4 ? mode : 0));
  MM_TRY(mm_SetListElem(&ffchartspeedwindowWD, speed >= 0 && speed <= 3 ? speed : 0));
  return mm_SetListElem(&ffdepthcursorwindowWD, ffm_Get(ctx, FFDB_CURSOR_MODE) == 0 ? 0 : 1);
}

QMX_Status ff_SetDefaultDisplayMode(FrontEndDB *ctx)
{
  ApplyDisplayMode(ctx, 0);
  return mm_SetListElem(&ffdisplaymodewindowWD, 0);
}

// Entry starts on the first item, whichever was selected before. The element is set before
// OpenCloseSub, which picks the sub-window from it.
QMX_Status ffm_EnterDisplayTab(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  wins->dialog.id = FFM_DLG_DISPLAY;
  wins->dialog.mode = 2;
  wins->dialog.word4 = kModeItem;
  MM_TRY(WN_TXSetElem(Tab(), 0, kModeItem, &scrfull));
  MM_TRY(WN_TXSelect(Tab(), 0, 1, &scrfull));
  MM_TRY(Arrows());
  MM_TRY(OpenCloseSub(ctx, 1));
  return mm_MENU_DrawHilightBorder(FFM_FRAME_DISPLAY, kModeItem, 1);
}

// The current item's sub-window is already open while the tab has the focus, so right only moves
// the focus into it.
QMX_Status ff_DisplayWinMovOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t item = CurrentItem();
  switch (wins->dialog.moveDir) {
  case 1:
  case 2: return ffm_WalkTab(ctx, kTab);
  case 4: {
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_DISPLAY, item, 0));
    if (item == kSymbolItem) {
      wins->dialog.id = FFM_DLG_FISH_SYMBOL;
      return ff_SelectFishSymbol(ctx, 1);
    }
    MmSetupWin *sub = SubWindow(item);
    int32_t element = 0;
    MM_TRY(mm_GetListElem(sub, &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 1));
    wins->dialog.word5 = element;
    // Item 1 gives dialog 151, for example. ff_DisplaySubWinLeaveOptEvent subtracts the same base
    // to find the item again.
    wins->dialog.id = FFM_DLG_DISPLAY_MODE + item;
    return QMX_SUCCESS;
  }
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_DisplayWinLeaveOptEvent(FrontEndDB *ctx)
{
  // The sub-window goes first, while the tab's list still tells which one is open.
  MM_TRY(OpenCloseSub(ctx, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_DISPLAY, CurrentItem(), 0));
  MM_TRY(WN_TXSelect(Tab(), 0, 0, &scrfull));
  return ffm_CloseAll(ctx);
}

// The count must agree with the range ff_InitDisplaySubWin accepts: 5 here for modes 0 to 4, then
// 4 speeds and 2 cursor choices.
QMX_Status ff_DispmodeWinMovOptEvent(FrontEndDB *ctx) { return SubWindowMove(ctx, kModeItem, 5); }
QMX_Status ff_ChartSpeedWinMovOptEvent(FrontEndDB *ctx) { return SubWindowMove(ctx, kSpeedItem, 4); }
QMX_Status ff_DepthCursrWinMovOptEvent(FrontEndDB *ctx) { return SubWindowMove(ctx, kCursorItem, 2); }

QMX_Status ff_DisplaySubWinLeaveOptEvent(FrontEndDB *ctx, int32_t)
{
  const int32_t item = fe_CtxWindows(ctx)->dialog.id - FFM_DLG_DISPLAY_MODE;
  // An id that is not one of the four sub-windows leads back to the first item.
  return BackToItem(ctx, item >= kModeItem && item <= kSymbolItem ? item : kModeItem);
}

// ---- The fish symbol ----------------------------------------------------------------------------

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kRed = 0xF800;
constexpr int32_t kBoxWidth = 79;

QMX_Status Ink(ToolkitWindow *w, uint16_t colour)
{
  const ColorRecord c = {WDA_DRAW, colour};
  return WN_DASetColor(w, 0, &c, &scrfull);
}

// A small fish facing left, its nose at (x, y).
QMX_Status DrawFish(ToolkitWindow *w, int32_t x, int32_t y)
{
  // Each record is a start point and an offset, not two end points: {x + 8, y + 5, 10, -3} ends at
  // (x + 18, y + 2), where the tail line begins. The fish covers x to x + 23 and y - 6 to y + 6.
  const DrawLineRecord lines[] = {
      {x, y, 8, 5},          {x, y, 8, -5},          {x + 8, y + 5, 10, -3},  {x + 8, y - 5, 10, 3},
      {x + 18, y + 2, 5, 4}, {x + 18, y - 2, 5, -4}, {x + 23, y + 6, 0, -12}, {x + 4, y + 1, 1, 0},
  };
  for (const DrawLineRecord &l : lines) MM_TRY(WN_DADrawLine(w, 0, &l, &scrfull));
  return QMX_SUCCESS;
}

}  // namespace

// Repaints all three previews from the stored setting, so a caller that changes the symbol must
// store it first.
QMX_Status ff_SelectFishSymbol(FrontEndDB *ctx, int32_t focused)
{
  ToolkitWindow *w = mm_Window(&FishSymbolWD);
  const int32_t stored = ffm_Get(ctx, FFDB_FISH_SYMBOL);
  MM_TRY(WN_WinRefresh(w, 0, &scrfull));
  MM_TRY(WN_DAClearAll(w, 0, &scrfull));
  const FontRecord font = {4, 1, 1, 0};
  const TranspRecord transparent = {1, kWhite}, opaque = {0, kWhite};
  static const char *const kUnitText[4] = {"10.0 m", "10.0 m", "10.0 ft", "10.0 fa"};
  const uint32_t unit = fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB);
  for (int32_t s = 0; s < 3; ++s) {
    // The tops are 47, 22 and -3 for symbols 0, 1 and 2.
    const int32_t top = 47 - 25 * s, height = s == 2 ? 23 : 27;
    const bool chosen = s == stored;
    const RectRecord box = {2, top, kBoxWidth, height};
    MM_TRY(Ink(w, chosen ? kBlack : kWhite));
    // The box is filled opaque; the fish and text then go on transparent, so the fill stays
    // visible behind them.
    MM_TRY(WN_DASetTransparency(w, 0, &opaque));
    MM_TRY(WN_DADrawRectangle(w, 0, &box, &scrfull));
    MM_TRY(Ink(w, chosen ? kWhite : kBlack));
    MM_TRY(WN_DASetTransparency(w, 0, &transparent));
    if (s == 2) {
      const uint8_t *off = cl_GetLangString(FFM_TXT_OFF);
      char text[16] = {};
      // The first byte is the length. At most 15 characters are copied, which leaves the closing
      // zero in place; a longer or absent string prints as empty.
      if (off && off[0] < sizeof text) std::memcpy(text, off + 1, off[0]);
      const PointRecord at = {28, top + 4};
      MM_TRY(WN_DAPrintString(w, 0, &font, &at, text, &scrfull));
    } else {
      MM_TRY(DrawFish(w, 6, top + height / 2));
      if (s == 1) {
        const PointRecord at = {32, top + 6};
        // A depth unit above 3 is shown as metres.
        MM_TRY(WN_DAPrintString(w, 0, &font, &at, kUnitText[unit <= 3 ? unit : 1], &scrfull));
      }
    }
    if (chosen && focused) {
      MM_TRY(Ink(w, kRed));
      // Two nested outlines make a thicker frame: for a box 27 high they measure 83 by 29 and 81
      // by 27.
      for (int32_t k = 0; k < 2; ++k) {
        const RectRecord frame = {k, top - 1 + k, kBoxWidth + 4 - 2 * k, height + 2 - 2 * k};
        MM_TRY(WN_DADrawHollowRect(w, 0, &frame, &scrfull));
      }
    }
  }
  MM_TRY(WN_DASetTransparency(w, 0, &opaque));
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status ff_FishSymbolMoveOptEvent(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (move == 3) return ff_DisplaySubWinLeaveOptEvent(ctx, 0);
  if (move != 1 && move != 2) return QMX_SUCCESS;
  const int32_t now = ffm_Get(ctx, FFDB_FISH_SYMBOL);
  // A stored value out of range counts as 2. Down adds 1 and up adds 2, modulo 3, so down from 2
  // gives 0 and up from 0 gives 2.
  const int32_t symbol = ((now >= 0 && now <= 2 ? now : 2) + (move == 2 ? 1 : 2)) % 3;
  ffm_Set(ctx, FFDB_FISH_SYMBOL, symbol);
  // The engine is sent only symbols 0 and 1. Choice 2 is stored without a symbol call and may
  // change the display mode instead.
  if (symbol == 0 || symbol == 1) {
    FFM_SEND(FFI_SetFishSymbol, symbol);
  } else if (ffm_Get(ctx, FFDB_ECHO_MODE) == kSymbolView) {
    // No symbols to show: Symbol View gives way to Normal.
    ApplyDisplayMode(ctx, 0);
    MM_TRY(mm_SetListElem(&ffdisplaymodewindowWD, 0));
  }
  return ff_SelectFishSymbol(ctx, 1);
}
