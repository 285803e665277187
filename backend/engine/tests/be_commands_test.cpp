// The navigation engine's commands on the COMMAND queue.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>

#include "backend/engine/tests/be_engine_world.h"

namespace {

using W = EngineWorld::Words;

// Queues one command and has the engine take it at once. The result is that of
// Process_FrontEnd_Cmds: success, ignored or an error.
QMX_Status Process(NavEngineContext *c, uint32_t id, const W &p = W())
{
  EngineWorld::Command(id, p);
  return Process_FrontEnd_Cmds(c);
}

}  // namespace

TEST(EngineCommands, OnlyStartUpIsTakenBeforeStartUp)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  EngineWorld w;
  NavEngineContext c;
  // Uses the bare initialisation and not Running(), because the state before start-up is what is
  // tested here.
  ASSERT_EQ(QMX_SUCCESS, NavEngine_Init(&c));
  // With a wait of 0 the engine takes the next command without delay.
  c.commandWait = 0;

  // A command that comes too early still returns success; that it was dropped shows only in the
  // unchanged request and state.
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_DATA_REQUEST, W().u(BE_KIND_FIX).u(1).u(1)));
  EXPECT_EQ(0u, c.request[BE_KIND_FIX].on);
  EXPECT_EQ((uint32_t)BE_STATE_NOT_STARTED, c.state);

  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_STARTUP, W().u(1)));
  EXPECT_EQ((uint32_t)BE_STATE_RUNNING, c.state);
  EXPECT_EQ(0u, c.previousState);
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_DATA_REQUEST, W().u(BE_KIND_FIX).u(1).u(1)));
  EXPECT_EQ(1u, c.request[BE_KIND_FIX].on);
  // The period arrives in seconds and is stored as ticks, 103 to the second. With lastDue at 0 the
  // new request is due as soon as the clock has passed 103.
  EXPECT_EQ(103u, c.request[BE_KIND_FIX].period);
  EXPECT_EQ(0u, c.request[BE_KIND_FIX].lastDue);
}

TEST(EngineCommands, ParametersOutsideWhatTheEngineCanTakeAreIgnored)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  EngineWorld w;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Several entries sit just past a limit. The period of 0x7FFFFFFF seconds times 103 does not fit
  // 32 bits, and the shutdown wait of 0x80000000 would wrap to 0 when doubled into ticks. NaN has
  // cases of its own because every ordered comparison with it is false, so a plain range check can
  // let it through.
  struct Case {
    const char *what;
    uint32_t id;
    W p;
  } cases[] = {
      {"data kind 14", BE_CMD_DATA_REQUEST, W().u(14).u(1).u(1)},
      {"data on word 2", BE_CMD_DATA_REQUEST, W().u(0).u(1).u(2)},
      {"period overflowing the tick count", BE_CMD_DATA_REQUEST, W().u(0).u(0x7FFFFFFF).u(1)},
      {"navigation alarm index 4", BE_CMD_SET_ALARM, W().u(0x4004).u(1)},
      {"user alarm index 9", BE_CMD_SET_ALARM, W().u(0x8009).u(1).d(-1).d(1)},
      {"user alarm on word 7", BE_CMD_SET_ALARM, W().u(0x8002).u(7).d(-1).d(1)},
      {"user alarm limit NaN", BE_CMD_SET_ALARM, W().u(0x8002).u(1).d(nan).d(1)},
      {"sensor request 17", BE_CMD_SENSOR_REQUEST, W().u(17)},
      {"latitude trim NaN", BE_CMD_GPS_TRIM, W().d(nan).d(0).d(0).u(0).u(0)},
      {"longitude trim 400", BE_CMD_GPS_TRIM, W().d(0).d(400).d(0).u(0).u(0)},
      {"variation infinite", BE_CMD_GPS_TRIM, W().d(0).d(0).d(inf).u(0).u(0)},
      {"variation mode 3", BE_CMD_MAGVAR_MODE, W().u(3)},
      {"line bearing infinite", BE_CMD_MANUAL_MODE, W().u(1).d(inf).u(0).u(0)},
      {"line origin beyond the chart", BE_CMD_MANUAL_MODE, W().u(1).d(90).u(0).u(0x7FFFFFFF)},
      {"follow on word 5", BE_CMD_FOLLOW_MODE, W().u(5).u(2).u(0).u(0).u(100).u(100)},
      {"leg target beyond the chart", BE_CMD_FOLLOW_MODE, W().u(1).u(2).u(0).u(0).u(30000000).u(0)},
      {"input switch 2", BE_CMD_NMEA_IO_ENABLE, W().u(2)},
      {"shutdown wait beyond a tick count", BE_CMD_SHUTDOWN, W().u(0x80000000)},
  };
  for (const Case &k : cases) {
    // Each case starts from a fresh context, so one case cannot hide or cause the failure of
    // another.
    NavEngineContext c;
    EngineWorld::Running(&c);
    NavEngineContext before = c;
    EXPECT_EQ(BE_CMD_IGNORED, Process(&c, k.id, k.p)) << k.what;
    // Compares the whole context, so a handler that stores some parameters before it rejects a
    // later one fails here, and a field added to the context is covered too.
    EXPECT_EQ(0, std::memcmp(&before, &c, sizeof c)) << k.what;
  }
  // Nothing was requested of the output task either.
  uint32_t bits = 0;
  // Accepted sensor commands raise event 0x200 for the output task. None may be pending after the
  // rejected ones.
  EXPECT_EQ(QMX_NOTHING, Retrieve_Event(NMEA_EV, 0x200, &bits, 0));
}

