// The route length kept along while the route is planned and edited.
#include "userdata/routes/rt_internal.h"
#include "frontend/task/fe_ctx_follow.h"

namespace {

// Reads the position inside the page, so callers hold the route lock and pass a point that exists.
MeterPos Pos(const RTMShapePoint *p) { return p->position; }

// Books a signed leg difference on the stored length. A zero delta leaves the changed flag alone,
// so the planning window doesn't recompute for nothing. The floor at 0 absorbs a small negative
// remainder left after legs have been added and subtracted one at a time.
void Change(FrontEndDB *ctx, double delta)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  if (delta == 0.0) return;
  follow->route.RouteLength += delta;
  if (follow->route.RouteLength < 0.0) follow->route.RouteLength = 0.0;
  follow->route.RouteLengthChanged = 1;
}

}  // namespace

double rt_Range(const FrontEndDB *ctx, const MeterPos &from, const MeterPos &to)
{
  RangeBearing rb{};
  nv_CalcRngBrg(&from, &to, 0.0, &rb);
  (void)ctx;
  return rb.range;
}

// Called after the append, since the new leg is found through the point's predecessor. A point
// without one is the start of the route, so the length restarts at 0 and is flagged only if it was
// something else.
QMX_Status fd_AddRouteLenghtAtLast(FrontEndDB *ctx, const RTMShapePoint *point)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  if (point == nullptr) return QMX_SUCCESS;
  RT_LOCK(lock);
  const RTMShapePoint *prev = rt_PrevOf(point);
  if (prev == nullptr) {
    if (follow->route.RouteLength != 0.0) follow->route.RouteLengthChanged = 1;
    follow->route.RouteLength = 0.0;
  } else {
    Change(ctx, rt_Range(ctx, Pos(prev), Pos(point)));
  }
  return QMX_SUCCESS;
}

// Adds the legs on both sides of the point, measured to the given position instead of the stored
// one. A missing neighbour adds nothing, so an end point counts one leg.
QMX_Status fd_AddRouteLenghtAtMiddle(FrontEndDB *ctx, const RTMShapePoint *point, const MeterPos *position)
{
  RT_LOCK(lock);
  const RTMShapePoint *prev = rt_PrevOf(point), *next = rt_NextOf(point);
  double d = 0;
  if (prev) d += rt_Range(ctx, Pos(prev), *position);
  if (next) d += rt_Range(ctx, *position, Pos(next));
  Change(ctx, d);
  return QMX_SUCCESS;
}

// Counterpart of fd_AddRouteLenghtAtMiddle: takes off the legs touching the point at its stored
// position, so it must run before that position changes.
QMX_Status fd_RouteLenghtEditWpt(FrontEndDB *ctx, const RTMShapePoint *point)
{
  RT_LOCK(lock);
  const RTMShapePoint *prev = rt_PrevOf(point), *next = rt_NextOf(point);
  double d = 0;
  if (prev) d -= rt_Range(ctx, Pos(prev), Pos(point));
  if (next) d -= rt_Range(ctx, Pos(point), Pos(next));
  Change(ctx, d);
  return QMX_SUCCESS;
}

QMX_Status fd_RouteLenghtEditLeg(FrontEndDB *ctx, const RTMShapePoint *point)
{
  RT_LOCK(lock);
  const RTMShapePoint *next = rt_NextOf(point);
  if (next) Change(ctx, -rt_Range(ctx, Pos(point), Pos(next)));
  return QMX_SUCCESS;
}

// Must run while the last point is still in the page, because its leg is measured here. With two
// points or fewer no leg remains after the removal, so the length becomes exactly 0 rather than a
// rounded difference.
QMX_Status fd_SubRouteLenghtAtLast(FrontEndDB *ctx, int32_t count)
{
  FeCtxFollow *follow = fe_CtxFollow(ctx);
  RT_LOCK(lock);
  if (count > 2) {
    const RTMShapePoint *last = rt_LastPoint();
    Change(ctx, -rt_Range(ctx, Pos(rt_PrevOf(last)), Pos(last)));
  } else {
    if (follow->route.RouteLength != 0.0) follow->route.RouteLengthChanged = 1;
    follow->route.RouteLength = 0.0;
  }
  return QMX_SUCCESS;
}

// Removing a point replaces two legs by the direct one: with legs of 3 and 4 and a direct range of
// 5, the length changes by -7 and then +5, so by -2. The point must still be linked to its
// neighbours. The nested call locks the page again, which the recursive lock allows.
QMX_Status fd_SubRouteLenghtAtMiddle(FrontEndDB *ctx, const RTMShapePoint *point)
{
  RT_LOCK(lock);
  RT_TRY(fd_RouteLenghtEditWpt(ctx, point));
  const RTMShapePoint *prev = rt_PrevOf(point), *next = rt_NextOf(point);
  if (prev && next) Change(ctx, rt_Range(ctx, Pos(prev), Pos(next)));
  return QMX_SUCCESS;
}
