// The Alarm/Calib tab of the fishfinder menu (dialog 137): the fish alarm
// and the water type applied as their choice moves (154, 159); the
// shallow and deep alarms, the depth offset and the temperature offset
// (155-158) switched off with ENTER on "Off" or typed in an editor after
// ENTER on "On..." (160 the alarm depth, 161 the temperature offset, 162
// the depth offset, both with a sign field).
#include <cmath>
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

// These numbers index kSub and kOffField, are the element numbers of the tab's list, and are added
// to the first frame and dialog ids, so a new order here must be followed in all of those places.
enum : int32_t { kFishItem = 0, kShallowItem = 1, kDeepItem = 2, kKeelItem = 3, kTempItem = 4, kWaterItem = 5 };
// The on and off values are both the stored flag and the row in an item's list: row 0 is on, row 1
// off.
enum : int32_t { kItems = 6, kOn = 0, kOff = 1 };
constexpr int32_t kAlarmDepthApplied = 90, kAlarmTempApplied = 91;
// In a signed editor the sign is a field of its own. The value field's cursor runs from 0 to
// kValueLastDigit, where a right key no longer moves it.
constexpr int32_t kSignField = 0, kValueField = 1, kValueLastDigit = 3;

// The item whose editor is open, the sign shown and whether the sign field
// has the focus.
int32_t gEditItem = kShallowItem;
// The value field holds a magnitude without sign, so the minus exists only here until SignedValue
// joins the two. Both signed editors share it, and OpenSigned sets it anew for each.
char SignString = '+';
// SignedMove chooses by this flag what the arrow keys do, so it has to change together with the
// WN_TFSelect calls that move the visible focus.
int32_t SignFocus = 1;

// The sub-window of each item, in the order of the item numbers.
MmSetupWin *const kSub[kItems] = {&ffishalarmwindowWD, &ffshallowalarmWD, &ffdeepalarmWD,
                                  &ffkeeloffsetWD,     &fftempitemWD,     &ffdisplaywatertypeWD};

// The stored off-word of items 1-4.
const uint32_t kOffField[kItems] = {FFDB_FISH_ALARM, FFDB_SHALLOW_ALARM,   FFDB_DEEP_ALARM,
                                    FFDB_KEEL_MODE,  FFDB_TEMP_OFFSET_OFF, FFDB_WATER_TYPE};

// Relies on the six sub-window frames being numbered consecutively in item order, from the fish
// alarm's.
int32_t SubFrame(int32_t item) { return FFM_FRAME_FISH_ALARM + item; }

// Declared ahead because kTab holds this function while its body reads kTab.
QMX_Status OpenCloseSub(FrontEndDB *ctx, int32_t open);
const FfmTab kTab = {&ffalamwindowWD, FFM_FRAME_ALARM, kItems, kItems, OpenCloseSub};

// Works on the item the tab stands on at the time of the call, so a caller that moves the tab must
// close the old sub-window before the move and open the new one after it.
QMX_Status OpenCloseSub(FrontEndDB *ctx, int32_t open)
{
  MmSetupWin *sub = kSub[ffm_TabItem(kTab)];
  if (!open) return mm_CloseWindow(mm_Window(sub));
  // The lists are loaded from the record before the window opens, so it shows the stored state and
  // not a choice left from an earlier visit.
  MM_TRY(ff_InitAlarmSubWin(ctx));
  return mm_OpenWindow(mm_Window(sub), -1, -1);
}

int32_t ItemOf(const FrontEndDB *ctx)
{
  // The sub-window dialogs are numbered in item order from 154, so 157 gives 3, the depth offset.
  // An id outside the six counts as the fish item, which keeps the result a valid index for kSub.
  const int32_t item = fe_CtxWindows(ctx)->dialog.id - FFM_DLG_FISH_ALARM;
  return item >= 0 && item < kItems ? item : kFishItem;
}

