// Route editing: insert, move, remove and reverse, the confirm, abort and
// clear of an edit, and the numbered route operations.
#include <cstdio>
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_main.h"
#include "frontend/status/fe_status.h"
#include "gui/toolkit/wtk_lang.h"
#include "userdata/routes/rt_internal.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_status_services.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_targets.h"

namespace {

// 21 is raised when the route already holds RT_MAX_POINTS points, 22 when a new point would fall
// on a position already taken.
enum { ALARM_ROUTE_FULL = 21, ALARM_POSITION_USED = 22 };
// This is both the default name and a marker: fe_GetWaypointName shows the number instead of the
// name for a point called exactly "WP".
const char kWp[] = "WP";

MeterPos Cursor(const FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  return MeterPos{ptrs->cursor.x, ptrs->cursor.y};
}

bool Same(const MeterPos &a, int32_t x, int32_t y) { return a.x == x && a.y == y; }

// The follow state a chosen target takes: 2 with a fix and no bearing-line
// steering, 3 without a fix or with steering; another fix state keeps it.
void FollowForTarget(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  if (follow->route.RouteTarget == nullptr) {
    follow->followMode = 1;
  } else if (fe_HasFix(ctx)) {
    follow->followMode = rt_EblSteering() ? 3 : 2;
  } else if (fe_CtxFix(ctx)->fixState == 6) {
    follow->followMode = 3;
  }
}

// Keeps the route by value, and its target by index, because rt_FormatRoute discards the points
// that pointers refer to. The copy is what Rebuild restores and what the position check and the
// target stepping read during an edit. Points beyond RT_SAVED_POINTS are left out.
QMX_Status Copy(FrontEndDB *ctx, int32_t kind)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  RT_LOCK(lock);
  FeSavedRoute &s = follow->route.SavedRoute;
  s.reason = kind;
  const int32_t count = rt_PointCount();
  s.count = count < RT_SAVED_POINTS ? count : RT_SAVED_POINTS;
  for (int32_t i = 0; i < s.count; ++i) {
    const RTMShapePoint *p = rt_Point(i);
    // A fixed number of bytes is copied whatever the length of the name, so the terminator has to
    // be forced afterwards.
    std::memcpy(s.point[i].name, p->name, RT_SAVED_NAME);
    s.point[i].name[RT_SAVED_NAME - 1] = 0;
    s.point[i].properties = p->properties;
    s.point[i].x = p->position.x;
    s.point[i].y = p->position.y;
  }
  const int32_t t = rt_IndexOf(follow->route.RouteTarget);
  // Index 0 is the start of the route and has no leg leading to it, so 0 can stand for "no target"
  // in the copy.
  s.targetIndex = t > 0 ? t : 0;
  return QMX_SUCCESS;
}

// Empties the route and drops the pointers into it. With backup set, the engine is also told to
// stop following and the empty route goes to flash; without it, neither happens here.
QMX_Status Delete(FrontEndDB *ctx, int32_t backup)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  RT_LOCK(lock);
  // State 2 is read before anything changes, because the same answer decides whether the band is
  // toggled off here and toggled on again at the end.
  const bool band = fe_CtxRouteEdit(ctx)->routeEditState == 2;
  if (band) RT_TRY(rt_ToggleBand(ctx));
  // The route has to be drawn off while its points still exist; after the format there is nothing
  // left to trace.
  RT_TRY(rt_DrawFrom(ctx, 0));
  RT_TRY(rt_FormatRoute());
  follow->route.RouteLengthChanged = 1;
  follow->route.RouteLength = 0.0;
  follow->followMode = 1;
  // Both pointers refer to points that the format has just discarded, so they must not outlive it.
  follow->route.RouteTarget = nullptr;
  follow->route.PickedRoutePoint = nullptr;
  if (backup) {
    follow->route.SavedRoute.reason = 1;
    follow->route.SavedRoute.targetIndex = 0;
    RT_TRY(fe_UpdateBackendRoute(nullptr, 1));
    RT_TRY(fe_FlashBackup(FE_BKP_ROUTE));
  }
  RouteChanged = 1;
  if (fe_CtxFix(ctx)->fixState == 6) return QMX_SUCCESS;
  if (band) return rt_ToggleBand(ctx);
  // A dialog opened from planning counts as planning too, so that the planning display starts
  // again from the empty route.
  if (hdr->status == FE_ST_PLAN || (hdr->status == FE_ST_DIALOG && hdr->prevStatus == FE_ST_PLAN))
    return fd_StartRoutePlanningMode(ctx);
  return QMX_SUCCESS;
}

