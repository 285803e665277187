// Numbered counting semaphores of the process and numbered mutexes.
#include "kernel/tasks/qmx.h"

#include <semaphore.h>

#include <cerrno>
#include <ctime>

static sem_t QMX_Semaphores_Table[QMX_SEMAPHORE_COUNT];
pthread_mutex_t QMX_Mutexes_Table[QMX_MUTEX_COUNT];

static bool sem_InRange(int n) { return n >= 0 && n < QMX_SEMAPHORE_COUNT; }

QMX_Status Create_QMX_Semaphore(int n, const char * /*name*/, unsigned initial)
{
  if (!sem_InRange(n)) return QMX_ERR_SEM_CREATE;
  if (sem_init(&QMX_Semaphores_Table[n], 0, initial) != 0) return QMX_ERR_SEM_CREATE;
  return QMX_SUCCESS;
}

// One non-blocking attempt: QMX_SUCCESS, QMX_NOTHING or QMX_ERR_SEM_WAIT.
static QMX_Status sem_TryOnce(sem_t *s)
{
  for (;;) {
    if (sem_trywait(s) == 0) return QMX_SUCCESS;
    if (errno == EAGAIN) return QMX_NOTHING;
    if (errno != EINTR) return QMX_ERR_SEM_WAIT;
  }
}

// Wait -1 blocks (a signal only restarts the wait), 0 makes one attempt,
// k > 0 waits up to k ticks: blocked on the semaphore, or on the test clock
// as up to k attempts with a 1-tick sleep after each failed one.
QMX_Status Obtain_Semaphore(int n, int wait)
{
  if (!sem_InRange(n)) return QMX_ERR_SEM_WAIT;
  sem_t *s = &QMX_Semaphores_Table[n];

  if (wait < 0) {
    while (sem_wait(s) != 0) {
      if (errno != EINTR) return QMX_ERR_SEM_WAIT;
    }
    return QMX_SUCCESS;
  }
  if (wait == 0) return sem_TryOnce(s);

  if (!qmx_TestClockOn()) {
    // Block on the semaphore for the `wait` ticks the attempts would span.
    timespec end;
    clock_gettime(CLOCK_MONOTONIC, &end);
    end.tv_sec += wait / 100;
    end.tv_nsec += static_cast<long>(wait % 100) * 10000000L;
    if (end.tv_nsec >= 1000000000L) {
      end.tv_sec++;
      end.tv_nsec -= 1000000000L;
    }
    for (;;) {
      if (sem_clockwait(s, CLOCK_MONOTONIC, &end) == 0) return QMX_SUCCESS;
      if (errno == EINTR) continue;
      if (errno == ETIMEDOUT) return sem_TryOnce(s);
      return QMX_ERR_SEM_WAIT;
    }
  }
  for (int attempt = 0; attempt < wait; attempt++) {
    QMX_Status st = sem_TryOnce(s);
    if (st != QMX_NOTHING) return st;
    Qmx_Sleep(1);
  }
  return QMX_NOTHING;
}

QMX_Status Release_Semaphore(int n)
{
  if (!sem_InRange(n)) return QMX_ERR_SEM_POST;
  if (sem_post(&QMX_Semaphores_Table[n]) != 0) return QMX_ERR_SEM_POST;
  return QMX_SUCCESS;
}

// Kind 1 recursive, 2 error-checking, 3 plain fast mutex.
QMX_Status Create_QMX_Mutex(int n, int kind)
{
  if (n < 0 || n >= QMX_MUTEX_COUNT) return QMX_ERR_MUTEX_CREATE;
  int type;
  switch (kind) {
  case QMX_MUTEX_RECURSIVE: type = PTHREAD_MUTEX_RECURSIVE; break;
  case QMX_MUTEX_ERRORCHECK: type = PTHREAD_MUTEX_ERRORCHECK; break;
  case QMX_MUTEX_FAST: type = PTHREAD_MUTEX_NORMAL; break;
  default: return QMX_ERR_MUTEX_CREATE;
  }
  pthread_mutexattr_t attr;
  if (pthread_mutexattr_init(&attr) != 0) return QMX_ERR_MUTEX_CREATE;
  int rc = pthread_mutexattr_settype(&attr, type);
  if (rc == 0) rc = pthread_mutex_init(&QMX_Mutexes_Table[n], &attr);
  pthread_mutexattr_destroy(&attr);
  return rc == 0 ? QMX_SUCCESS : QMX_ERR_MUTEX_CREATE;
}
