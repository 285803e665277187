// The tick clock: ticks of 10 ms, the tick sleep, and a clock that tests
// drive by hand. It needs nothing else of the kernel, so the device layer
// times its waits with it as the task kernel does (kernel/tasks/qmx.h
// includes it).
//
//   uint32_t start = Qmx_Retrieve_Clock();
//   while (!Ready() && Qmx_Retrieve_Clock() - start < 103) Qmx_Sleep(1);
#pragma once

#include <cstdint>

// Ticks of 10 ms from an arbitrary origin on the monotonic clock; wraps.
uint32_t Qmx_Retrieve_Clock(void);
// Sleeps n ticks (0 returns at once). A signal does not cut the sleep
// short. Returns 0 (-1 only if the platform refuses the sleep).
int Qmx_Sleep(uint32_t ticks);
// Sleeps until the clock reads `tick` (returns at once when it already has
// or is past it: a difference of more than 2^31 ticks counts as past). A
// task that paces itself this way keeps its period whatever its own work
// takes. Returns as Qmx_Sleep; on the test clock it counts as one sleep.
int Qmx_SleepUntil(uint32_t tick);

// Test clock. While enabled, Qmx_Retrieve_Clock returns a counter that only
// moves through qmx_TestClockAdvance, and Qmx_Sleep(n) returns once the
// counter has moved n ticks past its value at the call. Tests drive
// time-outs of thousands of ticks this way in milliseconds. Enabling again
// sets the counter and releases every sleeper, as disabling does.
void qmx_TestClockEnable(uint32_t start);
void qmx_TestClockDisable(void);
// True while the test clock is enabled: the timed waits then poll tick by
// tick on it; otherwise they block on their object until the time-out.
bool qmx_TestClockOn(void);
void qmx_TestClockAdvance(uint32_t ticks);

// Number of Qmx_Sleep calls with n > 0 that have begun on the test clock
// since it was enabled, and a wait (at most 10 s of real time) until that
// number reaches `count`; false when it did not. Sleeps of every thread
// count. A test uses these to step a polling wait attempt by attempt:
//   qmx_TestClockWaitSleeps(1); qmx_TestClockAdvance(1);  // first sleep over
uint32_t qmx_TestClockSleeps(void);
bool qmx_TestClockWaitSleeps(uint32_t count);
