// ENTER and CLEAR in the plan status: the requests of the route-edit step
// (place a waypoint, insert on a leg, move a point, remove a point, abort)
// and the dialogs of the item under the cursor.
#include "chart/slots/cha_files.h"
#include "chartdraw/upcalls/drch_upcalls.h"  // WhichTBox
#include "frontend/alarms/fe_alarms.h"
#include "frontend/status/fe_coding.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "userdata/routes/rt_internal.h"
#include "userdata/tracks/tk_info_menu.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_status_services.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"

namespace {

enum {
  ALARM_DELETE_WP = 4,
  ALARM_DELETE_MARK = 8,
  ALARM_RESET_TRIP = 11,
  ALARM_POSITION_USED = 22,
  ALARM_NO_SERVICE = 27,
  ALARM_NO_WP = 31
};

// Carries an ENTER press over to its release when the cursor is on spot state 1 or 9. The release
// acts only if this is still set, and then clears it.
int32_t EnterPressed = 0;

// Saves the current state in prevRouteEditState before overwriting it, so the order of the two
// assignments matters. A request 8 made in state 3 leaves 3 as the previous state and 8 as the
// current one.
void Request(FrontEndDB *ctx, int32_t state, int32_t *event)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  edit->prevRouteEditState = edit->routeEditState;
  edit->routeEditState = state;
  *event = ME_ROUTE_EDIT;
}

// The item dialogs of ENTER on a port, a tide or current station and the
// other picked items. A port of a database whose ports have no services
// gives alarm 27; its services dialog is 31 when the chart's services file
// is loaded, else 30.
QMX_Status ItemDialog(FrontEndDB *ctx, int32_t *event)
{
  const FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  int32_t dialog = 0;
  switch (fe_CtxRouteEdit(ctx)->spotState) {
  case 5:
    if (portDb->portsWithItems == 2) {
      *event = ME_NONE;
      return fe_SetAlarmToShow(ALARM_NO_SERVICE);
    }
    // The remainder folds the index into slots 150 to 199: index 57 tests slot 157. A negative
    // index skips the slot test and gives dialog 30.
    dialog = portDb->serrindexChart >= 0 && cha_IsChartLoaded(portDb->serrindexChart % 50 + 150) == 1 ? 31 : 30;
    break;
  case 6: dialog = 42; break;
  case 7: dialog = 43; break;
  case 11: dialog = 178; break;
  case 12: dialog = 36; break;
  default: *event = ME_NONE; return QMX_SUCCESS;
  }
  fe_CtxWindows(ctx)->dialog.id = dialog;
  *event = ME_OPEN_DIALOG;
  return QMX_SUCCESS;
}

// The placed flag holds only while the cursor stays where it was set.
bool Placed(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  FeRouteFields &r = fe_CtxFollow(ctx)->route;
  // The flag is dropped here, when it is asked for, and not when the cursor moves. A change in
  // either coordinate is enough.
  if (r.WaypointPlacedFlag && (r.placedX != ptrs->cursor.x || r.placedY != ptrs->cursor.y)) r.WaypointPlacedFlag = 0;
  return r.WaypointPlacedFlag != 0;
}

// Remembers the cursor position so that a later ENTER release at the same spot raises alarm 22
// instead of a second request.
void SetPlaced(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  follow->route.WaypointPlacedFlag = 1;
  follow->route.placedX = ptrs->cursor.x;
  follow->route.placedY = ptrs->cursor.y;
}

}  // namespace

// On spot states 1 and 9 the press is noted and the release does the work; on the others the press
// acts and the release is ignored.
QMX_Status fd_KeyEnterInPlanStatus(const FeKeyEvent *key, FrontEndDB *ctx, int32_t *event)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  *event = ME_NONE;
  const bool press = key->state == KEY_PRESSED;
  const int32_t state = edit->routeEditState;
  if (edit->spotState == 1 || edit->spotState == 9) {
    if (press) {
      EnterPressed = 1;
      // Outside states 1 and 2 the press itself makes request 6. EnterPressed is then cleared, so
      // the release of the same key adds nothing.
      if (state != 1 && state != 2) {
        Request(ctx, 6, event);
        SetPlaced(ctx);
        EnterPressed = 0;
      }
      return QMX_SUCCESS;
    }
    // A release with MarkWinOpen set makes no request; it just clears both flags for the next
    // press.
    if (EnterPressed && !MarkWinOpen) {
      if (Placed(ctx)) {
        RT_TRY(fe_SetAlarmToShow(ALARM_POSITION_USED));
      } else {
        // State 1 leads to request 2, any other state to request 5.
        Request(ctx, state == 1 ? 2 : 5, event);
        SetPlaced(ctx);
      }
    }
    EnterPressed = 0;
    MarkWinOpen = 0;
    return QMX_SUCCESS;
  }
  if (!press) return QMX_SUCCESS;
  if (state != 1 && state != 2) {
    Request(ctx, 6, event);
    SetPlaced(ctx);
    return QMX_SUCCESS;
  }
  switch (edit->spotState) {
  case 2: Request(ctx, 3, event); return QMX_SUCCESS;
  case 3: Request(ctx, 4, event); return QMX_SUCCESS;
  case 4:
    wins->dialog.id = FE_DLG_EDIT_MARKER;
    wins->dialog.subState = 5;
    *event = ME_OPEN_DIALOG;
    return QMX_SUCCESS;
  case 8:
    wins->dialog.id = FE_DLG_TRACK_INFO;
    wins->dialog.subState = 0;
    *event = ME_OPEN_DIALOG;
    // The dialog and event are already set here, so they stand whatever status this call returns.
    return tk_TrackInfoMenuSelectFirst(ctx);
  default: return ItemDialog(ctx, event);
  }
}