// The focus back on the tab's item from its sub-window.
QMX_Status BackToItem(FrontEndDB *ctx, int32_t item)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  int32_t element = 0;
  // The border is taken off the row the list stands on now. A caller that reloads the list first
  // must therefore clear the old row's border itself.
  MM_TRY(mm_GetListElem(kSub[item], &element));
  MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 0));
  ToolkitWindow *tab = mm_Window(kTab.win);
  MM_TRY(WN_TXSetElem(tab, 0, item, &scrfull));
  MM_TRY(WN_TXSelect(tab, 0, 1, &scrfull));
  MM_TRY(ffm_TabArrows(kTab));
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_ALARM, item, 1));
  // The dialog id decides which handler gets the next key; from here on that is the tab's own
  // again, with word4 as its item.
  wins->dialog.id = FFM_DLG_ALARM;
  wins->dialog.word4 = item;
  return QMX_SUCCESS;
}

// Moves the choice one row and shows it, but stores nothing: the fish alarm and water type
// handlers apply the returned row themselves, the others wait for ENTER.
QMX_Status StepChoice(FrontEndDB *ctx, int32_t item, int32_t count, int32_t *element)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // The old row loses its border before the element changes, as the border is drawn by row number.
  MM_TRY(mm_GetListElem(kSub[item], element));
  MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), *element, 0));
  *element = (*element + (wins->dialog.moveDir == 1 ? count - 1 : 1)) % count;
  // Up adds count - 1 instead of subtracting 1, so the remainder never goes negative: with 4 rows,
  // up from 0 gives (0 + 3) % 4 = 3, and down from 3 gives 0.
  MM_TRY(mm_SetListElem(kSub[item], *element));
  wins->dialog.word5 = *element;
  return mm_MENU_DrawHilightBorder(SubFrame(item), *element, 1);
}

FfEditWin *EditorOf(int32_t item)
{
  // The shallow and deep alarms share one window; gEditItem tells which of the two it is editing.
  return item == kKeelItem ? &ffSetKeelOffsetWD : item == kTempItem ? &ffSetTempAlarmWD : &ffsetalarmvalueWD;
}

// The menu, the tab and the item's sub-window back after an editor closed,
// the focus in the sub-window.
QMX_Status ReturnFromEditor(FrontEndDB *ctx, int32_t item)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  FfEditWin *edit = EditorOf(item);
  // Each field is deselected before the window closes, whichever of them had the focus; the
  // alarm-depth editor and the signed ones both pass through here.
  for (int32_t f = 0; f < edit->nFields; ++f) MM_TRY(WN_TFSelect(&edit->win, f, 0, &scrfull));
  MM_TRY(ffe_Close(edit));
  MM_TRY(ffm_ReturnToTab(ctx, FFM_TAB_ALARM, FFM_DLG_ALARM, &ffalamwindowWD, FFM_FRAME_ALARM, item));
  // ffm_ReturnToTab is given the item to stand on, but the focus belongs one level deeper, so the
  // tab's border goes off and the sub-window's row gets it below.
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_ALARM, item, 0));
  MM_TRY(ffm_TabArrows(kTab));
  // Reading the record again settles the shown row: after a cancelled editor on an alarm that was
  // off, the list falls back from "On..." to "Off"; after an accepted value it stays on "On...".
  MM_TRY(ff_InitAlarmSubWin(ctx));
  MM_TRY(mm_OpenWindow(mm_Window(kSub[item]), -1, -1));
  int32_t element = 0;
  MM_TRY(mm_GetListElem(kSub[item], &element));
  MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 1));
  wins->dialog.word5 = element;
  // ItemOf gets the item back from this id at the next key.
  wins->dialog.id = FFM_DLG_FISH_ALARM + item;
  return QMX_SUCCESS;
}

// Makes the editor's dialog the receiver of keys, with word4 on field 0 and word5 on position 0.
// In the signed editors field 0 is the sign, which matches the focus OpenSigned has just set.
QMX_Status EditMode(FrontEndDB *ctx, int32_t dialog)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  wins->dialog.mode = 6;
  wins->dialog.word4 = 0;
  wins->dialog.word5 = 0;
  wins->dialog.id = dialog;
  return QMX_SUCCESS;
}

QMX_Status ShowSign(FfEditWin *w)
{
  // The field takes a string, so the single character is given a terminator here.
  const char sign[2] = {SignString, 0};
  return WN_TFSetTextString(&w->win, kSignField, sign, &scrfull);
}

