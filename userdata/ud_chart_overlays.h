// What the chart screen draws of the routes, marks and tracks at its
// overlay stages, and what it needs to know of the route target.
#pragma once

#include <cstdint>

#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx.h"
#include "frontend/task/fe_route_fields.h"

// The route target of the followed route (FeRouteTarget, with the route
// fields of the front end's context); the route page is locked while it is
// read.
QMX_Status fe_GetRouteTarget(FeRouteTarget *out);

// The route (mode 0: as it is) and the connections of the point being edited.
QMX_Status fe_DrawRoute(FrontEndDB *ctx, int32_t mode);
QMX_Status fe_DrawEditingConnections(FrontEndDB *ctx);
// The temporary route from the target point of the go-to-waypoint dialog.
QMX_Status fe_DrawTemporaryRoute(FrontEndDB *ctx, int32_t index);
// The user tracks.
QMX_Status fe_DisplayTrack(FrontEndDB *ctx);
// Starts the blinking of the selected go-to-nearest result.
QMX_Status fe_GNBlinkingIconStart(FrontEndDB *ctx);
