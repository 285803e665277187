#include "kernel/tasks/qmx.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

enum { SLOT = 3, INIT_SEM = 2, GATE_SEM = 12, STOP_SEM = 13, PRIO = 10 };

void PauseMs(int ms)
{
  timespec t = {0, ms * 1000000L};
  nanosleep(&t, nullptr);
}

// Polls `done` for up to two seconds of real time.
template <class F>
bool Eventually(F done)
{
  for (int i = 0; i < 2000; i++) {
    if (done()) return true;
    PauseMs(1);
  }
  return done();
}

// What the test tasks saw.
std::atomic<int> g_starts;
std::atomic<int> g_argument;
std::atomic<int> g_taken;
std::atomic<QMX_Status> g_wait_status;
std::atomic<int> g_running;  // test task threads not yet ended

class QmxTask : public ::testing::Test {
 protected:
  void SetUp() override
  {
    g_starts = 0;
    g_argument = 0;
    g_taken = 0;
    g_running = 0;
    g_wait_status = QMX_SUCCESS;
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(INIT_SEM, "EI1_INT", 0));
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(GATE_SEM, "GATE", 0));
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(STOP_SEM, "STOP", 0));
  }
};

// The pattern of every task: read the argument, initialise, post the init
// semaphore, then loop; this one takes GATE counts until STOP is posted.
void TaskEnded(void *) { g_running--; }

void *CountingTask(void *argument)
{
  g_argument = *static_cast<int *>(argument);
  g_starts++;
  g_running++;
  pthread_cleanup_push(TaskEnded, nullptr);
  Release_Semaphore(INIT_SEM);
  for (;;) {
    QMX_Status st = Obtain_Semaphore(GATE_SEM, -1);
    if (st != QMX_SUCCESS) {
      g_wait_status = st;
      break;
    }
    if (Obtain_Semaphore(STOP_SEM, 0) == QMX_SUCCESS) break;
    g_taken++;
  }
  pthread_cleanup_pop(1);
  return nullptr;
}

void StopCountingTask(int slot)
{
  Release_Semaphore(STOP_SEM);
  Release_Semaphore(GATE_SEM);
  EXPECT_EQ(QMX_SUCCESS, Wait_QMX_Task(slot));
}

TEST_F(QmxTask, CreationReturnsOnceTheTaskHasInitialised)
{
  int number = 42;
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Task(SLOT, "EXT_IN1", CountingTask, 0, &number, 4096, PRIO, INIT_SEM));
  EXPECT_EQ(1, g_starts.load());
  EXPECT_EQ(42, g_argument.load());  // read before the post, as the loader needs

  int policy = 0, priority = 0;
  ASSERT_EQ(0, mtThread_GetPriority(QMX_Task_Table[SLOT], &policy, &priority));
  EXPECT_EQ(SCHED_RR, policy);
  EXPECT_EQ(PRIO, priority);

  EXPECT_EQ(QMX_SUCCESS, Change_QMX_TaskPriority(SLOT, 0x100 | 12));  // low 8 bits
  ASSERT_EQ(0, mtThread_GetPriority(QMX_Task_Table[SLOT], &policy, &priority));
  EXPECT_EQ(12, priority);

  Release_Semaphore(GATE_SEM);
  EXPECT_TRUE(Eventually([] { return g_taken.load() == 1; }));
  StopCountingTask(SLOT);
}

// A task that posts its init semaphore only when the test opens the gate.
void *SlowInitTask(void *)
{
  g_starts++;
  Obtain_Semaphore(GATE_SEM, -1);
  g_argument = 7;
  Release_Semaphore(INIT_SEM);
  Obtain_Semaphore(STOP_SEM, -1);
  return nullptr;
}

TEST_F(QmxTask, CreatorWaitsUntilTheInitSemaphoreIsPosted)
{
  std::atomic<QMX_Status> created{0};
  std::thread creator([&] { created = Create_QMX_Task(SLOT, "T", SlowInitTask, 0, nullptr, 4096, PRIO, INIT_SEM); });
  ASSERT_TRUE(Eventually([] { return g_starts.load() == 1; }));
  PauseMs(20);
  EXPECT_EQ(0u, created.load()) << "returned before the task posted";
  Release_Semaphore(GATE_SEM);
  creator.join();
  EXPECT_EQ(QMX_SUCCESS, created.load());
  EXPECT_EQ(7, g_argument.load());
  Release_Semaphore(STOP_SEM);
  EXPECT_EQ(QMX_SUCCESS, Wait_QMX_Task(SLOT));
}

