// Least form of the route operations until route editing is built: the
// route stays as it is.
#include "userdata/rt_route.h"

QMX_Status fe_RouteManagement(FrontEndDB *, int32_t operation, int32_t, const GotoTargetPoint *)
{
  return operation < 0 || operation > 6 ? 0x04000012u : QMX_SUCCESS;
}
