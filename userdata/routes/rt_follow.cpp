// Route following: the follow-mode command to the navigation engine, the
// stepping of the target on arrival, on loss and return of the fix, and the
// leg left when manual steering starts.
#include <cstring>

#include "backend/engine/be_engine.h"
#include "frontend/settings/fe_main.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/keys/fe_steering.h"
#include "frontend/status/fe_status.h"
#include "kernel/tasks/qmx_queue.h"
#include "userdata/routes/rt_internal.h"
#include "userdata/ud_chart_overlays.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_status_services.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_targets.h"
#include "frontend/task/fe_ctx_windows.h"

namespace {

// Coordinates and index travel as unsigned words, so the receiver has to turn them back into
// signed values; index -1 arrives as all bits set.
QMX_Status SendFollow(uint32_t mode, int32_t index, MeterPos prev, MeterPos target)
{
  BackEndCommandMsg m{};
  m.type = 1;
  m.id = BE_CMD_FOLLOW_MODE;
  m.p[0] = mode;
  m.p[1] = (uint32_t)index;
  m.p[2] = (uint32_t)prev.x;
  m.p[3] = (uint32_t)prev.y;
  m.p[4] = (uint32_t)target.x;
  m.p[5] = (uint32_t)target.y;
  return Send_To_Queue(QMX_QUEUE_COMMAND, &m, -1);
}

// Mode 0 with index -1 tells the engine that there is no leg to follow.
QMX_Status SendNone(void) { return SendFollow(0, -1, MeterPos{0, 0}, MeterPos{0, 0}); }

// The live route is being edited or browsed: its target lives in the copy.
bool SavedRouteSteps(const FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  return (hdr->status == FE_ST_PLAN && (edit->routeEditState == 3 || edit->routeEditState == 4)) ||
         (hdr->status == FE_ST_DIALOG && fe_CtxWindows(ctx)->dialog.id == FE_DLG_GOTO_WAYPOINT) ||
         fe_CtxTargets(ctx)->gn.searchFrom == FE_ST_NAVIGATION;
}

}  // namespace

// Sends the leg that ends at the target. States 1 and 3 stop the following whatever the target;
// state 2 needs a target with a point before it, so the start of the route gives RT_ERR_BAD_LEG.
QMX_Status fe_UpdateBackendRoute(const RTMShapePoint *target, int32_t followState)
{
  if (followState == 1 || followState == 3) return SendNone();
  if (followState != 2) return RT_ERR_BAD_FOLLOW;
  if (target == nullptr) return RT_ERR_BAD_LEG;
  MeterPos prev{}, to{};
  int16_t index = 0;
  {
    // The leg is copied out under the lock, and this lock is released before the message is
    // queued.
    RT_LOCK(lock);
    const RTMShapePoint *before = rt_PrevOf(target);
    if (before == nullptr) return RT_ERR_BAD_LEG;
    RT_TRY(rtm_SHPH_GetSequentialIndex(rt_RoutePage(), target, &index));
    prev = before->position;
    to = target->position;
  }
  return SendFollow(1, index, prev, to);
}

// Returns QMX_NOTHING and leaves the outputs untouched if there is no target or no point before
// it. Either output may be null when the caller needs one end alone.
QMX_Status rtm_GetTargetLeg(MeterPos *from, MeterPos *to)
{
  FrontEndDB *ctx = fe_GetFrontendDB();
  RT_LOCK(lock);
  const RTMShapePoint *target = fe_CtxFollow(ctx)->route.RouteTarget;
  if (target == nullptr) return QMX_NOTHING;
  const RTMShapePoint *prev = rt_PrevOf(target);
  if (prev == nullptr) return QMX_NOTHING;
  if (from) *from = prev->position;
  if (to) *to = target->position;
  return QMX_SUCCESS;
}

