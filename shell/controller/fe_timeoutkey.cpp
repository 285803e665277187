// Long presses and automatic selections, checked on every pass of the
// front-end loop: CLR, ENTER, GOTO and PAGE held, and the sort bars of the
// mark and track lists.
#include "frontend/task/fe_types.h"
#include "shell/controller/fe_timeoutkey.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/status/fe_coding.h"
#include "frontend/keys/fe_keys.h"
#include "kernel/kernel.h"
#include "menus/mm_status_services.h"
#include "shell/ui/fe_keycoders.h"
#include "shell/ui/fe_view3d_page.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/eblvrm/mm_vrm.h"
#include "shell/controller/fe_status_machines.h"
#include "userdata/ud_status_services.h"

namespace {

// Turns keys held down, and a list's sort bar that keeps the focus, into marker dialogs, page
// switches and machine events. fe_TimeoutKey picks the checks by ctx->status and reads the status
// again before each group, because a check can change it: a pass that starts in plan may go on
// with the navigation or dialog checks. The checks compare the clock with the press tick of a key
// slot. As a held key is seen again on each pass, flags such as keyPress, NavkeyEnter and
// swallowPage keep one hold from acting twice. A fatal status ends the pass.
enum : uint32_t {
  CLR_LONG_TICKS = 75,
  ENTER_LONG_TICKS = 74,
  GOTO_MOB_TICKS = 205,
  PAGE_LONG_TICKS = 25,
  SORT_BAR_TICKS = 205,
};

// Held longer than `ticks`: down with a press tick.
bool HeldLonger(const FrontEndDB *ctx, int32_t key, uint32_t ticks)
{
  const FeKeySlot &s = ctx->keys.slot[key];
  // A press tick of 0 counts as no press. The comparison is strict: with 75 ticks, a key down
  // since tick 1000 does not count at 1075 but does at 1076.
  return s.state == KEY_PRESSED && s.pressTick != 0 &&
         Qmx_Retrieve_Clock() - static_cast<uint32_t>(s.pressTick) > ticks;
}

bool InFront(const FrontEndDB *ctx, int32_t id) { return ctx->navWinId == id; }

// The new-marker dialog at a position, from the status `from`.
QMX_Status OpenNewMarker(FrontEndDB *ctx, int32_t from, int32_t x, int32_t y)
{
  ctx->dialog.id = FE_DLG_NEW_MARKER;
  ctx->dialog.mode = 5;
  ctx->dialog.word4 = 0;
  ctx->dialog.word5 = 0;
  // The status words change after this call, so a fatal result leaves the caller in its old
  // status.
  QMX_Status st = fe_ProcessNewMarkerEvent(ctx, x, y);
  if (qmx_IsFatal(st)) return st;
  ctx->prevStatus = from;
  ctx->status = FE_ST_DIALOG;
  return fe_SelectBackEndDataMessages(from, FE_ST_DIALOG);
}

// PAGE held with a window in the active split half switches the halves.
QMX_Status PageHeld(FrontEndDB *ctx)
{
  if (!HeldLonger(ctx, KI_PAGE, PAGE_LONG_TICKS) || ctx->keys.swallowPage) return QMX_SUCCESS;
  // The range test must come first, since activeHalf indexes the two split halves.
  if (ctx->activeHalf < 0 || ctx->activeHalf > 1 || ctx->splitWinId[ctx->activeHalf] <= FE_PAGE_NONE)
    return QMX_SUCCESS;
  // Set before the switch, so later passes of the same hold return above while it stays set.
  ctx->keys.swallowPage = 1;
  return wm_SwitchSplitWindow(ctx);
}

// Man overboard from the plan status: the details and object-information
// windows close first.
QMX_Status PlanMob(FrontEndDB *ctx)
{
  QMX_Status st = fe_CloseDetailsWindows(ctx);
  if (qmx_IsFatal(st)) return st;
  return MOTOR_ProcessOnPlanStatus(ME_MOB, ctx);
}

QMX_Status PlanChecks(FrontEndDB *ctx)
{
  // These windows, or a cursor key that is down, suspend all the plan checks, GOTO and PAGE
  // included.
  if (InFront(ctx, 23) || InFront(ctx, 40) || InFront(ctx, 25) || fe_AreCursorKeyPressed(&ctx->keys))
    return QMX_SUCCESS;
  QMX_Status st = QMX_SUCCESS;
  // With the 3D or fishfinder window in front, CLR and ENTER are left alone, while GOTO and PAGE
  // below still count.
  if (!fe_WindowInFront(ctx, FE_WIN_3D) && !fe_WindowInFront(ctx, FE_WIN_FISHFINDER)) {
    if (HeldLonger(ctx, KI_CLR, CLR_LONG_TICKS) && !ctx->keys.swallowClr && !WhichTBox) {
      st = fe_SUB_SetDeleteRouteMW(ctx);
      if (qmx_IsFatal(st)) return st;
    }
    if (HeldLonger(ctx, KI_ENTER, ENTER_LONG_TICKS) && keyPress) {
      // Cleared before the position is checked, so a hold is tried once even when no mark may be
      // inserted there.
      keyPress = 0;
      if (fe_CheckInsertMark(ctx, ctx->cursor.screenX, ctx->cursor.screenY) == 1) {
        st = OpenNewMarker(ctx, FE_ST_PLAN, ctx->cursor.x, ctx->cursor.y);
        if (qmx_IsFatal(st)) return st;
      }
    }
  }
  // The status is read again because OpenNewMarker may just have set the dialog status; man
  // overboard and PAGE are then skipped.
  if (ctx->status == FE_ST_PLAN && HeldLonger(ctx, KI_GOTO, GOTO_MOB_TICKS)) {
    st = PlanMob(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  return ctx->status == FE_ST_PLAN ? PageHeld(ctx) : st;
}

QMX_Status NavChecks(FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  if (HeldLonger(ctx, KI_CLR, CLR_LONG_TICKS) && InFront(ctx, 22)) {
    st = fe_SUB_SetDeleteRouteMW(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  const bool dataWindow =
      InFront(ctx, 23) || InFront(ctx, 25) || InFront(ctx, 24) || InFront(ctx, 40) || InFront(ctx, 26);
  // NavkeyEnter and MarkInsertDone together allow one insertion; both are changed as soon as a
  // mark is added or the dialog is about to open.
  if (HeldLonger(ctx, KI_ENTER, ENTER_LONG_TICKS) && NavkeyEnter && !MarkInsertDone && !dataWindow) {
    QMX_Status added = FE_NOTHING_TO_DO;
    const bool atRangeMarker = !InFront(ctx, 22) && !InFront(ctx, 13) && !fe_WindowInFront(ctx, FE_WIN_3D) &&
                               !fe_WindowInFront(ctx, FE_WIN_FISHFINDER);
    if (atRangeMarker) {
      added = en_VRM_AddMrk(ctx);
      if (qmx_IsFatal(added)) return added;
      if (added == QMX_SUCCESS) {
        MarkInsertDone = 1;
        NavkeyEnter = 0;
        st = en_EBL_Clear(ctx);
        if (qmx_IsFatal(st)) return st;
      }
    }
    // The dialog opens when there was nothing to add at the range marker, or when the window in
    // front ruled that attempt out. Any other non-fatal result leaves both flags alone, so the
    // next pass tries again.
    if (added == FE_NOTHING_TO_DO || !atRangeMarker) {
      MarkInsertDone = 1;
      NavkeyEnter = 0;
      st = OpenNewMarker(ctx, FE_ST_NAVIGATION, ctx->ship.x, ctx->ship.y);
      if (qmx_IsFatal(st)) return st;
    }
  }
  if (ctx->status == FE_ST_NAVIGATION && HeldLonger(ctx, KI_GOTO, GOTO_MOB_TICKS)) {
    st = MOTOR_ProcessOnNavStatus(ME_MOB, ctx);
    if (qmx_IsFatal(st)) return st;
  }
  return ctx->status == FE_ST_NAVIGATION ? PageHeld(ctx) : st;
}

// The sort bar of a list with the focus on its first entry for more than
// 205 ticks selects it.
QMX_Status SortBar(FrontEndDB *ctx, int32_t dialog)
{
  if (ctx->status != FE_ST_DIALOG || ctx->dialog.id != dialog) return QMX_SUCCESS;
  // Focus gained at tick 1000 selects from 1206 on. Until then the machine still runs, but with
  // ME_NONE, which merely clears ctx->event and returns success.
  const bool select = CtrlOnSortBar && FirstEntry && Qmx_Retrieve_Clock() - InitialMkrSortBarFcsTime > SORT_BAR_TICKS;
  return MOTOR_ProcessOnDialogStatus(select ? ME_SELECT : ME_NONE, ctx);
}

}  // namespace

QMX_Status fe_TimeoutKey(FrontEndDB *ctx)
{
  QMX_Status st = QMX_SUCCESS;
  if (ctx->status == FE_ST_PLAN) {
    st = PlanChecks(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  if (ctx->status == FE_ST_NAVIGATION) {
    st = NavChecks(ctx);
    if (qmx_IsFatal(st)) return st;
  }
  if (ctx->status == FE_ST_DIALOG) {
    if (HeldLonger(ctx, KI_GOTO, GOTO_MOB_TICKS)) {
      st = MOTOR_ProcessOnDialogStatus(ME_MOB, ctx);
      if (qmx_IsFatal(st)) return st;
    }
    st = SortBar(ctx, 1);
    if (qmx_IsFatal(st)) return st;
    // The status and dialog id are tested afresh, since the selection made for dialog 1 may have
    // closed it or opened another.
    st = SortBar(ctx, 2);
    if (qmx_IsFatal(st)) return st;
  }
  if (ctx->status == FE_ST_CALIBRATION && HeldLonger(ctx, KI_GOTO, GOTO_MOB_TICKS)) {
    st = MOTOR_ProcessOnCalibStatus(ME_MOB, ctx);
  }
  return st;
}
