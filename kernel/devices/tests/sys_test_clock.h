// Steps the kernel's test clock for a device wait running in another
// thread: each tick is given only once that thread sleeps for it, so the
// tick at which the wait ends is exact.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "kernel/tasks/qmx.h"

class TestTicks {
 public:
  explicit TestTicks(uint32_t start = 1000) : now_(start) { qmx_TestClockEnable(start); }
  ~TestTicks() { qmx_TestClockDisable(); }
  TestTicks(const TestTicks &) = delete;
  TestTicks &operator=(const TestTicks &) = delete;

  // Waits until the waiting thread sleeps, then moves the clock one tick;
  // n times. False when the thread stopped sleeping (its wait ended).
  bool step(uint32_t n = 1)
  {
    for (uint32_t i = 0; i < n; ++i) {
      if (!qmx_TestClockWaitSleeps(sleeps_ + 1)) return false;
      ++sleeps_;
      qmx_TestClockAdvance(1);
      ++now_;
    }
    return true;
  }
  // True when the waiting thread is asleep again (its wait is still on).
  bool waiting() { return qmx_TestClockWaitSleeps(sleeps_ + 1); }
  uint32_t now() const { return now_; }

 private:
  uint32_t sleeps_ = 0;
  uint32_t now_;
};