// Having no target is not an error: the result is cleared first and set stays 0. At the last point
// hasNext stays 0.
QMX_Status fe_GetRouteTarget(FeRouteTarget *out)
{
  *out = FeRouteTarget{};
  FrontEndDB *ctx = fe_GetFrontendDB();
  RT_LOCK(lock);
  const RTMShapePoint *target = fe_CtxFollow(ctx)->route.RouteTarget;
  if (target == nullptr) return QMX_SUCCESS;
  out->set = 1;
  out->target = target->position;
  out->index = rt_IndexOf(target);
  if (const RTMShapePoint *next = rt_NextOf(target)) {
    out->hasNext = 1;
    out->next = next->position;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_SetStartPoint(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  RT_LOCK(lock);
  // The old record is cleared first, so a failed start leaves -1 and not the leg of an earlier
  // departure.
  FollowStatus = {-1, -1, {0, 0}, {0, 0}};
  FeRouteTarget target{};
  RT_TRY(fe_GetRouteTarget(&target));
  // Without a target, or with the first point as target, there is no leg
  // that was left: nothing to rejoin later.
  if (target.set != 1 || target.index < 1) return FE_NO_REJOIN;
  // The leg is named by its start: with target 3 the ship left the leg from 2 to 3, and 2 is
  // stored.
  FollowStatus.start = target.index - 1;
  FollowStatus.leave = {ptrs->ship.x, ptrs->ship.y};
  return QMX_SUCCESS;
}

// Rebuilds length and target for a route already in the page. With noSend 1 it stops after the
// length, leaving the target null and the follow mode as it was.
QMX_Status fe_RestoreRouteStatus(FrontEndDB *ctx, int32_t noSend)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  RT_LOCK(lock);
  follow->route.RouteTarget = nullptr;
  const int32_t count = rt_PointCount();
  if (count >= 2) {
    for (int32_t i = 0; i < count; ++i) RT_TRY(fd_AddRouteLenghtAtLast(ctx, rt_Point(i)));
  } else {
    follow->route.RouteLength = 0.0;
    follow->route.RouteLengthChanged = 1;
  }
  if (noSend == 1) return QMX_SUCCESS;
  if (count < 2) {
    follow->followMode = 1;
    return QMX_SUCCESS;
  }
  follow->route.RouteTarget = rt_Point(1);
  // Mode 3 is the fallback without a fix; it becomes 2 below if there is a fix and no bearing-line
  // steering.
  if (follow->followMode == 1) follow->followMode = 3;
  if (rt_EblSteering()) return QMX_SUCCESS;
  if (fe_HasFix(ctx)) follow->followMode = 2;
  return fe_UpdateBackendRoute(follow->route.RouteTarget, follow->followMode);
}

// Moves to the next point when advance is 1, otherwise changes the follow state of the present
// target. Stepping past the last point ends the following with mode 1.
QMX_Status fe_ChangeTargetWaypoint(FrontEndDB *ctx, int32_t advance, int32_t newState)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (SavedRouteSteps(ctx)) return fe_ChangeTargetWpInPrevRoute(ctx, advance, newState);
  RT_LOCK(lock);
  RTMShapePoint *old = follow->route.RouteTarget;
  if (old == nullptr) return QMX_SUCCESS;
  RTMShapePoint *picked = fe_CtxRouteEdit(ctx)->spotState == 2 ? follow->route.PickedRoutePoint : nullptr;
  // The picked leg is set back to normal thickness before the redraw and made thick again
  // afterwards.
  if (picked) RT_TRY(fe_ChangeSegmentThickness(ctx, picked, 0));
  RTMShapePoint *target = old;
  if (fe_CtxTargets(ctx)->gn.searchFrom == FE_ST_PLAN && rt_NextOf(old) == nullptr) target = nullptr;
  if (advance == 1 && target != nullptr) target = rt_NextOf(target);
  // Drawing starts at the leg leading to the old target: target 3 starts at point 2. The old index
  // serves both calls, so they cover the same stretch.
  const int32_t from = rt_IndexOf(old) - 1;
  RT_TRY(rt_DrawFrom(ctx, from));
  follow->route.RouteTarget = target;
  if (target != nullptr) {
    follow->followMode = newState;
  } else {
    follow->followMode = 1;
    RT_TRY(fe_DisableAutoZoom(ctx));
  }
  RT_TRY(rt_DrawFrom(ctx, from));
  RT_TRY(fe_UpdateBackendRoute(target, follow->followMode));
  if (picked) RT_TRY(fe_ChangeSegmentThickness(ctx, picked, 1));
  if (hdr->status != FE_ST_WELCOME && hdr->status != FE_ST_ENTRY && hdr->status != FE_ST_STARTUP &&
      ((advance == 1 && target != nullptr) || newState == 2))
    RT_TRY(fe_SetSyncRouteFile(ctx));
  if (fe_CtxWindows(ctx)->dialog.id != FE_DLG_GOTO_NEAREST) RT_TRY(fe_FlashBackup(FE_BKP_ROUTE));
  return QMX_SUCCESS;
}

// Steps the target in the copy while the live route is not to be touched. The live target pointer
// stays; fe_SUB_SetTargetWpFromPrevRoute or a rebuild takes over the index later.
QMX_Status fe_ChangeTargetWpInPrevRoute(FrontEndDB *ctx, int32_t advance, int32_t newState)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  FeSavedRoute &s = follow->route.SavedRoute;
  int32_t t = s.targetIndex;
  if (t <= 0 || t >= s.count) return QMX_SUCCESS;
  // Past the end the index becomes 0, no target: with 4 points, 2 goes to 3 and 3 goes to 0.
  if (advance == 1) t = t + 1 >= s.count ? 0 : t + 1;
  s.targetIndex = t;
  if (newState == 2 && t > 0) {
    // The leg comes from the copy, since the live points may be following the cursor.
    RT_TRY(SendFollow(1, t, MeterPos{s.point[t - 1].x, s.point[t - 1].y}, MeterPos{s.point[t].x, s.point[t].y}));
  } else {
    RT_TRY(SendNone());
  }
  if (s.reason == 1 && follow->route.RouteTarget != nullptr) {
    RT_LOCK(lock);
    const int32_t from = rt_IndexOf(follow->route.RouteTarget) - 1;
    RT_TRY(rt_DrawFrom(ctx, from));
    follow->followMode = t > 0 ? newState : 1;
    RT_TRY(rt_DrawFrom(ctx, from));
  }
  return QMX_SUCCESS;
}

