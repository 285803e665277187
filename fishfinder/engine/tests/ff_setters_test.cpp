// The setters against the messages they post, with a link that reports
// itself connected and no thread taking the messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fishfinder/engine/ff_drawmgr.h"
#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/engine/ff_iomgr.h"

namespace {

// Stands in for the serial link so that the setters find a connection and go on to post their
// messages. No command leaves the process: the overrides do nothing but answer, mostly with
// success. Because no thread empties the queues either, what a setter posted stays there until the
// test drains it.
class ConnectedLink : public FFSerialComm {
 public:
  // Set from the start because no port is ever opened here. The setters refuse with FFI_ERROR when
  // there is no link, and then no case could reach its limit checks or its messages.
  ConnectedLink() { connected.store(1); }
  bool Init(std::string, int, bool) override { return true; }
  void Close() override {}
  bool SendCommand(std::string, std::string) override { return true; }
  bool SendStrictCommand(std::string, std::string, bool) override { return true; }
  void SendCTRLX(unsigned) override {}
  void SendCONT(unsigned) override {}
  bool GetPing(bool, bool) override { return false; }
  bool ResetSW() override { return true; }
  bool ResetHW() override { return false; }
  bool CleanSerialPortBuffer() override { return true; }
  bool SetCommandReplyTimeout(int) override { return true; }
  bool SetDeviceDefaultParam() override { return true; }
};

using Messages = std::vector<std::pair<int32_t, int32_t>>;

// Empties the queue and returns the code and value of each message in the order posted, so a
// comparison with the result checks order as well as content. A queue with nothing in it gives an
// empty list, which is how a case shows that a setter posted nothing.
Messages Drain(mqQueue *queue)
{
  Messages out;
  for (;;) {
    _SimpleMsg msg;
    // Set again on every round, since the receive call gets its address and may change it.
    uint32_t length = sizeof msg;
    // Any result but 0 counts as the end of the queue. The short wait of 1 keeps an empty queue
    // from blocking the test.
    if (mqReceive(queue, &msg, &length, 1) != 0) return out;
    // A marker message carries a heap object that its receiver must free. With no draw thread
    // running, the receiver is this function, and without the delete each marker case would leak
    // its icon. The pointer is only checked for null, as its value differs from run to run.
    if (msg.code == FFDR_MARKER) {
      EXPECT_NE(msg.object, nullptr);
      delete static_cast<FFChartFishIcon *>(msg.object);
    }
    out.push_back({msg.code, msg.value});
  }
}

// Gives each test fresh queues, a connected link and known limits, all of them held in globals
// that the setters read. TearDown takes the queues and the link away again, so tests can follow
// one another in one process.
class Setters : public testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_EQ(mqInit(&gFFIOQueue, FF_QUEUE_SLOTS), 0);
    ASSERT_EQ(mqInit(&gFFDrawQueue, FF_QUEUE_SLOTS), 0);
    // Must come before the FFI_SetUnit call below, which is itself a setter and needs a link to
    // succeed.
    gFFIOMgr.UseLink(new ConnectedLink);
    // The mode word the setters change bit by bit. Starting from 0x01, range mode 1 gives 0x11,
    // range mode 2 swaps 0x10 for 0x08 and gives 0x09, and automatic gain adds 0x04 for 0x0D. A
    // different start value would shift every expected mode message.
    gDesModeVal = 0x01;
    // Leaves display mode 0 in force, which the case "display mode 0 (current)" relies on: asking
    // for the mode already set posts nothing.
    gDisplayStatus = FF_DisplayStatus{};
    QD350_InitBlackBoxUpperLimit();
    QD350_InitBlackBoxLowerLimit();
    QD350_InitDisplayUpperLimit();
    QD350_InitDisplayLowerLimit();
    QD350_InitAlarmUpperLimit();
    QD350_InitAlarmLowerLimit();
    // Ranges and alarm depths are now given in metres. This decides results: 400 m is beyond the
    // 1070 ft limit and gets clamped, while 400 ft would lie within it.
    ASSERT_EQ(FFI_SetUnit(0, 1), FFI_OK);  // metres
    // Discards whatever the unit change posted, so that the first case starts with an empty queue.
    Drain(&gFFIOQueue);
  }
  void TearDown() override
  {
    // Drained before the queues are destroyed, so that a marker icon left behind by a test that
    // stopped early is still freed.
    Drain(&gFFIOQueue);
    Drain(&gFFDrawQueue);
    mqDestroy(&gFFIOQueue);
    mqDestroy(&gFFDrawQueue);
    gFFIOMgr.DropLink();
    // Back to 0, the unit code that FeetToUnit leaves unconverted, so that metres do not carry
    // over into a later test.
    gBBRequestedDepthUnit.store(0);
  }
};

