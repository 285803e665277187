// Event groups: options, polls and clearing under the group's mutex.
#include <gtest/gtest.h>
#include <pthread.h>

#include <time.h>

#include <atomic>

#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"

// Checks event groups through their public calls: how each option matches and clears bits, how
// long a poll lasts, and whether concurrent takers stay exclusive. The groups live in a shared
// table, so each test creates the ones it uses before setting bits. Most tests set bits and
// retrieve them on one thread; two add threads that set or take bits meanwhile.
static const timespec kTwoMs = {0, 2000000L};

TEST(EventGroup, OptionsMatchAndClearAsGiven)
{
  struct Case {
    uint32_t flags;
    uint32_t mask;
    int option;
    QMX_Status want;
    uint32_t out;
    uint32_t left;
  };
  // Options 0 and 1 match on any masked bit, 2 and 3 need them all; 1 and 3 also clear the mask.
  // The output is the whole flag word: flags 0x007 with mask 0x003 and option 3 give 0x007 and
  // leave 0x004.
  const Case cases[] = {
      {0x104, 0x307, 0, QMX_SUCCESS, 0x104, 0x104},  {0x104, 0x307, 1, QMX_SUCCESS, 0x104, 0x000},
      {0x001, 0x003, 2, QMX_NOTHING, 0xDEAD, 0x001}, {0x003, 0x003, 2, QMX_SUCCESS, 0x003, 0x003},
      {0x007, 0x003, 3, QMX_SUCCESS, 0x007, 0x004},  {0x005, 0x003, 3, QMX_NOTHING, 0xDEAD, 0x005},
      {0x000, 0x307, 1, QMX_NOTHING, 0xDEAD, 0x000}, {0x008, 0x307, 0, QMX_NOTHING, 0xDEAD, 0x008},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(NMEA_EV, "NMEA_EV"));
    ASSERT_EQ(QMX_SUCCESS, Set_Event(NMEA_EV, c.flags));
    // A marker value: a retrieve that finds nothing must leave it unchanged.
    uint32_t out = 0xDEAD;
    EXPECT_EQ(c.want, Retrieve_Events_WithOption(NMEA_EV, c.mask, c.option, &out, 0))
        << std::hex << c.flags << " " << c.mask << " option " << c.option;
    EXPECT_EQ(c.out, out);
    uint32_t all = 0;
    // Option 0 clears nothing, so this reads what is left; with no bits set, all keeps its 0.
    Retrieve_Events_WithOption(NMEA_EV, 0xFFFFFFFF, 0, &all, 0);
    EXPECT_EQ(c.left, all) << std::hex << c.flags << " option " << c.option;
  }
}

TEST(EventGroup, RetrieveEventTakesAnyBitAndClearsTheMask)
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(SHUT_MGT, "SHUT_MGT"));
  Set_Event(SHUT_MGT, 0x104);
  uint32_t out = 0;
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Event(SHUT_MGT, 0x307, &out, 0));
  EXPECT_EQ(0x104u, out);
  // Both bits of 0x104 lie within 0x307, so the retrieve above must have emptied the group.
  EXPECT_EQ(QMX_NOTHING, Retrieve_Event(SHUT_MGT, 0xFFFFFFFF, &out, 0));

  Set_Event(SHUT_MGT, 0x3);
  EXPECT_EQ(QMX_SUCCESS, Reset_Events(SHUT_MGT));
  EXPECT_EQ(QMX_NOTHING, Retrieve_Event(SHUT_MGT, 0xFFFFFFFF, &out, 0));
}

// Bit 0 is set and would match mask 1, so the error can only come from the option itself, whether
// or not polling is asked for.
TEST(EventGroup, OptionOutsideTheFourIsRefusedWithAnyTries)
{
  Create_QMX_Event_Group(RTM_MGT, "RTM_MGT");
  Set_Event(RTM_MGT, 0x7);
  uint32_t out = 0;
  for (int option : {4, -1, 99}) {
    for (int tries : {0, 5}) {
      EXPECT_EQ(QMX_ERR_EVENT_OPTION, Retrieve_Events_WithOption(RTM_MGT, 1, option, &out, tries));
    }
  }
  EXPECT_EQ(QMX_ERR_EVENT_OPTION, Retrieve_Events_WithOption(6, 1, 0, &out, 0)) << "no group 6";
}

