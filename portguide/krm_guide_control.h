// The guide's windows as a whole: opened on the picked port, moved along
// the menu bar (the current item's window opened and closed with it), and
// left. The guide's items (portguide/guide/, portguide/photos/,
// portguide/pilot/) leave it through their table (krm_upcalls.h).
#pragma once

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// Opens the guide on the picked port (dialog status; krm_status_services.h
// names it too).
QMX_Status krm_OpenKRMIIIMenu(FrontEndDB *ctx);
QMX_Status krm_KRMIIIMenuMove(FrontEndDB *ctx);
QMX_Status krm_ProcessLeaveKRMIIIMenu(FrontEndDB *ctx);
QMX_Status krm_MenuCloseforNoFix(void);
QMX_Status krm_MenuOpenforNoFix(void);
