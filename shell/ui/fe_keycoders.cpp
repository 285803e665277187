// The key coders of the UI statuses: a key event becomes a MotorEvent
// according to the status, the open dialog and the window in front.
#include "shell/ui/fe_keycoders.h"
#include <initializer_list>

#include "fishfinder/ff_status_services.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/format/fe_format.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/status/fe_status.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/fe_upcalls.h"
#include "shell/ui/fe_view3d_page.h"
#include "shell/ui/fe_manual_steering.h"
#include "shell/ui/fe_standard_display.h"
#include "frontend/keys/fe_keys.h"
#include "kernel/kernel.h"
#include "menus/mm_status_services.h"
#include "menus/menubar/mm_dialog.h"
#include "portguide/krm_status_services.h"
#include "userdata/ud_status_services.h"

namespace {

bool Press(const FeKeyEvent *k) { return k->state == KEY_PRESSED; }
bool Release(const FeKeyEvent *k) { return k->state == KEY_RELEASED; }
// A question asked by the press of CLR: the release of that same CLR is
// not the answer "no" (a CLR pressed over a question already shown is).
QMX_Status AskOnClrPress(FrontEndDB *ctx, int32_t alarm)
{
  // The shown warning is read before the new question is raised. After fe_SetAlarmToShow the new
  // question could itself count as the shown one, and questionPendingRelease would not be set for
  // it.
  ctx->keys.clrWarning = 1;
  if (fe_GetShownModalWarning() == FE_ALARM_NONE) ctx->questionPendingRelease = 1;
  return fe_SetAlarmToShow(alarm);
}
// The window in front: the current data window, and for the 3D view and
// the fishfinder also the active half of a split screen.
bool InFront(const FrontEndDB *ctx, int32_t id)
{
  return (id == FE_WIN_3D || id == FE_WIN_FISHFINDER) ? fe_WindowInFront(ctx, id) : ctx->navWinId == id;
}

bool InAny(const FrontEndDB *ctx, std::initializer_list<int32_t> ids)
{
  for (int32_t id : ids)
    if (InFront(ctx, id)) return true;
  return false;
}

bool DialogIn(const FrontEndDB *ctx, std::initializer_list<int32_t> ids)
{
  for (int32_t id : ids)
    if (ctx->dialog.id == id) return true;
  return false;
}

bool DialogBetween(const FrontEndDB *ctx, int32_t low, int32_t high)
{
  // Both ends are included and the test relies on the numeric order of the dialog ids. A new id
  // placed between two bounds joins that range in the key coders below.
  return ctx->dialog.id >= low && ctx->dialog.id <= high;
}

// The PAGE press that leaves man overboard owns its release: without this
// the release reaches the plan or navigation status the leave went to and
// turns the page just restored to the next one. A new PAGE press drops
// the claim (a release the keyboard lost).
bool MobPageReleasePending = false;

bool SwallowMobPageRelease(const FeKeyEvent *key)
{
  // A PAGE event of either kind uses up the claim, but only a release is reported as swallowed.
  // Other keys leave the claim pending, so a key hit between the press and the release does not
  // lose it.
  if (key->index != KI_PAGE || !MobPageReleasePending) return false;
  MobPageReleasePending = false;
  return Release(key);
}

QMX_Status Move(FrontEndDB *ctx, int32_t direction, int32_t motor, int32_t *event)
{
  // The direction goes with the event in dialog.moveDir. The callers pass 1 up, 2 down, 3 left, 4
  // right, 5 zoom in and 6 zoom out. This is not the numbering of CursorDirection, where up is 2
  // and left is 4, so the two must not be mixed.
  ctx->dialog.moveDir = direction;
  *event = motor;
  return QMX_SUCCESS;
}

// Direction of a cursor key (2-9).
int32_t CursorDirection(int32_t key)
{
  // The value 1 is missing on purpose from this table, because CursorMovement stores it in
  // cursorDir for a standing cursor. A key that is not listed counts as right-down.
  switch (key) {
  case KI_LEFT: return 4;
  case KI_RIGHT: return 5;
  case KI_UP: return 2;
  case KI_DOWN: return 3;
  case KI_LEFT_UP: return 6;
  case KI_RIGHT_UP: return 8;
  case KI_LEFT_DOWN: return 7;
  default: return 9;  // RIGHT-DOWN
  }
}

// Cursor movement of the plan and calibration statuses. With `always`
// (calibration) a stop is reported even when the cursor already stood.
QMX_Status CursorMovement(const FeKeyEvent *key, FrontEndDB *ctx, bool always, int32_t *event)
{
  FeKeyTable &keys = ctx->keys;
  // The key table's cursorState decides here, not the state of the event, so the coder follows the
  // cursor keys as a group. The result is a move, a wait while another key is down, or a stop.
  if (keys.cursorState == KEY_PRESSED) {
    const int32_t held = keys.cursorHoldCount;
    // A negative lastCursorKey means that the table has no key recorded, and the key of this event
    // gives the direction instead.
    ctx->cursorDir = CursorDirection(keys.lastCursorKey >= 0 ? keys.lastCursorKey : key->index);
    // The step grows with the hold count so that a held key speeds up. Counts up to 3 give 1, 4 to
    // 7 give 3, 8 to 13 give 7, 14 to 21 give 12 and anything above gives 16. A count of 8, for
    // example, fails the first two tests and moves by 7.
    ctx->cursorStep = held <= 3 ? 1 : held <= 7 ? 3 : held <= 13 ? 7 : held <= 21 ? 12 : 16;
    *event = ME_CURSOR_MOVED;
    return QMX_SUCCESS;
  }
  if (fe_AreCursorKeyPressed(&keys)) {
    *event = ME_NONE;  // another cursor key is still held
    return QMX_SUCCESS;
  }
  // Direction 1 means standing. In the plan status the stop is reported once, on the change to 1,
  // and a further release leaves the event as the caller set it.
  if (always || ctx->cursorDir != 1) {
    ctx->cursorDir = 1;
    *event = ME_CURSOR_MOVED;
  }
  return QMX_SUCCESS;
}

// The load-chart dialog's keys in the entry and start-up statuses.
QMX_Status LoadChartKeys(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event)
{
  // Only presses act here. A release goes back as FE_NOT_MINE, so one stroke cannot move the list
  // twice. Several keys share an option event, for example left and up, and only moveDir tells
  // them apart.
  if (!Press(key)) return FE_NOT_MINE;
  switch (key->index) {
  case KI_ZOOM_IN: return Move(ctx, 5, ME_OPTION_DOWN, event);
  case KI_ZOOM_OUT: return Move(ctx, 6, ME_OPTION_UP, event);
  case KI_LEFT: return Move(ctx, 3, ME_OPTION_UP, event);
  case KI_RIGHT: return Move(ctx, 4, ME_OPTION_DOWN, event);
  case KI_UP: return Move(ctx, 1, ME_OPTION_UP, event);
  case KI_DOWN: return Move(ctx, 2, ME_OPTION_DOWN, event);
  case KI_ENTER: *event = ME_SELECT; return QMX_SUCCESS;
  case KI_GOTO: *event = ME_GOTO; return QMX_SUCCESS;
  case KI_PAGE: *event = ME_NEXT_PAGE; return QMX_SUCCESS;
  default: return FE_NOT_MINE;
  }
}

// The cursor to the start position of the settings and route planning
// from the first state (the start-up status without a fix).
void CursorToStart(FrontEndDB *ctx, int32_t *event)
{
  fe_MoveCursorToStartPosition(ctx);
  // The old edit state has to be saved before it is overwritten with 1, otherwise the state to go
  // back to would be lost.
  ctx->prevRouteEditState = ctx->routeEditState;
  ctx->routeEditState = 1;
  *event = ME_TO_PLAN;
}

// Keys of the 3D and fishfinder windows in front, and the swallowed PAGE
// release; FE_NOT_MINE when none took the key.
QMX_Status WindowKeys(const FeKeyEvent *key, const FeKbdMsg *msg, FrontEndDB *ctx, int32_t *)
{
  // On a split screen both windows can be in front at once, so the two flags are kept apart and
  // the 3D view is asked first.
  const bool d3 = InFront(ctx, FE_WIN_3D), ff = InFront(ctx, FE_WIN_FISHFINDER);
  // The flag is good for one release. Clearing it here lets the next PAGE stroke act normally.
  if (key->index == KI_PAGE && Release(key) && ctx->keys.swallowPage && (d3 || ff)) {
    ctx->keys.swallowPage = 0;
    return QMX_SUCCESS;
  }
  QMX_Status st = FE_NOT_MINE;
  if (d3) st = wm_MngKeyboard3DWindow(key, ctx, msg != nullptr ? msg->direction : 0);
  // The fishfinder gets the key only if the 3D view did not take it. A failure of the 3D handler
  // also counts as taken and is returned as it is. If neither window is in front, the result stays
  // FE_NOT_MINE and the status coder goes on with its own keys.
  if (st == FE_NOT_MINE && ff) st = wm_MngKeyboardFFWindow(ctx, key);
  return st;
}

}  // namespace

