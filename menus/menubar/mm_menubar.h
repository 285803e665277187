// The menu bar: nine items at the top of the screen, each opening its own
// window below it ("L/L", "Setup", "Port", "Near", "Win", "Route", "Track",
// "Marker", "R&B"). The bar has the focus in dialog 81 (red frame around
// the item); down hands it into the item's window (white frame), exit on
// the bar closes the menu back to the chart.
//
//   fe_SelectMenuItem(ctx, 4);
//   fe_OpenDialogMenu(ctx, 1);        // bar on "Win", its window open
//   fe_CtxWindows(ctx)->dialog.moveDir = 4;
//   fe_MenuMoveEvent(ctx);            // "Route"
//   fe_CloseDialogMenu(ctx, 1);       // back to the chart and its data window
#pragma once

#include <cstdint>

#include "frontend/task/fe_dialog_ids.h"  // the items MM_ITEM_*
#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx_windows.h"

struct FrontEndDB;

// The bar's window (draw area 0 holds the item texts) and its box per item.
extern ToolkitWindow MenuWD;
struct MmMenuBox {
  int32_t textId;
  int32_t x, width;
};
extern const MmMenuBox MenuStringFull[MM_MENU_ITEMS];
// Colours of the bar.
enum : uint16_t { MM_BAR_BACK = 0x000E, MM_BAR_TEXT = 0xFFFF, MM_FOCUS_RED = 0xF800 };

// Creates the bar's window (once, with the setup windows).
QMX_Status mm_CreateMenuBar(void);
// What a menu-bar window draws in: the menus' bar and the fishfinder page's
// bar in its place are one description, a 480 x 20 strip at y = 214 with
// one draw area over it, each over its own pixels.
struct MmBarStorage {
  uint32_t pixels[480 * 20 / 2];
  WidgetHandle areaHandle;
  DrawAreaObject areaObject;
  WindowInfo info;
};
// Creates `window` as a menu bar over the storage (which outlives it).
QMX_Status mm_CreateBarWindow(ToolkitWindow *window, MmBarStorage *storage);
// The item the next opening shows (the record's word5).
void fe_SelectMenuItem(FrontEndDB *ctx, int32_t item);
// Opens the bar on the record's item and that item's window.
QMX_Status fe_OpenDialogMenu(FrontEndDB *ctx, int32_t highlight);
// Cursor while the bar has the focus (dialog 81).
QMX_Status fe_MenuMoveEvent(FrontEndDB *ctx);
QMX_Status fe_OpenSubMenuWindow(FrontEndDB *ctx, int32_t item);
QMX_Status fe_CloseSubMenuWindow(FrontEndDB *ctx, int32_t item);
// Closes the item's window and the bar, dialog id 0, the UI status kept.
QMX_Status fe_CloseSimpleMenu(FrontEndDB *ctx);
// Closes the item's window and the bar, dialog id 0, back to the previous
// UI status; with restore the data window of that status comes back.
QMX_Status fe_CloseDialogMenu(FrontEndDB *ctx, int32_t restore = 1);
// Hands the focus from a goto dialog back to the bar.
QMX_Status fe_DeactivateSubMenu(FrontEndDB *ctx, int32_t item);
// Redraws the bar: the item highlighted (filled box) and the focus frame
// red on the bar or white inside the item's window.
QMX_Status fe_UpdateMenuList(int32_t item, int32_t highlight, int32_t focus);
// The two-pixel focus frame in a draw area.
QMX_Status mm_SetFocus(ToolkitWindow *window, int32_t area, const RectRecord *rect, uint16_t colour);
// The item whose window is open (it stays after the menu closes).
int32_t fe_GetMenuItem(void);
// Closes the bar's window only.
QMX_Status mm_CloseMenuBarWindow(void);
// 1 while the bar is open.
int32_t mm_IsMenuBarOpen(void);
// ENTER in the route information (dialogs 7, 8, 52, 77): go to the
// waypoint under the selection.
QMX_Status fe_RouteInfoGotoEvent(FrontEndDB *ctx);
