// What routes, marks and tracks offer the card and chart code: the point
// count of a route/track store and the port-services list of goto nearest
// (and the track presence, which the menus and the shutdown ask). The shell puts them in the chart's table of calls
// up (chart/files/cha_upcalls.h); this header includes nothing above the
// kernel.
//
// The point count and the services list are declared again in
// memory/rtm_page.h and nearest/gn_services.h; the files that define them
// include this header too, so the compiler holds both to one form.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;
struct RTMPage;

// The number of points of a route, marker or track line, after the page
// check (memory/rtm_page.h).
QMX_Status rtm_GetCountOfLine(const RTMPage *page, int16_t *count);

// The services list of goto nearest, emptied before the charts are loaded
// and turned into the menu's icons, order and names after the last one
// (nearest/gn_services.h).
QMX_Status GN_InitServicesList(void);
QMX_Status GN_CreateGNWindow(FrontEndDB *ctx);

// Under the track page's lock: *flag := 1 when the track page holds no
// point, else 0. The count's status.
QMX_Status fe_CheckTrackPresence(int32_t *flag);