QMX_Status fe_SUB_KeyChangeRange(int32_t key, FrontEndDB *ctx, int32_t *event)
{
  // The request is 2 for zoom out and 3 for any other key, so callers must pass only the two zoom
  // keys. It is stored even while the land is not drawn; in that case only the event is held back
  // as ME_NONE.
  ctx->zoomRequest = key == KI_ZOOM_OUT ? 2 : 3;
  *event = REDRAW_IsLandDrawn() ? ME_RANGE : ME_NONE;
  return QMX_SUCCESS;
}

QMX_Status fe_SUB_SetDeleteRouteMW(FrontEndDB *ctx)
{
  int32_t points = 0;
  QMX_Status st = fe_GetRoutePointCount(&points);
  if (qmx_IsFatal(st)) return st;
  const int32_t edit = ctx->routeEditState;
  const bool spotEditing = ctx->spotState == 3 || ctx->spotState == 4;
  // The question needs at least one route point and an edit state of 0, 1 or above 4. State 1 also
  // drops out while a spot is being edited. With 3 points, state 8 asks; state 3 does not, nor
  // does state 1 with spotState 4. When nothing is asked the result is still success.
  if (points > 0 && (edit == 0 || edit > 4 || (edit == 1 && !spotEditing))) {
    return AskOnClrPress(ctx, 5);
  }
  return QMX_SUCCESS;
}

