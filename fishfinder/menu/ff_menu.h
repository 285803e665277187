// The fishfinder's own menu: the bar of six tabs that the menu key opens
// over the fishfinder page (dialog 81), the Sonar tab (134) with its ping
// and transmit sub-windows and edits (139-142), the Settings tab (135) with
// its gain, depth-range and noise sub-windows and its gain, colour-line and
// clutter edits (143-148), the Display tab (136, 150-153), the Alarm/Calib
// tab (137, 154-162), the Other tab (138, 163) with the version window (71),
// the depth-limit window (69), and the delayed commit of stepped values.
//
// Every handler runs in the front-end task and reads the dialog record of
// the context (fe_CtxWindows(ctx)->dialog):
//   id        the open fishfinder dialog
//   subState  81 when the window was reached from the bar, 0 when an edit
//             was opened straight from the fishfinder page
//   moveDir   1 up, 2 down, 3 left, 4 right
//   mode      6 while an edit field is open
//   word4     the item of the focused window; in a two-field edit the
//             active field
//   word5     the bar's tab while the menu is open; in an edit the digit
//
//   fe_CtxWindows(ctx)->dialog.word5 = FFM_TAB_WIN;
//   ff_OpenFFDialogMenu(ctx, 0, 1);      // bar and Win tab, bar focused
//   fe_CtxWindows(ctx)->dialog.id = FE_DLG_MENU_BAR;
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fishfinder/engine/ffi.h"
#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_values.h"
#include "frontend/task/fe_ids.h"
#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx_windows.h"

struct FrontEndDB;
struct MmSetupWin;

// The tabs of the bar.
enum : int32_t {
  FFM_TAB_SONAR = 0,
  FFM_TAB_SETTINGS = 1,
  FFM_TAB_WIN = 2,
  FFM_TAB_DISPLAY = 3,
  FFM_TAB_ALARM = 4,
  FFM_TAB_OTHER = 5,
  FFM_TABS = 6,
};

// Dialog ids of the fishfinder windows (the menu bar, the depth limits and
// the version window are FE_DLG_ names of fe_ids.h).
enum : int32_t {
  FFM_DLG_SONAR = 134,
  FFM_DLG_SETTINGS = 135,
  FFM_DLG_DISPLAY = 136,
  FFM_DLG_ALARM = 137,
  FFM_DLG_OTHER = 138,
  FFM_DLG_PING = 139,
  FFM_DLG_TRANSMIT = 140,
  FFM_DLG_PING_EDIT = 141,
  FFM_DLG_PULSE_EDIT = 142,
  FFM_DLG_GAIN_MODE = 143,
  FFM_DLG_GAIN_EDIT = 144,
  FFM_DLG_DEPTH_RANGE = 145,
  FFM_DLG_NOISE = 146,
  FFM_DLG_COLOUR_EDIT = 147,
  FFM_DLG_CLUTTER_EDIT = 148,
  FFM_DLG_DISPLAY_MODE = 150,
  FFM_DLG_CHART_SPEED = 151,
  FFM_DLG_DEPTH_CURSOR = 152,
  FFM_DLG_FISH_SYMBOL = 153,
  FFM_DLG_FISH_ALARM = 154,
  FFM_DLG_SHALLOW = 155,
  FFM_DLG_DEEP = 156,
  FFM_DLG_KEEL = 157,
  FFM_DLG_TEMP = 158,
  FFM_DLG_WATER = 159,
  FFM_DLG_ALARM_VALUE = 160,
  FFM_DLG_TEMP_EDIT = 161,
  FFM_DLG_KEEL_EDIT = 162,
  FFM_DLG_SIMULATION = 163,
};

// Language strings of the fishfinder windows.
enum : int32_t {
  FFM_TXT_UPPER_LIMIT = 405,
  FFM_TXT_LOWER_LIMIT = 406,
  FFM_TXT_SMALL = 407,
  FFM_TXT_BIG = 408,
  FFM_TXT_FRESH = 409,
  FFM_TXT_SALT = 410,
  FFM_TXT_DEPTH_ALARM = 411,
  FFM_TXT_TEMPERATURE = 412,
  FFM_TXT_DEPTH_OFFSET = 413,
  FFM_TXT_SHALLOW_ALARM = 778,
  FFM_TXT_ON_DOTS = 222,
  FFM_TXT_ON = 599,
  FFM_TXT_OFF = 48,
};

// The depths of the depth-limit window: 23 per depth unit.
enum : int32_t { FFM_RANGE_STEPS = 23 };

// Frame numbers of mm_MENU_DrawHilightBorder for the fishfinder windows.
enum : int32_t {
  FFM_FRAME_SONAR = 35,
  FFM_FRAME_PING = 36,
  FFM_FRAME_TRANSMIT = 37,
  FFM_FRAME_SETTINGS = 38,
  FFM_FRAME_GAIN_MODE = 39,
  FFM_FRAME_DEPTH_RANGE = 40,
  FFM_FRAME_NOISE = 41,
  FFM_FRAME_DISPLAY = 42,
  FFM_FRAME_DISPLAY_MODE = 45,
  FFM_FRAME_CHART_SPEED = 46,
  FFM_FRAME_DEPTH_CURSOR = 47,
  FFM_FRAME_ALARM = 43,
  FFM_FRAME_OTHER = 44,
  FFM_FRAME_FISH_ALARM = 49,  // 49-54: the alarm tab's sub-windows
};

