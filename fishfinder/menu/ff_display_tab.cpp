// The Display tab of the fishfinder menu (dialog 136): display mode,
// chart speed and depth cursor (150-152), each applied at once as the
// choice moves. The fish-symbol item (153) has no sub-window yet.
#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/menu/ff_menu.h"
#include "fishfinder/menu/ff_menu_windows.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/setup/mm_setup.h"

namespace {

enum : int32_t { kModeItem = 0, kSpeedItem = 1, kCursorItem = 2, kSymbolItem = 3 };
constexpr int32_t kSymbolView = 4, kNoFishSymbols = 2, kAlarmSetFishSymbol = 84;
// The engine's layout of each display mode.
constexpr int32_t kLayout[5] = {0, 3, 1, 2, 4};

ToolkitWindow *Tab() { return mm_Window(&ffdisplaywindowWD); }

MmSetupWin *SubWindow(int32_t item)
{
  switch (item) {
  case kModeItem: return &ffdisplaymodewindowWD;
  case kSpeedItem: return &ffchartspeedwindowWD;
  case kCursorItem: return &ffdepthcursorwindowWD;
  default: return nullptr;
  }
}

int32_t SubFrame(int32_t item) { return FFM_FRAME_DISPLAY_MODE + item; }

QMX_Status Arrows()
{
  for (int32_t i = 0; i < 4; ++i) MM_TRY(WN_TLSetTextCode(Tab(), i, 12, &scrfull));
  return QMX_SUCCESS;
}

int32_t CurrentItem()
{
  int32_t item = 0;
  WN_TXGetElem(Tab(), 0, &item, &scrfull);
  return item >= kModeItem && item <= kSymbolItem ? item : kModeItem;
}

QMX_Status OpenCloseSub(FrontEndDB *ctx, int32_t open)
{
  MmSetupWin *sub = SubWindow(CurrentItem());
  if (!sub) return QMX_SUCCESS;
  if (!open) return mm_CloseWindow(mm_Window(sub));
  MM_TRY(ff_InitDisplaySubWin(ctx));
  return mm_OpenWindow(mm_Window(sub), -1, -1);
}

QMX_Status BackToItem(FrontEndDB *ctx, int32_t item)
{
  MmSetupWin *sub = SubWindow(item);
  if (sub) {
    int32_t element = 0;
    MM_TRY(mm_GetListElem(sub, &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 0));
  }
  MM_TRY(WN_TXSetElem(Tab(), 0, item, &scrfull));
  MM_TRY(WN_TXSelect(Tab(), 0, 1, &scrfull));
  MM_TRY(Arrows());
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_DISPLAY, item, 1));
  ctx->dialog.id = FFM_DLG_DISPLAY;
  ctx->dialog.word4 = item;
  return QMX_SUCCESS;
}

// Up and down move the choice of a sub-window with wrap-around; the new
// element.
QMX_Status StepChoice(FrontEndDB *ctx, int32_t item, int32_t count, int32_t *element)
{
  MmSetupWin *w = SubWindow(item);
  MM_TRY(mm_GetListElem(w, element));
  MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), *element, 0));
  *element = (*element + (ctx->dialog.moveDir == 1 ? count - 1 : 1)) % count;
  MM_TRY(mm_SetListElem(w, *element));
  ctx->dialog.word5 = *element;
  return mm_MENU_DrawHilightBorder(SubFrame(item), *element, 1);
}

void ApplyDisplayMode(FrontEndDB *ctx, int32_t mode)
{
  if (mode < 0 || mode > 4) return;
  ffm_Set(ctx, FFDB_ECHO_MODE, mode);
  FFM_SEND(FFI_SetDisplayMode, kLayout[mode]);
}

