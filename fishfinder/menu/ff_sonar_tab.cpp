// The Sonar tab of the fishfinder menu (dialog 134): the ping rate,
// automatic or a typed interval (139, 141), and the transmit pulse,
// automatic or a typed width and duty cycle that the engine follows digit
// by digit (140, 142).
#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/menu/ff_menu.h"
#include "fishfinder/menu/ff_menu_windows.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_windows.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/mm_window.h"

namespace {

constexpr int32_t kPingItem = 0, kPulseItem = 1;
constexpr int32_t kWidthField = 0, kCycleField = 1;
// These are digit positions counted from 0: the width field has four digits and the cycle field
// two, so the last positions are 3 and 1. ff_Txpulse_Move uses them to tell when right has to
// change fields.
constexpr int32_t kWidthLast = 3, kCycleLast = 1;

// The transmit-pulse edit: the values last typed; the active field is the
// record's word4.
int32_t gPendingWidth = 1, gPendingCycle = 1;

ToolkitWindow *Tab() { return mm_Window(&ffsonarwindowWD); }

// An item other than kPingItem falls through to the transmit window here and in SubFrame, so a
// third tab item would need both extended.
MmSetupWin *SubWindow(int32_t item) { return item == kPingItem ? &ffpingwindowWD : &fftxpulsewindowWD; }
int32_t SubFrame(int32_t item) { return item == kPingItem ? FFM_FRAME_PING : FFM_FRAME_TRANSMIT; }

const FfmTab kTab = {&ffsonarwindowWD, FFM_FRAME_SONAR, 2, 2, fe_OpenCloseSonarSubMenuWin};

QMX_Status Arrows() { return ffm_TabArrows(kTab); }

int32_t CurrentItem() { return ffm_TabItem(kTab); }

// Back to the tab item from a sub-window.
QMX_Status BackToItem(FrontEndDB *ctx, int32_t item)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MmSetupWin *sub = SubWindow(item);
  int32_t element = 0;
  // The element has to be read before ff_InitSonarSubWin, which moves the list back to the stored
  // mode; read later, the frame would be erased at the wrong choice.
  MM_TRY(mm_GetListElem(sub, &element));
  MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 0));
  // Drops a choice that was moved to but not applied: with automatic stored and the cursor on
  // element 1, the list returns to element 0.
  MM_TRY(ff_InitSonarSubWin(ctx));
  MM_TRY(WN_TXSetElem(Tab(), 0, item, &scrfull));
  MM_TRY(WN_TXSelect(Tab(), 0, 1, &scrfull));
  MM_TRY(Arrows());
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_SONAR, item, 1));
  // From here the cursor keys go to the tab again. The sub-window is not closed, since it is shown
  // beside its item while the tab has the cursor.
  wins->dialog.id = FFM_DLG_SONAR;
  wins->dialog.word4 = item;
  return QMX_SUCCESS;
}

// Up and down in a two-choice sub-window: the choice and its frame move,
// nothing is applied.
QMX_Status StepChoice(FrontEndDB *ctx, MmSetupWin *w, int32_t frame)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(w, &element));
  MM_TRY(mm_MENU_DrawHilightBorder(frame, element, 0));
  // With two choices, 0 becomes 1 and 1 becomes 0, so up and down do the same and both wrap.
  element = 1 - element;
  MM_TRY(mm_SetListElem(w, element));
  fe_CtxWindows(ctx)->dialog.word5 = element;
  return mm_MENU_DrawHilightBorder(frame, element, 1);
}

QMX_Status ApplyAutomaticPing(FrontEndDB *ctx)
{
  ffm_Set(ctx, FFDB_PING_MODE, 0);
  // The engine counts the modes the other way round from the settings block: automatic is stored
  // as 0 but sent as 1, manual is stored as 1 and sent as 0. The transmit mode follows the same
  // pattern.
  FFM_SEND(FFI_SetPingMode, 1);
  FF_BlackboxStatus status{};
  // The rate is copied from the engine when the status call succeeds and its valid word is
  // nonzero; otherwise the last stored rate stays.
  if (FFI_GetBlackboxStatus(&status) == FFI_OK && status.w[FFBB_VALID].i != 0)
    ffm_Set(ctx, FFDB_PING_RATE, status.w[FFBB_PING_RATE].i);
  return QMX_SUCCESS;
}

QMX_Status ApplyAutomaticPulse(FrontEndDB *ctx)
{
  ffm_Set(ctx, FFDB_TX_MODE, 0);
  FFM_SEND(FFI_SetTransmitMode, 1);
  return QMX_SUCCESS;
}