// The largest offset of a signed editor: 10 degrees; the depth offset by
// the depth unit.
double OffsetLimit(const FrontEndDB *ctx, int32_t item)
{
  if (item != kKeelItem) return 10.0;
  const uint32_t unit = fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB);
  // 17.9 feet, 2.9 fathoms, otherwise 5.9 metres. Each ends in .9, so a field that steps units and
  // tenths separately can reach every tenth up to the limit.
  return unit == 2 ? 17.9 : unit == 3 ? 2.9 : 5.9;
}

// A signed editor opened on the stored offset: the sign field focused.
QMX_Status OpenSigned(FrontEndDB *ctx, int32_t item)
{
  FfEditWin *w = EditorOf(item);
  // The record holds the offset with its sign; below it is split into SignString and a magnitude.
  const double stored = ff_GetDouble(ctx, item == kKeelItem ? FFDB_KEEL_OFFSET : FFDB_TEMP_OFFSET);
  const double upper = OffsetLimit(ctx, item);
  MM_TRY(ffe_Open(w));
  if (item == kKeelItem) {
    static const int32_t kUnitText[4] = {50, 50, 51, 52};
    const uint32_t unit = fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB);
    // The unit label follows the record's depth unit; a unit above 3 takes the metres text, which
    // also keeps the index inside the table.
    MM_TRY(WN_LLSetLangCode(&w->win, 1, kUnitText[unit <= 3 ? unit : 1], &scrfull));
  }
  // A stored zero opens with a plus.
  SignString = stored < 0 ? '-' : '+';
  SignFocus = 1;
  MM_TRY(ShowSign(w));
  // The field steps whole units and tenths each within the limit's own
  // part: the temperature's 10.0 is typed under 10.9 and held on ENTER.
  const LimitRecord limits = {item == kTempItem ? 10.9 : upper, 0.0};
  double magnitude = std::fabs(stored);
  // An offset larger than the present limit is shown at the limit: a stored -12.0 with metres as
  // the unit opens as minus and 5.9. The record keeps the old value until ENTER.
  if (magnitude > upper) magnitude = upper;
  MM_TRY(WN_TFSetLimitValue(&w->win, kValueField, &limits, &scrfull));
  MM_TRY(WN_TFSetValue(&w->win, kValueField, &magnitude, &scrfull));
  MM_TRY(WN_TFSetElem(&w->win, kValueField, 0, &scrfull));
  // The value field is deselected before the sign field is selected, so that one field has the
  // focus and agrees with SignFocus.
  MM_TRY(WN_TFSelect(&w->win, kValueField, 0, &scrfull));
  MM_TRY(WN_TFSelect(&w->win, kSignField, 1, &scrfull));
  return EditMode(ctx, item == kKeelItem ? FFM_DLG_KEEL_EDIT : FFM_DLG_TEMP_EDIT);
}

// Hundredths (or thousandths) of a shown value, toward zero: the value the
// field shows, not the binary fraction just below it.
int32_t Scaled(double value, double factor)
{
  // The small addition carries a product that lands just under a whole number over it: 2.3 * 100
  // comes out as 229.99999999999997 and would truncate to 229, with the addition it gives 230. It
  // follows the sign, so -2.3 gives -230.
  return static_cast<int32_t>(std::trunc(value * factor + (value < 0 ? -1e-6 : 1e-6)));
}