QMX_Status fe_KeyCodOnEntryStatus(const FeKeyEvent *key, const FeKbdMsg *, FrontEndDB *ctx, int32_t *event)
{
  // The keys common to the statuses are tried first. FE_NOT_MINE is the one result that lets the
  // coding go on; success or a failure ends it here. The coders below follow the same pattern.
  QMX_Status st = fe_SUB_KeyCommonCoding(key, ctx, event);
  if (st != FE_NOT_MINE) return st;
  // This test stands before the load-chart dialog because LoadChartKeys does not know the chord
  // and would turn it away.
  if (key->index == KI_CHORD_GOTO_PAGE && Press(key)) {
    *event = ME_STANDARD_WINDOW;
    return QMX_SUCCESS;
  }
  if (ctx->dialog.id == FE_DLG_LOAD_CHART) return LoadChartKeys(key, ctx, event);
  if (!Press(key)) return FE_NOT_MINE;
  if (key->index == KI_ZOOM_IN && InFront(ctx, FE_WIN_WARNING)) {
    *event = ME_DEMO_NEXT;
    return QMX_SUCCESS;
  }
  if (key->index == KI_ENTER || key->index == KI_PAGE || key->index == KI_KNOB || key->index == KI_JENTER) {
    // Both display modes are set before the event goes out, so they already hold when the entry
    // status is left.
    ctx->stdWinMode = 2;
    ctx->markerDisplay = 2;
    *event = ME_LEAVE_ENTRY;
    return QMX_SUCCESS;
  }
  return FE_NOT_MINE;
}

QMX_Status fe_KeyCodOnShutDownStatus(const FeKeyEvent *, const FeKbdMsg *, FrontEndDB *, int32_t *)
{
  // Success with the event untouched means that each key is taken and dropped during shut-down,
  // including the common ones, which are not tried here.
  return QMX_SUCCESS;
}

QMX_Status fe_KeyCodOnStartupStatus(const FeKeyEvent *key, const FeKbdMsg *, FrontEndDB *ctx, int32_t *event)
{
  QMX_Status st = fe_SUB_KeyCommonCoding(key, ctx, event);
  if (st != FE_NOT_MINE) return st;
  if (!Press(key)) return FE_NOT_MINE;
  const bool loadChart = ctx->dialog.id == FE_DLG_LOAD_CHART;
  switch (key->index) {
  case KI_ZOOM_IN:
  case KI_ZOOM_OUT:
  case KI_UP:
  case KI_DOWN:
  case KI_ENTER: return loadChart ? LoadChartKeys(key, ctx, event) : FE_NOT_MINE;
  case KI_GOTO:
    if (loadChart) {
      *event = ME_GOTO;
    } else {
      // The menu bar is noted as the dialog in both cases. The fix only decides which status comes
      // next: navigation with a fix, otherwise planning with the cursor at its start position.
      ctx->dialog.id = FE_DLG_MENU_BAR;
      ctx->dialog.mode = 2;
      if (fe_HasFix(ctx))
        *event = ME_TO_NAVIGATION;
      else
        CursorToStart(ctx, event);
    }
    return QMX_SUCCESS;
  // Without a fix, only fix state 6 goes on to planning. In the other states the key is taken but
  // the event stays as it was, so the start-up status remains.
  case KI_PAGE:
    if (loadChart)
      *event = ME_NEXT_PAGE;
    else if (fe_HasFix(ctx))
      *event = ME_TO_NAVIGATION;
    else if (ctx->fixState == 6)
      CursorToStart(ctx, event);
    return QMX_SUCCESS;
  case KI_CHORD_GOTO_PAGE: *event = ME_STANDARD_WINDOW; return QMX_SUCCESS;
  default: return FE_NOT_MINE;
  }
}

QMX_Status fe_KeyCodOnDemoStatus(const FeKeyEvent *key, const FeKbdMsg *, FrontEndDB *ctx, int32_t *event)
{
  QMX_Status st = fe_SUB_KeyCommonCoding(key, ctx, event);
  if (st != FE_NOT_MINE) return st;
  switch (key->index) {
  // These keys do not end the demo and are handed back whether pressed or released. Any other key
  // ends it, but only on its press.
  case KI_MARK:
  case KI_JENTER:
  case KI_PWR:
  case KI_ENCODER:
  case KI_CHORD_GOTO_PAGE:
  case KI_CHORD_GOTO_ENTER: return FE_NOT_MINE;
  default:
    if (!Press(key)) return FE_NOT_MINE;
    *event = ME_LEAVE;
    return QMX_SUCCESS;
  }
}

