// The setup menu (dialog 18) beside the menu bar's "Setup" item, its six
// pages ("2D Display", "3D Display", "Navigation", "Units&Lang.", "Other",
// "AIS") and the value window of every page row, with the red double frame
// that marks the current row at each of the three focus levels: setup menu
// (18), page (54, 90, 55, 74, 76, 170), value window (the row's own id).
//
//   mm_ShowSetupMenu(-1, 0);          // beside the bar, not selected
//   mm_ActivateSetupMenu(ctx, 2);     // focus into it, page 0 beside it
//   mm_SetupSelectOptEvent(ctx);      // focus into the page
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum { MM_SETUP_PAGES = 6, MM_HILIGHT_WINDOWS = 63, MM_PAGE_ROWS_MAX = 11 };

// A status that names no page or an unknown move: a warning, nothing changed.
constexpr QMX_Status MM_NOT_A_PAGE = 0x14000012u;
constexpr QMX_Status MM_UNKNOWN_MOVE = 0x14000012u;

// A setup window: the runtime window and the storage of its description (a
// background draw area, one text or choice list, the ">" labels).
struct MmSetupWin;
ToolkitWindow *mm_Window(MmSetupWin *w);

// The setup menu and the six pages.
extern MmSetupWin SetupMenuWD, SetupDisplayWD, Setup3DWD, SetupNavgWD, SetupGeneralWD, OTHERMenuWD, AISMenuWD;
// Value windows named by the menus' own cases.
extern MmSetupWin SetupDisplaychartdetailWD, setupgenwindowTimeWD;

// A page of the setup menu.
struct SetupSubWinEntry {
  int32_t dialogId;
  MmSetupWin *window;
  int32_t rows;        // rows of the page's list
  int32_t listCount;   // 1
  int32_t hilightWin;  // frame window number of the page
};
// A row of a page and its value window.
struct SetupSubItem {
  int32_t dialogId;
  MmSetupWin *window;  // none for a row without a value window
  int32_t choiceCount;
  int32_t hilightWin;
};
extern const SetupSubWinEntry SetupSubWin[MM_SETUP_PAGES + 1];
// The rows of page `index` (0-5); none for another index.
const SetupSubItem *mm_PageItems(int32_t index);

// Row counter of the open page (the fishfinder's page reads and writes it).
extern uint8_t setupItem;
// Set by a handler that changed a setting that alters the chart's look;
// handed to the front end as one chart redraw.
extern int32_t redrawFlag;
// Hands a set redrawFlag to the front end (redraw bit 0x10) and clears it.
void mm_HandRedrawFlag(FrontEndDB *ctx);

// ---- Creation -------------------------------------------------------------------------------
// The bar, the setup menu, the pages, the value windows and the sub-menu
// windows, once at start; then every value window set from the settings.
QMX_Status mm_CreateSetupWindows(FrontEndDB *ctx);
QMX_Status mm_CreateDisplayWindow(void);
QMX_Status mm_InitSubWindows(FrontEndDB *ctx);

// ---- Setup menu -----------------------------------------------------------------------------
QMX_Status mm_ShowSetupMenu(int32_t hook, int32_t selected);
QMX_Status mm_HideSetupMenu(void);
QMX_Status mm_OpenSetupMenuWindows(int32_t ignored, int32_t open, int32_t hook);
QMX_Status mm_ActivateSetupMenu(FrontEndDB *ctx, int32_t row);
QMX_Status mm_SetupMenuMove(FrontEndDB *ctx);
QMX_Status mm_SetupSelectOptEvent(FrontEndDB *ctx);
// Frame window number of setup-menu row 0-5, -1 for another row.
int32_t mm_GetSetupSubMenuWinID(int32_t element);
QMX_Status mm_SetHilightOnSetupSubMenuWin(FrontEndDB *ctx);
// The red double frame of item `item` of frame window `n` (draw non-zero),
// or its erasing in colour 0. Window 31 and numbers above 62 have no window:
// MM_NOT_A_PAGE.
QMX_Status mm_MENU_DrawHilightBorder(int32_t n, int32_t item, int32_t draw);
// Logical y of the frame of item `item` in frame window `n` (-1 none).
int32_t mm_HilightFrameY(int32_t n, int32_t item);
ToolkitWindow *mm_HilightWindow(int32_t n);
QMX_Status mm_ShowPopUp(int32_t flag);

// ---- Pages ----------------------------------------------------------------------------------
QMX_Status mm_SetupSubMenuSetFocus(FrontEndDB *ctx, int32_t index);
QMX_Status mm_SetupSubWinMoveOptEvent(FrontEndDB *ctx);
QMX_Status mm_SetupSubMenuLeaveEvent(FrontEndDB *ctx);
QMX_Status mm_OpenSetupSubWin(FrontEndDB *ctx, int32_t index, int32_t item, int32_t open);
QMX_Status mm_ShowSetupSubMenuWindows(FrontEndDB *ctx, int32_t index, int32_t open);
QMX_Status mm_GetSetupSubWinIndex(const FrontEndDB *ctx, int32_t *index);
QMX_Status mm_SetTextCodesOnSetupWins(int32_t selector);
int32_t mm_GetTLIndexFromSetupItem(int32_t item, int32_t dialog);
int32_t mm_GetTLElemFromSetupItem(int32_t item, int32_t dialog);
// The check list that shows row `item` of the setup page of `dialog` (54,
// 55, 74, 76, 90, 170), or MM_NO_CHECK_LIST.
constexpr int32_t MM_NO_CHECK_LIST = 255;
int32_t mm_GetCLIndexFromSetupItem(int32_t item, int32_t dialog);
// The value window of row `row` of page `index`: opened or closed, and the
// focus moved into it (frame around its current choice, its dialog id).
QMX_Status mm_OpenPageItemWin(FrontEndDB *ctx, int32_t index, int32_t row, int32_t open);
QMX_Status mm_PageItemSetFocus(FrontEndDB *ctx, int32_t index, int32_t row);
// The common return from a value window to its page.
QMX_Status mm_ReturnToSetupPage(FrontEndDB *ctx);
// The current element of a setup window's list.
QMX_Status mm_GetListElem(MmSetupWin *w, int32_t *element);
QMX_Status mm_SetListElem(MmSetupWin *w, int32_t element);
double mm_ValueRounding(double value);
// Every value window of page `index` set from the settings.
QMX_Status mm_InitSetupPage(FrontEndDB *ctx, int32_t index);
// The common step of a value window: moves 1 (one up) and 2 (one down, both
// wrapping) move the choice and its frame; *before and *after are the
// element before and after (equal for any other move).
QMX_Status mm_StepPageItem(FrontEndDB *ctx, int32_t index, int32_t row, int32_t *before, int32_t *after);
