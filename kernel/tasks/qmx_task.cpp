// Numbered tasks created in a hand-shake with their creator, their priority,
// suspension and restart, and plain threads outside the task table.
//
// A task is suspended by a signal sent to its own thread only: the handler
// waits in sigsuspend until the task's resume flag is cleared and the resume
// signal arrives. Blocking kernel waits interrupted by it simply wait again.
#include "kernel/tasks/qmx.h"

#include <sched.h>
#include <signal.h>
#include <time.h>
#include <ucontext.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>

#include "kernel/devices/sys_path.h"

pthread_t QMX_Task_Table[QMX_TASK_COUNT];

// ---- Real-time scheduling -----------------------------------------------------

static std::atomic<bool> rt_warned{false};

// The host may refuse real-time priorities (no privilege, or a priority out
// of the policy's range). The thread then keeps default scheduling and the
// process says so once: in the start-up line on a host tree when that line
// is still to come, else in a line of its own.
static void rt_Refused(int err)
{
  if (rt_warned.exchange(true)) return;
  sys_HostNoteRealTimeRefused();
  if (sys_HostLineToCome()) return;
  std::fprintf(stderr,
               "qmx: real-time scheduling refused by the host (error %d); "
               "threads run with default scheduling\n",
               err);
}

bool qmx_RealTimeRefused(void) { return rt_warned.load(); }

static bool rt_IsRefusal(int err) { return err == EPERM || err == EINVAL; }

// Sets policy and priority on a running thread: 0, or the error when it is
// not a refusal of real-time scheduling.
static int rt_Apply(pthread_t thread, int policy, int priority)
{
  sched_param param{};
  param.sched_priority = priority;
  int err = pthread_setschedparam(thread, policy, &param);
  if (err != 0 && rt_IsRefusal(err)) {
    rt_Refused(err);
    return 0;
  }
  return err;
}

// Creates a thread with the policy and priority as creation attributes, or
// with default scheduling when the host refuses them.
static int rt_Create(pthread_t *thread, int policy, int priority, void *(*entry)(void *), void *argument)
{
  pthread_attr_t attr;
  int err = pthread_attr_init(&attr);
  if (err != 0) return err;
  sched_param param{};
  param.sched_priority = priority;
  err = pthread_attr_setinheritsched(&attr, PTHREAD_EXPLICIT_SCHED);
  if (err == 0) err = pthread_attr_setschedpolicy(&attr, policy);
  if (err == 0) err = pthread_attr_setschedparam(&attr, &param);
  if (err == 0) err = pthread_create(thread, &attr, entry, argument);
  pthread_attr_destroy(&attr);
  if (err != 0 && rt_IsRefusal(err)) {
    rt_Refused(err);
    err = pthread_create(thread, nullptr, entry, argument);
  }
  return err;
}

// ---- Suspension ---------------------------------------------------------------

static thread_local int task_slot = -1;                   // slot of the running task
static std::atomic<bool> task_hold[QMX_TASK_COUNT];       // suspension requested
static std::atomic<unsigned> task_stops[QMX_TASK_COUNT];  // handler entries
static std::atomic<bool> task_stopped[QMX_TASK_COUNT];    // inside the handler
static std::atomic<unsigned> task_live[QMX_TASK_COUNT];   // epoch of the live thread
static std::atomic<unsigned> task_epoch{0};
static pthread_once_t task_signals_once = PTHREAD_ONCE_INIT;

static int task_SuspendSignal(void) { return SIGRTMIN + 4; }
static int task_ResumeSignal(void) { return SIGRTMIN + 5; }

static void task_OnSuspend(int, siginfo_t *, void *context)
{
  int slot = task_slot;
  if (slot < 0) return;
  const int saved_errno = errno;  // the interrupted code may be about to read it
  // No cancellation inside the handler: a task ended there would run its
  // clean-up (and free memory) in signal context. A restart resumes the
  // task first and cancels it once it has left the handler.
  int cancel_state;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel_state);
  task_stopped[slot].store(true);
  task_stops[slot].fetch_add(1);
  // Wait with the mask the task had, keeping further suspend requests
  // pending and letting only the resume signal in.
  sigset_t mask = static_cast<ucontext_t *>(context)->uc_sigmask;
  sigaddset(&mask, task_SuspendSignal());
  sigdelset(&mask, task_ResumeSignal());
  while (task_hold[slot].load()) sigsuspend(&mask);
  task_stopped[slot].store(false);
  pthread_setcancelstate(cancel_state, nullptr);
  errno = saved_errno;
}

