// The fishfinder's own menu: the bar of six tabs that the menu key opens
// over the fishfinder page (dialog 81), the Sonar tab (134) with its ping
// and transmit sub-windows and edits (139-142), the Settings tab (135) with
// its gain, depth-range and noise sub-windows and its gain, colour-line and
// clutter edits (143-148), and the delayed commit of stepped values.
//
// Every handler runs in the front-end task and reads the dialog record of
// the context (ctx->dialog):
//   id        the open fishfinder dialog
//   subState  81 when the window was reached from the bar, 0 when an edit
//             was opened straight from the fishfinder page
//   moveDir   1 up, 2 down, 3 left, 4 right
//   mode      6 while an edit field is open
//   word4     the item of the focused window; in a two-field edit the
//             active field
//   word5     the bar's tab while the menu is open; in an edit the digit
//
//   ctx->dialog.word5 = FFM_TAB_WIN;
//   ff_OpenFFDialogMenu(ctx, 0, 1);      // bar and Win tab, bar focused
//   ctx->dialog.id = 81;
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fishfinder/engine/ffi.h"
#include "fishfinder/ff_dialog_services.h"
#include "gui/gui.h"
#include "kernel/tasks/qmx_status.h"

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

// Dialog ids of the fishfinder windows.
enum : int32_t {
  FFM_DLG_BAR = 81,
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
};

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
QMX_Status ffm_ReturnToTab(FrontEndDB *ctx, int32_t tab, int32_t dialog, MmSetupWin *win, int32_t frame,
                           int32_t item);
// Reads the number an edit field shows (its digits; "" and garbage give 0).
int32_t ffm_FieldNumber(const char *text);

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
const std::vector<std::string> &ffm_EngineLog(void);
void ffm_ClearEngineLog(void);

// ---- Value drawing --------------------------------------------------------------------------

QMX_Status ff_UpdateValueForInt(ToolkitWindow *win, int32_t area, int32_t value, int32_t highlight);
QMX_Status ff_UpdateValueForFloat(ToolkitWindow *win, int32_t area, double value, int32_t highlight,
                                  int32_t boxDigits, int32_t decimals);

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


// The depth-limit window opened from the Settings tab (fromMenu 1) or the
// page (0).
QMX_Status ff_OpenUprLwrLimitWin(FrontEndDB *ctx, int32_t fromMenu);
