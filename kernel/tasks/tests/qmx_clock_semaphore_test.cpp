/*
 * Checks the tick clock, the sleeps, the semaphores and the mutex creation of the kernel layer.
 * Most timing tests use a settable clock: a second thread sleeps or waits, the test waits until
 * that sleep is counted, and then advances the clock by hand. That order matters, because an
 * advance made before the sleeper has started would not count towards its sleep. Two tests use the
 * real clock and therefore check ranges instead of exact ticks. The semaphore tests tell single
 * attempts, polling and blocking waits apart by the number of sleeps counted.
 */
#include "kernel/tasks/qmx.h"

#include <gtest/gtest.h>

#include <semaphore.h>
#include <time.h>

#include <atomic>
#include <thread>

namespace {

// Every test here runs on the test clock, so that time-outs cost nothing.
class QmxClock : public ::testing::Test {
 protected:
  // Tests that don't set the clock themselves start at tick 1000, so the expected readings below
  // are 1000 plus what was advanced.
  void SetUp() override { qmx_TestClockEnable(1000); }
  void TearDown() override { qmx_TestClockDisable(); }
};

TEST_F(QmxClock, TestClockMovesOnlyWhenAdvancedAndWraps)
{
  EXPECT_EQ(1000u, Qmx_Retrieve_Clock());
  qmx_TestClockAdvance(30900);
  EXPECT_EQ(31900u, Qmx_Retrieve_Clock());
  qmx_TestClockEnable(0xFFFFFFFEu);
  // 0xFFFFFFFE + 3 is 0x100000001, of which 32 bits keep 1.
  qmx_TestClockAdvance(3);
  EXPECT_EQ(1u, Qmx_Retrieve_Clock());
}

TEST_F(QmxClock, SleepEndsWhenItsTicksHavePassed)
{
  EXPECT_EQ(0, Qmx_Sleep(0));  // returns at once, no sleep counted
  EXPECT_EQ(0u, qmx_TestClockSleeps());

  std::atomic<bool> woke{false};
  std::thread sleeper([&] {
    Qmx_Sleep(103);
    woke = true;
  });
  // The sleep must have begun at tick 1000 before the clock moves; it then ends at 1103. A sleeper
  // starting after the advance would wait for a later tick and the join would hang.
  ASSERT_TRUE(qmx_TestClockWaitSleeps(1));
  qmx_TestClockAdvance(102);
  EXPECT_FALSE(woke.load());
  qmx_TestClockAdvance(1);
  sleeper.join();
  EXPECT_TRUE(woke.load());
}

// The sleep starts at 0xFFFFFFF0 and ends 0x20 ticks later, at 0x10, which is a smaller number
// than the start. Comparing plain tick values would end it too early.
TEST_F(QmxClock, SleepAcrossTheWrapOfTheCounter)
{
  qmx_TestClockEnable(0xFFFFFFF0u);
  std::thread sleeper([] { Qmx_Sleep(0x20); });
  ASSERT_TRUE(qmx_TestClockWaitSleeps(1));
  qmx_TestClockAdvance(0x20);
  sleeper.join();
  EXPECT_EQ(0x10u, Qmx_Retrieve_Clock());
}

TEST_F(QmxClock, SleepUntilEndsWhenTheClockReadsTheTick)
{
  // A tick already reached, or behind the clock (also across the wrap),
  // ends the sleep at once.
  for (uint32_t tick : {1000u, 999u, 0x90000000u}) {
    // 0x90000000 - 1000 is 0x8FFFFC18, negative when read as a signed 32-bit difference, so that
    // tick counts as behind the clock and not as far ahead. No advance is made, so a real wait
    // would hang the join.
    std::thread sleeper([tick] { Qmx_SleepUntil(tick); });
    sleeper.join();
  }
  std::atomic<bool> woke{false};
  std::thread sleeper([&] {
    Qmx_SleepUntil(1103);
    woke = true;
  });
  // The three sleeps above that ended at once were counted as well, unlike Qmx_Sleep(0), so this
  // one is the fourth.
  ASSERT_TRUE(qmx_TestClockWaitSleeps(4));
  qmx_TestClockAdvance(102);
  EXPECT_FALSE(woke.load());
  qmx_TestClockAdvance(1);
  sleeper.join();
  EXPECT_TRUE(woke.load());

  qmx_TestClockEnable(0xFFFFFFF0u);
  // Tick 0x10 is numerically below the clock but lies 0x20 ticks ahead of it, across the wrap.
  std::thread across([] { Qmx_SleepUntil(0x10); });
  ASSERT_TRUE(qmx_TestClockWaitSleeps(1));
  qmx_TestClockAdvance(0x20);
  across.join();
}

TEST_F(QmxClock, DisablingReleasesSleepers)
{
  // The clock is not advanced in this test, so only the disabling can end this sleep; the join
  // returning is the actual check.
  std::thread sleeper([] { Qmx_Sleep(61800); });
  ASSERT_TRUE(qmx_TestClockWaitSleeps(1));
  qmx_TestClockDisable();
  sleeper.join();
}

// The ticks are divided by 103 with the remainder dropped, then multiplied by 1000: 205 gives 1000
// and 206 gives 2000. For the largest tick, 41698711 * 1000 exceeds 32 bits and leaves 3044005336.
TEST_F(QmxClock, MillisecondsCountWholeSecondsOf103Ticks)
{
  struct Case {
    uint32_t ticks;
    uint32_t ms;
  };
  const Case cases[] = {
      {0, 0},      {102, 0},    {103, 1000},
      {205, 1000}, {206, 2000}, {0xFFFFFFFFu, (0xFFFFFFFFu / 103u) * 1000u},  // unsigned 32-bit product
  };
  for (const Case &c : cases) {
    qmx_TestClockEnable(c.ticks);
    EXPECT_EQ(c.ms, ut_GetMilliseconds()) << c.ticks;
  }
}

TEST(QmxRealClock, TicksAreTenMilliseconds)
{
  timespec a, b;
  uint32_t t0 = Qmx_Retrieve_Clock();
  clock_gettime(CLOCK_MONOTONIC, &a);
  EXPECT_EQ(0, Qmx_Sleep(3));
  clock_gettime(CLOCK_MONOTONIC, &b);
  uint32_t t1 = Qmx_Retrieve_Clock();
  double ms = (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
  EXPECT_GE(ms, 30.0);
  // The unsigned difference stays right even if the counter wraps between the two readings. The
  // upper bound is loose to allow for a busy host.
  EXPECT_GE(t1 - t0, 3u);
  EXPECT_LT(t1 - t0, 100u);
}

TEST(QmxRealClock, SleepUntilEndsAtTheStartOfTheTick)
{
  const uint32_t t0 = Qmx_Retrieve_Clock();
  EXPECT_EQ(0, Qmx_SleepUntil(t0 + 3));
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint32_t t1 = Qmx_Retrieve_Clock();
  // No minimum in milliseconds is checked here: t0 may be read late in its tick, so the start of
  // t0 + 3 can be little more than two full ticks away.
  EXPECT_GE(t1 - t0, 3u);
  EXPECT_LT(t1 - t0, 100u);
  EXPECT_EQ(0, Qmx_SleepUntil(t0));  // already past
}

// ---- Semaphores -------------------------------------------------------------

enum { SEM = 5 };

TEST_F(QmxClock, OneAttemptOnAnEmptySemaphoreDoesNotSleep)
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(SEM, "T", 0));
  EXPECT_EQ(QMX_NOTHING, Obtain_Semaphore(SEM, 0));
  EXPECT_EQ(0u, qmx_TestClockSleeps());
  EXPECT_EQ(QMX_SUCCESS, Release_Semaphore(SEM));
  EXPECT_EQ(QMX_SUCCESS, Obtain_Semaphore(SEM, 0));
  EXPECT_EQ(QMX_NOTHING, Obtain_Semaphore(SEM, 0));
}