QMX_Status SubWindowMove(FrontEndDB *ctx, int32_t item, int32_t count)
{
  const int32_t move = ctx->dialog.moveDir;
  if (move == 3) return ff_DisplaySubWinLeaveOptEvent(ctx, 0);
  if (move != 1 && move != 2) return QMX_SUCCESS;
  int32_t element = 0;
  MM_TRY(StepChoice(ctx, item, count, &element));
  switch (item) {
  case kModeItem:
    ApplyDisplayMode(ctx, element);
    if (element == kSymbolView && ffm_Get(ctx, FFDB_FISH_SYMBOL) == kNoFishSymbols)
      return fe_SetAlarmToShow(kAlarmSetFishSymbol);
    return QMX_SUCCESS;
  case kSpeedItem:
    ffm_Set(ctx, FFDB_CHART_SPEED, element);
    FFM_SEND(FFI_SetChartSpeed, element);
    return QMX_SUCCESS;
  default:
    ffm_Set(ctx, FFDB_CURSOR_MODE, element);
    FFM_SEND(FFI_SetCursorMode, element == 0 ? 1 : 0);
    return QMX_SUCCESS;
  }
}

}  // namespace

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

QMX_Status ffm_EnterDisplayTab(FrontEndDB *ctx)
{
  ctx->dialog.id = FFM_DLG_DISPLAY;
  ctx->dialog.mode = 2;
  ctx->dialog.word4 = kModeItem;
  MM_TRY(WN_TXSetElem(Tab(), 0, kModeItem, &scrfull));
  MM_TRY(WN_TXSelect(Tab(), 0, 1, &scrfull));
  MM_TRY(Arrows());
  MM_TRY(OpenCloseSub(ctx, 1));
  return mm_MENU_DrawHilightBorder(FFM_FRAME_DISPLAY, kModeItem, 1);
}

QMX_Status ff_DisplayWinMovOptEvent(FrontEndDB *ctx)
{
  const int32_t item = CurrentItem();
  switch (ctx->dialog.moveDir) {
  case 1:
  case 2: {
    const bool up = ctx->dialog.moveDir == 1;
    MM_TRY(OpenCloseSub(ctx, 0));
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_DISPLAY, item, 0));
    if ((up && item == kModeItem) || (!up && item == kSymbolItem)) {
      MM_TRY(WN_TXSelect(Tab(), 0, 0, &scrfull));
      MM_TRY(Arrows());
      return ffm_BackToBar(ctx);
    }
    int32_t moved = 0;
    MM_TRY(up ? WN_TXKbdUp(Tab(), 0, &moved, &scrfull) : WN_TXKbdDown(Tab(), 0, &moved, &scrfull));
    MM_TRY(Arrows());
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_DISPLAY, CurrentItem(), 1));
    ctx->dialog.word4 = CurrentItem();
    return OpenCloseSub(ctx, 1);
  }
  case 4: {
    MmSetupWin *sub = SubWindow(item);
    if (!sub) return QMX_SUCCESS;
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_DISPLAY, item, 0));
    int32_t element = 0;
    MM_TRY(mm_GetListElem(sub, &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 1));
    ctx->dialog.word5 = element;
    ctx->dialog.id = FFM_DLG_DISPLAY_MODE + item;
    return QMX_SUCCESS;
  }
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_DisplayWinLeaveOptEvent(FrontEndDB *ctx)
{
  MM_TRY(OpenCloseSub(ctx, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_DISPLAY, CurrentItem(), 0));
  MM_TRY(WN_TXSelect(Tab(), 0, 0, &scrfull));
  return ffm_CloseAll(ctx);
}

QMX_Status ff_DispmodeWinMovOptEvent(FrontEndDB *ctx) { return SubWindowMove(ctx, kModeItem, 5); }
QMX_Status ff_ChartSpeedWinMovOptEvent(FrontEndDB *ctx) { return SubWindowMove(ctx, kSpeedItem, 4); }
QMX_Status ff_DepthCursrWinMovOptEvent(FrontEndDB *ctx) { return SubWindowMove(ctx, kCursorItem, 2); }

QMX_Status ff_DisplaySubWinLeaveOptEvent(FrontEndDB *ctx, int32_t)
{
  const int32_t item = ctx->dialog.id - FFM_DLG_DISPLAY_MODE;
  return BackToItem(ctx, item >= kModeItem && item <= kSymbolItem ? item : kModeItem);
}