TEST_F(QmxTask, InitSemaphoreHoldingACountDoesNotWait)
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(9, "BKP_INT", 1));
  // The task never posts: creation must still return.
  EXPECT_EQ(QMX_SUCCESS, Create_QMX_Task(9, "FL_BKP", SlowInitTask, 0, nullptr, 20480, 20, 9));
  Release_Semaphore(GATE_SEM);
  EXPECT_TRUE(Eventually([] { return g_argument.load() == 7; }));
  Release_Semaphore(STOP_SEM);
  EXPECT_EQ(QMX_SUCCESS, Wait_QMX_Task(9));
}

// A task that ends by itself while nobody waits leaves no thread to join (the
// thread checker reports one left behind at the end of the program); a later
// wait returns at once.
void *ShortTask(void *)
{
  g_starts++;
  Release_Semaphore(INIT_SEM);
  return nullptr;
}

TEST_F(QmxTask, ATaskThatEndsByItselfIsGoneAndAWaitReturnsAtOnce)
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Task(SLOT, "T", ShortTask, 0, nullptr, 4096, PRIO, INIT_SEM));
  EXPECT_TRUE(Eventually([] { return Suspend_QMX_Task(SLOT) == QMX_ERR_SUSPEND; }));
  EXPECT_EQ(QMX_SUCCESS, Wait_QMX_Task(SLOT));
  EXPECT_EQ(QMX_ERR_TASK_CREATE, Wait_QMX_Task(QMX_TASK_COUNT));
}

TEST_F(QmxTask, SuspendedTaskTakesNothingUntilResumedAndItsWaitIsNotBroken)
{
  int number = 1;
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Task(SLOT, "T", CountingTask, 0, &number, 4096, PRIO, INIT_SEM));
  PauseMs(5);  // let the task block in its wait
  ASSERT_EQ(QMX_SUCCESS, Suspend_QMX_Task(SLOT));
  ASSERT_EQ(QMX_SUCCESS, Suspend_QMX_Task(SLOT));  // twice is harmless
  Release_Semaphore(GATE_SEM);
  PauseMs(30);
  EXPECT_EQ(0, g_taken.load());
  ASSERT_EQ(QMX_SUCCESS, Resume_QMX_Task(SLOT));
  EXPECT_TRUE(Eventually([] { return g_taken.load() == 1; }));
  EXPECT_EQ(QMX_SUCCESS, g_wait_status.load()) << "the interrupted wait failed";
  StopCountingTask(SLOT);
}

TEST_F(QmxTask, SuspendAndResumeOfAnEmptySlotFail)
{
  EXPECT_EQ(QMX_ERR_SUSPEND, Suspend_QMX_Task(1));
  EXPECT_EQ(QMX_ERR_RESUME, Resume_QMX_Task(1));
  EXPECT_EQ(QMX_ERR_SUSPEND, Suspend_QMX_Task(QMX_TASK_COUNT));
  EXPECT_EQ(QMX_ERR_TASK_CREATE, Create_QMX_Task(QMX_TASK_COUNT, "T", CountingTask, 0, nullptr, 4096, PRIO, INIT_SEM));
}

TEST_F(QmxTask, RestartEndsTheOldThreadAndHandshakesTheNewOne)
{
  int number = 5;
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Task(10, "DRAWCH", CountingTask, 0, &number, 16384, PRIO, INIT_SEM));
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(QMX_SUCCESS, Restart_QMX_Task(10, "DRAWCH", CountingTask, 0, &number, 16384, PRIO, INIT_SEM));
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ("", out);  // a restart is no news on the console
  EXPECT_EQ(2, g_starts.load());
  EXPECT_EQ(1, g_running.load());  // the old thread has ended already

  // Only the new thread takes counts now.
  Release_Semaphore(GATE_SEM);
  EXPECT_TRUE(Eventually([] { return g_taken.load() == 1; }));
  StopCountingTask(10);
}

TEST_F(QmxTask, RestartOfASuspendedTaskStillEndsIt)
{
  int number = 5;
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Task(SLOT, "T", CountingTask, 0, &number, 4096, PRIO, INIT_SEM));
  ASSERT_EQ(QMX_SUCCESS, Suspend_QMX_Task(SLOT));
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(QMX_SUCCESS, Restart_QMX_Task(SLOT, "T", CountingTask, 0, &number, 4096, PRIO, INIT_SEM));
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(2, g_starts.load());
  EXPECT_EQ(1, g_running.load());
  StopCountingTask(SLOT);
}

// ---- Threads outside the task table ------------------------------------------------

void *BlockForever(void *)
{
  Obtain_Semaphore(GATE_SEM, -1);
  g_taken++;
  return nullptr;
}

