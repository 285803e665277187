// What the status machines use of the tide, current and Set Date windows
// (dialogs 42, 43 and 44).
#pragma once

#include <cstdint>

#include "frontend/keys/fe_keys.h"
#include "kernel/utilities/qmx_status.h"

QMX_Status tca_HelpEvent(FrontEndDB *ctx);
QMX_Status tca_MoveGraphCursor(FrontEndDB *ctx);
QMX_Status tca_NewData(FrontEndDB *ctx);
QMX_Status tca_OpenSetDate(FrontEndDB *ctx);
QMX_Status tca_ProcessDialogEvent(FrontEndDB *ctx);
QMX_Status tca_ProcessLeaveSetDateEvent(FrontEndDB *ctx);
QMX_Status tca_ProcessLeaveTideCurrentEvent(FrontEndDB *ctx);
QMX_Status tca_SelectEvent(FrontEndDB *ctx);
QMX_Status tca_MoveOptEvent(FrontEndDB *ctx, int32_t event);
QMX_Status tca_OpenTideCurrent(FrontEndDB *ctx, int32_t dialog);
// The fix gained and lost while a tide or current window is open.
QMX_Status tca_ManageFix(FrontEndDB *frontEnd);
QMX_Status tca_ManageNoFix(FrontEndDB *frontEnd);
