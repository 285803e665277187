// Keypad and encoder fed through FIFOs in a host tree, with the time limits
// and the encoder's hold window stepped on the kernel's test clock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "kernel/devices/sys_keypad.h"
#include "kernel/devices/tests/sys_test_clock.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

using namespace std::chrono_literals;

// The two leading zeros are the time fields, which the tests leave unset. The value is 1 for a
// press, 2 for a repeat and 0 for a release.
sys_InputEvent key(uint16_t code, int32_t value) { return {0, 0, SYS_EV_KEY, code, value}; }
sys_InputEvent step(int32_t value) { return {0, 0, SYS_EV_REL, 0, value}; }
sys_InputEvent sync_report() { return {0, 0, SYS_EV_SYN, 0, 0}; }

struct Got {
  int result;
  int code;
  uint32_t released;
  bool operator==(const Got &) const = default;
};
// Lets a failed comparison print the three values instead of raw bytes.
std::ostream &operator<<(std::ostream &o, const Got &g)
{
  return o << "{" << g.result << ": " << g.code << ", " << g.released << "}";
}

class InputDevices : public testing::Test {
 protected:
  void SetUp() override
  {
    tree.fifo("/dev/keypad");
    tree.fifo("/dev/encoder");
    // The held key is global state. Left over from an earlier test, it would make the first read
    // here give a release or wait out a hold.
    encoder_last_key = {0, 1, 0};
    ASSERT_EQ(sys_KB_Open(), 0);
    ASSERT_EQ(sys_Encoder_Open(), 0);
    // Opening a FIFO for writing without blocking fails while it has no reader, so the devices
    // have to be opened first.
    keypad = open(tree.path("/dev/keypad").c_str(), O_WRONLY | O_NONBLOCK);
    encoder = open(tree.path("/dev/encoder").c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(keypad, 0);
    ASSERT_GE(encoder, 0);
  }
  void TearDown() override
  {
    sys_KB_Close();
    sys_Encoder_Close();
    close(keypad);
    close(encoder);
  }
  void send(int fd, const std::vector<sys_InputEvent> &events)
  {
    // One whole 16-byte record per write, which a FIFO passes on unbroken, so the reader never
    // sees half an event.
    for (const sys_InputEvent &e : events) ASSERT_EQ(write(fd, &e, sizeof e), 16);
  }
  // Sends while the reading thread sleeps on the clock, so it sees the
  // events at the next tick.
  void send_asleep(int fd, const std::vector<sys_InputEvent> &events)
  {
    ASSERT_TRUE(ticks.waiting());
    send(fd, events);
  }
  static Got kb(int32_t ms)
  {
    // Filler values that no test expects: where the call gives an error and sets nothing, only the
    // result is compared.
    sys_KeyTransition k = {0xEE, 0xEE};
    int r = sys_KB_Read_Char(&k, ms);
    return {r, k.code, k.released};
  }
  static Got enc(int32_t ms)
  {
    sys_KeyTransition k = {0xEE, 0xEE};
    int r = sys_Encoder_Read_Char(&k, ms);
    return {r, k.code, k.released};
  }
  static std::future<Got> enc_async(int32_t ms)
  {
    // The limit is captured by value, because the thread runs on after this function has returned.
    return std::async(std::launch::async, [ms] { return enc(ms); });
  }

  TestTree tree;
  TestTicks ticks;
  int keypad = -1, encoder = -1;
};

TEST_F(InputDevices, KeyPressRepeatAndRelease)
{
  // The sync reports between the keys must be passed over without ending a read.
  send(keypad, {key(8, 1), sync_report(), key(8, 2), sync_report(), key(8, 0), sync_report()});
  EXPECT_EQ(kb(-1), (Got{0, 8, 0}));
  EXPECT_EQ(kb(-1), (Got{0, 8, 0}));  // auto-repeat
  EXPECT_EQ(kb(-1), (Got{0, 8, 1}));
}

TEST_F(InputDevices, KeypadSkipsWhatIsNotAKeyTransition)
{
  sys_InputEvent scan = {0, 0, 4, 4, 1};  // a scan-code report with value 1
  // Each of the first three fails for a different reason: the wrong type, a key value outside 0 to
  // 2, and a step on the keypad. Only key 17 comes through.
  send(keypad, {scan, key(3, 7), step(1), key(17, 1)});
  EXPECT_EQ(kb(-1), (Got{0, 17, 0}));
}

TEST_F(InputDevices, KeypadTimeLimitOnTheTickClock)
{
  auto r = std::async(std::launch::async, [] { return kb(50); });
  // One tick is 10 ms, so the limit of 50 ms is five ticks: after four the read still waits, the
  // fifth ends it.
  ASSERT_TRUE(ticks.step(4));
  EXPECT_TRUE(ticks.waiting());
  ASSERT_TRUE(ticks.step(1));
  // The five seconds are real time and only keep a hanging read from blocking the tests; the limit
  // itself is measured in ticks.
  ASSERT_EQ(r.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.get().result, 5);
}

TEST_F(InputDevices, TurnGivesAPressEveryStepAndAReleaseAfterTheLastStep)
{
  send(encoder, {step(1), sync_report()});
  EXPECT_EQ(enc(-1), (Got{0, 1, 0}));

  // The first press is still held, so this read waits for either another step or the end of the
  // hold.
  auto second = enc_async(-1);
  // 100 ms, well inside the hold of 300 ms, so the next step must give a second press and no
  // release in between.
  ASSERT_TRUE(ticks.step(10));
  send_asleep(encoder, {step(1), sync_report()});
  ASSERT_TRUE(ticks.step(1));
  ASSERT_EQ(second.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(second.get(), (Got{0, 1, 0}));

  // A burst: every step is its own press, none is lost.
  send(encoder, {step(1), sync_report(), step(1), step(1)});
  // The clock does not move here: steps that already wait are returned at once.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(enc(-1), (Got{0, 1, 0})) << i;

  auto r = enc_async(-1);
  // The clock moves only when stepped, so this is the time of the third step, although the read
  // has already been started.
  uint32_t last_step = ticks.now();
  ASSERT_TRUE(ticks.step(29));
  EXPECT_TRUE(ticks.waiting());  // 290 ms after the third step: still held
  // The 30th tick completes 300 ms without a step, and only then does the release come.
  ASSERT_TRUE(ticks.step(1));
  ASSERT_EQ(r.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.get(), (Got{0, 1, 1}));
  EXPECT_EQ(ticks.now() - last_step, 30u);
}

TEST_F(InputDevices, ReversalReleasesAtOnceAndPressesNext)
{
  send(encoder, {step(1), step(-1)});
  // Two steps give three results. The opposite step first releases the old direction and is kept,
  // and the third read delivers its press without needing a new event.
  EXPECT_EQ(enc(-1), (Got{0, 1, 0}));
  EXPECT_EQ(enc(-1), (Got{0, 1, 1}));    // at the reversal, no waiting
  EXPECT_EQ(enc(-1), (Got{0, 255, 0}));  // the pending press
  // The kept press starts a hold of its own, which ends after the full 300 ms.
  auto r = enc_async(-1);
  ASSERT_TRUE(ticks.step(30));
  ASSERT_EQ(r.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.get(), (Got{0, 255, 1}));
}

TEST_F(InputDevices, CallersShorterLimitEndsTheHold)
{
  send(encoder, {step(-1)});
  EXPECT_EQ(enc(-1), (Got{0, 255, 0}));
  // 100 ms are ten ticks, less than the 300 ms hold. When they have passed, the read gives the
  // release with result 0, not the time-out code.
  auto r = enc_async(100);
  ASSERT_TRUE(ticks.step(9));
  EXPECT_TRUE(ticks.waiting());
  ASSERT_TRUE(ticks.step(1));
  ASSERT_EQ(r.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.get(), (Got{0, 255, 1}));

  // Idle again: the limit gives 5.
  auto idle = enc_async(20);
  // With no key held there is nothing to release, so after two ticks the same kind of limit gives
  // 5.
  ASSERT_TRUE(ticks.step(2));
  ASSERT_EQ(idle.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(idle.get().result, 5);
}

TEST_F(InputDevices, EncoderPassesOverEventsThatAreNotSteps)
{
  send(encoder, {key(30, 1), sync_report(), step(1)});
  EXPECT_EQ(enc(-1), (Got{0, 1, 0}));
}

TEST_F(InputDevices, ShortRecordsAreReadErrors)
{
  // Half a record is an error of its own and neither an event nor a time-out; each device has its
  // own code for it.
  ASSERT_EQ(write(keypad, "12345678", 8), 8);
  EXPECT_EQ(kb(-1).result, 6);
  ASSERT_EQ(write(encoder, "1234", 4), 4);
  EXPECT_EQ(enc(-1).result, 10);
}

TEST_F(InputDevices, DoubleOpenKeepsTheFirstDescriptor)
{
  EXPECT_EQ(sys_KB_Open(), 3);
  EXPECT_EQ(sys_Encoder_Open(), 8);
  // The refused opens above must not have replaced or closed the descriptor in use.
  send(keypad, {key(2, 1)});
  EXPECT_EQ(kb(-1), (Got{0, 2, 0}));
  EXPECT_EQ(sys_KB_Close(), 0);
  EXPECT_EQ(sys_KB_Close(), 3);
  EXPECT_EQ(sys_Encoder_Close(), 0);
  EXPECT_EQ(sys_Encoder_Close(), 8);
  // On a closed device the read returns the same code as a failed open, without waiting.
  EXPECT_EQ(kb(0).result, 3);
  EXPECT_EQ(enc(0).result, 8);
}

TEST(InputDeviceFiles, MissingDevicesGiveTheirCodes)
{
  // A plain tree instead of the fixture, whose SetUp would create both FIFOs.
  TestTree tree;
  EXPECT_EQ(sys_KB_Open(), 3);
  EXPECT_EQ(sys_Encoder_Open(), 8);
  tree.write("/dev/keypad", "");
  chmod(tree.path("/dev/keypad").c_str(), 0);
  // Root may open a file whatever its permission bits say, so the check makes sense only for other
  // users.
  if (geteuid() != 0) {
    EXPECT_EQ(sys_KB_Open(), 3);  // unreadable
  }
  sys_KB_Close();
}

class KeyDriverFiles : public testing::Test {
 protected:
  // The attribute files exist from the start, since a missing one changes the result, as the tests
  // below show by removing them.
  void SetUp() override
  {
    tree.fifo("/dev/keypad");
    ASSERT_EQ(sys_KB_Open(), 0);
    tree.write("/sys/devices/platform/keyboard/keyattr", "");
    tree.write("/sys/devices/platform/keyboard/release", "200\n");
    tree.write("/sys/devices/platform/keyboard/interval", "120\n");
  }
  void TearDown() override { sys_KB_Close(); }
  std::string attr() { return tree.read("/sys/devices/platform/keyboard/keyattr"); }
  TestTree tree;
};

TEST_F(KeyDriverFiles, RepeatSetupRaisesShortValues)
{
  // A delay below the release time is raised to it, 100 to 200, and an interval below 30 to 30. A
  // zero is kept, and with a delay of 0 the short interval of 10 stays as well.
  struct Case {
    uint32_t delay, interval;
    const char *want;
  } cases[] = {
      {100, 10, "5,200,30"},
      {0, 10, "5,0,10"},
      {300, 0, "5,300,0"},
      {300, 100, "5,300,100"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(sys_KB_SingleKeySetup(5, c.delay, c.interval), 0);
    EXPECT_EQ(attr(), c.want);
  }
  // Key numbers 0 and 511 are both refused.
  EXPECT_EQ(sys_KB_SingleKeySetup(0, 300, 100), 3);
  EXPECT_EQ(sys_KB_SingleKeySetup(511, 300, 100), 3);

  tree.remove("/sys/devices/platform/keyboard/release");
  testing::internal::CaptureStdout();
  // A missing release file is reported but is no failure: 200 is used instead, so the delay of 50
  // still becomes 200, while the interval of 50 is long enough to stay.
  EXPECT_EQ(sys_KB_SingleKeySetup(6, 50, 50), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ReadReleaseTime open(/sys/devices/platform/keyboard/release) error\n");
  EXPECT_EQ(attr(), "6,200,50");

  tree.remove("/sys/devices/platform/keyboard/keyattr");
  EXPECT_EQ(sys_KB_SingleKeySetup(6, 50, 50), 3);
}

TEST_F(KeyDriverFiles, SetupListEndsAtMinusOne)
{
  // Key 0 is refused by itself, yet the list goes on to 9 and the whole call gives 0. The -1 stops
  // it before 12 is reached. The three arrays are read in step, so their positions belong
  // together.
  const int keys[] = {4, 0, 9, -1, 12};
  const uint32_t delays[] = {300, 300, 0, 300, 300};
  const uint32_t intervals[] = {100, 100, 0, 100, 100};
  EXPECT_EQ(sys_KB_Setup(delays, intervals, keys), 0);
  EXPECT_EQ(attr(), "9,0,0");  // the last one written before -1
}

TEST_F(KeyDriverFiles, IntervalAndKeyLight)
{
  // Preset to 7 to show that the call stores a value in both cases: the number from the file, and
  // 0 when the file is missing.
  uint32_t interval = 7;
  EXPECT_EQ(sys_KB_GetInterval(&interval), 0);
  EXPECT_EQ(interval, 120u);
  tree.remove("/sys/devices/platform/keyboard/interval");
  EXPECT_EQ(sys_KB_GetInterval(&interval), 3);
  EXPECT_EQ(interval, 0u);

  tree.write("/sys/devices/platform/generic-gpio/kblight", "");
  // Any non-zero request is written as 1, so the 5 does not reach the file.
  EXPECT_EQ(sys_KB_LightSet(5), 0);
  // The length 2 is needed to compare the zero byte written after the digit.
  EXPECT_EQ(tree.read("/sys/devices/platform/generic-gpio/kblight"), std::string("1\0", 2));
  EXPECT_EQ(sys_KB_LightSet(0), 0);
  EXPECT_EQ(tree.read("/sys/devices/platform/generic-gpio/kblight"), std::string("0\0", 2));
  tree.remove("/sys/devices/platform/generic-gpio");
  EXPECT_EQ(sys_KB_LightSet(1), 7);
}

}  // namespace