static void task_OnResume(int, siginfo_t *, void *) {}

static void task_InstallSignals(void)
{
  struct sigaction action {};
  action.sa_sigaction = task_OnSuspend;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, task_ResumeSignal());
  sigaction(task_SuspendSignal(), &action, nullptr);

  action.sa_sigaction = task_OnResume;
  sigemptyset(&action.sa_mask);
  sigaction(task_ResumeSignal(), &action, nullptr);
}

// ---- Tasks ----------------------------------------------------------------------

struct TaskStart {
  int slot;
  unsigned epoch;
  QMX_TaskEntry entry;
  void *argument;
  std::atomic<bool> listed{false};  // the creator has put the thread in the table
  char name[16] = {};               // the task's name, as the host shows the thread
};

// Whoever takes a thread's epoch out of task_live owns the thread's end: the
// thread itself when it ends on its own (it detaches, so nothing of it stays
// behind), a restart or Wait_QMX_Task (they join it), or a new creation over
// a task still running (it detaches the old thread).
static void task_Ended(void *start)
{
  TaskStart *s = static_cast<TaskStart *>(start);
  unsigned mine = s->epoch;
  if (task_live[s->slot].compare_exchange_strong(mine, 0u)) pthread_detach(pthread_self());
  delete s;
}

static void *task_Run(void *start)
{
  TaskStart *s = static_cast<TaskStart *>(start);
  task_slot = s->slot;
  if (s->name[0] != '\0') pthread_setname_np(pthread_self(), s->name);
  // The creator alone writes the table; the task starts once its entry is
  // there, so it may address itself (and be suspended) through it at once.
  s->listed.wait(false, std::memory_order_acquire);
  void *result = nullptr;
  pthread_cleanup_push(task_Ended, s);
  result = s->entry(s->argument);
  pthread_cleanup_pop(1);
  return result;
}

static bool task_InRange(int slot) { return slot >= 0 && slot < QMX_TASK_COUNT; }

// Other tasks read the table while the loader is still filling it: every
// entry is written and read whole, and an entry seen orders the ones the
// creator wrote before it.
pthread_t qmx_TaskThread(int slot)
{
  if (!task_InRange(slot)) return pthread_t{};
  return __atomic_load_n(&QMX_Task_Table[slot], __ATOMIC_ACQUIRE);
}

// Number and stack size are labels only: every task gets the platform's
// default stack, which is larger than any declared size. The name is the
// thread's name on the host (cut to 15 characters).
QMX_Status Create_QMX_Task(int slot, const char *name, QMX_TaskEntry entry, int /*number*/, void *argument,
                           int /*stack_size*/, int priority, int init_semaphore)
{
  if (!task_InRange(slot) || entry == nullptr) return QMX_ERR_TASK_CREATE;
  pthread_once(&task_signals_once, task_InstallSignals);

  TaskStart *start = new (std::nothrow) TaskStart{slot, 0, entry, argument};
  if (start == nullptr) return QMX_ERR_TASK_CREATE;
  start->epoch = task_epoch.fetch_add(1) + 1;
  if (name != nullptr) std::snprintf(start->name, sizeof start->name, "%s", name);
  task_hold[slot].store(false);
  const pthread_t previous = qmx_TaskThread(slot);
  if (task_live[slot].exchange(start->epoch) != 0) pthread_detach(previous);

  int prio = priority & 0xFF;
  pthread_t thread;
  if (rt_Create(&thread, SCHED_RR, prio, task_Run, start) != 0) {
    task_live[slot].store(0);
    delete start;
    return QMX_ERR_TASK_CREATE;
  }
  __atomic_store_n(&QMX_Task_Table[slot], thread, __ATOMIC_RELEASE);
  start->listed.store(true, std::memory_order_release);
  start->listed.notify_one();
  rt_Apply(thread, SCHED_RR, prio);
  return Obtain_Semaphore(init_semaphore, -1);
}

