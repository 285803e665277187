// Least forms of route following and sharing for manual steering.
#include "userdata/ud_route_follow.h"

void fe_SetRouteChanged(void) {}
QMX_Status fe_UpdateBackendRoute(FrontEndDB *) { return QMX_SUCCESS; }
void fe_GetDateTime(RTMDate *date, RTMTime *time)
{
  *date = {RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};
  *time = {RTM_UNKNOWN, RTM_UNKNOWN, RTM_UNKNOWN};
}