// Turns the target index of the copy into a live point, where e is the index of the edited point.
// With an insertion at 2, target 1 stays, 2 means the new point, and 3 becomes 4. A move leaves
// the index unchanged.
QMX_Status fe_SUB_SetTargetWpFromPrevRoute(FrontEndDB *ctx, int32_t e)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  const int32_t t = follow->route.SavedRoute.targetIndex;
  if (t <= 0) {
    follow->route.RouteTarget = nullptr;
    follow->followMode = 1;
    return QMX_SUCCESS;
  }
  int32_t index = t;
  if (follow->route.editKind == 3 && t > e) index = t + 1;
  // Inserted directly before the target: the new point is the target.
  if (follow->route.editKind == 3 && t == e) index = e;
  follow->route.RouteTarget = rt_Point(index);
  if (follow->route.RouteTarget == nullptr) follow->followMode = 1;
  return QMX_SUCCESS;
}

// Shortens the route to its start and the points from n on: of 5 points with n = 3, the old 0, 3
// and 4 become 0, 1 and 2. An n outside 1 to count - 1 changes nothing.
QMX_Status fe_StartNewRouteFromSelItem(FrontEndDB *ctx, int32_t n)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  RT_LOCK(lock);
  const int32_t count = rt_PointCount();
  if (n < 1 || n >= count) return QMX_SUCCESS;
  // The buffer is static and so shared by all calls; it must be used under the route lock.
  static FeSavedPoint copy[RT_SAVED_POINTS];
  for (int32_t i = 0; i < count && i < RT_SAVED_POINTS; ++i) {
    const RTMShapePoint *p = rt_Point(i);
    std::memcpy(copy[i].name, p->name, RT_SAVED_NAME);
    copy[i].properties = p->properties;
    copy[i].x = p->position.x;
    copy[i].y = p->position.y;
  }
  RT_TRY(rt_DrawFrom(ctx, 0));
  // The points are gone after this, so everything still needed has to be in the copy by now.
  RT_TRY(rt_FormatRoute());
  RTMPage *page = rt_RoutePage();
  RTMShapePoint *p = nullptr;
  RT_TRY(rtm_SHPH_AppendPoint(page, copy[0].x, copy[0].y, nullptr, nullptr, &copy[0].properties, nullptr, "", &p));
  RT_TRY(rt_Stamp(ctx, p));
  RT_TRY(fd_AddRouteLenghtAtLast(ctx, p));
  for (int32_t i = n; i < count; ++i) {
    char name[RT_SAVED_NAME];
    std::memcpy(name, copy[i].name, RT_SAVED_NAME);
    name[RT_SAVED_NAME - 1] = 0;
    RT_TRY(rtm_SHPH_AppendPoint(page, copy[i].x, copy[i].y, nullptr, nullptr, &copy[i].properties, nullptr, name, &p));
    RT_TRY(rt_Stamp(ctx, p));
    RT_TRY(fd_AddRouteLenghtAtLast(ctx, p));
  }
  // Point 1 is now the selected point, so the first leg runs from the old start straight to it.
  follow->route.RouteTarget = rt_Point(1);
  RT_TRY(rt_DrawFrom(ctx, 0));
  RouteChanged = 1;
  RT_TRY(fe_UpdateBackendRoute(follow->route.RouteTarget, follow->followMode));
  return fe_FlashBackup(FE_BKP_ROUTE);
}

// Moves the start to the ship and makes point n the target. An n out of range keeps the present
// target. Redrawing and informing the engine are left to the caller.
QMX_Status fe_ModifyTemporaryRoute(FrontEndDB *ctx, int32_t n)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  RT_LOCK(lock);
  RTMShapePoint *start = rt_Point(0);
  if (start == nullptr) return QMX_SUCCESS;
  RT_TRY(rtm_SHPH_SetPosition(rt_RoutePage(), start, ptrs->ship.x, ptrs->ship.y));
  RT_TRY(rt_Stamp(ctx, start));
  if (n >= 1 && n < rt_PointCount()) fe_CtxFollow(ctx)->route.RouteTarget = rt_Point(n);
  return QMX_SUCCESS;
}
