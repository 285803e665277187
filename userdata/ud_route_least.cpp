// Least forms of the route operations and of route following until they
// are built: the route and the followed leg stay as they are.
#include "userdata/rt_route.h"

QMX_Status fe_RouteManagement(FrontEndDB *, int32_t operation, int32_t, const GotoTargetPoint *)
{
  return operation < 0 || operation > 6 ? 0x04000012u : QMX_SUCCESS;
}
QMX_Status fe_UpdateBackendRoute(const RTMShapePoint *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_StartNewRouteFromSelItem(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status fe_ModifyTemporaryRoute(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