// One handler for both signed editors. The sign and the value act as one row: right leads from the
// sign to the first digit, left from the first digit back to the sign.
QMX_Status SignedMove(FrontEndDB *ctx, FfEditWin *w)
{
  ToolkitWindow *win = &w->win;
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  if (SignFocus) {
    switch (d.moveDir) {
    case 1:
    // With two signs, up and down do the same thing.
    case 2: SignString = SignString == '-' ? '+' : '-'; return ShowSign(w);
    // Selection, SignFocus and word4 move together; if one were left behind, the next key would
    // act on a field other than the one shown as focused.
    case 4:
      MM_TRY(WN_TFSelect(win, kSignField, 0, &scrfull));
      MM_TRY(WN_TFSetElem(win, kValueField, 0, &scrfull));
      MM_TRY(WN_TFSelect(win, kValueField, 1, &scrfull));
      SignFocus = 0;
      d.word4 = kValueField;
      d.word5 = 0;
      return QMX_SUCCESS;
    default: return QMX_SUCCESS;
    }
  }
  // The cursor position is read from the field itself, since left at position 0 leaves the field
  // while elsewhere it moves one digit.
  int32_t at = 0;
  MM_TRY(WN_TFGetElem(win, kValueField, &at, &scrfull));
  switch (d.moveDir) {
  case 1: MM_TRY(WN_TFKbdUp(win, kValueField, &scrfull)); break;
  case 2: MM_TRY(WN_TFKbdDown(win, kValueField, &scrfull)); break;
  case 3:
    if (at > 0) {
      MM_TRY(WN_TFKbdLeft(win, kValueField, &scrfull));
      break;
    }
    MM_TRY(WN_TFSelect(win, kValueField, 0, &scrfull));
    MM_TRY(WN_TFSelect(win, kSignField, 1, &scrfull));
    SignFocus = 1;
    d.word4 = kSignField;
    d.word5 = 0;
    return QMX_SUCCESS;
  case 4:
    if (at < kValueLastDigit) MM_TRY(WN_TFKbdRight(win, kValueField, &scrfull));
    break;
  default: return QMX_SUCCESS;
  }
  d.word4 = kValueField;
  // The field decides where a key leaves its cursor, so word5 is read back and not counted here.
  return WN_TFGetElem(win, kValueField, &d.word5, &scrfull);
}

double SignedValue(const FrontEndDB *ctx, FfEditWin *w, int32_t item)
{
  char text[WTF_TEXT_SIZE] = {};
  // Both fields are confirmed before the value is read. The buffer is only somewhere for the
  // confirmed text to go; the number comes from the field's own text.
  WN_TFKbdConfirm(&w->win, kSignField, text, &scrfull);
  WN_TFKbdConfirm(&w->win, kValueField, text, &scrfull);
  double magnitude = ffm_FieldValue(w->fieldO[kValueField].text);
  // The temperature field can show up to 10.9, so its limit of 10.0 is applied here: minus with
  // 10.5 gives -10.0.
  if (magnitude > OffsetLimit(ctx, item)) magnitude = OffsetLimit(ctx, item);
  return SignString == '-' ? -magnitude : magnitude;
}

}  // namespace

// Loads the lists of all six items from the record, and so also serves to drop a choice that was
// moved but not confirmed.
QMX_Status ff_InitAlarmSubWin(FrontEndDB *ctx)
{
  // The stored fish alarm type is itself the row, 0 for off and 1 to 3 for the sizes; a value
  // outside 0..3 shows as off.
  const int32_t size = ffm_Get(ctx, FFDB_FISH_ALARM_TYPE);
  MM_TRY(mm_SetListElem(&ffishalarmwindowWD, size >= 0 && size <= 3 ? size : 0));
  // A stored 0 selects the first row and any other value the second. The water type fits the same
  // rule, with 0 fresh and 1 salt.
  for (int32_t item = kShallowItem; item <= kWaterItem; ++item)
    MM_TRY(mm_SetListElem(kSub[item], ffm_Get(ctx, kOffField[item]) == 0 ? 0 : 1));
  return QMX_SUCCESS;
}

QMX_Status ffm_EnterAlarmTab(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  ToolkitWindow *tab = mm_Window(kTab.win);
  wins->dialog.id = FFM_DLG_ALARM;
  wins->dialog.mode = 2;
  wins->dialog.word4 = kFishItem;
  // The tab is put on the fish item before OpenCloseSub runs, because that picks the sub-window
  // from the tab's current item.
  MM_TRY(WN_TXSetElem(tab, 0, kFishItem, &scrfull));
  MM_TRY(WN_TXSelect(tab, 0, 1, &scrfull));
  MM_TRY(ffm_TabArrows(kTab));
  MM_TRY(OpenCloseSub(ctx, 1));
  return mm_MENU_DrawHilightBorder(FFM_FRAME_ALARM, kFishItem, 1);
}

