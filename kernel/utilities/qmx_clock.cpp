// The tick clock (10 ms ticks) and the tick sleep, with a clock that tests
// drive by hand.
#include "kernel/utilities/qmx_clock.h"

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cerrno>

// ---- Test clock state ------------------------------------------------------
//
// Sleepers wait on a plain pthread condition (not std::condition_variable)
// so that a thread cancelled inside Qmx_Sleep unwinds cleanly and gives the
// lock back through its cleanup handler.

static pthread_mutex_t tc_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t tc_moved = PTHREAD_COND_INITIALIZER;
static std::atomic<bool> tc_on{false};
static std::atomic<uint32_t> tc_now{0};
static uint32_t tc_sleeps;      // guarded by tc_lock
static uint32_t tc_generation;  // bumped on enable/disable, wakes sleepers

static void tc_Unlock(void *) { pthread_mutex_unlock(&tc_lock); }

static int tc_Sleep(uint32_t ticks)
{
  pthread_mutex_lock(&tc_lock);
  pthread_cleanup_push(tc_Unlock, nullptr);
  uint32_t start = tc_now.load();
  uint32_t generation = tc_generation;
  tc_sleeps++;
  pthread_cond_broadcast(&tc_moved);
  while (tc_on.load() && generation == tc_generation && (uint32_t)(tc_now.load() - start) < ticks) {
    pthread_cond_wait(&tc_moved, &tc_lock);
  }
  pthread_cleanup_pop(1);
  return 0;
}

static int tc_SleepUntil(uint32_t tick)
{
  pthread_mutex_lock(&tc_lock);
  pthread_cleanup_push(tc_Unlock, nullptr);
  uint32_t generation = tc_generation;
  tc_sleeps++;
  pthread_cond_broadcast(&tc_moved);
  while (tc_on.load() && generation == tc_generation && (int32_t)(tick - tc_now.load()) > 0) {
    pthread_cond_wait(&tc_moved, &tc_lock);
  }
  pthread_cleanup_pop(1);
  return 0;
}

void qmx_TestClockEnable(uint32_t start)
{
  pthread_mutex_lock(&tc_lock);
  tc_now.store(start);
  tc_sleeps = 0;
  tc_generation++;
  tc_on.store(true);
  pthread_cond_broadcast(&tc_moved);
  pthread_mutex_unlock(&tc_lock);
}

void qmx_TestClockDisable(void)
{
  pthread_mutex_lock(&tc_lock);
  tc_on.store(false);
  tc_generation++;
  pthread_cond_broadcast(&tc_moved);
  pthread_mutex_unlock(&tc_lock);
}

void qmx_TestClockAdvance(uint32_t ticks)
{
  pthread_mutex_lock(&tc_lock);
  tc_now.fetch_add(ticks);
  pthread_cond_broadcast(&tc_moved);
  pthread_mutex_unlock(&tc_lock);
}

uint32_t qmx_TestClockSleeps(void)
{
  pthread_mutex_lock(&tc_lock);
  uint32_t n = tc_sleeps;
  pthread_mutex_unlock(&tc_lock);
  return n;
}

bool qmx_TestClockWaitSleeps(uint32_t count)
{
  timespec limit;
  clock_gettime(CLOCK_REALTIME, &limit);
  limit.tv_sec += 10;
  pthread_mutex_lock(&tc_lock);
  int rc = 0;
  while (tc_sleeps < count && rc != ETIMEDOUT) {
    rc = pthread_cond_timedwait(&tc_moved, &tc_lock, &limit);
  }
  bool reached = tc_sleeps >= count;
  pthread_mutex_unlock(&tc_lock);
  return reached;
}

bool qmx_TestClockOn(void) { return tc_on.load(); }

// ---- Clock -------------------------------------------------------------------

uint32_t Qmx_Retrieve_Clock(void)
{
  if (tc_on.load()) return tc_now.load();
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ticks = (uint64_t)now.tv_sec * 100u + (uint64_t)now.tv_nsec / 10000000u;
  return (uint32_t)ticks;  // wraps, as the board's counter does
}

// Sleeps n ticks of 10 ms. A signal (a task being suspended and resumed, for
// example) does not cut the sleep short: it goes on to the same end time.
int Qmx_Sleep(uint32_t ticks)
{
  if (ticks == 0) return 0;
  if (tc_on.load()) return tc_Sleep(ticks);

  timespec end;
  clock_gettime(CLOCK_MONOTONIC, &end);
  end.tv_sec += ticks / 100;
  end.tv_nsec += (long)(ticks % 100) * 10000000L;
  if (end.tv_nsec >= 1000000000L) {
    end.tv_sec++;
    end.tv_nsec -= 1000000000L;
  }
  int rc;
  do {
    rc = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr);
  } while (rc == EINTR);
  return rc == 0 ? 0 : -1;
}

int Qmx_SleepUntil(uint32_t tick)
{
  if (tc_on.load()) return tc_SleepUntil(tick);

  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ticks = (uint64_t)now.tv_sec * 100u + (uint64_t)now.tv_nsec / 10000000u;
  const int32_t ahead = (int32_t)(tick - (uint32_t)ticks);
  if (ahead <= 0) return 0;
  // The start of that tick on the monotonic clock.
  const uint64_t target = ticks + (uint64_t)ahead;
  timespec end;
  end.tv_sec = (time_t)(target / 100u);
  end.tv_nsec = (long)(target % 100u) * 10000000L;
  int rc;
  do {
    rc = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr);
  } while (rc == EINTR);
  return rc == 0 ? 0 : -1;
}
