// The shell fills the menus' table of calls up: the fishfinder's, the port
// guide's and the tide windows' pieces that the menus reach.
#include <array>

#include "fishfinder/engine/ffi.h"
#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_setup_services.h"
#include "fishfinder/ff_status_services.h"
#include "fishfinder/menu/ff_menu_windows.h"
#include "frontend/pages/fe_menu_calls.h"
#include "frontend/task/fe_context.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/mm_upcalls.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "portguide/krm_menu_services.h"
#include "shell/ui/fe_selection_window.h"
#include "shell/startup/sh_upcalls.h"
#include "tides/stations/tc_portcode.h"
#include "userdata/nearest/tca_station.h"
#include "tides/windows/tca_windows.h"
#include "tides/windows/wm_general_info.h"

namespace {

// ---- The dialogs of the port guide and the fishfinder -------------------------------------------

// ENTER in the noise window moves its choice as the right key does.
QMX_Status EnterNoise(FrontEndDB *ctx)
{
  // The move handler receives only the context, so the direction has to be put there before the
  // call. The value stays in the context afterwards.
  ctx->dialog.moveDir = 3;
  return ff_SetngNoiseWinMovOptEvent(ctx);
}

// These short forms keep the table below readable: H wraps a handler that needs no further
// arguments, HA one that is given fixed arguments after its name.
#define H(fn) MM_DIALOG_CALL(fn)
#define HA(fn, ...) MM_DIALOG_CALL_WITH(fn, __VA_ARGS__)
// A call with neither function nor name, for a key that has no handler in that window. DialogRow
// looks at the function pointer to tell such a call from a real one.
#define NONE \
  MmDialogCall { nullptr, nullptr }
// One fishfinder handler for ENTER (take the value) and exit (discard it).
#define FF_TAKE(fn, cursor) \
  MmDialogRow { HA(fn, 1), HA(fn, 0), H(cursor) }
// For handlers with one more parameter, which is 1 for both keys: ENTER passes 1, 1 and exit
// passes 0, 1. Only the first number tells taking from discarding.
#define FF_TAKE4(fn, cursor) \
  MmDialogRow { HA(fn, 1, 1), HA(fn, 0, 1), H(cursor) }

using Rows = std::array<MmDialogRow, MM_DLG_LAST + 1>;

// Builds the whole table, indexed by dialog number. Each row holds the calls for ENTER, exit and
// the cursor keys, in that order, so swapping two entries compiles but exchanges the keys.
Rows MakeRows()
{
  // The empty braces clear every row, so a number that is not set below, such as 67, keeps null
  // handlers and DialogRow reports it as absent.
  Rows t{};
  // Both ends are included: 155 to 158 fills four rows with the same calls. The index is not
  // checked, so a number above MM_DLG_LAST would write past the array, and setting a number twice
  // keeps the later row.
  auto set = [&t](int32_t first, int32_t last, const MmDialogRow &row) {
    for (int32_t id = first; id <= last; ++id) t[id] = row;
  };
  set(3, 3, {H(fe_GOTOPORT_EnterKeyEvent), HA(fe_CloseDialogMenu, 1), HA(fe_PORT_MoveList, 0)});
  set(56, 56, {H(mm_SetupSubMenuLeaveEvent), H(mm_SetupSubMenuLeaveEvent), H(ff_FishFinderWinMoveOptEvent)});
  set(57, 57, {H(ff_ColorLnWinSelectOptEvent), H(ff_CloseColorLnWin), H(ff_ColorLineWinMoveOptEvent)});
  set(58, 58, {H(ff_SonarFeaturesSelectOptEvent), H(ff_FishFinderSubMenuLeaveEvent), H(ff_SnrFtrsWinMoveOptEvent)});
  set(59, 59,
      {H(ff_FishFinderSubMenuSelectOptEvent), H(ff_FishFinderSubMenuLeaveEvent), H(ff_TransFeaturesWinMoveOptEvent)});
  set(60, 60,
      {H(ff_FishFinderSubMenuSelectOptEvent), H(ff_FishFinderSubMenuLeaveEvent), H(ff_AlarmWindowMoveOptEvent)});
  set(61, 61,
      {H(ff_FishFinderSubMenuSelectOptEvent), H(ff_FishFinderSubMenuLeaveEvent), H(ff_CalibrationWinMoveOptEvent)});
  set(62, 62, {NONE, H(ff_FishFinderSubMenuLeaveEvent), H(ff_OthersWinMoveOptEvent)});
  set(63, 63, {H(ff_ClutterSensWinSelectOptEvent), H(ff_CloseClutterSensWin), H(ff_ClutterSenseWinMoveOptEvent)});
  set(64, 64, {H(ff_ClutterDepthWinSelectOptEvent), H(ff_CloseClutterDepthWin), H(ff_ClutterDepthWinMoveOptEvent)});
  set(65, 65,
      {H(ff_FishFinderSubMenuSelectOptEvent), H(ff_FishFinderSubMenuLeaveEvent), H(ff_FishSymbWinMoveOptEvent)});
  set(66, 66, {H(ff_TxsettingsWinSelectOptEvent), H(ff_CloseTxsettingsWin), H(ff_TxsetWinMoveOptEvent)});
  set(68, 68, {H(ff_OthersSubMenuSelectOptEvent), H(ff_OthersSubMenuLeaveEvent), H(ff_OthersInputWinMoveOptEvent)});
  set(69, 69, {H(ff_UprLwrLimitWinSelectOptEvent), H(ff_AbortUprLwrLimitWin), H(ff_UpdateUprLwrLimitWin)});
  set(70, 70, {H(ff_SensitivityWinSelectOptEvent), H(ff_AbortSensitivityWin), H(ff_UpdateSensitivityWin)});
  set(71, 71, {NONE, H(ff_CloseVersionInfoWin), NONE});
  set(72, 72, {H(ff_TransDepthPopUpSelectOptEvent), H(ff_CloseTransDepthPopUp), H(ff_TransDepthPopUpMoveOptEvent)});
  set(73, 73,
      {H(ff_ShallowAlarmPopUpSelectOptEvent), H(ff_CloseShallowAlarmPopUp), H(ff_ShallowAlarmPopUpMoveOptEvent)});
  // The page selection window of the "Win" item.
  set(166, 166,
      {H(fe_ProcessSelectionWinSelectOptEvent), H(fe_ProcessSelectionWinLeaveOptEvent),
       H(fe_ProcessSelectionWinMoveOptEvent)});
  set(134, 134, {NONE, H(ff_SonarWinLeaveOptEvent), H(ff_SonarWinMovOptEvent)});
  set(135, 135, {H(ff_SettingWinSelectOptEvent), H(ff_SettingWinLeaveOptEvent), H(ff_SettingWinMovOptEvent)});
  set(136, 136, {NONE, H(ff_DisplayWinLeaveOptEvent), H(ff_DisplayWinMovOptEvent)});
  set(137, 137, {NONE, H(ff_AlarmWinLeaveOptEvent), H(ff_AlarmWinMovOptEvent)});
  set(138, 138, {H(ff_OtherWinSelectOptEvent), H(ff_OtherWinLeaveOptEvent), H(ff_OtherWinMovOptEvent)});
  set(139, 139, FF_TAKE(ff_PingWinLeaveOptEvent, ff_PingWinMovOptEvent));
  set(140, 140, FF_TAKE(ff_TxPulseWinLeaveOptEvent, ff_TxpulseWinMovOptEvent));
  set(141, 141, FF_TAKE(ff_SetPingrateWinLeaveOptEvent, ff_movePing));
  set(142, 142, FF_TAKE(ff_SettxpulseWinLeaveOptEvent, ff_Txpulse_Move));
  set(143, 143, FF_TAKE(ff_SettingModeWinLeaveOptEvent, ff_SetngManualWinMovOptEvent));
  set(144, 144, FF_TAKE4(ff_SensitivityLeaveOptEvent, ff_moveSenstivity));
  set(145, 145, FF_TAKE(ff_DepthRangeWinLeaveOptEvent, ff_SetngDepthWinMovOptEvent));
  set(146, 146,
      {MmDialogCall{EnterNoise, "ff_SetngNoiseWinMovOptEvent"}, H(ff_SetNoiseLeaveOptEvent),
       H(ff_SetngNoiseWinMovOptEvent)});
  set(147, 147, FF_TAKE(ff_ColorLineLeaveOptEvent, ff_moveSenstivity));
  set(148, 148, FF_TAKE(ff_SetClutterWinLeaveOptEvent, ff_ClutterMoveOptEvent));
  set(149, 149, FF_TAKE4(ff_DepthRangeLimitsWinLeaveOptEvent, ff_DepthRangeLimitsWinMoveOptEvent));
  set(150, 150, FF_TAKE(ff_DisplaySubWinLeaveOptEvent, ff_DispmodeWinMovOptEvent));
  set(151, 151, FF_TAKE(ff_DisplaySubWinLeaveOptEvent, ff_ChartSpeedWinMovOptEvent));
  set(152, 152, FF_TAKE(ff_DisplaySubWinLeaveOptEvent, ff_DepthCursrWinMovOptEvent));
  set(153, 153, FF_TAKE(ff_DisplaySubWinLeaveOptEvent, ff_FishSymbolMoveOptEvent));
  set(154, 154, FF_TAKE(ff_AlarmSubWinSelectOptEvent, ff_FishAlamWinMovOptEvent));
  set(155, 158, FF_TAKE(ff_AlarmSubWinSelectOptEvent, ff_AlarmSubWinMovOptEvent));
  set(159, 159, FF_TAKE(ff_AlarmSubWinSelectOptEvent, ff_WaterTypeWinMovOptEvent));
  set(160, 160, FF_TAKE(ff_SetAlarmValueWinSelectOptEvent, ff_SetAlarmValueWinMoveOptEvent));
  set(161, 161, FF_TAKE(ff_SetTempAlarmWinSelectOptEvent, ff_SetTempAlarmWinMoveOptEvent));
  set(162, 162, FF_TAKE(ff_SetKeelOffsetWinSelectOptEvent, ff_SetKeelOffsetWinMoveOptEvent));
  set(163, 163, FF_TAKE(ff_SimulationWinLeaveOptEvent, ff_SimulationWinMovOptEvent));
  // Several rows share a handler: ff_DisplaySubWinLeaveOptEvent serves 150 to 153,
  // ff_AlarmSubWinSelectOptEvent serves 154 to 159, and ff_moveSenstivity serves both 144 and 147.
  // A change to one of these reaches all of its windows.
  return t;
}

// Built once during static initialisation and constant from then on, so the row pointers that
// DialogRow gives out stay valid for the life of the program.
const Rows kRows = MakeRows();

// Finds the row of a dialog for the menus. Null means that this table has nothing for the number,
// whether it is out of range or simply has no handlers.
const MmDialogRow *DialogRow(int32_t id)
{
  // The sign is tested before the cast below, which would turn a negative number into a huge
  // index.
  if (id < 0 || id > MM_DLG_LAST) return nullptr;
  const MmDialogRow &row = kRows[static_cast<size_t>(id)];
  // One handler is enough for a row to count. Row 71 has only an exit and is returned, so a caller
  // may meet null functions inside a row it was given.
  return row.enter.fn || row.exit.fn || row.cursor.fn ? &row : nullptr;
}

// ---- The fishfinder's windows and engine ---------------------------------------------------------

QMX_Status CreateFishfinderWindows(FrontEndDB *ctx)
{
  // The three creators run in the order listed, and the first fatal status ends the work. Windows
  // made by an earlier creator are not taken back here.
  for (QMX_Status (*create)(void) : {ff_CreateInputWindow, ff_CreateFishFinderSubWindow, ff_CreateFFWindows}) {
    const QMX_Status st = create();
    if (qmx_IsFatal(st)) return st;
  }
  // Initialisation waits until all three creators have passed, because it works on the windows
  // they make. Its status may be a warning; that is dropped, and the function still returns
  // success.
  const QMX_Status st = ff_InitFFWindows(ctx);
  if (qmx_IsFatal(st)) return st;
  ff_InitFFndSubWindows(0);
  return QMX_SUCCESS;
}

// The frame windows 35-55, in frame order (48 has no window).
const MmFrameWindow kFishfinderFrames[MM_FF_FRAME_COUNT] = {
    {&ffsonarwindowWD, 2, 18, 0},  // 35-44: the tabs and their sub-windows
    {&ffpingwindowWD, 2, 18, 0},
    {&fftxpulsewindowWD, 2, 18, 0},
    {&ffsettingwindowWD, 5, 18, 3},
    {&ffgainmodewindowWD, 2, 18, 0},
    {&ffdepthrangewindowWD, 3, 18, 1},
    {&ffnoisewindowWD, 2, 20, 0},
    {&ffdisplaywindowWD, 4, 18, 2},
    {&ffalamwindowWD, 6, 18, 4},
    {&ffotherwindowWD, 3, 18, 1},
    {&ffdisplaymodewindowWD, 5, 20, 3},  // 45-47: the display tab's sub-windows
    {&ffchartspeedwindowWD, 4, 20, 2},
    {&ffdepthcursorwindowWD, 2, 20, 0},
    {},                               // 48
    {&ffishalarmwindowWD, 4, 20, 2},  // 49-54: the alarm tab's sub-windows
    {&ffshallowalarmWD, 2, 20, 0},
    {&ffdeepalarmWD, 2, 20, 0},
    {&ffkeeloffsetWD, 2, 20, 0},
    {&fftempitemWD, 2, 20, 0},
    {&ffdisplaywatertypeWD, 2, 20, 0},
    {&ffsimulationwindowWD, 2, 20, 0},  // 55: the Other tab's simulation choice
};

// Background and foreground are two separate engine calls, each with its own error check, so a
// failure of one is reported apart from the other.
void SetFishfinderColours(uint16_t background, uint16_t foreground)
{
  Handle_FF_Error(FFI_SetBackgroundColor(background));
  Handle_FF_Error(FFI_SetForegroundColor(foreground));
}

// Switches the fishfinder engine's updating of depth or temperature on or off. A nonzero first
// argument means depth, zero means temperature. With 0 and 0, temperature updating is turned off
// and the stored temperature is then reset.
void UseFishfinderSource(int32_t depth, int32_t fromFishfinder)
{
  // Any nonzero choice becomes exactly 1 for the engine, so 5 is passed on as 1.
  const int32_t on = fromFishfinder ? 1 : 0;
  Handle_FF_Error(depth ? FFI_Depth_DBUpdate(on) : FFI_Temp_DBUpdate(on));
  // The reset belongs to switching off only; when the fishfinder is the source, its values must
  // stay. It also follows the engine call, so the engine has been told to stop updating before the
  // stored value is cleared.
  if (on) return;
  if (depth)
    ff_ResetDepthNMEADB();
  else
    ff_ResetTempNMEADB();
}

// Kind and code go to the engine unchanged, so the menus must already use the engine's own
// numbers. The wrapper exists to send the engine's result to the error handler, as the table's
// function returns nothing.
void SetFishfinderUnit(int32_t kind, int32_t code) { Handle_FF_Error(FFI_SetUnit(kind, code)); }

// The keel offset is the engine's calibration parameter 0, and the value is passed on without
// scaling.
void SetFishfinderKeel(int32_t millimetres) { Handle_FF_Error(FFI_SetCalibrationParameter(0, millimetres)); }

// ---- The tide windows ----------------------------------------------------------------------------

void PickStation(int32_t qualifier, int32_t siteCode)
{
  // The site code is set first and the qualifier second, the reverse of the parameter order. Both
  // are plain 32-bit integers, so a caller that swaps them gets no complaint from the compiler.
  tca_STATION_SetSiteCode(siteCode);
  tca_STATION_SetSiteQual(qualifier);
}

// The bad-value marks of the tide window's field 13 and the current
// window's field 22 are texts in the glyphs of the font set.
void ResetTideFields(void)
{
  // Both the text and the copy in shownText are emptied, by ending each string at its first
  // character; the bytes behind it are left as they were. The indexes 13 and 22 are fixed places
  // in the two windows and must follow any change in their field order.
  for (UpdFieldObject *f : {&TideWD.fieldO[13], &CurrentWD.fieldO[22]}) {
    f->badValue = 0;
    f->text[0] = '\0';
    f->shownText[0] = '\0';
  }
}

// Entries whose signature already fits name the other subsystem's function directly; the rest go
// through the small adapters above. A member left out of this list would be null without a compile
// error, and the entries must keep the order in which MmUpcalls declares them.
const MmUpcalls kMenusUpcalls = {
    .dialogRow = DialogRow,
    .openPort = fe_PORT_Open,
    .closePort = fe_PORT_Close,
    .focusPort = fe_PORT_SetFocus,
    .pickStation = PickStation,
    .setTideTimeOffset = tc_SetLocalTimeOffset,
    .resetTideFields = ResetTideFields,
    .resetSunMoon = wm_ResetStartDate,
    .updateTideInfo = wm_UpdateGeneralInfo,
    .fishfinderReady = FFI_IsInitialized,
    .fishfinderShown = ff_GetFishFinderView,
    .updateFishfinderView = ff_UpdateFishFinderView,
    .closeFishfinderMenu = ff_CloseFFDialogMenu,
    .moveFishfinderMenu = ff_FFMenuMoveEvent,
    .createFishfinderWindows = CreateFishfinderWindows,
    .fishfinderFrames = kFishfinderFrames,
    .setFishfinderColours = SetFishfinderColours,
    .useFishfinderSource = UseFishfinderSource,
    .setFishfinderUnit = SetFishfinderUnit,
    .setFishfinderKeel = SetFishfinderKeel,
    .formatFishfinderLimits = ff_FormatUprLwrLimits,
    .updateFishfinderRange = ff_UpdateSnrFtrsElem,
};

}  // namespace

// Hands over the address of the constant table, which outlives every use. Calling it again passes
// the same address, so repeating the connection changes nothing.
void sh_ConnectMenusUpcalls(void) { mm_SetUpcalls(&kMenusUpcalls); }