// Rebuilds the route from the copy; the route length is rebuilt along.
QMX_Status Rebuild(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  RT_LOCK(lock);
  RT_TRY(rt_FormatRoute());
  follow->route.RouteLength = 0.0;
  follow->route.RouteLengthChanged = 1;
  FeSavedRoute &s = follow->route.SavedRoute;
  // The copy holds no date or time, so each rebuilt point gets the same fixed stamp.
  const RTMTime time = {0, 0, 0};
  const RTMDate date = {1, 1, 70};
  RTMShapePoint *p = nullptr;
  for (int32_t i = 0; i < s.count; ++i) {
    char name[RT_SAVED_NAME];
    std::memcpy(name, s.point[i].name, RT_SAVED_NAME);
    name[RT_SAVED_NAME - 1] = 0;
    RT_TRY(rtm_SHPH_AppendPoint(rt_RoutePage(), s.point[i].x, s.point[i].y, &date, &time, &s.point[i].properties,
                                nullptr, name, &p));
    // RouteLength was set to zero above and grows leg by leg, so this call has to follow each
    // append directly.
    RT_TRY(fd_AddRouteLenghtAtLast(ctx, p));
  }
  // The target is looked up again by index, since the pointer from before the format is no longer
  // valid. Index 0 gives no target and follow mode 1.
  follow->route.RouteTarget = s.targetIndex > 0 ? rt_Point(s.targetIndex) : nullptr;
  if (follow->route.RouteTarget == nullptr)
    follow->followMode = 1;
  else
    FollowForTarget(ctx);
  s.reason = 1;
  // This draws the new line once; the matching call for the old line belongs before the rebuild,
  // as UndoEdit does it.
  return rt_DrawFrom(ctx, 0);
}

// Completes what AppendGoto left in RouteAppendState: 3 is an appended point, 2 a position already
// in the route, 4 a point that was not appended. A route of exactly two points gets its target
// here.
QMX_Status FinishGoto(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  RT_LOCK(lock);
  bool ok = true;
  switch (follow->route.RouteAppendState) {
  case 3:
    if (rt_PointCount() == 2) {
      const int32_t from = 0;
      RT_TRY(rt_DrawFrom(ctx, from));
      follow->route.RouteTarget = rt_Point(1);
      // A follow mode that is already active is kept; mode 1, no target, becomes 3 with fix state
      // 6 and otherwise 2.
      if (follow->followMode == 1) follow->followMode = fe_CtxFix(ctx)->fixState == 6 ? 3 : 2;
      RT_TRY(rt_DrawFrom(ctx, from));
      RT_TRY(fe_UpdateBackendRoute(follow->route.RouteTarget, follow->followMode));
    }
    break;
  case 2:
    ok = false;
    RT_TRY(fe_SetAlarmToShow(ALARM_POSITION_USED));
    break;
  case 4:
    ok = false;
    // State 4 also comes from a goal that equals the start position, so the count is checked again
    // before the route is reported as full.
    if (rt_PointCount() >= RT_MAX_POINTS) RT_TRY(fe_SetAlarmToShow(ALARM_ROUTE_FULL));
    break;
  default: break;
  }
  follow->route.SavedRoute.reason = 1;
  // After states 2 and 4 the route is unchanged and needs no backup. States that fall to the
  // default, such as 1 from UndoAppend, are written.
  return ok ? fe_FlashBackup(FE_BKP_ROUTE) : QMX_SUCCESS;
}