// Opens the edit on the stored rate, whichever mode is stored. The ping window and the menu are
// not closed here, so leaving the edit can go straight back to the ping window.
QMX_Status OpenPingEdit(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(ffe_Open(&ffpingrateeditWD));
  MM_TRY(ffe_SetField(&ffpingrateeditWD, 0, 1, 0, 255, ffm_Get(ctx, FFDB_PING_RATE)));
  wins->dialog.mode = 6;
  wins->dialog.word4 = 0;
  wins->dialog.word5 = 0;
  wins->dialog.id = FFM_DLG_PING_EDIT;
  return QMX_SUCCESS;
}

QMX_Status OpenPulseEdit(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&fftxpulsewindowWD, &element));
  // The frame is taken off while its window is still open; after that the window closes and the
  // menu is hidden to make way for the edit.
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_TRANSMIT, element, 0));
  MM_TRY(mm_CloseWindow(mm_Window(&fftxpulsewindowWD)));
  MM_TRY(ffm_HideMenu(ctx));
  // Starting the pending values from the stored ones lets ENTER without typing write the same
  // numbers back, for example 300 and 5.
  gPendingWidth = ffm_Get(ctx, FFDB_TX_PARAM0);
  gPendingCycle = ffm_Get(ctx, FFDB_TX_PARAM1);
  MM_TRY(ffe_Open(&fftxpulseeditWD));
  MM_TRY(ffe_SetField(&fftxpulseeditWD, kWidthField, 1, 1, 1023, gPendingWidth));
  MM_TRY(ffe_SetField(&fftxpulseeditWD, kCycleField, 0, 1, 17, gPendingCycle));
  wins->dialog.mode = 6;
  wins->dialog.word4 = kWidthField;
  wins->dialog.word5 = 0;
  wins->dialog.id = FFM_DLG_PULSE_EDIT;
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status ff_InitSonarSubWin(FrontEndDB *ctx)
{
  // A stored mode other than 1 shows as automatic, element 0. Callers use this to reset both lists
  // to what is stored, so an element still needed must be read first.
  MM_TRY(mm_SetListElem(&ffpingwindowWD, ffm_Get(ctx, FFDB_PING_MODE) == 1 ? 1 : 0));
  MM_TRY(WN_TLSetTextCode(mm_Window(&ffpingwindowWD), 0, 12, &scrfull));
  return mm_SetListElem(&fftxpulsewindowWD, ffm_Get(ctx, FFDB_TX_MODE) == 1 ? 1 : 0);
}

QMX_Status fe_OpenCloseSonarSubMenuWin(FrontEndDB *ctx, int32_t open)
{
  // The window is found through the tab's current item. Code that moves the item must therefore
  // close before the move and open after it, or it would close the wrong window.
  ToolkitWindow *w = mm_Window(SubWindow(CurrentItem()));
  if (!open) return mm_CloseWindow(w);
  MM_TRY(ff_InitSonarSubWin(ctx));
  return mm_OpenWindow(w, -1, -1);
}

QMX_Status ffm_EnterSonarTab(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  wins->dialog.id = FFM_DLG_SONAR;
  wins->dialog.mode = 2;
  wins->dialog.word4 = kPingItem;
  MM_TRY(WN_TXSetElem(Tab(), 0, kPingItem, &scrfull));
  MM_TRY(WN_TXSelect(Tab(), 0, 1, &scrfull));
  MM_TRY(Arrows());
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_SONAR, kPingItem, 1));
  MM_TRY(ff_InitSonarSubWin(ctx));
  return mm_OpenWindow(mm_Window(&ffpingwindowWD), -1, -1);
}

QMX_Status ff_SonarWinMovOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t item = CurrentItem();
  switch (wins->dialog.moveDir) {
  case 1:
  case 2: return ffm_WalkTab(ctx, kTab);
  // Right enters the sub-window already shown beside the item: the red frame moves over and the
  // dialog id changes, but no window opens. The list is reset first so that the cursor starts on
  // the stored mode.
  case 4: {
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_SONAR, item, 0));
    MmSetupWin *sub = SubWindow(item);
    MM_TRY(ff_InitSonarSubWin(ctx));
    int32_t element = 0;
    MM_TRY(mm_GetListElem(sub, &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 1));
    wins->dialog.word5 = element;
    wins->dialog.id = item == kPingItem ? FFM_DLG_PING : FFM_DLG_TRANSMIT;
    return QMX_SUCCESS;
  }
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_SonarWinLeaveOptEvent(FrontEndDB *ctx)
{
  const int32_t item = CurrentItem();
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_SONAR, item, 0));
  MM_TRY(WN_TXSelect(Tab(), 0, 0, &scrfull));
  // Must come before the rest of the menu closes, because the sub-window is looked up through the
  // tab's current item.
  MM_TRY(fe_OpenCloseSonarSubMenuWin(ctx, 0));
  return ffm_CloseAll(ctx);
}