// ---- The bar -----------------------------------------------------------------------------

// Opens the bar on the tab of the record's word5 (the current tab from
// then on), draws it with (tab, focus, focus) and opens the tab's window.
// The dialog id is the caller's to set.
QMX_Status ff_OpenFFDialogMenu(FrontEndDB *ctx, int32_t menuPos, int32_t focus);
// Closes the tab's window and the bar, gives back the UI status
// (status := previous, previous := dialog), dialog id 0, settings backed
// up. Only while the fishfinder menu is open; otherwise nothing changes.
QMX_Status ff_CloseFFDialogMenu(FrontEndDB *ctx);
// Left and right change tabs with wrap-around, down enters the tab.
QMX_Status ff_FFMenuMoveEvent(FrontEndDB *ctx);
// Draws the bar: `tab` highlighted when `highlight` (or `barFocus`) is
// set, its frame red while the bar has the focus, white once the focus went
// down into the tab.
QMX_Status fe_UpdateFFMenuList(int32_t tab, int32_t highlight, int32_t barFocus);
QMX_Status fe_OpenFFSubMenuWindow(FrontEndDB *ctx, int32_t menuPos, int32_t tab);
QMX_Status fe_CloseFFSubMenuWindow(FrontEndDB *ctx, int32_t tab);
QMX_Status fe_ActivateFFDownSubMenu(FrontEndDB *ctx, int32_t tab);
int32_t ff_GetCurrentMenu(void);
// The menu key on the fishfinder page: the bar opens on the Win tab with
// the focus on the bar (the status machine sets dialog status).
QMX_Status ff_OpenMenus(FrontEndDB *ctx);

// ---- Shared by the tabs -------------------------------------------------------------------

// The focus back on the bar from a tab's first or last item.
QMX_Status ffm_BackToBar(FrontEndDB *ctx);
// The tab's window and the bar hidden while an edit is open (the UI stays
// in dialog status).
QMX_Status ffm_HideMenu(FrontEndDB *ctx);
// EXIT in a tab: the tab and the bar close, the UI status comes back.
QMX_Status ffm_CloseAll(FrontEndDB *ctx);
// The menu brought back on `tab` with the focus in it, on `item` of the tab
// window `win` (frame `frame`), after an edit closed.
QMX_Status ffm_ReturnToTab(FrontEndDB *ctx, int32_t tab, int32_t dialog, MmSetupWin *win, int32_t frame, int32_t item);
// Reads the number an edit field shows (its digits; "" and garbage give 0).
int32_t ffm_FieldNumber(const char *text);
// The number an edit field shows as it reads, padding and decimals
// included ("012" 12, "12.0" 12, " 4.5" 4.5); 0 when it shows none.
double ffm_FieldValue(const char *text);

// ---- The delayed commit of stepped values ----------------------------------------------------
//
// A window whose value is stepped with the cursor keys sends it only once
// the user pauses: each step calls ff_ArmCommit; about a second after the
// last step the front-end loop posts the commit key (an up move), whose
// handler sees ff_TakeCommit answer 1 and sends the value instead of
// stepping. Closing the window calls ff_CancelCommit.
//
//   if (ff_TakeCommit()) return SendValue();
//   if (!ff_StepAllowed()) return QMX_SUCCESS;   // commit key on its way
//   Step(); ff_ArmCommit();

void ff_ArmCommit(void);
// 0 between the posting of the commit key and its handling.
int32_t ff_StepAllowed(void);
// 1 (and the commit cleared) when this move is the commit key.
int32_t ff_TakeCommit(void);
void ff_CancelCommit(void);

// ---- Settings of the fishfinder block ------------------------------------------------------

int32_t ffm_Get(const FrontEndDB *ctx, uint32_t field);
void ffm_Set(FrontEndDB *ctx, uint32_t field, int32_t value);

// ---- Engine calls ---------------------------------------------------------------------------

// Each engine call of the windows is kept, as "FFI_SetGain(7)", in a short
// log of the newest calls (the trace of a key); the engine's answer is
// mapped and dropped: a refused value leaves the stored one in place.
void ffm_Sent(const char *call, const std::vector<double> &args, uint32_t result);
template <class... A>
std::vector<double> ffm_Args(A... a)
{
  return {static_cast<double>(a)...};
}
#define FFM_SEND(fn, ...) ffm_Sent(#fn, ffm_Args(__VA_ARGS__), fn(__VA_ARGS__))
// A call that is no engine setter (a whole-block resend) noted in the log.
void ffm_Note(const char *call);
const std::vector<std::string> &ffm_EngineLog(void);
void ffm_ClearEngineLog(void);