QMX_Status ff_AlarmWinMovOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.moveDir) {
  case 1:
  case 2: return ffm_WalkTab(ctx, kTab);
  // The item's sub-window is already open beside the tab, so going right into it only moves the
  // border and changes the dialog id.
  case 4: {
    const int32_t item = ffm_TabItem(kTab);
    MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_ALARM, item, 0));
    int32_t element = 0;
    MM_TRY(mm_GetListElem(kSub[item], &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 1));
    wins->dialog.word5 = element;
    wins->dialog.id = FFM_DLG_FISH_ALARM + item;
    return QMX_SUCCESS;
  }
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_AlarmWinLeaveOptEvent(FrontEndDB *ctx)
{
  // The sub-window goes first, while the tab still stands on the item that it belongs to.
  MM_TRY(OpenCloseSub(ctx, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(FFM_FRAME_ALARM, ffm_TabItem(kTab), 0));
  MM_TRY(WN_TXSelect(mm_Window(kTab.win), 0, 0, &scrfull));
  return ffm_CloseAll(ctx);
}

QMX_Status ff_FishAlamWinMovOptEvent(FrontEndDB *ctx)
{
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1:
  case 2: {
    int32_t size = 0;
    MM_TRY(StepChoice(ctx, kFishItem, 4, &size));
    ffm_Set(ctx, FFDB_FISH_ALARM_TYPE, size);
    // The block's flags are 0 for on, so the flag is the reverse of having a size. Choice 3 is
    // stored as type 3 with flag 0 and sent as on with size 2, as the engine's sizes start at 0.
    ffm_Set(ctx, FFDB_FISH_ALARM, size == 0 ? 1 : 0);
    if (size == 0)
      FFM_SEND(FFI_SetFishAlarm, 0, 0);
    else
      FFM_SEND(FFI_SetFishAlarm, 1, size - 1);
    return QMX_SUCCESS;
  }
  case 3: return BackToItem(ctx, kFishItem);
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_WaterTypeWinMovOptEvent(FrontEndDB *ctx)
{
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1:
  case 2: {
    int32_t type = 0;
    MM_TRY(StepChoice(ctx, kWaterItem, 2, &type));
    ff_SetWaterType(ctx, type);  // stored, and sent while the simulation is off
    // The flag is 1 when the simulation is off, which is the condition under which the type goes
    // to the engine.
    if (ffm_Get(ctx, FFDB_SIMULATION_OFF) == 1) ffm_Sent("FFI_SetCalibrationParameter", ffm_Args(4, type), QMX_SUCCESS);
    return QMX_SUCCESS;
  }
  case 3: return BackToItem(ctx, kWaterItem);
  default: return QMX_SUCCESS;
  }
}

// 155-158: up and down only change what is shown; left drops it.
QMX_Status ff_AlarmSubWinMovOptEvent(FrontEndDB *ctx)
{
  const int32_t item = ItemOf(ctx);
  switch (fe_CtxWindows(ctx)->dialog.moveDir) {
  case 1:
  case 2: {
    int32_t element = 0;
    return StepChoice(ctx, item, 2, &element);
  }
  case 3: {
    int32_t element = 0;
    // The border must come off the moved row before the lists are reloaded: BackToItem clears the
    // border of the row the list then stands on, which may be the other one.
    MM_TRY(mm_GetListElem(kSub[item], &element));
    MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 0));
    MM_TRY(ff_InitAlarmSubWin(ctx));
    return BackToItem(ctx, item);
  }
  default: return QMX_SUCCESS;
  }
}