TEST_F(QmxClock, CountsAreKept)
{
  // Two counts serve two obtains, whatever their time-out. The clock stands still, so a polling
  // sleep would never end.
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(SEM, "T", 2));
  EXPECT_EQ(QMX_SUCCESS, Obtain_Semaphore(SEM, -1));
  EXPECT_EQ(QMX_SUCCESS, Obtain_Semaphore(SEM, 1));
  EXPECT_EQ(QMX_NOTHING, Obtain_Semaphore(SEM, 0));
}

// A time-out of 3 means three rounds of one attempt and a one-tick sleep, which takes the clock
// from 1000 to 1003.
TEST_F(QmxClock, PollingWaitTimesOutAfterItsAttemptsAndSleeps)
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(SEM, "T", 0));
  // Zero stands for no answer yet; the loop below checks it before each advance.
  std::atomic<QMX_Status> result{0};
  std::thread waiter([&] { result = Obtain_Semaphore(SEM, 3); });
  for (uint32_t sleep = 1; sleep <= 3; sleep++) {
    ASSERT_TRUE(qmx_TestClockWaitSleeps(sleep));
    EXPECT_EQ(0u, result.load()) << "gave up before sleep " << sleep << " ended";
    qmx_TestClockAdvance(1);
  }
  waiter.join();
  EXPECT_EQ(QMX_NOTHING, result.load());
  EXPECT_EQ(3u, qmx_TestClockSleeps());  // a sleep after the last attempt too
  EXPECT_EQ(1003u, Qmx_Retrieve_Clock());
}