// ---- Value drawing --------------------------------------------------------------------------

// ff_UpdateValueForInt and ff_UpdateValueForFloat: fishfinder/ff_values.h.

// ---- The tabs' windows set from the settings -------------------------------------------------

QMX_Status ff_InitSonarSubWin(FrontEndDB *ctx);
QMX_Status ff_InitSettingsSubWin(FrontEndDB *ctx);
// The gain edit (dialog 144); fromMenu 0: opened from the fishfinder page.
QMX_Status ff_OpenSensibilityEditWindow(FrontEndDB *ctx, int32_t fromMenu);
// Opens (1) or closes (0) the sub-window of the Sonar or Settings tab's
// current item.
QMX_Status fe_OpenCloseSonarSubMenuWin(FrontEndDB *ctx, int32_t open);
QMX_Status fe_OpenCloseSettingSubMenuWin(FrontEndDB *ctx, int32_t open);
// Entering the Sonar, Settings and Display tabs from the bar.
QMX_Status ffm_EnterSonarTab(FrontEndDB *ctx);
QMX_Status ffm_EnterSettingsTab(FrontEndDB *ctx);
QMX_Status ffm_EnterDisplayTab(FrontEndDB *ctx);
// The Display tab's choices set from the settings.
QMX_Status ff_InitDisplaySubWin(FrontEndDB *ctx);

// The menu brought back on the Settings tab at `item`, its sub-window open.
QMX_Status ffm_ReturnToSettingsItem(FrontEndDB *ctx, int32_t item);

// ---- The depth-limit window (dialog 69) ---------------------------------------------------------
//
// The upper and lower limits of the Manual range step through the table of
// the depth unit (ff_RangeTableEntry); the upper never goes below the
// lower. Each step arms the delayed commit; the commit key sends
// FFI_SetRange. ENTER stores the limits as Manual, EXIT gives the engine
// the stored mode and limits back.

// fromMenu 1: from the Settings tab's "Manual..."; 0: the zoom-range key
// on the page.
QMX_Status ff_OpenUprLwrLimitWin(FrontEndDB *ctx, int32_t fromMenu);
QMX_Status ff_InitUprLwrLimitWin(FrontEndDB *ctx);
QMX_Status ff_CloseUprLwrLimitWin(FrontEndDB *ctx);
// One step of *index (up 1: +1) with wrap-around; the table's depth there.
double ff_UpdateUprLwrLimit(FrontEndDB *ctx, int32_t *index, int32_t up);
double ff_RangeTableEntry(uint32_t depthUnit, int32_t index);
// Alarm 100 when a zoomed display mode cannot show so narrow a range.
QMX_Status ff_CheckForZoomCompatability(FrontEndDB *ctx, double upper, double lower);
// The engine's limits, when it reports valid ones, stored and snapped.
QMX_Status ff_ReadUprLwrLimitsFromBB(FrontEndDB *ctx);
// The status bar drawing over the screen: 0 closes the open window, 1
// fills and opens it again.
QMX_Status ff_OpenFFwindow(FrontEndDB *ctx, int32_t reopen);
// 0 the upper limit has the focus, 1 the lower.
int32_t ff_LimitFocus(void);

// ---- The Alarm/Calib and Other tabs ---------------------------------------------------------------

QMX_Status ffm_EnterAlarmTab(FrontEndDB *ctx);
QMX_Status ffm_EnterOtherTab(FrontEndDB *ctx);
QMX_Status ff_InitAlarmSubWin(FrontEndDB *ctx);
// The alarm-depth editor (dialog 160) for the shallow or deep item.
QMX_Status ff_OpenSetAlarmValueWin(FrontEndDB *ctx);
// which 1: "Restore Setting" highlighted; which 0: the simulation choice
// set from the settings (its frame with withHighlight 1).
QMX_Status ff_InitOthersSubWin(FrontEndDB *ctx, int32_t which, int32_t withHighlight);
QMX_Status ff_OpenVersionInfoWin(FrontEndDB *ctx);
// The fish-symbol previews: `symbol` drawn white on black when it is the
// stored one, the red frame around it while the sub-window has the focus.
QMX_Status ff_SelectFishSymbol(FrontEndDB *ctx, int32_t focused);

// ---- Walking a tab's list ---------------------------------------------------------------------------
//
// Up and down in a tab: the sub-window of the old item closes, the first
// or last item leads back to the bar, else the selection moves and the new
// item's sub-window opens.
struct FfmTab {
  MmSetupWin *win;
  int32_t frame;  // highlight frame of the tab's items
  int32_t items;
  int32_t arrows;  // ">" labels
  QMX_Status (*openClose)(FrontEndDB *ctx, int32_t open);
};
QMX_Status ffm_WalkTab(FrontEndDB *ctx, const FfmTab &tab);
int32_t ffm_TabItem(const FfmTab &tab);
QMX_Status ffm_TabArrows(const FfmTab &tab);