QMX_Status fe_KeyCodOnTutorialStatus(const FeKeyEvent *key, const FeKbdMsg *, FrontEndDB *ctx, int32_t *event)
{
  QMX_Status st = fe_SUB_KeyCommonCoding(key, ctx, event);
  if (st != FE_NOT_MINE) return st;
  if (key->index != KI_PAGE || !Press(key)) return FE_NOT_MINE;
  *event = ME_START;
  return QMX_SUCCESS;
}

QMX_Status fe_KeyCodOnPlanStatus(const FeKeyEvent *key, const FeKbdMsg *msg, FrontEndDB *ctx, int32_t *event)
{
  // This comes before the common coding and the window handlers, so that none of them can act on a
  // release that belongs to the man overboard status.
  if (SwallowMobPageRelease(key)) return QMX_SUCCESS;
  QMX_Status st = fe_SUB_KeyCommonCoding(key, ctx, event);
  if (st != FE_NOT_MINE) return st;
  st = WindowKeys(key, msg, ctx, event);
  if (st != FE_NOT_MINE) return st;

  const bool cursorHeld = fe_AreCursorKeyPressed(&ctx->keys) != 0;
  const bool info = InAny(ctx, {23, 40, 25});
  // Two groups are kept because zoom is refused only over the information windows, while the
  // cursor keys, CLR and JENTER are also refused over the 3D view and the fishfinder. Those two
  // views had their chance at the key in WindowKeys above.
  const bool infoOrView = info || InAny(ctx, {FE_WIN_3D, FE_WIN_FISHFINDER});
  if (kb_IsCursorKey(key->index)) {
    if (infoOrView || InAny(ctx, {24, 26})) return FE_NOT_MINE;
    return CursorMovement(key, ctx, false, event);
  }
  switch (key->index) {
  case KI_ZOOM_IN:
  case KI_ZOOM_OUT:
    if (!Press(key) || info || cursorHeld) return FE_NOT_MINE;
    return fe_SUB_KeyChangeRange(key->index, ctx, event);
  case KI_CLR:
    if (infoOrView || cursorHeld) return FE_NOT_MINE;
    if (Release(key)) {
      // The release of a CLR whose press closed a window: the key has
      // done its work there and leaves the route alone.
      if (ctx->keys.swallowClr) {
        // The dialog status sets swallowClr on a CLR press. If that press closes the dialog, its
        // release arrives here, clears the flag and stops. Without this, closing a dialog would go
        // on to fd_KeyClearLastWpt.
        ctx->keys.swallowClr = 0;
        return QMX_SUCCESS;
      }
      return fd_KeyClearLastWpt(ctx, event);
    }
    // A new press drops a leftover flag from a release that never came; otherwise the release of
    // this stroke would be swallowed by mistake.
    ctx->keys.swallowClr = 0;
    ctx->clrPressed = 1;
    if (InFront(ctx, 22)) return QMX_SUCCESS;
    return fd_KeyClearInPlanStatus(ctx, event);
  case KI_ENTER:
    if (InFront(ctx, 25) || cursorHeld || (InFront(ctx, FE_WIN_3D) && InAny(ctx, {23, 40}))) return FE_NOT_MINE;
    // The global is set before the call and on both press and release, so it matches the key event
    // being handled when fd_KeyEnterInPlanStatus runs.
    keyPress = Press(key) ? 1 : 0;
    return fd_KeyEnterInPlanStatus(key, ctx, event);
  case KI_GOTO:
    if (!Release(key)) return FE_NOT_MINE;
    // Edit states 3 and 4 switch to 8 and keep the old state in prevRouteEditState. States 1 and 2
    // open the menu bar unless a cursor key is held. In any other state the key is taken without
    // an event.
    if (ctx->routeEditState == 3 || ctx->routeEditState == 4) {
      ctx->prevRouteEditState = ctx->routeEditState;
      ctx->routeEditState = 8;
      *event = ME_ROUTE_EDIT;
    } else if (!cursorHeld && (ctx->routeEditState == 1 || ctx->routeEditState == 2)) {
      ctx->dialog.id = FE_DLG_MENU_BAR;
      *event = ME_OPEN_DIALOG;
    }
    return QMX_SUCCESS;
  case KI_PAGE:
    if (!Release(key)) return FE_NOT_MINE;
    if (infoOrView) {
      *event = ME_NEXT_PAGE;
      return QMX_SUCCESS;
    }
    if (cursorHeld) return FE_NOT_MINE;
    // Pop-ups are closed before the page or the edit state changes, and a fatal failure leaves
    // both as they are.
    st = fe_ClosePopUpWindows(ctx);
    if (qmx_IsFatal(st)) return st;
    // With edit state 1 and spotState other than 2 or 3 there is no edit to abort, and PAGE goes
    // to navigation or the next page. Otherwise the first PAGE only aborts the edit, and a further
    // one is needed to leave planning.
    if (ctx->routeEditState == 1 && ctx->spotState != 2 && ctx->spotState != 3) {
      *event = fe_HasFix(ctx) ? ME_TO_NAVIGATION : ME_NEXT_PAGE;
    } else {
      st = fe_PrepareForRouteEditAbort(ctx);
      if (qmx_IsFatal(st)) return st;
      *event = ME_ROUTE_EDIT;
    }
    return fe_ResetSTWDisplayConfig(ctx);
  case KI_KNOB:
    if (!Press(key) || !InFront(ctx, FE_WIN_FISHFINDER)) return FE_NOT_MINE;
    *event = ME_SELECT;
    return QMX_SUCCESS;
  case KI_JENTER:
    if (!Press(key) || infoOrView) return FE_NOT_MINE;
    return fd_KeyEnterInPlanStatusOnItem(ctx, event);
  case KI_CHORD_GOTO_PAGE: *event = ME_STANDARD_WINDOW; return QMX_SUCCESS;
  default: return FE_NOT_MINE;
  }
}

