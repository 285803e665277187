// What the menu bar and the dialog dispatch use of the port guide: the
// go-to-port dialog behind the "Port" item (dialog 3, built in
// portguide/gotoport/).
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

QMX_Status fe_PORT_Open(FrontEndDB *ctx);
QMX_Status fe_PORT_Close(FrontEndDB *ctx);
// The focus from the menu bar into the list.
QMX_Status fe_PORT_SetFocus(FrontEndDB *ctx);
// ENTER and cursor of dialog 3.
QMX_Status fe_GOTOPORT_EnterKeyEvent(FrontEndDB *ctx);
QMX_Status fe_PORT_MoveList(FrontEndDB *ctx, int32_t mode);
