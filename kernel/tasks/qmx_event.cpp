// Event groups: flag words under a mutex; a timed wait blocks on the group's
// condition variable (on the test clock it polls with 1-tick sleeps).
#include "kernel/tasks/qmx_event.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_queue.h"

QMX_EventGroup QMX_Event_Groups_Table[QMX_EVENT_GROUP_COUNT];

static bool ev_InRange(int n) { return n >= 0 && n < QMX_EVENT_GROUP_COUNT; }

QMX_Status Create_QMX_Event_Group(int n, const char *name)
{
  if (!ev_InRange(n)) return QMX_ERR_EVENT_OPTION;
  QMX_EventGroup *g = &QMX_Event_Groups_Table[n];
  pthread_mutex_init(&g->lock, nullptr);
  pthread_condattr_t attr;
  pthread_condattr_init(&attr);
  pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
  pthread_cond_init(&g->changed, &attr);
  pthread_condattr_destroy(&attr);
  g->flags = 0;
  std::memset(g->watchers, 0, sizeof g->watchers);
  std::memset(g->name, 0, sizeof g->name);
  if (name) std::strncpy(g->name, name, sizeof g->name - 1);
  return QMX_SUCCESS;
}

QMX_Status Set_Event(int n, uint32_t bits)
{
  if (!ev_InRange(n)) return QMX_ERR_EVENT_OPTION;
  QMX_EventGroup *g = &QMX_Event_Groups_Table[n];
  static_assert(sizeof g->watchers / sizeof g->watchers[0] == QMX_QUEUE_COUNT);
  bool watched[QMX_QUEUE_COUNT];
  pthread_mutex_lock(&g->lock);
  g->flags |= bits;
  pthread_cond_broadcast(&g->changed);
  for (int q = 0; q < QMX_QUEUE_COUNT; q++) watched[q] = g->watchers[q] != 0;
  pthread_mutex_unlock(&g->lock);
  // After the flags: a watching receive that missed them wakes on the nudge.
  for (int q = 0; q < QMX_QUEUE_COUNT; q++) {
    if (watched[q]) qmx_NudgeQueue(q);
  }
  return QMX_SUCCESS;
}

QMX_Status qmx_WatchEvents(int n, int queue, int delta)
{
  if (!ev_InRange(n) || queue < 0 || queue >= QMX_QUEUE_COUNT) return QMX_ERR_EVENT_OPTION;
  QMX_EventGroup *g = &QMX_Event_Groups_Table[n];
  pthread_mutex_lock(&g->lock);
  g->watchers[queue] = static_cast<uint16_t>(g->watchers[queue] + delta);
  pthread_mutex_unlock(&g->lock);
  return QMX_SUCCESS;
}

QMX_Status Reset_Events(int n)
{
  if (!ev_InRange(n)) return QMX_ERR_EVENT_OPTION;
  QMX_EventGroup *g = &QMX_Event_Groups_Table[n];
  pthread_mutex_lock(&g->lock);
  g->flags = 0;
  pthread_mutex_unlock(&g->lock);
  return QMX_SUCCESS;
}

// The test of the condition with the group's lock held, clearing in the
// same section.
static bool ev_TestLocked(QMX_EventGroup *g, uint32_t mask, int option, uint32_t *flags)
{
  uint32_t now = g->flags;
  bool all = option == QMX_EVENT_ALL || option == QMX_EVENT_ALL_CLEAR;
  bool clear = option == QMX_EVENT_ANY_CLEAR || option == QMX_EVENT_ALL_CLEAR;
  bool holds = all ? (now & mask) == mask : (now & mask) != 0;
  if (holds) {
    *flags = now;
    if (clear) g->flags = now & ~mask;
  }
  return holds;
}

// One test of the condition on a snapshot.
static bool ev_TestOnce(QMX_EventGroup *g, uint32_t mask, int option, uint32_t *flags)
{
  pthread_mutex_lock(&g->lock);
  const bool holds = ev_TestLocked(g, mask, option, flags);
  pthread_mutex_unlock(&g->lock);
  return holds;
}

// Waits up to `ticks` for the condition, blocked on the group's condition
// variable; one last test at the time-out. As the tests a tick apart would,
// the wait ends on a tick of the clock: the first one at least `ticks`
// after the call. A task woken by a signal sent at the same point of every
// tick-paced second then always gets it before its own time-out.
static bool ev_WaitFor(QMX_EventGroup *g, uint32_t mask, int option, uint32_t *flags, int ticks)
{
  timespec end;
  clock_gettime(CLOCK_MONOTONIC, &end);
  end.tv_sec += ticks / 100;
  end.tv_nsec += static_cast<long>(ticks % 100) * 10000000L;
  const long into = end.tv_nsec % 10000000L;
  if (into != 0) end.tv_nsec += 10000000L - into;
  if (end.tv_nsec >= 1000000000L) {
    end.tv_sec++;
    end.tv_nsec -= 1000000000L;
  }
  pthread_mutex_lock(&g->lock);
  bool holds = ev_TestLocked(g, mask, option, flags);
  while (!holds) {
    const int rc = pthread_cond_timedwait(&g->changed, &g->lock, &end);
    holds = ev_TestLocked(g, mask, option, flags);
    if (rc == ETIMEDOUT) break;
  }
  pthread_mutex_unlock(&g->lock);
  return holds;
}

QMX_Status Retrieve_Events_WithOption(int n, uint32_t mask, int option, uint32_t *flags, int tries)
{
  if (option < QMX_EVENT_ANY || option > QMX_EVENT_ALL_CLEAR || !ev_InRange(n)) {
    return QMX_ERR_EVENT_OPTION;
  }
  QMX_EventGroup *g = &QMX_Event_Groups_Table[n];
  if (tries <= 0) return ev_TestOnce(g, mask, option, flags) ? QMX_SUCCESS : QMX_NOTHING;
  if (!qmx_TestClockOn()) return ev_WaitFor(g, mask, option, flags, tries) ? QMX_SUCCESS : QMX_NOTHING;
  for (int attempt = 0; attempt < tries; attempt++) {
    if (ev_TestOnce(g, mask, option, flags)) return QMX_SUCCESS;
    Qmx_Sleep(1);
  }
  return QMX_NOTHING;
}

QMX_Status Retrieve_Event(int n, uint32_t mask, uint32_t *flags, int tries)
{
  return Retrieve_Events_WithOption(n, mask, QMX_EVENT_ANY_CLEAR, flags, tries);
}
