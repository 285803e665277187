// What the setup pages use of the fishfinder: its units, keel offset,
// range limits and whether it is the depth or temperature source. The
// page's own services are least forms until the page is built: they
// succeed and change nothing outside the settings record.
#pragma once

#include <cstdint>

#include "fishfinder/engine/ffi.h"
#include "kernel/tasks/qmx_status.h"

struct FrontEndDB;

// The engine's FFI_SetUnit (kind 0 depth unit: code 1 metres, 0 feet, 2
// fathoms; kind 1 temperature unit: 0 degrees C, 1 degrees F),
// FFI_SetCalibrationParameter (0, millimetres: the keel offset),
// FFI_Depth_DBUpdate and FFI_Temp_DBUpdate come with ffi.h.
// A fishfinder result as a status word.
QMX_Status Handle_FF_Error(int32_t result);
// The fishfinder's depth or water temperature in the navigation data marked
// invalid.
void ff_ResetDepthNMEADB(void);
void ff_ResetTempNMEADB(void);
// The stored range limits taken into the fishfinder's edit values; the
// sonar features refreshed with new limits.
QMX_Status ff_FormatUprLwrLimits(FrontEndDB *ctx);
QMX_Status ff_UpdateSnrFtrsElem(FrontEndDB *ctx, double upper, double lower);
