// What the front end uses of the fishfinder: the engine's interface, and
// whether it can be used.
#pragma once

#include <cstdint>

#include "fishfinder/engine/ffi.h"
#include "kernel/utilities/qmx_status.h"

// 1 while the engine is not initialised (no sonar, or the sonar was lost):
// the fishfinder pages and menus are then left out; else 0.
int32_t feFFIsInCriticalError(void);

// Deferred confirmation of the fishfinder value windows: armed flag, tick
// of the last value change, injected-confirmation flag.
extern int32_t ffenter;
extern uint32_t fftime;
extern int32_t ffsendcommand;