// ---- Ping ------------------------------------------------------------------------------------------

QMX_Status ff_PingWinMovOptEvent(FrontEndDB *ctx)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&ffpingwindowWD, &element));
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1:
  case 2: return StepChoice(ctx, &ffpingwindowWD, FFM_FRAME_PING);
  case 3:
    // Left on automatic applies it just as ENTER does, while left on manual goes back to the tab
    // and leaves the stored mode alone.
    if (element == 0) return ff_PingWinLeaveOptEvent(ctx, 1);
    return BackToItem(ctx, kPingItem);
  case 4:
    if (element == 1) return OpenPingEdit(ctx);
    return mm_MENU_DrawHilightBorder(FFM_FRAME_PING, element, 1);
  default: return QMX_SUCCESS;
  }
}

// Serves both ENTER (take nonzero) and exit (take 0). Exit applies nothing, and BackToItem puts
// the list back on the stored mode.
QMX_Status ff_PingWinLeaveOptEvent(FrontEndDB *ctx, int32_t take)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&ffpingwindowWD, &element));
  if (take) {
    // "Manual" takes its interval through the edit (right), not ENTER.
    if (element != 0) return QMX_SUCCESS;
    MM_TRY(ApplyAutomaticPing(ctx));
  }
  return BackToItem(ctx, kPingItem);
}

QMX_Status ff_movePing(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  ToolkitWindow *w = &ffpingrateeditWD.win;
  switch (wins->dialog.moveDir) {
  // Up and down change the digit under the cursor and return at once, since word5 holds the digit
  // position and that does not move. Nothing is sent to the engine while typing.
  case 1: return WN_TFKbdUp(w, 0, &scrfull);
  case 2: return WN_TFKbdDown(w, 0, &scrfull);
  case 3: MM_TRY(WN_TFKbdLeft(w, 0, &scrfull)); break;
  case 4: MM_TRY(WN_TFKbdRight(w, 0, &scrfull)); break;
  default: return QMX_SUCCESS;
  }
  return WN_TFGetElem(w, 0, &wins->dialog.word5, &scrfull);
}

QMX_Status ff_SetPingrateWinLeaveOptEvent(FrontEndDB *ctx, int32_t take)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (take) {
    // The number is read from the field's text while the edit is still open. Typing 50 stores mode
    // 1 and rate 50, and sends mode 0 followed by rate 50. Exit has nothing to undo at the engine,
    // because ff_movePing sends nothing.
    const int32_t rate = ffm_FieldNumber(ffpingrateeditWD.fieldO[0].text);
    ffm_Set(ctx, FFDB_PING_MODE, 1);
    FFM_SEND(FFI_SetPingMode, 0);
    ffm_Set(ctx, FFDB_PING_RATE, rate);
    FFM_SEND(FFI_SetPingRate, rate);
  }
  MM_TRY(WN_TFSelect(&ffpingrateeditWD.win, 0, 0, &scrfull));
  MM_TRY(ffe_Close(&ffpingrateeditWD));
  wins->dialog.mode = 2;
  // Run after the store so that the ping list shows manual after ENTER, and the earlier mode again
  // after exit.
  MM_TRY(ff_InitSonarSubWin(ctx));
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&ffpingwindowWD, &element));
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_PING, element, 1));
  wins->dialog.id = FFM_DLG_PING;
  return QMX_SUCCESS;
}

// ---- Transmit pulse --------------------------------------------------------------------------------

QMX_Status ff_TxpulseWinMovOptEvent(FrontEndDB *ctx)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&fftxpulsewindowWD, &element));
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1:
  case 2: return StepChoice(ctx, &fftxpulsewindowWD, FFM_FRAME_TRANSMIT);
  case 3:
    // Left on manual does not open the edit, and right has no case here; the edit is reached with
    // ENTER through ff_TxPulseWinLeaveOptEvent.
    if (element == 0) return ff_TxPulseWinLeaveOptEvent(ctx, 1);
    return BackToItem(ctx, kPulseItem);
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_TxPulseWinLeaveOptEvent(FrontEndDB *ctx, int32_t take)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&fftxpulsewindowWD, &element));
  if (take && element == 1) return OpenPulseEdit(ctx);
  if (take) MM_TRY(ApplyAutomaticPulse(ctx));
  return BackToItem(ctx, kPulseItem);
}