TEST(EngineCommands, AnIdWithoutHandlerIsFatal)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  EngineWorld w;
  NavEngineContext c;
  EngineWorld::Running(&c);
  // An unknown id gives an error of its own, unlike known commands with bad parameters, which
  // return BE_CMD_IGNORED.
  EXPECT_EQ(BE_ERR_NO_HANDLER, Process(&c, 12));
}

TEST(EngineCommands, AnyCommandAfterShutDownRestoresTheStateAndIsExecuted)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  EngineWorld w;
  NavEngineContext c;
  EngineWorld::Running(&c);
  // Differs from the running state on purpose: shutdown must save the current state over it, or
  // the later command would restore NOT_STARTED.
  c.previousState = BE_STATE_NOT_STARTED;

  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_SHUTDOWN, W().u(50)));
  EXPECT_EQ((uint32_t)BE_STATE_SHUT_DOWN, c.state);
  // The wait is doubled into ticks: 50 becomes 100.
  EXPECT_EQ(100u, c.commandWait);
  // A second shutdown changes nothing.
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_SHUTDOWN, W().u(7)));
  // A second shutdown that took effect would leave 14 here.
  EXPECT_EQ(100u, c.commandWait);

  c.commandWait = 0;  // take the next command at once
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_DATA_REQUEST, W().u(BE_KIND_TIME).u(0).u(1)));
  EXPECT_EQ((uint32_t)BE_STATE_RUNNING, c.state);
  // Leaving shutdown also sets the command wait back to 10, replacing the 0 set above.
  EXPECT_EQ(10u, c.commandWait);
  EXPECT_EQ(1u, c.request[BE_KIND_TIME].on);
}

