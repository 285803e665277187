// What the dialog status uses of the tide and current windows. Least forms
// until they are built: every event is taken without effect.
#pragma once

#include <cstdint>

#include "frontend/fe_keys.h"
#include "kernel/qmx_status.h"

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
