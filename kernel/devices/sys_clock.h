// The plotter's calendar clock: the system time plus an offset of its own.
// Setting it from the GPS time moves only that offset, never the machine's
// clock, so a host running the plotter keeps its own time.
//
//   int64_t now = sys_GetTimeOfDay();           // seconds since 1970, UTC
//   sys_SetTimeOfDay(now + 3600);               // one hour ahead from now on
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// Seconds since 1970-01-01 00:00 UTC on the plotter's clock.
int64_t sys_GetTimeOfDay(void);
// Makes the plotter's clock read `seconds` now. Always 0x80000000.
QMX_Status sys_SetTimeOfDay(int64_t seconds);
