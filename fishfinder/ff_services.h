// What the front end uses of the fishfinder. Least forms: no
// sonar module is attached, so the fishfinder reports a critical error.
#pragma once

#include <cstdint>

#include "kernel/tasks/qmx_status.h"

// Non-zero when the fishfinder is in a critical error (always 1 here).
int32_t feFFIsInCriticalError(void);

// Deferred confirmation of the fishfinder value windows: armed flag, tick
// of the last value change, injected-confirmation flag.
extern int32_t ffenter;
extern uint32_t fftime;
extern int32_t ffsendcommand;

// Non-zero while the fishfinder runs; at shutdown its drawing and its
// pinging are stopped.
int32_t FFI_IsInitialized(void);
QMX_Status FFI_StopDraw(void);
QMX_Status FFI_StopIO(void);