QMX_Status fe_KeyCodOnNavStatus(const FeKeyEvent *key, const FeKbdMsg *msg, FrontEndDB *ctx, int32_t *event)
{
  if (SwallowMobPageRelease(key)) return QMX_SUCCESS;
  // Any new press cancels an ENTER that is still down. With ENTER down, then zoom down, then ENTER
  // up, the release finds the flag at 0 and opens no dialog. An ENTER press sets the flag again
  // further down.
  if (Press(key)) NavkeyEnter = 0;
  QMX_Status st = fe_SUB_KeyCommonCoding(key, ctx, event);
  if (st != FE_NOT_MINE) return st;
  st = WindowKeys(key, msg, ctx, event);
  if (st != FE_NOT_MINE) return st;

  const bool info = InAny(ctx, {23, 40, 25, 24, 26});
  const bool infoOrView = info || InAny(ctx, {FE_WIN_3D, FE_WIN_FISHFINDER});
  if (kb_IsCursorKey(key->index)) {
    // This window takes the cursor keys for its limit. It is tested before the press check, so
    // releases reach mm_XTDLimitSet too.
    if (InFront(ctx, 26)) return mm_XTDLimitSet(key, ctx, event);
    if (!Press(key) || InAny(ctx, {23, 40, 25, FE_WIN_3D, FE_WIN_FISHFINDER, 24})) return FE_NOT_MINE;
    // The direction starts as standing, so planning does not take over an old movement. If the key
    // is let go before the cursor has moved, CursorMovement finds 1 and reports no stop.
    ctx->cursorDir = 1;
    *event = ME_TO_PLAN;
    return QMX_SUCCESS;
  }
  switch (key->index) {
  case KI_ZOOM_IN:
  case KI_ZOOM_OUT:
    if (!Press(key) || info) return FE_NOT_MINE;
    return fe_SUB_KeyChangeRange(key->index, ctx, event);
  case KI_CLR:
    if (infoOrView) return FE_NOT_MINE;
    if (Press(key)) {
      ctx->keys.swallowClr = 0;
      ctx->clrPressed = 1;
      // With window 22 in front the press asks nothing; its question, alarm 11, is raised on the
      // release below.
      return InFront(ctx, 22) ? QMX_SUCCESS : fe_SUB_SetDeleteRouteMW(ctx);
    }
    if (ctx->keys.swallowClr) {
      ctx->keys.swallowClr = 0;
      return QMX_SUCCESS;
    }
    // When the press has already brought up the route question, the release stops here and does
    // not raise another.
    if (fe_IsModalWarningShown()) return QMX_SUCCESS;
    if (InFront(ctx, 22)) {
      ctx->keys.clrWarning = 1;
      return fe_SetAlarmToShow(11);
    } else {
      // A release gets this far when no question is on the screen, for example because the press
      // passed over edit state 3. Here the point count alone decides.
      int32_t points = 0;
      st = fe_GetRoutePointCount(&points);
      if (qmx_IsFatal(st)) return st;
      if (points > 0) return fe_SetAlarmToShow(5);
    }
    return QMX_SUCCESS;
  case KI_ENTER:
    if (Press(key)) {
      NavkeyEnter = 1;
      return QMX_SUCCESS;
    }
    // The dialog opens only for a full ENTER stroke: the press was seen in this status, no other
    // press came between, no mark was inserted meanwhile and no window covers the chart. Both
    // flags are then cleared, so nothing carries over to the next stroke.
    if (NavkeyEnter && !MarkInsertDone && !infoOrView) {
      ctx->gotoRequest = 29;
      *event = ME_OPEN_DIALOG;
    }
    NavkeyEnter = 0;
    MarkInsertDone = 0;
    return QMX_SUCCESS;
  case KI_GOTO:
    if (!Release(key)) return FE_NOT_MINE;
    ctx->dialog.id = FE_DLG_MENU_BAR;
    *event = ME_OPEN_DIALOG;
    return QMX_SUCCESS;
  case KI_PAGE:
    if (!Release(key)) return FE_NOT_MINE;
    // WindowKeys uses up this flag only with the 3D view or the fishfinder in front. Here it is
    // honoured for the other pages.
    if (ctx->keys.swallowPage)
      ctx->keys.swallowPage = 0;
    else
      *event = ME_NEXT_PAGE;
    return QMX_SUCCESS;
  case KI_KNOB:
    if (!Press(key) || !InFront(ctx, FE_WIN_FISHFINDER)) return FE_NOT_MINE;
    *event = ME_SELECT;
    return QMX_SUCCESS;
  case KI_CHORD_GOTO_PAGE: *event = ME_STANDARD_WINDOW; return QMX_SUCCESS;
  default: return FE_NOT_MINE;
  }
}

