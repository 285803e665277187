// The route's point attributes, reset when the route is stored.
#include "userdata/routes/rt_internal.h"
#include "frontend/task/fe_ctx.h"

QMX_Status fd_ResetRouteAttrib(FrontEndDB *)
{
  RT_LOCK(lock);
  for (int32_t i = 0; i < rt_PointCount(); ++i) {
    RTMShapePoint *p = rt_Point(i);
    p->properties = 0;
    p->attribute = 0;
  }
  return QMX_SUCCESS;
}

QMX_Status fd_SUB_RedrawRouteAfterSave(FrontEndDB *ctx)
{
  RT_LOCK(lock);
  RT_TRY(rt_DrawFrom(ctx, 0));
  RT_TRY(fd_ResetRouteAttrib(ctx));
  return rt_DrawFrom(ctx, 0);
}
