// The network daemon starter; see vkls_starter.h.
#include "starter/vkls_starter.h"

#include <signal.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "network/vkld/vkl_daemon.h"
#include "network/vkld/vkl_db.h"

namespace {

// The sets to remove when a signal stops the starter, and the starter's own
// process id: the daemon is forked from the starter and keeps the handler
// until it sets its own, and must not remove them.
volatile sig_atomic_t gSemA = -1;
volatile sig_atomic_t gSemB = -1;
volatile sig_atomic_t gStarterPid = 0;

void RemoveSets()
{
  if (gSemA >= 0) semctl(gSemA, 0, IPC_RMID);
  if (gSemB >= 0) semctl(gSemB, 0, IPC_RMID);
  gSemA = -1;
  gSemB = -1;
}

void OnStop(int sig)
{
  if (getpid() == gStarterPid) RemoveSets();
  _exit(128 + sig);
}

// A set of one semaphore with the key, created when missing, set to 0.
int Make(int key)
{
  const int id = semget(key, 1, IPC_CREAT | 0600);
  if (id >= 0) semctl(id, 0, SETVAL, 0);
  return id;
}

// One operation on semaphore 0 with a bound in seconds (0: none). False
// only when the bound passed; other failures are left for the next step.
bool Step(int id, short op, int seconds)
{
  if (id < 0) return true;
  sembuf b{};
  b.sem_num = 0;
  b.sem_op = op;
  b.sem_flg = SEM_UNDO;
  const time_t end = time(nullptr) + seconds;
  for (;;) {
    int r;
    if (seconds > 0) {
      const time_t left = end - time(nullptr);
      if (left <= 0) return false;
      timespec limit{left, 0};
      r = semtimedop(id, &b, 1, &limit);
    } else {
      r = semop(id, &b, 1);
    }
    if (r == 0) return true;
    if (errno == EAGAIN) return false;
    if (errno != EINTR) return true;
  }
}

void GiveUp(int seconds) { std::fprintf(stderr, "vklstarter: no plotter answered within %d s; giving up\n", seconds); }

void Usage(FILE *out)
{
  std::fprintf(out,
               "usage: vklstarter [--wait SECONDS]\n"
               "Starts the plotter-network daemon when the plotter reaches its network start-up:\n"
               "it waits for the plotter's post on semaphore key 1, starts the daemon, posts key 2\n"
               "and waits for the plotter's second post on key 1, then removes both semaphores.\n"
               "Without --wait each wait lasts as long as the plotter takes, and the exit status\n"
               "is 0. With --wait SECONDS (0: no bound) each wait gives up after SECONDS: the\n"
               "starter says so, removes the semaphores and exits with status 1.\n");
}

}  // namespace

int vkls_RunFor(int waitSeconds)
{
  gStarterPid = getpid();
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  // A stop between making a set and recording it would leave the set
  // behind: the stops wait until both are recorded.
  sigset_t stops, before;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  sigprocmask(SIG_BLOCK, &stops, &before);
  gSemA = Make(SEM_VKLD_FORK);
  gSemB = Make(SEM_VKL_READY);
  const int a = gSemA;
  const int b = gSemB;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (!Step(a, -1, waitSeconds)) {
    GiveUp(waitSeconds);
    RemoveSets();
    return 1;
  }
  const ERRORTYPE r = NETUSRID_Init(nullptr);
  if (r == 0)
    std::printf("\n NetUserID initialized \n");
  else
    std::printf("\n Error From NetUserIDInit %x \n", (unsigned)r);
  std::fflush(stdout);
  Step(b, +1, 0);
  // A plotter that gave up its own wait never posts again.
  const bool acknowledged = Step(a, -1, waitSeconds);
  if (!acknowledged) GiveUp(waitSeconds);
  RemoveSets();
  return acknowledged ? 0 : 1;
}

int vkls_Run(void)
{
  vkls_RunFor(0);
  return 0;
}

int vkls_Main(int argc, char **argv)
{
  int wait = 0;  // the board's start-up: no time-out
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      Usage(stdout);
      return 0;
    }
    char *end = nullptr;
    if (std::strcmp(argv[i], "--wait") == 0 && i + 1 < argc) {
      const long v = std::strtol(argv[++i], &end, 10);
      if (*end == '\0' && end != argv[i] && v >= 0 && v <= 86400) {
        wait = (int)v;
        continue;
      }
    }
    Usage(stderr);
    return 2;
  }
  if (wait > 0)
    std::fprintf(stderr, "vklstarter: waiting up to %d s for the plotter's network start-up (semaphore key 1)\n", wait);
  else
    std::fprintf(stderr, "vklstarter: waiting for the plotter's network start-up (semaphore key 1)\n");
  return vkls_RunFor(wait);
}
