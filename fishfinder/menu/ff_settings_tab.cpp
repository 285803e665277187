// The Settings tab of the fishfinder menu (dialog 135): gain mode and the
// gain edit, the colour-line edit, the depth-range mode, the clutter edit
// and the noise filter (143-148). The gain, colour-line and clutter edits
// send every digit to the engine at once, so that the echogram follows the
// typing; EXIT sends the stored values again.
#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_page.h"
#include "fishfinder/menu/ff_menu.h"
#include "fishfinder/menu/ff_menu_windows.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_types.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/mm_window.h"

namespace {

// Row indices in the order of the ids in ffsettingwindowWD. Items 0, 2 and 4 have a choice list
// beside the tab; items 1 and 3 open an edit window instead.
enum : int32_t { kModeItem = 0, kColourItem = 1, kRangeItem = 2, kClutterItem = 3, kNoiseItem = 4, kItems = 5 };
// Shown when the clutter edit is refused because the simulation runs; the Other tab uses a
// different alarm to ask about starting it.
constexpr int32_t kAlarmSimulation = 98;
// kClutterLast is the last digit position of a two-digit field, the point where the cursor crosses
// to the neighbouring field.
constexpr int32_t kClutterField = 0, kDepthClutterField = 1, kClutterLast = 1;

// Values being typed, already sent to the engine but not yet in the database. Each is loaded from
// the database when its edit opens, and stored only when the edit is left with take set.
int32_t gPendingGain = 0, gPendingColour = 3, gPendingClutter = 6, gPendingDepthClutter = 16;

ToolkitWindow *Tab() { return mm_Window(&ffsettingwindowWD); }

// The sub-window of an item (none for the colour line and the clutter).
MmSetupWin *SubWindow(int32_t item)
{
  // A null result is the test used throughout for an item without a list: callers then skip
  // opening, closing and framing.
  switch (item) {
  case kModeItem: return &ffgainmodewindowWD;
  case kRangeItem: return &ffdepthrangewindowWD;
  case kNoiseItem: return &ffnoisewindowWD;
  default: return nullptr;
  }
}

// Every item other than gain mode and depth range yields the noise frame, so call this only for an
// item that has a sub-window. SubDialog follows the same rule.
int32_t SubFrame(int32_t item)
{
  return item == kModeItem ? FFM_FRAME_GAIN_MODE : item == kRangeItem ? FFM_FRAME_DEPTH_RANGE : FFM_FRAME_NOISE;
}

int32_t SubDialog(int32_t item)
{
  return item == kModeItem ? FFM_DLG_GAIN_MODE : item == kRangeItem ? FFM_DLG_DEPTH_RANGE : FFM_DLG_NOISE;
}

// The function in the last place opens or closes the list that belongs to the current row, for the
// shared tab code.
const FfmTab kTab = {&ffsettingwindowWD, FFM_FRAME_SETTINGS, kItems, 3, fe_OpenCloseSettingSubMenuWin};

QMX_Status Arrows() { return ffm_TabArrows(kTab); }

int32_t CurrentItem() { return ffm_TabItem(kTab); }

// The focus back on a tab item from its sub-window.
QMX_Status BackToItem(FrontEndDB *ctx, int32_t item)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MmSetupWin *sub = SubWindow(item);
  // The list stays open beside the tab; it merely loses its frame, at whichever element it stands
  // on now.
  if (sub) {
    int32_t element = 0;
    MM_TRY(mm_GetListElem(sub, &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 0));
  }
  MM_TRY(WN_TXSetElem(Tab(), 0, item, &scrfull));
  MM_TRY(WN_TXSelect(Tab(), 0, 1, &scrfull));
  MM_TRY(Arrows());
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_SETTINGS, item, 1));
  // Key events belong to the tab again from here, with word4 naming the focused row.
  wins->dialog.id = FFM_DLG_SETTINGS;
  wins->dialog.word4 = item;
  return QMX_SUCCESS;
}

