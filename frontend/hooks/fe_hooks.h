// The lists of features' hooks the front end's model runs at fixed moments
// of its work: its start, the settings made anew, an alarm closed, the
// chart's redraw and its overlay stages, the ship and the cursor moving.
// The model names no feature: each feature adds its hooks from its own
// connect function (userdata/connect/ud_connect_frontend.h, ...), which
// the shell calls in a fixed order at start, so the hooks of one moment
// run in the order they were added. A test adds only the hooks of the features it
// needs, or none.
//
//   fe_HookAdd(FE_HOOK_OVERLAY_POINTS, [](FrontEndDB *ctx, int32_t) { return DrawMine(ctx); });
//   FE_TRY(fe_HookRun(FE_HOOK_OVERLAY_POINTS, ctx, 0));   // in the model
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// The moments at which hooks run, and what `arg` carries at each (0 where
// nothing is said).
enum FeHookPoint : int32_t {
  // Start: the page windows made once (a fatal status stops the start),
  // then the late windows (their failure leaves them out).
  FE_HOOK_START_PAGES,
  FE_HOOK_START_LATE,
  // The display mode changed (arg: the mode): the windows take its palette.
  FE_HOOK_PALETTE,
  // The settings made anew: their side tables cleared, then, once the
  // user-data pages are formatted, the pages' side tables.
  FE_HOOK_SETTINGS_CLEARED,
  FE_HOOK_SETTINGS_PAGES,
  // A question timed out (arg: the question's alarm), an alarm closed
  // (arg: the alarm).
  FE_HOOK_QUESTION_TIMED_OUT,
  FE_HOOK_ALARM_CLOSED,
  // The chart about to be drawn anew: what is drawn by XOR cleared; then,
  // with the old picture gone, what was placed on it forgotten.
  FE_HOOK_REDRAW_CLEAR,
  FE_HOOK_REDRAW_FORGET,
  // Around the ship's symbol: placed with it, taken off with it.
  FE_HOOK_SHIP_PLACED,
  FE_HOOK_SHIP_CANCELLED,
  // The ship moved in the navigation status: what starts at the ship
  // follows it.
  FE_HOOK_SHIP_MOVED,
  // A band from the ship drawn by XOR (again: erased) as the ship moves in
  // the plan status.
  FE_HOOK_SHIP_BAND,
  // The chart's overlay stages, in drawing order: over the ports' names,
  // after the map outlines, with the north arrow and the ship, the lines,
  // the points, the search under the cursor, the trails.
  FE_HOOK_OVERLAY_ICONS,
  FE_HOOK_OVERLAY_TARGETS,
  FE_HOOK_OVERLAY_BEARINGS,
  FE_HOOK_OVERLAY_LINES,
  FE_HOOK_OVERLAY_POINTS,
  FE_HOOK_OVERLAY_CURSOR,
  FE_HOOK_OVERLAY_TRAILS,
  // The picture finished and shown.
  FE_HOOK_PICTURE_DONE,
  // The go-to-nearest icons drawn: their blinking starts.
  FE_HOOK_NEAREST_SHOWN,
  // An edit in progress abandoned as the chart changes.
  FE_HOOK_EDIT_ABANDONED,
  // The manual cursor: stopped, moved (in the plan status), a band that
  // follows it drawn by XOR (again: erased), a fast move that leaves the
  // item picked behind.
  FE_HOOK_CURSOR_STOPPED,
  FE_HOOK_CURSOR_MOVED,
  FE_HOOK_CURSOR_BAND,
  FE_HOOK_CURSOR_JUMPED,
  // A fix regained: what was shown for planning goes before the
  // navigation status returns.
  FE_HOOK_NAV_RESUMING,
  // A sensor message taken into the live data.
  FE_HOOK_SENSOR_DATA,
  // The targets' input stopped: their symbols taken off the chart.
  FE_HOOK_TARGETS_LOST,
  // The view changed (range, centre or cursor): its labels follow.
  FE_HOOK_VIEW_CHANGED,
  // The range changed (arg 1: shown even when equal).
  FE_HOOK_RANGE_CHANGED,
  // A chart's port database selected (its lists made), and the local time
  // offset set on it (arg: hhmmss).
  FE_HOOK_PORTDB_SELECTED,
  FE_HOOK_PORTDB_OFFSET,
  // The route stored (arg 1: forced): the pages that show it follow.
  FE_HOOK_ROUTE_STORED,
  FE_HOOK_COUNT
};

// A hook list full, or a point that does not exist (fatal).
constexpr QMX_Status FE_ERR_HOOKS = 0x040000F1u;

// A hook: its status as a call of the model's own.
using FeHook = QMX_Status (*)(FrontEndDB *ctx, int32_t arg);

// Adds `hook` at the end of the list of `point`. Adding the same hook to a
// point twice adds it once (a connect function may run again). Returns
// FE_ERR_HOOKS when the list is full or the point unknown.
QMX_Status fe_HookAdd(FeHookPoint point, FeHook hook);
// Runs the hooks of `point` in order; a fatal status stops the run and is
// returned, else the last hook's status (success when there is none).
QMX_Status fe_HookRun(FeHookPoint point, FrontEndDB *ctx, int32_t arg);
// The hooks at `point` (0 for a point that does not exist).
int32_t fe_HookCount(FeHookPoint point);
// A test's scope: every list, the hooks' and the answers'
// (fe_answers.h), set aside and empty ones started, then the lists set
// aside put back (one level; not while the tasks run).
void fe_HookSetAside(void);
void fe_HookRestore(void);