QMX_Status fe_KeyCodOnDialogStatus(const FeKeyEvent *key, const FeKbdMsg *, FrontEndDB *ctx, int32_t *event)
{
  // Any key event in a dialog cancels an ENTER begun in navigation. Its late release, after the
  // dialog has closed, then cannot open a dialog again.
  MarkInsertDone = 0;
  NavkeyEnter = 0;
  QMX_Status st = fe_SUB_KeyCommonCoding(key, ctx, event);
  if (st != FE_NOT_MINE) return st;
  const int32_t d = ctx->dialog.id;
  const bool press = Press(key);

  switch (key->index) {
  case KI_ZOOM_IN:
  case KI_ZOOM_OUT: {
    if (!press) return FE_NOT_MINE;
    const bool in = key->index == KI_ZOOM_IN;
    const int32_t dir = in ? 5 : 6;
    const int32_t motor = in ? ME_OPTION_DOWN : ME_OPTION_UP;
    if (gm_MARK_IsActive(ctx) || d == FE_DLG_NEW_MARKER || d == FE_DLG_EDIT_MARKER || gm_TRACK_IsActive(ctx))
      return Move(ctx, dir, motor, event);
    if (fe_PORT_IsActive(ctx)) {
      // The port list step depends on how long the key has been down, in clock ticks. A key
      // pressed at tick 1000 gives 2 up to tick 1075 and 3 from tick 1076 on.
      ctx->portListStep = Qmx_Retrieve_Clock() - (uint32_t)key->pressTick <= 75 ? 2 : 3;
      return Move(ctx, dir, motor, event);
    }
    // This dialog leaves the zoom keys to the chart: they change its range and do not move a
    // selection.
    if (d == FE_DLG_GOTO_NEAREST) return fe_SUB_KeyChangeRange(key->index, ctx, event);
    if (DialogBetween(ctx, FE_DLG_TRACK_INFO, FE_DLG_TRACK_NAME)) {
      *event = ME_CLEAR;
      return QMX_SUCCESS;
    }
    // Both zoom keys send ME_OPTION_DOWN in these lists, so the receiver must look at moveDir, 5
    // or 6, to tell them apart.
    if (DialogBetween(ctx, FE_DLG_STORE_ROUTE, FE_DLG_RECALL_MARKS) || d == FE_DLG_LOAD_CHART_LIST ||
        d == FE_DLG_LOAD_CHART)
      return Move(ctx, dir, ME_OPTION_DOWN, event);
    if (DialogIn(ctx, {FE_DLG_GUIDE_PORTS, FE_DLG_GUIDE_PHOTO_INDEX, FE_DLG_GUIDE_PHOTO, FE_DLG_GUIDE_PILOT_INDEX,
                       FE_DLG_GUIDE_PILOT_PAGE, FE_DLG_GUIDE_TYPES, FE_DLG_GUIDE_DETAILS, FE_DLG_OTHER_SERVICES,
                       FE_DLG_ROUTE_INFO_LIST3, FE_DLG_ROUTE_INFO, FE_DLG_ROUTE_INFO_POSITIONS, FE_DLG_ROUTE_INFO_LIST4,
                       FE_DLG_AIS_LIST}))
      return Move(ctx, dir, motor, event);
    // These fishfinder dialogs stay open and ignore the zoom keys. A dialog that matches none of
    // the tests above or this one is closed by them.
    if (DialogIn(ctx, {FE_DLG_FF_COLOUR_LINE, FE_DLG_FF_DEPTH_LIMITS, FE_DLG_FF_SENSITIVITY}) ||
        DialogBetween(ctx, FE_DLG_FF_ALARMS, FE_DLG_FF_READ_DATABASE)) {
      *event = ME_NONE;
      return QMX_SUCCESS;
    }
    *event = ME_LEAVE;
    return QMX_SUCCESS;
  }
  case KI_CLR:
    if (press) {
      if (d == FE_DLG_GOTO_MARK)
        st = gm_MARK_ClearConfirm(ctx);
      else if (d == FE_DLG_GOTO_TRACK)
        st = gm_TRACK_ClearConfirm(ctx);
      else if (d == FE_DLG_GOTO_PORT)
        *event = ME_NONE;
      else if (DialogIn(ctx, {FE_DLG_ROUTE_INFO, FE_DLG_ROUTE_INFO_POSITIONS, FE_DLG_ROUTE_INFO_LIST3,
                              FE_DLG_ROUTE_INFO_LIST4})) {
        st = AskOnClrPress(ctx, 4);
      } else if (DialogIn(ctx, {FE_DLG_RECALL_ROUTE, FE_DLG_RECALL_TRACK, FE_DLG_RECALL_MARKS, FE_DLG_TIDE,
                                FE_DLG_CURRENT, FE_DLG_TRACK_INFO, FE_DLG_TRACK_DATA, FE_DLG_TRACK_NAME}))
        *event = ME_CLEAR;
      else
        *event = ME_LEAVE;
      // The flag is set whatever the press did, because the dialog may be gone when the key comes
      // up. The plan and navigation coders then drop that release.
      ctx->keys.swallowClr = 1;
      return st;
    }
    // The port dialog clears on the release; its press above gives only ME_NONE.
    if (d == FE_DLG_GOTO_PORT) *event = ME_CLEAR;
    return QMX_SUCCESS;
  case KI_ENTER:
    if (!press) return FE_NOT_MINE;
    if (d == FE_DLG_NEW_MARKER) {
      // Shape 0 is refused while a home marker exists: alarm 9 is raised, no event is sent and the
      // dialog stays open.
      if (fe_HomeMarkerExists() && fe_EditedMarkerShape(ctx) == 0) return fe_SetAlarmToShow(9);
      *event = ME_SELECT;
      EblVrmEnableFlag = 1;
      return QMX_SUCCESS;
    }
    if (d == FE_DLG_EDIT_MARKER) {
      // The check of the edited marker picks the outcome: 1 closes the dialog, 2 stores through
      // ME_SELECT and 3 raises the same alarm 9 as a new marker. Any other value is returned as an
      // error status.
      switch (fe_EditMarkerChanged(ctx)) {
      case 1: *event = ME_LEAVE; return QMX_SUCCESS;
      case 2: *event = ME_SELECT; return QMX_SUCCESS;
      case 3: return fe_SetAlarmToShow(9);
      default: return 0x04000012u;
      }
    }
    if (DialogIn(ctx, {FE_DLG_PORT_SERVICES, FE_DLG_GUIDE_MENU, FE_DLG_FF_VERSION}))
      *event = ME_LEAVE;
    else if (d == FE_DLG_TIDE || d == FE_DLG_CURRENT)
      *event = ME_OPEN_DIALOG;
    else if (d == FE_DLG_TRACK_DATA)
      *event = ME_CLEAR;
    else if (d == FE_DLG_LOAD_CHART_LIST)
      *event = ME_GOTO;
    else
      *event = ME_SELECT;
    return QMX_SUCCESS;
  case KI_LEFT:
  case KI_RIGHT: {
    if (!press) return FE_NOT_MINE;
    if (d == FE_DLG_FF_VERSION || d == FE_DLG_LOCAL_TIME)
      *event = ME_LEAVE;
    else if (d == FE_DLG_TRACK_INFO || d == FE_DLG_TRACK_DATA)
      *event = ME_CLEAR;
    else if (d == FE_DLG_OTHER_SERVICES)
      *event = ME_NONE;
    else {
      const bool left = key->index == KI_LEFT;
      Move(ctx, left ? 3 : 4, left ? ME_OPTION_UP : ME_OPTION_DOWN, event);
      // The direction is passed on only after Move has stored it, and the status of this call
      // becomes the result of the key.
      return en_MOVE_SetDir(ctx, ctx->dialog.moveDir);
    }
    return QMX_SUCCESS;
  }
  case KI_UP:
  case KI_DOWN: {
    const bool up = key->index == KI_UP;
    // Only the port dialog is told that the key came up. For the others the release is taken
    // without an event.
    if (!press) {
      if (d == FE_DLG_GOTO_PORT) *event = ME_PORT_KEY_RELEASE;
      return QMX_SUCCESS;
    }
    if (d == FE_DLG_TRACK_INFO)
      *event = up ? ME_OPTION_UP : ME_OPTION_DOWN;
    else if (d == FE_DLG_TRACK_DATA)
      *event = ME_CLEAR;
    else if (d == FE_DLG_FF_VERSION)
      *event = ME_LEAVE;
    else {
      Move(ctx, up ? 1 : 2, up ? ME_OPTION_UP : ME_OPTION_DOWN, event);
      return en_MOVE_SetDir(ctx, ctx->dialog.moveDir);
    }
    return QMX_SUCCESS;
  }
  case KI_GOTO:
    if (!Release(key)) return FE_NOT_MINE;
    // The order of the tests matters. Dialogs with their own answer to GOTO come first, then those
    // that ignore it, then the menus, where it selects. What remains is closed.
    if (DialogBetween(ctx, FE_DLG_TRACK_INFO, FE_DLG_TRACK_NAME))
      *event = ME_CLEAR;
    else if (d == FE_DLG_LOAD_CHART_LIST || d == FE_DLG_LOAD_CHART)
      *event = ME_GOTO;
    else if (DialogIn(ctx, {FE_DLG_FF_COLOUR_LINE, FE_DLG_GUIDE_PILOT_INDEX, FE_DLG_GUIDE_PILOT_PAGE,
                            FE_DLG_GUIDE_CATEGORIES, FE_DLG_FF_DEPTH_LIMITS, FE_DLG_FF_SENSITIVITY}) ||
             DialogBetween(ctx, FE_DLG_FF_ALARMS, FE_DLG_FF_READ_DATABASE))
      *event = ME_NONE;
    else if (fe_IsMenuDialog(d))
      *event = ME_SELECT;
    else
      *event = ME_LEAVE;
    return QMX_SUCCESS;
  case KI_PAGE:
    if (!Release(key) || ctx->keys.swallowPage) return FE_NOT_MINE;
    *event = DialogBetween(ctx, FE_DLG_TRACK_INFO, FE_DLG_TRACK_NAME) ? ME_CLEAR : ME_LEAVE;
    return QMX_SUCCESS;
  // Diagonal keys have no meaning in a dialog. They are reported as taken, so they do not go back
  // as FE_NOT_MINE.
  case KI_LEFT_UP:
  case KI_RIGHT_UP:
  case KI_LEFT_DOWN:
  case KI_RIGHT_DOWN: return QMX_SUCCESS;
  case KI_JENTER:
    if (!press) return FE_NOT_MINE;
    *event = fe_IsMenuDialog(d) ? ME_SELECT : ME_LEAVE;
    return QMX_SUCCESS;
  case KI_CHORD_GOTO_PAGE: *event = ME_STANDARD_WINDOW; return QMX_SUCCESS;
  case KI_CHORD_GOTO_ENTER:
    *event = (d == FE_DLG_FF_OTHERS || d == FE_DLG_FF_SONAR_FEATURES) ? ME_PING : ME_IP_EDIT;
    return QMX_SUCCESS;
  default: return FE_NOT_MINE;
  }
}

