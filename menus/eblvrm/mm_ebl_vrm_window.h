// The EBL/VRM window (EncVRMWD): the bearing line's bearing in field 0, the
// range marker's range in field 1, labels "EBL" and "VRM" with the one being
// edited highlighted. Front-end task only.
#pragma once

#include <cstdint>

#include "gui/toolkit/wtk_core.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// 1 while the window is open for the bearing; 1 while its range field is
// in use.
extern int32_t BodShowed;
extern int32_t RngShowed;

QMX_Status en_BODWIN_Update(FrontEndDB *ctx, int32_t navWindow);
QMX_Status en_BODWIN_Close(void);
QMX_Status en_RNGWIN_Update(FrontEndDB *ctx, int32_t navWindow);
QMX_Status en_RNGWIN_Close(void);
// Focus 1 highlights "VRM", any other "EBL".
QMX_Status en_RNGWIN_SetFocus(int32_t focus);
