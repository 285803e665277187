// The engine pinging the sonar stand-in with its real threads: the
// measurements, the status record brought in line, the depth alarm's
// latch, the automatic ping rate, a module that stops or hangs up, and the
// same session played again from the module's recording.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "fishfinder/engine/tests/ff_callback_record.h"
#include "fishfinder/engine/ff_drawmgr.h"
#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/engine/tests/ff_sim_fixture.h"

namespace {

// Waits (real time, at most 20 s) until the condition holds.
template <class F>
bool WaitFor(F condition)
{
  for (int i = 0; i < 2000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// With the clock stopped, moves it on a second at a time, leaving the
// threads up to 200 ms of real time after each step, until the
// condition holds or `seconds` engine seconds have passed.
template <class F>
bool WithinEngineSeconds(int seconds, F condition)
{
  for (int s = 0; s < seconds; ++s) {
    FastClock::Advance(1);
    for (int i = 0; i < 20; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return condition();
}

// With the clock stopped and the module silent, moves the clock on two
// engine seconds, past the 2 s a read of the module's reply waits, then a
// tick at a time (the loop's wait for a message takes one) until the I/O
// loop has judged the silence on the new time and gone round, or has
// ended. Returns the ticks moved, 0 when the loop never went round.
uint32_t StepPastARead()
{
  const int32_t from = gDrawCounter.load();
  uint32_t ticks = 206;
  qmx_TestClockAdvance(ticks);
  for (int i = 0; i < 2000; ++i) {
    if (gDrawCounter.load() > from || FFI_IsInitialized() == 0) return ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    qmx_TestClockAdvance(1);
    ++ticks;
  }
  return 0;
}

// With the clock stopped, moves it on as the running clock does (a tenth
// of an engine second every 10 ms) until the condition holds, but never
// more than `seconds` engine seconds: however slow the threads, no more
// engine time passes than that.
template <class F>
bool RunAtMost(int seconds, F condition)
{
  for (int tenth = 0; tenth < 10 * seconds; ++tenth) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    qmx_TestClockAdvance(10);
  }
  return condition();
}

FF_Measure Measure(int kind)
{
  FF_Measure m = {0, 0.0f};
  FFI_GetMeasure(kind, &m);
  return m;
}

// Waits until the draw thread has taken `n` more columns than now: as many
// pings read, each with its alarms checked before its column was posted.
bool AfterPings(int n)
{
  const int from = gFFDrawMgr.ColumnsTaken();
  return WaitFor([&] { return gFFDrawMgr.ColumnsTaken() >= from + n; });
}

bool DepthIs(float metres)
{
  FF_Measure m = Measure(0);
  return m.valid == 1 && m.value > metres - 0.05f && m.value < metres + 0.05f;
}

class Pinging : public SonarFixture {
 protected:
  void SetUp() override
  {
    SonarFixture::SetUp();
    ff_CallbackReset();
    sim.World().SetQuiet(true);
    sim.World().SetDepth(12.0);
    sim.World().SetTemperature(15.0);
    clock.Run();
  }
  void TearDown() override
  {
    ff_EngineHalt();
    clock.Pause();
    SonarFixture::TearDown();
  }
  void StartPinging()
  {
    ASSERT_EQ(FFI_Init(400, 234, FF_MODE_SERIAL, "/dev/ttySAC2"), FFI_OK);
    ASSERT_EQ(FFI_IsInitialized(), 1);
    ASSERT_EQ(FFI_StartIO(), FFI_OK);
    ASSERT_EQ(FFI_StartDraw(), FFI_OK);
    // A ping every 120 ms (rate 10 would put a LF into every reply, and a
    // recording splits its records at a LF).
    ASSERT_EQ(FFI_SetPingRate(12), FFI_OK);
    ASSERT_EQ(FFI_SetChartSpeed(0), FFI_OK);
    ASSERT_TRUE(WaitFor([] { return DepthIs(12.0f); }));
    // The rate reached the module and pinging went on (CTRL-X, PR, CONT):
    // a setting still on its way would meet the trouble a test starts next
    // and hold the I/O loop in its 30 s hand-shake.
    ASSERT_TRUE(WaitFor([this] { return sim.Setting("PR") == "12" && sim.Continuous(); }));
  }
  FastClock clock{100};
};

TEST_F(Pinging, MeasurementsStatusAlarmsAndRecording)
{
  std::string recording = tree.path("/mnt/CF/pings.rec");
  sim.SetRecording(recording);
  StartPinging();
  EXPECT_TRUE(WaitFor([&] { return sim.Continuous(); })) << "CONT again after the settings";
  FF_Measure t = Measure(1);
  EXPECT_EQ(t.valid, 1);
  EXPECT_FLOAT_EQ(t.value, 15.0f);
  EXPECT_TRUE(WaitFor([] { return gFFDrawMgr.ColumnsTaken() > 3; })) << "columns reach the draw thread";

  // A setting reaches the module, and the status record follows its pings.
  ASSERT_EQ(FFI_SetGain(150), FFI_OK);
  EXPECT_TRUE(WaitFor([] {
    FF_BlackboxStatus s;
    FFI_GetBlackboxStatus(&s);
    return s.w[FFBB_GAIN].i == 150 && s.w[FFBB_VALID].i == 1 && s.w[FFBB_PING_RATE].i == 12;
  }));
  EXPECT_EQ(sim.Setting("GAIN"), "150");

  // Deep alarm at 10 m over 12, 13, 9, 12: raised at 12 (each of its two
  // messages clears the latch, so once or twice), not again at 13, the
  // latch cleared at 9, raised again at 12.
  ASSERT_EQ(FFI_SetDepthAlarm(2, 1, 10.0f), FFI_OK);
  ASSERT_TRUE(WaitFor([] { return ff_CallbackRecord().alarms[2] > 0; }));
  ASSERT_TRUE(AfterPings(3));
  const int raised = ff_CallbackRecord().alarms[2];
  for (float depth : {13.0f, 9.0f, 12.0f}) {
    sim.World().SetDepth(depth);
    ASSERT_TRUE(WaitFor([&] { return DepthIs(depth); })) << depth;
    ASSERT_TRUE(AfterPings(3)) << depth;
    EXPECT_EQ(ff_CallbackRecord().alarms[2], depth == 12.0f ? raised + 1 : raised) << depth;
  }
  // The bottom lost: no false shallow alarm from the depth field.
  ASSERT_EQ(FFI_SetDepthAlarm(1, 1, 5.0f), FFI_OK);
  sim.World().SetDepth(-1.0);
  ASSERT_TRUE(WaitFor([] { return Measure(0).valid == 0; }));
  ASSERT_TRUE(AfterPings(3));
  EXPECT_EQ(ff_CallbackRecord().alarms[1], 0);
  sim.World().SetDepth(7.5);
  ASSERT_TRUE(WaitFor([] { return DepthIs(7.5f); }));

  // Replies split across reads are read whole.
  int before = gFFDrawMgr.ColumnsTaken();
  sim.SetSplit(true, 3);
  sim.World().SetDepth(8.5);
  EXPECT_TRUE(WaitFor([] { return DepthIs(8.5f); }));
  // The draw thread takes the columns after the reader has the depth.
  EXPECT_TRUE(WaitFor([&] { return gFFDrawMgr.ColumnsTaken() > before; }));
  sim.SetSplit(false);
  ASSERT_EQ(FFI_Shutdown(), FFI_OK);

  // The recording played in file mode gives the same measurements.
  ff_CallbackReset();
  ASSERT_EQ(FFI_Init(400, 234, FF_MODE_FILE, recording.c_str()), FFI_OK);
  ASSERT_EQ(FFI_IsInitialized(), 1);
  char bb[FF_VERSION_SIZE], sensor[FF_VERSION_SIZE];
  FFI_GetSWVersion(bb, sensor);
  EXPECT_STREQ(bb, "FFSerFileComm communication: no sensor -> simulated");
  ASSERT_EQ(FFI_StartIO(), FFI_OK);
  for (float depth : {12.0f, 13.0f, 9.0f, 7.5f, 8.5f}) EXPECT_TRUE(WaitFor([&] { return DepthIs(depth); })) << depth;
  EXPECT_FLOAT_EQ(Measure(1).value, 15.0f);
  ASSERT_EQ(FFI_Shutdown(), FFI_OK);
}

TEST_F(Pinging, AutomaticRateFollowsTheBoat)
{
  StartPinging();
  ff_CallbackSetBoatSpeed(2.0f);
  ASSERT_EQ(FFI_SetPingMode(1), FFI_OK);
  EXPECT_TRUE(WaitFor([&] { return sim.Setting("PR") == "22"; }));
  ff_CallbackSetBoatSpeed(10.0f);
  EXPECT_TRUE(WaitFor([&] { return sim.Setting("PR") == "10"; })) << "clamped from 4";
  ff_CallbackSetBoatSpeed(0.0f);
  EXPECT_TRUE(WaitFor([&] { return sim.Setting("PR") == "33"; }));
  EXPECT_NE(sim.Received().find("PR 33\r"), std::string::npos);
  EXPECT_TRUE(WaitFor([&] { return sim.Continuous(); })) << "CONT follows the rate";

  // An engine started again pings at the rate it is given: the automatic
  // rate was the earlier engine's.
  ASSERT_EQ(FFI_Shutdown(), FFI_OK);
  StartPinging();
  FF_BlackboxStatus s;
  ASSERT_EQ(FFI_GetBlackboxStatus(&s), FFI_OK);
  EXPECT_EQ(s.w[FFBB_PING_MODE].i, 0);
  ASSERT_TRUE(AfterPings(5)) << "past the three engine seconds of the automatic rate";
  EXPECT_EQ(sim.Setting("PR"), "12");
}

TEST_F(Pinging, ModuleHangsUpAndComesBackThenStops)
{
  StartPinging();
  // Its end closed for six engine seconds (past the 2 s between attempts
  // to open the port again), then pings again, within 20 engine seconds
  // more: never the 30 s of a lost module.
  clock.Pause();
  sim.CloseEnd();
  FastClock::Advance(6);
  sim.World().SetDepth(14.0);
  ASSERT_TRUE(sim.ReopenEnd());
  EXPECT_TRUE(RunAtMost(20, [] { return DepthIs(14.0f); })) << "pinging again";
  clock.Run();
  EXPECT_EQ(FFI_IsInitialized(), 1);
  EXPECT_EQ(ff_CallbackRecord().errors[5], 0);

  // It stops answering: lost after 30 s without a ping, reported once. A
  // ping taken on the stopped clock starts the count; one still on the
  // line when the module fell silent is read at the latest in the first
  // step.
  clock.Pause();
  sim.World().SetDepth(15.0);
  ASSERT_TRUE(WaitFor([] { return DepthIs(15.0f); }));
  sim.SetSilent(true);
  uint32_t ticks = 0;
  while (FFI_IsInitialized() && ticks < 40u * 103u) {
    const uint32_t step = StepPastARead();
    ASSERT_NE(step, 0u) << "at " << ticks << " ticks";
    ticks += step;
  }
  const uint32_t seconds = ticks / 103u;
  EXPECT_EQ(FFI_IsInitialized(), 0);
  EXPECT_GE(seconds, 30u);
  EXPECT_LE(seconds, 34u);
  EXPECT_TRUE(WaitFor([] { return ff_CallbackRecord().errors[5] > 0 && !gFFDrawMgr.Drawing(); }))
      << "the loss reported, draw code 301";
  FastClock::Advance(3);
  EXPECT_EQ(FFI_Shutdown(), FFI_NOT_STARTED);
  // Every engine thread ended: a second report would have been counted.
  ff_EngineHalt();
  EXPECT_EQ(ff_CallbackRecord().errors[5], 1);
}

// Garbage on the line, a silent module or one that hung up: within a few
// seconds the depth and temperature are no longer given as good, to the
// navigation pages too, and they come back with the next good ping.
TEST_F(Pinging, DepthNotValidWhilePingsStop)
{
  StartPinging();
  ASSERT_EQ(FFI_Depth_DBUpdate(1), FFI_OK);
  ASSERT_EQ(FFI_Temp_DBUpdate(1), FFI_OK);
  ASSERT_TRUE(WaitFor([] { return ff_CallbackRecord().lastDepth > 11.9f; }));
  struct Trouble {
    const char *name;
    std::function<void(SonarSim &, bool)> set;
  };
  const Trouble troubles[] = {
      {"garbage", [](SonarSim &s, bool on) { s.SetGarbage(on); }},
      {"silent", [](SonarSim &s, bool on) { s.SetSilent(on); }},
      {"hung up", [](SonarSim &s, bool on) { on ? s.CloseEnd() : (void)s.ReopenEnd(); }},
  };
  float depth = 12.0f;
  for (const Trouble &t : troubles) {
    clock.Pause();
    t.set(sim, true);
    // Marked within a few engine seconds: three without a ping, and room
    // for a ping the reader was still taking when the trouble began.
    EXPECT_TRUE(WithinEngineSeconds(8, [] {
      const FFCallbackRecord r = ff_CallbackRecord();
      return Measure(0).valid == 0 && Measure(1).valid == 0 && r.lastDepth == -1.0f && r.lastTemp <= -200.0f;
    })) << t.name;
    depth += 1.0f;
    sim.World().SetDepth(depth);
    t.set(sim, false);
    clock.Run();
    EXPECT_TRUE(WaitFor([&] { return DepthIs(depth) && ff_CallbackRecord().lastDepth > depth - 0.1f; })) << t.name;
  }
  EXPECT_EQ(ff_CallbackRecord().errors[5], 0);
}

}  // namespace
