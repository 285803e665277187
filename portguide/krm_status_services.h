// What the dialog status uses of the port guide and the port services
// lists: the go-to-port dialog (portguide/gotoport/), the services grid of
// dialog 30 (portguide/grid/) and the guide's own dialogs 31-40, whose
// keys krm_dialog_dispatch.cpp hands to the guide's windows by dialog id.
#pragma once

#include <cstdint>

#include "frontend/keys/fe_keys.h"
#include "kernel/utilities/qmx_status.h"

QMX_Status krm_OpenKRMIIIMenu(FrontEndDB *ctx);
QMX_Status krm_OpenPhoto(FrontEndDB *ctx);
QMX_Status krm_SelectEvent(FrontEndDB *ctx);
QMX_Status fe_OpenPortServices(FrontEndDB *ctx);
QMX_Status fe_ProcessLeavePortServEvent(FrontEndDB *ctx);
QMX_Status krm_LeaveEvent(FrontEndDB *ctx, int32_t close);
QMX_Status krm_MoveOptEvent(FrontEndDB *ctx, int32_t event);
QMX_Status fe_PortServMoveOptEvent(FrontEndDB *ctx, int32_t event);
int32_t fe_PORT_IsActive(FrontEndDB *ctx);
