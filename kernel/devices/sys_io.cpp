// Time limits, input waits and attribute files of the device layer.
#include "kernel/devices/sys_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "kernel/utilities/qmx_clock.h"
#include "kernel/devices/sys_path.h"

namespace {

// Measures waits in kernel ticks and opens board paths for the device readers and the driver
// attribute files. A caller makes one sys_Deadline and passes the same one to sys_WaitReadable on
// every retry, so events it skips do not lengthen the total wait. The attribute helpers go through
// sys_OpenPath and hold no descriptor between calls.
constexpr int32_t kMsPerTick = 10;

}  // namespace

sys_Deadline sys_DeadlineAfter(int32_t milliseconds)
{
  if (milliseconds < 0) return sys_Deadline{true, 0};
  // 25 ms becomes (25 + 9) / 10 = 3 ticks; 0 ms gives a limit that has already passed.
  uint32_t ticks = static_cast<uint32_t>((milliseconds + kMsPerTick - 1) / kMsPerTick);
  return sys_Deadline{false, Qmx_Retrieve_Clock() + ticks};
}

bool sys_DeadlinePassed(const sys_Deadline &d)
{
  if (d.unlimited) return false;
  // The signed difference survives a wrap of the tick counter: with `end` 5 and the clock at
  // 0xFFFFFFFE it is -7, so the limit is still ahead.
  return static_cast<int32_t>(Qmx_Retrieve_Clock() - d.end) >= 0;
}

int sys_WaitReadable(int fd, const sys_Deadline &d)
{
  struct pollfd p = {fd, POLLIN, 0};
  if (d.unlimited) {
    for (;;) {
      int r = poll(&p, 1, -1);
      if (r > 0) return 1;
      if (r < 0 && errno != EINTR) return -1;
    }
  }
  if (!qmx_TestClockOn()) {
    // The real clock: block until input or the limit, in whole ticks.
    for (;;) {
      const int32_t left = static_cast<int32_t>(d.end - Qmx_Retrieve_Clock());
      // With no time left this still polls once, so input already waiting wins over the timeout.
      int r = poll(&p, 1, left > 0 ? left * kMsPerTick : 0);
      if (r > 0) return 1;
      if (r < 0 && errno != EINTR) return -1;
      // poll may return before the tick clock reaches the end; the loop then waits for the
      // remainder.
      if (r == 0 && sys_DeadlinePassed(d)) return 0;
    }
  }
  // On the test clock a limited wait polls once per tick, so the limit
  // follows the ticks the test gives.
  for (;;) {
    int r = poll(&p, 1, 0);
    if (r > 0) return 1;
    if (r < 0 && errno != EINTR) return -1;
    if (sys_DeadlinePassed(d)) return 0;
    Qmx_Sleep(1);
  }
}

void sys_SleepUntil(const sys_Deadline &d)
{
  if (qmx_TestClockOn()) {
    // Tick by tick, as the tests step it.
    while (!sys_DeadlinePassed(d)) Qmx_Sleep(1);
    return;
  }
  for (;;) {
    if (d.unlimited) {
      Qmx_Sleep(100);
      continue;
    }
    // Worked out afresh after each sleep, so waking early only leads to another, shorter sleep.
    const int32_t left = static_cast<int32_t>(d.end - Qmx_Retrieve_Clock());
    if (left <= 0) return;
    Qmx_Sleep(static_cast<uint32_t>(left));
  }
}

int sys_OpenPath(const char *board_path, int flags)
{
  if (board_path == nullptr) return -1;
  return open(sys_HostPath(board_path).c_str(), flags | O_CLOEXEC);
}

int sys_OpenInputDevice(const char *board_path)
{
  int fd = sys_OpenPath(board_path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
    close(fd);
    fd = sys_OpenPath(board_path, O_RDWR | O_NONBLOCK);
  }
  return fd;
}

int sys_ReadNumberFile(const char *board_path, long *out)
{
  int fd = sys_OpenPath(board_path, O_RDONLY);
  if (fd < 0) return -1;
  char text[32];
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return -1;
  // At most 31 bytes were read, which leaves room for the terminator.
  text[n] = '\0';
  char *end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  // Fails on text without digits or a number out of range; whatever follows the digits, such as a
  // newline, is accepted.
  if (end == text || errno != 0) return -1;
  *out = v;
  return 0;
}

int sys_WriteAttrFile(const char *board_path, const void *bytes, size_t count)
{
  // Without O_CREAT a missing attribute file gives -1 instead of leaving a stray file in the tree.
  int fd = sys_OpenPath(board_path, O_WRONLY | O_TRUNC);
  if (fd < 0) return -1;
  ssize_t n = write(fd, bytes, count);
  int closed = close(fd);
  return (n == static_cast<ssize_t>(count) && closed == 0) ? 0 : -1;
}

int sys_WriteSwitchLine(const char *board_path, int on)
{
  const char text[2] = {on ? '1' : '0', '\0'};
  return sys_WriteAttrFile(board_path, text, sizeof text);
}