void *SleepOnTestClock(void *)
{
  for (;;) Qmx_Sleep(103);
}

TEST_F(QmxTask, ThreadPriorityIsSetAndReadBack)
{
  pthread_t t;
  ASSERT_EQ(0, mtThread_Create(&t, SCHED_RR, 15, BlockForever, nullptr));
  int policy = 0, priority = 0;
  ASSERT_EQ(0, mtThread_GetPriority(t, &policy, &priority));
  EXPECT_EQ(SCHED_RR, policy);
  EXPECT_EQ(15, priority);
  ASSERT_EQ(0, mtThread_SetPriority(t, SCHED_RR, 30));
  ASSERT_EQ(0, mtThread_GetPriority(t, &policy, &priority));
  EXPECT_EQ(30, priority);
  Release_Semaphore(GATE_SEM);
  pthread_join(t, nullptr);
}

TEST_F(QmxTask, KillEndsOnlyTheOneBlockedThread)
{
  pthread_t blocked, other;
  ASSERT_EQ(0, mtThread_Create(&blocked, SCHED_RR, 15, BlockForever, nullptr));
  ASSERT_EQ(0, mtThread_Create(&other, SCHED_RR, 15, BlockForever, nullptr));
  PauseMs(5);
  EXPECT_EQ(0, mtThread_Kill(blocked));
  // The process and the other thread go on; the killed one took nothing.
  Release_Semaphore(GATE_SEM);
  pthread_join(other, nullptr);
  EXPECT_EQ(1, g_taken.load());
  EXPECT_EQ(QMX_NOTHING, Obtain_Semaphore(GATE_SEM, 0));
}

TEST_F(QmxTask, KillInsideATestClockSleepLeavesTheClockUsable)
{
  qmx_TestClockEnable(0);
  pthread_t t;
  ASSERT_EQ(0, mtThread_Create(&t, SCHED_RR, 15, SleepOnTestClock, nullptr));
  ASSERT_TRUE(qmx_TestClockWaitSleeps(1));
  EXPECT_EQ(0, mtThread_Kill(t));
  qmx_TestClockAdvance(5);  // would hang if the killed sleeper kept the lock
  EXPECT_EQ(5u, Qmx_Retrieve_Clock());
  qmx_TestClockDisable();
}

// Child of the refusal test: creates two threads at a priority outside the
// round-robin range, which the host refuses whatever our privileges, and
// exits with the number of lines written on standard error.
[[noreturn]] void CountRefusalWarnings()
{
  char path[] = "/tmp/qmx_warn_XXXXXX";
  int fd = mkstemp(path);
  dup2(fd, 2);
  pthread_t a;
  pthread_t b;
  int ra = mtThread_Create(&a, SCHED_RR, 200, BlockForever, nullptr);
  int rb = mtThread_Create(&b, SCHED_RR, 200, BlockForever, nullptr);
  Release_Semaphore(GATE_SEM);
  Release_Semaphore(GATE_SEM);
  pthread_join(a, nullptr);
  pthread_join(b, nullptr);
  char text[512] = {};
  ssize_t n = pread(fd, text, sizeof text - 1, 0);
  unlink(path);
  int lines = 0;
  for (ssize_t i = 0; i < n; i++) lines += text[i] == '\n';
  bool said = std::strstr(text, "real-time scheduling refused") != nullptr;
  _exit(ra == 0 && rb == 0 && said ? lines : 100);
}

TEST_F(QmxTask, RefusedRealTimePriorityFallsBackWithOneWarning)
{
  EXPECT_EXIT(CountRefusalWarnings(), ::testing::ExitedWithCode(1), "");
}

// ---- System V semaphore sets ----------------------------------------------------------

TEST(QmxIpc, SetCountsBlocksAndIsRemoved)
{
  int id = semget(IPC_PRIVATE, 1, IPC_CREAT | 0600);
  ASSERT_GE(id, 0);
  EXPECT_EQ(0, IPC_SemInit(id, 1));
  EXPECT_EQ(0, IPC_SemWait(id));
  EXPECT_EQ(0, semctl(id, 0, GETVAL));

  std::atomic<bool> passed{false};
  std::thread waiter([&] { passed = IPC_SemWait(id) == 0; });
  PauseMs(20);
  EXPECT_FALSE(passed.load());
  EXPECT_EQ(0, IPC_SemPost(id));
  waiter.join();
  EXPECT_TRUE(passed.load());

  EXPECT_EQ(0, IPC_SemDelete(id));
  EXPECT_EQ(-1, IPC_SemPost(id));
  EXPECT_EQ(-1, IPC_SemDelete(id));
}

}  // namespace