// Appends the goal, preceded by a start point if the route is empty. A refusal still returns
// QMX_SUCCESS; the caller has to read RouteAppendState, which FinishGoto and UndoAppend also act
// on.
QMX_Status AppendGoto(FrontEndDB *ctx, int32_t kind, const GotoTargetPoint *goal)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  const FeCtxTargets *targets = fe_CtxTargets(ctx);
  if (goal == nullptr) return RT_ERR_BAD_OPERATION;
  RT_LOCK(lock);
  FeRouteFields &r = follow->route;
  const int32_t count = rt_PointCount();
  if (count >= RT_MAX_POINTS) {
    r.RouteAppendState = 4;
    r.RouteAppendPos = MeterPos{goal->x, goal->y};
    return QMX_SUCCESS;
  }
  for (int32_t i = 0; i < count; ++i) {
    RTMShapePoint *p = rt_Point(i);
    // Only an exact match of both coordinates counts as the same position; a point one unit away
    // is accepted.
    if (Same(p->position, goal->x, goal->y)) {
      r.RouteAppendState = 2;
      r.RouteAppendPoint = p;
      return QMX_SUCCESS;
    }
  }
  RT_TRY(rt_DrawFrom(ctx, 0));
  RTMShapePoint *p = nullptr;
  if (count == 0) {
    // A leg needs two ends, so an empty route first gets a start: the ship, the cursor with fix
    // state 6, or the stored goto position for kind 6.
    MeterPos start = fe_CtxFix(ctx)->fixState == 6 ? Cursor(ctx) : MeterPos{ptrs->ship.x, ptrs->ship.y};
    if (kind == 6) start = MeterPos{targets->gotoX, targets->gotoY};
    // A leg of zero length is refused before anything has been appended.
    if (kind != 6 && Same(start, goal->x, goal->y)) {
      r.RouteAppendState = 4;
      r.RouteAppendPos = start;
      return QMX_SUCCESS;
    }
    const uint8_t none = 0;
    RT_TRY(rtm_SHPH_AppendPoint(rt_RoutePage(), start.x, start.y, nullptr, nullptr, &none, nullptr, "", &p));
    RT_TRY(rt_Stamp(ctx, p));
    RT_TRY(fd_AddRouteLenghtAtLast(ctx, p));
  }
  const uint8_t props = kind == 3 ? 1 : kind == 6 ? 2 : 0;
  char name[RT_SAVED_NAME];
  // A longer name is cut to RT_SAVED_NAME - 1 characters, which is what the route copy can hold as
  // well.
  std::snprintf(name, sizeof name, "%s", goal->name);
  RT_TRY(rtm_SHPH_AppendPoint(rt_RoutePage(), goal->x, goal->y, nullptr, nullptr, &props, nullptr, name, &p));
  RT_TRY(rt_Stamp(ctx, p));
  RT_TRY(fd_AddRouteLenghtAtLast(ctx, p));
  // An existing target stays when a further point is appended, so the ship is not led past the
  // points before it. The new point becomes the target if the route was empty or nothing was
  // followed; kind 6 leaves the target alone.
  if (kind != 6 && (count == 0 || follow->followMode == 1)) {
    r.RouteTarget = p;
    if (follow->followMode == 1) follow->followMode = fe_HasFix(ctx) ? 2 : 3;
    RT_TRY(fe_UpdateBackendRoute(r.RouteTarget, follow->followMode));
  }
  if (targets->gn.searchFrom == 1) RouteChanged = 1;
  RT_TRY(rt_DrawFrom(ctx, 0));
  r.RouteAppendState = 3;
  r.RouteAppendPoint = p;
  r.RouteRangeRecalc = 1;
  return QMX_SUCCESS;
}