TEST(EngineCommands, TrimModesRequestsAndAlarmsAreStored)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  EngineWorld w;
  NavEngineContext c;
  EngineWorld::Running(&c);

  // The last word packs minutes in the low byte (0x0F = 15) and seconds in the next (0x1E = 30).
  // The hours are a full signed word.
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_GPS_TRIM, W().d(0.01).d(-0.02).d(3.5).u((uint32_t)-2).u(0x1E0F)));
  EXPECT_EQ(0.01, c.trim.latOffset);
  EXPECT_EQ(-0.02, c.trim.lonOffset);
  EXPECT_EQ(3.5, c.trim.magVar);
  EXPECT_EQ(-2, c.trim.timeHours);
  EXPECT_EQ(15, c.trim.timeMinutes);
  EXPECT_EQ(30, c.trim.timeSeconds);
  // A negative offset signs every part: -3:30:00 arrives as -3, -30, 0.
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_GPS_TRIM, W().d(0.0).d(0.0).d(0.0).u((uint32_t)-3).u(0x00E2)));
  // The low byte 0xE2 has to be read as a signed byte, which gives -30; read unsigned it would be
  // 226 minutes.
  EXPECT_EQ(-3, c.trim.timeHours);
  EXPECT_EQ(-30, c.trim.timeMinutes);
  EXPECT_EQ(0, c.trim.timeSeconds);

  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_MAGVAR_MODE, W().u(2)));
  EXPECT_EQ(2u, c.trim.varMode);

  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_MANUAL_MODE, W().u(1).d(90.0).u(1000).u((uint32_t)-2000)));
  EXPECT_EQ(1u, c.manual.on);
  EXPECT_EQ(90.0, c.manual.bearing);
  EXPECT_EQ(1000, c.manual.originX);
  EXPECT_EQ(-2000, c.manual.originY);
  // The phase is set to new along with the parameters, both here and for the follow mode below.
  EXPECT_EQ((uint32_t)BE_PHASE_NEW, c.manual.phase);

  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_FOLLOW_MODE, W().u(1).u(0xABCD0003).u(1).u(2).u((uint32_t)-3).u(4)));
  EXPECT_EQ(1u, c.follow.mode);
  // Only the low 16 bits of the word are the index, so 0xABCD0003 gives 3.
  EXPECT_EQ(3, c.follow.targetIndex);
  EXPECT_EQ(-3, c.follow.targetX);
  EXPECT_EQ((uint32_t)BE_PHASE_NEW, c.follow.phase);

  // Stands for a round of satellite groups broken off halfway. A new request must reset it to 0,
  // so that sending starts with a fresh snapshot.
  c.satellites.nextGroup = 2;
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_DATA_REQUEST, W().u(BE_KIND_SATELLITES).u(10).u(1)));
  // 10 seconds times 103 ticks.
  EXPECT_EQ(1030u, c.request[BE_KIND_SATELLITES].period);
  EXPECT_EQ(0u, c.satellites.nextGroup);

  // A limit set again clears its shown flag, so it can be raised again.
  c.userAlarm[2].shown = 1;
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_SET_ALARM, W().u(0x8002).u(1).d(-0.1).d(0.1)));
  EXPECT_EQ(1u, c.userAlarm[2].on);
  EXPECT_EQ(-0.1, c.userAlarm[2].low);
  EXPECT_EQ(0.1, c.userAlarm[2].high);
  EXPECT_EQ(0u, c.userAlarm[2].shown);
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_SET_ALARM, W().u(0x4001).u(0)));
  EXPECT_EQ(0u, c.navAlarm[1].on);
  // Another alarm group is not the engine's: nothing changes.
  NavEngineContext before = c;
  // A foreign alarm group returns success and not BE_CMD_IGNORED, so the unchanged context is what
  // proves that it was left alone.
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_SET_ALARM, W().u(0x2001).u(1)));
  EXPECT_EQ(0, std::memcmp(&before, &c, sizeof c));
}

