// The limit, arrival and AIS managers of the navigation engine and the
// sensor-box step (kinds 11 and 12).
#include <gtest/gtest.h>

#include "backend/engine/sb_protocol.h"
#include "backend/engine/tests/be_engine_world.h"

namespace {

// Fixture for the limit, arrival, AIS and sensor-box steps. A test calls Start() itself, after
// RUN_IN_OWN_IPC_NAMESPACE(), because a SetUp() override would build the world before that macro
// has run. Tests write the shared pages or the context c_, run one manager and then read what
// arrived on a queue.
class AlarmsTest : public ::testing::Test {
 protected:
  void Start()
  {
    world_ = std::make_unique<EngineWorld>();
    EngineWorld::Running(&c_);
  }
  // Goes through the command queue instead of writing c_.userAlarm, so the side effects of the
  // command, such as clearing the shown flag, take place too. Index 2 becomes code 0x8002. A
  // failing ASSERT here leaves this helper but not the calling test.
  void SetLimit(int index, double low, double high, uint32_t on = 1)
  {
    EngineWorld::Command(BE_CMD_SET_ALARM, EngineWorld::Words().u(0x8000 + index).u(on).d(low).d(high));
    ASSERT_EQ(QMX_SUCCESS, Process_FrontEnd_Cmds(&c_));
  }
  void Xte(double v) { ND_SetXte(EngineWorld::page7(), v); }
  // Runs one manager pass over entries first to last, both included, and takes the alarm messages
  // off the queue, so a second Pass() sees new messages only. It uses EXPECT because ASSERT needs
  // a function returning void.
  std::vector<AlarmMsg> Pass(int first = 0, int last = 3)
  {
    EXPECT_EQ(QMX_SUCCESS, User_Alarm_Manager(c_.userAlarm, first, last));
    return EngineWorld::Alarms();
  }

  std::unique_ptr<EngineWorld> world_;
  NavEngineContext c_;
};

}  // namespace

// With limits of -0.05 and 0.05, 0.04 is silent, 0.06 raises the alarm, and 0.05 clears it because
// a value equal to a limit counts as inside. A pass without a change of state sends nothing.
TEST_F(AlarmsTest, CrossTrackLimitIsRaisedAndClearedOnceWithInclusiveLimits)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  SetLimit(2, -0.05, 0.05);
  Xte(0.04);
  EXPECT_TRUE(Pass().empty());
  Xte(0.06);
  std::vector<AlarmMsg> a = Pass();
  ASSERT_EQ(1u, a.size());
  EXPECT_EQ(0x8002u, a[0].code);
  EXPECT_EQ(0x8000u, a[0].group);
  EXPECT_EQ(1u, a[0].state);
  // The message carries each limit as two words, low limit first. The bits travel unchanged, so
  // exact comparison is right.
  EXPECT_EQ(-0.05, ut_DoubleFromWords(a[0].data[0], a[0].data[1]));
  EXPECT_EQ(0.05, ut_DoubleFromWords(a[0].data[2], a[0].data[3]));
  EXPECT_TRUE(Pass().empty());

  Xte(0.05);
  a = Pass();
  ASSERT_EQ(1u, a.size());
  EXPECT_EQ(0u, a[0].state);
  EXPECT_TRUE(Pass().empty());

  // Set again while shown: the alarm goes out again if still outside.
  Xte(-0.07);
  // -0.07 lies below the low limit, so this also covers the lower side of the range.
  ASSERT_EQ(1u, Pass().size());
  SetLimit(2, -0.05, 0.05);
  a = Pass();
  ASSERT_EQ(1u, a.size());
  EXPECT_EQ(1u, a[0].state);
  // Switched off by the front end itself: its setting clears the shown
  // flag, so no message follows.
  SetLimit(2, -0.05, 0.05, 0);
  EXPECT_TRUE(Pass().empty());
}

// No measured value is set for entries 1 and 6, and they are compared as 0: that is outside 0.1 to
// 0.2, so entry 6 is raised, and inside -1 to 1, so entry 1 stays silent.
TEST_F(AlarmsTest, OtherLimitsCompareZeroAndOnlyTheirRangeIsServed)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  SetLimit(6, 0.1, 0.2);
  SetLimit(1, -1.0, 1.0);
  EXPECT_TRUE(Pass(0, 3).empty());  // entry 6 is not in 0-3
  std::vector<AlarmMsg> a = Pass(4, 8);
  ASSERT_EQ(1u, a.size());
  EXPECT_EQ(0x8006u, a[0].code);

  // Written straight into the context, because the set-alarm command ignores such an on word and
  // the manager would not get to see it. Entry 3 being refused also shows that the last index of
  // the range is served.
  c_.userAlarm[3].on = 2;
  EXPECT_EQ(BE_ERR_BAD_SWITCH, User_Alarm_Manager(c_.userAlarm, 0, 3));
  c_.navAlarm[0].on = 5;
  EXPECT_EQ(BE_ERR_BAD_SWITCH, Nav_Alarm_Manager(&c_.navAlarm[0]));
}

