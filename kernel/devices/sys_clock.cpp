// The plotter's calendar clock: system time plus an offset set from the fix.
#include "kernel/devices/sys_clock.h"

#include <atomic>
#include <ctime>

#include "kernel/utilities/qmx_status.h"

namespace {

std::atomic<int64_t> gOffset{0};

int64_t SystemSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return (int64_t)now.tv_sec;
}

}  // namespace

int64_t sys_GetTimeOfDay(void) { return SystemSeconds() + gOffset.load(); }

QMX_Status sys_SetTimeOfDay(int64_t seconds)
{
  gOffset.store(seconds - SystemSeconds());
  return QMX_SUCCESS;
}
