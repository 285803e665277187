// The engine's tests stand in for the front end: their callbacks only keep
// what the engine gave them, and the tests read it here and set the boat's
// speed.
#pragma once

#include <cstdint>

#include "fishfinder/engine/ff_callbacks.h"

struct FFCallbackRecord {
  int32_t errors[8];  // errors reported, by code (0-7)
  int32_t alarms[3];  // alarms raised, by kind
  int32_t depthCalls, tempCalls;
  float lastDepth, lastTemp;
  float boatSpeed;  // the speed the engine is given
};
// A copy taken under the record's lock; the reset clears everything.
FFCallbackRecord ff_CallbackRecord(void);
void ff_CallbackReset(void);
void ff_CallbackSetBoatSpeed(float metresPerSecond);