TEST(EngineCommands, SensorBoxCommandsFillThePoolAndTellTheOutputTask)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  EngineWorld w;
  NavEngineContext c;
  EngineWorld::Running(&c);
  SensorBoxPool *pool = &EngineWorld::page6()->sensorPool;
  uint32_t bits = 0;

  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_SENSOR_INIT, W().u(1).u(250)));
  EXPECT_EQ(250, pool->rate[1].rate);
  // The handler fills the pool and marks the entry for sending; the event checked next tells the
  // output task that there is something to send.
  EXPECT_EQ(1u, pool->rate[1].send);
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Event(NMEA_EV, 0x200, &bits, 0));

  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_SET_ALTIMETER, W().u((uint32_t)-120)));
  // The altitude travels as an unsigned word and must come back as a signed value.
  EXPECT_EQ(-120, pool->hdaAltitude);
  EXPECT_EQ(0u, pool->hdaUnit);
  EXPECT_EQ(1u, pool->hdaSend);
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Event(NMEA_EV, 0x200, &bits, 0));

  // A record left from an earlier log. The request for a new log must reset its status, so that
  // old and new records are not mixed.
  pool->logRecord[7] = 101325;
  pool->logRecordStatus[7] = SB_VALID;
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_SENSOR_REQUEST, W().u(1)));
  EXPECT_EQ(1u, pool->request[1]);
  EXPECT_EQ(SB_NEVER_SET, pool->logRecordStatus[7]);
  // This flag makes SensorManager deliver the next complete log, even one it has delivered before.
  EXPECT_EQ(1u, GetBDLReqFlag());
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Event(NMEA_EV, 0x200, &bits, 0));
}

namespace {

// Counted up by the two tasks and read by the test at the same time, hence atomic.
std::atomic<uint32_t> inputTurns{0}, outputTurns{0};

void *CountingInput(void *)
{
  // Released before the loop, which never returns. It is the semaphore that Create_QMX_Task is
  // given for this task.
  Release_Semaphore(EI1_INT);
  for (;;) {
    inputTurns++;
    Qmx_Sleep(1);
  }
}

void *CountingOutput(void *)
{
  Release_Semaphore(EO_INIT);
  for (;;) {
    outputTurns++;
    Qmx_Sleep(1);
  }
}

// Tells whether a task runs by watching its counter over a sleep of 10, while the task sleeps 1
// per turn. A running task so has several turns in which to be seen.
bool Moving(std::atomic<uint32_t> &turns)
{
  uint32_t before = turns;
  Qmx_Sleep(10);
  return turns != before;
}

}  // namespace

TEST(EngineCommands, SwitchingNmeaOffStopsTheFirstInputAndTheOutputTask)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  EngineWorld w;
  // The semaphores have to exist before the tasks, which release them as their first act.
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(EI1_INT, "EI1_INT", 0));
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(EO_INIT, "EO_INIT", 0));
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Task(EXT_IN1, "EXT_IN1", CountingInput, 1, nullptr, 4096, 70, EI1_INT));
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Task(EXT_OUT, "EXT_OUT", CountingOutput, 6, nullptr, 4096, 60, EO_INIT));
  NavEngineContext c;
  EngineWorld::Running(&c);

  // Switching on while running changes nothing.
  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_NMEA_IO_ENABLE, W().u(1)));
  EXPECT_EQ((uint32_t)BE_STATE_RUNNING, c.state);
  EXPECT_TRUE(Moving(inputTurns));

  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_NMEA_IO_ENABLE, W().u(0)));
  EXPECT_EQ((uint32_t)BE_STATE_IO_SUSPENDED, c.state);
  // Suspending sets both states alike, unlike shutdown, which keeps the former state for the next
  // command to restore.
  EXPECT_EQ(c.state, c.previousState);
  EXPECT_FALSE(Moving(inputTurns));
  EXPECT_FALSE(Moving(outputTurns));

  EXPECT_EQ(QMX_SUCCESS, Process(&c, BE_CMD_NMEA_IO_ENABLE, W().u(1)));
  EXPECT_EQ((uint32_t)BE_STATE_RUNNING, c.state);
  // Both counters move again, so the tasks were halted and resumed where they stood.
  EXPECT_TRUE(Moving(inputTurns));
  EXPECT_TRUE(Moving(outputTurns));
  // Both tasks loop without end, so the test ends the run itself instead of waiting for them to
  // return.
  ipc_EndRun();
}