// Up and down in a choice sub-window: the choice and its frame move.
QMX_Status StepChoice(FrontEndDB *ctx, MmSetupWin *w, int32_t frame, int32_t count)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t element = 0;
  MM_TRY(mm_GetListElem(w, &element));
  MM_TRY(mm_MENU_DrawHilightBorder(frame, element, 0));
  // Adding count - 1 steps back without a negative operand. With three rows, up from 0 gives (0 +
  // 2) % 3 = 2, and down from 2 gives (2 + 1) % 3 = 0.
  element = (element + (wins->dialog.moveDir == 1 ? count - 1 : 1)) % count;
  MM_TRY(mm_SetListElem(w, element));
  // Nothing is stored or sent here. What the new choice means is left to the caller or to the
  // leave handler.
  wins->dialog.word5 = element;
  return mm_MENU_DrawHilightBorder(frame, element, 1);
}

// An edit opened from the tab: the item's frame goes, the tab and the bar
// hide while the edit is open.
QMX_Status HideTabFor(FrontEndDB *ctx, int32_t item)
{
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_SETTINGS, item, 0));
  MmSetupWin *sub = SubWindow(item);
  // The list is closed before the tab is hidden; ReturnToItem opens it again after the edit.
  if (sub) MM_TRY(mm_CloseWindow(mm_Window(sub)));
  return ffm_HideMenu(ctx);
}

// Opens the edit window and points word4 and word5 at field 0, digit 0. The fields still hold no
// new limits or values, so callers follow up with ffe_SetField.
QMX_Status OpenEdit(FrontEndDB *ctx, FfEditWin *w, int32_t dialog)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  MM_TRY(ffe_Open(w));
  wins->dialog.mode = 6;
  wins->dialog.word4 = 0;
  wins->dialog.word5 = 0;
  wins->dialog.id = dialog;
  return QMX_SUCCESS;
}

// The menu back on the Settings tab at `item` once an edit closed.
QMX_Status ReturnToItem(FrontEndDB *ctx, int32_t item)
{
  MM_TRY(ffm_ReturnToTab(ctx, FFM_TAB_SETTINGS, FFM_DLG_SETTINGS, &ffsettingwindowWD, FFM_FRAME_SETTINGS, item));
  MM_TRY(Arrows());
  // The lists are set from the database before one of them is shown, so a value stored by the edit
  // appears at once and an abandoned choice disappears.
  MM_TRY(ff_InitSettingsSubWin(ctx));
  MmSetupWin *sub = SubWindow(item);
  return sub ? mm_OpenWindow(mm_Window(sub), -1, -1) : QMX_SUCCESS;
}

// Takes the selection off every field while the window is still open, then closes it and sets the
// mode back from the 6 of OpenEdit to 2.
QMX_Status CloseEdit(FrontEndDB *ctx, FfEditWin *w)
{
  for (int32_t f = 0; f < w->nFields; ++f) MM_TRY(WN_TFSelect(&w->win, f, 0, &scrfull));
  MM_TRY(ffe_Close(w));
  fe_CtxWindows(ctx)->dialog.mode = 2;
  return QMX_SUCCESS;
}

// Puts the engine back to the stored gain state after an abandoned edit. The database uses 1 for
// manual gain and the engine 0. The gain itself is sent in manual mode alone, after the mode.
void SendGain(FrontEndDB *ctx)
{
  if (ffm_Get(ctx, FFDB_GAIN_MODE) == 1) {
    FFM_SEND(FFI_SetGainMode, 0);
    FFM_SEND(FFI_SetGain, ffm_Get(ctx, FFDB_GAIN));
  } else {
    FFM_SEND(FFI_SetGainMode, 1);
  }
}

}  // namespace

// Gives code outside this unit access to ReturnToItem, which has internal linkage.
QMX_Status ffm_ReturnToSettingsItem(FrontEndDB *ctx, int32_t item) { return ReturnToItem(ctx, item); }

// Sets all three lists from the database without drawing frames. Unexpected values still give a
// valid row: a range mode outside 0 to 2 becomes 0, a gain mode other than 1 becomes 0, and any
// non-zero noise value becomes 1.
QMX_Status ff_InitSettingsSubWin(FrontEndDB *ctx)
{
  MM_TRY(mm_SetListElem(&ffgainmodewindowWD, ffm_Get(ctx, FFDB_GAIN_MODE) == 1 ? 1 : 0));
  const int32_t range = ffm_Get(ctx, FFDB_RANGE_MODE);
  MM_TRY(mm_SetListElem(&ffdepthrangewindowWD, range >= 0 && range <= 2 ? range : 0));
  return mm_SetListElem(&ffnoisewindowWD, ffm_Get(ctx, FFDB_NOISE_FILTER) == 0 ? 0 : 1);
}