TEST_F(QmxClock, PostDuringTheSecondSleepIsTakenAtTheThirdAttempt)
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(SEM, "T", 0));
  std::atomic<QMX_Status> result{0};
  std::thread waiter([&] { result = Obtain_Semaphore(SEM, 3); });
  ASSERT_TRUE(qmx_TestClockWaitSleeps(1));
  qmx_TestClockAdvance(1);
  ASSERT_TRUE(qmx_TestClockWaitSleeps(2));
  // The post comes before the advance, while the waiter is still in its second sleep. The other
  // way round, the third attempt could run before the count is there.
  EXPECT_EQ(QMX_SUCCESS, Release_Semaphore(SEM));
  qmx_TestClockAdvance(1);
  waiter.join();
  EXPECT_EQ(QMX_SUCCESS, result.load());
  EXPECT_EQ(2u, qmx_TestClockSleeps());
  EXPECT_EQ(QMX_NOTHING, Obtain_Semaphore(SEM, 0));  // the one count was taken
}

TEST_F(QmxClock, BlockingWaitTakesALaterPost)
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(SEM, "T", 0));
  std::atomic<QMX_Status> result{0};
  std::thread waiter([&] { result = Obtain_Semaphore(SEM, -1); });
  // The post may come before or after the waiter blocks; the semaphore keeps the count, so both
  // orders end alike.
  EXPECT_EQ(QMX_SUCCESS, Release_Semaphore(SEM));
  waiter.join();
  EXPECT_EQ(QMX_SUCCESS, result.load());
  EXPECT_EQ(0u, qmx_TestClockSleeps());
}

TEST(QmxSemaphore, BadNumbersAndCountsAreFatal)
{
  EXPECT_EQ(QMX_ERR_SEM_CREATE, Create_QMX_Semaphore(-1, "T", 0));
  EXPECT_EQ(QMX_ERR_SEM_CREATE, Create_QMX_Semaphore(QMX_SEMAPHORE_COUNT, "T", 0));
  // The cast makes the addition unsigned, since adding 1 to the largest int would overflow.
  EXPECT_EQ(QMX_ERR_SEM_CREATE, Create_QMX_Semaphore(0, "T", (unsigned)SEM_VALUE_MAX + 1u));
  EXPECT_EQ(QMX_ERR_SEM_WAIT, Obtain_Semaphore(QMX_SEMAPHORE_COUNT, 0));
  EXPECT_EQ(QMX_ERR_SEM_POST, Release_Semaphore(-1));

  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(0, "T", SEM_VALUE_MAX));
  EXPECT_EQ(QMX_ERR_SEM_POST, Release_Semaphore(0));  // count would overflow
}

// ---- Mutexes ------------------------------------------------------------------

TEST(QmxMutex, TheThreeKindsBehaveAsNamed)
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Mutex(5, QMX_MUTEX_RECURSIVE));
  pthread_mutex_t *m = &QMX_Mutexes_Table[5];
  EXPECT_EQ(0, pthread_mutex_lock(m));
  EXPECT_EQ(0, pthread_mutex_lock(m));
  EXPECT_EQ(0, pthread_mutex_unlock(m));
  EXPECT_EQ(0, pthread_mutex_unlock(m));
  EXPECT_EQ(0, pthread_mutex_trylock(m));  // free again after as many unlocks
  EXPECT_EQ(0, pthread_mutex_unlock(m));

  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Mutex(1, QMX_MUTEX_ERRORCHECK));
  m = &QMX_Mutexes_Table[1];
  EXPECT_EQ(0, pthread_mutex_lock(m));
  EXPECT_EQ(EDEADLK, pthread_mutex_lock(m));  // fails instead of blocking
  EXPECT_EQ(0, pthread_mutex_unlock(m));

  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Mutex(0, QMX_MUTEX_FAST));
  m = &QMX_Mutexes_Table[0];
  EXPECT_EQ(0, pthread_mutex_lock(m));
  // A second pthread_mutex_lock would block this thread for good, so trylock is used; it reports
  // EBUSY even to the holder.
  EXPECT_EQ(EBUSY, pthread_mutex_trylock(m));
  EXPECT_EQ(0, pthread_mutex_unlock(m));
}

TEST(QmxMutex, UnknownKindOrNumberIsRefused)
{
  EXPECT_EQ(QMX_ERR_MUTEX_CREATE, Create_QMX_Mutex(0, 7));
  EXPECT_EQ(QMX_ERR_MUTEX_CREATE, Create_QMX_Mutex(0, 0));
  EXPECT_EQ(QMX_ERR_MUTEX_CREATE, Create_QMX_Mutex(QMX_MUTEX_COUNT, QMX_MUTEX_FAST));
}

}  // namespace