TEST_F(AlarmsTest, AnArrivalAlarmIsClearedWhenSwitchedOff)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  // Nothing here switches entry 1 on, so the raise relies on the context as Running() leaves it.
  NavAlarmEntry *e = &c_.navAlarm[1];
  e->targetIndex = -1;
  e->prevX = -5;
  e->targetY = 9;
  ASSERT_EQ(QMX_SUCCESS, Nav_Alarm_Manager(e));
  // The second call finds the alarm already shown and must not add a message.
  ASSERT_EQ(QMX_SUCCESS, Nav_Alarm_Manager(e));
  std::vector<AlarmMsg> a = EngineWorld::Alarms();
  ASSERT_EQ(1u, a.size());
  EXPECT_EQ(0x4001u, a[0].code);
  EXPECT_EQ(1u, a[0].state);
  // The target index goes out as 16 bits, so -1 reads 0xFFFF, while the coordinates keep their
  // full 32-bit two's complement form.
  EXPECT_EQ(0xFFFFu, a[0].data[0]);
  EXPECT_EQ((uint32_t)-5, a[0].data[1]);
  EXPECT_EQ(9u, a[0].data[4]);

  // Unlike a user limit, an arrival alarm that is switched off while shown still sends its
  // clearing message, on the manager's next pass.
  EngineWorld::Command(BE_CMD_SET_ALARM, EngineWorld::Words().u(0x4001).u(0));
  ASSERT_EQ(QMX_SUCCESS, Process_FrontEnd_Cmds(&c_));
  ASSERT_EQ(QMX_SUCCESS, Nav_Alarm_Manager(e));
  a = EngineWorld::Alarms();
  ASSERT_EQ(1u, a.size());
  EXPECT_EQ(0u, a[0].state);
}

TEST_F(AlarmsTest, AisKindIsOnWhileATargetIsInUse)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  AISPOOL copy;
  ASSERT_EQ(QMX_SUCCESS, AisReadData(&copy));
  EXPECT_EQ(0u, copy.targetCount);
  // Set by hand so that the manager has something to switch off: with no target the request must
  // drop back to 0.
  c_.request[BE_KIND_AIS].on = 1;
  ASSERT_EQ(QMX_SUCCESS, AisManager(EngineWorld::bkend(), &c_));
  EXPECT_EQ(0u, c_.request[BE_KIND_AIS].on);

  AISPOOL *pool = &EngineWorld::page6()->aisPool;
  pool->target[0].info.inUse = 1;
  pool->target[0].info.mmsi = 227006760;
  pool->target[0].info.cpa = 0.75;
  pool->targetCount = 1;
  ASSERT_EQ(QMX_SUCCESS, AisManager(EngineWorld::bkend(), &c_));
  EXPECT_EQ(1u, c_.request[BE_KIND_AIS].on);
  ASSERT_EQ(QMX_SUCCESS, AisReadData(&copy));
  EXPECT_EQ(1u, copy.targetCount);
  EXPECT_EQ(227006760u, copy.target[0].info.mmsi);
  // 0.75 has an exact binary form, so equality holds even in a field narrower than a double.
  EXPECT_EQ(0.75, (double)copy.target[0].info.cpa);
}

// While the box's values are valid they go out once a second, not in every
// engine pass; once they have expired (the input task empties them 1545
// ticks after the box's last sentence and the output task merges that into
// page 6) nothing more goes out.
TEST_F(AlarmsTest, SensorBoxValuesGoOutOnceASecondUntilTheyExpire)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  FastClock clock;
  SensorBoxPool *pool = &EngineWorld::page6()->sensorPool;
  pool->hpa[0] = SensorValue{1250, SB_VALID};
  pool->pressure = SensorValue{101325, SB_VALID};
  pool->roll = SensorValue{200, SB_VALID};
  // One engine pass is SensorManager first, which switches the request on or off, then
  // Send_BackEnd_Data, which sends if the period has passed. The lambda returns the number of
  // bodies sent.
  auto passes = [&](uint32_t from, uint32_t to) {
    size_t sent = 0;
    for (uint32_t now = from; now < to; now += 10) {  // a pass every 10 ticks
      EXPECT_EQ(QMX_SUCCESS, SensorManager(EngineWorld::bkend(), &c_, now));
      EXPECT_EQ(QMX_SUCCESS, Send_BackEnd_Data(c_.request, BE_KIND_SENSOR_BOX, &c_.satellites, now, &c_.trim));
      sent += EngineWorld::Answers().size();
    }
    return sent;
  };
  // More than 103 ticks must pass between two sends and the clock moves in steps of 10, so they
  // fall at 1000, 1110, 1220, 1330 and 1440; the next, 1550, is past the end.
  EXPECT_EQ(5u, passes(1000, 1000 + 5 * 103));

  for (auto reset : {sb_ResetHPAFields, sb_ResetBDAFields, sb_ResetPRAFields}) reset(pool);
  // 2000 is far more than a period after the last send at 1440, so silence here comes from the
  // emptied values and not from the due rule.
  EXPECT_EQ(0u, passes(2000, 2000 + 5 * 103));
  EXPECT_EQ(0u, c_.request[BE_KIND_SENSOR_BOX].on);
}