// Acts on the row the tab list stands on at the time of the call, so a list has to be closed
// before the tab moves on and opened after it has moved.
QMX_Status fe_OpenCloseSettingSubMenuWin(FrontEndDB *ctx, int32_t open)
{
  MmSetupWin *sub = SubWindow(CurrentItem());
  if (!sub) return QMX_SUCCESS;
  if (!open) return mm_CloseWindow(mm_Window(sub));
  MM_TRY(ff_InitSettingsSubWin(ctx));
  return mm_OpenWindow(mm_Window(sub), -1, -1);
}

QMX_Status ffm_EnterSettingsTab(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  wins->dialog.id = FFM_DLG_SETTINGS;
  wins->dialog.mode = 2;
  wins->dialog.word4 = kModeItem;
  // The row must be set before the last call of this function, which picks the sub-window from it.
  MM_TRY(WN_TXSetElem(Tab(), 0, kModeItem, &scrfull));
  MM_TRY(WN_TXSelect(Tab(), 0, 1, &scrfull));
  MM_TRY(Arrows());
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_SETTINGS, kModeItem, 1));
  return fe_OpenCloseSettingSubMenuWin(ctx, 1);
}

QMX_Status ff_SettingWinMovOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t item = CurrentItem();
  switch (wins->dialog.moveDir) {
  case 1:
  case 2: return ffm_WalkTab(ctx, kTab);
  case 4: {
    MmSetupWin *sub = SubWindow(item);
    if (!sub) return QMX_SUCCESS;
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_SETTINGS, item, 0));
    // Entering the list starts from the stored choice, so the element read next is the one to
    // frame.
    MM_TRY(ff_InitSettingsSubWin(ctx));
    int32_t element = 0;
    MM_TRY(mm_GetListElem(sub, &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 1));
    wins->dialog.word5 = element;
    wins->dialog.id = SubDialog(item);
    return QMX_SUCCESS;
  }
  default: return QMX_SUCCESS;
  }
}

// Handles the two items with an edit. Selecting one of the others does nothing, since their
// choices are made in the lists beside the tab.
QMX_Status ff_SettingWinSelectOptEvent(FrontEndDB *ctx)
{
  const int32_t item = CurrentItem();
  if (item == kColourItem) {
    gPendingColour = ffm_Get(ctx, FFDB_COLOR_LINE);
    MM_TRY(HideTabFor(ctx, item));
    MM_TRY(OpenEdit(ctx, &ffcolorlineeditWD, FFM_DLG_COLOUR_EDIT));
    return ffe_SetField(&ffcolorlineeditWD, 0, 1, 1, 7, gPendingColour);
  }
  if (item != kClutterItem) return QMX_SUCCESS;
  // Confirming the simulation sets both clutter values to 0, and while it runs the edit does not
  // open; the alarm appears instead.
  if (ffm_Get(ctx, FFDB_SIMULATION_OFF) == 0) return fe_SetAlarmToShow(kAlarmSimulation);
  gPendingClutter = ffm_Get(ctx, FFDB_CLUTTER);
  gPendingDepthClutter = ffm_Get(ctx, FFDB_DEPTH_CLUTTER);
  MM_TRY(HideTabFor(ctx, item));
  MM_TRY(OpenEdit(ctx, &ffcluttereditWD, FFM_DLG_CLUTTER_EDIT));
  // Both fields are filled, but the clutter field alone starts selected, matching the word4 of 0
  // left by OpenEdit. The limits are 0 to 10 here and 0 to 32 for the depth clutter.
  MM_TRY(ffe_SetField(&ffcluttereditWD, kClutterField, 1, 0, 10, gPendingClutter));
  return ffe_SetField(&ffcluttereditWD, kDepthClutterField, 0, 0, 32, gPendingDepthClutter);
}

