// What manual steering uses of route sharing: the route marked changed for
// the sharing file (userdata/routes/rt_share.h).
#pragma once

void fe_SetRouteChanged(void);
