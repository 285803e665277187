// The QMX task kernel: fatal stop, tasks, semaphores, mutexes, the tick
// clock, plain threads outside the task table and System V semaphore sets.
//
// All objects are addressed by small integers fixed at build time and live
// until the process ends. Every wait takes -1 (block without limit), 0 (one
// attempt) or k > 0 (up to k ticks; on the test clock, up to k attempts,
// each failed one followed by a 1-tick sleep). A tick is 10 ms; one second
// is written as 103 ticks.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "kernel/utilities/qmx_clock.h"
#include "kernel/utilities/qmx_status.h"

// ---- Fatal stop and diagnostics -------------------------------------------

// Returns at once for code >= 0x10000000. Otherwise prints a backtrace on
// standard error, writes the framed "System Halted" screen on the console
// and ends the process with a non-zero status. Never returns then.
//   Handle_Error(Create_QMX_Semaphore(0, "NE_INIT", 0));
void Handle_Error(QMX_Status code);

// Exit statuses of a fatal stop. The board stays on the halt screen or
// restarts; a host process ends with one of these instead.
enum {
  QMX_EXIT_NO_BACKTRACE = 1,  // no symbolic backtrace could be made
  QMX_EXIT_HALTED = 2,        // halt screen written on the console
  QMX_EXIT_REBOOT = 3,        // console missing: the board would restart
};

// Installs handle_crash for SIGSEGV; returns 0 or -1. Not called at start.
int register_crash_handle(void);
void handle_crash(int sig);

// Module diagnostics: module 0 the 3D view, 1 the fishfinder. Levels 0-2
// print nothing; 3 and up print one line on standard error; levels 3 and 4
// of modules 0 and 1 then stop the system.
void ut_PrintError(int module, unsigned level, int error, const char *text);

// The tick clock in whole seconds of 103 ticks, expressed in milliseconds.
uint32_t ut_GetMilliseconds(void);

// ---- Tasks -----------------------------------------------------------------

enum { QMX_TASK_COUNT = 12, QMX_SEMAPHORE_COUNT = 18, QMX_MUTEX_COUNT = 10 };

typedef void *(*QMX_TaskEntry)(void *);

extern pthread_t QMX_Task_Table[QMX_TASK_COUNT];

// Starts entry(argument) as a round-robin real-time thread at the priority
// (low 8 bits) in QMX_Task_Table[slot], then blocks until the task posts its
// init semaphore; returns that wait's status, or 0x0400000B. A host that
// refuses real-time priorities gets default scheduling and one warning line.
// Name, number and stack size are labels (the default stack is used).
//   Handle_Error(Create_QMX_Task(2, "NAV_ENG", Task_Navigation_Engine, 0,
//                                nullptr, 8192, 50, 0));
QMX_Status Create_QMX_Task(int slot, const char *name, QMX_TaskEntry entry, int number, void *argument, int stack_size,
                           int priority, int init_semaphore);
// Cancels the task's thread at its next cancellation point (every kernel
// wait and sleep is one), waits until it has ended (a line on standard
// error when that takes more than 2 s), and creates the task again with
// Create_QMX_Task. A task holding locks across a wait
// releases them in its own pthread cleanup handlers.
QMX_Status Restart_QMX_Task(int slot, const char *name, QMX_TaskEntry entry, int number, void *argument, int stack_size,
                            int priority, int init_semaphore);
// Waits until the task's thread has ended (at once when it has ended
// already); 0x0400000B for a slot out of range or a failed wait. A task
// that ends with nobody waiting leaves nothing behind.
QMX_Status Wait_QMX_Task(int slot);
// QMX_Task_Table[slot], safe to read while the loader fills the table.
pthread_t qmx_TaskThread(int slot);
// Round-robin with the priority's low 8 bits on the task; always success.
QMX_Status Change_QMX_TaskPriority(int slot, int priority);
// Stops only the task's own thread wherever it is (returning once it has
// stopped) until Resume_QMX_Task; 0x04000008 / 0x04000009 for a slot with no
// running task. A wait interrupted by the stop goes on waiting.
QMX_Status Suspend_QMX_Task(int slot);
QMX_Status Resume_QMX_Task(int slot);

// ---- Semaphores and mutexes ----------------------------------------------

// Semaphore n (0-17) with the initial count; 0x0400000E on failure.
QMX_Status Create_QMX_Semaphore(int n, const char *name, unsigned initial);
// Takes one count. wait -1 (any negative): blocks until there is one, a
// signal only restarts the wait. 0: one attempt. k > 0: blocks up to k
// ticks (on the test clock: up to k attempts, each failed one followed by a
// 1-tick sleep). 0x80000000 taken, 0x14000001
// not in time, 0x04000004 on a bad number or a platform failure.
//   if (Obtain_Semaphore(FZ_STR, 103) == QMX_NOTHING) { /* 1 s passed */ }
QMX_Status Obtain_Semaphore(int n, int wait);
// Adds one count; 0x04000005 on a bad number or a count overflow.
QMX_Status Release_Semaphore(int n);

enum { QMX_MUTEX_RECURSIVE = 1, QMX_MUTEX_ERRORCHECK = 2, QMX_MUTEX_FAST = 3 };
extern pthread_mutex_t QMX_Mutexes_Table[QMX_MUTEX_COUNT];
// Mutex n (0-9) of the kind above; 0x0400001C for another kind or number.
// Lock and unlock with pthread_mutex_lock/unlock on QMX_Mutexes_Table[n].
QMX_Status Create_QMX_Mutex(int n, int kind);

// ---- Clock -------------------------------------------------------------------

// The tick clock and the test clock are declared in kernel/utilities/qmx_clock.h.

// ---- Threads outside the task table (results: 0 or an error number) --------

// Creates a joinable thread with the policy (callers pass 2, round-robin)
// and priority; where the host refuses them it runs with default
// scheduling (one warning line for the process) and 0 is returned.
int mtThread_Create(pthread_t *handle, int policy, int priority, void *(*entry)(void *), void *argument);
// True once the host has refused real-time scheduling to a thread.
bool qmx_RealTimeRefused(void);
int mtThread_SetPriority(pthread_t handle, int policy, int priority);
int mtThread_GetPriority(pthread_t handle, int *policy, int *priority);
// Ends that one thread at its next cancellation point (never the process)
// and joins it. The thread releases its locks in its cleanup handlers.
int mtThread_Kill(pthread_t handle);

// ---- System V semaphore sets (member 0; results 0 or -1) -------------------

// Init sets the count; Wait takes 1, blocking while 0 (a signal restarts
// it); Post adds 1; both undo on process exit. Delete removes the set.
int IPC_SemInit(int id, int value);
int IPC_SemWait(int id);
int IPC_SemPost(int id);
int IPC_SemDelete(int id);
