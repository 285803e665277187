// The calls the front end's model and the features make up to the
// controller with the shell, and the few answers the model needs from the
// layers above that it calls at once. What a feature does at a moment of
// the model's work is not here: it adds a hook to that moment
// (frontend/hooks/fe_hooks.h); what a feature knows that the model asks
// (the route's points and target, a page's fault, ...) is an answer to a
// question (frontend/hooks/fe_answers.h).
//
//  - codeEvent: the event of one message taken while the chart is drawn.
//  - request: the controller does what a feature asks (a page opened or
//    closed, a change of status, the selection window, the fix bar, the
//    no-fix check, the machine of the status run); it is done before the
//    call returns, so before the next key.
//  - the answers: the search under the cursor, the range window over the
//    chart, the card store, the line pages' layout.
//
// The front end owns this table; the shell fills it at start
// (shell/startup/sh_upcalls.h), before any task runs. A slot left empty (a
// test that runs the front end without the shell) takes the answer
// written for it once in fe_upcalls.cpp (nothing done, success; nothing
// found), and every call goes through fe_Upcall:
//
//   static const FeUpcalls upcalls = {.rangeWindowY = MyRangeWindowY};
//   fe_SetUpcalls(&upcalls);   // used in place: the table must outlive its use
//   int32_t y = 0;
//   if (fe_Upcall(&FeUpcalls::rangeWindowY, &y)) ...
//   fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NAV_PAGE_OPEN, 0);
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

#include "gui/toolkit/wtk_core.h"
#include "kernel/navmaths/nv_position.h"

struct FrontEndDB;
struct RTMPage;

// What a feature asks of the controller (`arg` as said, else 0).
enum FeRequest : int32_t {
  // The current display page opened, closed.
  FE_REQ_NAV_PAGE_OPEN,
  FE_REQ_NAV_PAGE_CLOSE,
  // The plan status's data window opened (arg: its page), closed; the
  // current plan window opened (arg: its page); the plan window swapped
  // for the one the route edit needs; the plan windows updated.
  FE_REQ_PLAN_PAGE_OPEN,
  FE_REQ_PLAN_PAGE_CLOSE,
  FE_REQ_PLAN_PAGE_CURRENT,
  FE_REQ_PLAN_PAGE_SWAP,
  FE_REQ_PLAN_PAGES_UPDATE,
  // The navigation page reopened for a route, for none.
  FE_REQ_ROUTE_PAGES,
  FE_REQ_NO_ROUTE_PAGES,
  // The page selection window opened, closed, given the focus (arg: the
  // mode), opened on a change of page.
  FE_REQ_SELECTION_OPEN,
  FE_REQ_SELECTION_CLOSE,
  FE_REQ_SELECTION_FOCUS,
  FE_REQ_SELECTION_IN_TRANSITION,
  // The fix status bar closed, shown again (on top).
  FE_REQ_FIX_BAR_CLOSE,
  FE_REQ_FIX_BAR_SHOW,
  // Back to the plan status; from navigation without a fix to plan.
  FE_REQ_PLAN_STATUS,
  FE_REQ_NO_FIX_CHECK,
  // The standard window's data brought up to date, the standard window
  // closed; the 3D page's data brought up to date.
  FE_REQ_STANDARD_PAGE_UPDATE,
  FE_REQ_STANDARD_PAGE_CLOSE,
  FE_REQ_3D_PAGE_DATA,
  // The 3D view's notice of a new frame, taken while the chart is drawn:
  // the frame shown and the view let draw the next.
  FE_REQ_3D_FRAME,
  // The fishfinder's notice of a new picture, taken while the chart is
  // drawn: its window brought up to date.
  FE_REQ_FF_FRAME,
  // The alarm event handled at once; the machine of the current status run
  // on the context's event.
  FE_REQ_ALARM_EVENT,
  FE_REQ_RUN_MACHINE,
};

struct FeUpcalls {
  // ---- The controller ----
  // The event of one message of front-end queue `queue`. Empty: no event.
  int32_t (*codeEvent)(int32_t queue, const void *message, FrontEndDB *ctx);
  // Does `request` (FeRequest) with its `arg`. Empty: nothing done,
  // success.
  QMX_Status (*request)(FrontEndDB *ctx, int32_t request, int32_t arg);

  // ---- The answers ----
  // The chart items (ports, marks, route points) under the screen point.
  // Empty: none found, success.
  QMX_Status (*searchItems)(FrontEndDB *ctx, int32_t x, int32_t y);
  // 1 when the point (x, y) lies under the range window (`chart` 1: a
  // chart-area pixel, 0: a window's place on the screen). Empty: 0.
  int32_t (*cursorUnderRangeWindow)(FrontEndDB *ctx, int32_t x, int32_t y, int32_t chart);
  // 1 while the range window is open, its place's y in *y. Empty: 0.
  int32_t (*rangeWindowY)(int32_t *y);
  // Stores the route, tracks and marks on the card in folder `dir` under
  // `path`. Empty: nothing to store, success.
  QMX_Status (*storeToCard)(FrontEndDB *ctx, int32_t dir, const char *path);
  // A route, marks or tracks page formatted with one line of `kind` and
  // the line's `properties`. Empty: success.
  QMX_Status (*formatLinePage)(RTMPage *page, uint32_t size, uint32_t kind, uint16_t properties);
};

// Sets the table the front end calls through (null: every slot empty). The
// table is used in place, not copied, and may be set again while tasks run.
void fe_SetUpcalls(const FeUpcalls *upcalls);
// The table in use; never null (an empty one when none was set).
const FeUpcalls *fe_GetUpcalls(void);
// The table of the empty slots' answers: each slot does what its comment
// says of an empty slot.
const FeUpcalls *fe_UpcallEmptyAnswers(void);

// Calls `slot` of the table in use, or its empty answer.
template <typename Result, typename... Args, typename... Given>
Result fe_Upcall(Result (*FeUpcalls::*slot)(Args...), Given... args)
{
  Result (*call)(Args...) = fe_GetUpcalls()->*slot;
  if (call == nullptr) call = fe_UpcallEmptyAnswers()->*slot;
  return call(args...);
}