// Ends the task's thread at its next cancellation point and creates the task
// again. The old thread is waited for until it has ended, however long its
// current step takes, so the two never run side by side and the caller never
// changes what the old one may still be using (the card watch closes the
// chart files after a restart of the drawing task).
QMX_Status Restart_QMX_Task(int slot, const char *name, QMX_TaskEntry entry, int number, void *argument, int stack_size,
                            int priority, int init_semaphore)
{
  if (!task_InRange(slot)) return QMX_ERR_TASK_CREATE;
  pthread_t old = qmx_TaskThread(slot);
  bool had_thread = task_live[slot].exchange(0) != 0;
  int rc = ESRCH;
  if (had_thread) {
    // A suspended task is resumed first and cancelled once it has left the
    // suspend handler, so that it ends at a cancellation point of its own
    // code and its clean-up never runs in signal context.
    task_hold[slot].store(false);
    pthread_kill(old, task_ResumeSignal());
    for (int i = 0; i < 20000 && task_stopped[slot].load(); i++) {
      timespec pause = {0, 100000};
      nanosleep(&pause, nullptr);
    }
    rc = pthread_cancel(old);
  }
  if (had_thread && rc == 0) {
    // A step that runs long is said once, then waited for to its end.
    timespec limit;
    clock_gettime(CLOCK_REALTIME, &limit);
    limit.tv_sec += 2;
    if (pthread_timedjoin_np(old, nullptr, &limit) != 0) {
      std::fprintf(stderr, "qmx: task %d has not ended after 2 s; waiting for it\n", slot);
      pthread_join(old, nullptr);
    }
  }
  timespec pause = {0, 10000000};  // 10 ms, on the real clock
  nanosleep(&pause, nullptr);
  return Create_QMX_Task(slot, name, entry, number, argument, stack_size, priority, init_semaphore);
}

QMX_Status Change_QMX_TaskPriority(int slot, int priority)
{
  if (task_InRange(slot) && task_live[slot].load() != 0) {
    rt_Apply(qmx_TaskThread(slot), SCHED_RR, priority & 0xFF);
  }
  return QMX_SUCCESS;
}

// Stops the task wherever it is; returns once its thread has stopped (or
// after one second, when the thread holds the signal blocked).
QMX_Status Suspend_QMX_Task(int slot)
{
  if (!task_InRange(slot) || task_live[slot].load() == 0) return QMX_ERR_SUSPEND;
  pthread_once(&task_signals_once, task_InstallSignals);
  if (task_hold[slot].load() && task_stopped[slot].load()) return QMX_SUCCESS;
  unsigned before = task_stops[slot].load();
  task_hold[slot].store(true);
  if (pthread_kill(qmx_TaskThread(slot), task_SuspendSignal()) != 0) {
    task_hold[slot].store(false);
    return QMX_ERR_SUSPEND;
  }
  for (int i = 0; i < 10000 && task_stops[slot].load() == before; i++) {
    timespec pause = {0, 100000};
    nanosleep(&pause, nullptr);
  }
  return QMX_SUCCESS;
}

QMX_Status Resume_QMX_Task(int slot)
{
  if (!task_InRange(slot) || task_live[slot].load() == 0) return QMX_ERR_RESUME;
  task_hold[slot].store(false);
  if (pthread_kill(qmx_TaskThread(slot), task_ResumeSignal()) != 0) return QMX_ERR_RESUME;
  return QMX_SUCCESS;
}

QMX_Status Wait_QMX_Task(int slot)
{
  if (!task_InRange(slot)) return QMX_ERR_TASK_CREATE;
  // Taking the epoch makes the join ours; none left means the task has
  // ended already and its thread is gone.
  if (task_live[slot].exchange(0) == 0) return QMX_SUCCESS;
  if (pthread_join(qmx_TaskThread(slot), nullptr) != 0) return QMX_ERR_TASK_CREATE;
  return QMX_SUCCESS;
}

// ---- Threads outside the task table ---------------------------------------------

int mtThread_Create(pthread_t *handle, int policy, int priority, void *(*entry)(void *), void *argument)
{
  int err = rt_Create(handle, policy, priority, entry, argument);
  if (err != 0) return err;
  return rt_Apply(*handle, policy, priority);
}

int mtThread_SetPriority(pthread_t handle, int policy, int priority)
{
  int current_policy;
  sched_param param;
  int err = pthread_getschedparam(handle, &current_policy, &param);
  if (err != 0) return err;
  return rt_Apply(handle, policy, priority);
}

int mtThread_GetPriority(pthread_t handle, int *policy, int *priority)
{
  sched_param param;
  int err = pthread_getschedparam(handle, policy, &param);
  if (err == 0) *priority = param.sched_priority;
  return err;
}

// Ends the one thread (never the process) at its next cancellation point -
// every kernel wait and sleep is one - and waits for its end.
int mtThread_Kill(pthread_t handle)
{
  int err = pthread_cancel(handle);
  if (err != 0) return err;
  return pthread_join(handle, nullptr);
}