// Takes back the last append and does nothing unless RouteAppendState is 3. Setting the state to 1
// at the end keeps a second call from cutting another point.
QMX_Status UndoAppend(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  if (follow->route.RouteAppendState != 3) return QMX_SUCCESS;
  RT_LOCK(lock);
  RT_TRY(rt_DrawFrom(ctx, 0));
  const int32_t count = rt_PointCount();
  // The last leg is subtracted while its end point is still in the route; after the cut its length
  // could not be worked out.
  RT_TRY(fd_SubRouteLenghtAtLast(ctx, count));
  // Cutting one of two points would leave a start without a leg, so the whole route goes,
  // including a start that AppendGoto added itself.
  if (count <= 2) {
    RT_TRY(rt_FormatRoute());
    follow->route.RouteTarget = nullptr;
    follow->followMode = 1;
    RT_TRY(fe_UpdateBackendRoute(nullptr, 1));
  } else {
    RTMShapePoint *last = rt_LastPoint();
    // The target has to be released, and the engine told, before the point it refers to is cut.
    if (follow->route.RouteTarget == last) {
      follow->route.RouteTarget = nullptr;
      follow->followMode = 1;
      RT_TRY(fe_UpdateBackendRoute(nullptr, 1));
    }
    RT_TRY(rtm_SHPH_CutPoint(rt_RoutePage(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  }
  RT_TRY(rt_DrawFrom(ctx, 0));
  follow->route.RouteAppendState = 1;
  return QMX_SUCCESS;
}

// Ends an edit: the cursor bitmap back, backups allowed again.
QMX_Status EndEdit(FrontEndDB *ctx)
{
  // fe_SUB_ResetEditingPhase reads editKind to find the state to return to, so a soft reset must
  // come before this line.
  fe_CtxFollow(ctx)->route.editKind = 0;
  fe_UnlockSaveRoute();
  return fe_ChangeCursorGraphics(ctx, 1);
}

// Puts the route back as Copy saved it. The kind comes as a parameter because EndEdit clears the
// field; for a moved waypoint, kind 4, the engine gets the target leg again.
QMX_Status UndoEdit(FrontEndDB *ctx, int32_t kind)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  RT_TRY(rt_DrawFrom(ctx, 0));
  RT_TRY(Rebuild(ctx));
  if (kind == 4) RT_TRY(fe_UpdateBackendRoute(follow->route.RouteTarget, follow->followMode));
  return EndEdit(ctx);
}

}  // namespace

// Operation 3 restores what operation 0 copied, and operation 5 leaves a state that 4 finishes or
// 6 takes back. The kind matters for 0 and 5, the point for 5 alone.
QMX_Status fe_RouteManagement(FrontEndDB *ctx, int32_t operation, int32_t kind, const GotoTargetPoint *point)
{
  switch (operation) {
  case 0: return Copy(ctx, kind);
  case 1: return Delete(ctx, 0);
  case 2: return Delete(ctx, 1);
  case 3: return Rebuild(ctx);
  case 4: return FinishGoto(ctx);
  case 5: return AppendGoto(ctx, kind, point);
  case 6: return UndoAppend(ctx);
  default: return RT_ERR_BAD_OPERATION;
  }
}

// Writes at most length characters and a terminator, so out needs length + 1 bytes. The start gets
// a language text; other points get "WP" with their number, or their own name when neither padded
// nor numbered is set.
QMX_Status fe_GetWaypointName(RTMPage *page, const RTMShapePoint *point, char *out, int32_t length, int32_t padded,
                              int32_t numbered)
{
  // A negative length would turn into a huge size in the final copy; as 0 it gives an empty
  // string.
  if (length < 0) length = 0;
  out[0] = 0;
  int16_t index = 0;
  RT_TRY(rtm_SHPH_GetSequentialIndex(page, point, &index));
  char text[32];
  if (index == 0) {
    const uint8_t *s = cl_GetLangString(43);
    // The language string carries its length in the first byte and its text after it. At most 6
    // characters are used, and a missing string gives an empty text.
    const int32_t n = s ? s[0] : 0;
    std::snprintf(text, sizeof text, "%.*s", n < 6 ? n : 6, s ? reinterpret_cast<const char *>(s + 1) : "");
  } else if (numbered || (!padded && std::strcmp(point->name, kWp) == 0)) {
    // The number takes at least two places: index 5 gives "WP 5" and index 12 gives "WP12".
    std::snprintf(text, sizeof text, "%s%2d", kWp, index);
  } else if (padded) {
    char number[8];
    std::snprintf(number, sizeof number, "%d", index);
    // The gap puts the number at the right edge: length 6 and index 12 give 6 - 2 - 2 = 2 blanks,
    // "WP  12". With length 3 the result is -1 and the number is dropped rather than shown cut
    // off.
    const int32_t fill = length - (int32_t)(std::strlen(kWp) + std::strlen(number));
    if (fill < 0)
      std::snprintf(text, sizeof text, "%s", kWp);
    else
      std::snprintf(text, sizeof text, "%s%*s%s", kWp, fill, "", number);
  } else {
    std::snprintf(text, sizeof text, "%.11s", point->name);
  }
  std::snprintf(out, (size_t)length + 1, "%s", text);
  return QMX_SUCCESS;
}

// Compares with the copy and not with the live route, where the point being moved follows the
// cursor and would match itself. The position a point had before the move therefore counts as used
// too.
QMX_Status fe_CheckNewWaypointPosition(FrontEndDB *ctx, int32_t x, int32_t y)
{
  const FeSavedRoute &s = fe_CtxFollow(ctx)->route.SavedRoute;
  for (int32_t i = 0; i < s.count; ++i) {
    if (s.point[i].x == x && s.point[i].y == y) {
      RT_TRY(fe_SetAlarmToShow(ALARM_POSITION_USED));
      return RT_POSITION_USED;
    }
  }
  return QMX_SUCCESS;
}

// Starts the insertion of a point into the leg that begins at the picked point. The copy is made
// first, since abort rebuilds from it, and route backups stay locked until the edit ends.
QMX_Status fe_ActivateEditLegRubberBand(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  FeRouteFields &r = fe_CtxFollow(ctx)->route;
  RT_TRY(Copy(ctx, 1));
  fe_LockSaveRoute();
  RT_LOCK(lock);
  RTMShapePoint *leg = r.PickedRoutePoint;
  if (leg != nullptr) RT_TRY(fe_ChangeSegmentThickness(ctx, leg, 0));
  const int32_t index = rt_IndexOf(leg);
  // Refused for a full route, a point that is not in the route, or the last point, from which no
  // leg starts. The index is tested before rt_NextOf is needed.
  if (rt_PointCount() >= RT_MAX_POINTS || index < 0 || rt_NextOf(leg) == nullptr) {
    r.PickedRoutePoint = nullptr;
    edit->spotState = 1;
    RT_TRY(fe_ChangeCursorGraphics(ctx, 1));
    // The alarm is for a full route, so it is left out when the picked leg itself was not valid.
    if (index >= 0 && rt_NextOf(leg) != nullptr) RT_TRY(fe_SetAlarmToShow(ALARM_ROUTE_FULL));
    // This early end has to give back the lock taken above, because EndEdit does not run on this
    // path.
    fe_UnlockSaveRoute();
    RT_TRY(fe_SUB_ResetEditingPhase(ctx, 1));
    return rt_ChoosePlanWindow(ctx);
  }
  RT_TRY(fd_RouteLenghtEditLeg(ctx, leg));
  RT_TRY(rt_DrawFrom(ctx, 0));
  RTMShapePoint *p = nullptr;
  const MeterPos c = Cursor(ctx);
  // The new point goes behind the start of the leg: with index 2 it becomes point 3 and the old
  // point 3 becomes 4.
  RT_TRY(rtm_SHPH_InsertPoint(rt_RoutePage(), (int16_t)(index + 1), c.x, c.y, nullptr, nullptr, nullptr, nullptr, kWp,
                              &p));
  RT_TRY(rt_Stamp(ctx, p));
  RT_TRY(rt_DrawFrom(ctx, 0));
  // From here the picked point is the new one, which fe_SetMiddleWaypointPosition moves and
  // confirm fixes in place.
  r.PickedRoutePoint = p;
  r.editKind = 3;
  // The state before the edit is kept apart, because prevRouteEditState can be overwritten before
  // the edit ends.
  r.editFrom = edit->prevRouteEditState;
  RT_TRY(fe_ChangeCursorGraphics(ctx, 2));
  return fe_SwapToPlanWindow(ctx, 4);
}

QMX_Status fe_ActivateEditWpRubberBand(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  FeRouteFields &r = fe_CtxFollow(ctx)->route;
  RT_LOCK(lock);
  RTMShapePoint *p = r.PickedRoutePoint;
  // This is checked before the copy and the lock, so nothing has to be undone when the picked
  // point is no longer in the route.
  if (rt_IndexOf(p) < 0) {
    edit->spotState = 1;
    return fe_SUB_ResetEditingPhase(ctx, 1);
  }
  // The copy must be made before the point jumps to the cursor; otherwise an abort would restore
  // the wrong position.
  RT_TRY(Copy(ctx, 1));
  fe_LockSaveRoute();
  RT_TRY(fd_RouteLenghtEditWpt(ctx, p));
  RT_TRY(fe_SUB_DrawThreePointsSystem(ctx, p));
  RT_TRY(rtm_SHPH_SetProperties(rt_RoutePage(), p, 0, p->attribute));
  RT_TRY(rtm_SHPH_SetPosition(rt_RoutePage(), p, ptrs->cursor.x, ptrs->cursor.y));
  RT_TRY(rt_Stamp(ctx, p));
  RT_TRY(fe_SUB_DrawThreePointsSystem(ctx, p));
  r.editKind = 4;
  r.editFrom = edit->prevRouteEditState;
  RT_TRY(fe_ChangeCursorGraphics(ctx, 3));
  return fe_SwapToPlanWindow(ctx, 6);
}

// The value 1 starts the insertion into a leg, any other value the move of the picked waypoint.
QMX_Status fe_StartRubberBand(FrontEndDB *ctx, int32_t onWaypoint)
{
  return onWaypoint == 1 ? fe_ActivateEditLegRubberBand(ctx) : fe_ActivateEditWpRubberBand(ctx);
}

// Moves the point under edit while state 3 or 4 is active and ignores the call otherwise. The
// adjoining lines are drawn once before and once after the move, so both calls must stay around
// it.
QMX_Status fe_SetMiddleWaypointPosition(FrontEndDB *ctx, int32_t x, int32_t y)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  if (edit->routeEditState != 3 && edit->routeEditState != 4) return QMX_SUCCESS;
  RT_LOCK(lock);
  RTMShapePoint *p = fe_CtxFollow(ctx)->route.PickedRoutePoint;
  if (rt_IndexOf(p) < 0) return QMX_SUCCESS;
  RT_TRY(fe_SUB_DrawThreePointsSystem(ctx, p));
  RT_TRY(rtm_SHPH_SetPosition(rt_RoutePage(), p, x, y));
  RT_TRY(rt_Stamp(ctx, p));
  return fe_SUB_DrawThreePointsSystem(ctx, p);
}