QMX_Status ff_SettingWinLeaveOptEvent(FrontEndDB *ctx)
{
  // Both this step and the frame depend on the current item, so they run before ffm_CloseAll.
  MM_TRY(fe_OpenCloseSettingSubMenuWin(ctx, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_SETTINGS, CurrentItem(), 0));
  MM_TRY(WN_TXSelect(Tab(), 0, 0, &scrfull));
  return ffm_CloseAll(ctx);
}

// ---- Gain ------------------------------------------------------------------------------------------

QMX_Status ff_SetngManualWinMovOptEvent(FrontEndDB *ctx)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&ffgainmodewindowWD, &element));
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1:
  case 2: return StepChoice(ctx, &ffgainmodewindowWD, FFM_FRAME_GAIN_MODE, 2);
  case 3:
    // Moving left out of the list takes element 0 as if it had been confirmed. Element 1 needs a
    // gain value first, so leaving that way gives it up and the list returns to the stored mode.
    if (element == 0) return ff_SettingModeWinLeaveOptEvent(ctx, 1);
    MM_TRY(ff_InitSettingsSubWin(ctx));
    return BackToItem(ctx, kModeItem);
  default: return QMX_SUCCESS;
  }
}

// Three outcomes: taking element 1 goes on to the gain edit and stores nothing yet; taking element
// 0 stores mode 0, sends engine mode 1 and updates the page label; without take the stored mode is
// shown again.
QMX_Status ff_SettingModeWinLeaveOptEvent(FrontEndDB *ctx, int32_t take)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&ffgainmodewindowWD, &element));
  if (take && element == 1) {
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_GAIN_MODE, element, 0));
    return ff_OpenSensibilityEditWindow(ctx, 1);
  }
  if (take) {
    ffm_Set(ctx, FFDB_GAIN_MODE, 0);
    FFM_SEND(FFI_SetGainMode, 1);
    MM_TRY(ff_UpdateModeInfo(ctx, 1));
  }
  // The frame is removed at the element read above, before the list can be moved by the next call.
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_GAIN_MODE, element, 0));
  MM_TRY(ff_InitSettingsSubWin(ctx));
  return BackToItem(ctx, kModeItem);
}

// Opens the gain edit from the menu, or with any other fromMenu straight from the page. The page
// route sets subState to 0, which ff_SensitivityLeaveOptEvent uses to find its way back; the menu
// route leaves subState alone, so it must be non-zero by then.
QMX_Status ff_OpenSensibilityEditWindow(FrontEndDB *ctx, int32_t fromMenu)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  gPendingGain = ffm_Get(ctx, FFDB_GAIN);
  if (fromMenu == 1) {
    MM_TRY(HideTabFor(ctx, kModeItem));
  } else {
    // prevStatus is saved from these two states alone, because it is what the status returns to
    // when the edit closes.
    if (hdr->status == FE_ST_PLAN || hdr->status == FE_ST_NAVIGATION) {
      hdr->prevStatus = hdr->status;
      hdr->status = FE_ST_DIALOG;
    }
    fe_CtxWindows(ctx)->dialog.subState = 0;
  }
  MM_TRY(OpenEdit(ctx, &ffsensitivityeditWD, FFM_DLG_GAIN_EDIT));
  MM_TRY(ffe_SetField(&ffsensitivityeditWD, 0, 1, 0, 255, gPendingGain));
  // The engine goes to manual gain at once, so typed values can take effect. The stored mode stays
  // as it was until the edit is taken.
  FFM_SEND(FFI_SetGainMode, 0);
  return QMX_SUCCESS;
}

// Serves both the gain and the colour-line edit, told apart by the dialog id. Up and down change
// the digit under the cursor; left and right move the cursor.
QMX_Status ff_moveSenstivity(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const bool gain = wins->dialog.id == FFM_DLG_GAIN_EDIT;
  FfEditWin *edit = gain ? &ffsensitivityeditWD : &ffcolorlineeditWD;
  ToolkitWindow *w = &edit->win;
  switch (wins->dialog.moveDir) {
  case 1:
  case 2: {
    MM_TRY(wins->dialog.moveDir == 1 ? WN_TFKbdUp(w, 0, &scrfull) : WN_TFKbdDown(w, 0, &scrfull));
    // The new number is read back from the text of the field after the key has changed it, then
    // kept as pending and sent.
    const int32_t value = ffm_FieldNumber(edit->fieldO[0].text);
    if (gain) {
      gPendingGain = value;
      FFM_SEND(FFI_SetGain, value);
    } else {
      gPendingColour = value;
      FFM_SEND(FFI_SetColorline, value);
    }
    return QMX_SUCCESS;
  }
  case 3: MM_TRY(WN_TFKbdLeft(w, 0, &scrfull)); break;
  case 4: MM_TRY(WN_TFKbdRight(w, 0, &scrfull)); break;
  default: return QMX_SUCCESS;
  }
  // Reached after a cursor move only, so that word5 follows the new digit position.
  return WN_TFGetElem(w, 0, &wins->dialog.word5, &scrfull);
}

