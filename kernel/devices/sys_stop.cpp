// The stop request of SIGTERM and SIGINT.
#include "kernel/devices/sys_stop.h"

#include <signal.h>

#include <atomic>

namespace {

std::atomic<int> stopAsked{0};

}  // namespace

void sys_OnStopSignal(int sig)
{
  // Only async-signal-safe work: a flag, or the default action again.
  if (stopAsked.exchange(1) != 0) {
    signal(sig, SIG_DFL);
    raise(sig);
  }
}

int sys_ArmStopRequest(void)
{
  struct sigaction action {};
  action.sa_handler = sys_OnStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  // SIGINT is taken too, also when a shell started the plotter in the
  // background with SIGINT ignored.
  if (sigaction(SIGTERM, &action, nullptr) != 0) return -1;
  return sigaction(SIGINT, &action, nullptr);
}

int sys_StopRequested(void) { return stopAsked.load(); }
