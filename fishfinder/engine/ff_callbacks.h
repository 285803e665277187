// How the engine reaches the front end: errors of the sonar link, alarms,
// the boat's speed and the depth and temperature for the navigation data.
// They run in the engine's I/O thread (feFFError(4) in the thread that
// calls FFI_Init).
#pragma once

#include <cstdint>

// 4: the module does not answer at start; 5: the connection was lost.
uint32_t feFFError(int32_t code, const char *text);
// 0 fish, 1 shallow water, 2 deep water.
uint32_t feFFAlarm(int32_t kind);
// The boat's speed in metres per second.
uint32_t feGetBoatSpeed(float *speed);
// -1.0: no depth; -200.0: no temperature.
uint32_t feSetDepthNMEADB(float depth);
uint32_t feSetTempNMEADB(float temperature);

// Until the fishfinder page is built the callbacks only keep what they were
// given; tests read it here and set the boat's speed.
struct FFCallbackRecord {
  int32_t errors[8];        // calls of feFFError by code (0-7)
  int32_t alarms[3];        // calls of feFFAlarm by kind
  int32_t depthCalls, tempCalls;
  float lastDepth, lastTemp;
  float boatSpeed;          // what feGetBoatSpeed gives
};
// A copy taken under the record's lock; the reset clears everything.
FFCallbackRecord ff_CallbackRecord(void);
void ff_CallbackReset(void);
void ff_CallbackSetBoatSpeed(float metresPerSecond);
