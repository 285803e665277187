// The fishfinder page's answers to the engine's calls up (the engine's
// table, fishfinder/engine/ff_callbacks.h, which the shell fills with
// them): errors of the sonar link, alarms, the boat's speed and the depth
// and temperature for the navigation data. They run in the engine's I/O
// thread (feFFError(4) in the thread that calls FFI_Init).
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// 4: the module does not answer at start; 5: the connection was lost.
uint32_t feFFError(int32_t code, const char *text);
// 0 fish, 1 shallow water, 2 deep water.
uint32_t feFFAlarm(int32_t kind);
// Posts the fishfinder's merge notice to the front end, even when one is
// already waiting. The engine's draw thread posts through ut_CopyOnScreen(1)
// instead, which posts none while one waits; nothing here calls this.
QMX_Status feSendMergeFF(void);
// The boat's speed in metres per second.
uint32_t feGetBoatSpeed(float *speed);
// -1.0: no depth; -200.0: no temperature.
uint32_t feSetDepthNMEADB(float depth);
uint32_t feSetTempNMEADB(float temperature);
