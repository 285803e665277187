// The fishfinder picture's colours as the display mode sets them, and its
// error reporter.
#pragma once

#include <cstdint>

#include "fishfinder/engine/ffi.h"
#include "kernel/tasks/qmx_status.h"

// Reports a fishfinder status; never stops the caller.
void Handle_FF_Error(QMX_Status status);
