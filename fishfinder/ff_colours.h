// The fishfinder picture's colours as the display mode sets them, and its
// error reporter.
#pragma once

#include <cstdint>

#include "kernel/tasks/qmx_status.h"

QMX_Status FFI_SetBackgroundColor(uint16_t colour);
QMX_Status FFI_SetForegroundColor(uint16_t colour);
// Reports a fishfinder status; never stops the caller.
void Handle_FF_Error(QMX_Status status);
// The colours last set (tests).
uint16_t FFI_GetBackgroundColor(void);
uint16_t FFI_GetForegroundColor(void);
