// Changes of UI status: each sets the new and the previous status,
// switches the data requests of the navigation engine, puts up the windows
// of the new status and chooses the chart view. The standard window (page
// 35) is entered from the dialog, entry, start-up, plan and calibration
// statuses, with the standard display configuration that goes with it.
//
// All take the front-end context and return the first fatal status (the
// status words already changed keep their new values), else success.
#pragma once

#include "frontend/task/fe_context.h"

QMX_Status fe_PlanStatusTransition(FrontEndDB *ctx);
// The fix was lost in a dialog: the dialog returns to the plan status.
QMX_Status fe_PrevPlanStatusTransition(FrontEndDB *ctx);
// Navigation without a fix (state 6) goes to plan; otherwise nothing.
QMX_Status fe_CheckForNoFixReceived(FrontEndDB *ctx);
QMX_Status fe_ReturnNavFromDialog(FrontEndDB *ctx);
QMX_Status fe_SUB_ActivateGotoMenu(FrontEndDB *ctx);
QMX_Status fe_StartupPlanTransition(FrontEndDB *ctx);
QMX_Status fe_StartupNavTransition(FrontEndDB *ctx);
QMX_Status fe_StwFromDlg(FrontEndDB *ctx);
QMX_Status fe_StwFromEntry(FrontEndDB *ctx);
QMX_Status fe_StwFromStartUp(FrontEndDB *ctx);
QMX_Status fe_StwFromPlan(FrontEndDB *ctx);
QMX_Status fe_StwFromCalib(FrontEndDB *ctx);
// The standard display configuration that goes with page 35 is
// shell/ui/fe_standard_display.h.
