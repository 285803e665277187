// What the setup pages use of the fishfinder: its units, keel offset,
// range limits and whether it is the depth or temperature source. Least
// forms until the fishfinder is built: no sonar module answers, every call
// succeeds and changes nothing outside the settings record.
#pragma once

#include <cstdint>

#include "kernel/tasks/qmx_status.h"

struct FrontEndDB;

// Kind 0 depth unit (code 1 metres, 0 feet, 2 fathoms), kind 1 temperature
// unit (0 degrees C, 1 degrees F). A fishfinder result.
int32_t FFI_SetUnit(int32_t kind, int32_t code);
// (0, millimetres): the keel offset.
int32_t FFI_SetCalibrationParameter(int32_t parameter, int32_t value);
// 1: the fishfinder writes its depth (water temperature) into the
// navigation data; 0: it does not.
int32_t FFI_Depth_DBUpdate(int32_t on);
int32_t FFI_Temp_DBUpdate(int32_t on);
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
