// The network daemon: NETUSRID_Init prepares the shared database from the
// IP configuration file and forks the daemon, which runs the network
// thread and the file-sync thread until it is asked to stop, one of them
// ends, or it gets SIGTERM or SIGINT.
//
//   ERRORTYPE r = NETUSRID_Init(nullptr);  // 0: the daemon runs
//
// A start while a daemon runs answers 47. A database semaphore left by a
// daemon that died without its clean-up (kill -9) does not block a new
// start: the daemon keeps its process id in the database, and a start that
// finds that process gone starts afresh. The start waits for the daemon's
// signal, and ends early when the daemon exits before it (with the
// daemon's exit code) or after VKL_START_WAIT_SECONDS (38).
#pragma once

#include <atomic>

#include "network/vkld/vkl_db.h"

constexpr int VKL_TOP_PRIORITY = 99;
constexpr int VKL_START_WAIT_SECONDS = 10;

extern int sem_VKL_FORK;
extern std::atomic<bool> gbNetUsrModuleClose;
extern std::atomic<bool> gbFileSyncThreadClose;

ERRORTYPE NETUSRID_Init(void *first_available_memory);
[[noreturn]] void vklDaemon(void);
void *vklNetUsrIdInitThread(void *arg);
void *vklFileSyncThread(void *arg);
void vklKillSigHandler(int signal);
