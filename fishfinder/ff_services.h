// What the front end uses of the fishfinder: the engine's interface, and
// the page's services (least forms: the page reports a critical error).
#pragma once

#include <cstdint>

#include "fishfinder/engine/ffi.h"
#include "kernel/tasks/qmx_status.h"

// Non-zero when the fishfinder is in a critical error (always 1 here).
int32_t feFFIsInCriticalError(void);

// Deferred confirmation of the fishfinder value windows: armed flag, tick
// of the last value change, injected-confirmation flag.
extern int32_t ffenter;
extern uint32_t fftime;
extern int32_t ffsendcommand;
