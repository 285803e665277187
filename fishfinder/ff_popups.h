// The first-start pop-ups (dialogs 72 and 73): the transducer depth (keel
// offset) and the shallow-water alarm asked for once, after the start
// warning of a plotter without a settings backup, when a sonar answers.
// ff_OpenTransDepthPopUp (ff_status_services.h) opens the first; its ENTER
// or EXIT opens the second, whose ENTER or EXIT lets the start go on.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;
struct MmDataWin;

extern MmDataWin TransDepthPopUpWD, ShallowAlarmPopUpWD;
// Both windows made (once).
QMX_Status ff_CreateFirstStartPopUps(void);

QMX_Status ff_InitTransDepthPopUp(FrontEndDB *ctx);
QMX_Status ff_OpenShallowAlarmPopUp(FrontEndDB *ctx);
QMX_Status ff_InitShallowAlarmPopUp(FrontEndDB *ctx);
// The on/off box of area `area`, with its tick while the alarm is on.
QMX_Status ff_DA_CheckSelect(FrontEndDB *ctx, ToolkitWindow *win, int32_t area, int32_t highlight);
QMX_Status ff_PrintArrow(ToolkitWindow *win, int32_t area);
// One step of an alarm depth in the settings' unit, wrapping at 0 and at
// the engine's deepest alarm.
int32_t ff_UpdateAlarmValue(FrontEndDB *ctx, int32_t value, int32_t up);
// One step of 0.1 of the keel offset within +-max, wrapping at the ends;
// from 0.1 down it goes to -max.
double ff_StepKeelOffset(double offset, double max, int32_t up);

// The values being edited and the focused area of pop-up 73 (0 box, 1 value).
double ff_PopUpKeelOffset(void);
int32_t ff_PopUpAlarmDepth(void);
int32_t ff_PopUpFocus(void);
