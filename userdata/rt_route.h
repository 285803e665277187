// The current route as the goto functions use it: the numbered route
// operations and the goto point they append.
#pragma once

#include <cstdint>

#include "kernel/nv_position.h"
#include "kernel/qmx_status.h"
#include "userdata/rtm_page.h"

struct FrontEndDB;

// The goto point of route operation 5.
struct GotoTargetPoint {
  char name[12];
  int32_t x, y;  // Mercator metres
};

// Operations: 0 copy into SavedRoute, 1 delete, 2 delete and back up, 3
// rebuild from the copy, 4 finish a goto, 5 append a goto point, 6 undo the
// last goto append; kind: 1 route editing, 3 marker, 5 port, 6 nearest
// service, 7 go-to-waypoint dialog. Any other operation: 0x04000012.
QMX_Status fe_RouteManagement(FrontEndDB *ctx, int32_t operation, int32_t kind, const GotoTargetPoint *point);

// The live route's following: the follow-mode command to the navigation
// engine (follow state 2 the leg to the target, 1 or 3 none), the route
// restarted from point n (the followed target), and the temporary route of
// the go-to-waypoint dialog prepared from point n.
QMX_Status fe_UpdateBackendRoute(const RTMShapePoint *target, int32_t followState);
QMX_Status fe_StartNewRouteFromSelItem(FrontEndDB *ctx, int32_t n);
QMX_Status fe_ModifyTemporaryRoute(FrontEndDB *ctx, int32_t n);
