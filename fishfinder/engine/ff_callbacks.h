// How the engine reaches the front end: errors of the sonar link, alarms,
// the boat's speed and the depth and temperature for the navigation data.
// They run in the engine's I/O thread (an error of code 4 in the thread
// that calls FFI_Init).
//
// The engine owns this table and includes nothing above it; the shell fills
// it at start (shell/startup/sh_upcalls.h) with the fishfinder page's calls,
// before any task runs; the engine's tests fill it with their own. A slot
// left empty (the engine alone) takes what is said at the slot.
//
//   static const FfUpcalls upcalls = {.error = feFFError, .alarm = feFFAlarm};
//   ff_SetUpcalls(&upcalls);   // used in place: the table must outlive its use
#pragma once

#include <cstdint>

struct FfUpcalls {
  // 4: the module does not answer at start; 5: the connection was lost.
  // Empty: not reported.
  uint32_t (*error)(int32_t code, const char *text);
  // 0 fish, 1 shallow water, 2 deep water. Empty: not raised.
  uint32_t (*alarm)(int32_t kind);
  // The boat's speed in metres per second. Empty: 0, no speed known.
  uint32_t (*boatSpeed)(float *speed);
  // -1.0: no depth; -200.0: no temperature. Empty: not written.
  uint32_t (*setDepth)(float depth);
  uint32_t (*setTemperature)(float temperature);
};

// Sets the table the engine calls through (null: every slot empty). The
// table is used in place, not copied, and may be set again while the
// engine's threads run.
void ff_SetUpcalls(const FfUpcalls *upcalls);
// The table in use; never null (an empty one when none was set).
const FfUpcalls *ff_GetUpcalls(void);

// The engine's calls through the table, each what its slot says when empty.
void ff_ReportError(int32_t code, const char *text);
void ff_ReportAlarm(int32_t kind);
float ff_BoatSpeed(void);
void ff_ReportDepth(float depth);
void ff_ReportTemperature(float temperature);
