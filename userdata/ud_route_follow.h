// What manual steering uses of route following and route sharing: the
// route marked changed for the sharing file, the follow command for the
// current target sent to the navigation engine, and the date and time
// stamped on new route points. Least forms until route following is built
// (ud_route_follow_least.cpp): nothing is sent, the stamps are "not known".
#pragma once

#include "kernel/qmx_status.h"
#include "userdata/rtm_page.h"

struct FrontEndDB;

void fe_SetRouteChanged(void);
QMX_Status fe_UpdateBackendRoute(FrontEndDB *ctx);
void fe_GetDateTime(RTMDate *date, RTMTime *time);
