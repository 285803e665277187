// What routes, marks and tracks offer the card and chart code: the point
// count of a route/track store, the track presence and (gn_services.h) the
// port-services list.
#pragma once

#include <cstdint>

#include "kernel/tasks/qmx_status.h"
#include "userdata/nearest/gn_services.h"
#include "userdata/memory/rtm_page.h"

struct FrontEndDB;

// Under the track page's lock: *flag := 1 when the track page holds no
// point, else 0. The count's status.
QMX_Status fe_CheckTrackPresence(int32_t *flag);