QMX_Status ff_SensitivityLeaveOptEvent(FrontEndDB *ctx, int32_t take, int32_t)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (take) {
    ffm_Set(ctx, FFDB_GAIN_MODE, 1);
    ffm_Set(ctx, FFDB_GAIN, gPendingGain);
    MM_TRY(ff_UpdateModeInfo(ctx, 1));
  } else {
    // The engine may already have received typed values and manual mode, so the stored state is
    // sent again.
    SendGain(ctx);
  }
  MM_TRY(CloseEdit(ctx, &ffsensitivityeditWD));
  if (wins->dialog.subState == 0) {
    // Opened from the page: straight back to it.
    hdr->status = hdr->prevStatus;
    hdr->prevStatus = FE_ST_DIALOG;
    wins->dialog.id = FE_DLG_NONE;
    return QMX_SUCCESS;
  }
  return ReturnToItem(ctx, kModeItem);
}

// With take the engine already has every typed value, so storing is enough. Otherwise the stored
// value is sent to undo the typing.
QMX_Status ff_ColorLineLeaveOptEvent(FrontEndDB *ctx, int32_t take)
{
  if (take)
    ffm_Set(ctx, FFDB_COLOR_LINE, gPendingColour);
  else
    FFM_SEND(FFI_SetColorline, ffm_Get(ctx, FFDB_COLOR_LINE));
  MM_TRY(CloseEdit(ctx, &ffcolorlineeditWD));
  return ReturnToItem(ctx, kColourItem);
}

// ---- Depth range and noise -------------------------------------------------------------------------

QMX_Status ff_SetngDepthWinMovOptEvent(FrontEndDB *ctx)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&ffdepthrangewindowWD, &element));
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1:
  case 2: return StepChoice(ctx, &ffdepthrangewindowWD, FFM_FRAME_DEPTH_RANGE, 3);
  case 3:
    // Elements 0 and 1 are taken when the list is left. Element 2 needs depth limits, so moving
    // left gives it up and the stored mode returns.
    if (element != 2) return ff_DepthRangeWinLeaveOptEvent(ctx, 1);
    MM_TRY(ff_InitSettingsSubWin(ctx));
    return BackToItem(ctx, kRangeItem);
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_DepthRangeWinLeaveOptEvent(FrontEndDB *ctx, int32_t take)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&ffdepthrangewindowWD, &element));
  if (take && element == 2) {
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_DEPTH_RANGE, element, 0));
    // Range mode 2 is not stored here, since the limits are entered in the window opened now.
    return ff_OpenUprLwrLimitWin(ctx, 1);
  }
  if (take) {
    ffm_Set(ctx, FFDB_RANGE_MODE, element);
    // Element 2 has returned above, so two cases are left: 0 is stored as 0 and sent as 1, and 1
    // is stored as 1 and sent as 2.
    FFM_SEND(FFI_SetRangeMode, element == 0 ? 1 : 2);
  } else {
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_DEPTH_RANGE, element, 0));
    MM_TRY(ff_InitSettingsSubWin(ctx));
  }
  // Runs whether or not the choice was taken; the argument 0 picks the range label, as 1 picks the
  // gain label elsewhere.
  MM_TRY(ff_UpdateModeInfo(ctx, 0));
  return BackToItem(ctx, kRangeItem);
}