// Returns to state 2 if the edit began there and hard is 0, otherwise to state 1. With editFrom 2,
// a confirm leads back to 2 and an abort, which passes hard, to 1.
QMX_Status fe_SUB_ResetEditingPhase(FrontEndDB *ctx, int32_t hard)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  // This must be read before the next line overwrites prevRouteEditState.
  const int32_t from = follow->route.editKind ? follow->route.editFrom : edit->prevRouteEditState;
  edit->prevRouteEditState = edit->routeEditState;
  edit->routeEditState = from == 2 && !hard ? 2 : 1;
  return QMX_SUCCESS;
}

// Fixes the edited point at the cursor, settles length and target, and ends the edit. State 5
// instead confirms the planning.
QMX_Status fe_ProcessRouteEditConfirm(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  FeRouteFields &r = follow->route;
  if (edit->routeEditState == 5) {
    QMX_Status st = fd_ConfirmRoutePlanning(ctx);
    RT_TRY(st);
    RT_TRY(fe_SUB_ResetEditingPhase(ctx, 0));
    fe_UnlockSaveRoute();
    return st;
  }
  const int32_t kind = r.editKind ? r.editKind : edit->prevRouteEditState;
  if (kind != 3 && kind != 4) return fe_SUB_ResetEditingPhase(ctx, 0);
  RT_LOCK(lock);
  RTMShapePoint *p = r.PickedRoutePoint;
  const int32_t e = rt_IndexOf(p);
  QMX_Status result = QMX_SUCCESS;
  if (e >= 0) {
    const MeterPos c = Cursor(ctx);
    // Only a moved waypoint is checked; an inserted one is accepted wherever the cursor stands.
    if (kind == 4) result = fe_CheckNewWaypointPosition(ctx, c.x, c.y);
    RT_TRY(result);
    if (result != RT_POSITION_USED) {
      RT_TRY(fd_AddRouteLenghtAtMiddle(ctx, p, &c));
      RT_TRY(rt_DrawFrom(ctx, 0));
      // During the edit the target is stepped in the copy, so the live target is taken from there,
      // shifted if a point was inserted before it.
      RT_TRY(fe_SUB_SetTargetWpFromPrevRoute(ctx, e));
      RT_TRY(rtm_SHPH_SetPosition(rt_RoutePage(), p, c.x, c.y));
      RT_TRY(rt_Stamp(ctx, p));
      // A name belonged to the old position, so a moved point falls back to "WP". The start point
      // is left as it is.
      if (kind == 4 && e != 0 && std::strcmp(p->name, kWp) != 0) RT_TRY(rtm_SHPH_SetComment(rt_RoutePage(), p, kWp));
      RT_TRY(rt_DrawFrom(ctx, 0));
      RT_TRY(fe_UpdateBackendRoute(r.RouteTarget, r.RouteTarget ? follow->followMode : 1));
    }
  }
  RouteChanged = 1;
  // The edit stays open here, with picked point, copy and backup lock still in place, so another
  // position can be confirmed.
  if (result == RT_POSITION_USED) return result;
  edit->spotState = 1;
  RT_TRY(fe_SUB_ResetEditingPhase(ctx, 0));
  r.PickedRoutePoint = nullptr;
  // The lock on backups has to be released before the flash backup below.
  RT_TRY(EndEdit(ctx));
  RT_TRY(rt_ChoosePlanWindow(ctx));
  RT_TRY(fe_FlashBackup(FE_BKP_ROUTE));
  r.RouteRangeRecalc = 1;
  return QMX_SUCCESS;
}

