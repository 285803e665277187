// The fishfinder picture's colours as the display mode sets them, and its
// error reporter.
#pragma once

#include <cstdint>

#include "fishfinder/engine/ffi.h"
#include "fishfinder/ff_setup_services.h"
#include "kernel/utilities/qmx_status.h"