TEST_F(AlarmsTest, SensorBoxValuesAndACompleteLogGoOutAsKinds11And12)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  FastClock clock;
  SensorBoxPool *pool = &EngineWorld::page6()->sensorPool;
  ASSERT_EQ(QMX_SUCCESS, SensorManager(EngineWorld::bkend(), &c_, 1));
  EXPECT_EQ(0u, c_.request[BE_KIND_SENSOR_BOX].on);
  EXPECT_EQ(0u, c_.request[BE_KIND_BAROMETRIC_LOG].on);

  pool->pressure = SensorValue{101325, SB_VALID};
  pool->weather = SensorValue{5, SB_VALID};
  pool->pitch = SensorValue{-350, SB_VALID};
  ASSERT_EQ(QMX_SUCCESS, SensorManager(EngineWorld::bkend(), &c_, 2));
  EXPECT_EQ(1u, c_.request[BE_KIND_SENSOR_BOX].on);
  ASSERT_EQ(QMX_SUCCESS, Send_BackEnd_Data(c_.request, BE_KIND_SENSOR_BOX, &c_.satellites, 200, &c_.trim));
  std::vector<BackEndDataMsg> m = EngineWorld::Answers();
  ASSERT_EQ(1u, m.size());
  // This refers into m, which is assigned again for the log below, so it may be read only up to
  // there.
  const SensorBoxBody &b = m[0].body.sensorBox;
  EXPECT_EQ(101325, b.pressure);
  EXPECT_EQ(5, b.weather);
  EXPECT_EQ(-350, b.pitch);
  EXPECT_EQ(0u, b.altitudeFlag);
  EXPECT_EQ(1u, b.pressureFlag);
  EXPECT_EQ(1u, b.weatherFlag);
  EXPECT_EQ(1u, b.pitchFlag);
  EXPECT_EQ(0u, b.rollFlag);

  // A log of 15 strings: delivered once its last string has arrived.
  pool->logTotal = SensorValue{15, SB_VALID};
  pool->logTime = SensorLogTime{10, 20, 30};
  pool->logTimeStatus = SB_VALID;
  pool->logDate = SensorLogDate{14, 12, 26};
  pool->logDateStatus = SB_VALID;
  // Record 104 alone gets a status, which is why recordValid is 1 for it and 0 for record 0
  // further down.
  pool->logRecord[104] = 99870;
  pool->logRecordStatus[104] = SB_VALID;
  // String numbers 1 to 14 differ from the total of 15, so the log is held back. String 15 equals
  // the total and releases it.
  for (int n = 1; n < 15; n++) {
    pool->logStringId = SensorValue{n, SB_VALID};
    ASSERT_EQ(QMX_SUCCESS, SensorManager(EngineWorld::bkend(), &c_, 10 + n));
    EXPECT_EQ(0u, c_.request[BE_KIND_BAROMETRIC_LOG].on) << n;
  }
  pool->logStringId = SensorValue{15, SB_VALID};
  ASSERT_EQ(QMX_SUCCESS, SensorManager(EngineWorld::bkend(), &c_, 30));
  EXPECT_EQ(1u, c_.request[BE_KIND_BAROMETRIC_LOG].on);
  ASSERT_EQ(QMX_SUCCESS, Send_BackEnd_Data(c_.request, BE_KIND_BAROMETRIC_LOG, &c_.satellites, 31, &c_.trim));
  m = EngineWorld::Answers();
  ASSERT_EQ(1u, m.size());
  const BarometricLogBody &l = m[0].body.barometricLog;
  EXPECT_EQ(14, l.date[0]);
  EXPECT_EQ(26, l.date[2]);
  EXPECT_EQ(10, l.time.hours);
  EXPECT_EQ(30, l.time.seconds);
  EXPECT_EQ(15, l.total);
  EXPECT_EQ(99870, l.record[104]);
  EXPECT_EQ(1, l.recordValid[104]);
  EXPECT_EQ(0, l.recordValid[0]);
  EXPECT_EQ(1u, l.dateFlag);
  EXPECT_EQ(1u, l.timeFlag);
  EXPECT_EQ(1u, l.totalFlag);

  // The same log is not delivered again, unless it was asked for.
  ASSERT_EQ(QMX_SUCCESS, SensorManager(EngineWorld::bkend(), &c_, 32));
  EXPECT_EQ(0u, c_.request[BE_KIND_BAROMETRIC_LOG].on);
  // The request flag makes the manager deliver the same log once more. The manager also resets the
  // flag, so one request gives one delivery.
  SetBDLReqFlag(1);
  ASSERT_EQ(QMX_SUCCESS, SensorManager(EngineWorld::bkend(), &c_, 33));
  EXPECT_EQ(1u, c_.request[BE_KIND_BAROMETRIC_LOG].on);
  EXPECT_EQ(0u, GetBDLReqFlag());
}
