// The route page and the small helpers of the route code.
#include <cstring>

#include "frontend/task/fe_types.h"
#include "frontend/status/fe_status.h"
#include "frontend/format/fe_time.h"
#include "userdata/routes/rt_internal.h"
#include "userdata/ud_chart_overlays.h"
#include "userdata/ud_upcalls.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_route_edit.h"

// Gives the route code access to the points of the route page by index, neighbour or end, and
// helpers to format the page, stamp a point and redraw. The lookups turn a failure into null, -1
// or 0, so callers test the result, not a status. Point pointers lead into the page, so a caller
// holds the route lock while using them; rt_PointCount and rt_IndexOf take it again inside, so it
// must allow nesting.
int32_t RouteChanged = 0;

void rt_InitRouteFields(FrontEndDB *ctx)
{
  FeRouteFields &r = fe_CtxFollow(ctx)->route;
  // Clears the whole group, so the defaults that are not zero have to follow it.
  std::memset(&r, 0, sizeof r);
  r.RouteAppendState = 1;
  r.cursorBitmap = 1;
  r.prevPlanWinId = FE_PAGE_NONE;
  r.secondDataPage = FE_PAGE_NONE;
  r.SavedRoute.reason = 1;
}

RTMPage *rt_RoutePage(void) { return static_cast<RTMPage *>(QMX_Pages_Table[QMX_PAGE_ROUTE].data); }

int32_t rt_PointCount(void)
{
  RouteLock lock;
  int16_t count = 0;
  // A failed lock, a missing page and a failed count all read as an empty route.
  if (qmx_IsFatal(lock.status()) || rt_RoutePage() == nullptr ||
      rtm_GetCountOfLine(rt_RoutePage(), &count) != QMX_SUCCESS)
    return 0;
  return count;
}

int32_t rt_IndexOf(const RTMShapePoint *point)
{
  if (point == nullptr) return -1;
  RouteLock lock;
  int16_t index = -1;
  if (rtm_SHPH_GetSequentialIndex(rt_RoutePage(), point, &index) != QMX_SUCCESS) return -1;
  return index;
}

RTMShapePoint *rt_Point(int32_t index)
{
  RTMShapePoint *p = nullptr;
  // Checked before the cast to 16 bits, which could wrap 65536 onto point 0.
  if (index < 0 || index >= rt_PointCount()) return nullptr;
  if (rtm_SHSI_GetPointHandle(rt_RoutePage(), (int16_t)index, &p) != QMX_SUCCESS) return nullptr;
  return p;
}

RTMShapePoint *rt_LastPoint(void)
{
  if (rt_PointCount() == 0) return nullptr;
  RTMShapePoint *p = nullptr;
  if (rtm_GetLastOfLine(rt_RoutePage(), &p) != QMX_SUCCESS) return nullptr;
  return p;
}

RTMShapePoint *rt_NextOf(const RTMShapePoint *point)
{
  RTMShapePoint *p = nullptr;
  if (point == nullptr || rtm_SHPH_GetNext(rt_RoutePage(), point, &p) != QMX_SUCCESS) return nullptr;
  return p;
}

RTMShapePoint *rt_PrevOf(const RTMShapePoint *point)
{
  RTMShapePoint *p = nullptr;
  if (point == nullptr || rtm_SHPH_GetPrev(rt_RoutePage(), point, &p) != QMX_SUCCESS) return nullptr;
  return p;
}

QMX_Status rt_FormatRoute(void)
{
  RT_LOCK(lock);
  RTMPage *page = rt_RoutePage();
  RT_TRY(rtm_InitPage(page, page->size));
  return rtm_InitLine(page, RTM_KIND_ROUTE);
}

QMX_Status fe_GetDateTime(FrontEndDB *ctx, uint8_t time[3], uint8_t date[3])
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  // An early return leaves these unknown marks with a success status, so callers must look at the
  // bytes.
  for (int i = 0; i < 3; ++i) time[i] = date[i] = RTM_UNKNOWN;
  if (fe_CtxFix(ctx)->fixState != 4 || nav->utcDate <= 0.0 || nav->utcTime < 0.0) return QMX_SUCCESS;
  double d = 0, t = 0;
  fe_LocalDateTime(ctx, &d, &t);
  const int32_t dd = (int32_t)d, tt = (int32_t)t;
  // The date is packed as ddmmyy: 150324 gives day 15, month 3, year 24.
  const int32_t day = dd / 10000, month = dd / 100 % 100, year = dd % 100;
  if (day < 1 || day > 31 || month < 1 || month > 12) return QMX_SUCCESS;
  date[0] = (uint8_t)day;
  date[1] = (uint8_t)month;
  date[2] = (uint8_t)year;
  time[0] = (uint8_t)(tt / 10000 % 100);
  time[1] = (uint8_t)(tt / 100 % 100);
  time[2] = (uint8_t)(tt % 100);
  return QMX_SUCCESS;
}

QMX_Status rt_Stamp(FrontEndDB *ctx, RTMShapePoint *point)
{
  uint8_t t[3], d[3];
  RT_TRY(fe_GetDateTime(ctx, t, d));
  RT_LOCK(lock);
  // The first byte goes lowest: 10:30:15 gives 10 + 30 * 256 + 15 * 65536 = 990730.
  const uint32_t time = t[0] | (uint32_t)t[1] << 8 | (uint32_t)t[2] << 16;
  const uint32_t date = d[0] | (uint32_t)d[1] << 8 | (uint32_t)d[2] << 16;
  return rtm_SHPH_SetTimeDate(rt_RoutePage(), point, time, date);
}

bool rt_EblSteering(void)
{
  const QMX_Status s = ud_EblStatus();
  return s != 0 && s != 1 && s != FE_NOTHING_TO_DO;
}

QMX_Status rt_DrawFrom(FrontEndDB *ctx, int32_t n) { return fe_DrawRoute(ctx, n < 0 ? 0 : n); }

// The band is drawn in XOR, so one call shows it and the next, with the same ends, removes it;
// pair the calls around a change of cursor or last point.
QMX_Status rt_ToggleBand(FrontEndDB *ctx)
{
  if (fe_CtxRouteEdit(ctx)->routeEditState != 2) return QMX_SUCCESS;
  int32_t from = 0;
  return fe_DisplayRubberBand(ctx, 0, &from);
}
