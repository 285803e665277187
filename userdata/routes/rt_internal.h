// Inside the route code: the route page lock and small helpers shared by
// editing, following, planning and drawing.
#pragma once

#include "kernel/tasks/qmx_page.h"
#include "userdata/routes/rt_route.h"
#include "frontend/task/fe_ctx.h"

#define RT_TRY(expr)                      \
  do {                                    \
    const QMX_Status rt_s_ = (expr);      \
    if (qmx_IsFatal(rt_s_)) return rt_s_; \
  } while (0)

// Holds the route page's (recursive) lock for a scope.
class RouteLock {
 public:
  RouteLock() : status_(qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_ROUTE])) {}
  ~RouteLock()
  {
    if (!qmx_IsFatal(status_)) qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_ROUTE]);
  }
  RouteLock(const RouteLock &) = delete;
  RouteLock &operator=(const RouteLock &) = delete;
  QMX_Status status() const { return status_; }

 private:
  QMX_Status status_;
};

#define RT_LOCK(name) \
  RouteLock name;     \
  RT_TRY(name.status())

RTMShapePoint *rt_LastPoint(void);
RTMShapePoint *rt_NextOf(const RTMShapePoint *point);
RTMShapePoint *rt_PrevOf(const RTMShapePoint *point);
// Formats the route page and its line again (an empty route).
QMX_Status rt_FormatRoute(void);
// Time-stamps a point with fe_GetDateTime.
QMX_Status rt_Stamp(FrontEndDB *ctx, RTMShapePoint *point);
// The EBL steering is active (status neither 0 nor 1).
bool rt_EblSteering(void);
// Erases (draws again) the rubber band when the state shows it.
QMX_Status rt_ToggleBand(FrontEndDB *ctx);
// The plan window chosen again after an edit (plan status only).
QMX_Status rt_ChoosePlanWindow(FrontEndDB *ctx);
// Point i's icon and the leg to it from point i - 1.
QMX_Status rt_DrawPoint(FrontEndDB *ctx, int32_t index);
// The route drawn (or erased) from point n on.
QMX_Status rt_DrawFrom(FrontEndDB *ctx, int32_t n);