// Unlike gain mode and depth range, each step is stored and sent at once, so leaving the list has
// nothing left to confirm.
QMX_Status ff_SetngNoiseWinMovOptEvent(FrontEndDB *ctx)
{
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1:
  case 2: {
    MM_TRY(StepChoice(ctx, &ffnoisewindowWD, FFM_FRAME_NOISE, 2));
    int32_t element = 0;
    // StepChoice does not return the new element, so it is read back from the list.
    MM_TRY(mm_GetListElem(&ffnoisewindowWD, &element));
    ffm_Set(ctx, FFDB_NOISE_FILTER, element == 1 ? 1 : 0);
    // The two sides count differently: element 1 is stored as 1 and sent as 0, element 0 is stored
    // as 0 and sent as 4.
    FFM_SEND(FFI_SetNoiseFilter, element == 1 ? 0 : 4);
    return QMX_SUCCESS;
  }
  case 3: return BackToItem(ctx, kNoiseItem);
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_SetNoiseLeaveOptEvent(FrontEndDB *ctx) { return BackToItem(ctx, kNoiseItem); }

// ---- Clutter --------------------------------------------------------------------------------------

QMX_Status ff_ClutterMoveOptEvent(FrontEndDB *ctx)
{
  ToolkitWindow *w = &ffcluttereditWD.win;
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  // word4 holds the field being edited; anything but 1 is treated as the clutter field.
  int32_t field = d.word4 == kDepthClutterField ? kDepthClutterField : kClutterField;
  int32_t at = 0;
  MM_TRY(WN_TFGetElem(w, field, &at, &scrfull));
  switch (d.moveDir) {
  case 1:
  case 2: {
    MM_TRY(d.moveDir == 1 ? WN_TFKbdUp(w, field, &scrfull) : WN_TFKbdDown(w, field, &scrfull));
    const int32_t value = ffm_FieldNumber(ffcluttereditWD.fieldO[field].text);
    if (field == kDepthClutterField) {
      gPendingDepthClutter = value;
      FFM_SEND(FFI_SetDepthClutter, value);
    } else {
      gPendingClutter = value;
      FFM_SEND(FFI_SetClutter, value);
    }
    return QMX_SUCCESS;
  }
  case 3:
    // Left from digit 0 of the depth clutter goes to digit 1 of the clutter field, so the two
    // fields act as one row of four digits. At digit 0 of the clutter field the key has no effect.
    if (at > 0) {
      MM_TRY(WN_TFKbdLeft(w, field, &scrfull));
    } else if (field == kDepthClutterField) {
      MM_TRY(WN_TFSelect(w, field, 0, &scrfull));
      field = kClutterField;
      MM_TRY(WN_TFSetElem(w, field, kClutterLast, &scrfull));
      MM_TRY(WN_TFSelect(w, field, 1, &scrfull));
    }
    break;
  case 4:
    // The mirror case: right from digit 1 of the clutter field lands on digit 0 of the depth
    // clutter. The old field is deselected before the new one is selected, which keeps a single
    // field marked.
    if (at < kClutterLast) {
      MM_TRY(WN_TFKbdRight(w, field, &scrfull));
    } else if (field == kClutterField) {
      MM_TRY(WN_TFSelect(w, field, 0, &scrfull));
      field = kDepthClutterField;
      MM_TRY(WN_TFSetElem(w, field, 0, &scrfull));
      MM_TRY(WN_TFSelect(w, field, 1, &scrfull));
    }
    break;
  default: return QMX_SUCCESS;
  }
  // The next key event starts from these two values, so both are refreshed even when the cursor
  // could not move.
  d.word4 = field;
  return WN_TFGetElem(w, field, &d.word5, &scrfull);
}

// Both values are stored or undone together, even if only one was changed. Undoing means sending
// the stored pair, since typing has already reached the engine.
QMX_Status ff_SetClutterWinLeaveOptEvent(FrontEndDB *ctx, int32_t take)
{
  if (take) {
    ffm_Set(ctx, FFDB_CLUTTER, gPendingClutter);
    ffm_Set(ctx, FFDB_DEPTH_CLUTTER, gPendingDepthClutter);
  } else {
    FFM_SEND(FFI_SetClutter, ffm_Get(ctx, FFDB_CLUTTER));
    FFM_SEND(FFI_SetDepthClutter, ffm_Get(ctx, FFDB_DEPTH_CLUTTER));
  }
  MM_TRY(CloseEdit(ctx, &ffcluttereditWD));
  return ReturnToItem(ctx, kClutterItem);
}