// Takes no key state, so the caller decides whether press or release counts. Spot states without
// an item dialog leave the event at ME_NONE.
QMX_Status fd_KeyEnterInPlanStatusOnItem(FrontEndDB *ctx, int32_t *event)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  *event = ME_NONE;
  if (edit->routeEditState != 1 && edit->routeEditState != 2) return QMX_SUCCESS;
  return ItemDialog(ctx, event);
}

// Sets clearConsumed when it makes a request, which tells fd_KeyClearLastWpt to skip its own
// action. It must therefore run before that function for the same key.
QMX_Status fd_KeyClearInPlanStatus(FrontEndDB *ctx, int32_t *event)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  *event = ME_NONE;
  FeRouteFields &r = fe_CtxFollow(ctx)->route;
  r.clearConsumed = 0;
  const int32_t state = edit->routeEditState;
  if (state < 1 || state > 4) return QMX_SUCCESS;
  int32_t request = 0;
  // Tested before the spot state, so in states 3 and 4 CLEAR gives request 8 wherever the cursor
  // is.
  if (state == 3 || state == 4) {
    request = 8;
  } else if (edit->spotState == 3) {
    request = 10;
  } else if (edit->spotState == 4) {
    if (fe_GetShownModalWarning() == 1) {
      r.planWarning = 1;
      RT_TRY(fe_SetAlarmToShow(ALARM_DELETE_MARK));
    }
  } else if (edit->spotState == 2 || rt_PointCount() != 0 || WhichTBox != 0) {
  } else if (fe_GetShownModalWarning() == 1) {
    // Reached in state 1 or 2 with no route points, WhichTBox at 0 and the cursor on none of spot
    // states 2 to 4.
    RT_TRY(fe_SetAlarmToShow(ALARM_NO_WP));
  }
  if (request != 0) {
    Request(ctx, request, event);
    r.clearConsumed = 1;
  }
  return QMX_SUCCESS;
}

QMX_Status fd_KeyClearLastWpt(FrontEndDB *ctx, int32_t *event)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  *event = ME_NONE;
  FeRouteFields &r = fe_CtxFollow(ctx)->route;
  // Resetting the flag here makes it swallow one call, not the following ones.
  if (r.clearConsumed) {
    r.clearConsumed = 0;
    return QMX_SUCCESS;
  }
  // Comes before the point count test, so the trip alarm can appear with an empty route too.
  // Either way the last point is left alone.
  if (fe_CtxWindows(ctx)->planWinId == FE_PAGE_TRIP) {
    if (fe_GetShownModalWarning() == 1) {
      r.planWarning = 1;
      RT_TRY(fe_SetAlarmToShow(ALARM_RESET_TRIP));
    }
    return QMX_SUCCESS;
  }
  const int32_t state = edit->routeEditState;
  // While an AIS target flashes, CLEAR acknowledges the collision warning
  // and leaves the route alone.
  if (rt_PointCount() == 0 || ud_AisTargetFlashing() || state == 3 || state == 4) return QMX_SUCCESS;
  // These spot states belong to fd_KeyClearInPlanStatus; without this test, CLEAR on a mark could
  // also remove the last point.
  if ((state == 1 || state == 2) && edit->spotState >= 2 && edit->spotState <= 4) return QMX_SUCCESS;
  MeterPos last{};
  {
    RT_LOCK(lock);
    // Copies the position so that the pointer into the route is not used beyond this block.
    last = rt_LastPoint()->position;
  }
  int32_t inside = 0;
  RT_TRY(fe_IsInsideCurrentShuttle(&last, &inside));
  // A last point inside the current shuttle gets request 12 at once; otherwise planWarning is set
  // and alarm 4 comes up instead.
  if (inside == 1) {
    Request(ctx, 12, event);
  } else {
    r.planWarning = 1;
    RT_TRY(fe_SetAlarmToShow(ALARM_DELETE_WP));
  }
  return QMX_SUCCESS;
}