TEST(EventGroup, TheWholeFifteenCharacterNameIsKept)
{
  Create_QMX_Event_Group(DEPTHSOURCE_EVT, "DEPTHSOURCE_EVT");
  EXPECT_STREQ("DEPTHSOURCE_EVT", QMX_Event_Groups_Table[DEPTHSOURCE_EVT].name);
  // Cut after 15 characters, which leaves room for the terminating null in a 16-byte field.
  Create_QMX_Event_Group(TEMPSOURCE_EVT, "A_NAME_FAR_TOO_LONG_FOR_IT");
  EXPECT_STREQ("A_NAME_FAR_TOO_", QMX_Event_Groups_Table[TEMPSOURCE_EVT].name);
}

TEST(EventGroup, PollingSeesBitsSetMeanwhileAndGivesUpAfterItsTries)
{
  Create_QMX_Event_Group(GPS_SRC, "GPS_SRC");
  uint32_t out = 0;
  uint32_t before = Qmx_Retrieve_Clock();
  // Nothing sets a bit yet, so the three tries run out, and at least two ticks must pass
  // meanwhile.
  EXPECT_EQ(QMX_NOTHING, Retrieve_Events_WithOption(GPS_SRC, 0x3, 2, &out, 3));
  EXPECT_GE(Qmx_Retrieve_Clock() - before, 2u);

  pthread_t t;
  auto setter = [](void *) -> void * {
    Qmx_Sleep(2);
    Set_Event(GPS_SRC, 0x1);
    Qmx_Sleep(2);
    Set_Event(GPS_SRC, 0x2);
    return nullptr;
  };
  ASSERT_EQ(0, pthread_create(&t, nullptr, setter, nullptr));
  // Option 3 needs both bits, so 0x1 alone must not end the poll; it succeeds once 0x2 joins it.
  // The 1000 tries far outlast the setter's four ticks of sleep.
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Events_WithOption(GPS_SRC, 0x3, 3, &out, 1000));
  EXPECT_EQ(0x3u, out);
  pthread_join(t, nullptr);
}

TEST(EventGroup, ATimedOutWaitEndsOnATickAfterItsTries)
{
  Create_QMX_Event_Group(GPS_SRC, "GPS_SRC");
  // Start well inside a tick.
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // A tick is 10 ms. At 21.5 ms the remainder is 1.5 ms, below 2 ms, so the test sleeps to move
  // away from the tick's edge.
  if (now.tv_nsec % 10000000L < 2000000L) nanosleep(&kTwoMs, nullptr);
  const uint32_t before = Qmx_Retrieve_Clock();
  timespec a, b;
  clock_gettime(CLOCK_MONOTONIC, &a);
  uint32_t out = 0;
  EXPECT_EQ(QMX_NOTHING, Retrieve_Event(GPS_SRC, 0x80, &out, 3));
  clock_gettime(CLOCK_MONOTONIC, &b);
  // Three tries of 10 ms each make 30 ms the least allowed.
  EXPECT_GE((b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6, 30.0);
  // Three whole ticks, then up to the start of the next one.
  EXPECT_GE(Qmx_Retrieve_Clock() - before, 4u);
}

namespace {

std::atomic<int> taken{0};
std::atomic<bool> stop{false};

void *Consumer(void *)
{
  while (!stop.load()) {
    uint32_t out;
    // With a one-bit mask, option 3 takes and clears that bit in one call; 0 tries lets the loop
    // look at stop again soon.
    if (Retrieve_Events_WithOption(NMEA_EV, 0x1, 3, &out, 0) == QMX_SUCCESS) taken++;
  }
  return nullptr;
}

}  // namespace

TEST(EventGroup, TwoClearingWaitersNeverTakeTheSameBits)
{
  Create_QMX_Event_Group(NMEA_EV, "NMEA_EV");
  const int rounds = 300;
  pthread_t consumers[4];
  for (pthread_t &c : consumers) ASSERT_EQ(0, pthread_create(&c, nullptr, Consumer, nullptr));
  for (int i = 0; i < rounds; i++) {
    Set_Event(NMEA_EV, 0x1);
    uint32_t out;
    // Wait until a consumer has taken the bit before setting it again.
    while (Retrieve_Events_WithOption(NMEA_EV, 0x1, 0, &out, 0) == QMX_SUCCESS) {
      sched_yield();
    }
  }
  // Set only after the last bit has been taken, so no consumer leaves with a round outstanding.
  stop = true;
  for (pthread_t &c : consumers) pthread_join(c, nullptr);
  // Read after the joins, when all increments are done. More than 300 would mean one bit was taken
  // twice, fewer that one was lost.
  EXPECT_EQ(rounds, taken.load());
}