QMX_Status ff_AlarmSubWinSelectOptEvent(FrontEndDB *ctx, int32_t take)
{
  const int32_t item = ItemOf(ctx);
  // These two were applied while the choice moved, so ENTER and cancel alike just lead back to the
  // tab.
  if (item == kFishItem || item == kWaterItem) return BackToItem(ctx, item);
  int32_t element = 0;
  MM_TRY(mm_GetListElem(kSub[item], &element));
  if (!take) {
    MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 0));
    MM_TRY(ff_InitAlarmSubWin(ctx));
    return BackToItem(ctx, item);
  }
  // "Off" needs no value, so it is stored and sent at once without an editor.
  if (element == kOff) {
    ffm_Set(ctx, kOffField[item], 1);
    const bool simulating = ffm_Get(ctx, FFDB_SIMULATION_OFF) != 1;
    switch (item) {
    // The depth alarms are sent whether or not the simulation runs, unlike the offsets below. The
    // stored limit goes along with the off flag and stays in the record for the next time the
    // editor opens.
    case kShallowItem: FFM_SEND(FFI_SetDepthAlarm, 1, 0, static_cast<float>(ffm_Get(ctx, FFDB_SHALLOW_LIMIT))); break;
    case kDeepItem: FFM_SEND(FFI_SetDepthAlarm, 2, 0, static_cast<float>(ffm_Get(ctx, FFDB_DEEP_LIMIT))); break;
    case kKeelItem:
      // The engine gets an offset of 0, while the record keeps the old offset with its mode off,
      // and the editor opens on it again.
      if (!simulating) FFM_SEND(FFI_SetCalibrationParameter, 0, 0);
      break;
    default:
      if (!simulating) FFM_SEND(FFI_SetCalibrationParameter, 1, 0);
      break;
    }
    return BackToItem(ctx, item);
  }
  // "On...": the editor of the value replaces the menu.
  gEditItem = item;
  MM_TRY(mm_MENU_DrawHilightBorder(SubFrame(item), element, 0));
  // The sub-window is closed before the menu is hidden; ReturnFromEditor later brings both back.
  MM_TRY(mm_CloseWindow(mm_Window(kSub[item])));
  MM_TRY(ffm_HideMenu(ctx));
  // The alarm editor takes no item as an argument, so gEditItem must already be set when it opens.
  if (item == kShallowItem || item == kDeepItem) return ff_OpenSetAlarmValueWin(ctx);
  return OpenSigned(ctx, item);
}

// ---- The alarm-depth editor ---------------------------------------------------------------------

QMX_Status ff_OpenSetAlarmValueWin(FrontEndDB *ctx)
{
  const bool shallow = gEditItem == kShallowItem;
  MM_TRY(ffe_Open(&ffsetalarmvalueWD));
  MM_TRY(WN_LLSetLangCode(&ffsetalarmvalueWD.win, 0, shallow ? FFM_TXT_SHALLOW_ALARM : FFM_TXT_DEPTH_ALARM, &scrfull));
  // The range 0 to 300 is the one that ENTER holds the typed value to; the three places have to
  // agree.
  MM_TRY(ffe_SetField(&ffsetalarmvalueWD, 0, 1, 0, 300, ffm_Get(ctx, shallow ? FFDB_SHALLOW_LIMIT : FFDB_DEEP_LIMIT)));
  return EditMode(ctx, FFM_DLG_ALARM_VALUE);
}

QMX_Status ff_SetAlarmValueWinMoveOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  ToolkitWindow *w = &ffsetalarmvalueWD.win;
  switch (wins->dialog.moveDir) {
  case 1: MM_TRY(WN_TFKbdUp(w, 0, &scrfull)); break;
  case 2: MM_TRY(WN_TFKbdDown(w, 0, &scrfull)); break;
  case 3: MM_TRY(WN_TFKbdLeft(w, 0, &scrfull)); break;
  case 4: MM_TRY(WN_TFKbdRight(w, 0, &scrfull)); break;
  default: return QMX_SUCCESS;
  }
  return WN_TFGetElem(w, 0, &wins->dialog.word5, &scrfull);
}

