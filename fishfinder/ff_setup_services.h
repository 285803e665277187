// What the setup pages use of the fishfinder: its units, keel offset,
// range limits and whether it is the depth or temperature source.
#pragma once

#include <cstdint>

#include "fishfinder/engine/ffi.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

// The engine's FFI_SetUnit (kind 0 depth unit: code 1 metres, 0 feet, 2
// fathoms; kind 1 temperature unit: 0 degrees C, 1 degrees F),
// FFI_SetCalibrationParameter (0, millimetres: the keel offset),
// FFI_Depth_DBUpdate and FFI_Temp_DBUpdate come with ffi.h.
// An engine result as a status word: success stays, a code with bit 0x40000
// becomes fatal (0x40002 -> 0x04002092), any other a warning (1 ->
// 0x14002091). It only maps; the callers go on whatever it gives.
QMX_Status Handle_FF_Error(uint32_t result);
// The fishfinder's depth or water temperature in both navigation pages
// zeroed and marked as never received; the first failing page lock or
// unlock, else the last unlock's status.
QMX_Status ff_ResetDepthNMEADB(void);
QMX_Status ff_ResetTempNMEADB(void);
// The stored range limits snapped to the depth table of the record's unit
// (rounded up to the next depth, above the last but one the deepest). After
// a depth-unit change: the given limits (the engine's while the range is
// not Manual and the engine reports valid ones) snapped, stored and sent.
QMX_Status ff_FormatUprLwrLimits(FrontEndDB *ctx);
QMX_Status ff_UpdateSnrFtrsElem(FrontEndDB *ctx, double upper, double lower);
