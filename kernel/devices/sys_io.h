// Small helpers shared by the device layer: time limits on the tick clock,
// waiting for input, and the one-number attribute files of the drivers.
// Every path given here is a board path and goes through the resolver.
#pragma once

#include <cstddef>
#include <cstdint>

// A time limit on the tick clock (Qmx_Retrieve_Clock, 10 ms ticks), so that
// tests drive it with the kernel's test clock.
struct sys_Deadline {
  bool unlimited;
  uint32_t end;  // tick at which the limit is reached
};

// The limit `milliseconds` from now (rounded up to whole ticks); a negative
// value means no limit.
sys_Deadline sys_DeadlineAfter(int32_t milliseconds);
bool sys_DeadlinePassed(const sys_Deadline &d);

// Waits until `fd` has input (or a hang-up or error to report) or the limit
// passes: 1 input, 0 time up, -1 the wait itself failed. On the real clock
// a limited wait blocks in poll(2) until the limit; on the test clock it
// looks once, then once after each Qmx_Sleep(1) until the limit, so that a
// test steps it tick by tick (qmx_TestClockWaitSleeps, then
// qmx_TestClockAdvance(1)).
int sys_WaitReadable(int fd, const sys_Deadline &d);

// Sleeps until the limit has passed (an unlimited one: for ever): on the
// real clock in sleeps as long as the time left, on the test clock tick by
// tick.
void sys_SleepUntil(const sys_Deadline &d);

// Opens a board path with open(2) flags; the descriptor or -1.
int sys_OpenPath(const char *board_path, int flags);

// Opens an input device read-only and non-blocking. A FIFO standing in for
// the device in a host tree is opened read-write instead, so that it never
// reports an end of file when a writer closes. The descriptor or -1.
int sys_OpenInputDevice(const char *board_path);

// Reads one decimal number from a driver attribute file; 0 or -1.
int sys_ReadNumberFile(const char *board_path, long *out);

// Writes bytes to a driver attribute file from its start (the file is
// opened, written and closed); 0 or -1.
int sys_WriteAttrFile(const char *board_path, const void *bytes, size_t count);

// Writes the character '1' (on non-zero) or '0' and a zero byte to a switch
// line; 0 or -1.
int sys_WriteSwitchLine(const char *board_path, int on);
