// The status machines in the running system: the loader on a fresh host
// tree in simulation (the navigation engine fed by the NMEA simulator), key
// messages on KBD, the test clock moved on quickly.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "backend/engine/tests/be_engine_world.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_context.h"
#include "frontend/keys/fe_keys.h"
#include "kernel/kernel.h"
#include "shell/startup/sh_task_loader.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

bool WaitFor(const std::function<bool()> &done, int seconds = 30)
{
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done();
}

// Every change of the UI status seen, with its previous status and the tick.
// A status that lasts only microseconds may pass unseen; the previous
// status of the next one names it.
class StatusLog {
 public:
  explicit StatusLog(const FrontEndDB *fe) : fe_(fe)
  {
    thread_ = std::thread([this] {
      int32_t last = -1;
      while (!stop_) {
        int32_t s = fe_->status;
        if (s != last) {
          std::lock_guard<std::mutex> lock(m_);
          seen_.push_back({s, fe_->prevStatus, static_cast<int32_t>(Qmx_Retrieve_Clock())});
          last = s;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
    });
  }
  ~StatusLog()
  {
    stop_ = true;
    thread_.join();
  }
  std::vector<int32_t> statuses()
  {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<int32_t> v;
    for (auto &p : seen_)
      if (p.status != 0) v.push_back(p.status);  // 0: before the front end started
    return v;
  }
  // True once the last record is of this status.
  bool last(int32_t status)
  {
    std::lock_guard<std::mutex> lock(m_);
    return !seen_.empty() && seen_.back().status == status;
  }
  // The first record of a status: its previous status and tick.
  std::pair<int32_t, int32_t> first(int32_t status)
  {
    std::lock_guard<std::mutex> lock(m_);
    for (auto &p : seen_)
      if (p.status == status) return {p.previous, p.tick};
    return {-1, -1};
  }

 private:
  const FrontEndDB *fe_;
  std::atomic<bool> stop_{false};
  std::mutex m_;
  struct Seen {
    int32_t status, previous, tick;
  };
  std::vector<Seen> seen_;
  std::thread thread_;
};

void SendKey(uint8_t code)
{
  FeKbdMsg m = {1, code, 0, {0, 0}};
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_KBD, &m));
}

}  // namespace

TEST(StatusesInTheRunningSystem, WelcomeEntryStartUpNavigationPlanAndManOverboard)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  std::string root = startup_NewTree("plotter-status");
  ASSERT_FALSE(root.empty());
  setenv("PLOTTER_ROOT", root.c_str(), 1);
  FastClock clock;
  FrontEndDB *fe = fe_GetFrontendDB();
  StatusLog log(fe);
  ASSERT_EQ(nullptr, Task_Loader(nullptr));

  ASSERT_TRUE(WaitFor([&] { return fe->status == FE_ST_ENTRY; })) << "status " << fe->status;
  // A key first closes a message on screen (the card's "No chart file", the
  // fix alarms of the first fix): ENTER again until the warning is left.
  for (int i = 0; i < 5 && fe->status == FE_ST_ENTRY; ++i) {
    WaitFor([] { return AlarmDescr.shown == FE_ALARM_NONE; });
    SendKey(KC_ENTER);
    SendKey(KC_ENTER | KC_RELEASED);
    WaitFor([&] { return fe->status != FE_ST_ENTRY; }, 3);
  }
  ASSERT_TRUE(WaitFor([&] { return log.last(FE_ST_NAVIGATION); })) << "status " << fe->status;
  std::vector<int32_t> order = log.statuses();
  auto nav = std::find(order.begin(), order.end(), FE_ST_NAVIGATION);
  ASSERT_NE(order.begin(), nav);
  // Start-up may last too short a time for the log to see it, so the
  // previous status of the first navigation record tells where navigation
  // came from: start-up, or navigation itself once the first view after
  // start-up has made the previous status the current one. Straight from the
  // entry status it would be the entry.
  const int32_t previous = log.first(FE_ST_NAVIGATION).first;
  EXPECT_TRUE(previous == FE_ST_STARTUP || previous == FE_ST_NAVIGATION)
      << "navigation from start-up: before it " << *(nav - 1) << ", previous " << previous;
  order.erase(std::remove(order.begin(), order.end(), FE_ST_STARTUP), order.end());
  EXPECT_EQ((std::vector<int32_t>{FE_ST_WELCOME, FE_ST_ENTRY, FE_ST_NAVIGATION}), order);
  EXPECT_GT(log.first(FE_ST_NAVIGATION).second - static_cast<int32_t>(fe->initTick), 206);

  // A cursor key: plan; no key for 30900 ticks: navigation again.
  SendKey(KC_LEFT);
  SendKey(KC_LEFT | KC_RELEASED);
  ASSERT_TRUE(WaitFor([&] { return log.last(FE_ST_PLAN); })) << "status " << fe->status;
  const int32_t planTick = static_cast<int32_t>(Qmx_Retrieve_Clock());
  ASSERT_TRUE(WaitFor([&] { return log.last(FE_ST_NAVIGATION); }, 240)) << "status " << fe->status;
  EXPECT_GE(static_cast<int32_t>(Qmx_Retrieve_Clock()) - planTick, 30900);

  // GOTO held: man overboard.
  SendKey(KC_GOTO);
  EXPECT_TRUE(WaitFor([&] { return log.last(FE_ST_MOB); })) << "status " << fe->status;
  std::vector<int32_t> all = log.statuses();
  EXPECT_EQ((std::vector<int32_t>{FE_ST_NAVIGATION, FE_ST_PLAN, FE_ST_NAVIGATION, FE_ST_MOB}),
            std::vector<int32_t>(all.end() - 4, all.end()));

  unsetenv("PLOTTER_ROOT");
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  ipc_EndRun();
}
