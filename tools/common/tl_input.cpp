/*
 * Maps a board path into the host tree and writes input events to the FIFO there, each followed by
 * its SYN report.
 */
#include "tools/common/tl_input.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "kernel/devices/sys_path.h"

int tl_InputOpen(const char *board_path)
{
  std::string path = sys_HostPath(board_path);
  return open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

TlSend tl_InputSend(int fd, uint16_t type, uint16_t code, int32_t value)
{
  struct timeval now;
  gettimeofday(&now, nullptr);
  const uint32_t sec = static_cast<uint32_t>(now.tv_sec), usec = static_cast<uint32_t>(now.tv_usec);
  sys_InputEvent events[2] = {
      {sec, usec, type, code, value},
      {sec, usec, SYS_EV_SYN, 0, 0},
  };
  // POSIX makes a FIFO write this small all or nothing, so a full FIFO gives EAGAIN and not half a
  // pair. Only an interrupted write is repeated.
  ssize_t n;
  do {
    n = write(fd, events, sizeof events);
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(sizeof events)) return TL_SENT;
  if (n < 0 && errno == EPIPE) return TL_NO_READER;
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return TL_FULL;
  return TL_FAILED;
}
