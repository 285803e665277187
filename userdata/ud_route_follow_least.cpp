// Least form of route sharing for manual steering.
#include "userdata/ud_route_follow.h"

void fe_SetRouteChanged(void) {}