QMX_Status fe_KeyCodOnMobStatus(const FeKeyEvent *key, const FeKbdMsg *, FrontEndDB *ctx, int32_t *event)
{
  QMX_Status st = fe_SUB_KeyCommonCoding(key, ctx, event);
  if (st != FE_NOT_MINE) return st;
  if (!Press(key)) return FE_NOT_MINE;
  switch (key->index) {
  case KI_ZOOM_IN:
  case KI_ZOOM_OUT: return fe_SUB_KeyChangeRange(key->index, ctx, event);
  case KI_CLR: *event = ME_CLEAR; return QMX_SUCCESS;
  case KI_ENTER: *event = ME_SELECT; return QMX_SUCCESS;
  case KI_PAGE:
    // Only the first report of a PAGE stroke leaves man overboard; the repeats of a held key are
    // turned away.
    if (key->repeatCount != 1) return FE_NOT_MINE;
    // The claim is set together with the leave. The release arrives in the plan or navigation
    // coder, where SwallowMobPageRelease uses it up.
    MobPageReleasePending = true;
    *event = ME_LEAVE;
    return QMX_SUCCESS;
  default: return FE_NOT_MINE;
  }
}

QMX_Status fe_KeyCodOnCalibStatus(const FeKeyEvent *key, const FeKbdMsg *, FrontEndDB *ctx, int32_t *event)
{
  QMX_Status st = fe_SUB_KeyCommonCoding(key, ctx, event);
  if (st != FE_NOT_MINE) return st;
  const bool cursorHeld = fe_AreCursorKeyPressed(&ctx->keys) != 0;
  // Here a stop is reported on each release that leaves no cursor key held, even if cursorDir was
  // already 1.
  if (kb_IsCursorKey(key->index)) return CursorMovement(key, ctx, true, event);
  switch (key->index) {
  case KI_ZOOM_IN:
  case KI_ZOOM_OUT:
    if (!Press(key) || cursorHeld) return FE_NOT_MINE;
    return fe_SUB_KeyChangeRange(key->index, ctx, event);
  case KI_CLR:
    if (!Press(key)) return FE_NOT_MINE;
    *event = ME_LEAVE;
    return QMX_SUCCESS;
  case KI_ENTER:
    // ENTER is refused while a cursor key is held, so a point cannot be selected while the cursor
    // is still moving.
    if (!Press(key) || cursorHeld) return FE_NOT_MINE;
    *event = ME_SELECT;
    return QMX_SUCCESS;
  case KI_GOTO:
    // GOTO leaves on its release, while CLR and PAGE leave on the press.
    if (!Release(key)) return FE_NOT_MINE;
    *event = ME_LEAVE;
    return QMX_SUCCESS;
  case KI_PAGE:
    if (!Press(key)) return FE_NOT_MINE;
    *event = ME_LEAVE;
    return QMX_SUCCESS;
  case KI_CHORD_GOTO_PAGE: *event = ME_STANDARD_WINDOW; return QMX_SUCCESS;
  default: return FE_NOT_MINE;
  }
}
