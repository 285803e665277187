// What manual steering uses of route sharing: the route marked changed for
// the sharing file. Least form until route sharing is built
// (ud_route_follow_least.cpp): nothing is marked.
#pragma once

void fe_SetRouteChanged(void);
