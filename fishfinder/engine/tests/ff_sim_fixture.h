// The engine against the sonar stand-in: a host tree whose dev/ttySAC2 is
// a pseudo-terminal played by SonarSim, and the kernel's test clock run
// fast by a thread of its own (one engine second every few milliseconds),
// so that time-outs of seconds take milliseconds.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "kernel/tasks/qmx.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "tools/common/tl_sonar_sim.h"

// The test clock, moved one engine second (103 ticks) every `stepMs` of
// real time while running; stopped, it stands still.
class FastClock {
 public:
  explicit FastClock(int stepMs = 10) : stepMs_(stepMs) { qmx_TestClockEnable(103000); }
  ~FastClock()
  {
    Pause();
    qmx_TestClockDisable();
  }
  void Run()
  {
    if (thread_.joinable()) return;
    stop_ = false;
    thread_ = std::thread([this] {
      while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs_));
        qmx_TestClockAdvance(103);
      }
    });
  }
  void Pause()
  {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // Engine seconds at once.
  static void Advance(int seconds) { qmx_TestClockAdvance(103u * static_cast<uint32_t>(seconds)); }

 private:
  int stepMs_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class SonarFixture : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sim.Start(tree.path("/dev/ttySAC2"), tree.path("/var/log/sonar.log"))); }
  void TearDown() override { sim.Stop(); }

  TestTree tree;
  SonarSim sim;
};