// Cancel skips the whole block, so nothing is stored or sent and the sub-window shows the old
// state again.
QMX_Status ff_SetAlarmValueWinSelectOptEvent(FrontEndDB *ctx, int32_t take)
{
  const bool shallow = gEditItem == kShallowItem;
  if (take) {
    char text[WTF_TEXT_SIZE] = {};
    MM_TRY(WN_TFKbdConfirm(&ffsetalarmvalueWD.win, 0, text, &scrfull));
    // The number as the field shows it: padded digits or a decimal part
    // never read as 0.
    const double shown = ffm_FieldValue(ffsetalarmvalueWD.fieldO[0].text);
    // Held to 0..300 and cut to whole units: 12.7 becomes 12.
    const int32_t v = static_cast<int32_t>(std::trunc(shown < 0 ? 0 : shown > 300 ? 300 : shown));
    const int32_t shallowDepth = ffm_Get(ctx, FFDB_SHALLOW_LIMIT), deepDepth = ffm_Get(ctx, FFDB_DEEP_LIMIT);
    // The shallow alarm may not lie deeper than the deep one, but only an alarm that is on counts.
    // With the deep alarm on at 50, a shallow 60 is refused and 50 is taken; with it off, 60 is
    // taken too.
    const bool refused = shallow ? ffm_Get(ctx, FFDB_DEEP_ALARM) == 0 && v > deepDepth
                                 : ffm_Get(ctx, FFDB_SHALLOW_ALARM) == 0 && v < shallowDepth;
    // A refusal puts the stored limit back in the field and leaves the editor open for another
    // try.
    if (refused) return ffe_SetField(&ffsetalarmvalueWD, 0, 1, 0, 300, shallow ? shallowDepth : deepDepth);
    // Accepting a depth also switches the alarm on, as the editor is reached through "On...".
    ffm_Set(ctx, shallow ? FFDB_SHALLOW_ALARM : FFDB_DEEP_ALARM, 0);
    ffm_Set(ctx, shallow ? FFDB_SHALLOW_LIMIT : FFDB_DEEP_LIMIT, v);
    FFM_SEND(FFI_SetDepthAlarm, shallow ? 1 : 2, 1, static_cast<float>(v));
  }
  return ReturnFromEditor(ctx, gEditItem);
}

// ---- The signed editors -----------------------------------------------------------------------

QMX_Status ff_SetKeelOffsetWinMoveOptEvent(FrontEndDB *ctx) { return SignedMove(ctx, &ffSetKeelOffsetWD); }
QMX_Status ff_SetTempAlarmWinMoveOptEvent(FrontEndDB *ctx) { return SignedMove(ctx, &ffSetTempAlarmWD); }

QMX_Status ff_SetKeelOffsetWinSelectOptEvent(FrontEndDB *ctx, int32_t take)
{
  if (take) {
    const double value = SignedValue(ctx, &ffSetKeelOffsetWD, kKeelItem);
    // A zero offset does not switch the mode on, but it is still stored and sent below.
    if (ffm_Get(ctx, FFDB_KEEL_MODE) == 1 && value != 0.0) ffm_Set(ctx, FFDB_KEEL_MODE, 0);
    ff_SetDouble(ctx, FFDB_KEEL_OFFSET, value);
    if (ffm_Get(ctx, FFDB_SIMULATION_OFF) == 1) {
      FFM_SEND(FFI_SetCalibrationParameter, 0,
               ff_KeelOffsetMillimetres(value, fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB)));
      // The notice appears only when the offset went to the engine; during a simulation it is
      // stored without one.
      MM_TRY(fe_SetAlarmToShow(kAlarmDepthApplied));
    }
  }
  return ReturnFromEditor(ctx, kKeelItem);
}

QMX_Status ff_SetTempAlarmWinSelectOptEvent(FrontEndDB *ctx, int32_t take)
{
  if (take) {
    const double value = SignedValue(ctx, &ffSetTempAlarmWD, kTempItem);
    // Unlike the depth offset, a zero here changes nothing: flag, stored offset and engine keep
    // what they had.
    if (value != 0.0) {
      if (ffm_Get(ctx, FFDB_TEMP_OFFSET_OFF) == 1) ffm_Set(ctx, FFDB_TEMP_OFFSET_OFF, 0);
      ff_SetDouble(ctx, FFDB_TEMP_OFFSET, value);
      if (ffm_Get(ctx, FFDB_SIMULATION_OFF) == 1) {
        // The engine takes the temperature offset in hundredths, so -1.5 is sent as -150.
        FFM_SEND(FFI_SetCalibrationParameter, 1, Scaled(value, 100.0));
        MM_TRY(fe_SetAlarmToShow(kAlarmTempApplied));
      }
    }
  }
  return ReturnFromEditor(ctx, kTempItem);
}
