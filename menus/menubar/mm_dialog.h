// The dialog dispatch of the menus: every window that takes keys while
// the UI is in the dialog status has a dialog id (1-178, 0 none); the
// dialog-status machine of the front end hands ENTER, exit and cursor
// events of the dialogs it does not handle itself to the three dispatchers
// here, which call the handler of the open dialog.
//
// The record of the open dialog is the context's `dialog` (FeDialog); its
// words are used as follows:
//   id        the open dialog (0 none)
//   subState  the dialog to return to, or the one the current dialog was
//             opened from
//   moveDir   the move of the current cursor event: 1 up, 2 down, 3 left,
//             4 right (other codes move nothing)
//   mode      the state of the open menu item's window: 8 its content is
//             shown, 9 the message window stands in its place; a setup
//             window writes 2 or 6 when it hands the focus back
//   word4     the highlighted row of the open item's window
//   word5     the menu-bar item to open, and the last item chosen inside a
//             sub-window
//
//   fe_CtxWindows(ctx)->dialog.moveDir = 2;
//   fe_MenuProcessMoveOptEvent(ctx, ME_OPTION_DOWN);   // handler of dialog id
#pragma once

#include <cstdint>

#include "frontend/task/fe_dialog_ids.h"  // the dialog ids, item states and MM_TRY
#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx_windows.h"

struct FrontEndDB;

// A handler of one dialog event.
typedef QMX_Status (*MmHandler)(FrontEndDB *ctx);

// ENTER in the open dialog: the handler's status (success for a dialog
// without an ENTER handler).
QMX_Status fe_MenuProcessSelectEvent(FrontEndDB *ctx);
// Exit from the open dialog, one level up: after a handler whose status is
// not fatal, and for a dialog without an exit handler after the default
// (back to the previous UI status, dialog id 0), the no-fix check.
QMX_Status fe_MenuProcessLeaveEvent(FrontEndDB *ctx);
// Cursor key or encoder step in the open dialog; the move is the record's
// moveDir, `event` the motor event (not read).
QMX_Status fe_MenuProcessMoveOptEvent(FrontEndDB *ctx, int32_t event);
// 1 when the dialog belongs to the menu family (the dialog-status key coder
// turns GOTO and JENTER into a selection there), else 0; the palette (24)
// opened from the track information (45) is not.
int32_t fe_IsMenuDialog(int32_t dialog);

// Name of the handler the last dispatch called ("default" for the exit
// default branch, "none" when nothing was called), for the trace of a key.
const char *mm_LastDialogHandler(void);
// Forgets it (none until the next dispatch).
void mm_ClearLastDialogHandler(void);

// 1 when a card file's name has the same first eight characters as `name`
// (storing under it asks before overwriting), else 0.
int32_t mm_CardNameExists(const char *name);

// The exit of a dialog whose own handler is not in place yet: one level up,
// to the menu bar when the menu is open, else the default branch. A handler
// of another module calls it until it is built.
QMX_Status mm_LeaveOneLevel(FrontEndDB *ctx);
// The default branch of the exit: previous UI status back, dialog id 0.
QMX_Status mm_DefaultLeave(FrontEndDB *ctx);

// The events the front end's dialog-status machine handles itself, by kind;
// every other ENTER, exit and cursor event of a dialog comes to the
// dispatchers here. Exit on 48 is the front end's only while the load-chart
// list shows its chart information.
enum : int32_t { MM_EVENT_ENTER = 0, MM_EVENT_EXIT = 1, MM_EVENT_CURSOR = 2 };
int32_t mm_FrontEndOwnsEvent(int32_t kind, int32_t dialog, int32_t chartInfoShown);
