// The go-to-port dialog (dialog 3, item 2 of the menu bar): the typed text,
// an on-screen keyboard of 40 keys on which only the keys that continue a
// port name are enabled, and a list of 8 rows: the newest ports (the four
// chosen last, kept in the settings) followed by the ports whose names
// match the typed text, paged through the merged port index. ENTER on a
// row starts a goto to the port.
//
//   fe_PORT_Open(ctx);        // the menu bar moved onto item 2
//   fe_PORT_SetFocus(ctx);    // down from the bar: the keyboard
//   fe_PORT_MoveList(ctx, 0); // cursor keys (fe_CtxWindows(ctx)->dialog.moveDir)
//   fe_GOTOPORT_EnterKeyEvent(ctx);
//
// (fe_PORT_Open, fe_PORT_Close, fe_PORT_SetFocus, fe_PORT_MoveList and
// fe_GOTOPORT_EnterKeyEvent are declared in portguide/krm_menu_services.h,
// fe_PORT_IsActive in portguide/krm_status_services.h.)
#pragma once

#include <cstdint>

#include "frontend/chartscreen/fe_portdb.h"
#include "kernel/utilities/qmx_status.h"
#include "userdata/routes/rt_route.h"
#include "frontend/task/fe_ctx_windows.h"

struct FrontEndDB;

inline constexpr int32_t PG_ROWS = 8;
inline constexpr int32_t PG_KEYS = 40;
inline constexpr int32_t PG_TEXT = 50;  // the typed text and its terminator

// The page on show: rows, their port codes (0 a newest-port row), their
// names in title case, and where each row comes from (a position of the
// found list, or the newest entry of a code-0 row).
struct PgGotoPage {
  int32_t rows;
  int32_t code[PG_ROWS];
  int32_t source[PG_ROWS];
  char name[PG_ROWS][FE_PORT_NAME_BYTES];
};

struct PgGotoPort {
  char text[PG_TEXT];    // the typed text
  char filter[PG_TEXT];  // the characters typed since the keyboard was activated
  int32_t filterFlag;
  int32_t keyboardActive;  // 1 while the keyboard has the focus
  int32_t fromPort;        // 1 when the focus goes from the list to the keyboard
  int32_t selected;        // -1 none, 0-7
  int32_t firstPage;       // 1 when the page holds the first found port
  int32_t shifted;         // 1 once newest rows were scrolled in one at a time
  int32_t newestShown;     // newest rows on a first page (the N most recent at most)
  int32_t oldQualifier;    // the site qualifier when the dialog opened
  int32_t foundCount;      // PortCountIndexes
  PortPage walker;         // the page over the found list
  PgGotoPage page;
  char enabled[PG_KEYS];  // the enabled keys, keyboard order
  int32_t enabledCount;
  int32_t highlight;               // index into enabled, -1 none
  int32_t scrollTotal, scrollPos;  // the scroll bar: found + newest, first row shown
  int32_t open;                    // 1 while the window is shown
  int32_t message;                 // 1 while "No Port Present !" is shown
};
extern PgGotoPort PgGoto;
// The found ports: positions in the port-name buffer (PortIndexes).
extern int32_t PortIndexes[FE_PORT_SEARCH];

// ---- The list (and the newest ports) ----
QMX_Status fe_PORT_Print(FrontEndDB *ctx, int32_t mode);
QMX_Status fe_PORT_ListConfirm(FrontEndDB *ctx);
// Records the port in the newest list (stored in the settings with a backup
// request) and fills the goto target. `siteCode` 0: the selected row of the
// list; otherwise that site of the drawing database (goto nearest).
QMX_Status fe_PORT_AddNewest(FrontEndDB *ctx, GotoTargetPoint *target, int32_t siteCode = 0);
// The scroll bar over newest + ports, when the chart has any (a chart's
// port database initialised).
QMX_Status fe_PORT_ScrollBarsInit(FrontEndDB *ctx);
QMX_Status fe_PORT_ResetAllVariable(void);
int32_t fe_GetPortKeyBoard_Status(void);
QMX_Status fe_PORT_HideWindows(void);
QMX_Status fe_PORT_ShowWindows(void);
// The clear key in dialog 3.
QMX_Status fe_GotoPortClear(FrontEndDB *ctx);

// ---- The keyboard ----
// The 40 keys in keyboard order: "A"-"Z", "-", ",", ".", blank, "1"-"9", "0".
extern const char PgKeyChars[PG_KEYS + 1];
// The enabled keys for a text (also resets the found list to its matches).
QMX_Status fe_PORT_GetKeysTobeEnable(FrontEndDB *ctx, const char *text);
QMX_Status fe_PORT_KeyboardActivate(FrontEndDB *ctx, int32_t fromList);
QMX_Status fe_Keyboard_KeyClearEvent(FrontEndDB *ctx);
// 1 upper row, 2 lower row (with the space key), 0 not a key.
int32_t fe_GetKeyRowIndex(char key);
// The key's square inside the keyboard area (x, y, width, height), y upward.
void fe_PORT_GetKeyPosition(char key, int32_t rect[4]);

// ---- Drawing (shared by list and keyboard) ----
QMX_Status pg_DrawKeyboard(void);
QMX_Status pg_DrawList(void);
QMX_Status pg_ShowText(const char *text);
// The keyboard walk (KeyboardActive set).
QMX_Status pg_KeyboardMove(FrontEndDB *ctx, int32_t direction);
QMX_Status pg_KeyboardType(FrontEndDB *ctx);
// The focus from the keyboard to the list, row 0 selected.
QMX_Status pg_FocusToList(FrontEndDB *ctx, int32_t redrawKeys);
// The focus from the dialog to the menu bar on item 2.
QMX_Status pg_FocusToMenuBar(FrontEndDB *ctx);
