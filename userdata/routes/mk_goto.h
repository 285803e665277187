// Goto a point: the point appended to the route (a leg from the ship when
// the route was empty) and followed when no leg was being followed.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "userdata/routes/rt_route.h"

struct FrontEndDB;

// Goto kinds of the goto points.
enum : int32_t { GOTO_KIND_MARKER = 3, GOTO_KIND_PORT = 5 };

// From the goto-mark list, the go-to-port list and the port guide.
QMX_Status fe_GotoSelectedPoint(FrontEndDB *ctx, int32_t kind, const GotoTargetPoint *target);
// From nav status to plan status for a goto or a jump.
QMX_Status fe_SettingForPlanStatus(FrontEndDB *ctx);