QMX_Status ff_Txpulse_Move(FrontEndDB *ctx)
{
  ToolkitWindow *w = &fftxpulseeditWD.win;
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  int32_t field = d.word4 == kCycleField ? kCycleField : kWidthField;
  int32_t at = 0;
  // The position before the move decides whether right stays in the field or crosses to the other
  // one.
  MM_TRY(WN_TFGetElem(w, field, &at, &scrfull));
  switch (d.moveDir) {
  case 1:
  case 2: {
    MM_TRY(d.moveDir == 1 ? WN_TFKbdUp(w, field, &scrfull) : WN_TFKbdDown(w, field, &scrfull));
    // Manual mode goes out ahead of the value on every digit step. With 300 in the field, up on
    // the fourth digit sends mode 0 and then parameter 0 with 301. The settings block stays
    // untouched until ENTER, which is what lets exit restore it.
    FFM_SEND(FFI_SetTransmitMode, 0);
    const int32_t value = ffm_FieldNumber(fftxpulseeditWD.fieldO[field].text);
    if (field == kWidthField)
      gPendingWidth = value;
    else
      gPendingCycle = value;
    FFM_SEND(FFI_SetTransmitParameter, field == kWidthField ? 0 : 1, value);
    return QMX_SUCCESS;
  }
  case 3: MM_TRY(WN_TFKbdLeft(w, field, &scrfull)); break;
  case 4:
    if (at == (field == kWidthField ? kWidthLast : kCycleLast)) {
      // Past the field's last digit: the first digit of the other field.
      MM_TRY(WN_TFSelect(w, field, 0, &scrfull));
      // Swaps 0 and 1, so right runs in a ring: width digit 3 leads to cycle digit 0, and cycle
      // digit 1 back to width digit 0. Left has no such crossing.
      field = 1 - field;
      MM_TRY(WN_TFSetElem(w, field, 0, &scrfull));
      MM_TRY(WN_TFSelect(w, field, 1, &scrfull));
    } else {
      MM_TRY(WN_TFKbdRight(w, field, &scrfull));
    }
    break;
  default: return QMX_SUCCESS;
  }
  // The field may have changed above, and the next key picks its field from word4, so both the
  // field and the digit are written back.
  d.word4 = field;
  return WN_TFGetElem(w, field, &d.word5, &scrfull);
}

QMX_Status ff_SettxpulseWinLeaveOptEvent(FrontEndDB *ctx, int32_t take)
{
  if (take) {
    ffm_Set(ctx, FFDB_TX_MODE, 1);
    ffm_Set(ctx, FFDB_TX_PARAM0, gPendingWidth);
    ffm_Set(ctx, FFDB_TX_PARAM1, gPendingCycle);
  } else if (ffm_Get(ctx, FFDB_TX_MODE) == 1) {
    // Exit with manual stored: the typed digits already reached the engine, so both stored values
    // are sent again, for example 300 and 5 after 301 was tried. The mode needs no resend, as
    // manual is what the typing set.
    FFM_SEND(FFI_SetTransmitParameter, 0, ffm_Get(ctx, FFDB_TX_PARAM0));
    FFM_SEND(FFI_SetTransmitParameter, 1, ffm_Get(ctx, FFDB_TX_PARAM1));
  } else {
    // Exit with automatic stored: putting the engine back in automatic is enough, and the stored
    // width and cycle are not sent.
    FFM_SEND(FFI_SetTransmitMode, 1);
  }
  // Either field may be the active one on leaving, so both are deselected before the window
  // closes.
  for (int32_t f = 0; f < 2; ++f) MM_TRY(WN_TFSelect(&fftxpulseeditWD.win, f, 0, &scrfull));
  MM_TRY(ffe_Close(&fftxpulseeditWD));
  // OpenPulseEdit hid the menu, so it is brought back on the pulse item before the sub-window is
  // reopened beside it. Unlike the ping edit, this one ends on the tab and not in its sub-window.
  MM_TRY(ffm_ReturnToTab(ctx, FFM_TAB_SONAR, FFM_DLG_SONAR, &ffsonarwindowWD, FFM_FRAME_SONAR, kPulseItem));
  MM_TRY(ff_InitSonarSubWin(ctx));
  MM_TRY(Arrows());
  return mm_OpenWindow(mm_Window(&fftxpulsewindowWD), -1, -1);
}
