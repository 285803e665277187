// Least form of the cursor picking: only the route leg or point under the
// cursor is picked (spotState 3 a point, 2 a leg, 1 nothing); other chart
// items are not searched yet.
#include <cmath>

#include "frontend/fe_context.h"
#include "frontend/fe_types.h"
#include "menus/mm_services.h"
#include "userdata/rt_route.h"

namespace {

constexpr int32_t POINT_PIXELS = 8;
constexpr double LEG_PIXELS = 4.0;

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

QMX_Status fe_SearchingForItems(FrontEndDB *ctx, int32_t x, int32_t y)
{
  if (ctx->status != FE_ST_PLAN || (ctx->routeEditState != 1 && ctx->routeEditState != 2)) return QMX_SUCCESS;
  if (ctx->spotState != 1 && ctx->spotState != 2 && ctx->spotState != 3) return QMX_SUCCESS;
  int32_t spot = 1;
  RTMShapePoint *picked = nullptr;
  bool onPoint = false;
  const int32_t count = rt_PointCount();
  MeterPos prev{};
  for (int32_t i = 0; i < count && spot != 3; ++i) {
    RTMShapePoint *p = rt_Point(i);
    MeterPos pixel{};
    QMX_Status st = fe_GetWaypointPos(p, &pixel);
    if (qmx_IsFatal(st)) return st;
    if (std::abs(pixel.x - x) <= POINT_PIXELS && std::abs(pixel.y - y) <= POINT_PIXELS) {
      onPoint = true;
      // The point ENTER just placed stays unpicked until the cursor leaves it.
      if (!ctx->route.WaypointPlacedFlag) {
        spot = 3;
        picked = p;
      }
    } else if (i > 0 && spot == 1 &&
               SegmentDistance(x, y, prev.x, prev.y, pixel.x, pixel.y) <= LEG_PIXELS) {
      spot = 2;
      picked = rt_Point(i - 1);
    }
    prev = pixel;
  }
  if (!onPoint) ctx->route.WaypointPlacedFlag = 0;
  if (spot == ctx->spotState && picked == ctx->route.PickedRoutePoint) return QMX_SUCCESS;
  // The band is hidden while a leg or a point is picked; a picked leg is heavy.
  const bool bandBefore = ctx->routeEditState == 2 && ctx->spotState == 1;
  const bool bandAfter = ctx->routeEditState == 2 && spot == 1;
  int32_t from = 0;
  QMX_Status st = QMX_SUCCESS;
  if (ctx->spotState == 2) st = fe_ChangeSegmentThickness(ctx, ctx->route.PickedRoutePoint, 0);
  if (!qmx_IsFatal(st) && bandBefore && !bandAfter) st = fe_DisplayRubberBand(ctx, 0, &from);
  if (qmx_IsFatal(st)) return st;
  ctx->spotState = spot;
  ctx->route.PickedRoutePoint = picked;
  if (spot == 2) st = fe_ChangeSegmentThickness(ctx, picked, 1);
  if (!qmx_IsFatal(st) && bandAfter && !bandBefore) st = fe_DisplayRubberBand(ctx, 0, &from);
  return st;
}
