// The navigation engine as a task: commands on COMMAND as the front end
// sends them, a back-end page filled as the output task would, and the
// ANSWER bodies and alarms that come out, field by field.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>

#include "backend/engine/tests/be_engine_world.h"

namespace {

using W = EngineWorld::Words;

// Everything the engine sent since the last look.
struct Outbox {
  std::vector<AlarmMsg> alarms;
  std::vector<BackEndDataMsg> answers;

  void Collect()
  {
    for (const AlarmMsg &a : EngineWorld::Alarms()) alarms.push_back(a);
    for (const BackEndDataMsg &m : EngineWorld::Answers()) answers.push_back(m);
  }
  // Collects until `done` holds, for at most 10 s of real time.
  bool Until(const std::function<bool()> &done)
  {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      Collect();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Waits until the nth alarm with this code and state has come.
  bool Alarm(uint32_t code, uint32_t state, size_t nth = 1)
  {
    return Until([&] { return Count(code, state) >= nth; });
  }
  // The newest body of a kind that satisfies `ok`, waiting for one.
  bool Body(uint32_t kind, BackEndDataMsg *out, const std::function<bool(const BackEndDataMsg &)> &ok)
  {
    answers.clear();
    return Until([&] {
      for (const BackEndDataMsg &m : answers)
        if (m.kind == kind && ok(m)) {
          *out = m;
          return true;
        }
      return false;
    });
  }
  size_t Count(uint32_t code, uint32_t state) const
  {
    size_t n = 0;
    for (const AlarmMsg &a : alarms) n += a.code == code && a.state == state;
    return n;
  }
};

const double kNmLon43 = 1.0 / 60.0 / std::cos(43.0 / 57.29577951308232);

}  // namespace

TEST(EngineTask, FollowsALegAndRaisesAndClearsItsAlarms)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  EngineWorld world;
  FastClock clock;
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Task(NAV_ENG, "NAV_ENG", Task_Navigation_Engine, 2, nullptr, 8192, 50, NE_INIT));
  Outbox out;

  // Start-up as the front end does it.
  EngineWorld::Command(BE_CMD_STARTUP, W().u(1));
  EngineWorld::Command(BE_CMD_NMEA_IO_ENABLE, W().u(1));
  EngineWorld::Command(BE_CMD_GPS_TRIM, W().d(0).d(0).d(0).u(0).u(0));
  EngineWorld::Command(BE_CMD_MAGVAR_MODE, W().u(0));
  EngineWorld::Command(BE_CMD_SET_ALARM, W().u(0x8002).u(1).d(-0.05).d(0.05));
  EngineWorld::Command(BE_CMD_DATA_REQUEST, W().u(BE_KIND_FIX).u(1).u(1));
  EngineWorld::Command(BE_CMD_DATA_REQUEST, W().u(BE_KIND_USUAL_NAV).u(2).u(1));
  EngineWorld::Command(BE_CMD_DATA_REQUEST, W().u(BE_KIND_SPECIAL_NAV).u(2).u(1));
  // Another limit set by the user (compared with 0): raised at once.
  EngineWorld::Command(BE_CMD_SET_ALARM, W().u(0x8005).u(1).d(0.5).d(1.0));

  // No GPS yet: no fix, reported at once; the fix body has no position.
  ASSERT_TRUE(out.Alarm(0x2001, 1));
  ASSERT_TRUE(out.Alarm(0x8005, 1));
  BackEndDataMsg m;
  ASSERT_TRUE(out.Body(BE_KIND_FIX, &m, [](const BackEndDataMsg &) { return true; }));
  EXPECT_EQ(0u, m.body.fix.latFlag);

  // The GPS on the leg's start, heading east at 6 knots.
  EngineWorld::SetFix(43.0, 5.0, 90.0, 6.0);
  ASSERT_TRUE(out.Alarm(0x2001, 0));
  ASSERT_TRUE(out.Body(BE_KIND_FIX, &m, [](const BackEndDataMsg &b) { return b.body.fix.latFlag == 1; }));
  EXPECT_EQ(43.0, (double)m.body.fix.latitude);
  EXPECT_EQ(5.0, (double)m.body.fix.longitude);
  EXPECT_EQ(90.0, (double)m.body.fix.cog);
  EXPECT_EQ(6.0, (double)m.body.fix.sog);
  EXPECT_EQ(1u, m.body.fix.cogFlag);
  EXPECT_EQ(1u, m.body.fix.sogFlag);
  EXPECT_EQ(0u, m.body.fix.magVarFlag);

  // Navigation bodies are sent only while a leg is followed.
  for (const BackEndDataMsg &a : out.answers) EXPECT_NE((uint32_t)BE_KIND_USUAL_NAV, a.kind);

  // Follow the leg to a target 6 NM east (as route following sends it).
  const MeterPos prev = be_Metres(43.0, 5.0), target = be_Metres(43.0, 5.0 + 6 * kNmLon43);
  EngineWorld::Command(BE_CMD_FOLLOW_MODE, W().u(1).u(4).u(prev.x).u(prev.y).u(target.x).u(target.y));
  ASSERT_TRUE(out.Body(BE_KIND_USUAL_NAV, &m, [](const BackEndDataMsg &b) { return b.body.usualNav.rng > 5.0; }));
  const UsualNavBody &u = m.body.usualNav;
  EXPECT_NEAR(90.0, (double)u.bod, 0.01);
  EXPECT_NEAR(6.0, (double)u.rng, 0.05);
  EXPECT_NEAR(90.0, (double)u.brg, 0.01);
  EXPECT_NEAR(0.0, (double)u.xte, 0.001);
  EXPECT_NEAR(3600, u.ttg.hours * 3600 + u.ttg.minutes * 60 + u.ttg.seconds, 40);  // 6 NM at 6 kn
  EXPECT_EQ(1u, u.rngFlag);
  EXPECT_EQ(1u, u.ttgFlag);
  ASSERT_TRUE(out.Body(BE_KIND_SPECIAL_NAV, &m, [](const BackEndDataMsg &) { return true; }));
  EXPECT_NEAR(6.0, (double)m.body.specialNav.smg, 0.01);
  EXPECT_NEAR(6.0, (double)m.body.specialNav.wcv, 0.01);
  EXPECT_NEAR(0.0, (double)m.body.specialNav.hts, 0.01);

  // 0.1 NM north of the leg: the cross-track limit alarm, then back.
  EngineWorld::SetFix(43.0 + 0.1 / 60.0, 5.0 + 2 * kNmLon43, 90.0, 6.0);
  ASSERT_TRUE(out.Alarm(0x8002, 1));
  ASSERT_TRUE(out.Body(BE_KIND_USUAL_NAV, &m, [](const BackEndDataMsg &b) { return b.body.usualNav.xte > 0.05; }));
  EXPECT_NEAR(0.1, (double)m.body.usualNav.xte, 0.002);
  EngineWorld::SetFix(43.0 + 0.01 / 60.0, 5.0 + 3 * kNmLon43, 90.0, 6.0);
  ASSERT_TRUE(out.Alarm(0x8002, 0));
  EXPECT_EQ(1u, out.Count(0x8002, 1));

  // Arrival: less than 25 s to go raises the proximity alarm once.
  EngineWorld::SetFix(43.0, 5.0 + 5.97 * kNmLon43, 90.0, 6.0);  // 0.03 NM: 18 s
  ASSERT_TRUE(out.Alarm(0x4000, 1));
  const AlarmMsg *arrival = nullptr;
  for (const AlarmMsg &a : out.alarms)
    if (a.code == 0x4000) arrival = &a;
  EXPECT_EQ(4u, arrival->data[0]);
  EXPECT_EQ((uint32_t)target.x, arrival->data[3]);
  // The front end stops the limit set to 0x8005: no message from the
  // engine (its own setting cleared it), and arrival is reported once.
  EngineWorld::Command(BE_CMD_SET_ALARM, W().u(0x8005).u(0).d(0.5).d(1.0));
  ASSERT_TRUE(out.Body(BE_KIND_FIX, &m, [](const BackEndDataMsg &) { return true; }));
  ASSERT_TRUE(out.Body(BE_KIND_FIX, &m, [](const BackEndDataMsg &) { return true; }));
  EXPECT_EQ(1u, out.Count(0x4000, 1));
  EXPECT_EQ(0u, out.Count(0x8005, 0));

  // The fix is lost: after 515 ticks the no-fix alarm goes out.
  qmx_LockPage(EngineWorld::bkend());
  EngineWorld::page6()->db.positionStatus = NM_EMPTY;
  qmx_UnlockPage(EngineWorld::bkend());
  ASSERT_TRUE(out.Alarm(0x2001, 1, 2));

  // Shut down: nothing more is sent until the next command.
  EngineWorld::Command(BE_CMD_SHUTDOWN, W().u(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  out.Collect();
  out.answers.clear();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  out.Collect();
  EXPECT_TRUE(out.answers.empty());
  EngineWorld::Command(BE_CMD_DATA_REQUEST, W().u(BE_KIND_FIX).u(1).u(1));
  ASSERT_TRUE(out.Body(BE_KIND_FIX, &m, [](const BackEndDataMsg &) { return true; }));
  ipc_EndRun();
}

TEST(EngineTask, AnswersOfAPassGoOutTogetherAndTheirPausesRunInTheNextWait)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  EngineWorld world;
  qmx_TestClockEnable(1000);  // moves only when the test moves it
  NavEngineContext c;
  EngineWorld::Running(&c);
  for (uint32_t kind : {BE_KIND_FIX, BE_KIND_SENSOR, BE_KIND_TIME}) {
    c.request[kind].on = 1;
    c.request[kind].period = kind == BE_KIND_TIME ? 0 : 103;
  }

  // Three kinds due: their answers are all there when the pass ends, with
  // no sleep between them (the clock stands still).
  const uint32_t sleeps = qmx_TestClockSleeps();
  std::atomic<bool> done{false};
  std::thread first([&] {
    NavEngine_Pass(&c);
    done = true;
  });
  for (int i = 0; i < 500 && !done; i++) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(done.load()) << "the pass sleeps between its answers";
  while (!done) {
    qmx_TestClockAdvance(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  first.join();
  EXPECT_EQ(sleeps, qmx_TestClockSleeps());
  std::vector<uint32_t> kinds;
  for (const BackEndDataMsg &m : EngineWorld::Answers()) kinds.push_back(m.kind);
  EXPECT_EQ((std::vector<uint32_t>{BE_KIND_FIX, BE_KIND_SENSOR, BE_KIND_TIME}), kinds);

  // The next pass owes the three pauses: it takes nothing and sends nothing
  // before 30 ticks have passed, then works with the clock after them.
  std::thread pass([&] { NavEngine_Pass(&c); });
  for (uint32_t tick = 1; tick <= 30; tick++) {
    ASSERT_TRUE(qmx_TestClockWaitSleeps(sleeps + tick));
    EXPECT_EQ(0u, FEQ_GetNumberOfMessages(QMX_QUEUE_ANSWER)) << "tick " << tick;
    qmx_TestClockAdvance(1);
  }
  pass.join();
  kinds.clear();
  for (const BackEndDataMsg &m : EngineWorld::Answers()) kinds.push_back(m.kind);
  EXPECT_EQ(std::vector<uint32_t>{BE_KIND_TIME}, kinds);
  EXPECT_EQ(1030u, c.request[BE_KIND_TIME].lastDue);
  EXPECT_EQ(1000u, c.request[BE_KIND_FIX].lastDue);
  qmx_TestClockDisable();
}