// Chooses the abort that fe_ProcessRouteEditAbort carries out: 7 for planning, 8 for the rest. A
// previous state of 2 is kept, so it stays known that the edit came from planning.
QMX_Status fe_PrepareForRouteEditAbort(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const int32_t state = edit->routeEditState;
  if (state == 2) {
    edit->routeEditState = 7;
    edit->prevRouteEditState = 2;
  } else {
    edit->routeEditState = 8;
    if (edit->prevRouteEditState != 2) edit->prevRouteEditState = state;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_ProcessRouteEditAbort(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  // Read up front, because UndoEdit clears the field through EndEdit.
  const int32_t kind = follow->route.editKind;
  if (edit->routeEditState == 8) {
    const int32_t prev = edit->prevRouteEditState;
    if (kind == 3 || kind == 4) {
      RT_TRY(UndoEdit(ctx, kind));
    } else if (prev == 1) {
      RT_TRY(ud_CloseSpotWindow(ctx));
    }
  } else if (edit->routeEditState == 7) {
    RT_TRY(ud_CloseSpotWindow(ctx));
    RT_TRY(fd_AbortRoutePlanning(ctx));
  }
  follow->route.editKind = 0;
  follow->route.PickedRoutePoint = nullptr;
  RT_TRY(fe_SUB_ResetEditingPhase(ctx, 1));
  edit->spotState = 1;
  if (fe_CtxHeader(ctx)->status == FE_ST_PLAN) return rt_ChoosePlanWindow(ctx);
  return QMX_SUCCESS;
}

// Removes one point and moves the target on if it was that point. The length is not adjusted for a
// single removal; callers subtract it beforehand, while the point still exists.
QMX_Status fe_SUB_RemoveMiddleWaypoint(FrontEndDB *ctx, int32_t index)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  // The start is not removed on its own: index 0 is treated as 1, and the callers use the same
  // limit when they subtract the length.
  if (index < 1) index = 1;
  RT_LOCK(lock);
  const int32_t count = rt_PointCount();
  RTMShapePoint *p = rt_Point(index);
  if (p == nullptr) return QMX_SUCCESS;
  RT_TRY(rt_DrawFrom(ctx, index - 1));
  FeRouteFields &r = follow->route;
  if (r.RouteTarget == p) {
    // The next point takes over as target before the removal, while the neighbours can still be
    // found from p.
    r.RouteTarget = rt_NextOf(p);
    if (r.RouteTarget == nullptr) follow->followMode = 1;
  }
  if (r.PickedRoutePoint == p) r.PickedRoutePoint = nullptr;
  if (count <= 2) {
    RT_TRY(rt_DrawFrom(ctx, 0));
    RT_TRY(rt_FormatRoute());
    r.RouteTarget = nullptr;
    follow->followMode = 1;
    r.RouteLength = 0.0;
    r.RouteLengthChanged = 1;
  } else {
    RT_TRY(rtm_SHPH_RemovePoint(rt_RoutePage(), (int16_t)index, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    RT_TRY(rt_DrawFrom(ctx, index - 1));
  }
  return fe_UpdateBackendRoute(r.RouteTarget, r.RouteTarget ? follow->followMode : 1);
}

// Removes the last point, with the rubber band drawn before and after if rubber is set. It ends by
// copying prevRouteEditState into routeEditState, so callers must have set the state to return to.
QMX_Status fe_SUB_ClearLastWaypointInView(FrontEndDB *ctx, int32_t rubber)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  RT_LOCK(lock);
  FeRouteFields &r = follow->route;
  const int32_t count = rt_PointCount();
  if (count > 0) {
    int32_t from = 0;
    if (rubber) RT_TRY(fe_DisplayRubberBand(ctx, 0, &from));
    RT_TRY(rt_DrawFrom(ctx, 0));
    RTMShapePoint *last = rt_LastPoint();
    if (r.RouteTarget == last) {
      // The point before becomes the target: with 3 points that is point 1. With 2 points it would
      // be the start, which has no leg, so there is no target.
      r.RouteTarget = count < 3 ? nullptr : rt_PrevOf(last);
      if (r.RouteTarget == nullptr) follow->followMode = 1;
      RT_TRY(fe_UpdateBackendRoute(r.RouteTarget, r.RouteTarget ? follow->followMode : 1));
    }
    if (r.PickedRoutePoint == last) r.PickedRoutePoint = nullptr;
    RT_TRY(fd_SubRouteLenghtAtLast(ctx, count));
    if (count < 3) {
      RT_TRY(rt_FormatRoute());
      r.RouteTarget = nullptr;
      follow->followMode = 1;
    } else {
      RT_TRY(rtm_SHPH_CutPoint(rt_RoutePage(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
      RT_TRY(rt_DrawFrom(ctx, 0));
    }
    if (rubber) RT_TRY(fe_DisplayRubberBand(ctx, 0, &from));
  }
  edit->routeEditState = edit->prevRouteEditState;
  r.RouteLengthChanged = 1;
  r.RubberLegChanged = 1;
  return fd_UpdateRoutePlanCoreWindow(ctx, 0, 1);
}

QMX_Status fe_ProcessRouteEditClear(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  if (edit->routeEditState == 10) {
    RT_LOCK(lock);
    RTMShapePoint *p = follow->route.PickedRoutePoint;
    const int32_t index = rt_IndexOf(p);
    if (index >= 0) {
      // The length is corrected first, since it depends on the legs at the point about to be
      // removed.
      RT_TRY(fd_SubRouteLenghtAtMiddle(ctx, rt_Point(index < 1 ? 1 : index)));
      RT_TRY(fe_SUB_RemoveMiddleWaypoint(ctx, index));
    }
    follow->route.PickedRoutePoint = nullptr;
    RT_TRY(fe_SUB_ResetEditingPhase(ctx, 0));
    RT_TRY(ud_CloseSpotWindow(ctx));
    edit->spotState = 1;
    RT_TRY(rt_ChoosePlanWindow(ctx));
  } else if (edit->routeEditState == 12) {
    // While planning, the band goes from the new last point.
    RT_TRY(fe_SUB_ClearLastWaypointInView(ctx, edit->prevRouteEditState == 2 ? 1 : 0));
  } else {
    edit->routeEditState = edit->prevRouteEditState == 2 ? 2 : 1;
  }
  RT_TRY(fd_StartRoutePlanningMode(ctx));
  RouteChanged = 1;
  follow->route.RouteRangeRecalc = 1;
  return fe_FlashBackup(FE_BKP_ROUTE);
}

QMX_Status fe_ClearSelectedWaypoint(FrontEndDB *ctx, int32_t index)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  const int32_t count = rt_PointCount();
  if (index < 0 || index >= count) return QMX_SUCCESS;
  if (index == count - 1) {
    const int32_t keep = edit->routeEditState == 2 ? 2 : 1;
    // The call below ends by taking over this value as the current state, so it is set beforehand
    // and replaced by 12 afterwards.
    edit->prevRouteEditState = keep;
    RT_TRY(fe_SUB_ClearLastWaypointInView(ctx, keep == 2 ? 1 : 0));
    edit->prevRouteEditState = 12;
  } else {
    RT_TRY(fd_SubRouteLenghtAtMiddle(ctx, rt_Point(index < 1 ? 1 : index)));
    RT_TRY(fe_SUB_RemoveMiddleWaypoint(ctx, index));
  }
  // The count is from before the removal, so more than 2 means that a route with at least one leg
  // remains.
  if (count > 2 || fe_CtxHeader(ctx)->prevStatus == FE_ST_PLAN) RT_TRY(fd_StartRoutePlanningMode(ctx));
  RouteChanged = 1;
  fe_CtxFollow(ctx)->route.RouteRangeRecalc = 1;
  return fe_FlashBackup(FE_BKP_ROUTE);
}

// Turns the order of the points round and starts again at the first leg. Fewer than two points
// have no direction and are left alone.
QMX_Status fe_ReverseRoute(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  RT_LOCK(lock);
  const int32_t count = rt_PointCount();
  if (count < 2) return QMX_SUCCESS;
  RT_TRY(rt_ToggleBand(ctx));
  RT_TRY(rt_DrawFrom(ctx, 0));
  RT_TRY(rtm_SHPH_ReverseLine(rt_RoutePage()));
  follow->route.RouteTarget = rt_Point(1);
  if (follow->followMode == 1) follow->followMode = fe_CtxFix(ctx)->fixState == 6 ? 3 : 2;
  // The old last point is now the start and loses its name, while the old start, now the last
  // point, needs one.
  RT_TRY(rtm_SHPH_SetComment(rt_RoutePage(), rt_Point(0), ""));
  RT_TRY(rtm_SHPH_SetComment(rt_RoutePage(), rt_LastPoint(), kWp));
  RouteChanged = 1;
  RT_TRY(fe_FlashBackup(FE_BKP_ROUTE));
  RT_TRY(rt_DrawFrom(ctx, 0));
  RT_TRY(rt_ToggleBand(ctx));
  return fe_UpdateBackendRoute(follow->route.RouteTarget, follow->followMode);
}

QMX_Status fe_GetRoutePointCount(int32_t *count)
{
  *count = rt_PointCount();
  return QMX_SUCCESS;
}

int32_t fe_IsRouteEmpty(void) { return rt_PointCount() == 0 ? 1 : 0; }

QMX_Status fe_RedrawRoute(FrontEndDB *ctx) { return rt_DrawFrom(ctx, 0); }

void fe_ClearRoutePlanningWords(FrontEndDB *ctx)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  follow->route.WaypointPlacedFlag = 0;
  follow->route.clearConsumed = 0;
  follow->route.planWarning = 0;
}