// One setter call and all it should leave behind: the return code, the messages on each queue and
// the state of the valid flag.
struct SetterCase {
  const char *name;
  std::function<uint32_t()> call;
  // Usually one of the FFI codes. The clamped range expects a plain 1 instead: the call is
  // accepted and posts its messages, but with a changed value.
  uint32_t result;
  // Code and value pairs in posting order. Where a setter sends two, the order counts: the range
  // cases expect the deep end (4) before the shallow end (3).
  Messages io, draw;
  // True where the setter must mark the status record as not valid. Posting to the I/O queue does
  // not imply it: the alarm, navigation and background cases post there and leave the flag alone.
  bool clearsValid;
};

// Runs the cases in order within one fixture, so they are not independent: the mode word builds up
// from case to case. Moving, adding or removing a mode case changes the values expected after it,
// up to the simulation cases, where 0x65 becomes 0xE5 and then 0x65 again.
TEST_F(Setters, PostWhatTheyCheck)
{
  const uint16_t dot[4] = {0xF800, 0xF800, 0xF800, 0xF800};
  _FF_MarkerIcon icon = {2, 2, dot};
  // Values are posted as scaled whole numbers. A range of 100 m goes out as 1000, and 400 m is
  // clamped to 1070 ft, or 326.136 m, and goes out as 3261. An alarm depth loses its fraction
  // first, so 12.7 m becomes 1200.
  const std::vector<SetterCase> cases = {
      {"ping rate 9", [] { return FFI_SetPingRate(9); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"ping rate 256", [] { return FFI_SetPingRate(256); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"ping rate 10", [] { return FFI_SetPingRate(10); }, FFI_OK, {{1, 10}}, {}, true},
      {"ping mode", [] { return FFI_SetPingMode(1); }, FFI_OK, {{0, 1}}, {}, true},
      {"clutter 10", [] { return FFI_SetClutter(10); }, FFI_OK, {{9, 300}, {8, 200}}, {}, true},
      {"clutter 11", [] { return FFI_SetClutter(11); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"depth clutter 32", [] { return FFI_SetDepthClutter(32); }, FFI_OK, {{11, 160}, {10, 51}}, {}, true},
      {"depth clutter 33", [] { return FFI_SetDepthClutter(33); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"depth clutter 0", [] { return FFI_SetDepthClutter(0); }, FFI_OK, {{11, 0}, {10, 0}}, {}, true},
      {"range 0-100 m", [] { return FFI_SetRange(0, 100); }, FFI_OK, {{4, 1000}, {3, 0}}, {}, true},
      {"range 0-400 m clamped", [] { return FFI_SetRange(0, 400); }, 1u, {{4, 3261}, {3, 0}}, {}, true},
      {"range upside down", [] { return FFI_SetRange(10, 5); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      // 1075 and 1078 ft: the deep end is clamped above the shallow end.
      {"range crossed by clamping", [] { return FFI_SetRange(327.66f, 328.57f); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"range mode 1", [] { return FFI_SetRangeMode(1); }, FFI_OK, {{2, 0x11}}, {}, true},
      {"range mode 2", [] { return FFI_SetRangeMode(2); }, FFI_OK, {{2, 0x09}}, {}, true},
      {"gain mode auto", [] { return FFI_SetGainMode(1); }, FFI_OK, {{2, 0x0D}}, {}, true},
      {"noise filter", [] { return FFI_SetNoiseFilter(2); }, FFI_OK, {{2, 0x4D}}, {}, true},
      {"transmit mode", [] { return FFI_SetTransmitMode(1); }, FFI_OK, {{2, 0x6D}}, {}, true},
      {"range mode 0", [] { return FFI_SetRangeMode(0); }, FFI_OK, {{2, 0x65}}, {}, true},
      {"gain 0", [] { return FFI_SetGain(0); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"gain 511", [] { return FFI_SetGain(511); }, FFI_OK, {{6, 511}}, {}, true},
      {"colour line 8", [] { return FFI_SetColorline(8); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"transmit width", [] { return FFI_SetTransmitParameter(0, 1023); }, FFI_OK, {{13, 1023}}, {}, true},
      {"transmit duty 18", [] { return FFI_SetTransmitParameter(1, 18); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"transmit kind 2", [] { return FFI_SetTransmitParameter(2, 5); }, FFI_OK, {}, {}, false},
      {"transmit kind 3", [] { return FFI_SetTransmitParameter(3, 5); }, FFI_ERROR, {}, {}, false},
      {"temperature unit", [] { return FFI_SetUnit(2, 1); }, FFI_OK, {{17, 1}}, {}, true},
      {"speed unit", [] { return FFI_SetUnit(3, 2); }, FFI_OK, {{18, 2}}, {}, true},
      {"unit kind 4", [] { return FFI_SetUnit(4, 0); }, FFI_ERROR, {}, {}, false},
      {"keel", [] { return FFI_SetCalibrationParameter(0, 1500); }, FFI_OK, {{20, 1500}}, {}, true},
      {"keel 6 m", [] { return FFI_SetCalibrationParameter(0, 6000); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"temperature offset", [] { return FFI_SetCalibrationParameter(1, -1000); }, FFI_OK, {{21, -1000}}, {}, true},
      {"calibration kind 3", [] { return FFI_SetCalibrationParameter(3, 1); }, FFI_OK, {}, {}, false},
      {"water type", [] { return FFI_SetCalibrationParameter(4, 1); }, FFI_OK, {{23, 1}}, {}, true},
      {"calibration kind 5", [] { return FFI_SetCalibrationParameter(5, 1); }, FFI_ERROR, {}, {}, false},
      {"minimum bottom", [] { return FFI_SetMinimumBottom(-127); }, FFI_OK, {{26, -127}}, {}, true},
      {"minimum bottom 128", [] { return FFI_SetMinimumBottom(128); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"CP filter", [] { return FFI_SetCPFilter(1); }, FFI_OK, {{27, 1}}, {}, true},
      {"TC filter 4", [] { return FFI_SetTCFilter(4); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"simulation on", [] { return FFI_ActivateSimulation(1); }, FFI_OK, {{25, 0xE5}}, {{25, 1}}, true},
      {"simulation off", [] { return FFI_ActivateSimulation(0); }, FFI_OK, {{25, 0x65}}, {{25, 0}}, true},
      {"display mode 3", [] { return FFI_SetDisplayMode(3); }, FFI_OK, {}, {{100, 3}}, false},
      {"display mode 0 (current)", [] { return FFI_SetDisplayMode(0); }, FFI_OK, {}, {}, false},
      {"display mode 5", [] { return FFI_SetDisplayMode(5); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"cursor on", [] { return FFI_SetCursorMode(1); }, FFI_OK, {}, {{101, 1}}, false},
      {"chart speed", [] { return FFI_SetChartSpeed(2); }, FFI_OK, {{102, 2}}, {}, true},
      {"fish symbol 4", [] { return FFI_SetFishSymbol(4); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"background", [] { return FFI_SetBackgroundColor(0x000E); }, FFI_OK, {{104, 0x000E}}, {{104, 0x000E}}, false},
      {"background too big", [] { return FFI_SetBackgroundColor(0x10000); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"foreground", [] { return FFI_SetForegroundColor(0xFFFF); }, FFI_OK, {}, {{105, 0xFFFF}}, false},
      {"marker", [&] { return FFI_SetMarker(&icon); }, FFI_OK, {}, {{106, 0}}, false},
      {"no marker", [] { return FFI_SetMarker(nullptr); }, FFI_OK, {}, {}, false},
      {"shallow alarm 12.7",
       [] { return FFI_SetDepthAlarm(1, 1, 12.7f); },
       FFI_OK,
       {{205, 1200}, {201, 1}},
       {{205, 1200}, {201, 1}},
       false},
      {"deep alarm",
       [] { return FFI_SetDepthAlarm(2, 0, 80.0f); },
       FFI_OK,
       {{206, 8000}, {202, 0}},
       {{206, 8000}, {202, 0}},
       false},
      {"shallow alarm 300.5", [] { return FFI_SetDepthAlarm(1, 1, 300.5f); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"alarm kind 3", [] { return FFI_SetDepthAlarm(3, 1, 10.0f); }, FFI_ERROR, {}, {}, false},
      {"fish alarm", [] { return FFI_SetFishAlarm(1, 2); }, FFI_OK, {{204, 2}, {200, 1}}, {}, false},
      {"fish alarm class 3", [] { return FFI_SetFishAlarm(1, 3); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"depth to navigation", [] { return FFI_Depth_DBUpdate(1); }, FFI_OK, {{208, 1}}, {}, false},
      {"temperature to navigation 2", [] { return FFI_Temp_DBUpdate(2); }, FFI_OUT_OF_LIMITS, {}, {}, false},
      {"reset kind 0", [] { return FFI_ResetFishFinder(0); }, FFI_ERROR, {}, {}, false},
      {"reset kind 1", [] { return FFI_ResetFishFinder(1); }, FFI_OK, {{24, 1}}, {}, true},
      {"keyboard 4", [] { return FFI_SendKeyboardQueue(4); }, FFI_OK, {}, {}, false},
      {"keyboard 2", [] { return FFI_SendKeyboardQueue(2); }, FFI_OK, {}, {{1000, -1}}, false},
      {"keyboard 1", [] { return FFI_SendKeyboardQueue(1); }, FFI_OK, {}, {{1001, 1}}, false},
  };
  for (const SetterCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Set before every call, as an earlier case may have cleared it; otherwise a setter that
    // leaves the flag alone could not be told from one that clears it.
    gBBStatus.w[FFBB_VALID].i = 1;
    EXPECT_EQ(c.call(), c.result);
    // Both queues are drained even when a case expects nothing on them, so a stray message fails
    // its own case and does not spill into the next.
    EXPECT_EQ(Drain(&gFFIOQueue), c.io);
    EXPECT_EQ(Drain(&gFFDrawQueue), c.draw);
    EXPECT_EQ(gBBStatus.w[FFBB_VALID].i, c.clearsValid ? 0 : 1);
  }
}

TEST_F(Setters, GettersAndLimits)
{
  // The first argument 1 asks for the upper limits. The range comes back in the unit chosen in
  // SetUp: 1070 x 0.3048 = 326.136.
  FF_BlackboxStatus limits;
  ASSERT_EQ(FFI_GetBlackboxLimits(1, &limits), FFI_OK);
  EXPECT_NEAR(limits.w[FFBB_RANGE_LOWER].f, 326.136f, 0.001f) << "1070 ft in metres";
  EXPECT_EQ(limits.w[FFBB_GAIN].i, 511);
  EXPECT_EQ(limits.w[FFBB_VALID].i, 1);
  EXPECT_EQ(FFI_GetBlackboxLimits(2, &limits), FFI_ERROR);
  EXPECT_EQ(FFI_GetBlackboxStatus(nullptr), FFI_ERROR);
  // Filled with 7 beforehand so that an untouched record can be recognised, since the call returns
  // FFI_OK for an unknown kind too.
  FF_Measure measure = {7, 7.0f};
  EXPECT_EQ(FFI_GetMeasure(7, &measure), FFI_OK);
  EXPECT_EQ(measure.valid, 7) << "an unknown kind copies nothing";
  FF_AlarmStatus alarm;
  ASSERT_EQ(FFI_GetAlarmLimits(1, &alarm), FFI_OK);
  EXPECT_EQ(alarm.w[FFAS_DEEP].f, 300.0f);
  FF_DisplayStatus display;
  ASSERT_EQ(FFI_GetDisplayLimits(1, &display), FFI_OK);
  EXPECT_EQ(display.w[FFDS_MODE], 4);
  EXPECT_FLOAT_EQ(FeetToUnit(1, 10.0f), 3.048f);
  // Metres to feet uses 3.28 and feet to metres 0.3048, so a round trip is not exact: 10 ft gives
  // 3.048 m, which gives about 9.997 ft.
  EXPECT_FLOAT_EQ(UnitToFeet(1, 10.0f), 32.8f);
  EXPECT_FLOAT_EQ(UnitToFeet(2, 1.0f), 6.0f);
  EXPECT_FLOAT_EQ(FeetToUnit(0, 7.0f), 7.0f);
}

// A plain TEST without the fixture, so there are no queues and no link. Setters answer FFI_ERROR,
// while starting, shutting down and the split screen answer FFI_NOT_STARTED.
TEST(SettersNotInitialised, RefuseAndPostNothing)
{
  // Makes the result independent of test order, in case an earlier test left a link in place.
  gFFIOMgr.DropLink();
  EXPECT_EQ(FFI_SetPingRate(20), FFI_ERROR);
  EXPECT_EQ(FFI_SetDisplayMode(1), FFI_ERROR);
  EXPECT_EQ(FFI_StartIO(), FFI_NOT_STARTED);
  EXPECT_EQ(FFI_Shutdown(), FFI_NOT_STARTED);
  EXPECT_EQ(FFI_SetSplitScreenStatus(1), FFI_NOT_STARTED);
  // The colours asked for are kept for the display setup all the same.
  EXPECT_EQ(FFI_SetBackgroundColor(0x1234), FFI_ERROR);
  // The colour is stored although the call before it returned FFI_ERROR, so that error does not
  // mean nothing changed.
  EXPECT_EQ(FFI_GetBackgroundColor(), 0x1234);
}

}  // namespace
